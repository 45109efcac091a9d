// CQuelix2EDoc: the document file (reading every accepted format, writing the newest), Open
// into a fresh document, Save and Save As.
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/DocumentEnvironment.h"
#include "document/DocumentSettings.h"
#include "document/OptionTable.h"
#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"

namespace {

// The files that carry no format number: their first value is the magnet type 0..5; they
// count as format document_settings::kOldestFormat.
constexpr std::uint32_t kOldestTypeLimit = 5;

// What a stored option outside its range becomes: the document's own initial values.
constexpr option_table::Fallback kDocumentFallback{
    .nGrid = CQuelix2EDoc::kInitialGrid,
    .nAxes = CQuelix2EDoc::kInitialAxes,
    .nCharacters = CQuelix2EDoc::kInitialCharacters,
    .nCurveThickness = CQuelix2EDoc::kInitialCurveThickness};

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }  // false for NaN

std::function<CMagnet*(int)>& MagnetFactory() {
  static std::function<CMagnet*(int)> factory;
  return factory;
}

CQuelix2EDoc::MagnetTypeFactsSource& FactsSource() {
  static CQuelix2EDoc::MagnetTypeFactsSource source;
  return source;
}

std::int64_t FileModificationTime(const FilePath& path, bool* pFound) {
  struct stat st {};
  *pFound = ::stat(path.CStr(), &st) == 0;
  return *pFound ? static_cast<std::int64_t>(st.st_mtime) : 0;
}

}  // namespace

std::function<CMagnet*(int)> CQuelix2EDoc::SetMagnetFactory(std::function<CMagnet*(int)> f) {
  std::function<CMagnet*(int)> previous = std::move(MagnetFactory());
  MagnetFactory() = std::move(f);
  return previous;
}

CQuelix2EDoc::MagnetTypeFactsSource CQuelix2EDoc::SetMagnetTypeFacts(MagnetTypeFactsSource source) {
  return std::exchange(FactsSource(), std::move(source));
}

MagnetTypeFacts CQuelix2EDoc::FactsOfType(int nCode) {
  const MagnetTypeFactsSource& source = FactsSource();
  const MagnetTypeFacts* pFacts = source ? source(nCode) : nullptr;
  return pFacts != nullptr ? *pFacts : MagnetTypeFacts{};
}

TypeLayout CQuelix2EDoc::MagnetLayout() const { return FactsOfType(m_nMagnetType).layout; }

CMagnet* CQuelix2EDoc::CreateMagnet(int nMagnetType) {
  if (!IsMagnetTypeCode(nMagnetType)) return nullptr;
  const auto& f = MagnetFactory();
  return f ? f(nMagnetType) : nullptr;
}

std::uint32_t CQuelix2EDoc::LayoutPathPoints() const {
  if (!m_pMagnet) return 0;
  const std::int64_t n =
      FieldValueCount(MagnetLayout(), m_nPathType, m_pMagnet->m_nPoints, m_pMagnet->m_nPoles);
  if (n < 0) return 0;
  if (n > std::numeric_limits<std::uint32_t>::max())
    return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(n);
}

CString CQuelix2EDoc::FormatFileDate(std::int64_t unixTime) {
  static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  static constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
  const std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return CString();
  char day[16];
  std::snprintf(day, sizeof day, "%02d", tm.tm_mday);
  return CString(kDays[tm.tm_wday]) + ", " + kMonths[tm.tm_mon] + ", " + day + ", " +
         std::to_string(tm.tm_year + 1900);
}

