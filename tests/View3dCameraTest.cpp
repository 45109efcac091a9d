// The 3D view's scene building and camera control without a GPU: scene sizes, mouse rotate,
// pan and wheel zoom with their factors and clamps, the zoom commands, the light keys, the
// frame text layout, the matrix conventions, the planes and the lights at every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "support/RecordLimitCases.h"
#include "view3d/CCoordSysX.h"
#include "view3d/CMagKoerpX.h"
#include "view3d/CPathCircX.h"
#include "view3d/CPathLinX.h"
#include "view3d/DirXScene.h"
#include "view3d/Matrix4.h"

namespace {

// A cylinder of type 2: outer radius ro, height h.
struct Cylinder {
  CMuZyl m;
  Cylinder(double ro, double h, int pathType = 1) {
    m.m_dInnerRadius = ro / 2;
    m.m_dOuterRadius = ro;
    m.m_dHeight = h;
    m.m_dRemanence = 1.2;
    m.m_nPoles = 4;
    m.m_nPathType = pathType;
    m.m_dMeasRadius = ro * 1.2;
    m.m_dEndZ = 10;
  }
};

// A scene with the mouse over the view (tracked), built for `type`.
struct TrackedScene {
  DirXScene s;
  float zoom = 1.0f;  // the document's zoom
  TrackedScene(const CMagnet* pMagnet, int type) {
    s.SetupScene(nullptr, pMagnet, type, zoom, 800, 600);
    s.OnMouseMove();
  }
  // One frame with this motion and these buttons.
  void Frame(int dx, int dy, int dw, bool left = false, bool right = false) {
    s.SetMouseButtons(left, right);
    s.FeedMouseMotion(dx, dy, dw);
    s.UpdateScene(zoom);
  }
};

}  // namespace

TEST(SceneBuilding, EmptySceneAndType2) {
  DirXScene s;
  float zoom = 1.0f;
  s.SetupScene(nullptr, nullptr, 0, zoom, 800, 600);
  EXPECT_EQ(s.m_nSceneType, 0);
  EXPECT_FLOAT_EQ(s.m_fSceneSize, 57.5f);
  EXPECT_FLOAT_EQ(s.m_fCameraDist, 57.5f);
  ASSERT_NE(s.m_pBody, nullptr);
  EXPECT_EQ(s.m_pBody->m_nVertices, 18432u);
  ASSERT_NE(dynamic_cast<CPathCircX*>(s.m_pPath), nullptr);
  ASSERT_NE(s.m_pAxes, nullptr);
  EXPECT_TRUE(s.AxesShown());  // always in the empty scene
  EXPECT_EQ(s.m_strDescription.rfind("Software for the Fast", 0), 0u);
  EXPECT_EQ(s.m_strNorthLabel, "North pole");
  // The axes were built for 57.5 / 1.25 = 46: the +x tip at 0.05625 x 46.
  float maxX = 0;
  for (const Vertex& v : s.m_pAxes->m_vertices) maxX = std::max(maxX, v.pos[0]);
  EXPECT_NEAR(maxX, 0.05625f * 46.0f, 1e-4f);

  Cylinder c(10, 30, 0);
  zoom = 2.0f;
  s.m_fAngleX = 0.3f;
  s.m_fPanX = 4.0f;
  s.SetupScene(nullptr, &c.m, 2, zoom, 800, 600);
  EXPECT_EQ(s.m_nSceneType, 2);
  EXPECT_FLOAT_EQ(s.m_fSceneSize, 150.0f);
  EXPECT_FLOAT_EQ(s.m_fCameraDist, 75.0f);
  EXPECT_NE(dynamic_cast<CPathLinX*>(s.m_pPath), nullptr);  // the body's path type is 0
  EXPECT_FALSE(s.AxesShown());
  // A rebuild keeps the user's camera.
  EXPECT_FLOAT_EQ(s.m_fAngleX, 0.3f);
  EXPECT_FLOAT_EQ(s.m_fPanX, 4.0f);
  s.OnCoordinateSystem();
  EXPECT_TRUE(s.AxesShown());
  // A type outside 0..18 keeps the scene.
  CMagKoerpX* body = s.m_pBody;
  s.BuildScene(nullptr, &c.m, 19, zoom);
  EXPECT_EQ(s.m_pBody, body);
}

