// The diametrical cylinder (magnet type 1): its field against an independent quadrature of the
// wall charges and against the far dipole, its symmetries, the computation on both paths, the
// layout and derived results, the input checks with their messages, the file record, every
// page through the page engine, and its 3D body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/DiZyl/CDiZylDlg.h"
#include "magnets/cylinder/DiZyl/DiZylField.h"
#include "magnets/cylinder/DiZyl/DiZylInput.h"
#include "magnets/cylinder/DiZyl/DiZylPages.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/CRecordingDC.h"
#include "platform/Exceptions.h"
#include "support/CylinderTestSupport.h"
#include "support/MessageTexts.h"
#include "support/DialogEntry.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"
#include "view3d/CDiZylX.h"
#include "view3d/SceneBodies.h"
#include "view3d/SceneTypes.h"
#include "support/TestMath.h"

namespace {

// Holds three components without saying which system they belong to. WallChargeField fills it with
// Cartesian x, y, z, while Cylindrical and Field fill it with B1, B2, B3, so there x is the radial
// and y the tangential component. Compare two values only after bringing both to the same system.
struct DiVec {
  double x, y, z;
};

// B (T, Cartesian) of the wall charges +Br sin(phi') on the outer and -Br sin(phi') on the
// inner wall, by direct quadrature over the two walls: the periodic trapezoid rule in phi'
// and Simpson's rule in z'. Independent of the kernels: Coulomb's law summed point by point.
DiVec WallChargeField(double ri, double ro, double h, double br, double r, double phi, double z) {
  // With a wall of radius 9 the steps are 9 * 2 pi / 720 = 0.08 mm round the turn and, for h = 6,
  // 0.01 mm in height. The sum needs points well clear of the walls; the nearest one used below
  // lies 1 mm away, at r = 10 beside the wall at 9.
  const int nPhi = 720, nZ = 600;  // nZ even
  const DiVec p{r * std::cos(phi), r * std::sin(phi), z};
  DiVec b{0, 0, 0};
  for (const auto& [rw, sign] : {std::pair{ro, 1.0}, std::pair{ri, -1.0}}) {
    // A solid cylinder has no inner wall. Its radius of 0 gives no area, and on the axis the
    // distance could become 0, so the term would be 0 / 0 instead of nothing.
    if (rw == 0) continue;
    const double dphi = 2 * kPi / nPhi, dz = h / nZ;
    // The angle runs up to but not including the full turn, because 2 pi is the same place as 0.
    // Counting it twice would spoil the equal weights of the periodic rule.
    for (int i = 0; i < nPhi; ++i) {
      const double a = i * dphi;
      const double sigma = sign * std::sin(a);
      for (int k = 0; k <= nZ; ++k) {
        // Simpson weights 1, 4, 2, ..., 4, 1; the common factor dz / 3 is in f below. The pattern
        // closes only with an even number of intervals.
        const double w = (k == 0 || k == nZ) ? 1.0 : (k % 2 ? 4.0 : 2.0);
        const double zq = -h / 2 + k * dz;
        const double dx = p.x - rw * std::cos(a), dy = p.y - rw * std::sin(a), dzz = p.z - zq;
        const double d = std::sqrt(dx * dx + dy * dy + dzz * dzz);
        // Charge times area element rw dphi dz over d cubed; the components of the distance vector
        // follow in the next step. The lengths cancel (mm^2 * mm / mm^3), so millimetres can go in
        // unconverted and the result is in units of Br.
        const double f = sigma * rw * dphi * dz / 3.0 * w / (d * d * d);
        b.x += f * dx, b.y += f * dy, b.z += f * dzz;
      }
    }
  }
  const double s = br / (4 * kPi);
  return {b.x * s, b.y * s, b.z * s};
}

// (B1, B2, B3) of Cartesian B at azimuth phi.
DiVec Cylindrical(const DiVec& b, double phi) {
  // A rotation by -phi that leaves z alone. At phi = pi / 2 it gives B1 = By and B2 = -Bx: outward
  // is then +y and the direction of growing angle is -x.
  return {std::cos(phi) * b.x + std::sin(phi) * b.y, -std::sin(phi) * b.x + std::cos(phi) * b.y,
          b.z};
}

// Ri 4, Ro 9, height 6, so the end faces lie at z = -3 and +3. DiZylDocument::Put builds its
// magnet with the same sizes; the two must change together, since computed results are compared
// with the field of this ring.
const DiZylGeometry kDiRing{4, 9, 6};

// Calls the field function once per component, each with the same accuracy, and packs B1, B2, B3
// into x, y, z.
DiVec Field(const DiZylGeometry& g, double br, double acc, double r, double phi, double z) {
  return {DiZylField(g, br, acc, 0, r, phi, z), DiZylField(g, br, acc, 1, r, phi, z),
          DiZylField(g, br, acc, 2, r, phi, z)};
}

// The reference is summed in Cartesian components and then turned to the azimuth of the point,
// because the field function answers in cylindrical ones. The field is asked for at 1e-9, far
// tighter than the 2e-6 of the comparison, which leaves that margin to the quadrature.
TEST(DiZylField, AgreesWithTheQuadratureOfTheWallCharges) {
  struct Case {
    DiZylGeometry g;
    double r, phi, z;
  };
  const Case cases[] = {
      {kDiRing, 12, 0.3, 1.5},    // outside, beside the ring
      {kDiRing, 2, 1.9, -0.5},    // in the bore
      {kDiRing, 6.5, 4.0, 4.5},   // above the material
      {{0, 9, 6}, 10, 2.7, 0.0},  // solid cylinder, outside
      {{0, 9, 6}, 3, 5.5, 5.0},   // solid cylinder, above the end face
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "Ri " << c.g.dInnerRadius << " r " << c.r << " phi " << c.phi << " z " << c.z);
    const DiVec want = Cylindrical(
        WallChargeField(c.g.dInnerRadius, c.g.dOuterRadius, c.g.dHeight, 1.3, c.r, c.phi, c.z),
        c.phi);
    const DiVec got = Field(c.g, 1.3, 1e-9, c.r, c.phi, c.z);
    EXPECT_NEAR(got.x, want.x, 2e-6);
    EXPECT_NEAR(got.y, want.y, 2e-6);  // B2 is the tangential field of the same charges
    EXPECT_NEAR(got.z, want.z, 2e-6);
  }
}

