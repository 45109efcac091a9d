// The pages of the radially multipolar cylinder drawn by the page engine from its descriptor:
// every kind on both paths and in both result systems, on the screen and on paper.
#include <gtest/gtest.h>

#include <string>

#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "platform/CRecordingDC.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderPageDraw.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"

namespace {

// Builds a cylinder magnet through the page bench, draws its pages into a recording device and
// looks for expected text in what was drawn. Make supplies the magnets of both tests. One test
// hands it to a shared walk over the page kinds, the other draws a single page per table row and
// looks up the full title.
constexpr const char* kRadZylWord = "CYLINDER RADIALLY MULTIPOLAR";

class RadZylPages : public ::testing::Test {
 protected:
  CRadZyl& Make(bool bLinear, int nCsys, int p, unsigned n) {
    // The scripted interface and the progress recorder live just for the making of the magnet;
    // drawing happens after both are gone.
    ScriptedUi ui;
    ProgressRecorder progress;
    return m_bench.MakeCylinder<CRadZyl>(bLinear, nCsys, p, n, true);
  }

  MagnetPageBench m_bench;
};

TEST_F(RadZylPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  ExpectEveryCylinderPage<CRadZyl>(
      [&](bool bLinear, int nCsys) -> CRadZyl& {
        // Points count per pole on the circle: 4 poles of 9 give 36 intervals, while the line
        // takes 20 in total.
        return Make(bLinear, nCsys, 4, bLinear ? 20u : 9u);
      },
      kRadZylWord,
      [](const CRecordingDC& dc, bool, bool, int) {
        EXPECT_EQ(dc.FindTextContaining("Segments per pole"), nullptr);
      });
}

TEST_F(RadZylPages, TitlesByKindPathAndResultSystem) {
  struct Case {
    bool bLinear;
    int nCsys, nKind;
    const char* title;
  };
  // A kind alone does not fix the title: kind 3 reads differently in systems 0 and 1.
  const Case cases[] = {
      {false, 0, 30, "CYLINDER RADIALLY MULTIPOLAR, BYZ"},
      {false, 0, 29, "CYLINDER RADIALLY MULTIPOLAR, BXZ"},
      {false, 0, 3, "CYLINDER RADIALLY MULTIPOLAR, Z-COMPONENT OF FIELD"},
      {false, 1, 3, "CYLINDER RADIALLY MULTIPOLAR, AXIAL FIELD"},
      {false, 1, 19, "CYLINDER RADIALLY MULTIPOLAR, REAL HARMONIC COEFFICIENTS BR"},
      {true, 1, 28, "CYLINDER RADIALLY MULTIPOLAR, BRT"},
      {true, 1, 2, "CYLINDER RADIALLY MULTIPOLAR, PHI-COMPONENT"},
      {true, 0, 19, "CYLINDER RADIALLY MULTIPOLAR, FOURIER TRANSFORMS OF BX"},
      {true, 1, 7, "CYLINDER RADIALLY MULTIPOLAR, FIELD SUM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    CRadZyl& m = Make(c.bLinear, c.nCsys, 2, c.bLinear ? 10u : 9u);
    CRecordingDC dc(FALSE);
    DrawCylinderList(m, dc, c.bLinear, false, c.nKind);
    EXPECT_NE(dc.FindText(c.title), nullptr) << dc.Dump();
  }
}

}  // namespace