TEST(CameraControl, WheelStepDependsOnTheSceneSize) {
  struct Case {
    double ro, h;
    float step;  // distance per wheel count
  };
  for (const Case k : {Case{10, 30, 5 * 0.003f}, Case{50, 10, 25 * 0.003f}}) {
    Cylinder c(k.ro, k.h);
    TrackedScene t(&c.m, 2);
    const float d0 = t.s.m_fCameraDist;
    t.Frame(0, 0, 1);
    EXPECT_NEAR(t.s.m_fCameraDist - d0, k.step, 1e-4f);
    EXPECT_FLOAT_EQ(t.zoom, t.s.m_fSceneSize / t.s.m_fCameraDist);
  }
}

TEST(CameraControl, WheelZoomIsClamped) {
  Cylinder c(10, 30);
  TrackedScene t(&c.m, 2);
  t.Frame(0, 0, -6000);  // in to distance 60: zoom 2.5
  EXPECT_FLOAT_EQ(t.zoom, 2.5f);
  EXPECT_FLOAT_EQ(t.s.m_fCameraDist, 150.0f / 2.5f);
  t.Frame(0, 0, 1);
  EXPECT_FLOAT_EQ(t.s.m_fCameraDist, 60.015f);
  // So fast inwards that the eye would pass the centre: still the closest zoom.
  t.Frame(0, 0, -100000);
  EXPECT_FLOAT_EQ(t.zoom, 2.5f);
  EXPECT_FLOAT_EQ(t.s.m_fCameraDist, 60.0f);
  t.Frame(0, 0, 10000000);  // far out
  EXPECT_FLOAT_EQ(t.zoom, 0.1001f);
  EXPECT_FLOAT_EQ(t.s.m_fCameraDist, 1500.0f);
}

TEST(CameraControl, LeftDragRotatesAndStopsNearPi) {
  Cylinder c(10, 30);
  TrackedScene t(&c.m, 2);
  t.Frame(10, 20, 0, true);
  EXPECT_NEAR(t.s.m_fAngleZ, 10 * 0.003f, 1e-6f);
  EXPECT_NEAR(t.s.m_fAngleX, 20 * 0.003f, 1e-6f);
  t.Frame(5000, -5000, 0, true);
  EXPECT_FLOAT_EQ(t.s.m_fAngleZ, 3.1414928f);
  EXPECT_FLOAT_EQ(t.s.m_fAngleX, -3.1414928f);
  // With SHIFT the horizontal motion turns about y, without limit.
  t.s.m_keys.shift = true;
  t.Frame(5000, 0, 0, true);
  EXPECT_NEAR(t.s.m_fAngleY, 15.0f, 1e-4f);
  EXPECT_FLOAT_EQ(t.s.m_fAngleZ, 3.1414928f);
}

TEST(CameraControl, MotionWithoutButtonsOrTrackingMovesNothing) {
  Cylinder c(10, 30);
  TrackedScene t(&c.m, 2);
  t.Frame(40, 40, 0);
  EXPECT_EQ(t.s.m_fAngleX, 0.0f);
  EXPECT_EQ(t.s.m_fPanX, 0.0f);
  t.s.OnMouseLeave();
  t.Frame(40, 40, 120, true, true);
  EXPECT_EQ(t.s.m_fAngleX, 0.0f);
  EXPECT_EQ(t.s.m_fPanX, 0.0f);
  EXPECT_FLOAT_EQ(t.s.m_fCameraDist, 150.0f);
  // A file dialog releases the mouse: motion meanwhile is not kept.
  t.s.OnMouseMove();
  t.s.UnacquireMouse();
  t.s.FeedMouseMotion(100, 0, 0);
  t.s.AcquireMouse();
  t.Frame(0, 0, 0, true);
  EXPECT_EQ(t.s.m_fAngleZ, 0.0f);
}