TEST(DiZylField, ReferenceValuesOfTheKernelIntegrals) {
  // The integrals over the turn of the sums of the four kernels of each component, and the
  // field they give with Br = 1 T.
  auto integral = [](int c) {
    // Midpoint rule over the whole turn. The integrand is periodic and, at r = 12 with walls at 4
    // and 9, smooth, so equal steps converge very quickly and the six printed digits are not
    // limited by n.
    const int n = 20000;
    double s = 0;
    for (int i = 0; i < n; ++i)
      s += DiZylKernelSum(kDiRing, c, 12, 0.3, 1.5, (i + 0.5) * 2 * kPi / n) * 2 * kPi / n;
    return s;
  };
  EXPECT_NEAR(integral(0), 0.607125, 1e-6);
  EXPECT_NEAR(integral(1), 0.824945, 1e-6);
  EXPECT_NEAR(integral(2), 0.192605, 1e-6);
  // The field is Br / (4 pi) times the integral above: 0.607125 / 12.56637 = 0.0483135 for B1 and
  // 0.192605 / 12.56637 = 0.0153270 for B3.
  EXPECT_NEAR(DiZylField(kDiRing, 1, 1e-9, 0, 12, 0.3, 1.5), 0.0483135, 1e-7);
  EXPECT_NEAR(DiZylField(kDiRing, 1, 1e-9, 2, 12, 0.3, 1.5), 0.0153270, 1e-7);
  // B2 is formed with the opposite sign of the tangential kernels' integral.
  EXPECT_NEAR(DiZylField(kDiRing, 1, 1e-9, 1, 12, 0.3, 1.5), -0.824945 / (4 * kPi), 1e-7);
}

// Kernel reads its sizes from the magnet's members, whereas DiZylKernelSum takes a geometry, so
// the magnet must get the sizes of kDiRing first. The four calls add up without any sign here,
// which means that each kernel already carries its own.
TEST(DiZylField, KernelSumIsTheFourKernelsWithTheirSigns) {
  CDiZyl m;
  m.m_dInnerRadius = 4, m.m_dOuterRadius = 9, m.m_dHeight = 6;
  for (int c = 0; c < 3; ++c) {
    const double sum = m.Kernel(c, DiZylWall::kInner, DiZylEnd::kLower, 12, 0.3, 1.5, 2.1) +
                       m.Kernel(c, DiZylWall::kInner, DiZylEnd::kUpper, 12, 0.3, 1.5, 2.1) +
                       m.Kernel(c, DiZylWall::kOuter, DiZylEnd::kLower, 12, 0.3, 1.5, 2.1) +
                       m.Kernel(c, DiZylWall::kOuter, DiZylEnd::kUpper, 12, 0.3, 1.5, 2.1);
    EXPECT_DOUBLE_EQ(sum, DiZylKernelSum(kDiRing, c, 12, 0.3, 1.5, 2.1)) << c;
  }
  // Axial kernel of the outer wall's upper end: + S Rw / R.
  const double S = std::sin(2.1), c = std::cos(0.3 - 2.1);
  // The squared distance from the point to the wall's upper rim: zeta^2 + Rw^2 + r^2 - 2 r Rw
  // cos(phi - phi'). Here that is 2.25 + 81 + 144 + 49.08 = 276.33, so R = 16.623 and the kernel
  // is 0.8632 * 9 / 16.623 = 0.4674.
  const double R = std::sqrt(1.5 * 1.5 + 81 + 144 - 2 * 12 * 9 * c);  // zeta = 1.5 - 3
  EXPECT_NEAR(m.Kernel(2, DiZylWall::kOuter, DiZylEnd::kUpper, 12, 0.3, 1.5, 2.1), S * 9 / R,
              1e-15);
  // A solid cylinder: the inner wall contributes nothing.
  m.m_dInnerRadius = 0;
  // Exact zeros are asked for, not small numbers. The loop variable is k because c now holds the
  // cosine from above.
  for (int k = 0; k < 3; ++k)
    for (DiZylEnd e : {DiZylEnd::kLower, DiZylEnd::kUpper})
      EXPECT_EQ(m.Kernel(k, DiZylWall::kInner, e, 5, 1.0, 0.5, 0.4), 0.0);
}

// At d = 618.5 mm the factor k is about 4.5e-7 T, hence the accuracy of 1e-15: one such as 1e-9
// would be too coarse for the tolerance, a thousandth of the field. The ring's finite size adds
// terms of the order (9 / 618.5)^2 = 2e-4, which fit into that thousandth.
TEST(DiZylField, FarFieldIsTheDipole) {
  const double br = 1.1, r = 600, phi = 0.7, z = 150;
  const double volume = kPi * (81.0 - 16.0) * 6.0;  // mm^3
  const DiVec p{r * std::cos(phi), r * std::sin(phi), z};
  const double d = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  const DiVec u{p.x / d, p.y / d, p.z / d};
  // m along +y: B = Br V / (4 pi d^3) (3 (y.u) u - y)
  const double k = br * volume / (4 * kPi * d * d * d);
  const DiVec dip =
      Cylindrical({k * 3 * u.y * u.x, k * (3 * u.y * u.y - 1), k * 3 * u.y * u.z}, phi);
  const DiVec got = Field(kDiRing, br, 1e-15, r, phi, z);
  const double mag = std::sqrt(dip.x * dip.x + dip.y * dip.y + dip.z * dip.z);
  EXPECT_NEAR(got.x, dip.x, 1e-3 * mag);
  EXPECT_NEAR(got.y, dip.y, 1e-3 * mag);
  EXPECT_NEAR(got.z, dip.z, 1e-3 * mag);
}

