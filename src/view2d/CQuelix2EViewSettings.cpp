// The page view's display settings: copies to and from the document, the options file and
// the commands "Save Options", "Load Options" and "Defaults".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/CTools.h"
#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"
#include "view2d/CQuelix2EView.h"
#include "view2d/ColourNames.h"
#include "view2d/OptionsDialogs.h"
#include "view2d/OptionsFile.h"

namespace {

CString OptionsFilePath(CTools& tools) {
  return tools.GetSettingsFolder() + "/" + CQuelix2EView::kOptionsFile;
}

void CreateFolderIfPossible(CTools& tools) {
  if (!tools.LocalAppDataFailed()) tools.CreateSettingsFolder();
}

// Writes the options file as a document is saved: the old file stays whole unless the new one
// is (FileFailure, platform/Exceptions.h, says why).
void WriteOptionsText(CTools& tools, const OptionsFields& fields) {
  const CString text = FormatOptionsText(fields);
  ReplaceFileContent(FilePath(OptionsFilePath(tools)), text.data(), text.size());
}

}  // namespace

// ---- view <-> document -----------------------------------------------------------------------

void CQuelix2EView::StoreSettingsInDoc(unsigned groups) {
  CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc == nullptr) return;
  // During a path switch the windows and the further order are fitted to the states on the way
  // only to draw them: the document keeps its own until the switch ends.
  if (m_heldPathFit) groups &= ~(kPathWindowSetting | kWaveWindowSetting | kCurveSettings);
  if ((groups & kColourSettings) != 0 && pDoc->m_pColourNames != nullptr)
    for (int i = 0; i < kColours; ++i)
      if (const auto name = ColourName(m_pColours[i])) pDoc->m_pColourNames[i] = CString(*name);
  if ((groups & kCurveSettings) != 0 && pDoc->m_pCurveFlags != nullptr)
    for (int i = 0; i < kCurveFlags; ++i) pDoc->m_pCurveFlags[i] = m_pCurveFlags[i];
  if ((groups & kComputationSettings) != 0) {
    pDoc->m_dAccuracy = m_dAccuracy;
    pDoc->m_nPathType = m_nPathType;
    pDoc->m_nResultCsys = m_nResultCsys;
    pDoc->m_nForceDivR = static_cast<std::uint32_t>(m_nForceDivR);
    pDoc->m_nForceDivPhi = static_cast<std::uint32_t>(m_nForceDivPhi);
  }
  // A window over the whole path (every order) goes as the range it spans, which a file opened
  // again reads as whole; or, where the file opened held it unset, as that file's value.
  if ((groups & kPathWindowSetting) != 0) {
    pDoc->m_dPathStart = m_dPathStart;
    pDoc->m_dPathEnd = m_pathEndUnset && PathWindowIsWhole() ? *m_pathEndUnset : m_dPathEnd;
  }
  if ((groups & kWaveWindowSetting) != 0) {
    pDoc->m_nWaveLower = m_nWaveLower;
    pDoc->m_nWaveUpper = m_waveUpperUnset && WaveWindowIsWhole() ? *m_waveUpperUnset : m_nWaveUpper;
  }
  if ((groups & kAngleWindowSetting) != 0) {
    pDoc->m_dAngleStart = m_dAngleStart;
    pDoc->m_dAngleEnd = m_dAngleEnd;
  }
  if ((groups & kZoomSetting) != 0) pDoc->m_dZoom = m_dZoom;
  if ((groups & kOutputSettings) != 0) {
    pDoc->m_nGrid = m_nGrid;
    pDoc->m_nAxes = m_nAxes;
    pDoc->m_nCharacters = m_nCharacters;
    pDoc->m_nCurveThickness = m_nCurveThickness;
  }
}

