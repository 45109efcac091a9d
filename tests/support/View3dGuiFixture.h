// The fixture of the 3D view's GUI tests: a shown 3D view on a real OpenGL context (Xvfb with
// Mesa's software renderer) over a document without windows, and the colours of its frames.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QOpenGLWidget>
#include <QRect>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "platform/MessageBox.h"
#include "support/WaitForEvents.h"
#include "view3d/CDirXView.h"

inline const std::string kView3dEffectFolder = std::string(QUELIX_SOURCE_DIR) + "/src/view3d";

// The colour a pixel shows where one channel outweighs each other twice: the north pole's red,
// the south pole's blue, the field path's green; none for the grey background, black or grey
// texts and the grey iron.
enum class SceneHue { kNone, kRed, kGreen, kBlue };
inline SceneHue HueOf(const QColor& c) {
  const int r = c.red(), g = c.green(), b = c.blue();
  if (r > 60 && r > 2 * g && r > 2 * b) return SceneHue::kRed;
  if (g > 60 && g > 2 * r && g > 2 * b) return SceneHue::kGreen;
  if (b > 60 && b > 2 * r && b > 2 * g) return SceneHue::kBlue;
  return SceneHue::kNone;
}

// Pixels of an area of a frame in the pole colours and the path's green.
struct PoleCount {
  int red = 0;
  int blue = 0;
  int green = 0;
};
inline PoleCount CountSceneColours(const QImage& img, const QRect& area) {
  PoleCount n;
  const QRect inside = area & img.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      switch (HueOf(img.pixelColor(x, y))) {
        case SceneHue::kRed: ++n.red; break;
        case SceneHue::kBlue: ++n.blue; break;
        case SceneHue::kGreen: ++n.green; break;
        case SceneHue::kNone: break;
      }
    }
  }
  return n;
}

// The same in the body area: the middle of the frame, away from the texts.
inline PoleCount CountPoleColours(const QImage& img) {
  const int w = img.width(), h = img.height();
  return CountSceneColours(img,
                           QRect(QPoint(w / 4, h / 4), QPoint(w * 3 / 4 - 1, h * 85 / 100 - 1)));
}

// How brightly the poles are lit: the pixels of an area in the north pole's red and the south
// pole's blue, counted by the brightness of that channel in eight bands of 32 levels. A body lit
// by its ambient light alone fills only the darker bands; a light from elsewhere moves pixels
// between bands.
struct PoleShading {
  std::array<int, 8> red{};
  std::array<int, 8> blue{};
};
inline PoleShading PoleShadingOf(const QImage& img, const QRect& area) {
  PoleShading s;
  const QRect inside = area & img.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor c = img.pixelColor(x, y);
      switch (HueOf(c)) {
        case SceneHue::kRed: ++s.red[static_cast<std::size_t>(c.red() / 32)]; break;
        case SceneHue::kBlue: ++s.blue[static_cast<std::size_t>(c.blue() / 32)]; break;
        default: break;
      }
    }
  }
  return s;
}
// The pixels by which two shadings differ: the sum over both colours' bands of the difference
// in count (a pixel that moves to another band counts twice).
inline int ShadingDifference(const PoleShading& a, const PoleShading& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.red.size(); ++i)
    n += std::abs(a.red[i] - b.red[i]) + std::abs(a.blue[i] - b.blue[i]);
  return n;
}
inline int PixelsOf(const PoleShading& s) {
  int n = 0;
  for (std::size_t i = 0; i < s.red.size(); ++i) n += s.red[i] + s.blue[i];
  return n;
}

// Asks the shown view's canvas for a frame and waits until the view draws one that renders
// nothing new: the picture is still. (A frame that renders asks for the next, until one shows
// what the last did; a picture still moving goes on so for a while. A repaint of the view
// itself would draw two frames: its canvas as its child, and the one its paint event asks for.)
// Whether it came.
inline bool WaitStill(CDirXView& view) {
  auto* pCanvas = view.findChild<QOpenGLWidget*>();
  if (pCanvas == nullptr) return false;
  const int nUnrendered = view.m_nFramesDrawn - view.m_nFramesRendered;
  pCanvas->update();
  return WaitFor([&] { return view.m_nFramesDrawn - view.m_nFramesRendered > nUnrendered; });
}

// Whether the view has stopped asking for frames: the repaint requests its window holds are
// handed over at once, again while they draw frames, with no wait for time to pass. A frame
// that shows nothing new asks for none, so the frames end with those asked for from outside (a
// repaint of the view asks its canvas for one more); a view that asked for a frame after each
// frame would go on drawing, and fails here after a few rounds.
inline bool StopsAskingForFrames(CDirXView& view) {
  constexpr int kRounds = 8;
  for (int i = 0; i < kRounds; ++i) {
    const int nDrawn = view.m_nFramesDrawn;
    QCoreApplication::sendPostedEvents(view.window(), QEvent::UpdateRequest);
    if (view.m_nFramesDrawn == nDrawn) return true;
  }
  return false;
}

class View3dGui : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = SetMessageBoxHandler([this](const CMessageText& text, unsigned) {
      m_messages.push_back(text.Utf8());
      return IDOK;
    });
    CDirXView::SetEffectFolder(kView3dEffectFolder);
    m_doc = std::make_unique<CQuelix2EDoc>(CQuelix2EDoc::NoPersonalData{});
  }
  void TearDown() override {
    m_view.reset();
    m_doc.reset();
    CDirXView::SetEffectFolder(std::string());
    SetMessageBoxHandler(m_previous);
  }

  // A shown 3D view of the document with its scene set up.
  void OpenView() {
    m_view = std::make_unique<CDirXView>();
    m_doc->AddView(m_view.get());
    m_view->resize(640, 480);
    m_view->show();
    QApplication::processEvents();
    m_view->OnInitialUpdate();
    m_view->GrabFrame();  // makes sure the GL device exists
    m_view->OnInitialUpdate();
  }

  // Holds a key of the main row down while the view draws a frame, as a user's key press
  // does, and returns that frame.
  QImage PressKey(Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(m_view.get(), &press);
    const QImage frame = m_view->GrabFrame();
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(m_view.get(), &release);
    return frame;
  }

  void EnterType2(double br = 1.2) {
    auto* m = new CMuZyl;
    m->m_dInnerRadius = 5;
    m->m_dOuterRadius = 12.5;
    m->m_dHeight = 10;
    m->m_dRemanence = br;
    m->m_nPoles = 8;
    m->m_nPathType = 1;
    m->m_dMeasRadius = 15;
    delete m_doc->m_pMagnet;
    m_doc->m_pMagnet = m;
    m_doc->m_nMagnetType = 2;
    m_doc->UpdateAllViews(nullptr);
  }

  MessageBoxHandler m_previous;
  std::vector<std::string> m_messages;  // as the boxes show them (UTF-8)
  std::unique_ptr<CQuelix2EDoc> m_doc;
  std::unique_ptr<CDirXView> m_view;
};