// The relations follow from the wall charge sin(phi'). A half turn negates it, so all components
// change sign. Mirroring phi to -phi negates it too, but the mirror also flips the tangential
// direction, so B2 keeps its sign. Mirroring phi to pi - phi leaves the charge alone, so B2 alone
// changes.
TEST(DiZylField, Symmetries) {
  const double acc = 1e-10, r = 12, z = 1.5;
  for (double phi : {0.3, 1.1, 2.0}) {
    SCOPED_TRACE(phi);
    const DiVec b = Field(kDiRing, 1, acc, r, phi, z);
    const DiVec opposite = Field(kDiRing, 1, acc, r, phi + kPi, z);
    const DiVec negative = Field(kDiRing, 1, acc, r, -phi, z);
    const DiVec mirrored = Field(kDiRing, 1, acc, r, kPi - phi, z);
    EXPECT_NEAR(opposite.x, -b.x, 1e-8);
    EXPECT_NEAR(opposite.y, -b.y, 1e-8);
    EXPECT_NEAR(opposite.z, -b.z, 1e-8);
    EXPECT_NEAR(negative.x, -b.x, 1e-8);
    EXPECT_NEAR(negative.y, b.y, 1e-8);
    EXPECT_NEAR(negative.z, -b.z, 1e-8);
    EXPECT_NEAR(mirrored.x, b.x, 1e-8);
    EXPECT_NEAR(mirrored.y, -b.y, 1e-8);
    EXPECT_NEAR(mirrored.z, b.z, 1e-8);
  }
  // The same mirrors force zeros on their own planes: B1 and B3 equal their negatives at phi = 0
  // and pi, and B2 does at pi / 2.
  EXPECT_NEAR(DiZylField(kDiRing, 1, acc, 0, r, 0, z), 0, 1e-9);
  EXPECT_NEAR(DiZylField(kDiRing, 1, acc, 2, r, kPi, z), 0, 1e-9);
  EXPECT_NEAR(DiZylField(kDiRing, 1, acc, 1, r, kPi / 2, z), 0, 1e-9);
  // The field leaves the magnet on its +y side and runs back along -y beside it.
  EXPECT_GT(DiZylField(kDiRing, 1, acc, 0, r, kPi / 2, 0), 0);
  EXPECT_LT(DiZylField(kDiRing, 1, acc, 1, r, 0, 0), 0);
  // A negative remanence reverses the field.
  EXPECT_NEAR(DiZylField(kDiRing, -1, acc, 0, r, 1.1, z),
              -DiZylField(kDiRing, 1, acc, 0, r, 1.1, z), 1e-9);
}

// ---- computation, layout and derived results ---------------------------------------------

class DiZylDocument : public ::testing::Test {
 protected:
  // The document is declared before the object that makes it active, so it exists when its address
  // is taken and outlives that object. The accuracy of 1e-8 leaves room under the 1e-7 with which
  // the tests compare computed fields.
  DiZylDocument() : active(&doc) { doc.m_dAccuracy = 1e-8; }

  // Puts a magnet with both a measuring circle and a straight path into the document and lays out
  // its results. nFieldValues counts the intervals along the path: the straight path stores it as
  // N, the circle stores a quarter of it, so 16 becomes N = 4. On the circle it should be
  // divisible by 4, as the division drops the remainder.
  CDiZyl& Put(bool bLinear, int nCsys, std::uint32_t nFieldValues) {
    // clang-format off
    CDiZyl& m = PutCylinder<CDiZyl>(
        doc, {.dRemanence = 1.2, .dInnerRadius = 4, .dOuterRadius = 9, .dHeight = 6,
              .dMeasRadius = 12, .dMeasHeight = 1.5, .dStartX = -20, .dStartY = 12,
              .dStartZ = 1, .dEndX = 20, .dEndY = 10, .dEndZ = -1, .nPoles = 2,
              .nPoints = bLinear ? nFieldValues : nFieldValues / 4});
    // clang-format on
    doc.m_nPathType = bLinear ? 0 : 1;
    doc.m_nResultCsys = nCsys;
    doc.m_nPathPoints = nFieldValues;
    // Comes after the path type, system and count are set, so that the arrays are laid out for
    // this path. On the circle it also clears the start and end points given above.
    m.ResetResults();
    return m;
  }

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active;
  ScriptedUi ui;
};

TEST_F(DiZylDocument, CircularPathHoldsTheFieldAtEveryPointOfTheTurn) {
  CDiZyl& m = Put(false, 1, 16);
  ComputeOnDocumentPath(doc);
  // These two stop the test if they fail, since the loop below indexes the arrays up to 16.
  // Sixteen intervals need 17 values; the last, at 360 degrees, is the place of the first again.
  ASSERT_EQ(m.m_nPoints, 4u);
  ASSERT_EQ(m.m_aResults[0].GetSize(), 17);
  for (long i = 0; i <= 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(m.m_aResults[0][i], 22.5 * i);
    const double phi = 2 * kPi * i / 16;
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(m.m_aResults[1 + c][i], DiZylField(kDiRing, 1.2, 1e-10, c, 12, phi, 1.5), 1e-7);
  }
  // Orders 0 to 2N of the whole turn: 2 * 4 + 1 = 9.
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 9);
  // The path length uses 2 pi rounded to 6.283186. The exact value would differ by about 8e-6 mm
  // at this radius, far more than the tolerance of 1e-12, so the constant must be the same here as
  // in the magnet.
  EXPECT_NEAR(m.m_dPathLength, 12 * 6.283186, 1e-12);
  // B1 on the circle is almost sin(phi): no mean, a dominant first order.
  EXPECT_NEAR(m.m_aFourier[0][0], 0, 1e-9);
  // Order 3 is the one to compare with, because the field reverses after half a turn and so has no
  // even orders.
  EXPECT_GT(std::fabs(m.m_aFourier[1][1]), 10 * std::fabs(m.m_aFourier[1][3]));

  // Cartesian results from the same field.
  CDiZyl& cart = Put(false, 0, 16);
  ComputeOnDocumentPath(doc);
  for (long i = 0; i <= 16; ++i) {
    const double phi = 2 * kPi * i / 16;
    const double b1 = DiZylField(kDiRing, 1.2, 1e-10, 0, 12, phi, 1.5);
    const double b2 = DiZylField(kDiRing, 1.2, 1e-10, 1, 12, phi, 1.5);
    // The inverse of the rotation in Cylindrical. At i = 4, a quarter turn, it gives Bx = -B2 and
    // By = B1.
    EXPECT_NEAR(cart.m_aResults[1][i], std::cos(phi) * b1 - std::sin(phi) * b2, 1e-7) << i;
    EXPECT_NEAR(cart.m_aResults[2][i], std::cos(phi) * b2 + std::sin(phi) * b1, 1e-7) << i;
  }
}

