#include "view3d/DirXScene.h"

#include <cmath>
#include <cstring>

#include "magnet/CMagnet.h"
#include "view3d/CArrowsX.h"
#include "view3d/CCartesianSysX.h"
#include "view3d/CMagKoerpX.h"
#include "view3d/CPathCircX.h"
#include "view3d/CPathLinX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneMagnetParams.h"

namespace {

constexpr float kMouseFactor = 0.003f;     // radians, or distance share, per count
constexpr float kAngleLimit = 3.1405928f;  // beyond this an angle is held at kAngleHold
constexpr float kAngleHold = 3.1414928f;
constexpr float kMinZoom = 0.1f;
constexpr float kMinZoomHeld = 0.1001f;
constexpr float kMaxZoom = 2.5f;
constexpr float kFieldOfView = 0.4712389f;  // 0.15 pi
// The near and far planes (mm) of a scene of kPlaneSceneSize, and the point light's place and
// the point and spot lights' ranges (mm) of a scene of kLightSceneSize. Every scene takes them
// in proportion to its size, as it takes the camera distance, the path and the axes: a magnet
// looks the same at 1e-6 mm and at 1e6 mm, whose camera would otherwise stand beyond fixed
// planes (or, at the smallest sizes, before the near one) and whose body would lie beyond the
// lights' reach, or be lit as from afar. (The parallel light has a direction only.) At its size
// the point light stands above and beside every body the scene centres (a cylinder's top lies
// at a tenth of the scene size, a cuboid's at a seventh, the light at a fifth) and reaches its
// far side; taken at the planes' size it would stand inside a flat ring and light it from
// within, so that the ring showed its ambient light alone.
constexpr float kPlaneSceneSize = 150.0f;
constexpr float kNearPlane = 1.0f;
constexpr float kFarPlane = 30000.0f;
constexpr float kLightSceneSize = 50.0f;
constexpr float kPointLightPosition[3] = {-10.0f, 10.0f, -10.0f};
constexpr float kPointLightRange = 50.0f;
constexpr float kSpotLightRange = 10000.0f;

void SetLight(Light& l, const float amb[4], const float dif[4], const float spe[4],
              const float att[3], float spot, float range) {
  std::memset(&l, 0, sizeof l);
  for (int i = 0; i < 4; ++i) {
    l.ambient[i] = amb[i];
    l.diffuse[i] = dif[i];
    l.specular[i] = spe[i];
  }
  for (int i = 0; i < 3; ++i) l.attenuation[i] = att[i];
  l.spotPower = spot;
  l.range = range;
}

bool IsPressed(std::uint8_t b) { return (b & 0x80u) != 0; }

}  // namespace

FrameTextLayout ComputeFrameTextLayout(int width, int height) {
  FrameTextLayout t;
  t.textFontHeight = height < 595 ? height / 35 : 16;
  t.titleFontHeight = static_cast<int>(t.textFontHeight * 1.5);
  t.left = width / 80;
  t.legendStep = width / 10;
  t.titleTop = height / 100;
  t.descriptionTop = static_cast<int>(0.06 * height);
  t.legendTop = static_cast<int>(0.95 * height);
  return t;
}

DirXScene::DirXScene() = default;

DirXScene::~DirXScene() { DeleteSceneObjects(); }

bool DirXScene::ArrowsEnabled() const { return HasCuboidKitBlocks(m_nSceneType); }

bool DirXScene::ArrowsShown() const {
  return ArrowsEnabled() && m_bTransparent == 1 && m_bShowArrows == 1;
}

int DirXScene::DeleteSceneObjects() {
  delete m_pPath;
  m_pPath = nullptr;
  delete m_pAxes;
  m_pAxes = nullptr;
  delete m_pBody;
  m_pBody = nullptr;
  delete m_pArrows;
  m_pArrows = nullptr;
  return 0;
}