TEST(CameraControl, RightDragPansUpToTheDistance) {
  Cylinder c(10, 30);
  TrackedScene t(&c.m, 2);
  t.Frame(10, 10, 0, false, true);
  EXPECT_NEAR(t.s.m_fPanX, 10 * 150 * 0.003f, 1e-4f);
  EXPECT_NEAR(t.s.m_fPanY, -10 * 150 * 0.003f, 1e-4f);
  t.Frame(1000, 0, 0, false, true);
  // Past the distance it is pulled back by 0.95 and grows no further.
  const float held = t.s.m_fPanX;
  EXPECT_LT(held, 150.0f * 1.0f + 4.5f + 450.0f);
  EXPECT_NEAR(held, (4.5f + 450.0f) * 0.95f, 1e-3f);
  t.Frame(10, 0, 0, false, true);
  EXPECT_FLOAT_EQ(t.s.m_fPanX, held);
}

TEST(CameraControl, ZoomCommands) {
  Cylinder c(10, 30);
  DirXScene s;
  float zoom = 1.0f;
  s.SetupScene(nullptr, &c.m, 2, zoom, 800, 600);
  struct Case {
    void (DirXScene::*op)(float&);
    float zoom, dist;
  };
  const Case cases[] = {
      {&DirXScene::OnZoom200, 2.0f, 75.0f},   {&DirXScene::OnZoom150, 1.5f, 100.0f},
      {&DirXScene::OnZoom125, 1.25f, 120.0f}, {&DirXScene::OnZoom100, 1.0f, 150.0f},
      {&DirXScene::OnZoom75, 0.75f, 199.5f},  {&DirXScene::OnZoom50, 0.5f, 300.0f},
      {&DirXScene::OnZoom25, 0.25f, 600.0f}};
  for (const Case& k : cases) {
    (s.*k.op)(zoom);
    EXPECT_FLOAT_EQ(zoom, k.zoom);
    EXPECT_FLOAT_EQ(s.m_fCameraDist, k.dist);
  }
  s.OnZoomPlus(zoom);
  EXPECT_FLOAT_EQ(zoom, 0.25f * 1.02f);
  EXPECT_FLOAT_EQ(s.m_fCameraDist, 600.0f * 0.98f);
  s.OnZoomMinus(zoom);
  EXPECT_FLOAT_EQ(zoom, 0.25f * 1.02f * 0.98f);
  EXPECT_FLOAT_EQ(s.m_fCameraDist, 600.0f * 0.98f * 1.02f);

  // After "75%" a frame with the mouse over the view derives the zoom from the distance.
  s.OnZoom75(zoom);
  s.OnMouseMove();
  s.UpdateScene(zoom);
  EXPECT_NEAR(zoom, 1.0f / 1.33f, 1e-5f);
  EXPECT_EQ(static_cast<int>(zoom * 100), 75);
}

TEST(CameraControl, ZoomFactorDialog) {
  Cylinder c(10, 30);
  DirXScene s;
  float zoom = 1.25f;
  s.SetupScene(nullptr, &c.m, 2, zoom, 800, 600);
  double shown = 0;
  std::optional<double> answer = 50.0;
  // clang-format off
  s.m_zoomPrompt = [&](double percent) { shown = percent; return answer; };
  // clang-format on
  s.OnZoomFactor(zoom);
  EXPECT_DOUBLE_EQ(shown, 125.0);
  EXPECT_FLOAT_EQ(zoom, 0.5f);
  EXPECT_FLOAT_EQ(s.m_fCameraDist, 300.0f);
  answer.reset();  // Cancel
  s.OnZoomFactor(zoom);
  EXPECT_FLOAT_EQ(zoom, 0.5f);
  EXPECT_FLOAT_EQ(s.m_fCameraDist, 300.0f);
}

TEST(CameraControl, Default3DResetsTheCamera) {
  Cylinder c(10, 30);
  TrackedScene t(&c.m, 2);
  t.s.OnMouseLeave();
  t.s.OnZoom200(t.zoom);
  t.s.m_fAngleX = 1.0f;
  t.s.m_fPanY = 3.0f;
  t.s.OnDefault3D(&c.m, 2, t.zoom);
  EXPECT_FLOAT_EQ(t.s.m_fCameraDist, 150.0f);
  EXPECT_EQ(t.s.m_fAngleX, 0.0f);
  EXPECT_EQ(t.s.m_fPanY, 0.0f);
  EXPECT_FLOAT_EQ(t.zoom, 2.0f);  // until the mouse is over the view again
  t.s.OnMouseMove();
  t.s.UpdateScene(t.zoom);
  EXPECT_FLOAT_EQ(t.zoom, 1.0f);
}

