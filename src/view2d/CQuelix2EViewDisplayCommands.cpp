// The page view's display-setting commands with their dialogs: curve selection, colours,
// angle and path windows, wave-number window, output options and the zoom factor. Each checks
// the input with its own messages, shows the dialog again after an error, writes the page
// view's settings, redraws through the document and copies the settings it set into the
// document at once: the 3D view may be shown, and the page view copies them only as it draws.
// The dialogs of options the options file holds show what it holds now (TakeOptionsFile).
#include <algorithm>
#include <string>

#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "platform/MessageBox.h"
#include "view2d/CColourDlg.h"
#include "view2d/CFourSelectDlg.h"
#include "view2d/CGraphDlg.h"
#include "view2d/COutputOptionsDlg.h"
#include "view2d/CPathDlg.h"
#include "view2d/CQuelix2EView.h"
#include "view2d/CWaveDlg.h"
#include "view2d/CZoomDlg.h"
#include "view2d/ColourNames.h"

namespace {

void UpdateViews(const CQuelix2EView& view) {
  if (CQuelix2EDoc* pDoc = view.GetDocument()) pDoc->UpdateAllViews(nullptr);
}

const CMagnet* MagnetOf(const CQuelix2EView& view) {
  const CQuelix2EDoc* pDoc = view.GetDocument();
  return pDoc != nullptr && pDoc->m_nMagnetType != 0 ? pDoc->m_pMagnet : nullptr;
}

CString MaxOrderMessage(long long nHighest) {
  return "Error, maximum Fourierorder of grade " + std::to_string(nHighest) + " permitted only !!!";
}

}  // namespace

void CQuelix2EView::OnFourierCurveSelection() {
  using option_table::kMaxCurves;
  TakeOptionsFile();
  CFourSelectDlg dlg;
  bool bStored = false;  // an OK has stored entries
  for (;;) {
    for (int i = 0; i < CFourSelectDlg::kChecks; ++i) dlg.m_nChecks[i] = m_pCurveFlags[i] == 1;
    dlg.m_bFurther = m_pCurveFlags[14] != 0 ? 1 : 0;
    dlg.m_nFurtherOrder = m_pCurveFlags[14] != 0 ? m_pCurveFlags[14] : 0;
    if (dlg.DoModal() != IDOK) {
      // What an OK stored before an error message stays, in the document too.
      if (bStored) StoreSettingsInDoc(kCurveSettings);
      return;
    }
    bStored = true;
    for (int i = 0; i < CFourSelectDlg::kChecks; ++i) m_pCurveFlags[i] = dlg.m_nChecks[i] ? 1 : 0;
    if (dlg.m_bFurther) {
      if (dlg.m_nFurtherOrder > m_nMaxFourierOrder) {
        AfxMessageBox(MaxOrderMessage(m_nMaxFourierOrder));
        continue;
      }
      m_pCurveFlags[14] = dlg.m_nFurtherOrder;
    } else {
      m_pCurveFlags[14] = 0;
    }
    int nCount = 0;
    int nSixth = -1;
    for (int i = 0; i < kCurveFlags; ++i) {
      if (m_pCurveFlags[i] == 0) continue;
      if (++nCount == kMaxCurves + 1 && nSixth < 0) nSixth = i;
    }
    if (nCount > kMaxCurves) {
      AfxMessageBox("Error, only 5 curves allowed for graph, reduce chosen number !!!");
      // The flags from the sixth chosen one on are cleared; the further order is kept.
      for (int i = nSixth; i < CFourSelectDlg::kChecks; ++i) m_pCurveFlags[i] = 0;
      continue;
    }
    if (nCount == 0) {
      AfxMessageBox("Error, chose at least one curve !!!");
      continue;
    }
    UpdateViews(*this);
    StoreSettingsInDoc(kCurveSettings);
    return;
  }
}

void CQuelix2EView::OnColourOfGraphs() {
  TakeOptionsFile();
  CColourDlg dlg;
  for (int i = 0; i < kColours; ++i) {
    const auto name = ColourName(m_pColours[i]);
    dlg.m_strColours[i] = name ? CString(*name) : CString();
  }
  if (dlg.DoModal() != IDOK) return;
  for (int i = 0; i < kColours; ++i)
    if (const auto colour = ColourFromName(dlg.m_strColours[i])) m_pColours[i] = *colour;
  UpdateViews(*this);
  StoreSettingsInDoc(kColourSettings);
}

