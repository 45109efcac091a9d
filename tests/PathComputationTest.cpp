// The compute skeleton: circle layouts, field frames, two or three passes, the result
// coordinates and tilts, the count of values short of their accuracy and its message, and the
// circle job of every type on its row's layout; with made-up fields on a test magnet. The worker
// threads and passes: ComputePassesTest.cpp; the path geometry and guards: PathGeometryTest.cpp,
// their evaluator: GuardEvaluationTest.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/Registry.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/DiZyl/DiZylPages.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "numerics/PointBudget.h"
#include "support/CylinderTestSupport.h"
#include "support/RegisteredTypes.h"
#include "support/ScopedPump.h"
#include "support/SkeletonTest.h"
#include "support/TestMagnet.h"
#include "support/TestMath.h"

// ---- circle layouts ----------------------------------------------------------------------------

TEST_F(Skeleton, EachCircleLayoutIntegratesItsPointsAndMirrorsTheRest) {
  struct Case {
    const char* name;
    CircleLayout layout;
    int nType;  // the test magnet's layout for the reset after a cancel
    std::int32_t p;
    std::uint32_t n;
    long size;        // F + 1
    long integrated;  // points computed per component
  };
  const Case cases[] = {
      {"per pole, mirrored", CircleLayout::kPerPoleMirrored, 2, 4, 6, 25, 7},
      {"per pole, all", CircleLayout::kPerPoleAll, 6, 4, 6, 25, 25},
      {"quarter turn", CircleLayout::kQuarterTurn, 1, 2, 5, 21, 11},
      {"whole turn", CircleLayout::kWholeTurn, 5, 0, 30, 31, 31},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestMagnet& m = Magnet(k.nType, k.p, 1, 1, 1);
    // Each component a different function of the angle, no symmetry of its own.
    RecordingField field([](int c, double, double phi, double) {
      return (c + 1) * std::cos(phi + 0.3) + 0.1 * c + 0.05 * std::sin(3 * phi);
    });
    CircularPathJob job;
    job.layout = k.layout;
    job.nPoles = k.p;
    job.nPerPole = k.n;
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 12;
    job.dHeight = 1.5;
    job.dMirror[0] = -1;  // B1 mirrors with its sign changed: point d = -s * B1(e)
    ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
    EXPECT_EQ(m.m_nPoints, k.n);
    EXPECT_EQ(CircleFieldValues(k.layout, k.n, k.p) + 1, k.size);
    ASSERT_EQ(m.m_aResults[0].GetSize(), k.size);
    EXPECT_EQ(m.m_aResults[0][k.size - 1], 360.0);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(field.Calls(c), k.integrated) << c;
    // Integrated points hold the field at their own angle (cylindrical results, no tilt).
    const double step = 2 * kPi / static_cast<double>(k.size - 1);
    for (long j = 0; j < k.integrated; ++j)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(m.m_aResults[1 + c][j],
                  (c + 1) * std::cos(step * j + 0.3) + 0.1 * c + 0.05 * std::sin(3 * (step * j)))
            << j;
    // The rest by the mirror rule: about the pole boundaries, or the second half turn.
    const double mirror[3] = {-1, -1, 1};
    if (k.layout == CircleLayout::kPerPoleMirrored) {
      for (long k2 = 0; k2 < 6; ++k2)
        for (int c = 0; c < 3; ++c) {
          EXPECT_EQ(m.m_aResults[1 + c][7 + k2], -mirror[c] * m.m_aResults[1 + c][5 - k2]);
          EXPECT_EQ(m.m_aResults[1 + c][13 + k2], mirror[c] * m.m_aResults[1 + c][5 - k2]);
        }
    }
    if (k.layout == CircleLayout::kQuarterTurn) {
      for (long j = 0; j < 10; ++j)
        for (int c = 0; c < 3; ++c)
          EXPECT_EQ(m.m_aResults[1 + c][20 - j], -mirror[c] * m.m_aResults[1 + c][j]) << j;
    }
  }
}

