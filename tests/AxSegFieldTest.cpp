// Field and plate force of the axially magnetised ring segments, computed along both paths as
// the document computes them, against an independent quadrature of the poles' face charges and
// against the axially multipolar cylinder for a full ring of equal poles.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/segments/AxSeg/AxSegField.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/cylinder/AxZyl/AxZylField.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "support/ChargeQuadrature.h"
#include "support/CylinderTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"

namespace {

struct Pole {
  double startDeg, endDeg;
  int polarity;
};

// Poles of unequal widths with gaps between them, two of them touching, polarities not
// alternating.
const std::vector<Pole> kUnequalPoles = {{10, 80, 1}, {80, 125, -1}, {170, 200, -1}, {250, 340, 1}};

// ---- independent reference: Coulomb field of the poles' face charges ----------------------

// Flux density (T), cylindrical components at the point's angle, of the ring Ri..Ro,
// -h/2..h/2 centred at height zc with the given poles, each magnetised toward +z for
// polarity +1: face charge +Br/mu0 on its upper face, -Br/mu0 on its lower one.
graded::Vec3 ReferenceField(double Ri, double Ro, double h, double Br, double zc,
                            const std::vector<Pole>& poles, double r, double phi, double z) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  graded::Vec3 sum;
  for (const Pole& p : poles) {
    const double a = p.startDeg * kPi / 180, b = p.endDeg * kPi / 180;
    for (int top = 0; top < 2; ++top) {
      const double sigma = p.polarity * (top ? 1.0 : -1.0);
      sum += graded::FaceChargeField(
          zc + (top ? h / 2 : -h / 2), Ri, Ro, a, b, [&](double, double) { return sigma; }, P);
    }
  }
  return graded::ToCylindrical(Br / (4 * kPi) * sum, phi);
}

// ---- the magnet in a document ----------------------------------------------------------------

class AxSegFieldTest : public ::testing::Test {
 protected:
  AxSegFieldTest() : m_doc(CQuelix2EDoc::NoPersonalData{}), m_active(&m_doc) {}

  CAxSeg& Define(const std::vector<Pole>& poles, int nPathType, const CylinderValues& v) {
    m_doc.DeleteContents();
    m_doc.m_nPathType = nPathType;
    m_doc.m_nResultCsys = 1;
    m_doc.m_dAccuracy = kAccuracy;
    CAxSeg& m = PutCylinder<CAxSeg>(m_doc, v);
    m.m_nPoles = static_cast<int>(poles.size());
    for (std::size_t k = 0; k < poles.size(); ++k) {
      m.m_aPoleStart[k + 1] = poles[k].startDeg;
      m.m_aPoleEnd[k + 1] = poles[k].endDeg;
      m.m_aPolarity[k + 1] = poles[k].polarity;
    }
    return m;
  }

  // nFieldValues on the path; N as the magnet's layout counts them.
  void Compute(CMagnet& m, std::uint32_t nFieldValues, std::uint32_t nPoints = 0) {
    m_doc.m_nPathPoints = nFieldValues;
    m.m_nPoints = nPoints != 0 ? nPoints : nFieldValues;
    m.ResetResults();
    ScriptedUi ui;
    ComputeOnDocumentPath(m_doc);
    EXPECT_TRUE(ui.MessageTexts().empty());
  }

  static constexpr double kAccuracy = 1e-5;  // T
  CQuelix2EDoc m_doc;
  ScopedActiveDocument m_active;
};

// Ring Ri 5, Ro 15, h 10, Br 1.2.
CylinderValues Ring(CylinderValues v) {
  v.dRemanence = 1.2, v.dInnerRadius = 5, v.dOuterRadius = 15, v.dHeight = 10;
  return v;
}

