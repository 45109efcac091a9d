// The 3D view on a real OpenGL context (Xvfb with Mesa's software renderer): start-up frame
// of the empty scene, the body of a type-2 magnet, mouse drag, zoom commands, a missing
// effect file, hiding and showing the view, the cuboid kit's arrows through transparent blocks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/CMuZylDlg.h"
#include "platform/MessageBox.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedUi.h"
#include "support/View3dGuiFixture.h"
#include "support/WaitForEvents.h"
#include "view3d/CArrowsX.h"
#include "view3d/CDirXView.h"
#include "view3d/CMagKoerpX.h"

namespace {

int CountDifferentPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  }
  return n;
}

// True when the body area holds only the grey background and black or grey text: no
// coloured pixel of a body, a path or an axis.
bool NoSceneColours(const QImage& img) {
  const int w = img.width(), h = img.height();
  for (int y = h / 4; y < h * 85 / 100; ++y) {
    for (int x = w / 4; x < w * 3 / 4; ++x) {
      const QColor c = img.pixelColor(x, y);
      const int hi = std::max({c.red(), c.green(), c.blue()});
      const int lo = std::min({c.red(), c.green(), c.blue()});
      if (hi - lo > 40) return false;
    }
  }
  return true;
}

void SendMouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, buttons, mods);
  QApplication::sendEvent(&w, &e);
}

}  // namespace

TEST_F(View3dGui, StartsOnTheSampleRing) {
  OpenView();
  ASSERT_TRUE(m_view->HasDevice()) << "no OpenGL 3.3 core context";
  ASSERT_TRUE(m_view->HasEffect()) << m_view->EffectError();
  EXPECT_TRUE(m_messages.empty());
  EXPECT_EQ(CDirXView::GetActiveDirXView(), m_view.get());
  EXPECT_EQ(m_view->m_nSceneType, 0);
  EXPECT_FLOAT_EQ(m_view->m_fSceneSize, 57.5f);
  EXPECT_EQ(m_view->m_strTitle, "VX-QUELIX 3.3");

  const QImage frame = m_view->GrabFrame();
  EXPECT_FALSE(NoSceneColours(frame));
  const PoleCount n = CountPoleColours(frame);
  EXPECT_GT(n.red, 300);
  EXPECT_GT(n.blue, 300);
}

TEST_F(View3dGui, ShowsTheBodyOfAnEnteredMagnet) {
  OpenView();
  ASSERT_TRUE(m_view->HasEffect()) << m_view->EffectError();
  const QImage before = m_view->GrabFrame();
  EnterType2();
  EXPECT_EQ(m_view->m_nSceneType, 2);
  EXPECT_FLOAT_EQ(m_view->m_fSceneSize, 62.5f);
  EXPECT_EQ(m_view->m_strDescription.rfind("Cylinder Circumferentially Multipolar \n", 0), 0u);
  const QImage after = m_view->GrabFrame();
  EXPECT_GT(CountDifferentPixels(before, after), 1000);
  const PoleCount n = CountPoleColours(after);
  EXPECT_GT(n.red, 300);
  EXPECT_GT(n.blue, 300);
}

TEST_F(View3dGui, ShowsTheCuboidBodiesWithTheirPoles) {
  OpenView();
  ASSERT_TRUE(m_view->HasEffect()) << m_view->EffectError();
  auto* block = new CLinSys;
  block->m_dLengthX = 40, block->m_dLengthY = 20, block->m_dLengthZ = 10;
  block->m_dRemanence = 1.2, block->m_nPoles = 4, block->m_nDirection = 3;
  block->m_bPlateBottom = 1, block->m_dPlateDistance = 2;
  block->m_nPathType = 0, block->m_dStartX = -30, block->m_dEndX = 30, block->m_dEndZ = 10;
  auto* row = new CCubSeg;
  row->m_dLengthY = 10, row->m_dLengthZ = 6, row->m_dRemanence = 1.2, row->m_nPoles = 2;
  row->m_aPoleStart[1] = -20, row->m_aPoleEnd[1] = -2, row->m_aPoleStart[2] = 2,
  row->m_aPoleEnd[2] = 20, row->m_aPolarity[2] = -1;
  row->m_nPathType = 1, row->m_dMeasRadius = 30;
  const struct {
    CMagnet* pMagnet;
    int nType;
    const char* title;
  } scenes[] = {{block, 5, "Cuboid Multipolar \n"}, {row, 11, "Cuboid Segments Multipolar \n"}};
  for (const auto& scene : scenes) {
    SCOPED_TRACE(scene.nType);
    delete m_doc->m_pMagnet;
    m_doc->m_pMagnet = scene.pMagnet;
    m_doc->m_nMagnetType = scene.nType;
    m_doc->UpdateAllViews(nullptr);
    EXPECT_EQ(m_view->m_nSceneType, scene.nType);
    EXPECT_EQ(m_view->m_strDescription.rfind(scene.title, 0), 0u);
    const QImage frame = m_view->GrabFrame();
    frame.save(qEnvironmentVariable("QUELIX_BINARY_DIR", QDir::tempPath()) +
               QStringLiteral("/view3d-cuboid-%1.png").arg(scene.nType));
    const PoleCount n = CountPoleColours(frame);
    EXPECT_GT(n.red, 300);
    EXPECT_GT(n.blue, 300);
  }
}