TEST_F(Skeleton, QuarterTurnWithoutMirrorIntegratesTheWholeTurn) {
  TestMagnet& m = Magnet(1, 2, 1, 1, 1);
  RecordingField field([](int c, double, double phi, double) { return c + std::sin(phi); });
  CircularPathJob job;
  job.layout = CircleLayout::kQuarterTurn;
  job.bMirrorQuarterTurn = false;
  job.nPerPole = 3;
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 5;
  ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
  EXPECT_EQ(field.Calls(0), 13);
  for (long j = 0; j <= 12; ++j) EXPECT_EQ(m.m_aResults[1][j], std::sin(2 * kPi / 12 * j));
}

// ---- frames, passes and result coordinates ------------------------------------------------------

TEST_F(Skeleton, FieldFrameIsTurnedOnceIntoTheResultCoordinates) {
  // A uniform field along x: Cartesian (1, 0, 0.5); cylindrical at angle t (cos t, -sin t, 0.5).
  const auto cartesian = [](int c, double, double, double) {
    return c == 0 ? 1.0 : c == 1 ? 0.0 : 0.5;
  };
  const auto cylindrical = [](int c, double, double phi, double) {
    return c == 0 ? std::cos(phi) : c == 1 ? -std::sin(phi) : 0.5;
  };
  struct Case {
    FieldFrame frame;
    int nCsys;
  };
  // The circle, the line through the axis, and the same line half a guard beside it.
  for (int nPath : {0, 1, 2}) {
    const bool bCircle = nPath == 0;
    for (const Case k : {Case{FieldFrame::kCartesian, 0}, Case{FieldFrame::kCartesian, 1},
                         Case{FieldFrame::kCylindrical, 0}, Case{FieldFrame::kCylindrical, 1}}) {
      SCOPED_TRACE(testing::Message()
                   << nPath << " frame " << static_cast<int>(k.frame) << " csys " << k.nCsys);
      TestMagnet& m = Magnet(5, 0, 1, bCircle ? 1 : 0, k.nCsys);
      RecordingField field(k.frame == FieldFrame::kCartesian
                               ? std::function<double(int, double, double, double)>(cartesian)
                               : cylindrical);
      std::vector<double> angles;
      if (bCircle) {
        CircularPathJob job;
        job.layout = CircleLayout::kWholeTurn;
        job.frame = k.frame;
        job.nPerPole = 12;
        job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 7;
        ASSERT_EQ(ComputeCircularPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
        for (long j = 0; j <= 12; ++j) angles.push_back(2 * kPi / 12 * j);
      } else {
        // Through the axis, or half a guard beside it: there the results' frame is the path's
        // direction, atan(-1/2); the point beside it is evaluated where it lies, at its own
        // angle 0.
        const double beside = nPath == 2 ? 5e-7 : 0.0;
        StraightPathJob job;
        job.frame = k.frame;
        job.nIntervals = 4;
        job.dStart[0] = -6 + beside, job.dStart[1] = 3;
        job.dEnd[0] = 6 + beside, job.dEnd[1] = -3;
        job.dPathLength = std::hypot(12.0, 6.0);
        ASSERT_EQ(ComputeStraightPath(m, doc, job, field.Function()), ComputeOutcome::kCompleted);
        for (const GuardPlan& p : StraightPathPlans(job)) angles.push_back(p.dFrameAngle);
        EXPECT_NEAR(angles[2], std::atan(-0.5), 1e-15);
        for (const FieldCall& call : field.m_calls)
          if (call.r < kWallGuard) {
            EXPECT_EQ(call.phi, nPath == 2 ? 0.0 : angles[2]);
          }
      }
      for (std::size_t j = 0; j < angles.size(); ++j) {
        const double t = angles[j];
        const double b1 = k.nCsys == 0 ? 1.0 : std::cos(t);
        const double b2 = k.nCsys == 0 ? 0.0 : -std::sin(t);
        EXPECT_NEAR(m.m_aResults[1][static_cast<long>(j)], b1, 1e-15) << j;
        EXPECT_NEAR(m.m_aResults[2][static_cast<long>(j)], b2, 1e-15) << j;
        EXPECT_EQ(m.m_aResults[3][static_cast<long>(j)], 0.5);
      }
    }
  }
}

TEST_F(Skeleton, TwoPassesLeaveTheAxialComponentZeroEvenAfterTheTilts) {
  for (bool bCircle : {true, false}) {
    SCOPED_TRACE(bCircle);
    TestMagnet& m = Magnet(6, 4, 3, bCircle ? 1 : 0, 1);
    m.m_dTiltBeta = 30;      // about x: turns B2 partly into B3
    m.m_aResults[3][2] = 9;  // a value left from before must not survive
    RecordingField field([](int, double, double, double) { return 0.25; });
    ComputeOutcome outcome;
    if (bCircle) {
      CircularPathJob job;
      job.layout = CircleLayout::kPerPoleAll;
      job.nPasses = 2;
      job.nPoles = 4;
      job.nPerPole = 3;
      job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 20;
      outcome = ComputeCircularPath(m, doc, job, field.Function());
    } else {
      StraightPathJob job;
      job.nPasses = 2;
      job.nIntervals = 12;
      job.dStart[0] = 20, job.dEnd[0] = 20, job.dEnd[1] = 10;
      job.dPathLength = 10;
      outcome = ComputeStraightPath(m, doc, job, field.Function());
    }
    ASSERT_EQ(outcome, ComputeOutcome::kCompleted);
    EXPECT_EQ(field.Calls(2), 0);
    EXPECT_EQ(field.Calls(0), 13);
    const double turned = 0.25 * std::cos(kPi / 6);  // B2 after the turn about x
    for (long j = 0; j <= 12; ++j) {
      EXPECT_EQ(m.m_aResults[3][j], 0.0) << j;
      EXPECT_DOUBLE_EQ(m.m_aResults[1][j], 0.25);
      EXPECT_NEAR(m.m_aResults[2][j], turned, 1e-15);
    }
  }
}

TEST_F(Skeleton, ValuesShortOfTheirAccuracyAreCountedAndToldOnceAfterTheComputation) {
  // On the circle (N = 12 on the whole turn, three passes) component 1 reports a shortfall at
  // points 2, 5 and 7, component 2 at point 5 too and runs out of work at point 4; on the line a
  // cell of the stage after the passes reports one too. A point counts once however many of its
  // components fell short. Whatever the threads, the count is the same and is told in one
  // message after the computation; a computation in which every value reached its accuracy says
  // nothing, and a cancelled one only that it was cancelled.
  const auto pointOf = [](double phi) { return std::lround(phi / (2 * kPi / 12)); };
  const ComponentField field = [&](int c, double, double phi, double, double) {
    const long j = pointOf(phi);
    if ((c == 1 && (j == 2 || j == 5 || j == 7)) || (c == 2 && j == 5)) ReportShortOfAccuracy();
    if (c == 2 && j == 4)
      while (ChargePointWork(kPointWorkChunk)) {
      }
    return 1.0;
  };
  CircularPathJob circle;
  circle.layout = CircleLayout::kWholeTurn;
  circle.nPerPole = 12;
  circle.dRadius[0] = circle.dRadius[1] = circle.dRadius[2] = 10;
  for (int nThreads : {1, 3, 8}) {
    SCOPED_TRACE(nThreads);
    ScopedThreads threads(nThreads);
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    const std::size_t nMessages = ui.MessageTexts().size();
    ASSERT_EQ(ComputeCircularPath(m, doc, circle, field), ComputeOutcome::kCompleted);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(),
              CString("Attention, 4 field values did not reach the requested accuracy !"));
    EXPECT_EQ(m.m_nEvaluateCalls, 1);  // the results are kept and evaluated
  }
  {
    // The three components at once: at point 3 the field is not finite on the laid-out radius
    // only (taken just off it), at point 8 nowhere near (0, short), at point 5 it reports a
    // shortfall. Each short point counts once; every result is finite.
    CircularPathJob vector = circle;
    vector.vectorField = [&](double r, double phi, double, double, double b[3]) {
      const long j = pointOf(phi);
      const double v = (j == 3 && r == 10.0) || j == 8 ? std::nan("") : 2.0;
      if (j == 5) ReportShortOfAccuracy();
      b[0] = b[1] = b[2] = v;
    };
    ScopedThreads threads(4);
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    const std::size_t nMessages = ui.MessageTexts().size();
    ASSERT_EQ(ComputeCircularPath(m, doc, vector, field), ComputeOutcome::kCompleted);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(),
              CString("Attention, 2 field values did not reach the requested accuracy !"));
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(m.m_aResults[c][3], 2.0);
      EXPECT_EQ(m.m_aResults[c][8], 0.0);
      EXPECT_EQ(m.m_aResults[c][5], 2.0);
    }
  }
  {
    TestMagnet& m = Magnet(5, 0, 1, 0, 1);
    StraightPathJob line;
    line.nIntervals = 3;
    line.dEnd[0] = 30;
    line.dPathLength = 30;
    line.afterPasses.nCells = 3;
    line.afterPasses.cellValue = [](long nCell) {
      if (nCell == 1) ReportShortOfAccuracy();
      return 0.0;
    };
    const std::size_t nMessages = ui.MessageTexts().size();
    const ComponentField settled = [](int, double, double, double, double) { return 1.0; };
    ASSERT_EQ(ComputeStraightPath(m, doc, line, settled), ComputeOutcome::kCompleted);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(),
              CString("Attention, 1 field value did not reach the requested accuracy !"));
    line.afterPasses.nCells = 0;
    ASSERT_EQ(ComputeStraightPath(m, doc, line, settled), ComputeOutcome::kCompleted);
    EXPECT_EQ(ui.MessageTexts().size(), nMessages + 1);
  }
  {
    TestMagnet& m = Magnet(5, 0, 1, 1, 1);
    ScopedPump pump([&] {
      doc.OnCancelComputation();
      return TRUE;
    });
    const std::size_t nMessages = ui.MessageTexts().size();
    ASSERT_EQ(ComputeCircularPath(m, doc, circle, field), ComputeOutcome::kCancelled);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(), CString(kComputationCancelledText));
  }
}