TEST_F(AxSegFieldTest, CircularPathAgreesWithTheFaceChargesOfUnequalPolesWithGaps) {
  // Circles above the ring (half a millimetre over the upper face, where the integrals peak),
  // beyond its outer wall at mid-height and in its bore below it.
  struct Circle {
    double r, z;
  };
  for (const Circle c : {Circle{10, 5.5}, Circle{17, 0}, Circle{3, -6}}) {
    SCOPED_TRACE(testing::Message() << "r " << c.r << " z " << c.z);
    CAxSeg& m = Define(kUnequalPoles, 1, Ring({.dMeasRadius = c.r, .dMeasHeight = c.z}));
    Compute(m, 24);
    const double tolerance = m.m_nPoles * kAccuracy;
    for (long i = 0; i <= 24; ++i) {
      const double phi = m.m_aResults[0][i] * kPi / 180;
      const graded::Vec3 want = ReferenceField(5, 15, 10, 1.2, 0, kUnequalPoles, c.r, phi, c.z);
      EXPECT_NEAR(m.m_aResults[1][i], want.x, tolerance) << "Br at " << m.m_aResults[0][i];
      EXPECT_NEAR(m.m_aResults[2][i], want.y, tolerance) << "Bphi at " << m.m_aResults[0][i];
      EXPECT_NEAR(m.m_aResults[3][i], want.z, tolerance) << "Bz at " << m.m_aResults[0][i];
    }
  }
}

TEST_F(AxSegFieldTest, StraightPathAgreesWithTheFaceChargesInCartesianResults) {
  // A path a fifth of a millimetre over the upper face, through the axis and past the gaps.
  CAxSeg& m = Define(
      kUnequalPoles, 0,
      Ring({.dStartX = -20, .dStartY = -4, .dStartZ = 5.2, .dEndX = 20, .dEndY = 6, .dEndZ = 5.2}));
  m_doc.m_nResultCsys = 0;
  Compute(m, 16);
  const double tolerance = m.m_nPoles * kAccuracy;
  for (long i = 0; i <= 16; ++i) {
    const double t = i / 16.0, x = -20 + 40 * t, y = -4 + 10 * t;
    const double phi = std::atan2(y, x), r = std::hypot(x, y);
    const graded::Vec3 cyl = ReferenceField(5, 15, 10, 1.2, 0, kUnequalPoles, r, phi, 5.2);
    const double bx = std::cos(phi) * cyl.x - std::sin(phi) * cyl.y;
    const double by = std::sin(phi) * cyl.x + std::cos(phi) * cyl.y;
    EXPECT_NEAR(m.m_aResults[1][i], bx, tolerance) << "Bx at " << i;
    EXPECT_NEAR(m.m_aResults[2][i], by, tolerance) << "By at " << i;
    EXPECT_NEAR(m.m_aResults[3][i], cyl.z, tolerance) << "Bz at " << i;
  }
}

TEST_F(AxSegFieldTest, AFullRingOfEqualPolesReproducesTheAxiallyMultipolarCylinder) {
  const std::vector<Pole> four = {{0, 90, 1}, {90, 180, -1}, {180, 270, 1}, {270, 360, -1}};
  for (int nPath : {1, 0}) {
    SCOPED_TRACE(nPath == 1 ? "circle" : "line");
    // clang-format off
    const CylinderValues v = Ring({.dMeasRadius = 12, .dMeasHeight = 5.4, .dStartX = -18,
                                   .dStartY = 3, .dStartZ = -6, .dEndX = 17, .dEndY = -2,
                                   .dEndZ = -5.3, .nPoles = 4});
    // clang-format on
    CAxSeg& seg = Define(four, nPath, v);
    Compute(seg, 16);
    std::vector<CDoubleArray> segments(seg.m_aResults, seg.m_aResults + 4);
    // The cylinder's layout counts points per pole: 4 of them give the same 16 on the circle.
    m_doc.DeleteContents();
    CAxZyl& cyl = PutCylinder<CAxZyl>(m_doc, v);
    Compute(cyl, 16, nPath == 1 ? 4 : 16);
    ASSERT_EQ(cyl.m_aResults[1].GetSize(), 17);
    for (long i = 0; i <= 16; ++i)
      for (int c = 1; c <= 3; ++c)
        EXPECT_NEAR(segments[c][i], cyl.m_aResults[c][i], 2 * kAccuracy) << c << " at " << i;
  }
}

