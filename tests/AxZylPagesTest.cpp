// The pages of the axially multipolar cylinder drawn by the page engine from its descriptor:
// every kind on both paths and in both result systems, on the screen and on paper, and what is
// its own: the plate or counter-magnet rows with the force, the highest stored Fourier order and
// the straight path's ordinate title of kind 24.
#include <gtest/gtest.h>

#include <string>

#include "magnet/NumberText.h"
#include "magnets/cylinder/AxZyl/AxZylPages.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "platform/CRecordingDC.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderPageDraw.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"

namespace {

constexpr const char* kAxZylWord = "CYLINDER AXIALLY MULTIPOLAR";

std::string G(double v) { return GcvtText(v, 4); }

class AxZylPages : public ::testing::Test {
 protected:
  // The bench's computed cylinder with a counter-magnet below (gap 2) unless bPlain.
  CAxZyl& Make(bool bLinear, int nCsys, int p, unsigned n, bool bBearing = true) {
    ScriptedUi ui;
    ProgressRecorder progress;
    return m_bench.MakeCylinder<CAxZyl>(bLinear, nCsys, p, n, true, [&](CAxZyl& m) {
      if (bBearing) m.m_bBearingBottom = 1, m.m_dMutualDistance = 2;
      m_bench.Doc().m_nForceDivR = m_bench.Doc().m_nForceDivPhi = 4;
    });
  }

  MagnetPageBench m_bench;
};

TEST_F(AxZylPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  ExpectEveryCylinderPage<CAxZyl>(
      [&](bool bLinear, int nCsys) -> CAxZyl& {
        return Make(bLinear, nCsys, 4, bLinear ? 20u : 9u);
      },
      kAxZylWord);
}

TEST_F(AxZylPages, PlateOrCounterMagnetRowsWithTheForce) {
  CAxZyl& m = Make(false, 1, 2, 9);
  ASSERT_GT(m.m_dForce, 0.0);
  struct Case {
    const char* name;
    int plateTop, bearingBottom;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"counter-magnet below",
       0,
       1,
       {"Repulsive magnet:", "Bottom", "Rep. distance[mm]:", G(2),
        "Attr./rep. force [N]:", G(m.m_dForce)}},
      {"plate on top",
       1,
       0,
       {"Soft magnetic plate:", "Top", "Plate distance [mm]:", G(1.5),
        "Attr./rep. force [N]:", G(m.m_dForce)}},
      {"neither",
       0,
       0,
       {"Soft magnetic plate:", "Plate distance [mm]:", "Attr./rep. force [N]:", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.m_bPlateTop = c.plateTop;
    m.m_dPlateDistance = 1.5;
    m.m_bBearingBottom = c.bearingBottom;
    for (bool bPrint : {false, true}) {
      int flags[15] = {};
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      DrawCylinderGraph(m, dc, false, bPrint, 4, flags);
      for (const std::string& text : c.want)
        EXPECT_NE(dc.FindText(text), nullptr) << text << dc.Dump();
    }
    // The parameter page names the plate or counter-magnet but not the force.
    CRecordingDC dc(FALSE);
    DrawCylinderList(m, dc, false, false, 0);
    EXPECT_NE(dc.FindText(c.want[0]), nullptr);
    EXPECT_EQ(dc.FindText("Attr./rep. force [N]:"), nullptr);
  }
}

TEST_F(AxZylPages, StraightTransformOfBphiKeepsItsOwnTitle) {
  CAxZyl& m = Make(true, 1, 2, 20, false);
  int flags[15] = {};
  CRecordingDC cyl(FALSE);
  DrawCylinderGraph(m, cyl, true, false, 24, flags);
  EXPECT_NE(cyl.FindTextContaining("Fourier Transform Bphi [T*deg]"), nullptr) << cyl.Dump();
  EXPECT_EQ(AxZylGraphPages(m, true, 24).spectrumKinds[1].szYTitleCartesian,
            std::string("Fourier Transform By [T*mm]"));
}

TEST_F(AxZylPages, OnePoleCartesianHoldsFewerOrdersThanTheTablesName) {
  // One pole on Cartesian results with 10 points: orders 0..5 only.
  CAxZyl& m = Make(false, 0, 1, 10, false);
  ASSERT_EQ(m.m_aFourier[0].GetSize(), 6);
  EXPECT_EQ(AxZylGraphPages(m, false, 15).nHighestOrder, 5);
  for (bool bPrint : {false, true}) {
    for (int nKind : {15, 16, 17, 18, 23, 24, 25, 26}) {
      SCOPED_TRACE(nKind);
      int flags[15] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9};
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      EXPECT_NO_THROW(DrawCylinderGraph(m, dc, false, bPrint, nKind, flags));
    }
  }
}

}  // namespace