void CQuelix2EView::OnAngularWidth() {
  CGraphDlg dlg;
  if (MagnetOf(*this) != nullptr) {
    dlg.m_dStart = m_dAngleStart;
    dlg.m_dEnd = m_dAngleEnd;
  } else {
    dlg.m_dStart = 0.0;
    dlg.m_dEnd = 360.0;
  }
  for (;;) {
    if (dlg.DoModal() != IDOK) return;
    if (!(dlg.m_dStart < dlg.m_dEnd)) {
      AfxMessageBox("Error, Start angle must be < End angle !!!");
      continue;
    }
    m_dAngleStart = dlg.m_dStart;
    m_dAngleEnd = dlg.m_dEnd;
    UpdateViews(*this);
    StoreSettingsInDoc(kAngleWindowSetting);
    return;
  }
}

void CQuelix2EView::OnPathLength() {
  const CMagnet* pMagnet = MagnetOf(*this);
  CPathDlg dlg;
  if (pMagnet != nullptr) {
    dlg.m_dStart = m_dPathStart;
    dlg.m_dEnd = std::min(m_dPathEnd, pMagnet->m_dPathLength);
  } else {
    dlg.m_dStart = 0.0;
    dlg.m_dEnd = 1.0;
  }
  for (;;) {
    if (dlg.DoModal() != IDOK) return;
    const char* pszError = nullptr;
    if (dlg.m_dStart < 0.0)
      pszError = "Error, start location must be >= 0mm !!!";
    else if (pMagnet != nullptr && dlg.m_dEnd > pMagnet->m_dPathLength)
      pszError = "Error, end location must be <= maximum path length !!!";
    else if (!(dlg.m_dStart < dlg.m_dEnd))
      pszError = "Error, start location must be prior to end location !!!";
    if (pszError != nullptr) {
      AfxMessageBox(pszError);
      continue;
    }
    m_dPathStart = dlg.m_dStart;
    m_dPathEnd = dlg.m_dEnd;
    // A narrowed window goes as its range; one made whole again after that too.
    if (!PathWindowIsWhole()) m_pathEndUnset.reset();
    UpdateViews(*this);
    StoreSettingsInDoc(kPathWindowSetting);
    return;
  }
}

void CQuelix2EView::OnWaveLimits() {
  const bool bMagnet = MagnetOf(*this) != nullptr;
  CWaveDlg dlg;
  unsigned nHighest = 0;
  if (bMagnet) {
    nHighest = HighestWaveIndex();
    m_nMaxFourierOrder = static_cast<int>(nHighest);
    dlg.m_nLower = m_nWaveLower;
    dlg.m_nUpper = std::min(nHighest, m_nWaveUpper);
  } else {
    dlg.m_nLower = 0;
    dlg.m_nUpper = 1;
  }
  for (;;) {
    if (dlg.DoModal() != IDOK) return;
    if (bMagnet && dlg.m_nUpper > nHighest) {
      AfxMessageBox(MaxOrderMessage(nHighest));
      continue;
    }
    if (dlg.m_nUpper <= dlg.m_nLower) {
      AfxMessageBox("Error, start index must be smaller than end index !!!");
      continue;
    }
    m_nWaveLower = dlg.m_nLower;
    m_nWaveUpper = dlg.m_nUpper;
    if (!WaveWindowIsWhole()) m_waveUpperUnset.reset();
    UpdateViews(*this);
    StoreSettingsInDoc(kWaveWindowSetting);
    return;
  }
}

void CQuelix2EView::OnOutputOptions() {
  TakeOptionsFile();
  COutputOptionsDlg dlg;
  dlg.m_nCharacters = m_nCharacters;
  dlg.m_nGrid = m_nGrid;
  dlg.m_nAxes = m_nAxes;
  dlg.m_nCurveThickness = m_nCurveThickness;
  if (dlg.DoModal() == IDOK) {
    m_nCharacters = dlg.m_nCharacters;
    m_nGrid = dlg.m_nGrid;
    m_nAxes = dlg.m_nAxes;
    m_nCurveThickness = dlg.m_nCurveThickness;
  }
  // Also after Cancel: the views are redrawn and the four options copied into the document.
  UpdateViews(*this);
  StoreSettingsInDoc(kOutputSettings);
}

void CQuelix2EView::OnZoomFactor() {
  TakeOptionsFile();
  CZoomDlg dlg;
  dlg.m_dZoom = m_dZoom * 100.0;
  if (dlg.DoModal() != IDOK) return;
  SetZoom(dlg.m_dZoom / 100.0);
}
