// The circumferentially multipolar cylinder as a magnet of the document: result layouts and
// reset, the computation along both paths with its progress, cancel and quit, the tilts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/MessagePump.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/MuZylField.h"
#include "magnets/common/PathComputation.h"
#include "support/ComputingTestMagnet.h"
#include "support/ScriptedUi.h"
#include "support/CylinderTestSupport.h"
#include "support/TestMath.h"

namespace {

class MuZylMagnet : public ::testing::Test {
 protected:
  MuZylMagnet() : active(&doc) {}

  // A magnet of type 2 in the document: Ri 5, Ro 10, h 8, Br 1.2, measuring circle r 12, z 1.
  CMuZyl& Put(std::int32_t p, std::uint32_t n, int nPathType = 1) {
    CMuZyl* m = &PutCylinder<CMuZyl>(doc, {.dRemanence = 1.2,
                                           .dInnerRadius = 5,
                                           .dOuterRadius = 10,
                                           .dHeight = 8,
                                           .dMeasRadius = 12,
                                           .dMeasHeight = 1,
                                           .nPoles = p,
                                           .nPoints = n});
    doc.m_nPathType = nPathType;
    doc.m_nPathPoints = nPathType != 0 ? p * n : n;
    m->ResetResults();
    return *m;
  }

  static double Sum(const CDoubleArray& a) {
    double s = 0;
    for (double v : a.Vector()) s += std::fabs(v);
    return s;
  }

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active;
  ScriptedUi ui;
  ProgressRecorder progress;
};

// The bar rose to the end of its range and never went back.
void ExpectBarFilled(const ProgressRecorder& r) {
  ASSERT_FALSE(r.m_positions.empty());
  EXPECT_TRUE(std::is_sorted(r.m_positions.begin(), r.m_positions.end()));
  EXPECT_EQ(r.m_positions.back(), r.m_nUpper);
}

}  // namespace

// ---- layouts and reset ----------------------------------------------------------------------

TEST_F(MuZylMagnet, CircularLayouts) {
  struct Case {
    int csys;
    std::int32_t p;
    std::uint32_t n;
    long fourier;
  };
  for (const Case c :
       {Case{1, 4, 90, 91}, Case{0, 4, 90, 181}, Case{1, 8, 45, 46}, Case{0, 14, 25, 176}}) {
    SCOPED_TRACE(testing::Message() << "csys " << c.csys << " p " << c.p);
    doc.m_nResultCsys = c.csys;
    CMuZyl& m = Put(c.p, c.n);
    const long size = c.p * c.n + 1;
    for (const CDoubleArray& a : m.m_aResults) ASSERT_EQ(a.GetSize(), size);
    EXPECT_DOUBLE_EQ(m.m_aResults[0][size - 1], 360.0);
    EXPECT_DOUBLE_EQ(m.m_aResults[0][1], 360.0 / (c.p * c.n));
    for (const CDoubleArray& a : m.m_aFourier) EXPECT_EQ(a.GetSize(), c.fourier);
    EXPECT_EQ(m.m_aWaveNumbers.GetSize(), static_cast<long>(c.n) + 1);
    EXPECT_EQ(m.m_nResultCsys, c.csys);
    EXPECT_EQ(m.m_nPathType, 1);
  }
  // The path length uses the constant 6.283186, not 2 pi.
  EXPECT_EQ(doc.m_pMagnet->m_dPathLength, 12 * 6.283186);
  EXPECT_NE(doc.m_pMagnet->m_dPathLength, 12 * 2 * kPi);
}

TEST_F(MuZylMagnet, StraightLayouts) {
  struct Case {
    std::uint32_t n;
    double z0, z1, length;
    long fourier;
  };
  for (const Case c : {Case{100, -25, 25, 50, 51}, Case{7, 0, 7, 7, 4}, Case{2, -1, 1, 2, 2}}) {
    SCOPED_TRACE(c.n);
    CMuZyl& m = Put(4, c.n, 0);
    m.m_dStartZ = c.z0;
    m.m_dEndZ = c.z1;
    m.m_dStartX = m.m_dEndX = 20;
    m.ResetResults();
    EXPECT_EQ(m.m_nPathType, 0);
    EXPECT_DOUBLE_EQ(m.m_dPathLength, c.length);
    for (const CDoubleArray& a : m.m_aResults) ASSERT_EQ(a.GetSize(), static_cast<long>(c.n) + 1);
    for (std::uint32_t i = 0; i <= c.n; ++i)
      EXPECT_DOUBLE_EQ(m.m_aResults[0][i], c.length / c.n * i);
    for (const CDoubleArray& a : m.m_aFourier) EXPECT_EQ(a.GetSize(), c.fourier);
    EXPECT_EQ(m.m_aWaveNumbers.GetSize(), c.fourier);
  }
}

