/*
 * Shows a page view in a scroll area and gives the view measures of its screen and window. The
 * view reports its page's extent in 0.1 mm through ScrollSizesChanged, UpdateScrollBars turns it
 * into ranges in pixels, and paintEvent shifts the drawing by the bars' values. Widget and view
 * point at each other from the constructor until the destructor.
 */
#include "app/PageViewWidget.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/CPainterDC.h"

PageViewWidget::PageViewWidget(CQuelix2EView* pView, QWidget* pParent)
    : QAbstractScrollArea(pParent), m_pView(pView), m_printing(pView, this) {
  setObjectName(QStringLiteral("PageView"));
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  m_pView->SetHost(this);
}

PageViewWidget::~PageViewWidget() {
  // Another host may have been set on the view since, and its registration must stay.
  if (m_pView != nullptr && m_pView->GetHost() == this) m_pView->SetHost(nullptr);
}

int PageViewWidget::ScreenHeightMm() const {
  // In the same measure as the drawing: the screen's height in logical pixels at the logical
  // resolution. The physical size would not shrink with a scale factor while the logical
  // pixels do, and the page would be drawn that many times too large.
  const QScreen* pScreen = screen() ? screen() : QGuiApplication::primaryScreen();
  if (pScreen == nullptr || logicalDpiY() <= 0) return CQuelix2EView::kDefaultScreenHeightMm;
  // A screen 1080 logical pixels high at 96 dpi gives 285.75, rounded to 286 mm.
  const int nMm =
      static_cast<int>(std::lround(pScreen->geometry().height() * 25.4 / logicalDpiY()));
  return nMm > 0 ? nMm : CQuelix2EView::kDefaultScreenHeightMm;
}

double PageViewWidget::MainWindowFactor() const {
  const QWidget* pTop = window();
  if (pTop == nullptr || pTop->isMaximized() || pTop->isMinimized() || pTop->isFullScreen())
    return 1.0;
  const QScreen* pScreen = pTop->screen();
  if (pScreen == nullptr) return 1.0;
  // QRect::bottom() is the last row inside, hence the + 1: a work area ending at row 1039 gives
  // 1040, and a frame 520 high the factor 0.5.
  const int nWorkBottom = pScreen->availableGeometry().bottom() + 1;
  if (nWorkBottom <= 0) return 1.0;
  return static_cast<double>(pTop->frameGeometry().height()) / nWorkBottom;
}

void PageViewWidget::InvalidatePage() { viewport()->update(); }

void PageViewWidget::ScrollSizesChanged(CSize total) {
  m_total = total;
  UpdateScrollBars();
}

// An inch is 254 units of 0.1 mm: at 96 dpi a width of 2100 units takes 793.7 pixels, rounded up
// to 794.
double PageViewWidget::PixelsPerUnitX() const { return logicalDpiX() / 254.0; }
double PageViewWidget::PixelsPerUnitY() const { return logicalDpiY() / 254.0; }

void PageViewWidget::UpdateScrollBars() {
  const int nWidth = static_cast<int>(std::ceil(m_total.cx * PixelsPerUnitX()));
  const int nHeight = static_cast<int>(std::ceil(m_total.cy * PixelsPerUnitY()));
  const QSize vp = viewport()->size();
  // The range is what does not fit: 794 pixels in a viewport of 600 scroll from 0 to 194.
  horizontalScrollBar()->setRange(0, std::max(0, nWidth - vp.width()));
  horizontalScrollBar()->setPageStep(vp.width());
  horizontalScrollBar()->setSingleStep(std::max(1, vp.width() / 20));
  verticalScrollBar()->setRange(0, std::max(0, nHeight - vp.height()));
  verticalScrollBar()->setPageStep(vp.height());
  verticalScrollBar()->setSingleStep(std::max(1, vp.height() / 20));
}

void PageViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  CPainterDC dc(&painter, FALSE);
  dc.SetMapMode(MM_TEXT);
  m_pView->OnEraseBkgnd(&dc, CRect(0, 0, viewport()->width(), viewport()->height()));
  m_pView->OnPrepareDC(&dc);
  // Set after OnPrepareDC, so that an origin set there cannot undo the scrolling.
  dc.SetViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  m_pView->OnDraw(&dc);
}

void PageViewWidget::resizeEvent(QResizeEvent* pEvent) {
  QAbstractScrollArea::resizeEvent(pEvent);
  m_pView->OnSize();
  // The ranges depend on the viewport too, so they are renewed even where the page's extent stays.
  UpdateScrollBars();
}

void PageViewWidget::scrollContentsBy(int, int) { viewport()->update(); }
