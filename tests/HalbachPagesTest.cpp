// The pages of the Halbach cylinder drawn by the page engine from its descriptor: every kind on
// both paths and in both result systems, on the screen and on paper, with its own title word and
// the segments per pole in the header block and on the parameter page.
#include <gtest/gtest.h>

#include <string>

#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/Halbach/HalbachPages.h"
#include "platform/CRecordingDC.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderPageDraw.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"

namespace {

constexpr const char* kHalbachWord = "HALBACH CYLINDER";

class HalbachPages : public ::testing::Test {
 protected:
  CHalbach& Make(bool bLinear, int nCsys, int p, unsigned n, bool bCompute = true) {
    ScriptedUi ui;
    ProgressRecorder progress;
    return m_bench.MakeCylinder<CHalbach>(bLinear, nCsys, p, n, bCompute, [](CHalbach& m) {
      m.m_bSegmented = 1;
      m.m_dSegmentsPerPole = 2;
    });
  }

  MagnetPageBench m_bench;
};

TEST_F(HalbachPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  ExpectEveryCylinderPage<CHalbach>(
      [&](bool bLinear, int nCsys) -> CHalbach& {
        return Make(bLinear, nCsys, 4, bLinear ? 20u : 9u);
      },
      kHalbachWord,
      [](const CRecordingDC& dc, bool, bool, int) {
        EXPECT_NE(dc.FindText("Segments per pole:"), nullptr) << dc.Dump();
        EXPECT_NE(dc.FindText("2"), nullptr);
      });
}

TEST_F(HalbachPages, TitlesAndTheSegmentsText) {
  CHalbach& m = Make(false, 1, 4, 9, false);
  struct Case {
    int nSegmented;
    double s;
    const char* text;
  };
  for (const Case& c : {Case{1, 3.0, "3"}, Case{1, 2.9, "2"}, Case{0, 5.0, "-"}}) {
    m.m_bSegmented = c.nSegmented;
    m.m_dSegmentsPerPole = c.s;
    EXPECT_EQ(HalbachSegmentsText(m), c.text);
  }
  m.m_bSegmented = 1;
  m.m_dSegmentsPerPole = 3;
  CRecordingDC dc(FALSE);
  DrawCylinderList(m, dc, false, false, 1);
  EXPECT_NE(dc.FindText("HALBACH CYLINDER, RADIAL FIELD"), nullptr) << dc.Dump();
  EXPECT_NE(dc.FindText("3"), nullptr);
  m.m_nResultCsys = 0;
  CRecordingDC cart(FALSE);
  DrawCylinderList(m, cart, false, false, 30);
  EXPECT_NE(cart.FindText("HALBACH CYLINDER, BYZ"), nullptr) << cart.Dump();
  // The parameter page: title, empty plate rows, segment count.
  CRecordingDC par(FALSE);
  DrawCylinderList(m, par, false, false, 0);
  for (const char* t : {"HALBACH CYLINDER", "Soft magnetic plate:", "Plate distance [mm]:",
                        "Segments per pole:", "Result Coordinates:"})
    EXPECT_NE(par.FindText(t), nullptr) << t << par.Dump();
}

}  // namespace