TEST_F(DiZylDocument, StraightPathHoldsTheFieldAtEveryPoint) {
  CDiZyl& m = Put(true, 1, 10);
  ComputeOnDocumentPath(doc);
  ASSERT_EQ(m.m_aResults[0].GetSize(), 11);
  // The path runs by (40, -2, -2) from start to end, 40.1 mm in all, so its ten steps are 4.01 mm
  // long.
  const double length = std::sqrt(40.0 * 40 + 4 + 4);
  for (long i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    // The point in the middle, i = 5, is (0, 11, 0), 2 mm outside the outer wall. The azimuth
    // changes along the line, so the cylindrical components refer to a different direction at each
    // point and atan2 is taken anew.
    const double x = -20 + 4.0 * i, y = 12 - 0.2 * i, z = 1 - 0.2 * i;
    EXPECT_NEAR(m.m_aResults[0][i], length / 10 * i, 1e-12);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(m.m_aResults[1 + c][i],
                  DiZylField(kDiRing, 1.2, 1e-10, c, std::hypot(x, y), std::atan2(y, x), z), 1e-7);
  }
  // Half of the ten intervals plus the mean: orders 0 to 5. The wave number of order k is 2 pi k /
  // length, so the last one is 10 pi / length, about 0.783 per mm.
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 6);
  EXPECT_EQ(m.m_aWaveNumbers.GetSize(), 6);
  EXPECT_NEAR(m.m_aWaveNumbers[5], 10 * kPi / length, 1e-12);
}

TEST_F(DiZylDocument, ResetLaysOutTheQuarterTurnLayout) {
  struct Case {
    bool bLinear;
    std::uint32_t values;
    long points, coefficients, waves;
  };
  // On the circle N = values / 4 gives 4N + 1 points, 2N + 1 coefficients and N + 1 wave numbers:
  // 360 gives 361, 181 and 91, and the smallest case, N = 1, gives 5, 3 and 2. The straight path
  // has values / 2 + 1 of both, rounded down, so 100 and 101 values both give 51.
  for (const Case c : {Case{false, 360, 361, 181, 91}, Case{true, 100, 101, 51, 51},
                       Case{true, 101, 102, 51, 51}, Case{false, 4, 5, 3, 2}}) {
    SCOPED_TRACE(c.values);
    CDiZyl& m = Put(c.bLinear, 1, c.values);
    EXPECT_EQ(m.m_aResults[0].GetSize(), c.points);
    EXPECT_EQ(m.m_aResults[10].GetSize(), c.points);
    EXPECT_EQ(m.m_aFourier[7].GetSize(), c.coefficients);
    EXPECT_EQ(m.m_aWaveNumbers.GetSize(), c.waves);
    EXPECT_DOUBLE_EQ(m.m_aResults[0][c.points - 1], c.bLinear ? m.m_dPathLength : 360.0);
  }
  // The circle: its length from the measuring radius, no straight path; the straight path
  // keeps the measuring radius.
  CDiZyl& circle = Put(false, 1, 360);
  EXPECT_NEAR(circle.m_dPathLength, 12 * 6.283186, 1e-12);
  EXPECT_EQ(circle.m_dStartX, 0);
  EXPECT_EQ(circle.m_dEndY, 0);
  CDiZyl& line = Put(true, 1, 100);
  EXPECT_EQ(line.m_dMeasRadius, 12);
  EXPECT_EQ(line.m_dStartX, -20);
}

TEST(DiZylMagnet, NewMagnetAndRegistry) {
  CDiZyl m;
  EXPECT_EQ(m.m_nPoles, 2);
  EXPECT_EQ(m.m_dRemanence, 0);
  EXPECT_EQ(m.m_aResults[0].GetSize(), 0);
  // The registry hands over a new object that the caller must delete. The cast tells that type 1
  // makes this class and not another magnet.
  CMagnet* made = CreateMagnetOfType(1);
  EXPECT_NE(dynamic_cast<CDiZyl*>(made), nullptr);
  delete made;
}

// ---- input -----------------------------------------------------------------------------------

// A valid ring on the circular path: Ri 5, Ro 10, h 8, Br 1.2, r 12, z 1.
Fields DiCircle(const Fields& changes = {}) {
  // clang-format off
  return With({{CDiZylDlg::IDC_INNER_RADIUS, "5"}, {CDiZylDlg::IDC_OUTER_RADIUS, "10"},
               {CDiZylDlg::IDC_HEIGHT, "8"}, {CDiZylDlg::IDC_REMANENCE, "1.2"},
               {CDiZylDlg::IDC_MEAS_RADIUS, "12"}, {CDiZylDlg::IDC_MEAS_HEIGHT, "1"}},
              changes);
  // clang-format on
}

// A valid ring on the straight path from (20, 0, -5) to (20, 0, 5).
Fields DiLine(const Fields& changes = {}) {
  using D = CDiZylCsys0Dlg;
  // clang-format off
  return With({{D::IDC_INNER_RADIUS, "5"}, {D::IDC_OUTER_RADIUS, "10"}, {D::IDC_HEIGHT, "8"},
               {D::IDC_REMANENCE, "1.2"}, {D::IDC_START_X, "20"}, {D::IDC_START_Y, "0"},
               {D::IDC_START_Z, "-5"}, {D::IDC_END_X, "20"}, {D::IDC_END_Y, "0"},
               {D::IDC_END_Z, "5"}},
              changes);
  // clang-format on
}

using namespace message_texts;

class DiZylInput : public InputDocTest {
 protected:
  // The cast is not checked at run time, so call this only once the document holds a diametrical
  // cylinder.
  CDiZyl& Magnet() { return static_cast<CDiZyl&>(*doc.m_pMagnet); }

  // Enters `first`, presses OK; the refused values come back and are cancelled. Returns the
  // messages shown.
  Messages Refused(const Fields& first) {
    return RefusedAndShownAgain(&OnCylinderDiametrical, first);
  }