void DirXScene::BuildScene(SceneDevice* pDevice, const CMagnet* pMagnet, int nType, float fZoom3D) {
  m_nSceneType = nType;
  if (!HasSceneBody(nType)) return;
  DeleteSceneObjects();

  const CMagnet* pSceneMagnet = nType == 0 ? nullptr : pMagnet;
  m_pBody = CreateSceneBody(nType);
  m_pBody->Build(pDevice, pSceneMagnet);
  // A type whose body is not built yet still shows its path.
  if (pSceneMagnet && m_pBody->m_nVertices == 0) m_pBody->m_nPathType = pSceneMagnet->m_nPathType;

  m_fSceneSize = GetSceneSize(pSceneMagnet, nType);
  // A zoom of 0 (or a damaged one) would put the camera at infinity.
  m_fCameraDist = (fZoom3D > 0.0f) ? m_fSceneSize / fZoom3D : m_fSceneSize;

  if (nType == 0 || m_pBody->m_nPathType == 1) {
    m_pPath = new CPathCircX;
  } else {
    m_pPath = new CPathLinX;
  }
  m_pPath->Build(pDevice, pSceneMagnet, nType);

  // The axes of a kit of blocks span its whole scene.
  const bool bBlocks = HasCuboidKitBlocks(nType);
  const float axisSize = nType == 0 ? m_fSceneSize / 1.25f
                         : bBlocks  ? m_fSceneSize
                                    : m_fSceneSize / 1.5f;
  m_pAxes = new CCartesianSysX;
  m_pAxes->Build(pDevice, axisSize);

  if (bBlocks) {
    auto* pArrows = new CArrowsX;
    pArrows->BuildArrows(pDevice, pSceneMagnet, nType);
    m_pArrows = pArrows;
  }
}

