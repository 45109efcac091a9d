#include "view2d/CQuelix2EView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/CQuelix2EDoc.h"
#include "document/PageTextColumns.h"
#include "document/PrintFooter.h"
#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"
#include "platform/CDC.h"
#include "platform/Exceptions.h"
#include "view2d/CPrintInfo.h"

namespace {

ActiveOutputViewResolver& Resolver() {
  static ActiveOutputViewResolver resolver;
  return resolver;
}

// The view made active for a drawing call (ScopedActiveOutputView); it wins over the resolver.
CQuelix2EView*& ScopedView() {
  static CQuelix2EView* pView = nullptr;
  return pView;
}

// The active output view's options become the current page options. Installed by the two
// ways a view becomes the active output view, so that without them none is looked for.
void SupplyPageOptions() {
  static const bool bInstalled = [] {
    SetPageOptionsSource([]() -> std::optional<PageOptions> {
      if (const CQuelix2EView* pView = GetActiveOutputView()) return pView->Options();
      return std::nullopt;
    });
    return true;
  }();
  (void)bInstalled;
}

// The point layout of the document's magnet, with the document's path settings.
PointLayout DocumentLayout(const CQuelix2EDoc& doc) {
  PointLayout l;
  l.type = doc.MagnetLayout();
  l.nPathType = doc.m_nPathType;
  l.nPoints = doc.m_pMagnet->m_nPoints;
  l.nPoles = doc.m_pMagnet->m_nPoles;
  l.nResultCsys = doc.m_nResultCsys;
  l.dPathLength = doc.m_pMagnet->m_dPathLength;
  return l;
}

// Page kinds drawn by the graph operations with the angle or path window.
bool IsWindowGraphKind(int nKind) {
  switch (nKind) {
    // clang-format off
    case 4: case 5: case 6: case 8: case 10: case 12: case 14: case 15: case 16: case 17:
    case 18: case 31: case 32: case 33:
      return true;
    default:
      return false;
      // clang-format on
  }
}

bool IsFourierGraphKind(int nKind) { return nKind >= 23 && nKind <= 26; }

}  // namespace

// ---- active output view ----------------------------------------------------------------------

CQuelix2EView* GetActiveOutputView() {
  if (CQuelix2EView* pView = ScopedView()) return pView;
  const ActiveOutputViewResolver& resolver = Resolver();
  return resolver ? dynamic_cast<CQuelix2EView*>(resolver()) : nullptr;
}

ActiveOutputViewResolver SetActiveOutputViewResolver(ActiveOutputViewResolver resolver) {
  SupplyPageOptions();
  ActiveOutputViewResolver previous = std::move(Resolver());
  Resolver() = std::move(resolver);
  return previous;
}

ScopedActiveOutputView::ScopedActiveOutputView(CQuelix2EView* pView) : m_pPrevious(ScopedView()) {
  SupplyPageOptions();
  ScopedView() = pView;
}

ScopedActiveOutputView::~ScopedActiveOutputView() { ScopedView() = m_pPrevious; }

PageOptions CQuelix2EView::Options() const {
  PageOptions options;
  options.nGrid = m_nGrid;
  options.nAxes = m_nAxes;
  options.nCharacters = m_nCharacters;
  options.nCurveThickness = m_nCurveThickness;
  options.pDocument = GetDocument();
  if (m_sizeTotal.cx > 0) options.nScreenRight = m_sizeTotal.cx;
  return options;
}

// ---- construction ----------------------------------------------------------------------------

CQuelix2EView::CQuelix2EView()
    : m_pColours(new COLORREF[kColours]), m_pCurveFlags(new int[kCurveFlags]) {
  for (int i = 0; i < kColours; ++i) m_pColours[i] = kDefaultColours[i];
  for (int i = 0; i < kCurveFlags; ++i) m_pCurveFlags[i] = kDefaultCurveFlags[i];
  m_optionsSeen = OptionsHeld();
}