// The kit's magnetisation arrows are seen through the transparent blocks: switching them
// off changes the picture where the arrows project and nowhere else.
TEST_F(View3dGui, KitArrowsShowThroughTheTransparentBlocks) {
  OpenView();
  ASSERT_TRUE(m_view->HasEffect()) << m_view->EffectError();
  auto* kit = new CCubKit;
  kit->m_nPoles = 2;
  kit->m_nPathType = 1, kit->m_dMeasRadius = 40;
  // Block 1 magnetised along +x, block 2 along -z.
  kit->m_aBlockBr[1] = 1.2, kit->m_aBlockAlpha[1] = 0, kit->m_aBlockGamma[1] = 90;
  kit->m_aBlockX[1] = -25, kit->m_aBlockY[1] = -8, kit->m_aBlockZ[1] = -8;
  kit->m_aBlockLx[1] = 20, kit->m_aBlockLy[1] = 16, kit->m_aBlockLz[1] = 16;
  kit->m_aBlockBr[2] = 1.2, kit->m_aBlockAlpha[2] = 0, kit->m_aBlockGamma[2] = 180;
  kit->m_aBlockX[2] = 5, kit->m_aBlockY[2] = -8, kit->m_aBlockZ[2] = -10;
  kit->m_aBlockLx[2] = 16, kit->m_aBlockLy[2] = 16, kit->m_aBlockLz[2] = 20;
  delete m_doc->m_pMagnet;
  m_doc->m_pMagnet = kit;
  m_doc->m_nMagnetType = 18;
  m_doc->UpdateAllViews(nullptr);
  ASSERT_EQ(m_view->m_nSceneType, 18);
  m_view->OnTransparency();
  ASSERT_TRUE(m_view->ArrowsShown());
  const QImage on = m_view->GrabFrame();
  m_view->OnArrows();
  ASSERT_FALSE(m_view->ArrowsShown());
  const QImage off = m_view->GrabFrame();
  ASSERT_EQ(on.size(), off.size());

  // Where each arrow lands on the screen: the box around its projected vertices.
  const auto* arrows = dynamic_cast<const CArrowsX*>(m_view->m_pArrows);
  ASSERT_NE(arrows, nullptr);
  ASSERT_EQ(arrows->m_nBlocks, 2);
  const Matrix4 wvp = m_view->m_matWorld * m_view->m_matView * m_view->m_matProj;
  const double sx = on.width() / static_cast<double>(m_view->width());
  const double sy = on.height() / static_cast<double>(m_view->height());
  std::vector<QRect> boxes;
  for (int b = 0; b < 2; ++b) {
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    for (int v = 1536 * b; v < 1536 * (b + 1); ++v) {
      const float* p = arrows->m_vertices[static_cast<std::size_t>(v)].pos;
      const std::array<float, 4> c = Transform4(Vector3{p[0], p[1], p[2]}, wvp);
      const double px = (c[0] / c[3] + 1.0) / 2.0 * on.width();
      const double py = (1.0 - c[1] / c[3]) / 2.0 * on.height();
      lo[0] = std::min(lo[0], px), hi[0] = std::max(hi[0], px);
      lo[1] = std::min(lo[1], py), hi[1] = std::max(hi[1], py);
    }
    const int m = static_cast<int>(std::ceil(2 * std::max(sx, sy)));  // edge pixels
    boxes.push_back(QRect(QPoint(static_cast<int>(lo[0]) - m, static_cast<int>(lo[1]) - m),
                          QPoint(static_cast<int>(hi[0]) + m, static_cast<int>(hi[1]) + m)));
  }
  int inside[2] = {0, 0}, outside = 0;
  for (int y = 0; y < on.height(); ++y) {
    for (int x = 0; x < on.width(); ++x) {
      if (on.pixel(x, y) == off.pixel(x, y)) continue;
      bool hit = false;
      for (int b = 0; b < 2; ++b)
        if (boxes[static_cast<std::size_t>(b)].contains(x, y)) ++inside[b], hit = true;
      if (!hit) ++outside;
    }
  }
  // Each arrow covers a real share of its box; nothing else in the picture changed.
  for (int b = 0; b < 2; ++b) {
    SCOPED_TRACE(b);
    const QRect& r = boxes[static_cast<std::size_t>(b)];
    EXPECT_GT(r.width(), 10);
    EXPECT_GT(r.height(), 10);
    EXPECT_GT(inside[b], r.width() * r.height() / 10);
  }
  EXPECT_EQ(outside, 0);
  // Opaque blocks hide the arrows.
  m_view->OnArrows();
  m_view->OnTransparency();
  EXPECT_FALSE(m_view->ArrowsShown());
  const QImage opaqueOn = m_view->GrabFrame();
  m_view->OnArrows();
  EXPECT_EQ(CountDifferentPixels(opaqueOn, m_view->GrabFrame()), 0);
}

