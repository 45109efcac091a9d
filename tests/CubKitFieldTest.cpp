// The cuboid kit's field: the corner kernels at their regularised points, one block in every
// direction against the closed form of a homogeneously magnetised cuboid written here, several
// blocks as the sum of their fields, the field turning with the magnetisation, and the
// computation on both paths.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubKit/CubKitField.h"
#include "support/ComputingDocTest.h"
#include "support/ComputingTestMagnet.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"

namespace {

struct V3 {
  double c[3] = {0, 0, 0};
  double& operator[](int i) { return c[i]; }
  double operator[](int i) const { return c[i]; }
};

// ---- reference: the homogeneously magnetised cuboid ----------------------------------------
//
// A face charge sigma on the rectangle [p1, p2] x [q1, q2] in the plane n = c gives
//   B = sigma / (4 pi) integral (P - Q) / |P - Q|^3 dA,
// whose antiderivatives over the corners (u = p - p', v = q - q', w = n - c) are
//   along p: -ln(v + R),  along q: -ln(u + R),  normal: atan(u v / (w R)),
// summed with the signs (-1)^(i+j) over the corners (u_i, v_j). ln(v + R) is taken as
// ln((u^2 + w^2) / (R - v)) for negative v, where v + R cancels.
double LnPlusR(double v, double rho2, double r) {
  return v >= 0 ? std::log(v + r) : std::log(rho2 / (r - v));
}

V3 FaceField(int axis, double c, double p1, double p2, double q1, double q2, double sigma,
             const V3& point) {
  const int a = axis == 0 ? 1 : 0, b = axis == 2 ? 1 : 2;
  const double w = point[axis] - c;
  double ip = 0, iq = 0, in = 0;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double s = (i + j) % 2 == 0 ? 1.0 : -1.0;
      const double u = point[a] - (i == 0 ? p1 : p2), v = point[b] - (j == 0 ? q1 : q2);
      const double r = std::sqrt(u * u + v * v + w * w);
      ip += s * -LnPlusR(v, u * u + w * w, r);
      iq += s * -LnPlusR(u, v * v + w * w, r);
      in += s * std::atan(u * v / (w * r));
    }
  V3 out;
  out[a] = sigma / (4 * kPi) * ip;
  out[b] = sigma / (4 * kPi) * iq;
  out[axis] = sigma / (4 * kPi) * in;
  return out;
}

// The cuboid [lo, lo + len] with the polarisation j (T) at point (outside, off the face planes).
V3 Cuboid(const V3& lo, const V3& len, const V3& j, const V3& point) {
  V3 b;
  for (int axis = 0; axis < 3; ++axis) {
    const int a = axis == 0 ? 1 : 0, q = axis == 2 ? 1 : 2;
    for (int side = 0; side < 2; ++side) {
      const V3 f = FaceField(axis, lo[axis] + side * len[axis], lo[a], lo[a] + len[a], lo[q],
                             lo[q] + len[q], side == 1 ? j[axis] : -j[axis], point);
      for (int k = 0; k < 3; ++k) b[k] += f[k];
    }
  }
  return b;
}

V3 Direction(double br, double alphaDeg, double gammaDeg) {
  const double a = alphaDeg * kPi / 180, g = gammaDeg * kPi / 180;
  return {{br * std::sin(g) * std::cos(a), br * std::sin(g) * std::sin(a), br * std::cos(g)}};
}

V3 Kit(const std::vector<cubkit::KitBlock>& blocks, const V3& p) {
  const Vec3 b = cubkit::KitField(cubkit::KitFaces(blocks), {p[0], p[1], p[2]});
  return {{b.x, b.y, b.z}};
}

V3 Reference(const cubkit::KitBlock& k, const V3& p) {
  return Cuboid({{k.x, k.y, k.z}}, {{k.lx, k.ly, k.lz}},
                Direction(k.dRemanence, k.dAlpha, k.dGamma), p);
}

void ExpectNear(const V3& a, const V3& b, double tol) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tol) << "component " << k;
}

}  // namespace

