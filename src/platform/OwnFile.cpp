/*
 * Reads through ReadWholeFile and remembers each reported reason by its UTF-8 text, to silence
 * repeats.
 */
#include "platform/OwnFile.h"

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

FileRead COwnFile::Read(const FilePath& path, Reading reading) {
  FileRead file = ReadWholeFile(path, m_nMaxBytes);
  if (Kept(file.result)) SayNotRead(file.reason, reading);
  return file;
}

void COwnFile::SayNotRead(const CMessageText& reason, Reading reading) {
  const bool bSaid = std::find(m_said.begin(), m_said.end(), reason.Utf8()) != m_said.end();
  if (bSaid && reading == Reading::byItself) return;
  // Reasons said for an asked reading are recorded too, so a later byItself one with the same text
  // stays quiet.
  if (!bSaid) m_said.push_back(reason.Utf8());
  AfxMessageBox(FailureText(m_pszNotRead, reason), MB_OK | MB_ICONEXCLAMATION);
}