void CQuelix2EDoc::ReadDocumentPart(CArchive& ar) {
  const std::uint32_t nFormat = ar.ReadU32();
  if (nFormat <= kOldestTypeLimit) {
    // The oldest files: the value is the magnet type; the magnet record follows at once.
    m_nFileVersion = document_settings::kOldestFormat;
    m_nMagnetType = static_cast<int>(nFormat);
  } else {
    const bool bKnown =
        nFormat == 24 || (nFormat >= 25 && nFormat <= 28) || (nFormat >= 30 && nFormat <= 33);
    if (!bKnown) throw CArchiveException(CArchiveException::badSchema);
    m_nFileVersion = static_cast<int>(nFormat);
    const std::uint32_t nType = ar.ReadU32();
    m_nMagnetType =
        nType > static_cast<std::uint32_t>(kMagnetTypeCount) ? -1 : static_cast<int>(nType);
    if (!IsMagnetTypeCode(m_nMagnetType)) throw CArchiveException(CArchiveException::generic);
  }
  document_settings::ReadSettings(ar, *this, m_nFileVersion);
}

void CQuelix2EDoc::ClampLoadedSettings() {
  // The ranges of the dialogs that set these values; outside them the defaults hold.
  for (double* pTilt : {&m_dTiltAlpha, &m_dTiltBeta, &m_dTiltGamma})
    if (!InRange(*pTilt, -359.99, 359.99)) *pTilt = 0.0;
  // Accuracy, force divisions, zoom, output options and curve selection as the options
  // file's reader corrects them.
  option_table::CorrectOptions(*this, kDocumentFallback);
  if (!(std::isfinite(m_fZoom3D) && m_fZoom3D > 0.0f)) m_fZoom3D = 1.0f;
  if (!(InRange(m_dAngleStart, 0.0, 360.0) && InRange(m_dAngleEnd, 0.0, 360.0) &&
        m_dAngleStart < m_dAngleEnd)) {
    m_dAngleStart = 0.0;
    m_dAngleEnd = 360.0;
  }
  if (!(m_dPathStart >= 0.0 && std::isfinite(m_dPathStart) && m_dPathEnd > m_dPathStart &&
        m_dPathEnd <= kPathEndUnset)) {
    m_dPathStart = 0.0;
    m_dPathEnd = kPathEndUnset;
  }
}

void CQuelix2EDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Without a magnet the format has no record to write.
    if (!m_pMagnet || !IsMagnetTypeCode(m_nMagnetType)) throw CException(kNoMagnetText);
    m_nFileVersion = kFileFormat;
    ar.WriteU32(static_cast<std::uint32_t>(kFileFormat));
    ar.WriteI32(m_nMagnetType);
    document_settings::WriteSettings(ar, *this);
  } else {
    ReadDocumentPart(ar);
    if (!m_pMagnet) m_pMagnet = CreateMagnet(m_nMagnetType);
    // A type code the program has no class for: the file cannot be read.
    if (!m_pMagnet) throw CArchiveException(CArchiveException::generic);
  }

  m_pMagnet->Archive(ar, m_nFileVersion, m_nPathType, m_nResultCsys, m_dTiltAlpha, m_dTiltBeta,
                     m_dTiltGamma);

  if (ar.IsLoading()) {
    // The abscissa must match the point layout the record announced, or the pages and
    // exports would walk different arrays.
    if (m_pMagnet->m_aResults[CMagnet::kAbscissa].GetSize() !=
        ResultArraySize(MagnetLayout(), m_nPathType, m_pMagnet->m_nPoints, m_pMagnet->m_nPoles))
      throw CArchiveException(CArchiveException::generic);
    ClampLoadedSettings();
    m_resultsAccuracy = m_dAccuracy;
  }

  // An old file is marked modified, so that closing offers to save it in the newest format.
  if (m_nFileVersion == document_settings::kOldestFormat) SetModifiedFlag(TRUE);
  m_nPathPoints = LayoutPathPoints();
  if (!ar.GetFilePath().Empty()) {
    m_strFilePath = ar.GetFilePath();
    bool bFound = false;
    const std::int64_t t = FileModificationTime(m_strFilePath, &bFound);
    m_strFileDate = FormatFileDate(bFound ? t : static_cast<std::int64_t>(std::time(nullptr)));
  }
}