void CQuelix2EView::LoadSettingsFromDoc() {
  const CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc == nullptr) return;
  if (pDoc->m_pColourNames != nullptr)
    for (int i = 0; i < kColours; ++i)
      if (const auto colour = ColourFromName(pDoc->m_pColourNames[i])) m_pColours[i] = *colour;
  if (pDoc->m_pCurveFlags != nullptr)
    for (int i = 0; i < kCurveFlags; ++i) m_pCurveFlags[i] = pDoc->m_pCurveFlags[i];
  m_dAccuracy = pDoc->m_dAccuracy;
  m_nPathType = pDoc->m_nPathType;
  m_nResultCsys = pDoc->m_nResultCsys;
  m_nForceDivR = static_cast<int>(pDoc->m_nForceDivR);
  m_nForceDivPhi = static_cast<int>(pDoc->m_nForceDivPhi);
  m_dPathStart = pDoc->m_dPathStart;
  m_dPathEnd = pDoc->m_dPathEnd;
  m_nWaveLower = pDoc->m_nWaveLower;
  m_nWaveUpper = pDoc->m_nWaveUpper;
  m_dAngleStart = pDoc->m_dAngleStart;
  m_dAngleEnd = pDoc->m_dAngleEnd;
  m_dZoom = pDoc->m_dZoom;
  m_nGrid = pDoc->m_nGrid;
  m_nAxes = pDoc->m_nAxes;
  m_nCharacters = pDoc->m_nCharacters;
  m_nCurveThickness = pDoc->m_nCurveThickness;
  // The windows count as fitted to the document's magnet: a window a file stores over the
  // whole path (every order) of its magnet is whole, as it was when it was saved. A whole
  // window the file holds unset goes back into it so while it stays whole.
  m_fittedPathLength.reset();
  m_fittedWaveIndex.reset();
  m_pathEndUnset.reset();
  m_waveUpperUnset.reset();
  if (pDoc->m_nMagnetType != 0 && pDoc->m_pMagnet != nullptr) {
    if (pDoc->m_nPathType == 0) m_fittedPathLength = pDoc->m_pMagnet->m_dPathLength;
    m_fittedWaveIndex = HighestWaveIndex();
    if (m_dPathStart == 0.0 && m_dPathEnd == kPathEndUnset) m_pathEndUnset = m_dPathEnd;
    if (m_nWaveLower == 0 && (m_nWaveUpper == kWaveUpperUnset || m_nWaveUpper == 0))
      m_waveUpperUnset = m_nWaveUpper;
  }
}

// ---- options file ----------------------------------------------------------------------------

OptionsFields CQuelix2EView::OptionsHeld() const {
  OptionsFields f;
  for (int i = 0; i < kColours; ++i)
    if (const auto name = ColourName(m_pColours[i])) f.colourNames[i] = CString(*name);
  for (int i = 0; i < kCurveFlags; ++i) f.curveFlags[i] = m_pCurveFlags[i];
  // Accuracy, path type and result coordinates are the document's (the view's mirrors when
  // there is no document).
  const CQuelix2EDoc* pDoc = GetDocument();
  f.dAccuracy = pDoc != nullptr ? pDoc->m_dAccuracy : m_dAccuracy;
  f.nPathType = pDoc != nullptr ? pDoc->m_nPathType : m_nPathType;
  f.nResultCsys = pDoc != nullptr ? pDoc->m_nResultCsys : m_nResultCsys;
  f.nForceDivR = m_nForceDivR;
  f.nForceDivPhi = m_nForceDivPhi;
  f.dZoom = m_dZoom;
  f.nGrid = m_nGrid;
  f.nAxes = m_nAxes;
  f.nCharacters = m_nCharacters;
  f.nCurveThickness = m_nCurveThickness;
  return f;
}

void CQuelix2EView::WriteOptionsFile() {
  const OptionsFields f = OptionsHeld();
  CTools tools;
  CreateFolderIfPossible(tools);
  WriteOptionsText(tools, f);
  m_optionsSeen = f;
}

void CQuelix2EView::ReadOptionsFile(COwnFile::Reading reading) {
  CTools tools;
  CreateFolderIfPossible(tools);
  const FileRead file = m_optionsFile.Read(FilePath(OptionsFilePath(tools)), reading);
  if (file.result != FileRead::read) {
    // The defaults, with the current colours and curve flags, for this run.
    SetDefaultOptions();
    OptionsFields f;
    const OptionsFields held = OptionsHeld();
    f.colourNames = held.colourNames;
    f.curveFlags = held.curveFlags;
    m_optionsSeen = f;
    // A file that cannot be read is kept (said by the reading): the defaults do not replace
    // what it holds.
    if (file.result != FileRead::missing) return;
    // First use: the file is written with them. Where it cannot be written, the defaults hold
    // for this run without a word.
    try {
      WriteOptionsText(tools, f);
    } catch (const CFileException&) {
    }
    return;
  }
  const OptionsFields f = ParseOptionsText(file.bytes);
  m_optionsSeen = f;
  TakeDisplayOptions(f);
  m_dAccuracy = f.dAccuracy;
  m_nPathType = f.nPathType;
  m_nResultCsys = f.nResultCsys;
  // The stored force divisions are not used: a run always starts with 25 and 25.
  m_nForceDivR = option_table::kForceDivisions.def;
  m_nForceDivPhi = option_table::kForceDivisions.def;
  CorrectOptions();
}

void CQuelix2EView::TakeDisplayOptions(const OptionsFields& f) {
  for (int i = 0; i < kColours; ++i)
    if (const auto colour = ColourFromName(f.colourNames[i])) m_pColours[i] = *colour;
  for (int i = 0; i < kCurveFlags; ++i) m_pCurveFlags[i] = f.curveFlags[i];
  m_dZoom = f.dZoom;
  m_nGrid = f.nGrid;
  m_nAxes = f.nAxes;
  m_nCharacters = f.nCharacters;
  m_nCurveThickness = f.nCurveThickness;
}