TEST(CubKitKernels, RegularisedCornersAndTheirPlainValues) {
  // Plain values: atan(1/sqrt 3) = pi/6 and ln(1 + sqrt 3).
  EXPECT_NEAR(CCubKit::AtanKernelX(1, 1, 1, 0, 0, 0), 0.5235988, 1e-7);
  EXPECT_NEAR(CCubKit::LogKernelY(1, 1, 1, 0, 0, 0), 1.0050525, 1e-7);
  // dx = 0: the regularisation keeps the kernel finite, and Sign(0) is +1 for both dz.
  EXPECT_NEAR(CCubKit::AtanKernelX(0, 1, 1, 0, 0, 0), 1.5707822, 1e-7);
  EXPECT_NEAR(CCubKit::AtanKernelX(0, 1, -1, 0, 0, 0), 1.5707822, 1e-7);
  // On the line of an edge behind the corner: finite, not minus infinity.
  EXPECT_NEAR(CCubKit::LogKernelY(0, -3, 0, 0, 0, 0), -24.81761, 1e-5);
  // Every kernel is that of the coordinate differences only.
  EXPECT_EQ(CCubKit::AtanKernelZ(3, 5, 7, 1, 2, 3), CCubKit::AtanKernelZ(2, 3, 4, 0, 0, 0));
  EXPECT_EQ(CCubKit::LogKernelX(3, 5, 7, 1, 2, 3), std::log(2 + std::sqrt(29.0)));
}

TEST(CubKitKernels, CornerSumsOfAFaceAreItsField) {
  // The face z = 2 of [0, 4] x [-1, 3], sigma 1.3 T: the corner sums of the kernel table.
  const double sigma = 1.3, xs[2] = {0, 4}, ys[2] = {-1, 3}, zf = 2;
  for (const V3& p : {V3{{5, 6, 7}}, V3{{1, 1, 2.5}}, V3{{-3, 0.5, -1}}}) {
    double b[3] = {0, 0, 0};
    for (int m = 0; m < 2; ++m)
      for (int n = 0; n < 2; ++n) {
        const double w = m == n ? 1.0 : -1.0;
        b[0] += w * -CCubKit::LogKernelY(p[0], p[1], p[2], xs[m], ys[n], zf);
        b[1] += w * -CCubKit::LogKernelX(p[0], p[1], p[2], xs[m], ys[n], zf);
        b[2] += w * CCubKit::AtanKernelZ(p[0], p[1], p[2], xs[m], ys[n], zf);
      }
    const V3 ref = FaceField(2, zf, 0, 4, -1, 3, sigma, p);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(sigma / (4 * kPi) * b[k], ref[k], 1e-13);
  }
}

TEST(CubKitField, OneBlockInEveryDirectionIsTheMagnetisedCuboid) {
  // Block [-3, 7] x [1, 5] x [-2, 0], Br 1.17 T; points far, near faces (where the face
  // integrals peak), beside edges and corners, and in the planes of faces beside the block.
  // clang-format off
  const double dirs[][2] = {{0, 0},   {0, 180},   {0, 90},   {90, 90},  {-90, 90}, {30, 45},
                            {200, 135}, {-359.99, 17}, {359.99, 180}, {123, 77}};
  const V3 points[] = {{{20, -30, 15}},  {{2, 3, 0.001}},    {{2, 3, -2.0005}}, {{7.0002, 3, -1}},
                       {{-3.0001, 1.5, -0.5}}, {{2, 5.0003, -1}}, {{2, 0.9999, -1}},
                       {{7.001, 5.001, 0.001}}, {{-4, 3, 0.0}},  {{2, 3, 40}}};
  // clang-format on
  for (const auto& d : dirs) {
    const cubkit::KitBlock block{-3, 1, -2, 10, 4, 2, 1.17, d[0], d[1]};
    for (const V3& p : points) {
      SCOPED_TRACE(::testing::Message() << "alpha " << d[0] << ", gamma " << d[1] << " at (" << p[0]
                                        << ", " << p[1] << ", " << p[2] << ")");
      ExpectNear(Kit({block}, p), Reference(block, p), 1e-11);
    }
  }
  // A micrometre above the middle of the top face of a long bar the face's charge gives half
  // the polarisation (the far bottom face takes 1e-7 T of it).
  const cubkit::KitBlock bar{-5, -5, -10000, 10, 10, 10000, 1.2, 0, 0};
  EXPECT_NEAR(Kit({bar}, {{0, 0, 1e-3}})[2], 0.6, 2e-4);
}