// The columns of `img` that hold pole-coloured pixels (the body) between rows `top` and
// `bottom`, below the texts at the top and above the legend.
std::pair<int, int> BodyColumns(const QImage& img, int top, int bottom) {
  int left = img.width(), right = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const SceneHue hue = HueOf(img.pixelColor(x, y));
      if (hue == SceneHue::kRed || hue == SceneHue::kBlue)
        left = std::min(left, x), right = std::max(right, x);
    }
  }
  return {left, right};
}

// In a window taller than wide the picture is zoomed to the width: the ring stays clear of the
// side edges, and still fills most of the width.
TEST_F(View3dGui, BodyFitsATallWindow) {
  OpenView();
  ASSERT_TRUE(m_view->HasEffect()) << m_view->EffectError();
  EnterType2();
  const QSize size(360, 900);
  m_view->resize(size);
  ASSERT_TRUE(WaitFor([&] { return m_view->size() == size; }));
  const QImage frame = m_view->GrabFrame();
  ASSERT_EQ(frame.size(), size);
  frame.save(qEnvironmentVariable("QUELIX_BINARY_DIR", QDir::tempPath()) +
             QStringLiteral("/view3d-ring-tall.png"));
  const auto [left, right] = BodyColumns(frame, size.height() * 30 / 100, size.height() * 85 / 100);
  ASSERT_LT(left, right);
  const int margin = size.width() / 40;
  EXPECT_GE(left, margin);
  EXPECT_LE(right, size.width() - 1 - margin);
  EXPECT_GT(right - left, size.width() * 6 / 10);
}

TEST_F(View3dGui, MouseDragTurnsThePicture) {
  OpenView();
  EnterType2();
  const QImage before = m_view->GrabFrame();
  QWidget& w = *m_view;
  SendMouse(w, QEvent::MouseMove, QPoint(300, 200), Qt::NoButton, Qt::NoButton);
  SendMouse(w, QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton, Qt::LeftButton);
  SendMouse(w, QEvent::MouseMove, QPoint(360, 240), Qt::NoButton, Qt::LeftButton);
  const QImage after = m_view->GrabFrame();
  SendMouse(w, QEvent::MouseButtonRelease, QPoint(360, 240), Qt::LeftButton, Qt::NoButton);
  EXPECT_NEAR(m_view->m_fAngleZ, 60 * 0.003f, 1e-5f);
  EXPECT_NEAR(m_view->m_fAngleX, 40 * 0.003f, 1e-5f);
  EXPECT_GT(CountDifferentPixels(before, after), 1000);
}