CQuelix2EView::~CQuelix2EView() {
  delete[] m_pColours;
  delete[] m_pCurveFlags;
}

// ---- initial update and screen layout --------------------------------------------------------

void CQuelix2EView::OnInitialUpdate() {
  ReadOptionsFile();
  m_nPageKind = 0;
  const CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc != nullptr && pDoc->m_nMagnetType != 0) {
    LoadSettingsFromDoc();
  } else {
    // Without a magnet the options of the options file stay; only the windows, wave limits
    // and path settings come from the document.
    const int nGrid = m_nGrid, nAxes = m_nAxes, nCharacters = m_nCharacters;
    const int nCurveThickness = m_nCurveThickness;
    const double dAccuracy = m_dAccuracy, dZoom = m_dZoom;
    int flags[kCurveFlags];
    COLORREF colours[kColours];
    for (int i = 0; i < kCurveFlags; ++i) flags[i] = m_pCurveFlags[i];
    for (int i = 0; i < kColours; ++i) colours[i] = m_pColours[i];
    LoadSettingsFromDoc();
    m_nGrid = nGrid;
    m_nAxes = nAxes;
    m_nCharacters = nCharacters;
    m_nCurveThickness = nCurveThickness;
    m_dAccuracy = dAccuracy;
    m_dZoom = dZoom;
    for (int i = 0; i < kCurveFlags; ++i) m_pCurveFlags[i] = flags[i];
    for (int i = 0; i < kColours; ++i) m_pColours[i] = colours[i];
  }
  CView::OnInitialUpdate();
  // The document takes the settings the view starts with (the options file's after New, the
  // windows as the update fitted them after Open) at once, as the view's first drawing would
  // copy them: with the 3D view shown nothing draws, and a Save or the next computation would
  // use the previous analysis's accuracy and options.
  StoreSettingsInDoc();
}

unsigned CQuelix2EView::HighestWaveIndex() const {
  const CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc == nullptr || pDoc->m_nMagnetType == 0 || pDoc->m_pMagnet == nullptr) return 0;
  return ::HighestWaveIndex(DocumentLayout(*pDoc));
}

bool CQuelix2EView::PathWindowIsWhole() const {
  if (m_dPathStart != 0.0) return false;
  return m_dPathEnd == kPathEndUnset || (m_fittedPathLength && m_dPathEnd >= *m_fittedPathLength);
}

bool CQuelix2EView::WaveWindowIsWhole() const {
  if (m_nWaveLower != 0) return false;
  return m_nWaveUpper == kWaveUpperUnset || m_nWaveUpper == 0 ||
         (m_fittedWaveIndex && m_nWaveUpper >= *m_fittedWaveIndex);
}

void CQuelix2EView::OnDocumentChange(DocumentChange change) {
  const CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc == nullptr) return;
  switch (change) {
    case DocumentChange::kPathType: m_nPathType = pDoc->m_nPathType; break;
    case DocumentChange::kResultCsys: m_nResultCsys = pDoc->m_nResultCsys; break;
    case DocumentChange::kAccuracy: m_dAccuracy = pDoc->m_dAccuracy; break;
    case DocumentChange::kForceDivisions:
      m_nForceDivR = static_cast<int>(pDoc->m_nForceDivR);
      m_nForceDivPhi = static_cast<int>(pDoc->m_nForceDivPhi);
      break;
    case DocumentChange::kMagnetInput:
      m_nPageKind = 0;
      m_bStoreAfterUpdate = true;
      // The input a path switch asked for ends it: its update fits the windows as they were
      // to the path entered.
      if (m_heldPathFit) RestorePathFit(*std::exchange(m_heldPathFit, std::nullopt));
      break;
    case DocumentChange::kPathSwitch: m_heldPathFit = CurrentPathFit(); break;
    case DocumentChange::kPathSwitchEnds:
      if (m_heldPathFit) RestorePathFit(*std::exchange(m_heldPathFit, std::nullopt));
      break;
  }
}

