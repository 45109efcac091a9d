// The pages of the axially multipolar segments drawn by the page engine from the segment
// family's descriptors: every kind on both paths, in both result systems, on the screen and on
// paper, and what the segments lay out otherwise than the cylinders: the pole list under every
// header and on the parameter page, the rows they push down, the printed columns of 20 rows,
// the harmonic base 1, the plate rows and the printed Fourier heading on a free row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "magnet/NumberText.h"
#include "magnets/segments/AxSeg/AxSegPages.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "platform/CRecordingDC.h"
#include "support/CoefficientHeading.h"
#include "support/ComputingTestMagnet.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"

namespace {

constexpr const char* kAxSegWord = "SEGMENTED MAGNET AXIALLY MULTIPOLAR";

class AxSegPages : public ::testing::Test {
 protected:
  // The bench's computed ring (Ri 5, Ro 10, h 10, Br 1.2) with poles 10..80 N, 80..125 S,
  // 200..340 S and a bottom plate 2 mm away unless bPlain.
  CAxSeg& Make(bool bLinear, int nCsys, unsigned n, bool bPlate = true) {
    ScriptedUi ui;
    ProgressRecorder progress;
    CAxSeg& m = m_bench.MakeCylinder<CAxSeg>(bLinear, nCsys, 3, n, true, [&](CAxSeg& s) {
      const double table[4][2] = {{}, {10, 80}, {80, 125}, {200, 340}};
      for (int k = 1; k <= 3; ++k) s.m_aPoleStart[k] = table[k][0], s.m_aPoleEnd[k] = table[k][1];
      s.m_aPolarity[3] = -1;
      if (bPlate) s.m_bPlateBottom = 1, s.m_dPlateDistance = 2;
      m_bench.Doc().m_nForceDivR = m_bench.Doc().m_nForceDivPhi = 2;
      m_bench.Doc().m_nPathPoints = n;
    });
    return m;
  }