TEST_F(Skeleton, TheShortfallMessageCountsPathPointsMirroredOnesIncluded) {
  // A circle of 4 poles with N = 6 per pole (25 path points; points 0 .. 6 integrated, poles 2 to
  // 4 mirrored from points 0 .. 5), and a quarter-turn layout (21 points, 0 .. 10 integrated and
  // 11 .. 20 mirrored from 9 .. 0). Every short integrated point counts with each of its mirror
  // images, once however many components missed; all components of all points short counts the
  // path's points, never more.
  struct Case {
    const char* name;
    CircleLayout layout;
    int nType;
    std::int32_t p;
    std::uint32_t n;
    std::vector<long> shortPoints;  // integrated points at which every component falls short
    long nTold;
  };
  constexpr CircleLayout kPerPole = CircleLayout::kPerPoleMirrored;
  constexpr CircleLayout kQuarter = CircleLayout::kQuarterTurn;
  const Case cases[] = {
      {"per pole: point 2 and its three images", kPerPole, 2, 4, 6, {2}, 4},
      {"per pole: the boundary point 6 has no image", kPerPole, 2, 4, 6, {6}, 1},
      {"per pole: every point", kPerPole, 2, 4, 6, {0, 1, 2, 3, 4, 5, 6}, 25},
      {"quarter turn: point 10 has no image, 3 has one", kQuarter, 1, 2, 5, {3, 10}, 3},
      {"quarter turn: every point", kQuarter, 1, 2, 5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 21},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TestMagnet& m = Magnet(k.nType, k.p, 1, 1, 1);
    const double step = 2 * kPi / static_cast<double>(CircleFieldValues(k.layout, k.n, k.p));
    const ComponentField field = [&](int, double, double phi, double, double) {
      if (std::count(k.shortPoints.begin(), k.shortPoints.end(), std::lround(phi / step)) > 0)
        ReportShortOfAccuracy();
      return 1.0;
    };
    CircularPathJob job;
    job.layout = k.layout;
    job.nPoles = k.p;
    job.nPerPole = k.n;
    job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = 12;
    const std::size_t nMessages = ui.MessageTexts().size();
    ASSERT_EQ(ComputeCircularPath(m, doc, job, field), ComputeOutcome::kCompleted);
    ASSERT_EQ(ui.MessageTexts().size(), nMessages + 1);
    EXPECT_EQ(ui.MessageTexts().back(), CString(ShortOfAccuracyText(k.nTold).c_str()));
    EXPECT_LE(k.nTold, m.m_aResults[0].GetSize());
  }
}