TEST_F(AxSegFieldTest, APlateAddsTheImageSoTheTangentialFieldVanishesOnItsPlane) {
  // Top plate 2 mm above the face: its plane z = 7 is the circle's height (allowed: the circle
  // lies on the plate, not in it).
  CAxSeg& m = Define(kUnequalPoles, 1, Ring({.dMeasRadius = 12, .dMeasHeight = 7}));
  m.m_bPlateTop = 1;
  m.m_dPlateDistance = 2;
  m_doc.m_nForceDivR = m_doc.m_nForceDivPhi = 2;
  Compute(m, 12);
  const double tolerance = 2 * m.m_nPoles * kAccuracy;
  double largest = 0.0;
  for (long i = 0; i <= 12; ++i) {
    const double phi = m.m_aResults[0][i] * kPi / 180;
    // Ring plus image: the image is the same ring 2 dp + h higher.
    const graded::Vec3 ring = ReferenceField(5, 15, 10, 1.2, 0, kUnequalPoles, 12, phi, 7);
    const graded::Vec3 image = ReferenceField(5, 15, 10, 1.2, 14, kUnequalPoles, 12, phi, 7);
    EXPECT_NEAR(m.m_aResults[1][i], 0.0, tolerance);
    EXPECT_NEAR(m.m_aResults[2][i], 0.0, tolerance);
    EXPECT_NEAR(m.m_aResults[3][i], ring.z + image.z, tolerance);
    // The normal field doubles.
    EXPECT_NEAR(m.m_aResults[3][i], 2 * ring.z, tolerance);
    largest = std::fmax(largest, std::fabs(ring.x) + std::fabs(ring.y));
  }
  EXPECT_GT(largest, 0.01);  // the ring alone has a tangential field there
  EXPECT_GT(m.m_dForce, 0.0);
}

TEST_F(AxSegFieldTest, WithoutAPlateTheFieldIsTheRingsAlone) {
  CAxSeg& m = Define(kUnequalPoles, 1, Ring({.dMeasRadius = 12, .dMeasHeight = 7}));
  m.m_dPlateDistance = 2;  // a distance without a plate changes nothing
  Compute(m, 6);
  for (long i = 0; i <= 6; ++i) {
    const double phi = m.m_aResults[0][i] * kPi / 180;
    const graded::Vec3 ring = ReferenceField(5, 15, 10, 1.2, 0, kUnequalPoles, 12, phi, 7);
    EXPECT_NEAR(m.m_aResults[1][i], ring.x, m.m_nPoles * kAccuracy);
  }
  EXPECT_EQ(m.m_dForce, 0.0);
}

// ---- force --------------------------------------------------------------------------------

AxSegArrangement Arrangement(const std::vector<Pole>& poles, double dp, bool bTop) {
  AxSegArrangement a;
  a.geometry = {5, 15, 10};
  a.dRemanence = 1.2;
  a.poles.nPoles = static_cast<int>(poles.size());
  for (std::size_t k = 0; k < poles.size(); ++k) {
    a.poles.dStart[k + 1] = poles[k].startDeg * kPi / 180;
    a.poles.dEnd[k + 1] = poles[k].endDeg * kPi / 180;
    a.poles.dSign[k + 1] = poles[k].polarity;
  }
  a.dPlateDistance = dp;
  a.bPlateTop = bTop;
  a.bPlateBottom = !bTop;
  return a;
}

TEST(AxSegForce, TheSurfaceCurrentsGiveTheFaceChargesAxialFieldOnBothHeights) {
  // The walls' currents integrated over the angle and the side faces' in closed form over the
  // radius, at two heights at once, against the quadrature of the face charges: above and
  // below the ring, 0.01 mm from a face plane over a pole and over a pole's side face (80 deg,
  // where the closed form's atan is steepest), over a wall and in the bore.
  const AxSegArrangement a = Arrangement(kUnequalPoles, 1.0, true);
  struct Case {
    double r, phiDeg, z1, z2;
  };
  for (const Case& p :
       {Case{12, 30, 5.01, -5.01}, Case{9.7, 80.2, 5.01, -5.3}, Case{15, 120, 7, -9},
        Case{5, 200, 5.5, -6}, Case{3, 300, 6, -12}, Case{20, 81, 5.01, -5.01}}) {
    SCOPED_TRACE(testing::Message() << p.r << ", " << p.phiDeg);
    const double phi = p.phiDeg * kPi / 180;
    const Vec3 b = AxSegCurrentBz2(a, 1e-9, p.r, phi, p.z1, p.z2);
    const double want1 = ReferenceField(5, 15, 10, 1.2, 0, kUnequalPoles, p.r, phi, p.z1).z;
    const double want2 = ReferenceField(5, 15, 10, 1.2, 0, kUnequalPoles, p.r, phi, p.z2).z;
    EXPECT_NEAR(b[0], want1, 1e-7);
    EXPECT_NEAR(b[1], want2, 1e-7);
  }
}

