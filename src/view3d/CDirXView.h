// CDirXView: the 3D view of the document: the current magnet as a shaded body with coloured
// poles, the coordinate axes, the field path, a title, the description and a colour legend,
// turned, panned and zoomed with the mouse. It is the view shown first at start-up.
//
// A widget over the plain scene of DirXScene, drawing through an OpenGL 3.3 core child
// (its canvas): this class only creates the GPU objects (buffers, the shader program read
// from "light.fxo" beside the executable), draws the frames, and turns Qt's mouse, wheel and
// key events into the relative counts and key states the camera update reads. On Qt's
// offscreen platform (windowless tests), which has no OpenGL, there is no canvas and the
// view draws an empty background. The scene is rebuilt on every document update; a
// frame is drawn when something changed while the document is idle (otherwise the last frame
// stays).
//
// The view's zoom is its document's (CQuelix2EDoc::m_fZoom3D), which the view reads and writes
// there; the document saves it as it is.
//
// Users: the application (creates it as the first view, switches between it and the page
// view, forwards the zoom and 3D option commands, and hands the document
// UnacquireMouse/AcquireMouse around the file dialogs through the document environment) and the
// main frame's zoom pane (through GetActiveDirXView).
#pragma once

#include <QImage>
#include <QWidget>
#include <QPoint>

#include <memory>
#include <string>
#include <vector>

#include "document/CView.h"
#include "view3d/DirXScene.h"

class CCmdUI;
class QOpenGLShaderProgram;
class QEvent;
class QKeyEvent;
class QShowEvent;
class QPaintEvent;
class QOpenGLContext;
class QMouseEvent;
class QWheelEvent;

class CDirXView : public QWidget, public CView, public DirXScene {
  Q_OBJECT

 public:
  // The effect file's name and the technique and variables the view uses.
  static constexpr const char* kEffectFileName = "light.fxo";
  static constexpr const char* kTechniqueName = "LightTech";

  explicit CDirXView(QWidget* parent = nullptr);
  ~CDirXView() override;

  // The shown 3D view (a visible CDirXView), or NULL when the page view is shown.
  static CDirXView* GetActiveDirXView();
  // The folder "light.fxo" is read from; empty means the executable's folder. For tests.
  static void SetEffectFolder(const std::string& folder);

  // CView: a document update rebuilds the scene.
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, long lHint, void* pHint) override;

  // The zoom shown (1.0 = 100 %): the document's, or the view's own while it has none.
  float Zoom() const;
  // Zoom commands 32785..32794, on the document's zoom.
  void OnZoom200();
  void OnZoom150();
  void OnZoom125();
  void OnZoom100();
  void OnZoom75();
  void OnZoom50();
  void OnZoom25();
  void OnZoomFactor();
  void OnZoomPlus();
  void OnZoomMinus();
  // 3D option commands 33000, 33004, 33039, 33005.
  void OnCoordinateSystem();
  void OnTransparency();
  void OnArrows();
  void OnDefault3D();
  // "Arrows" is enabled only for the cuboid kit.
  void OnUpdateArrows(CCmdUI* pCmdUI);

  // Frames drawn (a frame, with its camera update, is drawn on a repaint while the document
  // is idle), and how many of them had to be rendered anew: a frame that would look exactly
  // like the one on the screen keeps it. Frames are asked for only when something changed
  // (mouse, keys, scene, size, a command), and again after each frame that moved, so nothing
  // is drawn while nothing moves.
  int m_nFramesDrawn = 0;
  int m_nFramesRendered = 0;

  // Asks for the frame that a computation held back (its last frame stays while it runs).
  void OnIdleAfterComputation();

  // The frame as last drawn, drawing one now when the canvas needs it (null without OpenGL).
  QImage GrabFrame();

  // True once the GPU objects exist (the GL context and the scene buffers).
  bool HasDevice() const { return m_pDevice != nullptr; }
  // True when the shader program was loaded; without it the view draws no scene.
  bool HasEffect() const { return m_pEffect != nullptr; }
  // Why the effect could not be used (empty when it was).
  const std::string& EffectError() const { return m_strEffectError; }

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  class GlDevice;
  class Canvas;

  // The canvas's OpenGL calls.
  void initializeGL();
  void resizeGL(int w, int h);
  void paintGL();
  // The canvas's context; NULL without a canvas.
  QOpenGLContext* context() const;
  // Asks the canvas for a new frame.
  void RequestFrame();

  // Creates the GPU objects; false when OpenGL 3.3 core is not available.
  bool initD3D();
  // Reports a device that could not be made: the message, then the quit request.
  void DeviceFailed();
  // Frees every GPU object (before the context goes, or with the view); the next
  // initializeGL, on a new context, makes them and the scene again.
  void ReleaseDevice();
  // Reads, compiles and links the effect; on failure shows the message with the reason.
  void LoadEffect();
  // Rebuilds the scene and the per-scene state for the widget's size.
  bool setup();
  // Renders one frame (clear, objects, texts).
  void DrawScene();
  void DrawTexts();
  // The document's zoom (1 without a document), and a reference to write it.
  float& DocZoom();
  // Runs a command that moves the camera, then repaints.
  template <class F>
  void CameraCommand(F f);
  void UpdateKeys(Qt::KeyboardModifiers mods);
  // What the next frame would show: camera, lights, switches and size.
  std::vector<float> FrameSignature() const;

  Canvas* m_pCanvas = nullptr;  // child; NULL on a platform without OpenGL
  std::unique_ptr<GlDevice> m_glDevice;
  SceneDevice* m_pDevice = nullptr;           // the GL device once it exists
  QOpenGLShaderProgram* m_pEffect = nullptr;  // the pass 0 program of "LightTech"
  std::string m_strEffectError;
  int m_inputLayout[4] = {-1, -1, -1, -1};  // attribute locations of the four vertex elements
  int m_pfxWVP = -1, m_pfxWorld = -1, m_pfxEyePos = -1, m_pfxLightType = -1;
  unsigned m_pfxLight = 0xFFFFFFFFu;  // uniform block index of "gLight"
  unsigned m_lightBuffer = 0;         // the uniform buffer that feeds it
  bool m_bDeviceFailed = false;
  float m_fNoDocZoom = 1.0f;
  bool m_bFrameStale = true;           // the screen does not show the current scene
  bool m_bFrameDeferred = false;       // a frame was asked for during a computation
  std::vector<float> m_lastSignature;  // of the frame on the screen
  QPoint m_lastMousePos;
  bool m_bHaveLastMousePos = false;
};
