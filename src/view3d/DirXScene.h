// DirXScene: the plain half of the 3D view CDirXView: the scene objects, the camera with its
// matrices, the lights, the frame texts, the mouse and key state and the zoom and 3D option
// commands. No GPU call is made here: meshes go to the GPU through a SceneDevice, so the
// whole scene and camera logic runs in tests without a display. CDirXView adds the OpenGL
// widget, the shader program and the Qt events.
//
// Units: lengths and the scene size are the magnet's millimetres; angles are radians. The
// camera is left-handed with row vectors (Matrix4). The zoom (1.0 = 100 %, the scene size over
// the camera distance) is not held here but in the document (CQuelix2EDoc::m_fZoom3D): every
// operation that reads or changes it takes it as fZoom3D.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Types.h"
#include "view3d/Matrix4.h"
#include "view3d/SceneTypes.h"

class CMagnet;
class CMagKoerpX;
class CPathX;
class CCoordSysX;

// The mouse state as relative counts since the previous read: x, y (screen pixels, y down)
// and wheel motion (120 per notch, positive away from the user), then four buttons whose
// high bit means pressed (0 left, 1 right).
struct MouseState {
  std::int32_t lX = 0;
  std::int32_t lY = 0;
  std::int32_t lZ = 0;
  std::uint8_t rgbButtons[4] = {0, 0, 0, 0};
};

// Keys the camera update looks at, held down or not.
struct KeyState {
  bool shift = false;
  bool key1 = false;  // light 0, parallel
  bool key2 = false;  // light 1, point
  bool key3 = false;  // light 2, spot
};

// Positions and font heights of the texts drawn over a frame of width W and height H.
struct FrameTextLayout {
  int textFontHeight = 0;   // pixels
  int titleFontHeight = 0;  // pixels
  int left = 0;             // c = W / 80
  int titleTop = 0;         // H / 100
  int descriptionTop = 0;   // (int)(0.06 H)
  int legendTop = 0;        // b = (int)(0.95 H)
  int legendStep = 0;       // s = W / 10
};
FrameTextLayout ComputeFrameTextLayout(int width, int height);

class DirXScene {
 public:
  // Scene size of the empty scene, mm.
  static constexpr float kEmptySceneSize = 57.5f;

  DirXScene();
  virtual ~DirXScene();
  DirXScene(const DirXScene&) = delete;
  DirXScene& operator=(const DirXScene&) = delete;

  // ---- scene ----
  // Deletes the old scene and builds body, field path and axes for magnet type nType from
  // pMagnet (NULL for type 0); sets the scene size and the camera distance from fZoom3D.
  // Camera angles and pan stay. A type outside 0..18 changes nothing.
  void BuildScene(SceneDevice* pDevice, const CMagnet* pMagnet, int nType, float fZoom3D);
  // Deletes path, axes, body and arrows, each if present. Returns 0.
  int DeleteSceneObjects();
  // The per-scene state of a document update: BuildScene, clear colour, texts, the three
  // lights, the initial view matrix and the projection for a client area of width x height.
  void SetupScene(SceneDevice* pDevice, const CMagnet* pMagnet, int nType, float fZoom3D, int width,
                  int height);
  // The projection for a client area of width x height (aspect width / height), its near and
  // far planes in proportion to the scene size.
  void SetProjection(int width, int height);
  // The scene size over fReferenceSize, the size at which a distance of the scene (a plane, a
  // light's place or range) has its stated value; 1 before a scene is built.
  float SceneScale(float fReferenceSize) const;

  // ---- camera ----
  // The camera update of one frame: reads the mouse (while tracked) and the keys, moves the
  // camera, builds world and view matrices and sets the lights. While the mouse is tracked the
  // zoom fZoom3D follows the camera distance. Returns 0.
  int UpdateScene(float& fZoom3D);
  // Reads the mouse into m_mouseState: the motion accumulated since the previous read.
  virtual void ReadMouse();
  // Mouse tracking: the first move inside the view starts it, leaving the view ends it.
  void OnMouseMove();
  void OnMouseLeave();
  // Take or release the mouse (released while a file dialog is open). Always TRUE.
  BOOL AcquireMouse();
  BOOL UnacquireMouse();
  bool IsMouseAcquired() const { return m_bMouseAcquired; }
  // Motion and buttons delivered by the window system, kept until the next ReadMouse.
  void FeedMouseMotion(int dx, int dy, int dWheel);
  void SetMouseButtons(bool bLeft, bool bRight);