CQuelix2EView::PathFit CQuelix2EView::CurrentPathFit() const {
  // clang-format off
  return {m_dPathStart,       m_dPathEnd,        m_nWaveLower,
          m_nWaveUpper,       m_pCurveFlags[kCurveFlags - 1],
          m_fittedPathLength, m_fittedWaveIndex, m_pathEndUnset,
          m_waveUpperUnset};
  // clang-format on
}

void CQuelix2EView::RestorePathFit(const PathFit& fit) {
  m_dPathStart = fit.dPathStart;
  m_dPathEnd = fit.dPathEnd;
  m_nWaveLower = fit.nWaveLower;
  m_nWaveUpper = fit.nWaveUpper;
  m_pCurveFlags[kCurveFlags - 1] = fit.nFurtherOrder;
  m_fittedPathLength = fit.fittedPathLength;
  m_fittedWaveIndex = fit.fittedWaveIndex;
  m_pathEndUnset = fit.pathEndUnset;
  m_waveUpperUnset = fit.waveUpperUnset;
}

void CQuelix2EView::OnUpdate(CView* /*pSender*/, long /*lHint*/, void* /*pHint*/) {
  const CQuelix2EDoc* pDoc = GetDocument();
  const CMagnet* pMagnet = pDoc != nullptr && pDoc->m_nMagnetType != 0 ? pDoc->m_pMagnet : nullptr;
  const PathFit before = CurrentPathFit();

  // 1. Path window of the straight path. A window over the whole path reaches the path's
  // new end when the path was lengthened (or shortened) since the last fit.
  if (pMagnet != nullptr && pDoc->m_nPathType == 0) {
    const double L = pMagnet->m_dPathLength;
    if (PathWindowIsWhole()) m_dPathEnd = kPathEndUnset;
    if (m_dPathEnd == kPathEndUnset) m_dPathEnd = L;
    if (m_dPathStart == m_dPathEnd) {
      m_dPathStart = 0.0;
      m_dPathEnd = L;
    }
    if (!(m_dPathEnd <= L)) m_dPathEnd = L;
    // A start beyond the (shortened) end, or before the path, would give a negative row
    // count: the window becomes the whole path.
    if (!(m_dPathStart >= 0.0 && m_dPathStart < m_dPathEnd)) {
      m_dPathStart = 0.0;
      m_dPathEnd = L;
    }
    m_fittedPathLength = L;
  }

  // 2. Highest wave-number index and the wave window; a window over every order reaches the
  // new highest index.
  if (pMagnet != nullptr) {
    const unsigned nHighest = ::HighestWaveIndex(DocumentLayout(*pDoc));
    m_nMaxFourierOrder = static_cast<int>(std::min<unsigned>(nHighest, 0x7FFFFFFF));
    if (WaveWindowIsWhole()) m_nWaveUpper = kWaveUpperUnset;
    std::uint32_t nLower = m_nWaveLower, nUpper = m_nWaveUpper;
    ClampWaveWindow(nLower, nUpper, nHighest);
    m_nWaveLower = nLower;
    m_nWaveUpper = nUpper;
    m_fittedWaveIndex = nHighest;
    if (m_pCurveFlags[kCurveFlags - 1] > m_nMaxFourierOrder)
      m_pCurveFlags[kCurveFlags - 1] = m_nMaxFourierOrder;
  }

  // 3. Erase and repaint.
  if (m_pHost != nullptr) m_pHost->InvalidatePage();

  // 4.-6. Page size from the display height, the main window's share and the zoom.
  const int nVertSize = m_pHost != nullptr ? m_pHost->ScreenHeightMm() : kDefaultScreenHeightMm;
  const double c = m_pHost != nullptr ? m_pHost->MainWindowFactor() : 1.0;
  m_nScreenPages = 1;
  m_nPageHeight = static_cast<int>(nVertSize * 10 * 0.7 * c * m_dZoom);
  m_nPageWidth = static_cast<int>(m_nPageHeight * 1.7);

  // 7. Screen pages of the long lists.
  if (pMagnet != nullptr) {
    m_nScreenPages = ScreenPageCount(m_nPageKind, DocumentLayout(*pDoc), Windows());
  }

  // 8. Scroll extent.
  SetScrollSizes(MM_LOMETRIC, CSize(static_cast<int>(m_nPageWidth * 1.5),
                                    static_cast<int>(m_nScreenPages * m_nPageHeight * 1.2)));

  // 9. Margins and graph box.
  ComputeScreenLayout();

  // After a magnet input the document takes the windows and the zoom (which the input of a
  // magnet into a document without one cleared) and the curve selection as this update fitted
  // them to the magnet, as the drawing that follows would copy them; with the 3D view shown
  // nothing draws. The input changes no other setting.
  if (m_bStoreAfterUpdate) {
    m_bStoreAfterUpdate = false;
    StoreSettingsInDoc(kAngleWindowSetting | kPathWindowSetting | kWaveWindowSetting |
                       kZoomSetting | kCurveSettings);
    return;
  }
  // A window (the further order) this update fitted to a changed path or layout goes into the
  // document at once, as the drawing that follows would copy it: with the 3D view shown
  // nothing draws, and a Save would store a whole window over the path or orders before.
  unsigned fitted = 0;
  if (m_dPathStart != before.dPathStart || m_dPathEnd != before.dPathEnd)
    fitted |= kPathWindowSetting;
  if (m_nWaveLower != before.nWaveLower || m_nWaveUpper != before.nWaveUpper)
    fitted |= kWaveWindowSetting;
  if (m_pCurveFlags[kCurveFlags - 1] != before.nFurtherOrder) fitted |= kCurveSettings;
  if (fitted != 0) StoreSettingsInDoc(fitted);
}