TEST(CubKitField, TheCubeOnItsAxesAndTheDirectionsItTakes) {
  // The 10 mm cube about the origin, 1 T: on each axis 10 mm out, the field along the
  // magnetisation is (1/pi) (atan(25/(5 sqrt 75)) - atan(25/(15 sqrt 275))) = 0.1347824 T.
  const double onAxis =
      (std::atan(25 / (5 * std::sqrt(75.0))) - std::atan(25 / (15 * std::sqrt(275.0)))) / kPi;
  EXPECT_NEAR(onAxis, 0.1347824, 1e-7);
  auto cube = [](double alpha, double gamma) {
    return cubkit::KitBlock{-5, -5, -5, 10, 10, 10, 1, alpha, gamma};
  };
  ExpectNear(Kit({cube(0, 0)}, {{0, 0, 10}}), {{0, 0, onAxis}}, 1e-12);
  ExpectNear(Kit({cube(0, 180)}, {{0, 0, 10}}), {{0, 0, -onAxis}}, 1e-12);
  ExpectNear(Kit({cube(0, 90)}, {{10, 0, 0}}), {{onAxis, 0, 0}}, 1e-12);
  ExpectNear(Kit({cube(90, 90)}, {{0, 10, 0}}), {{0, onAxis, 0}}, 1e-12);
  // -90 and 270 degrees are one direction.
  ExpectNear(Kit({cube(-90, 90)}, {{3, -12, 4}}), Kit({cube(270, 90)}, {{3, -12, 4}}), 1e-15);
}

TEST(CubKitField, TurningTheDirectionTurnsTheField) {
  // The field is linear in the polarisation: a block in the direction (alpha, gamma) gives
  // the components of that direction times the fields of the block along x, y and z.
  const V3 p{{4, -9, 6}};
  auto block = [](double alpha, double gamma) {
    return cubkit::KitBlock{-2, -1, -3, 4, 2, 6, 0.8, alpha, gamma};
  };
  const V3 bx = Kit({block(0, 90)}, p), by = Kit({block(90, 90)}, p), bz = Kit({block(0, 0)}, p);
  for (const auto& d : {std::pair{0.0, 30.0}, {45.0, 90.0}, {-120.0, 150.0}, {300.0, 10.0}}) {
    const V3 u = Direction(1, d.first, d.second);
    V3 expected;
    for (int k = 0; k < 3; ++k) expected[k] = u[0] * bx[k] + u[1] * by[k] + u[2] * bz[k];
    ExpectNear(Kit({block(d.first, d.second)}, p), expected, 1e-14);
  }
  // A quarter turn of the magnetisation about z, with the block symmetric about z and the
  // point turned with it, turns the field the same way.
  const cubkit::KitBlock square0{-3, -3, 0, 6, 6, 2, 1, 20, 60},
      square90{-3, -3, 0, 6, 6, 2, 1, 110, 60};
  const V3 b0 = Kit({square0}, {{7, 2, 5}}), b90 = Kit({square90}, {{-2, 7, 5}});
  ExpectNear(b90, {{-b0[1], b0[0], b0[2]}}, 1e-14);
}