TEST(CameraControl, LightKeysAndOptionFlags) {
  DirXScene s;
  float zoom = 1.0f;
  s.SetupScene(nullptr, nullptr, 0, zoom, 800, 600);
  EXPECT_EQ(s.m_nLightType, 0);
  s.m_keys.key3 = true;
  s.UpdateScene(zoom);
  EXPECT_EQ(s.m_nLightType, 2);
  s.m_keys.key2 = true;  // 3 is tested last and wins
  s.UpdateScene(zoom);
  EXPECT_EQ(s.m_nLightType, 2);
  s.m_keys = KeyState{};
  s.UpdateScene(zoom);
  EXPECT_EQ(s.m_nLightType, 2);  // the light stays after the key is released
  // The spot light follows the eye.
  EXPECT_FLOAT_EQ(s.m_lights[2].position[2], s.m_vEyePos.z);

  EXPECT_FALSE(s.ArrowsEnabled());
  EXPECT_EQ(s.BodyBlendFactor(), 1.0f);
  s.OnTransparency();
  EXPECT_FLOAT_EQ(s.BodyBlendFactor(), 0.4f);
  EXPECT_FALSE(s.ArrowsShown());  // only for the cuboid kit
}

TEST(CameraControl, TwoDimensionalMachinesKeepAFixedView) {
  DirXScene s;
  float zoom = 1.0f;
  s.SetupScene(nullptr, nullptr, 6, zoom, 800, 600);
  s.OnMouseMove();
  s.SetMouseButtons(true, false);
  s.FeedMouseMotion(100, 100, 0);
  s.UpdateScene(zoom);
  EXPECT_FLOAT_EQ(s.m_fAngleX, -0.7853982f);
  EXPECT_EQ(s.m_fAngleZ, 0.0f);
  EXPECT_FLOAT_EQ(s.m_lights[0].direction[1], -0.99f);
}

// Where the camera stands for each type's body (per unit of camera distance), whether the
// scene is lit from the top, and which type may show the magnetisation arrows: written out
// here apart from the body table.
TEST(CameraControl, EachTypeIsSeenFromItsOwnPlace) {
  struct Eye {
    float x, y, z;
    bool bTopLight;
  };
  const Eye empty{0.25f, 0.5f, -1.0f, false}, oblique{0.75f, 0.45f, -0.55f, false},
      steep{0.05f, 0.79f, -0.75f, true}, plane{0.0f, 1.0f, -1.0f, true};
  const Eye eyes[19] = {empty,   oblique, oblique, steep, oblique, steep, plane,
                        plane,   oblique, oblique, steep, steep,   steep, steep,
                        oblique, oblique, oblique, steep, steep};
  for (int nType = 0; nType <= 18; ++nType) {
    SCOPED_TRACE(nType);
    DirXScene s;
    float zoom = 1.0f;
    s.SetupScene(nullptr, nullptr, nType, zoom, 800, 600);
    s.UpdateScene(zoom);
    const float d = s.m_fCameraDist;
    ASSERT_GT(d, 0.0f);
    EXPECT_FLOAT_EQ(s.m_vEyePos.x / d + 1.0f, eyes[nType].x + 1.0f);
    EXPECT_FLOAT_EQ(s.m_vEyePos.y / d, eyes[nType].y);
    EXPECT_FLOAT_EQ(s.m_vEyePos.z / d, eyes[nType].z);
    EXPECT_EQ(s.m_lights[0].direction[1] == -0.99f, eyes[nType].bTopLight);
    EXPECT_EQ(s.ArrowsEnabled(), nType == 18);
  }
}