void CQuelix2EView::ComputeScreenLayout() {
  const int H = m_nPageHeight;
  const int W = m_nPageWidth;
  m_nLeft = W / 40;
  m_nRight = W * 975 / 1000;
  m_nTop = -5 * H / 1000;
  m_nBottom = -975 * H / 1000;
  m_nLineHeight = static_cast<int>(H * 25.0 / 1000.0);
  m_nGraphHeight = static_cast<int>(H * 0.8);
  // Also on the motor-characteristics page, whose settings column right of the graph may end
  // past the window's edge (it scrolls there): a narrower graph would crowd its values onto
  // their labels, as its columns are fractions of the graph width.
  m_nGraphWidth = static_cast<int>(m_nGraphHeight * 1.7);
  m_nGraphX = static_cast<int>(m_nGraphWidth * 12.5 / 100.0);
  m_nGraphY = m_nTop - static_cast<int>(m_nGraphHeight * 0.97);
}

void CQuelix2EView::SetScrollSizes(int /*nMapMode*/, CSize sizeTotal) {
  m_sizeTotal = sizeTotal;
  if (m_pHost != nullptr) m_pHost->ScrollSizesChanged(sizeTotal);
}

// ---- print layout ----------------------------------------------------------------------------

void CQuelix2EView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr) return;
  pDC->SetMapMode(MM_LOMETRIC);
  if (pInfo == nullptr) return;
  const int H = pDC->GetDeviceCaps(VERTSIZE) * 10;
  const int W = pDC->GetDeviceCaps(HORZSIZE) * 10;
  m_nPageHeight = H;
  m_nPageWidth = W;
  SetScrollSizes(MM_LOMETRIC, CSize(W, H));
  m_nLeft = 3 * W / 40;
  m_nRight = 95 * W / 100;
  m_nTop = -50 * H / 1000;
  m_nBottom = -975 * H / 1000;
  m_nLineHeight = 15 * H / 1000;
  m_nGraphWidth = static_cast<int>(W * 0.9);
  m_nGraphHeight = static_cast<int>(H * 0.45);
  m_nGraphX = m_nGraphWidth * 15 / 100;
  m_nGraphY = m_nTop - m_nGraphHeight;
}