  // `f` entered for a new magnet on the path type: accepted without a message.
  void ExpectNewMagnetFrom(const Fields& f, int nPathType) {
    // Emptying the document first makes this a new magnet instead of a refill. The path type is
    // set afterwards, so it holds whatever the emptying leaves, and it decides which dialog opens.
    doc.DeleteContents();
    doc.m_nPathType = nPathType;
    ui.QueueDialog(ScriptedUi::FillAndOk(f));
    OnCylinderDiametrical(doc);
    EXPECT_EQ(doc.m_nMagnetType, 1);
    EXPECT_TRUE(ui.Messages().empty());
  }
};

TEST_F(DiZylInput, NewMagnetFromEitherDialog) {
  struct Case {
    int nPathType;
    unsigned dialog;
    std::uint32_t values, points;
    long size;
  };
  for (const Case c : {Case{1, 130, 360, 90, 361}, Case{0, 178, 100, 100, 101}}) {
    SCOPED_TRACE(c.dialog);
    doc.DeleteContents();
    doc.m_nPathType = c.nPathType;
    // Neither 17 nor the page kind 12 set next is a value that the input leaves behind: a new
    // magnet must replace the count by its default, 360 on the circle and 100 on the line, and
    // return the view to page 0. If either stayed, the checks below would show it.
    doc.m_nPathPoints = 17;
    view.m_nPageKind = 12;
    ui.QueueDialog(ScriptedUi::FillAndOk(c.nPathType ? DiCircle() : DiLine()));
    OnCylinderDiametrical(doc);
    EXPECT_EQ(ui.DialogsShown().back(), c.dialog);
    EXPECT_TRUE(ui.Messages().empty());
    ASSERT_EQ(doc.m_nMagnetType, 1);
    CDiZyl& m = Magnet();
    EXPECT_EQ(doc.m_nPathPoints, c.values);
    EXPECT_EQ(m.m_nPoints, c.points);
    EXPECT_EQ(m.m_nPoles, 2);
    EXPECT_EQ(m.m_aResults[0].GetSize(), c.size);
    EXPECT_EQ(m.m_dInnerRadius, 5);
    EXPECT_EQ(m.m_dOuterRadius, 10);
    EXPECT_EQ(m.m_dHeight, 8);
    EXPECT_EQ(m.m_dRemanence, 1.2);
    if (c.nPathType) {
      EXPECT_EQ(m.m_dMeasRadius, 12);
      EXPECT_EQ(m.m_dMeasHeight, 1);
    } else {
      EXPECT_EQ(m.m_dStartX, 20);
      EXPECT_EQ(m.m_dEndZ, 5);
    }
    EXPECT_EQ(view.m_nPageKind, 0);
    EXPECT_TRUE(doc.IsModified());
  }
}

TEST_F(DiZylInput, RefillKeepsTheMagnetAndTheDocumentsCount) {
  doc.m_nPathType = 1;
  ui.QueueDialog(ScriptedUi::FillAndOk(DiCircle()));
  OnCylinderDiametrical(doc);
  const CMagnet* before = doc.m_pMagnet;
  // Unlike a new magnet, a refill keeps the count of the document: 8 intervals give N = 2 and 9
  // values. The dialog's second showing must also offer the values in use, and the magnet must
  // stay the same object.
  doc.m_nPathPoints = 8;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(CDiZylDlg::IDC_INNER_RADIUS), "5");
    EXPECT_EQ(s.Text(CDiZylDlg::IDC_MEAS_RADIUS), "12");
    s.SetText(CDiZylDlg::IDC_REMANENCE, "-0.5");
    s.PressOk();
  });
  OnCylinderDiametrical(doc);
  EXPECT_EQ(doc.m_pMagnet, before);
  EXPECT_EQ(Magnet().m_dRemanence, -0.5);
  EXPECT_EQ(Magnet().m_nPoints, 2u);
  EXPECT_EQ(Magnet().m_aResults[0].GetSize(), 9);
  // Cancel changes nothing.
  doc.SetModifiedFlag(FALSE);
  // The modified flag was cleared just before, so a flag found set afterwards can come only from
  // the cancelled dialog.
  ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
  OnCylinderDiametrical(doc);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(Magnet().m_dRemanence, -0.5);
}

TEST_F(DiZylInput, CircularChecksInTheirOrder) {
  doc.m_nPathType = 1;
  using D = CDiZylDlg;
  // Each row changes only the named fields of the ring with Ri 5, Ro 10 and faces at z = -4 and 4.
  // At r = 10, z = 4 the point lies on the outer wall and on the top face at once; the outer
  // wall's message must win. The last row breaks two rules and must report the radii.
  const std::vector<EntryCase> cases = {
      {"inner = outer", {{D::IDC_INNER_RADIUS, "10"}}, kRadii},
      {"inner > outer", {{D::IDC_INNER_RADIUS, "11"}}, kRadii},
      {"on the inner wall", {{D::IDC_MEAS_RADIUS, "5"}, {D::IDC_MEAS_HEIGHT, "3.9"}}, kSurface},
      {"on the outer wall",
       {{D::IDC_MEAS_RADIUS, "10"}, {D::IDC_MEAS_HEIGHT, "-3"}},
       kOuterSurface},
      {"outer edge", {{D::IDC_MEAS_RADIUS, "10"}, {D::IDC_MEAS_HEIGHT, "4"}}, kOuterSurface},
      {"on the top face", {{D::IDC_MEAS_RADIUS, "7"}, {D::IDC_MEAS_HEIGHT, "4"}}, kSurface},
      {"on the bottom face", {{D::IDC_MEAS_RADIUS, "7"}, {D::IDC_MEAS_HEIGHT, "-4"}}, kSurface},
      {"tiny remanence", {{D::IDC_REMANENCE, "9.9e-07"}}, kRemanenceMessage},
      {"no remanence", {{D::IDC_REMANENCE, "0"}}, kRemanenceMessage},
      {"radii before remanence", {{D::IDC_INNER_RADIUS, "12"}, {D::IDC_REMANENCE, "0"}}, kRadii},
  };
  ExpectRowsRefused(&OnCylinderDiametrical, cases, DiCircle);
  // Accepted: inside the material, just off a face beside a wall, the smallest remanence.
  for (const Fields& ok : {Fields{{D::IDC_MEAS_RADIUS, "7"}, {D::IDC_MEAS_HEIGHT, "0"}},
                           Fields{{D::IDC_MEAS_RADIUS, "5"}, {D::IDC_MEAS_HEIGHT, "4.0001"}},
                           Fields{{D::IDC_REMANENCE, "1e-06"}}})
    ExpectNewMagnetFrom(DiCircle(ok), 1);
}

