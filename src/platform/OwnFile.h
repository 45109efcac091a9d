// COwnFile: one of the program's own files (the personal data, the options, the profile with
// the recent-file list), read whole each time before what it holds is shown or replaced, so
// that the program shows and keeps what the file holds then: another instance's save, or a
// home on a share mounted after the start. Plain C++.
//
// One rule for such a file that exists but cannot be read (no regular file at its name, its
// folder closed, a link that leads round, larger than any such file): it is said, the file's
// own first line ("Failed to read personal data.") above its name and the system's reason, and
// kept: the caller replaces it only with what the user entered or asked to save (Kept). Where
// the program reads the file by itself (at the start, before a dialog), each reason is said
// once in a session; where the user asked for the file (its own command), each time.
//
//   COwnFile m_file{"Failed to read options.", kMaxBytes};
//   const FileRead file = m_file.Read(path);
//   if (file.result == FileRead::read) ... take what it holds (TakeFromFile) ...
//   if (!COwnFile::Kept(file.result)) ... what the program holds may replace it ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FilePath.h"
#include "platform/FileRead.h"
#include "platform/MessageText.h"

class COwnFile {
 public:
  // `pszNotRead`: the first line of the message where the file cannot be read (a static
  // text); `nMaxBytes`: the most such a file holds (a larger one is none of this kind).
  COwnFile(const char* pszNotRead, std::uint64_t nMaxBytes)
      : m_pszNotRead(pszNotRead), m_nMaxBytes(nMaxBytes) {}

  enum class Reading {
    byItself,  // at the start, before a dialog: each reason said once in a session
    asked,     // by the file's own command: said each time
  };
  // Reads the file at `path` whole (ReadWholeFile); where it exists but cannot be read, says
  // so as the rule above says.
  FileRead Read(const FilePath& path, Reading reading = Reading::byItself);
  // Says `reason` ("name: reason") as Read says a file that cannot be read, for a file whose
  // bytes the caller finds to be no such file's (the profile's format): the file is kept.
  void SayNotRead(const CMessageText& reason, Reading reading = Reading::byItself);

  // Whether a file read with `result` exists but could not be read: the caller keeps it,
  // replacing it only with what the user entered or asked to save.
  static bool Kept(FileRead::Result result) {
    return result == FileRead::failed || result == FileRead::tooLarge;
  }

 private:
  const char* m_pszNotRead;
  std::uint64_t m_nMaxBytes;
  std::vector<std::string> m_said;  // the reasons said in this session
};

// A value the program holds from one of its own files, after the file was read again: where
// the program has not changed it since it last saw the file (`seen`), it takes what the file
// holds now (`now`); one the program changed and has not saved stays. True where it took a
// value other than its own.
template <class T>
bool TakeFromFile(T& held, const T& seen, const T& now) {
  if (!(held == seen) || held == now) return false;
  held = now;
  return true;
}
