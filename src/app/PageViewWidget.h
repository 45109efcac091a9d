// PageViewWidget: the window of the page view. A scroll area that forwards painting,
// resizing and scrolling to the plain CQuelix2EView and supplies the screen's metrics
// (PageViewHost). Its print jobs are app/PagePrinting's, which it holds for the view.
#pragma once

#include <QAbstractScrollArea>

#include "app/PagePrinting.h"
#include "view2d/CQuelix2EView.h"

class PageViewWidget : public QAbstractScrollArea, public PageViewHost {
 public:
  explicit PageViewWidget(CQuelix2EView* pView, QWidget* pParent = nullptr);
  ~PageViewWidget() override;

  CQuelix2EView* View() const { return m_pView; }

  // PageViewHost.
  int ScreenHeightMm() const override;
  double MainWindowFactor() const override;
  void InvalidatePage() override;
  void ScrollSizesChanged(CSize total) override;

  // File Print, Print Preview, Print Setup and the command line's print of this view's pages.
  PagePrinting& Printing() { return m_printing; }

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Pixels per 0.1 mm on this screen.
  double PixelsPerUnitX() const;
  double PixelsPerUnitY() const;
  void UpdateScrollBars();

  CQuelix2EView* m_pView;
  CSize m_total;  // scroll extent, 0.1 mm
  PagePrinting m_printing;
};