// ---- drawing ---------------------------------------------------------------------------------

void CQuelix2EView::OnDraw(CDC* pDC) {
  if (pDC == nullptr) return;
  StoreSettingsInDoc();
  if (!pDC->IsPrinting()) pDC->SetBkMode(TRANSPARENT);
  const CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc == nullptr || pDoc->m_pMagnet == nullptr || pDoc->m_nMagnetType == 0) return;
  // While printing the list pages come from OnPrint.
  DrawPage(pDC, !pDC->IsPrinting());
}

void CQuelix2EView::DrawPage(CDC* pDC, bool bLists) {
  CQuelix2EDoc* pDoc = GetDocument();
  CMagnet* pMagnet = pDoc->m_pMagnet;
  const bool bStraight = pDoc->m_nPathType == 0;
  const int nKind = m_nPageKind;
  // The magnets and diagrams read the display options of the view that draws.
  ScopedActiveOutputView active(this);
  try {
    if (IsListKind(nKind)) {
      if (!bLists) return;
      RowWindow rows;
      if (IsFourierListKind(nKind)) {
        // The window as the last update clamped it (again here, should no update have run).
        std::uint32_t nLower = m_nWaveLower, nUpper = m_nWaveUpper;
        ClampWaveWindow(nLower, nUpper, ::HighestWaveIndex(DocumentLayout(*pDoc)));
        rows.nFirst = static_cast<int>(std::min<std::uint32_t>(nLower, 0x7FFFFFFF));
        rows.nLast = static_cast<int>(std::min<std::uint32_t>(nUpper, 0x7FFFFFFF));
      } else {
        rows = ScreenRowWindow(DocumentLayout(*pDoc), Windows());
      }
      const int nRight = nKind == 0 ? static_cast<int>(m_nRight * 0.68) : m_nRight;
      DrawList(pDC, FALSE, nRight, rows.nFirst, rows.nLast);
    } else if (nKind == kMotorPageKind) {
      pMagnet->DrawMotorCharacteristics(pDC, nKind, m_nGraphWidth, m_nGraphHeight, m_nLeft,
                                        m_nLineHeight, m_nBottom, m_nTop, m_nGraphX, m_nGraphY);
    } else if (IsFourierGraphKind(nKind) || IsWindowGraphKind(nKind)) {
      double dFrom, dTo;
      if (IsFourierGraphKind(nKind)) {
        dFrom = static_cast<double>(m_nWaveLower);
        dTo = static_cast<double>(m_nWaveUpper);
      } else if (bStraight) {
        dFrom = m_dPathStart;
        dTo = m_dPathEnd;
      } else {
        dFrom = m_dAngleStart;
        dTo = m_dAngleEnd;
      }
      if (bStraight)
        pMagnet->DrawGraphLinear(pDC, nKind, m_pCurveFlags, m_pColours, dFrom, dTo, m_nGraphWidth,
                                 m_nGraphHeight, m_nLeft, m_nLineHeight, m_nBottom, m_nTop,
                                 m_nGraphX, m_nGraphY);
      else
        pMagnet->DrawGraphCircular(pDC, nKind, m_pCurveFlags, m_pColours, dFrom, dTo, m_nGraphWidth,
                                   m_nGraphHeight, m_nLeft, m_nLineHeight, m_nBottom, m_nTop,
                                   m_nGraphX, m_nGraphY);
    }
  } catch (const CException&) {
    // A page whose data do not fit its window ends where it is; the view stays usable.
  }
}

ListWindows CQuelix2EView::Windows() const {
  ListWindows w;
  w.dAngleStart = m_dAngleStart;
  w.dAngleEnd = m_dAngleEnd;
  w.dPathStart = m_dPathStart;
  w.dPathEnd = m_dPathEnd;
  w.nWaveLower = m_nWaveLower;
  w.nWaveUpper = m_nWaveUpper;
  return w;
}