// ---- the quarter-turn layout of the diametrical cylinder
// -------------------------------------------

TEST_F(Skeleton, QuarterTurnGraphPagesCountEveryPointOfTheTurn) {
  // clang-format off
  CDiZyl& m = PutCylinder<CDiZyl>(
      doc, {.dRemanence = 1.2, .dInnerRadius = 4, .dOuterRadius = 9, .dHeight = 6,
            .dMeasRadius = 12, .dMeasHeight = 1.5, .nPoles = 2, .nPoints = 90});
  // clang-format on
  doc.m_nPathType = 1;
  doc.m_nResultCsys = 1;
  m.ResetResults();
  ASSERT_EQ(m.m_aResults[0].GetSize(), 361);
  for (int nKind : {4, 5, 15}) EXPECT_EQ(DiZylGraphPages(m, false, nKind).nPathPoints, 361);
}

// Each type computes its circle on the layout its row hands the document: for a number of
// field values the document holds (entered and rounded to the row's layout), the job the type
// builds lays out exactly that many, on a circle layout of the row's group.
template <class T>
class CircleJobOfType : public ::testing::Test {};
using EveryType =
    ::testing::Types<CDiZyl, CMuZyl, CAxZyl, CLaZyl, CRadZyl, CHalbach, CAlZyl, CAxSeg, CMSeg,
                     CRadSeg, CLinSys, CCubSeg, CCubKit, CSensDi, CSensAx, CSensAl, CMu2D, CRad2D>;
