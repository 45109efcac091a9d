// CQuelix2EDoc: the document file (reading every accepted format, writing the newest), Open
// into a fresh document, Save and Save As.
#include <sys/stat.h>

#include <cmath>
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
#include "document/OptionTable.h"
#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

namespace {

// Format numbers of the files that carry none (their first value is the magnet type 0..5);
// their magnet record has this layout.
constexpr int kOldestFormat = 23;
constexpr std::uint32_t kOldestTypeLimit = 5;

// What a stored option outside its range becomes: the document's own initial values.
constexpr option_table::Fallback kDocumentFallback{
    .nGrid = CQuelix2EDoc::kInitialGrid,
    .nAxes = CQuelix2EDoc::kInitialAxes,
    .nCharacters = CQuelix2EDoc::kInitialCharacters,
    .nCurveThickness = CQuelix2EDoc::kInitialCurveThickness};

// Path type and result coordinates: every reader treats a value that is not 0 as 1.
int AsFlag(std::uint32_t v) { return v != 0 ? 1 : 0; }

// Path type and result coordinates of a file of the oldest formats, which store neither: the
// type's facts say whether its old analyses ran on the straight path (Cartesian results).
int OldFormatPathFlag(int nMagnetType) {
  return CQuelix2EDoc::FactsOfType(nMagnetType).bOldFilesOnStraightPath ? 0 : 1;
}

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }  // false for NaN

std::function<CMagnet*(int)>& MagnetFactory() {
  static std::function<CMagnet*(int)> factory;
  return factory;
}

CQuelix2EDoc::MagnetTypeFactsSource& FactsSource() {
  static CQuelix2EDoc::MagnetTypeFactsSource source;
  return source;
}

std::int64_t FileModificationTime(const CString& path, bool* pFound) {
  struct stat st {};
  *pFound = ::stat(path.c_str(), &st) == 0;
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
  const std::int64_t n = FieldValueCount(MagnetLayout(), m_nPathType, m_pMagnet->m_nPoints,
                                         m_pMagnet->m_nPoles);
  if (n < 0) return 0;
  if (n > std::numeric_limits<std::uint32_t>::max()) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(n);
}