void CQuelix2EView::DrawList(CDC* pDC, BOOL bPrinting, int nRight, int nFirst, int nLast) {
  const CQuelix2EDoc* pDoc = GetDocument();
  CMagnet* pMagnet = pDoc->m_pMagnet;
  if (pDoc->m_nPathType == 0)
    pMagnet->DrawListLinear(pDC, m_nPageKind, bPrinting, m_nPageWidth, m_nPageHeight, m_nLeft,
                            nRight, m_nBottom, m_nTop, m_nLineHeight, nFirst, nLast);
  else
    pMagnet->DrawListCircular(pDC, m_nPageKind, bPrinting, m_nPageWidth, m_nPageHeight, m_nLeft,
                              nRight, m_nBottom, m_nTop, m_nLineHeight, nFirst, nLast);
}

// ---- printing --------------------------------------------------------------------------------

BOOL CQuelix2EView::OnPreparePrinting(CPrintInfo* pInfo) {
  if (pInfo == nullptr) return FALSE;
  m_nPrintPages = 1;
  const CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc != nullptr && pDoc->m_pMagnet != nullptr && pDoc->m_nMagnetType != 0) {
    m_nPrintPages = PrintPageCount(m_nPageKind, DocumentLayout(*pDoc), Windows());
  }
  // The print dialog's page numbers are 16-bit.
  pInfo->SetMaxPage(static_cast<unsigned>(std::min(m_nPrintPages, 0xFFFF)));
  return TRUE;
}

void CQuelix2EView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CQuelix2EView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  if (pDC == nullptr || pInfo == nullptr) return;
  CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc == nullptr) return;
  // The page's texts keep clear of each other's blocks, the footer's too.
  const PrintedPageTexts page;
  pDoc->DrawPrintFooter(pDC, 1, m_nLeft, m_nRight, PrintFooterLow(m_nBottom),
                        PrintFooterTop(m_nBottom), m_nLineHeight);
  CMagnet* pMagnet = pDoc->m_nMagnetType != 0 ? pDoc->m_pMagnet : nullptr;
  if (pMagnet != nullptr && IsListKind(m_nPageKind)) {
    const PrintRows rows = PrintRowRange(m_nPageKind, DocumentLayout(*pDoc), Windows());
    const int nPage = static_cast<int>(std::min<unsigned>(pInfo->m_nCurPage, 0x7FFFFFFF));
    const RowWindow page = PrintPageRows(rows, nPage, m_nPrintPages, PrintRowsPerPage(m_nPageKind));
    ScopedActiveOutputView active(this);
    try {
      DrawList(pDC, TRUE, m_nRight, page.nFirst, page.nLast);
    } catch (const CException&) {
      // As on the screen: the page ends where its data end.
    }
  }
  OnDraw(pDC);
}

void CQuelix2EView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {
  if (CQuelix2EDoc* pDoc = GetDocument()) pDoc->UpdateAllViews(nullptr);
}

// ---- window messages -------------------------------------------------------------------------

BOOL CQuelix2EView::OnEraseBkgnd(CDC* pDC, const CRect& rect) {
  if (pDC == nullptr) return FALSE;
  CBrush brush(kBackground);
  pDC->FillRect(rect, &brush);
  return TRUE;
}

void CQuelix2EView::OnSize() {
  if (CQuelix2EDoc* pDoc = GetDocument()) pDoc->UpdateAllViews(nullptr);
}

// ---- page setters ----------------------------------------------------------------------------

void CQuelix2EView::SetPageKind(int nKind) {
  m_nPageKind = nKind;
  if (CQuelix2EDoc* pDoc = GetDocument()) pDoc->UpdateAllViews(nullptr);
}