TYPED_TEST_SUITE(CircleJobOfType, EveryType);

TEST(CircleJobTypes, TheListHoldsEveryRegisteredType) {
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(registered_types::CodesOf(EveryType{})));
}

TYPED_TEST(CircleJobOfType, LaysOutTheFieldValuesOfItsRowsLayout) {
  const MagnetTypeFacts* pFacts = MagnetTypeFactsOf(TypeParam::kTypeCode);
  ASSERT_NE(pFacts, nullptr);
  const TypeLayout layout = pFacts->layout;
  constexpr int kCircular = 1;
  for (std::int32_t p : {2, 4, 6})
    for (std::uint32_t d : {37u, 100u, 361u}) {
      SCOPED_TRACE(testing::Message() << "p " << p << ", " << d << " field values entered");
      TypeParam m;
      m.m_nPoles = p;
      CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
      doc.m_nPathType = kCircular;
      doc.m_nPathPoints = RoundFieldValuesToLayout(layout, kCircular, d, p);
      const CircularPathJob job = m.CircularJob(doc);
      EXPECT_EQ(GroupOfCircle(job.layout), layout.group);
      EXPECT_EQ(CircleFieldValues(job.layout, job.nPerPole, job.nPoles), doc.m_nPathPoints);
      EXPECT_EQ(job.nPerPole, PointsFromFieldValues(layout, kCircular, doc.m_nPathPoints, p));
    }
}
