// The pages of a computed cylinder in the running program on a real (virtual) display: the
// application starts, the cylinder is computed through Start Computation, and each page family
// is selected with its page command and captured from the main window. The captures land in
// $QUELIX_BINARY_DIR/page-shots (or a temporary folder) for a look by eye; the test checks that
// each page shows text and curves where the layout puts them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <memory>
#include <string>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "platform/Profile.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"
#include "support/CylinderTestSupport.h"
#include "support/WaitForEvents.h"

namespace {

QString ShotFolder() {
  const char* dir = std::getenv("QUELIX_BINARY_DIR");
  const QString path = dir ? QString::fromLocal8Bit(dir) + QStringLiteral("/page-shots")
                           : QDir::tempPath() + QStringLiteral("/quelix-page-shots");
  QDir().mkpath(path);
  return path;
}

// Share of pixels in the rectangle that are much darker than the page background.
double DarkShare(const QImage& img, QRect r) {
  r = r.intersected(img.rect());
  long dark = 0, all = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x, ++all)
      if (qGray(img.pixel(x, y)) < 120) ++dark;
  return all ? static_cast<double>(dark) / all : 0.0;
}

class MuZylPagesGui : public ::testing::Test {
 protected:
  void SetUp() override {
    CQuelix2EApp::s_nStartupPauseMs = 0;
    // Message boxes (the 3D view misses its effect file beside the test) are answered.
    m_pUi = std::make_unique<ScriptedUi>();
    QFile::remove(QString::fromStdString(GetProfileFilePath()));
    ASSERT_TRUE(theApp.InitInstance({"Quelix2E", "-Embedding"}));
    m_pFrame = theApp.GetMainFrame();
    m_pDoc = theApp.GetDocument();
    m_pFrame->resize(1400, 1000);
    ASSERT_TRUE(WaitFor([this] { return Exposed(m_pFrame); }));
  }
  void TearDown() override {
    if (theApp.GetMainFrame() == nullptr) return;
    theApp.GetDocument()->SetModifiedFlag(FALSE);
    theApp.ExitInstance();
    m_pUi.reset();
  }

  // A computed cylinder on the document's path.
  void Compute(bool bLinear) {
    CMuZyl* m = &PutCylinder<CMuZyl>(
        *m_pDoc, {.dRemanence = 1.2,
                  .dInnerRadius = 5.0,
                  .dOuterRadius = 10.0,
                  .dHeight = 10.0,
                  .dMeasRadius = 12.0,
                  .dMeasHeight = 1.0,
                  .dStartX = -25.0,
                  .dStartY = 12.0,
                  .dStartZ = 1.0,
                  .dEndX = 25.0,
                  .dEndY = 12.0,
                  .dEndZ = 1.0,
                  .nPoles = 4,
                  .nPoints = bLinear ? 60u : 30u,
                  .strDescription = "Four-pole ring, page check on the virtual display."});
    m_pDoc->m_nPathType = bLinear ? 0 : 1;
    theApp.m_pViewStd->m_nPathType = m_pDoc->m_nPathType;
    m->ResetResults();
    m_pDoc->m_nPathPoints = m_pDoc->LayoutPathPoints();
    m_pDoc->OnStartComputation();
    WaitFor([m] { return m->m_dMaximum[0] > 0.0; });
    ASSERT_GT(m->m_dMaximum[0], 0.0);
  }

  // Shows page kind nKind and captures the main window.
  QImage Show(int nKind, const QString& name) {
    theApp.OnPageCommand(nKind);
    // The page view shown, and what its showing posted (the frame's layout) done.
    EXPECT_TRUE(WaitFor([this] { return m_pFrame->WidgetOf(theApp.m_pViewStd)->isVisible(); }));
    QCoreApplication::processEvents();
    const QImage shot = m_pFrame->grab().toImage();
    shot.save(ShotFolder() + QStringLiteral("/") + name + QStringLiteral(".png"));
    return shot;
  }

  std::unique_ptr<ScriptedUi> m_pUi;
  CMainFrame* m_pFrame = nullptr;
  CQuelix2EDoc* m_pDoc = nullptr;
};

TEST_F(MuZylPagesGui, EveryPageFamilyShowsInThePageView) {
  struct Shot {
    bool bLinear;
    int nKind;
    const char* name;
  };
  const Shot shots[] = {
      {false, 0, "circular-parameters"},      {false, 1, "circular-list-radial"},
      {false, 19, "circular-list-fourier"},   {false, 4, "circular-graph-radial"},
      {false, 15, "circular-graph-harmonic"}, {false, 23, "circular-graph-spectrum"},
      {true, 2, "straight-list-tangential"},  {true, 21, "straight-list-transform"},
      {true, 10, "straight-graph-alpha"},     {true, 16, "straight-graph-harmonic"},
      {true, 24, "straight-graph-spectrum"},
  };
  int nLastPath = -1;
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    if (nLastPath != int(s.bLinear)) {
      Compute(s.bLinear);
      nLastPath = int(s.bLinear);
    }
    const QImage shot = Show(s.nKind, QString::fromLatin1(s.name));
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(theApp.m_b3DShown, 0);
    EXPECT_EQ(theApp.m_pViewStd->m_nPageKind, s.nKind);
    // The page shows dark ink (text, axes, curves) in its upper half.
    EXPECT_GT(DarkShare(shot, QRect(0, shot.height() / 8, shot.width(), shot.height() / 2)), 0.002);
  }
}

}  // namespace