void CQuelix2EView::TakeOptionsFile() {
  CTools tools;
  const FileRead file = m_optionsFile.Read(FilePath(OptionsFilePath(tools)));
  // Gone, the view's options stand; one that cannot be read is said and kept.
  if (file.result != FileRead::read) return;
  const OptionsFields now = ParseOptionsText(file.bytes);
  const OptionsFields seen = m_optionsSeen;
  m_optionsSeen = now;
  OptionsFields held = OptionsHeld();
  unsigned taken = 0;
  for (int i = 0; i < kColours; ++i)
    if (TakeFromFile(held.colourNames[i], seen.colourNames[i], now.colourNames[i]))
      taken |= kColourSettings;
  // The curve selection is one choice (at most five curves), taken whole.
  if (TakeFromFile(held.curveFlags, seen.curveFlags, now.curveFlags)) taken |= kCurveSettings;
  const CQuelix2EDoc* pDoc = GetDocument();
  if ((pDoc == nullptr || pDoc->m_nMagnetType == 0) &&
      TakeFromFile(held.dAccuracy, seen.dAccuracy, now.dAccuracy))
    taken |= kComputationSettings;
  if (TakeFromFile(held.dZoom, seen.dZoom, now.dZoom)) taken |= kZoomSetting;
  for (const auto member : {&OptionsFields::nGrid, &OptionsFields::nAxes,
                            &OptionsFields::nCharacters, &OptionsFields::nCurveThickness})
    if (TakeFromFile(held.*member, seen.*member, now.*member)) taken |= kOutputSettings;
  if (taken == 0) return;
  TakeDisplayOptions(held);
  if ((taken & kComputationSettings) != 0) m_dAccuracy = held.dAccuracy;
  CorrectOptions();
  if (CQuelix2EDoc* pShown = GetDocument()) pShown->UpdateAllViews(nullptr);
  StoreSettingsInDoc(taken);
}

void CQuelix2EView::SetDefaultOptions() {
  using namespace option_table;
  m_dAccuracy = kAccuracy.def;
  m_nPathType = kPathType.def;
  m_nResultCsys = kResultCsys.def;
  m_nForceDivR = kForceDivisions.def;
  m_nForceDivPhi = kForceDivisions.def;
  m_dZoom = kZoom.def;
  m_nGrid = kGrid.def;
  m_nAxes = kAxes.def;
  m_nCharacters = kCharacters.def;
  m_nCurveThickness = kCurveThickness.def;
}

void CQuelix2EView::CorrectOptions() {
  // Values a dialog could never have set (an edited, short or damaged file) fall back to the
  // defaults, so no page is laid out with a zero zoom or an unknown option.
  option_table::CorrectOptions(*this, option_table::Fallback{});
}

// ---- commands --------------------------------------------------------------------------------

void CQuelix2EView::OnSaveOptions() {
  CSaveOptionsDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  // What the file holds now stays where this run has not changed it.
  TakeOptionsFile();
  try {
    WriteOptionsFile();
  } catch (const CFileException& e) {
    AfxMessageBox(FailureText(kOptionsNotSaved, e.m_reason), MB_OK | MB_ICONEXCLAMATION);
  }
}

void CQuelix2EView::OnLoadOptions() {
  CLoadOptionsDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  ReadOptionsFile(COwnFile::Reading::asked);
  CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc == nullptr) return;
  if (pDoc->m_nMagnetType != 0) {
    m_nPathType = pDoc->m_nPathType;
    m_nResultCsys = pDoc->m_nResultCsys;
    m_nForceDivR = static_cast<int>(pDoc->m_nForceDivR);
    m_nForceDivPhi = static_cast<int>(pDoc->m_nForceDivPhi);
  }
  pDoc->UpdateAllViews(nullptr);
  // Everything the file sets, at once; the windows are not the file's.
  StoreSettingsInDoc(kAllSettings &
                     ~(kAngleWindowSetting | kPathWindowSetting | kWaveWindowSetting));
}

void CQuelix2EView::OnDefaults() {
  CInitialDefaultsDlg dlg;
  if (dlg.DoModal() != IDOK) return;
  m_dAngleStart = 0.0;
  m_dAngleEnd = 360.0;
  m_dPathStart = 0.0;
  m_dPathEnd = kPathEndUnset;
  m_nWaveLower = 0;
  m_nWaveUpper = kWaveUpperUnset;
  for (int i = 0; i < kColours; ++i) m_pColours[i] = kDefaultColours[i];
  for (int i = 0; i < kCurveFlags; ++i) m_pCurveFlags[i] = kDefaultCurveFlags[i];
  SetDefaultOptions();
  CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc != nullptr && pDoc->m_nMagnetType != 0) {
    // The path settings and force divisions belong to the defined magnet.
    m_nPathType = pDoc->m_nPathType;
    m_nResultCsys = pDoc->m_nResultCsys;
    m_nForceDivR = static_cast<int>(pDoc->m_nForceDivR);
    m_nForceDivPhi = static_cast<int>(pDoc->m_nForceDivPhi);
  }
  if (pDoc == nullptr) return;
  pDoc->UpdateAllViews(nullptr);
  StoreSettingsInDoc();
}