void CQuelix2EDoc::TakeAnalysisFrom(CQuelix2EDoc& other) {
  delete m_pMagnet;
  m_pMagnet = other.m_pMagnet;
  other.m_pMagnet = nullptr;
  m_nMagnetType = other.m_nMagnetType;
  m_nPathPoints = other.m_nPathPoints;
  m_strFilePath = other.m_strFilePath;
  m_strFileDate = other.m_strFileDate;
  m_resultsAccuracy = other.m_resultsAccuracy;
  m_nFileVersion = other.m_nFileVersion;
  document_settings::CopySettings(*this, other);
}

BOOL CQuelix2EDoc::OnOpenDocument(const FilePath& path) {
  // Settings the file does not store take their defaults, not the shown analysis's values,
  // except the display options, which keep the user's current ones.
  auto fresh = std::make_unique<CQuelix2EDoc>(NoPersonalData{});
  document_settings::TakeShownSettings(*fresh, *this);
  FileSeen seen;
  std::uint64_t nDocument = 0;  // a document's length, where bytes follow it
  try {
    CArchive ar(path, CArchive::load, kMaxFileBytes);
    // A magnet that consults the document while it rebuilds its results sees the new one.
    ScopedActiveDocument active(fresh.get());
    fresh->Serialize(ar);
    // Bytes after the document's end are passed over, but not beside the backup of a save into
    // the file: a save that writes over the old content writes the part beyond the old length
    // first, and two saves at once may leave one's end behind the other's content.
    if (ar.GetBytesLeft() > 0) nDocument = ar.GetPosition();
    if (nDocument > 0 && !CFileReplacement::BackupPathOf(path, nDocument).Empty())
      throw CArchiveException(CArchiveException::generic);
    seen = ar.Seen();
  } catch (const CFileException& e) {
    AfxMessageBox(e.Message(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  } catch (const std::exception&) {
    // Anything else (format, early end, inconsistent counts, exhausted memory) means the
    // file is not one the program can read; the shown analysis stays as it is. Where a save
    // into the file was cut off, the message names the backup that holds its old content.
    CMessageText text = kUnexpectedFileFormat;
    if (const FilePath backup = CFileReplacement::BackupPathOf(path, nDocument); !backup.Empty())
      text += "\n" + PreviousContentKeptText(backup);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  DeleteContents();
  TakeAnalysisFrom(*fresh);
  SetModifiedFlag(fresh->IsModified());
  Saw(path, seen);
  return TRUE;
}

BOOL CQuelix2EDoc::HasContentToSave() const {
  return m_pMagnet && IsMagnetTypeCode(m_nMagnetType) ? TRUE : FALSE;
}

BOOL CQuelix2EDoc::CanSaveDocument() {
  if (HasContentToSave()) return TRUE;
  AfxMessageBox(kNoMagnetText, MB_OK | MB_ICONEXCLAMATION);
  return FALSE;
}

BOOL CQuelix2EDoc::OnSaveDocument(const FilePath& path) {
  if (!CanSaveDocument()) return FALSE;
  if (!CDocument::OnSaveDocument(path)) return FALSE;
  m_strFilePath = path;
  bool bFound = false;
  const std::int64_t t = FileModificationTime(path, &bFound);
  m_strFileDate = FormatFileDate(bFound ? t : static_cast<std::int64_t>(std::time(nullptr)));
  return TRUE;
}

// A computation fills the result arrays while it runs: nothing is saved or exported from them
// until it has returned (the command table refuses these commands then, too).
void CQuelix2EDoc::OnFileSave() {
  if (ComputationRunning()) return;
  WithMouseReleased([this] { DoFileSave(); });
}

void CQuelix2EDoc::OnFileSaveAs() {
  if (ComputationRunning()) return;
  WithMouseReleased([this] { DoSave(FilePath()); });
}