TEST_F(DiZylInput, StraightChecksInTheirOrder) {
  doc.m_nPathType = 0;
  using D = CDiZylCsys0Dlg;
  // Packs the six coordinates of a straight path as dialog entries, start before end, to be laid
  // over the values of DiLine.
  auto path = [](const char* sx, const char* sy, const char* sz, const char* ex, const char* ey,
                 const char* ez) {
    return Fields{{D::IDC_START_X, sx}, {D::IDC_START_Y, sy}, {D::IDC_START_Z, sz},
                  {D::IDC_END_X, ex},   {D::IDC_END_Y, ey},   {D::IDC_END_Z, ez}};
  };
  // The remanence is judged by its magnitude, so -9e-07 is refused as well. The last path starts
  // in the bore at radius 4.24, ends in the material at 8.49 and keeps z = 0, so the inner wall is
  // all it crosses. With both zero length and zero remanence, the remanence is reported.
  const std::vector<EntryCase> cases = {
      {"inner = outer", {{D::IDC_INNER_RADIUS, "10"}}, kRadii},
      {"tiny remanence", {{D::IDC_REMANENCE, "-9e-07"}}, kRemanenceMessage},
      {"zero length", path("3", "3", "3", "3", "3", "3"), kZeroLength},
      {"zero length after the remanence",
       [&] {
         Fields f = path("3", "3", "3", "3", "3", "3");
         f.push_back({D::IDC_REMANENCE, "0"});
         return f;
       }(),
       kRemanenceMessage},
      {"through the top face", path("7", "0", "10", "7", "0", "0"), kWall},
      {"in the top plane across the ring", path("2", "0", "4", "12", "0", "4"), kWall},
      {"along the inner wall", path("5", "0", "-10", "5", "0", "10"), kWall},
      {"along the outer wall", path("0", "10", "-2", "0", "10", "2"), kWall},
      {"ending on the outer wall", path("20", "0", "0", "10", "0", "0"), kWall},
      {"from the bore through the inner wall", path("-3", "-3", "0", "6", "6", "0"), kWall},
  };
  ExpectRowsRefused(&OnCylinderDiametrical, cases, DiLine);
  // The first path passes both end planes, but inside the open bore, where there is no face. The
  // second stays between radius 6 and 8.06 and between z = -1 and 1, so it touches no wall though
  // it lies in the magnet.
  for (const Fields& ok : {path("0", "0", "-10", "0", "0", "10"),  // on the axis, in the bore
                           path("6", "0", "-1", "8", "1", "1")})   // inside the material
    ExpectNewMagnetFrom(DiLine(ok), 0);
  // The axis of a solid cylinder is no wall.
  Fields solid = path("0", "0", "-3", "0", "0", "3");
  // With inner radius 0 an inner wall would shrink to the axis, and the path along it must not
  // count as running on a wall. It ends at z = -3 and 3, short of the faces at -4 and 4.
  solid.push_back({D::IDC_INNER_RADIUS, "0"});
  ExpectNewMagnetFrom(DiLine(solid), 0);
  // ... but its end faces are, on the axis too.
  solid = path("0", "0", "-10", "0", "0", "10");
  solid.push_back({D::IDC_INNER_RADIUS, "0"});
  doc.DeleteContents();
  doc.m_nPathType = 0;
  EXPECT_EQ(Refused(DiLine(solid)), std::vector<CString>{kWall});
}

TEST(DiZylDialogs, TemplatesCaptionsAndEdits) {
  struct Case {
    CDialog* pDlg;
    unsigned id;
    int cx, cy;
    std::vector<std::pair<int, CString>> edits;
  };
  CDiZylDlg circle;
  CDiZylCsys0Dlg line;
  // clang-format off
  const Case cases[] = {
      {&circle, 130, 172, 169,
       {{1000, "Inner radius (mm):"}, {1001, "Outer radius (mm):"}, {1002, "Axial height (mm):"},
        {1003, "Remanence (T):"}, {1004, "Measuring radius (mm):"},
        {1005, "Measuring height (mm):"}}},
      {&line, 178, 186, 246,
       {{1000, "Inner radius (mm):"}, {1001, "Outer radius (mm):"}, {1002, "Axial height (mm):"},
        {1003, "Remanence (T):"}, {1132, "Location of start, x-comp. (mm):"},
        {1133, "Location of start, y-comp. (mm):"}, {1134, "Location of start, z-comp. (mm):"},
        {1135, "End location, x-comp. (mm):"}, {1136, "End location, y-comp. (mm):"},
        {1137, "End location, z-comp. (mm):"}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.pDlg->GetTemplateId(), c.id);
    EXPECT_EQ(c.pDlg->GetCaption(), "Cylinder diametrical");
    EXPECT_EQ(c.pDlg->GetWidthDu(), c.cx);
    EXPECT_EQ(c.pDlg->GetHeightDu(), c.cy);
    std::vector<std::pair<int, CString>> edits;
    // Only the edit controls are gathered, in the order of the template, so a changed id, label or
    // order fails the comparison while other controls may be added freely.
    for (const DialogControl& k : c.pDlg->GetControls())
      if (k.kind == DialogControl::Kind::edit) edits.push_back({k.id, k.label});
    EXPECT_EQ(edits, c.edits);  // no pole edit: the cylinder always has two
  }
}

// ---- record ----------------------------------------------------------------------------------

std::vector<unsigned char> Stored(CDiZyl& m, int nPathType) {
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, nPathType, 1, 0, 0, 0);
  // Brings what the archive may still hold back into the vector; without it the record could be
  // cut short.
  ar.Flush();
  return bytes;
}