  MagnetPageBench m_bench;
};

// The width of a text in the font of a recorded text, in the recording model; where the
// recorded text ends; a blank of its font.
int WidthIn(const DcRecord& r, const CString& str) {
  CRecordingDC dc;
  CFont font;
  font.CreateFontIndirect(&r.font);
  dc.SelectObject(&font);
  return dc.GetTextExtent(str).cx;
}
int RightEnd(const DcRecord& r) { return r.x + WidthIn(r, r.text); }
int Blank(const DcRecord& r) { return WidthIn(r, " "); }

// A listing page with nLeft 0, nRight 800 (column 100) and nTop -50, nBottom -1000 (pitch 25).
void DrawList(CAxSeg& m, CRecordingDC& dc, bool bLinear, bool bPrint, int nKind, int nFirst,
              int nLast) {
  auto draw = bLinear ? &CAxSeg::DrawListLinear : &CAxSeg::DrawListCircular;
  (m.*draw)(&dc, nKind, bPrint ? TRUE : FALSE, 2000, 2800, 0, 800, -1000, -50, 20, nFirst, nLast);
}

void DrawGraph(CAxSeg& m, CRecordingDC& dc, bool bLinear, bool bPrint, int nKind) {
  const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
  COLORREF colours[11] = {};
  int flags[15] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const bool bSpectrum = nKind >= 23 && nKind <= 26;
  const double dTo = bSpectrum ? 3.0 : (bLinear ? m.m_dPathLength : 360.0);
  auto draw = bLinear ? &CAxSeg::DrawGraphLinear : &CAxSeg::DrawGraphCircular;
  (m.*draw)(&dc, nKind, flags, colours, 0.0, dTo, L.nGraphWidth, L.nGraphHeight, L.nLeft,
            L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
}

const std::string kPoleTexts[] = {"Pole 1 [\xB0]: N   10. , 80.", "Pole 2 [\xB0]: S   80. , 125.",
                                  "Pole 3 [\xB0]: S   200. , 340.", "Pole 8 [\xB0]: S   0. , 0."};

TEST_F(AxSegPages, EveryKindOnBothPathsInBothSystemsOnScreenAndPaper) {
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      CAxSeg& m = Make(bLinear, nCsys, bLinear ? 20u : 24u);
      for (bool bPrint : {false, true}) {
        const int nList[] = {0, 1, 2, 3, 7, 9, 11, 13, 19, 20, 21, 22, 28, 29, 30};
        for (int nKind : nList) {
          SCOPED_TRACE(testing::Message() << (bLinear ? "line" : "circle") << " csys " << nCsys
                                          << (bPrint ? " print" : " screen") << " kind " << nKind);
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          const bool bFourier = nKind >= 19 && nKind <= 22;
          DrawList(m, dc, bLinear, bPrint, nKind, 0,
                   static_cast<int>((bFourier ? m.m_aFourier[0] : m.m_aResults[0]).GetSize() - 1));
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindTextContaining(nKind == 2 && !bLinear && nCsys == 0
                                              ? "SEGMENTED MAGNER AXIALLY MULTIPOLAR, "
                                              : kAxSegWord),
                    nullptr)
              << dc.Dump();
          for (const std::string& pole : kPoleTexts) EXPECT_NE(dc.FindText(pole), nullptr) << pole;
          if (nKind == 0) {
            EXPECT_NE(dc.FindText("Soft magnetic plate:"), nullptr);
            EXPECT_NE(dc.FindText("Bottom"), nullptr);
          }
        }
        for (int nKind : {4, 5, 6, 8, 10, 12, 14, 15, 16, 17, 18, 23, 24, 25, 26, 31, 32, 33}) {
          SCOPED_TRACE(testing::Message() << (bLinear ? "line" : "circle") << " csys " << nCsys
                                          << (bPrint ? " print" : " screen") << " kind " << nKind);
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          DrawGraph(m, dc, bLinear, bPrint, nKind);
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindText(std::string(kAxSegWord) + ":"), nullptr) << dc.Dump();
          for (const std::string& pole : kPoleTexts) EXPECT_NE(dc.FindText(pole), nullptr) << pole;
          const bool bCurve = nKind == 4 || nKind == 5 || nKind == 6 || nKind == 8 || nKind == 10 ||
                              nKind == 12 || nKind == 14 || nKind >= 31;
          if (bCurve) {
            EXPECT_NE(dc.FindText("Attracting force [N]:"), nullptr);
            EXPECT_NE(dc.FindText(GcvtText(m.m_dForce, 4)), nullptr);
          }
        }
      }
    }
  }
}