TEST(FrameTexts, FontHeightsAndPositions) {
  struct Case {
    int h, text, title;
  };
  for (const Case c :
       {Case{700, 16, 24}, Case{595, 16, 24}, Case{500, 14, 21}, Case{350, 10, 15}}) {
    const FrameTextLayout t = ComputeFrameTextLayout(800, c.h);
    EXPECT_EQ(t.textFontHeight, c.text) << c.h;
    EXPECT_EQ(t.titleFontHeight, c.title) << c.h;
  }
  const FrameTextLayout t = ComputeFrameTextLayout(800, 600);
  EXPECT_EQ(t.left, 10);
  EXPECT_EQ(t.legendStep, 80);
  EXPECT_EQ(t.titleTop, 6);
  EXPECT_EQ(t.descriptionTop, 36);
  EXPECT_EQ(t.legendTop, 570);
}

// The camera of a type-2 scene looks at the origin from above the +x, -z side: the origin
// projects to the centre, scene +y (the magnet's axis) upwards on the screen.
TEST(CameraMatrices, LeftHandedRowVectorProjection) {
  Cylinder c(10, 30);
  DirXScene s;
  float zoom = 1.0f;
  s.SetupScene(nullptr, &c.m, 2, zoom, 800, 600);
  s.UpdateScene(zoom);
  const Matrix4 vp = s.m_matWorld * s.m_matView * s.m_matProj;
  const Vector3 o = TransformCoord(Vector3{0, 0, 0}, vp);
  EXPECT_NEAR(o.x, 0.0f, 1e-5f);
  EXPECT_NEAR(o.y, 0.0f, 1e-5f);
  EXPECT_GT(o.z, 0.0f);
  EXPECT_LT(o.z, 1.0f);
  EXPECT_GT(TransformCoord(Vector3{0, 10, 0}, vp).y, 0.05f);
  // The world matrix turns x first, then z, then y, then pans.
  s.m_fAngleX = 0.5f;
  s.m_fPanX = 7.0f;
  s.UpdateScene(zoom);
  const Vector3 p = TransformCoord(Vector3{0, 1, 0}, s.m_matWorld);
  EXPECT_NEAR(p.x, 7.0f, 1e-5f);
  EXPECT_NEAR(p.y, std::cos(0.5f), 1e-5f);
  EXPECT_NEAR(p.z, std::sin(0.5f), 1e-5f);
}

// The near and far planes follow the scene: a ring of any size the dialogs accept, from
// 1e-6 mm to 1e6 mm, lies between them at every zoom the wheel reaches, seen from its own
// camera, and its nearest and farthest corners stay apart in a 24-bit depth buffer. Fixed
// planes (1 and 30000 mm) lose the largest rings behind the far plane and squash the smallest
// before the near one.
TEST(CameraMatrices, EverySizeLiesBetweenTheNearAndFarPlanes) {
  for (const double ro : {1e-6, 12.5, 999999.0}) {
    Cylinder c(ro, ro);
    for (float zoom : {0.1001f, 1.0f, 2.5f}) {
      SCOPED_TRACE(testing::Message() << "outer radius " << ro << ", zoom " << zoom);
      DirXScene s;
      s.SetupScene(nullptr, &c.m, 2, zoom, 800, 600);
      s.UpdateScene(zoom);
      const Matrix4 vp = s.m_matWorld * s.m_matView * s.m_matProj;
      // The corners of the ring's box (scene y along the axis) and its path.
      const float r = static_cast<float>(ro), y = static_cast<float>(ro / 2);
      const float rm = static_cast<float>(c.m.m_dMeasRadius);
      std::vector<Vector3> points = {{0, 0, 0}, {rm, 0, 0}, {-rm, 0, 0}, {0, 0, rm}, {0, 0, -rm}};
      for (float sx : {-r, r})
        for (float sy : {-y, y})
          for (float sz : {-r, r}) points.push_back({sx, sy, sz});
      float nearest = 1.0f, farthest = 0.0f;
      for (const Vector3& p : points) {
        const std::array<float, 4> q = Transform4(p, vp);
        ASSERT_GT(q[3], 0.0f);
        const float depth = q[2] / q[3];
        EXPECT_GT(depth, 0.0f) << p.x << " " << p.y << " " << p.z;
        EXPECT_LT(depth, 1.0f) << p.x << " " << p.y << " " << p.z;
        nearest = std::min(nearest, depth), farthest = std::max(farthest, depth);
      }
      EXPECT_GT(farthest - nearest, 16.0f / (1 << 24));
    }
  }
}

