// CQuelix2EDoc: construction, clearing, personal data and the description command.
#include "document/CQuelix2EDoc.h"

#include <algorithm>
#include <array>
#include <iterator>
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
  if (TakePersonalDataFile(folder, COwnFile::Reading::byItself) != FileRead::missing) return;
  // Created for the next start, to be filled in there or by hand. Where it cannot be (a home
  // on a share not there yet), the fields stay empty without a word; Personal Data reads the
  // file again.
  try {
    WritePersonalData(folder);
  } catch (const CFileException&) {
  }
}

FileRead::Result CQuelix2EDoc::TakePersonalDataFile(const CString& folder,
                                                    COwnFile::Reading reading) {
  const FileRead file = m_personalDataFile.Read(FilePath(PersonalDataPath(folder)), reading);
  if (file.result != FileRead::read) return file.result;
  const std::string& text = file.bytes;
  // Each field runs to the next "|" (consumed) with at most 99 characters. A longer field
  // keeps its first 99 characters and ends the reading, as does the end of the file.
  std::array<CString, kPersonalDataFields> now;
  std::size_t pos = 0;
  for (CString& field : now) {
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
  for (int i = 0; i < kPersonalDataFields; ++i)
    TakeFromFile(m_strPersonalData[i], m_personalDataSeen[i], now[i]);
  m_personalDataSeen = now;
  return file.result;
}

void CQuelix2EDoc::WritePersonalData(const CString& folder) const {
  CString text;
  for (const CString& field : m_strPersonalData) text += field + "|";
  ReplaceFileContent(FilePath(PersonalDataPath(folder)), text.data(), text.size());
}

void CQuelix2EDoc::OnPersonalData() {
  const CString folder = PreparedSettingsFolder();
  // The dialog shows what the file holds now (another instance's save, a home mounted since
  // the start), with the fields entered here that it does not hold yet; where the file still
  // cannot be read, it says so again.
  FileRead::Result read = FileRead::missing;
  if (!folder.empty()) read = TakePersonalDataFile(folder, COwnFile::Reading::asked);
  CPersonalDataDlg dlg;
  for (int i = 0; i < kPersonalDataFields; ++i) dlg.m_strField[i] = m_strPersonalData[i];
  // Cancel changes nothing and writes nothing.
  if (dlg.DoModal() != IDOK) return;
  bool bChanged = false;
  for (int i = 0; i < kPersonalDataFields; ++i) {
    bChanged = bChanged || m_strPersonalData[i] != dlg.m_strField[i];
    m_strPersonalData[i] = dlg.m_strField[i];
  }
  // A file that could not be read is kept: the fields replace it only when entered.
  if (folder.empty() || (COwnFile::Kept(read) && !bChanged)) return;
  // A failure is told; the data entered hold for this run, and stay before what the file
  // holds until they are saved.
  try {
    WritePersonalData(folder);
    std::copy(std::begin(m_strPersonalData), std::end(m_strPersonalData),
              m_personalDataSeen.begin());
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