void DirXScene::SetupScene(SceneDevice* pDevice, const CMagnet* pMagnet, int nType, float fZoom3D,
                           int width, int height) {
  BuildScene(pDevice, pMagnet, nType, fZoom3D);
  m_clearColor[0] = m_clearColor[1] = m_clearColor[2] = 0.9f;
  m_clearColor[3] = 1.0f;

  m_strTitle = "VX-QUELIX 3.3";
  m_strDescription = m_pBody ? m_pBody->m_strDescription : CString();
  m_strXLabel = "X-Direction";
  m_strYLabel = "Y-Direction";
  m_strZLabel = "Z-Direction";
  m_strNorthLabel = "North pole";
  m_strSouthLabel = "South pole";

  m_nLightType = 0;
  const float one[4] = {1, 1, 1, 1};
  const float grey[4] = {0.6f, 0.6f, 0.6f, 1.0f};
  const float half[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  const float cyanish[4] = {0.6f, 1.0f, 1.0f, 1.0f};
  const float att0[3] = {0, 0, 0}, att1[3] = {1, 0, 0}, att2[3] = {0.6f, 0, 0};
  SetLight(m_lights[0], grey, half, one, att0, 0.0f, 0.0f);
  m_lights[0].direction[0] = 0.0f;
  m_lights[0].direction[1] = -0.5f;
  m_lights[0].direction[2] = 0.99f;
  // The attenuations are constant (no share grows with the distance), so they hold at every
  // scale; the ranges and the point light's place follow the scene.
  const float scale = SceneScale(kLightSceneSize);
  SetLight(m_lights[1], grey, one, one, att1, 0.0f, kPointLightRange * scale);
  for (int i = 0; i < 3; ++i) m_lights[1].position[i] = kPointLightPosition[i] * scale;
  SetLight(m_lights[2], cyanish, one, one, att2, 40.0f, kSpotLightRange * scale);

  m_matView = Matrix4::LookAtLH(Vector3{0, 0, -10}, Vector3{0, 0, 0}, Vector3{0, 1, 0});
  SetProjection(width, height);
}

void DirXScene::SetProjection(int width, int height) {
  // An empty client area keeps the aspect 1 rather than dividing by zero.
  const float aspect =
      (width > 0 && height > 0) ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  // The field of view spans the smaller side: in a window taller than wide the picture is
  // zoomed to the width, so the body is not cut at the sides.
  const float fovY =
      aspect >= 1.0f ? kFieldOfView : 2.0f * std::atan(std::tan(kFieldOfView / 2.0f) / aspect);
  const float scale = SceneScale(kPlaneSceneSize);
  m_matProj = Matrix4::PerspectiveFovLH(fovY, aspect, kNearPlane * scale, kFarPlane * scale);
}

float DirXScene::SceneScale(float fReferenceSize) const {
  return (m_fSceneSize > 0.0f && std::isfinite(m_fSceneSize)) ? m_fSceneSize / fReferenceSize
                                                              : 1.0f;
}

int DirXScene::UpdateScene(float& fZoom3D) {
  if (m_bMouseTracked == 1) {
    ReadMouse();
    const float dx = static_cast<float>(m_mouseState.lX);
    const float dy = static_cast<float>(m_mouseState.lY);
    const float dw = static_cast<float>(m_mouseState.lZ);
    const bool bLeft = IsPressed(m_mouseState.rgbButtons[0]);
    const bool bRight = IsPressed(m_mouseState.rgbButtons[1]);
    if (bLeft && !m_keys.shift) {
      m_fAngleX += dy * kMouseFactor;
      m_fAngleZ += dx * kMouseFactor;
    }
    if (!bLeft && !bRight) m_mouseState.lX = m_mouseState.lY = 0;

    const float step = m_fSceneSize < 200.0f ? 5.0f : m_fSceneSize / 50.0f * 5.0f;
    m_fCameraDist += dw * step * kMouseFactor;
    fZoom3D = m_fSceneSize / m_fCameraDist;
    if (!(m_fCameraDist > 0.0f)) {
      // A fast inward turn that carries the eye through the centre is the closest zoom,
      // not (by the sign of the quotient) the farthest.
      fZoom3D = kMaxZoom;
      m_fCameraDist = m_fSceneSize / kMaxZoom;
    } else if (!(fZoom3D >= kMinZoom)) {
      fZoom3D = kMinZoomHeld;
      m_fCameraDist = m_fSceneSize / kMinZoom;
    } else if (fZoom3D > kMaxZoom) {
      fZoom3D = kMaxZoom;
      m_fCameraDist = m_fSceneSize / kMaxZoom;
    }

    if (bRight) {
      const float d = m_fCameraDist;
      if (d > std::fabs(m_fPanX)) {
        m_fPanX += static_cast<float>(m_mouseState.lX) * d * kMouseFactor;
        if (std::fabs(m_fPanX) >= d) m_fPanX *= 0.95f;
      }
      if (d > std::fabs(m_fPanY)) {
        m_fPanY -= static_cast<float>(m_mouseState.lY) * d * kMouseFactor;
        if (std::fabs(m_fPanY) >= d) m_fPanY *= 0.95f;
      }
    }
    if (bLeft && m_keys.shift) m_fAngleY += dx * kMouseFactor;
  }

  for (float* a : {&m_fAngleX, &m_fAngleZ}) {
    if (*a < -kAngleLimit) *a = -kAngleHold;
    if (*a > kAngleLimit) *a = kAngleHold;
  }
  if (m_fCameraDist < 0.0f) m_fCameraDist = 0.0f;

  if (m_keys.key1) m_nLightType = 0;
  if (m_keys.key2) m_nLightType = 1;
  if (m_keys.key3) m_nLightType = 2;

  const SceneCamera camera = SceneCameraOf(m_nSceneType);
  if (camera == SceneCamera::kPlane) {  // the plane keeps a fixed view
    m_fAngleX = -0.7853982f;
    m_fAngleZ = 0.0f;
    m_fAngleY = 0.0f;
    m_fPanZ = 0.0f;
  }

  m_matRotX = Matrix4::RotationX(m_fAngleX);
  m_matRotZ = Matrix4::RotationZ(m_fAngleZ);
  m_matRotY = Matrix4::RotationY(m_fAngleY);
  m_matPan = Matrix4::Translation(m_fPanX, m_fPanY, m_fPanZ);
  m_matWorld = m_matRotX * m_matRotZ * m_matRotY * m_matPan;
  m_matPathWorld = m_matWorld;

  const float d = m_fCameraDist;
  bool bTopLight = false;
  switch (camera) {
    case SceneCamera::kEmpty: m_vEyePos = Vector3{0.25f * d, 0.5f * d, -d}; break;
    case SceneCamera::kPlane:
      m_vEyePos = Vector3{0.0f, d, -d};
      bTopLight = true;
      break;
    case SceneCamera::kSteep:
      m_vEyePos = Vector3{0.05f * d, 0.79f * d, -0.75f * d};
      bTopLight = true;
      break;
    case SceneCamera::kOblique: m_vEyePos = Vector3{0.75f * d, 0.45f * d, -0.55f * d}; break;
  }
  m_matView = Matrix4::LookAtLH(m_vEyePos, Vector3{0, 0, 0}, Vector3{0, 1, 0});

  const float scale = SceneScale(kLightSceneSize);
  for (int i = 0; i < 3; ++i) m_lights[1].position[i] = kPointLightPosition[i] * scale;
  m_lights[2].position[0] = m_vEyePos.x;
  m_lights[2].position[1] = m_vEyePos.y;
  m_lights[2].position[2] = m_vEyePos.z;
  const Vector3 toOrigin = Normalize(Vector3{-m_vEyePos.x, -m_vEyePos.y, -m_vEyePos.z});
  m_lights[2].direction[0] = toOrigin.x;
  m_lights[2].direction[1] = toOrigin.y;
  m_lights[2].direction[2] = toOrigin.z;
  if (bTopLight) {
    m_lights[0].direction[0] = 0.6f;
    m_lights[0].direction[1] = -0.99f;
    m_lights[0].direction[2] = 0.29f;
  }
  return 0;
}

void DirXScene::ReadMouse() {
  if (!m_bMouseAcquired) {
    // Not acquired: nothing to read this time; take the mouse for the next read.
    m_mouseState = MouseState{};
    AcquireMouse();
    return;
  }
  m_mouseState.lX = m_pending.lX;
  m_mouseState.lY = m_pending.lY;
  m_mouseState.lZ = m_pending.lZ;
  m_mouseState.rgbButtons[0] = m_bLeftDown ? 0x80 : 0;
  m_mouseState.rgbButtons[1] = m_bRightDown ? 0x80 : 0;
  m_mouseState.rgbButtons[2] = m_mouseState.rgbButtons[3] = 0;
  m_pending = MouseState{};
}

void DirXScene::OnMouseMove() {
  if (m_bMouseTracked == 0) {
    m_bMouseTracked = 1;
    AcquireMouse();
    m_mouseState.lX = m_mouseState.lY = m_mouseState.lZ = 0;
  }
}

void DirXScene::OnMouseLeave() {
  UnacquireMouse();
  m_bMouseTracked = 0;
}

BOOL DirXScene::AcquireMouse() {
  if (!m_bMouseAcquired) m_pending = MouseState{};  // counts start from now
  m_bMouseAcquired = true;
  return TRUE;
}

BOOL DirXScene::UnacquireMouse() {
  m_bMouseAcquired = false;
  m_pending = MouseState{};
  return TRUE;
}

void DirXScene::FeedMouseMotion(int dx, int dy, int dWheel) {
  if (!m_bMouseAcquired) return;
  m_pending.lX += dx;
  m_pending.lY += dy;
  m_pending.lZ += dWheel;
}

void DirXScene::SetMouseButtons(bool bLeft, bool bRight) {
  m_bLeftDown = bLeft;
  m_bRightDown = bRight;
}

void DirXScene::SetZoom(float fZoom, float fDistance, float& fZoom3D) {
  m_fCameraDist = fDistance;
  fZoom3D = fZoom;
}

void DirXScene::OnZoom200(float& z) { SetZoom(2.0f, m_fSceneSize * 0.5f, z); }
void DirXScene::OnZoom150(float& z) { SetZoom(1.5f, m_fSceneSize / 1.5f, z); }
void DirXScene::OnZoom125(float& z) { SetZoom(1.25f, m_fSceneSize / 1.25f, z); }
void DirXScene::OnZoom100(float& z) { SetZoom(1.0f, m_fSceneSize, z); }
void DirXScene::OnZoom75(float& z) { SetZoom(0.75f, m_fSceneSize * 1.33f, z); }
void DirXScene::OnZoom50(float& z) { SetZoom(0.5f, m_fSceneSize + m_fSceneSize, z); }
void DirXScene::OnZoom25(float& z) { SetZoom(0.25f, m_fSceneSize * 4.0f, z); }

void DirXScene::OnZoomPlus(float& z) { SetZoom(z * 1.02f, m_fCameraDist * 0.98f, z); }
void DirXScene::OnZoomMinus(float& z) { SetZoom(z * 0.98f, m_fCameraDist * 1.02f, z); }

void DirXScene::OnZoomFactor(float& z) {
  if (!m_zoomPrompt) return;
  const std::optional<double> percent = m_zoomPrompt(static_cast<double>(z) * 100.0);
  if (!percent || !(*percent > 0.0)) return;
  const float zoom = static_cast<float>(*percent / 100.0);
  SetZoom(zoom, m_fSceneSize / zoom, z);
}

void DirXScene::OnDefault3D(const CMagnet* pMagnet, int nType, float& fZoom3D) {
  m_nSceneType = nType;
  m_fCameraDist = GetSceneSize(nType == 0 ? nullptr : pMagnet, nType);
  m_fAngleX = m_fAngleY = m_fAngleZ = 0.0f;
  m_fPanX = m_fPanY = m_fPanZ = 0.0f;
  UpdateScene(fZoom3D);
}
