// The page view at a scale factor of 2 (as on a HiDPI screen): a page at zoom 100 % is drawn
// as large, in device pixels, as at a scale factor of 1, and the status panes of the main
// window do not overlap. The scale factor is fixed when a program starts, so the test runs
// this program twice more with QT_SCALE_FACTOR set; those runs measure and report.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/PageViewWidget.h"
#include "support/PageTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"

namespace {

// Runs this program with the scale factor and returns the probe's report line.
QString Probe(const char* factor) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(factor));
  env.insert(QStringLiteral("QUELIX_SCALE_PROBE"), QStringLiteral("1"));
  // The probe runs whole, whichever shard of this program started it.
  env.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
  env.remove(QStringLiteral("GTEST_SHARD_INDEX"));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=PageViewScaleProbe.*")});
  if (!child.waitForFinished(120000)) return QString();
  const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("SCALE-PROBE [^\\n]*")).match(out);
  return m.hasMatch() ? m.captured(0) : out;
}

}  // namespace

// The measuring run (only when started by the test below).
TEST(PageViewScaleProbe, Measure) {
  if (qEnvironmentVariableIsEmpty("QUELIX_SCALE_PROBE")) GTEST_SKIP() << "run by PageViewScale";
  // The page: a graph page at zoom 100 % in a window of the same share of the screen.
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  CQuelix2EView view;
  auto* pMagnet = new SineMagnet;
  pMagnet->m_nPathType = 1;
  doc.m_pMagnet = pMagnet;
  doc.m_nMagnetType = 2;
  doc.m_nPathType = view.m_nPathType = 1;
  view.m_dZoom = 1.0;
  doc.AddView(&view);
  int nWidth = 0, nHeight = 0;
  {
    PageViewWidget widget(&view);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    widget.setGeometry(0, 0, screen.width() * 9 / 10, screen.height() * 9 / 10);
    view.OnGraphBrBx();
    widget.show();
    ASSERT_TRUE(WaitFor([&] { return Exposed(&widget); }));
    const QImage shot = widget.viewport()->grab().toImage();  // device pixels
    // The extent of the grey plot area: the rows and columns that hold many of its pixels
    // (single grey pixels of smoothed edges elsewhere do not count).
    std::vector<int> rows(shot.height()), columns(shot.width());
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (qRed(p) == 200 && qGreen(p) == 200 && qBlue(p) == 200) ++rows[y], ++columns[x];
      }
    auto extent = [](const std::vector<int>& counts) {
      int first = -1, last = -1;
      for (int i = 0; i < static_cast<int>(counts.size()); ++i)
        if (counts[i] > 50) {
          if (first < 0) first = i;
          last = i;
        }
      return first < 0 ? 0 : last - first + 1;
    };
    nWidth = extent(columns);
    nHeight = extent(rows);
  }
  doc.RemoveView(&view);

  // The status panes of the main window, shown as large as the screen allows.
  ScriptedUi ui;
  CQuelix2EApp::s_nStartupPauseMs = 0;
  ASSERT_TRUE(theApp.InitInstance({"Quelix2E", "-Embedding"}));
  theApp.GetMainFrame()->showMaximized();
  // On the screen, its status bar laid out. (This program's display has no window manager to
  // give the window the whole screen: it keeps its size.)
  ASSERT_TRUE(WaitFor([] { return Exposed(theApp.GetMainFrame()); }));
  int nOverlaps = 0;
  std::vector<QRect> panes;
  for (QLabel* pLabel : theApp.GetMainFrame()->statusBar()->findChildren<QLabel*>())
    if (pLabel->isVisible() && pLabel->objectName().startsWith(QStringLiteral("Pane")))
      panes.push_back(QRect(pLabel->mapTo(theApp.GetMainFrame(), QPoint(0, 0)), pLabel->size()));
  for (std::size_t i = 0; i < panes.size(); ++i)
    for (std::size_t j = i + 1; j < panes.size(); ++j)
      if (panes[i].intersects(panes[j])) ++nOverlaps;
  theApp.ExitInstance();
  std::printf("SCALE-PROBE page %d %d panes %zu overlaps %d\n", nWidth, nHeight, panes.size(),
              nOverlaps);
  std::fflush(stdout);
}

TEST(PageViewScale, PageAtZoom100IsAsLargeAtScaleFactorsOneAndTwo) {
  if (!qEnvironmentVariableIsEmpty("QUELIX_SCALE_PROBE")) GTEST_SKIP();
  const QString one = Probe("1"), two = Probe("2");
  const QRegularExpression form(
      QStringLiteral("SCALE-PROBE page (\\d+) (\\d+) panes (\\d+) overlaps (\\d+)"));
  const QRegularExpressionMatch a = form.match(one), b = form.match(two);
  ASSERT_TRUE(a.hasMatch()) << one.toStdString();
  ASSERT_TRUE(b.hasMatch()) << two.toStdString();
  const double w1 = a.captured(1).toDouble(), h1 = a.captured(2).toDouble();
  const double w2 = b.captured(1).toDouble(), h2 = b.captured(2).toDouble();
  ASSERT_GT(w1, 100);
  ASSERT_GT(h1, 100);
  // The same size in device pixels, within the rounding of the logical layout.
  EXPECT_NEAR(w2 / w1, 1.0, 0.02) << one.toStdString() << " / " << two.toStdString();
  EXPECT_NEAR(h2 / h1, 1.0, 0.02) << one.toStdString() << " / " << two.toStdString();
  EXPECT_GE(a.captured(3).toInt(), 3);
  EXPECT_EQ(a.captured(4).toInt(), 0);
  EXPECT_EQ(b.captured(4).toInt(), 0);
}