TEST_F(MuZylMagnet, SwitchingPathsClearsOrKeepsThePathOfTheOther) {
  CMuZyl& m = Put(4, 10, 0);
  m.m_dStartX = 20;
  m.m_dEndX = 20;
  m.m_dEndZ = 5;
  doc.m_nPathType = 1;
  m.ResetResults();
  EXPECT_EQ(m.m_dStartX, 0.0);
  EXPECT_EQ(m.m_dEndX, 0.0);
  EXPECT_EQ(m.m_dEndZ, 0.0);
  doc.m_nPathType = 0;
  m.ResetResults();
  EXPECT_EQ(m.m_dMeasRadius, 12.0);
  EXPECT_EQ(m.m_dMeasHeight, 1.0);
}

TEST_F(MuZylMagnet, ResetLeavesNoDerivedValueOfAnEarlierComputation) {
  doc.m_nResultCsys = 0;  // Cartesian: more Fourier orders than N + 1
  doc.m_dAccuracy = 1e-3;
  CMuZyl& m = Put(4, 10);
  doc.OnStartComputation();
  ASSERT_GT(Sum(m.m_aFourier[0]), 0.0);
  ASSERT_GT(m.m_dDistortion[0], 0.0);
  m.ResetResults();
  for (const CDoubleArray& a : m.m_aFourier) EXPECT_EQ(Sum(a), 0.0);
  for (int a = 1; a < CMagnet::kResultArrays; ++a) EXPECT_EQ(Sum(m.m_aResults[a]), 0.0);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(m.m_dDistortion[c], 0.0);
    EXPECT_EQ(m.m_dIntegral[c], 0.0);
    EXPECT_EQ(m.m_dMaximum[c], 0.0);
  }
}

// ---- circular computation -------------------------------------------------------------------

TEST_F(MuZylMagnet, CircularComputationFillsTheLayoutFromTheFirstPolePitch) {
  doc.m_dAccuracy = 1e-5;
  CMuZyl& m = Put(8, 45);
  doc.OnStartComputation();
  EXPECT_TRUE(ui.Messages().empty());
  EXPECT_EQ(m.m_nPoints, 45u);
  ASSERT_EQ(m.m_aResults[1].GetSize(), 361);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][360], 360.0);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][45], 45.0);
  const MuZylGeometry g{5, 10, 8};
  // Integrated points and mirrored ones agree with the field computed directly there.
  for (long i : {0L, 7L, 22L, 45L, 46L, 80L, 133L, 200L, 359L}) {
    SCOPED_TRACE(i);
    const double phi = 2 * kPi * i / 360.0;
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(m.m_aResults[1 + c][i], MuZylField(g, 8, 1.2, 1e-5, c, 12, phi, 1), 8 * 1e-5);
  }
  // The mirror rule itself: pole 2 is pole 1 reflected, with -1 for B1, B3 and +1 for B2.
  for (long k = 0; k < 45; ++k) {
    EXPECT_EQ(m.m_aResults[1][46 + k], -m.m_aResults[1][44 - k]);
    EXPECT_EQ(m.m_aResults[2][46 + k], m.m_aResults[2][44 - k]);
    EXPECT_EQ(m.m_aResults[3][46 + k], -m.m_aResults[3][44 - k]);
  }
  // Derived results are there: field sum and the angle of the first point.
  EXPECT_NEAR(m.m_aResults[CMagnet::kBSum][10],
              std::hypot(m.m_aResults[1][10], m.m_aResults[2][10], m.m_aResults[3][10]), 1e-15);
  EXPECT_GT(m.m_dMaximum[0], 0.0);
  // Progress: range 0..60, step 5; the bar full at the end.
  EXPECT_EQ(progress.m_nOpened, 1);
  EXPECT_EQ(progress.m_nClosed, 1);
  EXPECT_EQ(progress.m_nUpper, 60);
  EXPECT_EQ(progress.m_nStep, 5);
  ExpectBarFilled(progress);
  EXPECT_EQ(doc.m_bIdle, 1);
  EXPECT_TRUE(doc.IsModified());
}