void CQuelix2EView::OnParameters() { SetPageKind(0); }
void CQuelix2EView::OnBrBx() { SetPageKind(1); }
void CQuelix2EView::OnBphiBy() { SetPageKind(2); }
void CQuelix2EView::OnBz() { SetPageKind(3); }
void CQuelix2EView::OnGraphBrBx() { SetPageKind(4); }
void CQuelix2EView::OnGraphBphiBy() { SetPageKind(5); }
void CQuelix2EView::OnGraphBz() { SetPageKind(6); }
void CQuelix2EView::OnBsum() { SetPageKind(7); }
void CQuelix2EView::OnGraphBsum() { SetPageKind(8); }
void CQuelix2EView::OnAlpha() { SetPageKind(9); }
void CQuelix2EView::OnGraphAlpha() { SetPageKind(10); }
void CQuelix2EView::OnBeta() { SetPageKind(11); }
void CQuelix2EView::OnGraphBeta() { SetPageKind(12); }
void CQuelix2EView::OnGamma() { SetPageKind(13); }
void CQuelix2EView::OnGraphGamma() { SetPageKind(14); }
void CQuelix2EView::OnGraphHarmonicApproxBrBx() { SetPageKind(15); }
void CQuelix2EView::OnGraphHarmonicApproxBphiBy() { SetPageKind(16); }
void CQuelix2EView::OnGraphHarmonicApproxBz() { SetPageKind(17); }
void CQuelix2EView::OnGraphHarmonicApproxBsum() { SetPageKind(18); }
void CQuelix2EView::OnListFourierCoefficientsBrBx() { SetPageKind(19); }
void CQuelix2EView::OnListFourierCoefficientsBphiBy() { SetPageKind(20); }
void CQuelix2EView::OnListFourierCoefficientsBz() { SetPageKind(21); }
void CQuelix2EView::OnListFourierCoefficientsBsum() { SetPageKind(22); }
void CQuelix2EView::OnGraphFourierCoefficientsBrBx() { SetPageKind(23); }
void CQuelix2EView::OnGraphFourierCoefficientsBphiBy() { SetPageKind(24); }
void CQuelix2EView::OnGraphFourierCoefficientsBz() { SetPageKind(25); }
void CQuelix2EView::OnGraphFourierCoefficientsBsum() { SetPageKind(26); }
void CQuelix2EView::OnMotorCharacteristics() { SetPageKind(kMotorPageKind); }
void CQuelix2EView::OnListBxy() { SetPageKind(28); }
void CQuelix2EView::OnListBxz() { SetPageKind(29); }
void CQuelix2EView::OnListByz() { SetPageKind(30); }
void CQuelix2EView::OnGraphBxy() { SetPageKind(31); }
void CQuelix2EView::OnGraphBxz() { SetPageKind(32); }
void CQuelix2EView::OnGraphByz() { SetPageKind(33); }

// ---- zoom ------------------------------------------------------------------------------------

void CQuelix2EView::SetZoom(double dZoom) {
  m_dZoom = dZoom;
  if (CQuelix2EDoc* pDoc = GetDocument()) pDoc->UpdateAllViews(nullptr);
  StoreSettingsInDoc(kZoomSetting);
}

void CQuelix2EView::OnZoom200() { SetZoom(2.0); }
void CQuelix2EView::OnZoom150() { SetZoom(1.5); }
void CQuelix2EView::OnZoom125() { SetZoom(1.25); }
void CQuelix2EView::OnZoom100() { SetZoom(1.0); }
void CQuelix2EView::OnZoom75() { SetZoom(0.75); }
void CQuelix2EView::OnZoom50() { SetZoom(0.5); }
void CQuelix2EView::OnZoom25() { SetZoom(0.25); }

void CQuelix2EView::OnZoomPlus() {
  if (m_dZoom < option_table::kZoom.max) SetZoom(m_dZoom + kZoomStep);
}

void CQuelix2EView::OnZoomMinus() {
  if (m_dZoom > option_table::kZoom.min) SetZoom(m_dZoom - kZoomStep);
}