TEST_F(AxSegPages, CircularListingRowsAndColumnsOnTheScreenAndOnPaper) {
  CAxSeg& m = Make(false, 0, 360, false);
  // Screen: the header block counts from -62, the pole list on rows 6 and 7; the rows after the
  // title from -61: column headers on row 9, the first values on row 11.
  CRecordingDC screen(FALSE);
  DrawList(m, screen, false, false, 1, 0, 360);
  ASSERT_NE(screen.FindText("Inner radius [mm]:"), nullptr);
  EXPECT_EQ(screen.FindText("Inner radius [mm]:")->y, -87);
  const DcRecord* pole2 = screen.FindText(kPoleTexts[1]);
  ASSERT_NE(pole2, nullptr);
  EXPECT_EQ(pole2->x, 210);
  EXPECT_EQ(pole2->y, -62 - 6 * 25);
  EXPECT_EQ(screen.FindText(kPoleTexts[3])->y, -62 - 7 * 25);
  EXPECT_EQ(screen.FindText("Bx[T]")->y, -286);
  // 361 angles in columns of 91: the value of point 91 opens the second pair at 200.
  const std::vector<const DcRecord*> first = screen.TextsAt(-336);
  ASSERT_GE(first.size(), 8u);
  EXPECT_EQ(first[0]->text, "0.");
  // The values at 0.7 columns, or a blank right of the abscissas' head where that reaches
  // further (this page's font is large for its columns).
  const DcRecord* angleHead = screen.TextsAt(-286).front();
  EXPECT_EQ(angleHead->x, 0);
  EXPECT_EQ(first[1]->x, std::max(70, RightEnd(*angleHead) + Blank(*angleHead)));
  EXPECT_EQ(first[2]->text, GcvtText(m.m_aResults[0][91], 4));
  EXPECT_EQ(first[2]->x, 200);
  // The coordinate text at 3.86 columns, or a blank right of its label where the label
  // reaches further: on this page's large font (a line a fifth of a column) it does.
  const DcRecord* coordinates = screen.FindText("Result coordinates:");
  ASSERT_NE(coordinates, nullptr);
  EXPECT_EQ(coordinates->x, 250);
  EXPECT_GT(RightEnd(*coordinates), 386);
  EXPECT_EQ(screen.FindText("Cartesian")->x, RightEnd(*coordinates) + Blank(*coordinates));

  // Paper: 80 values in four columns of 20; the coordinate text at 4.26 columns.
  CRecordingDC paper(TRUE);
  DrawList(m, paper, false, true, 1, 0, 79);
  const std::vector<const DcRecord*> top = paper.TextsAt(-50 - 11 * 25);
  ASSERT_GE(top.size(), 8u);
  EXPECT_EQ(top[2]->text, GcvtText(m.m_aResults[0][20], 4));
  EXPECT_EQ(top[4]->text, GcvtText(m.m_aResults[0][40], 4));
  EXPECT_EQ(top[6]->text, GcvtText(m.m_aResults[0][60], 4));
  EXPECT_EQ(paper.FindText("Cartesian")->x, 426);
  EXPECT_EQ(paper.FindText("SEGMENTED MAGNET AXIALLY MULTIPOLAR, X-COMPONENT OF FIELD")->y, -50);

  // Harmonic tables: "Omega:" with 1 on row 3 at 5 columns; 38 printed orders in 20 and 18.
  CRecordingDC orders(TRUE);
  DrawList(m, orders, false, true, 19, 0, 37);
  ASSERT_NE(orders.FindText("Omega:"), nullptr);
  EXPECT_EQ(orders.FindText("Omega:")->x, 500);
  EXPECT_EQ(orders.FindText("Omega:")->y, -50 - 3 * 25);
  const std::vector<const DcRecord*> orderRow = orders.TextsAt(-50 - 11 * 25);
  ASSERT_GE(orderRow.size(), 5u);
  EXPECT_EQ(orderRow[4]->text, "20.");  // the second group starts with order 20
  EXPECT_EQ(orderRow[4]->x, 400);
}

TEST_F(AxSegPages, ParameterPagesPlaceThePoleListUnderTheirRows) {
  for (bool bLinear : {false, true}) {
    SCOPED_TRACE(bLinear ? "line" : "circle");
    CAxSeg& m = Make(bLinear, 1, bLinear ? 20u : 24u);
    CRecordingDC screen(FALSE), paper(TRUE);
    DrawList(m, screen, bLinear, false, 0, 0, 0);
    DrawList(m, paper, bLinear, true, 0, 0, 0);
    // Circle: rows 12 and 13 under the file rows on the screen, 10 and 11 on paper; line: 14
    // and 15 on both. "Description:" two rows below them.
    const int screenRow = bLinear ? 14 : 12, paperRow = bLinear ? 14 : 10;
    // Rows count from the top after the title: -61 on the screen.
    EXPECT_EQ(screen.FindText(kPoleTexts[0])->y, -61 - screenRow * 25);
    EXPECT_EQ(paper.FindText(kPoleTexts[0])->y, -50 - paperRow * 25);
    EXPECT_EQ(paper.FindText(kPoleTexts[3])->y, -50 - (paperRow + 1) * 25);
    EXPECT_EQ(paper.FindText("Description:")->y, -50 - (paperRow + 3) * 25);
    EXPECT_EQ(screen.FindText("Description:")->y, -61 - (screenRow + 3) * 25);
    EXPECT_EQ(paper.FindText("Filename:"), nullptr);
    EXPECT_NE(screen.FindText("Filename:"), nullptr);
    EXPECT_NE(paper.FindText(bLinear ? kAxSegWord : std::string(kAxSegWord) + ":"), nullptr);
  }
}