  // ---- zoom commands; each sets the camera distance and the zoom fZoom3D ----
  void OnZoom200(float& fZoom3D);
  void OnZoom150(float& fZoom3D);
  void OnZoom125(float& fZoom3D);
  void OnZoom100(float& fZoom3D);
  void OnZoom75(float& fZoom3D);
  void OnZoom50(float& fZoom3D);
  void OnZoom25(float& fZoom3D);
  void OnZoomPlus(float& fZoom3D);
  void OnZoomMinus(float& fZoom3D);
  // Asks for the zoom in percent (25..200) through m_zoomPrompt, starting from fZoom3D;
  // nothing changes when it answers nothing.
  void OnZoomFactor(float& fZoom3D);
  // The zoom dialog: takes the current percent, answers the new one or nothing on Cancel.
  std::function<std::optional<double>(double percent)> m_zoomPrompt;

  // ---- 3D option commands ----
  void OnCoordinateSystem() { m_bShowAxes = m_bShowAxes == 0 ? 1 : 0; }
  void OnTransparency() { m_bTransparent = m_bTransparent == 0 ? 1 : 0; }
  void OnArrows() { m_bShowArrows = m_bShowArrows == 0 ? 1 : 0; }
  // "Arrows" is enabled only for a kit of blocks.
  bool ArrowsEnabled() const;
  // Default camera for the document's magnet: distance = scene size, angles and pan 0,
  // then one camera update.
  void OnDefault3D(const CMagnet* pMagnet, int nType, float& fZoom3D);

  // Whether the axes are drawn this frame (always in the empty scene).
  bool AxesShown() const { return m_bShowAxes == 1 || m_nSceneType == 0; }
  // Whether the magnetisation arrows are drawn this frame.
  bool ArrowsShown() const;
  // Blend factor of the body: 1 opaque, 0.4 while transparent.
  float BodyBlendFactor() const { return m_bTransparent == 1 ? 0.4f : 1.0f; }

  // ---- data ----
  // Texts (cp1252).
  CString m_strTitle, m_strDescription, m_strXLabel, m_strYLabel, m_strZLabel, m_strNorthLabel,
      m_strSouthLabel;
  float m_clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  Light m_lights[3] = {};
  int m_nLightType = 0;  // 0 parallel, 1 point, 2 spot

  Matrix4 m_matWorld, m_matPathWorld, m_matRotX, m_matRotZ, m_matRotY, m_matView, m_matProj,
      m_matWVP, m_matPan;

  Vector3 m_vEyePos;
  float m_fSceneSize = 0.0f;   // base of every distance
  float m_fCameraDist = 0.0f;  // eye distance from the origin
  float m_fAngleZ = 0.0f, m_fAngleX = 0.0f, m_fAngleY = 0.0f;
  float m_fPanX = 0.0f, m_fPanY = 0.0f, m_fPanZ = 0.0f;

  MouseState m_mouseState;
  KeyState m_keys;

  int m_nSceneType = 0;
  CMagKoerpX* m_pBody = nullptr;
  CPathX* m_pPath = nullptr;
  CCoordSysX* m_pAxes = nullptr;
  CCoordSysX* m_pArrows = nullptr;

  int m_bShowAxes = 0;
  int m_bTransparent = 0;
  int m_bShowArrows = 1;
  int m_bMouseTracked = 0;

 protected:
  // Sets the camera distance and the zoom.
  void SetZoom(float fZoom, float fDistance, float& fZoom3D);

  bool m_bMouseAcquired = false;
  MouseState m_pending;  // motion since the last read
  bool m_bLeftDown = false, m_bRightDown = false;
};