TEST_F(MuZylMagnet, FewPointsPerPoleFillTheBarToo) {
  doc.m_dAccuracy = 1e-3;
  Put(4, 2);
  doc.OnStartComputation();
  ExpectBarFilled(progress);
}

TEST_F(MuZylMagnet, TooFewFieldValuesFallBackToTheDefaultPerPole) {
  doc.m_dAccuracy = 1e-2;
  CMuZyl& m = Put(8, 45);
  doc.m_nPathPoints = 5;  // fewer than p
  doc.OnStartComputation();
  EXPECT_EQ(m.m_nPoints, 45u);
  EXPECT_EQ(m.m_aResults[0].GetSize(), 361);
}

TEST_F(MuZylMagnet, CartesianResultsAndTilts) {
  doc.m_dAccuracy = 1e-5;
  CMuZyl& cyl = Put(4, 18);
  doc.OnStartComputation();
  const CDoubleArray br = cyl.m_aResults[1], bphi = cyl.m_aResults[2], bz = cyl.m_aResults[3];

  doc.m_nResultCsys = 0;
  CMuZyl& cart = Put(4, 18);
  doc.OnStartComputation();
  for (long i : {0L, 5L, 30L, 71L}) {
    const double phi = kPi / 180 * cart.m_aResults[0][i];
    EXPECT_NEAR(cart.m_aResults[1][i], std::cos(phi) * br[i] - std::sin(phi) * bphi[i], 1e-14);
    EXPECT_NEAR(cart.m_aResults[2][i], std::cos(phi) * bphi[i] + std::sin(phi) * br[i], 1e-14);
    EXPECT_EQ(cart.m_aResults[3][i], bz[i]);
  }
  // Tilts turn the triple as it stands (here cylindrical): about z by alpha, then x, then y.
  struct Case {
    double alpha, beta, gamma;
    bool applied;
  };
  for (const Case c : {Case{1e-5, -1e-5, 0, false}, Case{2e-5, 0, 0, true}, Case{30, 0, 0, true},
                       Case{0, 45, 0, true}, Case{10, 20, 30, true}}) {
    SCOPED_TRACE(testing::Message() << c.alpha << " " << c.beta << " " << c.gamma);
    doc.m_nResultCsys = 1;
    doc.m_dTiltAlpha = c.alpha;
    doc.m_dTiltBeta = c.beta;
    doc.m_dTiltGamma = c.gamma;
    CMuZyl& t = Put(4, 18);
    doc.OnStartComputation();
    for (long i : {3L, 40L}) {
      double x = br[i], y = bphi[i], z = bz[i];
      const double a = kPi / 180 * c.alpha, b = kPi / 180 * c.beta, g = kPi / 180 * c.gamma;
      if (c.applied) {
        double x1 = std::cos(a) * x + std::sin(a) * y, y1 = std::cos(a) * y - std::sin(a) * x;
        x = x1;
        y = y1;
        double y2 = std::cos(b) * y + std::sin(b) * z, z2 = std::cos(b) * z - std::sin(b) * y;
        y = y2;
        z = z2;
        double x3 = std::cos(g) * x - std::sin(g) * z, z3 = std::sin(g) * x + std::cos(g) * z;
        x = x3;
        z = z3;
      }
      EXPECT_NEAR(t.m_aResults[1][i], x, 1e-12);
      EXPECT_NEAR(t.m_aResults[2][i], y, 1e-12);
      EXPECT_NEAR(t.m_aResults[3][i], z, 1e-12);
      if (!c.applied) {
        EXPECT_EQ(t.m_aResults[1][i], br[i]);
      }
    }
  }
}

TEST_F(MuZylMagnet, RadiusOnTheOuterWallMovesForTheRadialAndTangentialComponentsOnly) {
  doc.m_dAccuracy = 1e-4;
  CMuZyl& m = Put(4, 9);
  const MuZylGeometry g{5, 10, 8};
  const double phi = 2 * kPi * 3 / 36;
  m.m_dMeasRadius = 10.0 + 5e-7;  // within 1e-6 of Ro
  m.m_dMeasHeight = 2;            // between the faces: on the wall
  m.ResetResults();
  doc.OnStartComputation();
  EXPECT_NEAR(m.m_aResults[1][3], MuZylField(g, 4, 1.2, 1e-4, 0, 10 + 5e-7 + 1e-6, phi, 2), 1e-12);
  EXPECT_NEAR(m.m_aResults[3][3], MuZylField(g, 4, 1.2, 1e-4, 2, 10 + 5e-7, phi, 2), 1e-12);
  // Above the magnet the circle at the wall's radius lies on no wall: computed where it is.
  m.m_dMeasHeight = 6;
  m.ResetResults();
  doc.OnStartComputation();
  EXPECT_NEAR(m.m_aResults[1][3], MuZylField(g, 4, 1.2, 1e-4, 0, 10 + 5e-7, phi, 6), 1e-12);
  EXPECT_NEAR(m.m_aResults[3][3], MuZylField(g, 4, 1.2, 1e-4, 2, 10 + 5e-7, phi, 6), 1e-12);
}