TEST(AxSegForce, TheAngularSeriesOfTheCellsGivesTheCellByCellIntegrals) {
  // The force from the rings' angular series against the cells integrated one by one, the
  // plate touching the ring (its series does not settle there: the cells integrate on their
  // own), close to it and further off, above and below, with unequal poles and gaps.
  for (double dp : {0.0, 0.05, 0.7, 3.0}) {
    for (bool top : {true, false}) {
      SCOPED_TRACE(testing::Message() << dp << (top ? " top" : " bottom"));
      const AxSegArrangement a = Arrangement(kUnequalPoles, dp, top);
      const AxSegForceCells cells{a.poles.nPoles, 5, 7};
      const AxSegForcePlan plan(a, 1e-9, cells);
      double bySeries = 0.0, byCell = 0.0;
      for (long c = 0; c < cells.Count(); ++c) {
        bySeries += plan.Cell(c);
        byCell += AxSegForceCell(a, 1e-9, cells, c);
      }
      EXPECT_GT(byCell, 0.0);
      EXPECT_NEAR(bySeries, byCell, 1e-7 * byCell);
    }
  }
}

TEST(AxSegForce, APlateAttractsOnEitherSideAndLessWithDistance) {
  double previous = INFINITY;
  for (double dp : {0.5, 1.0, 2.0, 4.0, 8.0}) {
    SCOPED_TRACE(dp);
    const double top = AxSegForce(Arrangement(kUnequalPoles, dp, true), 1e-6, 6, 6);
    const double bottom = AxSegForce(Arrangement(kUnequalPoles, dp, false), 1e-6, 6, 6);
    EXPECT_GT(top, 0.0);
    EXPECT_NEAR(bottom, top, 1e-6 * top);  // the ring is symmetric about its mid-plane
    EXPECT_LT(top, previous);
    previous = top;
  }
}

TEST(AxSegForce, AFullRingOfEqualPolesPullsAsTheAxiallyMultipolarCylinder) {
  const std::vector<Pole> two = {{0, 180, 1}, {180, 360, -1}};
  AxZylArrangement cyl;
  cyl.geometry = {5, 15, 10};
  cyl.nPoles = 2;
  cyl.dRemanence = 1.2;
  cyl.dPlateDistance = 1.5;
  cyl.bPlateTop = true;
  const double want = AxZylForce(cyl, 1e-7, 8, 8);
  // The cylinder's force uses mu0 to four digits.
  EXPECT_NEAR(AxSegForce(Arrangement(two, 1.5, true), 1e-7, 8, 8), want, 1e-3 * want);
}

TEST(AxSegForce, TheForceMatchesTheFaceChargesInTheImagesField) {
  // One narrow pole, plate below at 1 mm: sum of the face charges times the image's axial
  // field from the independent quadrature, on a coarse grid of the same cells.
  const std::vector<Pole> one = {{30, 75, -1}};
  const AxSegArrangement a = Arrangement(one, 1.0, false);
  const int nR = 4, nPhi = 4;
  double want = 0.0;
  const double dr = 10.0 / nR, dphi = 45.0 * kPi / 180 / nPhi, mu0 = 4e-7 * kPi;
  for (int i = 0; i < nR; ++i)
    for (int j = 0; j < nPhi; ++j) {
      const double r = 5 + (i + 0.5) * dr, phi = 30 * kPi / 180 + (j + 0.5) * dphi;
      const double charge = -1.2 / mu0 * r * dr * dphi * 1e-6;
      // The image lies 2 dp + h below.
      const double upper = ReferenceField(5, 15, 10, 1.2, -12, one, r, phi, 5).z;
      const double lower = ReferenceField(5, 15, 10, 1.2, -12, one, r, phi, -5).z;
      want += charge * (upper - lower);
    }
  // Toward the plate below is -z.
  EXPECT_GT(-want, 0.0);
  EXPECT_NEAR(AxSegForce(a, 1e-8, nR, nPhi), -want, 1e-4 * std::fabs(want));
}

}  // namespace