CString CQuelix2EDoc::FormatFileDate(std::int64_t unixTime) {
  static constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
  static constexpr const char* kMonths[] = {"January", "February", "March",     "April",
                                            "May",     "June",     "July",      "August",
                                            "September", "October", "November", "December"};
  const std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm tm {};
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
    m_nFileVersion = kOldestFormat;
    m_nMagnetType = static_cast<int>(nFormat);
    m_nPathType = m_nResultCsys = OldFormatPathFlag(m_nMagnetType);
    return;
  }
  const bool bKnown = nFormat == 24 || (nFormat >= 25 && nFormat <= 28) ||
                      (nFormat >= 30 && nFormat <= 33);
  if (!bKnown) throw CArchiveException(CArchiveException::badSchema);
  m_nFileVersion = static_cast<int>(nFormat);

  const std::uint32_t nType = ar.ReadU32();
  m_nMagnetType = nType > static_cast<std::uint32_t>(kMagnetTypeCount) ? -1 : static_cast<int>(nType);
  if (!IsMagnetTypeCode(m_nMagnetType)) throw CArchiveException(CArchiveException::generic);
  if (nFormat == 24) {
    m_nPathType = m_nResultCsys = OldFormatPathFlag(m_nMagnetType);
  } else {
    m_nPathType = AsFlag(ar.ReadU32());
    m_nResultCsys = AsFlag(ar.ReadU32());
  }
  if (nFormat >= 32) {
    m_dTiltAlpha = ar.ReadF64();
    m_dTiltBeta = ar.ReadF64();
    m_dTiltGamma = ar.ReadF64();
  }
  for (int i = 0; i < kColourNames; ++i) m_pColourNames[i] = ar.ReadString();
  const int nFlags = nFormat == 24 ? kCurveFlags - 1 : kCurveFlags;
  for (int i = 0; i < nFlags; ++i) m_pCurveFlags[i] = ar.ReadI32();
  m_dAccuracy = ar.ReadF64();
  if (nFormat == 24) {
    m_dPathStart = ar.ReadF64();
    m_dPathEnd = ar.ReadF64();
    m_dAngleStart = ar.ReadF64();
    m_dAngleEnd = ar.ReadF64();
    m_dZoom = ar.ReadF64();
    m_fZoom3D = 1.0f;
    return;
  }
  m_nForceDivR = ar.ReadU32();
  m_nForceDivPhi = ar.ReadU32();
  m_dPathStart = ar.ReadF64();
  m_dPathEnd = ar.ReadF64();
  m_nWaveLower = ar.ReadU32();
  m_nWaveUpper = ar.ReadU32();
  m_dAngleStart = ar.ReadF64();
  m_dAngleEnd = ar.ReadF64();
  m_dZoom = ar.ReadF64();
  if (nFormat >= 26) {
    m_nGrid = ar.ReadI32();
    m_nAxes = ar.ReadI32();
    m_nCharacters = ar.ReadI32();
    m_nCurveThickness = ar.ReadI32();
  }
  if (nFormat >= 30)
    m_fZoom3D = ar.ReadF32();
  else
    m_fZoom3D = 1.0f;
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
  const DocumentEnvironment& env = GetDocumentEnvironment();
  if (env.get3DZoom)
    if (const std::optional<float> zoom = env.get3DZoom()) m_fZoom3D = *zoom;

  if (ar.IsStoring()) {
    // Without a magnet the format has no record to write.
    if (!m_pMagnet || !IsMagnetTypeCode(m_nMagnetType))
      throw CException(kNoMagnetText);
    m_nFileVersion = kFileFormat;
    ar.WriteU32(static_cast<std::uint32_t>(kFileFormat));
    ar.WriteI32(m_nMagnetType);
    ar.WriteI32(m_nPathType);
    ar.WriteI32(m_nResultCsys);
    ar.WriteF64(m_dTiltAlpha);
    ar.WriteF64(m_dTiltBeta);
    ar.WriteF64(m_dTiltGamma);
    for (int i = 0; i < kColourNames; ++i) ar.WriteString(m_pColourNames[i]);
    for (int i = 0; i < kCurveFlags; ++i) ar.WriteI32(m_pCurveFlags[i]);
    // The file's accuracy is that of the results it stores (after Accuracy changed the option
    // and before the next computation, the results' own).
    ar.WriteF64(ResultsAccuracy());
    ar.WriteU32(m_nForceDivR);
    ar.WriteU32(m_nForceDivPhi);
    ar.WriteF64(m_dPathStart);
    ar.WriteF64(m_dPathEnd);
    ar.WriteU32(m_nWaveLower);
    ar.WriteU32(m_nWaveUpper);
    ar.WriteF64(m_dAngleStart);
    ar.WriteF64(m_dAngleEnd);
    ar.WriteF64(m_dZoom);
    ar.WriteI32(m_nGrid);
    ar.WriteI32(m_nAxes);
    ar.WriteI32(m_nCharacters);
    ar.WriteI32(m_nCurveThickness);
    ar.WriteF32(m_fZoom3D);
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
  if (m_nFileVersion == kOldestFormat) SetModifiedFlag(TRUE);
  m_nPathPoints = LayoutPathPoints();
  if (!ar.GetFilePath().empty()) {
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
  m_nPathType = other.m_nPathType;
  m_nResultCsys = other.m_nResultCsys;
  m_dTiltAlpha = other.m_dTiltAlpha;
  m_dTiltBeta = other.m_dTiltBeta;
  m_dTiltGamma = other.m_dTiltGamma;
  m_nPathPoints = other.m_nPathPoints;
  m_strFilePath = other.m_strFilePath;
  m_strFileDate = other.m_strFileDate;
  m_dAccuracy = other.m_dAccuracy;
  m_resultsAccuracy = other.m_resultsAccuracy;
  m_nForceDivR = other.m_nForceDivR;
  m_nForceDivPhi = other.m_nForceDivPhi;
  m_nFileVersion = other.m_nFileVersion;
  for (int i = 0; i < kColourNames; ++i) m_pColourNames[i] = other.m_pColourNames[i];
  for (int i = 0; i < kCurveFlags; ++i) m_pCurveFlags[i] = other.m_pCurveFlags[i];
  m_dPathStart = other.m_dPathStart;
  m_dPathEnd = other.m_dPathEnd;
  m_dAngleStart = other.m_dAngleStart;
  m_dAngleEnd = other.m_dAngleEnd;
  m_dZoom = other.m_dZoom;
  m_fZoom3D = other.m_fZoom3D;
  m_nGrid = other.m_nGrid;
  m_nAxes = other.m_nAxes;
  m_nCharacters = other.m_nCharacters;
  m_nCurveThickness = other.m_nCurveThickness;
  m_nWaveLower = other.m_nWaveLower;
  m_nWaveUpper = other.m_nWaveUpper;
}

BOOL CQuelix2EDoc::OnOpenDocument(const CString& path) {
  // Members the file does not store take their defaults, not the shown analysis's values.
  auto fresh = std::make_unique<CQuelix2EDoc>(NoPersonalData{});
  for (int i = 0; i < kCurveFlags; ++i) fresh->m_pCurveFlags[i] = option_table::kDefaultCurveFlags[i];
  // Display options an old format does not store keep the user's current ones.
  for (int i = 0; i < kColourNames; ++i) fresh->m_pColourNames[i] = m_pColourNames[i];
  fresh->m_nGrid = m_nGrid;
  fresh->m_nAxes = m_nAxes;
  fresh->m_nCharacters = m_nCharacters;
  fresh->m_nCurveThickness = m_nCurveThickness;
  try {
    CArchive ar(path, CArchive::load, kMaxFileBytes);
    // A magnet that consults the document while it rebuilds its results sees the new one.
    ScopedActiveDocument active(fresh.get());
    fresh->Serialize(ar);
  } catch (const CFileException& e) {
    AfxMessageBox(e.what(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  } catch (const std::exception&) {
    // Anything else (format, early end, inconsistent counts, exhausted memory) means the
    // file is not one the program can read; the shown analysis stays as it is.
    AfxMessageBox(kUnexpectedFileFormat, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  DeleteContents();
  TakeAnalysisFrom(*fresh);
  SetModifiedFlag(fresh->IsModified());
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

BOOL CQuelix2EDoc::OnSaveDocument(const CString& path) {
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
  WithMouseReleased([this] { DoSave(CString()); });
}