TEST(CubKitField, ADirectionAtQuarterTurnsIsExact) {
  // Every direction entered in whole quarter turns (alpha -360 .. 360, gamma 0, 90, 180) has
  // the components 0 and +-Br exactly, so that the faces along it carry no charge: a block
  // along an axis has two charged faces. Rounded to radians, sin 180 and cos 90 degrees left
  // about 1e-16 of Br on four more.
  const double br = 1.17;
  for (int a = -4; a <= 4; ++a)
    for (int g = 0; g <= 2; ++g) {
      const double alpha = 90.0 * a, gamma = 90.0 * g;
      SCOPED_TRACE(::testing::Message() << "alpha " << alpha << ", gamma " << gamma);
      const int ca[4] = {1, 0, -1, 0}, sa[4] = {0, 1, 0, -1};  // of alpha, by quarter turn
      const int q = ((a % 4) + 4) % 4;
      // clang-format off
      const double want[3] = {g == 1 ? br * ca[q] : 0.0, g == 1 ? br * sa[q] : 0.0,
                              g == 0 ? br : g == 2 ? -br : 0.0};
      // clang-format on
      const cubkit::KitBlock block{-1, -2, -3, 2, 4, 6, br, alpha, gamma};
      const Vec3 j = cubkit::Polarisation(block);
      for (int c = 0; c < 3; ++c) EXPECT_EQ(j[c], want[c]) << "component " << c;
      EXPECT_EQ(cubkit::KitFaces({block}).size(), 2u);
    }
  // Only a whole quarter turn is exact: a nanodegree off, the small component is the angle's.
  const Vec3 near = cubkit::Polarisation({0, 0, 0, 1, 1, 1, 1.0, 90 + 1e-9, 90 - 1e-9});
  EXPECT_NEAR(near.x, -1e-9 * kPi / 180, 1e-15);
  EXPECT_NEAR(near.z, 1e-9 * kPi / 180, 1e-15);
  EXPECT_EQ(cubkit::KitFaces({{0, 0, 0, 1, 1, 1, 1.0, 90 + 1e-9, 90 - 1e-9}}).size(), 6u);
}

TEST(CubKitField, SeveralBlocksAreTheSumOfTheirFields) {
  const std::vector<cubkit::KitBlock> blocks = {{-10, -10, -1, 5, 20, 2, 1.1, 0, 0},
                                                {-5, -10, -1, 5, 20, 2, 1.2, 0, 180},
                                                {0, -10, -1, 5, 20, 2, 0.9, 45, 90},
                                                {5, -2, 1, 3, 4, 8, 1.3, 250, 33}};
  for (const V3& p :
       {V3{{0, 0, 1.0001}}, V3{{-7, 3, -1.5}}, V3{{12, 0.5, 4}}, V3{{6, -2.0002, 5}}}) {
    V3 sum;
    for (const cubkit::KitBlock& b : blocks) {
      const V3 r = Reference(b, p);
      for (int k = 0; k < 3; ++k) sum[k] += r[k];
    }
    ExpectNear(Kit(blocks, p), sum, 1e-11);
  }
  // A block of no remanence adds nothing.
  std::vector<cubkit::KitBlock> withEmpty = blocks;
  withEmpty.push_back({20, 20, 20, 1, 1, 1, 0.0, 0, 0});
  EXPECT_EQ(cubkit::KitFaces(withEmpty).size(), cubkit::KitFaces(blocks).size());
}

// ---- computation ----------------------------------------------------------------------------

namespace {

class CubKitComputation : public ComputingDocTest {
 protected:
  // Blocks 1: [-10, -2] x [-4, 4] x [-3, 3] along +x, 2: [2, 10] x [-4, 4] x [-3, 3] along
  // (alpha 120, gamma 60); table entry 3 holds a block that is not in use.
  CCubKit& Put(int nPathType, std::uint32_t n, int nResultCsys) {
    auto* m = new CCubKit;
    m->m_nPoles = 2;
    const double t[3][9] = {{1.2, 0, 90, -10, -4, -3, 8, 8, 6},
                            {1.0, 120, 60, 2, -4, -3, 8, 8, 6},
                            {2.0, 0, 0, -1, -1, 10, 2, 2, 2}};
    for (int i = 1; i <= 3; ++i) {
      const double* v = t[i - 1];
      m->m_aBlockBr[i] = v[0], m->m_aBlockAlpha[i] = v[1], m->m_aBlockGamma[i] = v[2];
      m->m_aBlockX[i] = v[3], m->m_aBlockY[i] = v[4], m->m_aBlockZ[i] = v[5];
      m->m_aBlockLx[i] = v[6], m->m_aBlockLy[i] = v[7], m->m_aBlockLz[i] = v[8];
    }
    m->m_dMeasRadius = 16, m->m_dMeasHeight = 2;
    m->m_dStartX = -20, m->m_dStartY = 6, m->m_dStartZ = 1;
    m->m_dEndX = 20, m->m_dEndY = 6, m->m_dEndZ = 5;
    doc.m_nResultCsys = nResultCsys;
    return PutOnPath(doc, m, nPathType, n);
  }