TEST_F(DiZylDocument, RecordRoundTripOnBothPaths) {
  for (bool bLinear : {false, true}) {
    SCOPED_TRACE(bLinear);
    CDiZyl& m = Put(bLinear, 1, bLinear ? 10 : 16);
    m.m_strDescription = "diametrical";
    ComputeOnDocumentPath(doc);
    std::vector<unsigned char> bytes = Stored(m, doc.m_nPathType);
    CDiZyl back;
    CArchive ar(bytes, CArchive::load);
    back.Archive(ar, 33, doc.m_nPathType, 1, 0, 0, 0);
    EXPECT_EQ(back.m_strDescription, "diametrical");
    EXPECT_EQ(back.m_nPoints, m.m_nPoints);
    EXPECT_EQ(back.m_dStartX, m.m_dStartX);
    EXPECT_EQ(back.m_dMeasRadius, m.m_dMeasRadius);
    // Compared exactly, since the doubles travel as their bytes, and the values derived on loading
    // must come out bit for bit as those of the computation.
    for (int a = 0; a < 11; ++a)
      EXPECT_EQ(back.m_aResults[a].Vector(), m.m_aResults[a].Vector()) << a;
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(back.m_aFourier[k].Vector(), m.m_aFourier[k].Vector()) << k;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(back.m_dIntegral[k], m.m_dIntegral[k]);
  }
}

TEST_F(DiZylDocument, RecordFormatsAndRefusals) {
  CDiZyl& m = Put(false, 1, 16);
  ComputeOnDocumentPath(doc);
  // 300 characters are too many for a length of one byte. The record then holds the mark 0xFF and
  // the length in two bytes, low byte first: 300 = 0x012C becomes 2C 01. The offset of 104 is
  // twelve doubles, 96 bytes, and two integers of 4 bytes each.
  m.m_strDescription = std::string(300, 'd');
  std::vector<unsigned char> bytes = Stored(m, 1);
  // Remanence first, the description after p and N at offset 104 with its long prefix.
  double br;
  std::memcpy(&br, bytes.data(), 8);
  EXPECT_EQ(br, 1.2);
  EXPECT_EQ(bytes[104], 0xFF);
  EXPECT_EQ(bytes[105], 0x2C);
  EXPECT_EQ(bytes[106], 0x01);
  // 29 lies between the accepted formats 24 and 33, so a mere range check would not be enough.
  // Each format gets a fresh archive, because a load moves the reading position.
  for (int format : {29, 34, 22}) {
    SCOPED_TRACE(format);
    CDiZyl back;
    CArchive ar(bytes, CArchive::load);
    try {
      back.Archive(ar, format, 1, 1, 0, 0, 0);
      ADD_FAILURE() << "accepted";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
  }
  // Format 24: no straight path; the record holds the six values, p, N and the description.
  {
    std::vector<unsigned char> old;
    CArchive out(old, CArchive::store);
    // The types fix the widths in the record: p and N must go out as 32-bit integers and the sizes
    // as doubles, or all that follows would shift.
    out << 1.2 << 4.0 << 9.0 << 6.0 << 12.0 << 1.5 << std::int32_t{2} << std::uint32_t{4};
    CString text = "old";
    out << text;
    // Stores four arrays, the abscissa and the three components. N = 4 calls for 17 values in
    // each; the further result arrays are not stored and must be made on loading.
    for (int a = 0; a < 4; ++a) {
      out.WriteCount(17);
      for (int i = 0; i < 17; ++i) out << (a == 0 ? 22.5 * i : 0.01 * a);
    }
    out.Flush();
    CDiZyl back;
    // A value that the record does not contain; loading must clear it instead of leaving it from
    // before.
    back.m_dStartX = 7;
    CArchive in(old, CArchive::load);
    back.Archive(in, 24, 1, 1, 0, 0, 0);
    EXPECT_EQ(back.m_dStartX, 0);
    EXPECT_EQ(back.m_dMeasHeight, 1.5);
    EXPECT_EQ(back.m_nPoints, 4u);
    EXPECT_EQ(back.m_aResults[4].GetSize(), 17);
  }
  // Format 23: the stored integrals, maxima and path length give way to the evaluation.
  {
    std::vector<unsigned char> old;
    CArchive out(old, CArchive::store);
    out << 1.2 << 4.0 << 9.0 << 6.0 << 12.0 << 1.5 << std::int32_t{2};
    // The 9.0s and the 99.0 are deliberately wrong, so a loader that kept them would fail below.
    // The arrays that follow are the computed ones of m, and evaluating them must therefore give
    // the integrals and maxima of m again.
    out << 9.0 << 9.0 << 9.0 << 9.0 << 9.0 << 9.0 << std::uint32_t{4} << 99.0;
    CString text = "oldest";
    out << text;
    for (int a = 0; a < 4; ++a) {
      out.WriteCount(17);
      for (int i = 0; i < 17; ++i) out << m.m_aResults[a][i];
    }
    out.Flush();
    CDiZyl back;
    CArchive in(old, CArchive::load);
    back.Archive(in, 23, 1, 1, 0, 0, 0);
    EXPECT_EQ(back.m_strDescription, "oldest");
    EXPECT_NEAR(back.m_dPathLength, 12 * 6.283186, 1e-12);
    EXPECT_DOUBLE_EQ(back.m_dIntegral[0], m.m_dIntegral[0]);
    EXPECT_DOUBLE_EQ(back.m_dMaximum[2], m.m_dMaximum[2]);
    EXPECT_EQ(back.m_dEndZ, 0);
  }
  // A record of another pole number is no diametrical cylinder.
  m.m_nPoles = 4;
  std::vector<unsigned char> four = Stored(m, 1);
  CDiZyl back;
  CArchive ar(four, CArchive::load);
  EXPECT_THROW(back.Archive(ar, 33, 1, 1, 0, 0, 0), CArchiveException);
}

// ---- pages -----------------------------------------------------------------------------------

class DiZylPages : public ::testing::Test {
 protected:
  // The bench is a member, so the magnet it returns outlives this call, while the scripted user
  // interface lasts just for the making. The line gets 20 intervals and the circle 4 * 6 = 24; the
  // pole number is then put back to two.
  CDiZyl& Make(bool bLinear, int nCsys) {
    ScriptedUi ui;
    // The bench counts field values as p * N: four "quarters" of N points on the circle.
    return m_bench.MakeCylinder<CDiZyl>(bLinear, nCsys, bLinear ? 1 : 4, bLinear ? 20u : 6u, true,
                                        [](CDiZyl& m) { m.m_nPoles = 2; });
  }
  MagnetPageBench m_bench;
};

// Draws listings in the first inner loop and graphs in the second. Together the two lists of kinds
// cover 0 to 33 except 27. A new kind has to be added to the list that matches its drawing method.
TEST_F(DiZylPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  const std::string word = "CYLINDER DIAMETRICAL";
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      CDiZyl& m = Make(bLinear, nCsys);
      ASSERT_EQ(m.m_aResults[0].GetSize(), bLinear ? 21 : 25);
      for (bool bPrint : {false, true}) {
        const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
        for (int nKind : {0, 1, 2, 3, 7, 9, 11, 13, 19, 20, 21, 22, 28, 29, 30}) {
          SCOPED_TRACE(testing::Message() << bLinear << nCsys << bPrint << " kind " << nKind);
          const bool bFourier = nKind >= 19 && nKind <= 22;
          // Index of the last row, so that the listing runs over the whole array: 24 for the
          // results on the circle, but 12 for its Fourier pages, which would otherwise read past
          // their shorter arrays.
          const int nLast = static_cast<int>(
              (bFourier ? m.m_aFourier[0].GetSize() : m.m_aResults[0].GetSize()) - 1);
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          auto draw = bLinear ? &CDiZyl::DrawListLinear : &CDiZyl::DrawListCircular;
          (m.*draw)(&dc, nKind, bPrint ? TRUE : FALSE, L.nPageWidth, L.nPageHeight, L.nLeft,
                    L.nRight, L.nBottom, L.nTop, L.nLineHeight, 0, nLast);
          // Together with MarkEntry before the drawing, this checks that the page puts the device
          // context's original objects back; a pen or font left selected could not be deleted
          // properly.
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindTextContaining(word), nullptr) << dc.Dump();
        }
        for (int nKind : {4, 5, 6, 8, 10, 12, 14, 15, 16, 17, 18, 23, 24, 25, 26, 31, 32, 33}) {
          SCOPED_TRACE(testing::Message() << bLinear << nCsys << bPrint << " kind " << nKind);
          int flags[15] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
          COLORREF colours[11] = {};
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          const bool bSpectrum = nKind >= 23 && nKind <= 26;
          // The horizontal axis depends on the page: orders up to 3 for a spectrum, millimetres
          // along the line, or degrees round the circle.
          const double dTo = bSpectrum ? 3.0 : (bLinear ? m.m_dPathLength : 360.0);
          auto draw = bLinear ? &CDiZyl::DrawGraphLinear : &CDiZyl::DrawGraphCircular;
          (m.*draw)(&dc, nKind, flags, colours, 0.0, dTo, L.nGraphWidth, L.nGraphHeight, L.nLeft,
                    L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindText(word + ":"), nullptr) << dc.Dump();
        }
      }
    }
  }
  // The circle's Fourier pages reach order 2N of the whole turn.
  CDiZyl& m = Make(false, 1);
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 13);
  // N = 6 on the circle, so the highest order is 12 and, with the mean, there are 13 coefficients.
  EXPECT_EQ(DiZylGraphPages(m, false, 15).nHighestOrder, 12);
}