// ---- both plates --------------------------------------------------------------------------

namespace {

// The ring between plates at +-(h/2 + dp): the ring moved by j D, D = h + 2 dp, for every
// j != 0, summed one by one to |j| = J with the ring's own field at a fine accuracy; beyond J
// the copies act by the ring's net moment m along z: 2 m / (4 pi (j D)^3) each on the axis,
// summed over both sides as (m / (pi D^3)) / (2 (J + 1/2)^2); their sideways fields cancel in
// pairs.
graded::Vec3 RingLattice(const AxSegArrangement& a, double r, double phi, double z, int J) {
  const double D = a.geometry.dHeight + 2 * a.dPlateDistance;
  graded::Vec3 b;
  for (int j = -J; j <= J; ++j)
    for (int c = 0; c < 3; ++c) {
      const double v = AxSegMagnetField(a, 1e-12, c, r, phi, z - j * D);
      (c == 0 ? b.x : c == 1 ? b.y : b.z) += v;
    }
  double area = 0.0;
  for (int k = 1; k <= a.poles.nPoles; ++k)
    area += a.poles.dSign[k] * (a.poles.dEnd[k] - a.poles.dStart[k]) * 0.5 *
            (a.geometry.dOuterRadius * a.geometry.dOuterRadius -
             a.geometry.dInnerRadius * a.geometry.dInnerRadius);
  const double m = a.dRemanence * area * a.geometry.dHeight, x = J + 0.5;
  b.z += m / (kPi * D * D * D) / (2 * x * x);
  return b;
}

}  // namespace

TEST_F(AxSegFieldTest, BothPlatesHoldTheAccuracyAgainstTheFullImageSeriesAndPullEqually) {
  // Three unequal poles; plates 1.5 mm from both faces (z = +-6.5); points 0.3 mm from a
  // plate, from the outer wall and inside the bore.
  const std::vector<Pole> three = {{10, 80, 1}, {95, 125, -1}, {170, 300, 1}};
  // clang-format off
  CAxSeg& m = Define(three, 0, Ring({.dStartX = -20, .dStartY = 1, .dStartZ = 6.2, .dEndX = 20,
                                     .dEndY = 1, .dEndZ = 6.2}));
  // clang-format on
  m.m_bPlateTop = m.m_bPlateBottom = 1;
  m.m_dPlateDistance = 1.5;
  const AxSegArrangement a = m.Arrangement();
  const ComponentField field = m.FieldFunction();
  struct Point {
    double r, phi, z;
  };
  for (const Point& p : {Point{12, 0.6, 6.2}, Point{15.3, 2.0, 0.0}, Point{4.7, 4.0, -6.2}}) {
    SCOPED_TRACE(testing::Message() << p.r << ", " << p.phi << ", " << p.z);
    const graded::Vec3 want = RingLattice(a, p.r, p.phi, p.z, 400);
    for (double accuracy : {1e-6, 1e-8}) {
      EXPECT_NEAR(field(0, p.r, p.phi, p.z, accuracy), want.x, accuracy);
      EXPECT_NEAR(field(1, p.r, p.phi, p.z, accuracy), want.y, accuracy);
      EXPECT_NEAR(field(2, p.r, p.phi, p.z, accuracy), want.z, accuracy);
    }
  }
  // The pulls of the two plates cancel: a stale force goes, none is computed.
  m.m_dForce = 13.05;
  Compute(m, 4);
  EXPECT_EQ(m.m_dForce, 0.0);
  EXPECT_EQ(AxSegForce(a, 1e-6, 2, 2), 0.0);
}