  static V3 TwoBlocks(const V3& p) {
    V3 b;
    for (const cubkit::KitBlock& k : {cubkit::KitBlock{-10, -4, -3, 8, 8, 6, 1.2, 0, 90},
                                      cubkit::KitBlock{2, -4, -3, 8, 8, 6, 1.0, 120, 60}}) {
      const V3 r = Reference(k, p);
      for (int c = 0; c < 3; ++c) b[c] += r[c];
    }
    return b;
  }
};

}  // namespace

TEST_F(CubKitComputation, TheCircleOfTheWholeTurnInBothResultSystems) {
  CCubKit& m = Put(1, 360, 0);
  doc.OnStartComputation();
  ASSERT_EQ(m.m_aResults[0].GetSize(), 361);
  EXPECT_EQ(m.m_aResults[0][360], 360.0);
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 181);
  for (long j : {0L, 17L, 90L, 200L, 359L}) {
    const double phi = 2 * kPi * j / 360;
    const V3 b = TwoBlocks({{16 * std::cos(phi), 16 * std::sin(phi), 2}});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[1 + c][j], b[c], 1e-11) << j;
  }
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(m.m_aResults[c][360], m.m_aResults[c][0], 1e-14);
  const double bx0 = m.m_aResults[1][0], by0 = m.m_aResults[2][0];
  // Cylindrical results: at phi = 0 Br = Bx and Bphi = By; a quarter turn on, Br = By.
  CCubKit& cyl = Put(1, 360, 1);
  doc.OnStartComputation();
  EXPECT_NEAR(cyl.m_aResults[1][0], bx0, 1e-14);
  EXPECT_NEAR(cyl.m_aResults[2][0], by0, 1e-14);
  const V3 b90 = TwoBlocks({{0, 16, 2}});
  EXPECT_NEAR(cyl.m_aResults[1][90], b90[1], 1e-11);
  EXPECT_NEAR(cyl.m_aResults[2][90], -b90[0], 1e-11);
}

TEST_F(CubKitComputation, TheStraightPathAndItsAngleOnTheAxis) {
  CCubKit& m = Put(0, 40, 0);
  doc.OnStartComputation();
  ASSERT_EQ(m.m_aResults[0].GetSize(), 41);
  EXPECT_NEAR(m.m_aResults[0][40], std::sqrt(40.0 * 40 + 16), 1e-12);
  for (long i = 0; i <= 40; ++i) {
    const V3 b = TwoBlocks({{-20.0 + static_cast<double>(i), 6, 1 + 0.1 * static_cast<double>(i)}});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(m.m_aResults[1 + c][i], b[c], 1e-11) << i;
  }
  // Along the z axis the polar angle is 0 at every point: cylindrical results are Cartesian.
  m.m_dStartX = m.m_dEndX = m.m_dStartY = m.m_dEndY = 0;
  m.m_dStartZ = 5, m.m_dEndZ = 30;
  m.ResetResults();
  doc.OnStartComputation();
  CDoubleArray cartesian[3] = {m.m_aResults[1], m.m_aResults[2], m.m_aResults[3]};
  doc.m_nResultCsys = 1;
  m.ResetResults();
  doc.OnStartComputation();
  for (int c = 0; c < 3; ++c) EXPECT_EQ(m.m_aResults[1 + c], cartesian[c]);
}