// ---- cancel and quit ------------------------------------------------------------------------

TEST_F(MuZylMagnet, CancelMidRunResetsTheResults) {
  doc.m_dAccuracy = 1e-3;
  CMuZyl& m = Put(4, 20);
  int calls = 0;
  const MessagePumpHook previous = SetMessagePumpHook([&] {
    // Cancel Computation inside the pump after the first pass (or a keep-alive pump of a pass).
    if (++calls == 2) doc.OnCancelComputation();
    return TRUE;
  });
  doc.OnStartComputation();
  SetMessagePumpHook(previous);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Attention, computation being canceld !"});
  EXPECT_EQ(calls, 2);
  for (int a = 1; a < CMagnet::kResultArrays; ++a) EXPECT_EQ(Sum(m.m_aResults[a]), 0.0);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][80], 360.0);  // the abscissa laid out anew, in degrees
  for (int c = 0; c < 4; ++c) EXPECT_EQ(m.m_dMaximum[c], 0.0);
  EXPECT_EQ(progress.m_nClosed, 1);
  EXPECT_EQ(progress.m_pOpen, nullptr);
  EXPECT_EQ(doc.m_bIdle, 1);
}

TEST_F(MuZylMagnet, QuitDuringTheComputationKeepsNothingPartial) {
  doc.m_dAccuracy = 1e-3;
  CMuZyl& m = Put(4, 20, 0);
  m.m_dStartX = m.m_dEndX = 15;
  m.m_dStartZ = -10;
  m.m_dEndZ = 10;
  m.ResetResults();
  doc.m_nPathPoints = 20;
  int calls = 0;
  const MessagePumpHook previous = SetMessagePumpHook([&] { return ++calls < 2 ? TRUE : FALSE; });
  doc.OnStartComputation();
  SetMessagePumpHook(previous);
  EXPECT_TRUE(ui.Messages().empty());
  for (int a = 1; a < CMagnet::kResultArrays; ++a) EXPECT_EQ(Sum(m.m_aResults[a]), 0.0);
  for (const CDoubleArray& a : m.m_aFourier) EXPECT_EQ(Sum(a), 0.0);
  EXPECT_EQ(progress.m_nClosed, 1);
}

// ---- straight computation -------------------------------------------------------------------