TEST_F(View3dGui, ZoomCommandsMoveTheCamera) {
  OpenView();
  EnterType2();
  const float size = m_view->m_fSceneSize;
  const QImage at100 = m_view->GrabFrame();
  m_view->OnZoom200();
  EXPECT_FLOAT_EQ(m_view->m_fCameraDist, size * 0.5f);
  EXPECT_FLOAT_EQ(m_doc->m_fZoom3D, 2.0f);
  EXPECT_GT(CountDifferentPixels(at100, m_view->GrabFrame()), 1000);
  // The zoom pane shows trunc(100 x zoom).
  EXPECT_EQ(static_cast<int>(m_view->Zoom() * 100), 200);

  m_view->OnZoom75();
  EXPECT_FLOAT_EQ(m_view->m_fCameraDist, size * 1.33f);
  // With the mouse over the view the zoom follows the distance: 1 / 1.33.
  SendMouse(*m_view, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
  m_view->GrabFrame();
  EXPECT_NEAR(m_view->Zoom(), 0.7519f, 1e-4f);
  EXPECT_EQ(static_cast<int>(m_view->Zoom() * 100), 75);
  EXPECT_NEAR(m_doc->m_fZoom3D, 0.7519f, 1e-4f);

  m_view->OnZoomPlus();
  EXPECT_NEAR(m_view->m_fCameraDist, size * 1.33f * 0.98f, 1e-3f);
  EXPECT_NEAR(m_doc->m_fZoom3D, 0.7519f * 1.02f, 1e-4f);
}

TEST_F(View3dGui, WheelZoomsOutByTheStep) {
  OpenView();
  EnterType2();
  SendMouse(*m_view, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
  m_view->GrabFrame();
  const float d0 = m_view->m_fCameraDist;
  QWheelEvent e(QPointF(100, 100), m_view->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(m_view.get(), &e);
  m_view->GrabFrame();
  EXPECT_NEAR(m_view->m_fCameraDist - d0, 120 * 5 * 0.003f, 1e-4f);
}

TEST_F(View3dGui, MissingEffectIsReportedAndNothingIsDrawn) {
  // The folder's name shows in its own letters, a byte that is no UTF-8 as U+FFFD.
  CDirXView::SetEffectFolder("/nonexistent-Ordner-\xC3\xA4\xE4/\xE7\xA3\x81\xE7\x9F\xB3");
  OpenView();
  ASSERT_TRUE(m_view->HasDevice());
  EXPECT_FALSE(m_view->HasEffect());
  WaitFor([this] { return !m_messages.empty(); });  // reported once the set-up is done
  ASSERT_EQ(m_messages.size(), 1u);
  // clang-format off
  EXPECT_EQ(m_messages[0].rfind("The FX file cannot be located.  Please run this executable "
                                "from the directory that contains the FX file.", 0), 0u);
  // clang-format on
  EXPECT_NE(m_messages[0].find("/nonexistent-Ordner-\xC3\xA4\xEF\xBF\xBD/\xE7\xA3\x81\xE7\x9F\xB3"
                               "/light.fxo: cannot be opened"),
            std::string::npos)
      << m_messages[0];
  EnterType2();
  EXPECT_TRUE(NoSceneColours(m_view->GrabFrame()));
}

// A shader program that does not compile in `folder` (made here); its vertex shader stops the
// compiler with an error text of umlauts, which the driver's log quotes (the toolkit gives the
// driver a shader's text and takes its log in Latin-1).
static void WriteEffectThatDoesNotCompile(const QString& folder) {
  ASSERT_TRUE(QDir().mkdir(folder));
  QFile fx(folder + QStringLiteral("/light.fxo"));
  ASSERT_TRUE(fx.open(QIODevice::WriteOnly));
  // clang-format off
  fx.write("@technique LightTech\n@pass P0\n@vertex\n#version 330 core\n"
           "#error Gr\xC3\xB6\xC3\x9F" "e f\xC3\xBCr die Schattierung\n"
           "in vec3 POSITION;\nvoid main() { gl_Position = vec4(POSITION, 1.0) * nonsense; }\n"
           "@fragment\n#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
  // clang-format on
}

TEST_F(View3dGui, EffectThatDoesNotCompileIsReportedAndNothingIsDrawn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // In a folder whose name is no ASCII, shown in its own letters.
  const QString folder = dir.filePath(QStringLiteral("Schattierung-\u00e4\u00f6-\u78c1\u77f3"));
  WriteEffectThatDoesNotCompile(folder);
  CDirXView::SetEffectFolder(QFile::encodeName(folder).toStdString());
  OpenView();
  ASSERT_TRUE(m_view->HasDevice());
  EXPECT_FALSE(m_view->HasEffect());
  ASSERT_TRUE(WaitFor([this] { return !m_messages.empty(); }));
  EXPECT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].rfind("The FX file cannot be located.", 0), 0u);
  EXPECT_NE(m_messages[0].find(folder.toStdString() + "/light.fxo does not compile:\n"),
            std::string::npos)
      << m_messages[0];
  // The driver's log in its own letters.
  // clang-format off
  EXPECT_NE(m_messages[0].find("#error Gr\xC3\xB6\xC3\x9F" "e f\xC3\xBCr die Schattierung"),
            std::string::npos)
      << m_messages[0];
  // clang-format on
  EnterType2();
  EXPECT_TRUE(NoSceneColours(m_view->GrabFrame()));
}

// The driver's log is a text of the toolkit's, not a reason of the system's: in a session whose
// locale is not UTF-8 (de_DE.ISO-8859-1) the message shows its letters as they are.
TEST_F(View3dGui, TheDriversLogShowsItsLettersInALocaleThatIsNotUtf8) {
  const ScopedLocale locale("de_DE.ISO-8859-1");
  if (!locale.IsSet()) GTEST_SKIP() << "the locale de_DE.ISO-8859-1 is not installed";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString folder = dir.filePath(QStringLiteral("Schattierung"));
  WriteEffectThatDoesNotCompile(folder);
  CDirXView::SetEffectFolder(QFile::encodeName(folder).toStdString());
  OpenView();
  ASSERT_TRUE(WaitFor([this] { return !m_messages.empty(); }));
  // clang-format off
  EXPECT_NE(m_messages[0].find("#error Gr\xC3\xB6\xC3\x9F" "e f\xC3\xBCr die Schattierung"),
            std::string::npos)
      << m_messages[0];
  // clang-format on
}

TEST_F(View3dGui, HidingAndShowingKeepsTheCamera) {
  OpenView();
  EnterType2();
  m_view->m_fAngleX = 0.4f;
  m_view->m_fAngleZ = -0.3f;
  m_view->m_fPanX = 2.0f;
  const QImage before = m_view->GrabFrame();
  m_view->hide();
  EXPECT_EQ(CDirXView::GetActiveDirXView(), nullptr);
  QApplication::processEvents();
  m_view->show();
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(m_view->m_fAngleX, 0.4f);
  EXPECT_FLOAT_EQ(m_view->m_fAngleZ, -0.3f);
  EXPECT_EQ(CountDifferentPixels(before, m_view->GrabFrame()), 0);
}

TEST_F(View3dGui, MovingIntoAnotherWindowRebuildsTheGpuObjects) {
  OpenView();
  EnterType2();
  m_view->m_fAngleX = 0.25f;
  QWidget frame;
  frame.resize(700, 520);
  m_view->setParent(&frame);
  m_view->setGeometry(0, 0, 640, 480);
  frame.show();
  m_view->show();
  QApplication::processEvents();
  const QImage img = m_view->GrabFrame();
  ASSERT_TRUE(m_view->HasEffect());
  EXPECT_EQ(m_view->m_nSceneType, 2);
  EXPECT_FLOAT_EQ(m_view->m_fAngleX, 0.25f);
  const PoleCount n = CountPoleColours(img);
  EXPECT_GT(n.red, 300);
  EXPECT_GT(n.blue, 300);
  m_view->setParent(nullptr);
}

TEST_F(View3dGui, ZoomFactorAsksThroughTheZoomDialog) {
  OpenView();
  EnterType2();
  m_view->OnZoom125();
  {
    ScriptedUi ui;
    ui.QueueDialog([](DialogSession& s) {
      EXPECT_EQ(s.TemplateId(), 141u);
      EXPECT_EQ(s.Text(1050), "125");
      s.SetText(1050, "50");
      EXPECT_TRUE(s.PressOk());
    });
    m_view->OnZoomFactor();
  }
  EXPECT_FLOAT_EQ(m_view->Zoom(), 0.5f);
  EXPECT_FLOAT_EQ(m_doc->m_fZoom3D, 0.5f);
  EXPECT_FLOAT_EQ(m_view->m_fCameraDist, m_view->m_fSceneSize / 0.5f);
  {
    ScriptedUi ui;
    ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
    m_view->OnZoomFactor();
  }
  EXPECT_FLOAT_EQ(m_doc->m_fZoom3D, 0.5f);
}

// A still view asks for no frame by itself; a repaint draws a frame that keeps the picture on
// the screen without rendering it again; a zoom renders a new picture, then the view is still.
TEST_F(View3dGui, ARepaintOfTheStillViewRendersNothingNew) {
  OpenView();
  ASSERT_TRUE(WaitStill(*m_view));
  EXPECT_TRUE(StopsAskingForFrames(*m_view));
  const int rendered = m_view->m_nFramesRendered;
  for (int i = 0; i < 5; ++i) {
    const int before = m_view->m_nFramesDrawn;
    m_view->update();
    EXPECT_TRUE(WaitFor([&] { return m_view->m_nFramesDrawn > before; })) << i;
  }
  // Nothing moved: the picture on the screen stays without being rendered again.
  EXPECT_EQ(m_view->m_nFramesRendered, rendered);
  const QImage still = m_view->GrabFrame();
  m_view->OnZoomPlus();
  EXPECT_TRUE(WaitFor([&] { return m_view->m_nFramesRendered > rendered; }));
  ASSERT_TRUE(WaitStill(*m_view));
  EXPECT_TRUE(StopsAskingForFrames(*m_view));
  EXPECT_GT(CountDifferentPixels(still, m_view->GrabFrame()), 100);
}

TEST_F(View3dGui, DuringAComputationTheLastFrameStays) {
  OpenView();
  EnterType2();
  const QImage before = m_view->GrabFrame();
  const int frames = m_view->m_nFramesDrawn;
  m_doc->m_bIdle = 0;
  m_view->m_fAngleZ = 1.0f;
  SendMouse(*m_view, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
  const QImage during = m_view->GrabFrame();
  EXPECT_EQ(m_view->m_nFramesDrawn, frames);
  EXPECT_EQ(CountDifferentPixels(before, during), 0);
  m_doc->m_bIdle = 1;
  EXPECT_GT(CountDifferentPixels(before, m_view->GrabFrame()), 1000);
  EXPECT_GT(m_view->m_nFramesDrawn, frames);
}

TEST_F(View3dGui, KeysOneToThreeChooseTheLight) {
  OpenView();
  EnterType2();
  const QImage parallel = m_view->GrabFrame();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
  QApplication::sendEvent(m_view.get(), &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
  const QImage spot = m_view->GrabFrame();
  QApplication::sendEvent(m_view.get(), &release);
  EXPECT_EQ(m_view->m_nLightType, 2);
  EXPECT_GT(CountDifferentPixels(parallel, spot), 1000);
  // The light stays after the key is released; key 1 brings the parallel light back.
  m_view->GrabFrame();
  EXPECT_EQ(m_view->m_nLightType, 2);
  QKeyEvent one(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
  QApplication::sendEvent(m_view.get(), &one);
  m_view->GrabFrame();
  EXPECT_EQ(m_view->m_nLightType, 0);
  QKeyEvent oneUp(QEvent::KeyRelease, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
  QApplication::sendEvent(m_view.get(), &oneUp);
}

// ---- the 3D view inside the running application ----

namespace {

class View3dInApp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CQuelix2EApp::s_nStartupPauseMs = 0;
    CDirXView::SetEffectFolder(kView3dEffectFolder);
    s_ui = new ScriptedUi;
    s_bStarted = theApp.InitInstance({"Quelix2E", "-Embedding"}) != FALSE;
    if (s_bStarted) s_bStarted = WaitFor([] { return Exposed(theApp.GetMainFrame()); });
  }
  static void TearDownTestSuite() {
    theApp.ExitInstance();
    delete s_ui;
    s_ui = nullptr;
    CDirXView::SetEffectFolder(std::string());
  }

  static CDirXView& View() { return *theApp.m_pView3D; }
  static CQuelix2EDoc& Doc() { return *theApp.GetDocument(); }

  // Enters a six-pole ring of type 2 on the circular path through its dialog.
  static void EnterSixPoleRing() {
    Doc().m_nPathType = 1;  // the circular-path dialog
    s_ui->QueueDialog([](DialogSession& d) {
      ASSERT_EQ(d.TemplateId(), 131u);
      d.SetText(CMuZylDlg::IDC_POLES, "6");
      d.SetText(CMuZylDlg::IDC_INNER_RADIUS, "5");
      d.SetText(CMuZylDlg::IDC_OUTER_RADIUS, "12.5");
      d.SetText(CMuZylDlg::IDC_HEIGHT, "10");
      d.SetText(CMuZylDlg::IDC_REMANENCE, "1.2");
      d.SetText(CMuZylDlg::IDC_MEAS_RADIUS, "15");
      d.SetText(CMuZylDlg::IDC_MEAS_HEIGHT, "0");
      EXPECT_TRUE(d.PressOk());
    });
    ASSERT_TRUE(theApp.Commands().Execute(32773));  // "Cylinder circumferentially multipolar"
    // The view takes the new magnet into its scene.
    EXPECT_TRUE(WaitFor([] { return View().m_nSceneType == 2 && View().m_fSceneSize == 62.5f; }));
  }

  static ScriptedUi* s_ui;
  static bool s_bStarted;
};

ScriptedUi* View3dInApp::s_ui = nullptr;
bool View3dInApp::s_bStarted = false;

}  // namespace

TEST_F(View3dInApp, ProgramStartsOnTheSampleRing) {
  ASSERT_TRUE(s_bStarted);
  ASSERT_NE(theApp.m_pView3D, nullptr);
  EXPECT_EQ(theApp.m_b3DShown, 1);
  EXPECT_EQ(CDirXView::GetActiveDirXView(), theApp.m_pView3D);
  ASSERT_TRUE(View().HasEffect()) << View().EffectError();
  EXPECT_EQ(View().m_nSceneType, 0);
  const PoleCount n = CountPoleColours(View().GrabFrame());
  EXPECT_GT(n.red, 300);
  EXPECT_GT(n.blue, 300);
}

// With nothing moving the shown 3D view asks for no frame, however often the application's idle
// timer runs; a drag draws frames while the camera moves and stops once it is still.
TEST_F(View3dInApp, NoFramesWhileNothingMoves) {
  ASSERT_TRUE(s_bStarted);
  ASSERT_TRUE(WaitStill(View()));
  EXPECT_TRUE(StopsAskingForFrames(View()));
  // The idle timer's passes (menus, buttons and panes brought up to date) ask for none either.
  const int frames = View().m_nFramesDrawn;
  for (int i = 0; i < 3; ++i) theApp.OnIdle(0);
  EXPECT_TRUE(StopsAskingForFrames(View()));
  EXPECT_EQ(View().m_nFramesDrawn, frames);

  const float angle = View().m_fAngleZ;
  SendMouse(View(), QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::NoButton);
  SendMouse(View(), QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
  SendMouse(View(), QEvent::MouseMove, QPoint(140, 100), Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(WaitFor([&] { return View().m_fAngleZ != angle; }));
  SendMouse(View(), QEvent::MouseButtonRelease, QPoint(140, 100), Qt::LeftButton, Qt::NoButton);
  EXPECT_GT(View().m_nFramesDrawn, frames);
  ASSERT_TRUE(WaitStill(View()));
  EXPECT_TRUE(StopsAskingForFrames(View()));
}

TEST_F(View3dInApp, ZoomCommandsAndTheZoomPane) {
  ASSERT_TRUE(s_bStarted);
  const float size = View().m_fSceneSize;
  ASSERT_TRUE(theApp.Commands().Execute(ID_ZOOM_75));
  EXPECT_FLOAT_EQ(View().m_fCameraDist, size * 1.33f);
  EXPECT_FLOAT_EQ(Doc().m_fZoom3D, 0.75f);
  EXPECT_EQ(theApp.GetMainFrame()->PaneText(ID_INDICATOR_ZOOM),
            QStringLiteral("Zoom (perc.): 75    "));
  ASSERT_TRUE(theApp.Commands().Execute(ID_ZOOM_200));
  EXPECT_FLOAT_EQ(View().m_fCameraDist, size * 0.5f);
  EXPECT_EQ(theApp.GetMainFrame()->PaneText(ID_INDICATOR_ZOOM),
            QStringLiteral("Zoom (perc.): 200    "));
  ASSERT_TRUE(theApp.Commands().Execute(ID_ZOOM_100));
}

TEST_F(View3dInApp, PagesAndBackKeepTheCamera) {
  ASSERT_TRUE(s_bStarted);
  View().m_fAngleX = 0.35f;
  View().m_fAngleZ = -0.2f;
  View().m_fPanY = 1.5f;
  ASSERT_TRUE(WaitStill(View()));
  const QSize shown = View().size();
  const QImage before = View().GrabFrame();
  ASSERT_TRUE(theApp.Commands().Execute(ID_GRAPHICS_STANDARD));
  EXPECT_EQ(theApp.m_b3DShown, 0);
  EXPECT_EQ(CDirXView::GetActiveDirXView(), nullptr);
  ProcessEventsFor(100);
  ASSERT_TRUE(theApp.Commands().Execute(ID_GRAPHICS_3D));
  EXPECT_EQ(theApp.m_b3DShown, 1);
  EXPECT_EQ(CDirXView::GetActiveDirXView(), theApp.m_pView3D);
  // Shown again in its place, and still.
  ASSERT_TRUE(WaitFor([&] { return View().isVisible() && View().size() == shown; }));
  ASSERT_TRUE(WaitStill(View()));
  EXPECT_FLOAT_EQ(View().m_fAngleX, 0.35f);
  EXPECT_FLOAT_EQ(View().m_fAngleZ, -0.2f);
  EXPECT_FLOAT_EQ(View().m_fPanY, 1.5f);
  EXPECT_EQ(CountDifferentPixels(before, View().GrabFrame()), 0);
}

TEST_F(View3dInApp, AnEnteredMagnetIsShownAtOnce) {
  ASSERT_TRUE(s_bStarted);
  const QImage ring = View().GrabFrame();
  EnterSixPoleRing();
  ASSERT_EQ(Doc().m_nMagnetType, 2);
  EXPECT_EQ(View().m_nSceneType, 2);
  EXPECT_FLOAT_EQ(View().m_fSceneSize, 62.5f);
  EXPECT_EQ(View().m_pBody->m_nVertices, 6u * 2304u);
  EXPECT_EQ(View().m_strDescription.rfind("Cylinder Circumferentially Multipolar \n", 0), 0u);
  const QImage body = View().GrabFrame();
  EXPECT_GT(CountDifferentPixels(ring, body), 1000);
  const PoleCount n = CountPoleColours(body);
  EXPECT_GT(n.red, 300);
  EXPECT_GT(n.blue, 300);
}

TEST_F(View3dInApp, ASceneChangedWhileThePagesAreShownAppearsOnReturn) {
  ASSERT_TRUE(s_bStarted);
  ASSERT_TRUE(theApp.Commands().Execute(ID_GRAPHICS_STANDARD));
  ASSERT_EQ(theApp.m_b3DShown, 0);
  auto* m = new CMuZyl;
  m->m_dInnerRadius = 5;
  m->m_dOuterRadius = 12.5;
  m->m_dHeight = 10;
  m->m_dRemanence = -1.2;
  m->m_nPoles = 4;
  m->m_nPathType = 0;
  m->m_dEndX = 30;
  delete Doc().m_pMagnet;
  Doc().m_pMagnet = m;
  Doc().m_nMagnetType = 2;
  Doc().UpdateAllViews(nullptr);  // rebuilt while hidden
  ProcessEventsFor(100);
  ASSERT_TRUE(theApp.Commands().Execute(ID_GRAPHICS_3D));
  WaitFor([] { return View().m_nSceneType == 2; });
  EXPECT_EQ(View().m_nSceneType, 2);
  EXPECT_EQ(View().m_pBody->m_nVertices, 4u * 2304u);
  const PoleCount n = CountPoleColours(View().GrabFrame());
  EXPECT_GT(n.red, 300);
  EXPECT_GT(n.blue, 300);
}

// The zoom the 3D view shows is the document's: Save stores it, and Open brings it back to
// the view (camera distance and zoom pane) in place of the zoom shown before.
TEST_F(View3dInApp, TheZoomIsSavedAndOpenedWithTheDocument) {
  ASSERT_TRUE(s_bStarted);
  EnterSixPoleRing();
  ASSERT_EQ(Doc().m_nMagnetType, 2);
  ASSERT_TRUE(theApp.Commands().Execute(ID_ZOOM_75));
  ASSERT_TRUE(theApp.Commands().Execute(ID_ZOOM_PLUS));
  EXPECT_FLOAT_EQ(Doc().m_fZoom3D, 0.75f * 1.02f);
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("zoom.qlx")).toStdString();
  ASSERT_TRUE(Doc().OnSaveDocument(FilePath(path)));

  ASSERT_TRUE(theApp.Commands().Execute(ID_ZOOM_200));
  Doc().SetModifiedFlag(FALSE);
  ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(path)));
  // The view shows the zoom opened, and its pane says so.
  WaitFor([] {
    return theApp.GetMainFrame()->PaneText(ID_INDICATOR_ZOOM) ==
           QStringLiteral("Zoom (perc.): 76    ");
  });
  EXPECT_FLOAT_EQ(Doc().m_fZoom3D, 0.75f * 1.02f);
  EXPECT_FLOAT_EQ(View().m_fCameraDist, View().m_fSceneSize / (0.75f * 1.02f));
  EXPECT_EQ(theApp.GetMainFrame()->PaneText(ID_INDICATOR_ZOOM),
            QStringLiteral("Zoom (perc.): 76    "));
  ASSERT_TRUE(theApp.Commands().Execute(ID_ZOOM_100));
}