// ---- body ------------------------------------------------------------------------------------

bool HasDiffuse(const Vertex& v, const Material& m) {
  // Compares as many values as the material has, so the vertex's diffuse array must be at least
  // that long.
  return std::equal(m.begin(), m.end(), v.diffuse);
}

TEST(DiZylBody, TwoHalfRingsAndTheDescription) {
  CDiZyl m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 12.5, m.m_dHeight = 10, m.m_dRemanence = 1.2;
  m.m_nPathType = 1, m.m_dMeasRadius = 20, m.m_dMeasHeight = 0;
  std::unique_ptr<CMagKoerpX> made(CreateSceneBody(1));
  ASSERT_NE(dynamic_cast<CDiZylX*>(made.get()), nullptr);
  // Zero is among the values because it must be coloured like a positive remanence.
  for (double br : {1.2, 0.0, -1.2}) {
    SCOPED_TRACE(br);
    m.m_dRemanence = br;
    CDiZylX body;
    body.BuildMesh(&m);
    EXPECT_EQ(body.m_nVertices, 4608u);
    EXPECT_EQ(body.m_nTriangles, 2304u);
    // Outer mantle of the first half ring north unless the remanence is negative; the second
    // half ring the other way round.
    const bool north = br >= 0;
    EXPECT_TRUE(HasDiffuse(body.m_vertices[0], north ? kNorthMaterial : kSouthMaterial));
    EXPECT_TRUE(HasDiffuse(body.m_vertices[1544], north ? kSouthMaterial : kNorthMaterial));
    // The inner mantle shows the opposite pole to the outer one of the same half, as its wall
    // charge has the opposite sign. These vertex indices depend on the order and fineness in which
    // the mesh is built, so a change there moves them.
    EXPECT_TRUE(
        HasDiffuse(body.m_vertices[384], north ? kSouthMaterial : kNorthMaterial));  // inner
  }
  CDiZylX body;
  m.m_dRemanence = 1.2;
  // The text is compared whole, including the spaces before line breaks. Numbers appear without
  // trailing zeros, 5 and 12.5, and the path lines are those of the circular path set above.
  body.BuildMesh(&m);
  EXPECT_EQ(body.m_strDescription,
            "Cylinder Diametrical \n\nInner radius (mm): 5\nOuter radius (mm): 12.5\n"
            "Height (mm): 10\nRemanence (T): 1.2\n\nPath system: Cylindric \n"
            "Path radius (mm): 20\nAxial path position (mm): 0\n");
  // Another magnet class builds no mesh.
  CMuZyl other;
  // The body still holds the mesh of the ring, so this also checks that the old vertices are
  // dropped and not merely that none are added.
  body.BuildMesh(&other);
  EXPECT_EQ(body.m_nVertices, 0u);
}

}  // namespace
