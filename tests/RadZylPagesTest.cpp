// The pages of the radially multipolar cylinder drawn by the page engine from its descriptor:
// every kind on both paths and in both result systems, on the screen and on paper.
#include <gtest/gtest.h>

#include <string>

#include "magnets/RadZyl/CRadZyl.h"
#include "platform/CRecordingDC.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderPageDraw.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"

namespace {

constexpr const char* kWord = "CYLINDER RADIALLY MULTIPOLAR";

class RadZylPages : public ::testing::Test {
 protected:
  CRadZyl& Make(bool bLinear, int nCsys, int p, unsigned n) {
    ScriptedUi ui;
    ProgressRecorder progress;
    return m_bench.MakeCylinder<CRadZyl>(bLinear, nCsys, p, n, true);
  }

  static void DrawList(CRadZyl& m, CDC& dc, bool bLinear, bool bPrint, int nKind) {
    DrawCylinderList(m, dc, bLinear, bPrint, nKind);
  }
  static void DrawGraph(CRadZyl& m, CDC& dc, bool bLinear, bool bPrint, int nKind, int* flags) {
    DrawCylinderGraph(m, dc, bLinear, bPrint, nKind, flags);
  }

  MagnetPageBench m_bench;
};

TEST_F(RadZylPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      CRadZyl& m = Make(bLinear, nCsys, 4, bLinear ? 20u : 9u);
      for (bool bPrint : {false, true}) {
        for (int nKind : {0, 1, 2, 3, 7, 9, 11, 13, 19, 20, 21, 22, 28, 29, 30}) {
          SCOPED_TRACE(testing::Message() << (bLinear ? "line" : "circle") << " csys " << nCsys
                                          << (bPrint ? " print" : " screen") << " kind " << nKind);
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          DrawList(m, dc, bLinear, bPrint, nKind);
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindTextContaining(kWord), nullptr) << dc.Dump();
          EXPECT_EQ(dc.FindTextContaining("Segments per pole"), nullptr);
        }
        for (int nKind : {4, 5, 6, 8, 10, 12, 14, 15, 16, 17, 18, 23, 24, 25, 26, 31, 32, 33}) {
          SCOPED_TRACE(testing::Message() << (bLinear ? "line" : "circle") << " csys " << nCsys
                                          << (bPrint ? " print" : " screen") << " kind " << nKind);
          int flags[15] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          DrawGraph(m, dc, bLinear, bPrint, nKind, flags);
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindText(std::string(kWord) + ":"), nullptr) << dc.Dump();
        }
      }
    }
  }
}

TEST_F(RadZylPages, TitlesByKindPathAndResultSystem) {
  struct Case {
    bool bLinear;
    int nCsys, nKind;
    const char* title;
  };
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
    DrawList(m, dc, c.bLinear, false, c.nKind);
    EXPECT_NE(dc.FindText(c.title), nullptr) << dc.Dump();
  }
}

}  // namespace