TEST(StraightPathGeometry, AnglesAndRadiiOfThePoints) {
  // Along the z axis: on the axis, the path direction test gives 0; a solid magnet's guard
  // moves r to 1e-6 between its faces (where its poles meet) and leaves it beyond them, a
  // hollow one's leaves 0.
  StraightPathJob axis;
  axis.nIntervals = 4;
  axis.dStart[2] = -10;
  axis.dEnd[2] = 10;
  axis.guards.walls = RingGuardWalls(0, 10, 12);
  for (const GuardPlan& p : StraightPathPlans(axis)) {
    EXPECT_EQ(p.moved.phi, 0.0);
    EXPECT_EQ(p.moved.r, std::fabs(p.moved.z) < 6 ? 1e-6 : 0.0);
  }
  // Half a guard beside the axis of the solid one (x = -5e-7, y = 0): at its own angle, moved
  // off the axis along it, away from the plane x = 0 (the path direction 0 turned it across);
  // the results' frame takes the path direction.
  StraightPathJob beside = axis;
  beside.dStart[0] = beside.dEnd[0] = -5e-7;
  for (const GuardPlan& p : StraightPathPlans(beside)) {
    EXPECT_EQ(p.entered.phi, kPi);
    EXPECT_EQ(p.moved.phi, kPi);
    EXPECT_EQ(p.moved.r, std::fabs(p.moved.z) < 6 ? 5e-7 + 1e-6 : 5e-7);
    EXPECT_EQ(p.dFrameAngle, 0.0);
  }
  axis.guards.walls = RingGuardWalls(5, 10, 12);
  for (const GuardPlan& p : StraightPathPlans(axis)) EXPECT_EQ(p.moved.r, 0.0);
  EXPECT_DOUBLE_EQ(StraightPathPlans(axis)[1].moved.z, -5.0);

  // Along the y axis from -5 to 5: -pi/2 below, pi/2 above, the path direction pi/2 at 0.
  StraightPathJob y;
  y.nIntervals = 2;
  y.dStart[1] = -5;
  y.dEnd[1] = 5;
  const auto py = StraightPathPlans(y);
  EXPECT_DOUBLE_EQ(py[0].moved.phi, -kPi / 2);
  EXPECT_DOUBLE_EQ(py[1].moved.phi, kPi / 2);
  EXPECT_DOUBLE_EQ(py[2].moved.phi, kPi / 2);
  // Half a guard beside it: each point's own angle (not pi/2 or -pi/2, the plane x = 0), also
  // on the axis within the guard, where the results' frame still takes the path direction.
  for (const double x : {5e-7, -5e-7}) {
    StraightPathJob beside = y;
    beside.dStart[0] = beside.dEnd[0] = x;
    const auto pb = StraightPathPlans(beside);
    EXPECT_EQ(pb[0].entered.phi, std::atan2(-5.0, x));
    EXPECT_EQ(pb[1].entered.phi, std::atan2(0.0, x));
    EXPECT_EQ(pb[1].moved, pb[1].entered);
    EXPECT_EQ(pb[2].entered.phi, std::atan2(5.0, x));
    for (int i : {0, 2}) EXPECT_EQ(pb[i].dFrameAngle, pb[i].entered.phi);
    EXPECT_EQ(pb[1].dFrameAngle, kPi / 2);
  }

  // Off the axes: atan2; an oblique path through the axis takes its own direction there.
  StraightPathJob d;
  d.nIntervals = 2;
  d.dStart[0] = -3;
  d.dStart[1] = -3;
  d.dEnd[0] = 3;
  d.dEnd[1] = 3;
  d.guards.walls = {{std::hypot(3.0, 3.0), -1, 1}};
  const auto pd = StraightPathPlans(d);
  EXPECT_DOUBLE_EQ(pd[0].moved.phi, -3 * kPi / 4);
  EXPECT_DOUBLE_EQ(pd[1].moved.phi, kPi / 4);
  EXPECT_DOUBLE_EQ(pd[2].moved.phi, kPi / 4);
  EXPECT_DOUBLE_EQ(pd[2].moved.r, std::hypot(3.0, 3.0) + 1e-6);  // on a wall: moved outwards
}

TEST_F(MuZylMagnet, StraightComputationAlongALine) {
  doc.m_dAccuracy = 1e-5;
  doc.m_nResultCsys = 0;
  CMuZyl& m = Put(4, 10, 0);
  m.m_dStartX = -20;
  m.m_dStartY = 3;
  m.m_dStartZ = 6;
  m.m_dEndX = 20;
  m.m_dEndY = 3;
  m.m_dEndZ = 6;
  m.ResetResults();
  doc.m_nPathPoints = 10;
  doc.OnStartComputation();
  ASSERT_EQ(m.m_aResults[1].GetSize(), 11);
  EXPECT_DOUBLE_EQ(m.m_dPathLength, 40);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][10], 40);
  const MuZylGeometry g{5, 10, 8};
  for (long i : {0L, 3L, 5L, 10L}) {
    const double x = -20 + 4.0 * i, y = 3;
    const double phi = std::atan2(y, x), r = std::hypot(x, y);
    const double br = MuZylField(g, 4, 1.2, 1e-5, 0, r, phi, 6);
    const double bphi = MuZylField(g, 4, 1.2, 1e-5, 1, r, phi, 6);
    EXPECT_NEAR(m.m_aResults[1][i], std::cos(phi) * br - std::sin(phi) * bphi, 1e-12);
    EXPECT_NEAR(m.m_aResults[2][i], std::cos(phi) * bphi + std::sin(phi) * br, 1e-12);
    EXPECT_NEAR(m.m_aResults[3][i], MuZylField(g, 4, 1.2, 1e-5, 2, r, phi, 6), 1e-12);
  }
  EXPECT_EQ(m.m_aWaveNumbers.GetSize(), 6);
  EXPECT_DOUBLE_EQ(m.m_aWaveNumbers[5], 2 * 5 * kPi / 40);
  ExpectBarFilled(progress);
}