TEST_F(AxSegPages, LinearTablesStandBelowThePoleList) {
  CAxSeg& m = Make(true, 1, 20);
  CRecordingDC screen(FALSE);
  DrawList(m, screen, true, false, 20, 0, 10);
  EXPECT_EQ(screen.FindText(kPoleTexts[0])->y, -62 - 7 * 25);
  EXPECT_EQ(screen.FindText("Wave no. int. [1/mm]:")->x, 530);
  EXPECT_EQ(screen.FindText("Wave no. int. [1/mm]:")->y, -61 - 5 * 25);
  EXPECT_EQ(screen.FindText("Real(g)[T]")->y, -61 - 11 * 25);
  EXPECT_EQ(screen.FindTexts("0.").front()->y, -61 - 13 * 25);
  EXPECT_NE(screen.FindText("SEGMENTED MAGNET AXIALLY MULTIPOLAR, FOURIER TRANSFORMS OF BPHI"),
            nullptr);
  // Printed value tables: 20 rows a column, the first row at 12 pitches.
  CRecordingDC paper(TRUE);
  DrawList(m, paper, true, true, 3, 0, 20);
  const std::vector<const DcRecord*> top = paper.TextsAt(-50 - 12 * 25);
  ASSERT_GE(top.size(), 4u);
  EXPECT_EQ(top[2]->text, GcvtText(m.m_aResults[0][20], 4));
}

TEST_F(AxSegPages, PrintedFourierHeadingStandsOverTheCoefficients) {
  CAxSeg& m = Make(false, 1, 24);
  for (int nKind : {15, 23}) {
    SCOPED_TRACE(nKind);
    CRecordingDC paper(TRUE);
    DrawGraph(m, paper, false, true, nKind);
    ExpectCoefficientHeadingOnTheA0Row(paper);
    // The poles' rows keep theirs.
    ASSERT_NE(paper.FindText(kPoleTexts[3]), nullptr);
    EXPECT_GT(paper.FindText(kPoleTexts[3])->y, paper.FindText("Bmax-rad [T]:")->y);
  }
}

TEST_F(AxSegPages, DescriptionBoxOfTheParameterPages) {
  // The straight path's box hangs 18 rows under the page top as given on both devices; the
  // circle's from the first top line, which the screen has half a row lower (-62): 16 rows
  // under it on the screen, 14 on paper.
  for (bool bLinear : {false, true})
    for (bool bPrint : {false, true}) {
      SCOPED_TRACE(std::string(bLinear ? "line" : "circle") + (bPrint ? " paper" : " screen"));
      CAxSeg& m = Make(bLinear, 0, 8, false);
      m.m_strDescription = "three poles";
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      DrawList(m, dc, bLinear, bPrint, 0, 0, 0);
      const auto boxes = dc.OfType(DcRecord::Type::drawText);
      ASSERT_EQ(boxes.size(), 1u);
      int nTop = bLinear ? -50 - 18 * 25 : (bPrint ? -50 - 14 * 25 : -62 - 16 * 25);
      // On the screen 18 rows under the top reach into "Description:" (a row under the
      // title's half pitch): the box hangs from the label's foot instead.
      const DcRecord* label = dc.FindText("Description:");
      ASSERT_NE(label, nullptr);
      if (bLinear && !bPrint) nTop = label->y - label->font.lfHeight;
      EXPECT_EQ(boxes[0]->rect.top, nTop);
      EXPECT_EQ(boxes[0]->rect.bottom, -800);
    }
}

}  // namespace