// The lights reach every body as they do at ordinary sizes: the point light (key 2) stands
// outside the body's box, within a scene size of its centre, and reaches every vertex; the spot
// light (key 3), at the eye, reaches every vertex from the farthest zoom of the wheel. For every
// type's valid record, and the same scaled as a whole to its largest and its smallest lengths.
// A point light inside a body lights only faces turned away from the eye, one that falls short
// leaves the rest in its ambient light (the body drawn flat), and one a million scene sizes
// away lights it as a parallel light.
TEST(SceneLights, ThePointAndSpotLightsReachEveryBodyAtEverySize) {
  for (const record_limits::TypeCase& t : record_limits::RecordLimitCases()) {
    const auto [largest, smallest] = record_limits::EndFactors(t);
    for (const double k : {1.0, largest, smallest}) {
      SCOPED_TRACE(testing::Message() << "type " << t.nType << ", lengths times " << k);
      std::unique_ptr<CMagnet> m(t.make());
      t.valid(*m);
      record_limits::ScaleLengths(t, *m, k);
      DirXScene s;
      float zoom = 0.1001f;
      s.SetupScene(nullptr, m.get(), t.nType, zoom, 800, 600);
      s.UpdateScene(zoom);
      s.m_pBody->BuildMesh(m.get());  // the mesh again: the upload freed it
      const Light& point = s.m_lights[1];
      const Light& spot = s.m_lights[2];
      const Vector3 p{point.position[0], point.position[1], point.position[2]};
      // The point light in the body's own frame (the lights stay while the world turns).
      const Matrix4 toBody = Matrix4::Translation(-s.m_fPanX, -s.m_fPanY, -s.m_fPanZ) *
                             Matrix4::RotationY(-s.m_fAngleY) * Matrix4::RotationZ(-s.m_fAngleZ) *
                             Matrix4::RotationX(-s.m_fAngleX);
      const std::array<float, 4> b = Transform4(p, toBody);
      Vector3 lo3{INFINITY, INFINITY, INFINITY}, hi3{-INFINITY, -INFINITY, -INFINITY};
      float farthestFromPoint = 0.0f, farthestFromSpot = 0.0f;
      for (const Vertex& v : s.m_pBody->m_vertices) {
        if (v.normal[0] == 0.0f && v.normal[1] == 0.0f && v.normal[2] == 0.0f) continue;  // unused
        const float* q = v.pos;
        lo3 = {std::min(lo3.x, q[0]), std::min(lo3.y, q[1]), std::min(lo3.z, q[2])};
        hi3 = {std::max(hi3.x, q[0]), std::max(hi3.y, q[1]), std::max(hi3.z, q[2])};
        // The reach is asked of the magnet; a soft-magnetic plate is drawn as a wide floor.
        if (v.diffuse[0] == kIronMaterial[0] && v.diffuse[1] == kIronMaterial[1]) continue;
        const std::array<float, 4> w = Transform4(Vector3{q[0], q[1], q[2]}, s.m_matWorld);
        auto from = [&](const float* l) {
          return std::hypot(w[0] - l[0], w[1] - l[1], w[2] - l[2]);
        };
        farthestFromPoint = std::max(farthestFromPoint, from(point.position));
        farthestFromSpot = std::max(farthestFromSpot, from(spot.position));
      }
      ASSERT_TRUE(lo3.x <= hi3.x) << "no body";
      const bool inside = b[0] >= lo3.x && b[0] <= hi3.x && b[1] >= lo3.y && b[1] <= hi3.y &&
                          b[2] >= lo3.z && b[2] <= hi3.z;
      EXPECT_FALSE(inside) << "the point light at " << b[0] << " " << b[1] << " " << b[2]
                           << " in the box " << lo3.x << " " << lo3.y << " " << lo3.z << " .. "
                           << hi3.x << " " << hi3.y << " " << hi3.z;
      EXPECT_LE(std::hypot(p.x, p.y, p.z), s.m_fSceneSize);
      EXPECT_LE(farthestFromPoint, point.range);
      EXPECT_LE(farthestFromSpot, spot.range);
    }
  }
}
