// CQuelix2EDoc: construction, clearing, personal data and the description command.
#include "document/CQuelix2EDoc.h"

#include <cstdint>
#include <string>

#include "document/CBeschreibungDlg.h"
#include "document/CPersonalDataDlg.h"
#include "magnet/CMagnet.h"
#include "magnet/CTools.h"
#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"

namespace {

// The settings folder, created level by level; empty when there is no local application-data
// folder (then the personal-data file is neither read nor written).
CString PreparedSettingsFolder() {
  CTools tools;
  if (tools.LocalAppDataFailed()) return CString();
  tools.CreateSettingsFolder();
  return tools.GetSettingsFolder();
}

CString PersonalDataPath(const CString& folder) {
  return folder + "/" + CQuelix2EDoc::kPersonalDataFile;
}

}  // namespace

CQuelix2EDoc::CQuelix2EDoc(NoPersonalData) {
  m_pColourNames = new CString[kColourNames];
  m_pCurveFlags = new int[kCurveFlags]{};
}

CQuelix2EDoc::CQuelix2EDoc() : CQuelix2EDoc(NoPersonalData{}) {
  const CString folder = PreparedSettingsFolder();
  if (!folder.empty()) ReadPersonalData(folder);
}

CQuelix2EDoc::~CQuelix2EDoc() {
  delete m_pMagnet;
  m_pMagnet = nullptr;
  delete[] m_pColourNames;
  delete[] m_pCurveFlags;
}

void CQuelix2EDoc::DeleteContents() {
  delete m_pMagnet;
  m_pMagnet = nullptr;
  m_strFilePath.Clear();
  m_strFileDate.clear();
  m_dPathEnd = kPathEndUnset;
  m_nMagnetType = 0;
  m_nPathPoints = 360;
  m_dPathStart = 0.0;
  m_dAngleStart = 0.0;
  m_dAngleEnd = 360.0;
  m_dZoom = 1.0;
  m_fZoom3D = 1.0f;
  m_resultsAccuracy.reset();
  CDocument::DeleteContents();
}

BOOL CQuelix2EDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void CQuelix2EDoc::ReadPersonalData(const CString& folder) {
  if (LoadPersonalData(folder) != FileRead::missing) return;
  // Created for the next start. Where it cannot be (a home on a share not there yet), the
  // fields stay empty without a word, and Personal Data looks for the file again.
  try {
    WritePersonalData(folder);
    m_bPersonalDataHeld = true;
  } catch (const CFileException&) {
  }
}

FileRead::Result CQuelix2EDoc::LoadPersonalData(const CString& folder) {
  for (CString& s : m_strPersonalData) s.clear();
  // The fields the format carries are far below the bound; a larger file is no personal data.
  constexpr std::uint64_t kMaxBytes = 1u << 16;
  const FileRead file = ReadWholeFile(FilePath(PersonalDataPath(folder)), kMaxBytes);
  m_bPersonalDataHeld = file.result == FileRead::read;
  if (file.result == FileRead::missing) return file.result;
  if (file.result != FileRead::read) {
    // The file stays as it is: the empty fields do not replace what it holds.
    AfxMessageBox(FailureText(kPersonalDataNotRead, file.reason), MB_OK | MB_ICONEXCLAMATION);
    return file.result;
  }
  const std::string& text = file.bytes;
  // Each field runs to the next "|" (consumed) with at most 99 characters. A longer field
  // keeps its first 99 characters and ends the reading, as does the end of the file.
  std::size_t pos = 0;
  for (CString& field : m_strPersonalData) {
    if (pos >= text.size()) break;
    const std::size_t bar = text.find('|', pos);
    const std::size_t end = bar == std::string::npos ? text.size() : bar;
    if (end - pos > static_cast<std::size_t>(kPersonalDataMaxChars)) {
      field = text.substr(pos, kPersonalDataMaxChars);
      break;
    }
    field = text.substr(pos, end - pos);
    if (bar == std::string::npos) break;
    pos = bar + 1;
  }
  return file.result;
}

void CQuelix2EDoc::WritePersonalData(const CString& folder) const {
  CString text;
  for (const CString& field : m_strPersonalData) text += field + "|";
  ReplaceFileContent(FilePath(PersonalDataPath(folder)), text.data(), text.size());
}

void CQuelix2EDoc::OnPersonalData() {
  const CString folder = PreparedSettingsFolder();
  // Data the start could not read are looked for again (saying why where they still cannot
  // be), so that the dialog shows what the file holds.
  if (!m_bPersonalDataHeld && !folder.empty() &&
      LoadPersonalData(folder) == FileRead::missing)
    m_bPersonalDataHeld = true;
  CPersonalDataDlg dlg;
  for (int i = 0; i < kPersonalDataFields; ++i) dlg.m_strField[i] = m_strPersonalData[i];
  // Cancel changes nothing and writes nothing: the file keeps what it holds, also what
  // another instance wrote meanwhile.
  if (dlg.DoModal() != IDOK) return;
  bool bChanged = false;
  for (int i = 0; i < kPersonalDataFields; ++i) {
    bChanged = bChanged || m_strPersonalData[i] != dlg.m_strField[i];
    m_strPersonalData[i] = dlg.m_strField[i];
  }
  // Fields that stand for a file that could not be read replace it only when entered.
  if (!m_bPersonalDataHeld && !bChanged) return;
  m_bPersonalDataHeld = true;
  // A failure is told; the data entered hold for this run.
  if (folder.empty()) return;
  try {
    WritePersonalData(folder);
  } catch (const CFileException& e) {
    AfxMessageBox(FailureText(kPersonalDataNotSaved, e.m_reason), MB_OK | MB_ICONEXCLAMATION);
  }
}

void CQuelix2EDoc::OnDescriptionOfAnalysis() {
  if (m_nMagnetType == 0 || !m_pMagnet) {
    AfxMessageBox("Please define a magnet first before entering a text description !!!");
    return;
  }
  CBeschreibungDlg dlg;
  dlg.m_strDescription = m_pMagnet->m_strDescription;
  if (dlg.DoModal() != IDOK) return;
  m_pMagnet->m_strDescription = dlg.m_strDescription;
  SetModifiedFlag(TRUE);
  UpdateAllViews(nullptr);
}
