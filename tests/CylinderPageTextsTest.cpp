// The texts every page kind of the seven cylinder types draws, against the pages' descriptions:
// on both paths, in both result systems, on the screen and on paper. The rows all cylinders
// share come from CylinderPageRows; each type's table adds what is its own.
#include <gtest/gtest.h>

#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "support/PageTextTable.h"

namespace {

// The plate rows of a cylinder without plate: "-" on the parameter page and in the panel of
// the single-curve graphs.
void AddNoPlateRows(PageTextTable& t) {
  t.push_back({kParameterKind, kEvery, {"Soft magnetic plate:", "Plate distance [mm]:", "-"}});
  // clang-format off
  t.push_back({kCurveKinds, kEvery,
               {"Soft magnetic plate:", "Plate distance [mm]:", "Attracting force [N]:", "-"}});
  // clang-format on
}

// The polarization distortion (0.25) of the laterally magnetised cylinders and their layout.
void AddPolarizationRows(PageTextTable& t) {
  // clang-format off
  t.push_back({TableKinds(), Only(kCircle | kScreen), {"Polarization distortion:", "0.25"}, {},
               {"Polariz. distortion:"}});
  t.push_back({TableKinds(), Only(kCircle | kPaper), {"Polariz. distortion:", "0.25"}, {},
               {"Polarization distortion:"}});
  // clang-format on
  t.push_back({TableKinds(), Only(kLine), {"Polarization distortion:", "0.25"}});
  // clang-format off
  t.push_back({kParameterKind, Only(kCircle | kScreen), {"Polarization distortion:", "0.25"}, {},
               {"Polarization Distortion:"}});
  t.push_back({kParameterKind, Only(kCircle | kPaper), {"Polariz. distortion:", "0.25"}, {},
               {"Polarization Distortion:"}});
  // clang-format on
  t.push_back({kParameterKind, Only(kLine), {"Polarization Distortion:", "0.25"}});
  // clang-format off
  t.push_back({kCurveKinds, Only(kScreen), {"Polariztion distortion:", "0.25"}, {},
               {"Polarization distortion:"}});
  t.push_back({kCurveKinds, Only(kPaper), {"Polarization distortion:", "0.25"}, {},
               {"Polariztion distortion:"}});
  // clang-format on
}

}  // namespace

TEST(CylinderPageTexts, Diametrical) {
  PageTextTable t = CylinderPageRows("CYLINDER DIAMETRICAL", {});
  AddNoPlateRows(t);
  CheckPageTexts<CDiZyl>(t, {}, {.nPoles = 2});
}

TEST(CylinderPageTexts, CircumferentiallyMultipolar) {
  PageTextTable t = CylinderPageRows("CYLINDER CIRCUMFERENTIALLY MULTIPOLAR",
                                     {{24, kLine | kCyl, "Fourier Transform Bphi [T*mm]"}});
  AddNoPlateRows(t);
  CheckPageTexts<CMuZyl>(t);
}

TEST(CylinderPageTexts, AxiallyMultipolarWithoutCounterpart) {
  PageTextTable t = CylinderPageRows("CYLINDER AXIALLY MULTIPOLAR", {});
  t.push_back({kParameterKind, kEvery, {"Soft magnetic plate:", "Plate distance [mm]:", "-"}});
  // clang-format off
  t.push_back({kCurveKinds, kEvery,
               {"Soft magnetic plate:", "Plate distance [mm]:", "Attr./rep. force [N]:", "-"}});
  // clang-format on
  CheckPageTexts<CAxZyl>(t);
}

TEST(CylinderPageTexts, RadiallyMultipolar) {
  PageTextTable t = CylinderPageRows("CYLINDER RADIALLY MULTIPOLAR", {});
  AddNoPlateRows(t);
  // clang-format off
  t.push_back({Kinds({kParameterKind, TableKinds(), GraphKinds()}), kEvery, {}, {},
               {"Segments per pole:", "Segm./pole:", "Segments/pole:"}});
  // clang-format on
  CheckPageTexts<CRadZyl>(t);
}

TEST(CylinderPageTexts, Halbach) {
  PageTextTable t = CylinderPageRows("HALBACH CYLINDER", {});
  AddNoPlateRows(t);
  // Two segments per pole.
  t.push_back({Kinds({kParameterKind, TableKinds()}), kEvery, {"Segments per pole:", "2"}});
  t.push_back({GraphKinds(), Only(kCircle), {"Segm./pole:", "2"}, {}, {"Segments/pole:"}});
  t.push_back({GraphKinds(), Only(kLine), {"Segments/pole:", "2"}, {}, {"Segm./pole:"}});
  CheckPageTexts<CHalbach>(t, [](CHalbach& m) {
    m.m_bSegmented = 1;
    m.m_dSegmentsPerPole = 2;
  });
}

TEST(CylinderPageTexts, LaterallyMultipolar) {
  PageTextTable t = CylinderPageRows(
      "CYLINDER LATERALLY MULTIPOLAR",
      {{31, kCircle | kCyl, "Brt field [T]"}, {24, kLine | kCyl, "Fourier Transform Bphi [T*mm]"}});
  AddNoPlateRows(t);
  AddPolarizationRows(t);
  CheckPageTexts<CLaZyl>(t, [](CLaZyl& m) { m.m_dDistortion = 0.25; });
}

TEST(CylinderPageTexts, AxiallyLateral) {
  PageTextTable t =
      CylinderPageRows("CYLINDER AXIALLY LATERAL", {{31, kLine | kCart, "Bxy-Field [T]"},
                                                    {32, kLine | kCart, "Bxz-Field [T]"},
                                                    {33, kLine | kCart, "Byz-Field [T]"}});
  AddNoPlateRows(t);
  AddPolarizationRows(t);
  CheckPageTexts<CAlZyl>(t, [](CAlZyl& m) { m.m_dDistortion = 0.25; });
}

// ---- where the type's own rows stand --------------------------------------------------------

namespace {

// The page drawn from a computed magnet of the class (the pages' values do not matter here).
template <class Magnet>
struct PositionBench {
  MagnetPageBench bench;
  ScriptedUi ui;
  ProgressRecorder progress;
  Magnet& m;
  PositionBench(bool bLinear, int nCsys)
      : m(bench.MakeCylinder<Magnet>(bLinear, nCsys, 4, bLinear ? 10u : 3u, false)) {}
};

// On paper a listing page's row k stands k row pitches below the top.
template <class Magnet>
void ExpectListRow(bool bLinear, int nKind, const char* text, int nRow, double dColumns = 0.0) {
  PositionBench<Magnet> b(bLinear, 1);
  const MagnetPageLayout L = MagnetPageLayout::Print();
  CRecordingDC dc(TRUE);
  DrawCylinderList(b.m, dc, bLinear, true, nKind);
  const int P = (L.nTop - L.nBottom) / 38;
  const int U = (L.nRight - L.nLeft) / 8;
  const DcRecord& r = TextOf(dc, text);
  EXPECT_EQ(r.y, L.nTop - nRow * P) << text;
  EXPECT_EQ(r.x, L.nLeft + Tr(dColumns * U)) << text;
}

}  // namespace

TEST(CylinderPagePositions, DescriptionRowsOfTheParameterPages) {
  // Label on row k, the text box one row lower.
  using Check = void (*)(bool, int, const char*, int, double);
  struct Case {
    Check check;
    bool bLinear;
    int nRow;
  };
  const Case cases[] = {{&ExpectListRow<CHalbach>, true, 15}, {&ExpectListRow<CHalbach>, false, 12},
                        {&ExpectListRow<CRadZyl>, true, 14},  {&ExpectListRow<CLaZyl>, true, 15},
                        {&ExpectListRow<CLaZyl>, false, 12},  {&ExpectListRow<CAlZyl>, true, 15},
                        {&ExpectListRow<CAlZyl>, false, 13},  {&ExpectListRow<CMuZyl>, true, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    c.check(c.bLinear, 0, "Description:", c.nRow, 0.0);
  }
  // The box of the axially lateral cylinder's circular page hangs from row 14.
  PositionBench<CAlZyl> b(false, 1);
  const MagnetPageLayout L = MagnetPageLayout::Print();
  CRecordingDC dc(TRUE);
  DrawCylinderList(b.m, dc, false, true, 0);
  const auto boxes = dc.OfType(DcRecord::Type::drawText);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->rect.top, L.nTop - 14 * ((L.nTop - L.nBottom) / 38));
}

TEST(CylinderPagePositions, TablesOfTheLaterallyMagnetisedCylindersStandARowLower) {
  // Straight: column headers and first values on rows 8 and 10 (the others: 7 and 9), the
  // distortion on row 6, the wave-number interval in the second column pair of row 6.
  ExpectListRow<CLaZyl>(true, 1, "s[mm]:", 8);
  ExpectListRow<CLaZyl>(true, 1, "Polarization distortion:", 6);
  ExpectListRow<CAlZyl>(true, 2, "s[mm]:", 8);
  ExpectListRow<CLaZyl>(true, 19, "Wave no. int. [1/mm]:", 6, 2.8);
  ExpectListRow<CAlZyl>(true, 20, "Wave no. int. [1/mm]:", 6, 2.8);
  ExpectListRow<CLaZyl>(true, 19, "Order", 8);
  ExpectListRow<CMuZyl>(true, 1, "s[mm]:", 7);
  ExpectListRow<CMuZyl>(true, 19, "Wave no. int. [1/mm]:", 6);
  ExpectListRow<CLaZyl>(false, 1, "Polariz. distortion:", 5);
  // On the circle a row lower than the others' 6 too.
  ExpectListRow<CLaZyl>(false, 1, "Angle[\xB0]", 7);
  ExpectListRow<CAlZyl>(false, 19, "Order", 7);
  ExpectListRow<CMuZyl>(false, 1, "Angle[\xB0]", 6);
  ExpectListRow<CLaZyl>(false, 0, "Polariz. distortion:", 9);
  ExpectListRow<CLaZyl>(true, 0, "Polarization Distortion:", 13);
  ExpectListRow<CHalbach>(true, 0, "Segments per pole:", 13);
  // The first value of a lateral straight table on row 10.
  PositionBench<CLaZyl> b(true, 0);
  const MagnetPageLayout L = MagnetPageLayout::Print();
  CRecordingDC dc(TRUE);
  DrawCylinderList(b.m, dc, true, true, 1);
  const int P = (L.nTop - L.nBottom) / 38;
  EXPECT_FALSE(dc.TextsAt(L.nTop - 10 * P).empty()) << dc.Dump();
  EXPECT_TRUE(dc.TextsAt(L.nTop - 9 * P).empty()) << dc.Dump();
}

TEST(CylinderPagePositions, DistortionRowOfTheGraphPanels) {
  for (bool bPrint : {false, true}) {
    SCOPED_TRACE(bPrint ? "paper" : "screen");
    PositionBench<CLaZyl> b(false, 1);
    const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
    int flags[15] = {1};
    CRecordingDC dc(bPrint ? TRUE : FALSE);
    DrawCylinderGraph(b.m, dc, false, bPrint, 4, flags);
    const int c = Tr(L.nGraphWidth / 4.5);
    const int u = bPrint ? L.nGraphHeight / 27 : L.nGraphHeight / 28;
    if (bPrint) {
      const DcRecord& r = TextOf(dc, "Polarization distortion:");
      EXPECT_EQ(r.x, L.nLeft + Tr(1.65 * c));
      EXPECT_EQ(r.y, L.nGraphY - 12 * u);
    } else {
      const int y0 = L.nGraphY + Tr(0.05 * L.nGraphHeight);
      const DcRecord& r = TextOf(dc, "Polariztion distortion:");
      EXPECT_EQ(r.x, L.nLeft + Tr(4.22 * c));
      EXPECT_EQ(r.y, y0 + Tr(4.5 * u));
      // The file rows one level lower than on the other cylinders.
      EXPECT_EQ(TextOf(dc, "Filename:").y, y0 + Tr(2.5 * u));
      EXPECT_EQ(TextOf(dc, "Last change:").y, y0 + Tr(0.5 * u));
    }
  }
}

TEST(CylinderPagePositions, HalbachSegmentsOnTheGraphPages) {
  for (bool bPrint : {false, true}) {
    SCOPED_TRACE(bPrint ? "paper" : "screen");
    const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
    const int W = L.nGraphWidth;
    const int c = Tr(W / 4.5);
    int flags[15] = {1};
    {
      PositionBench<CHalbach> b(false, 0);
      b.m.m_bSegmented = 1;
      b.m.m_dSegmentsPerPole = 6;
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      DrawCylinderGraph(b.m, dc, false, bPrint, 4, flags);
      const DcRecord& label = TextOf(dc, "Segm./pole:");
      EXPECT_EQ(label.x, L.nLeft + Tr(3.85 * c));
      EXPECT_EQ(label.y, TextOf(dc, "Remanence [T]:").y);
      const DcRecord& value = TextOf(dc, "6");
      EXPECT_EQ(value.x, L.nLeft + Tr(3.85 * c) + (bPrint ? W / 8 : Tr(W / 9.6)));
    }
    {
      PositionBench<CHalbach> b(true, 0);
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      DrawCylinderGraph(b.m, dc, true, bPrint, 4, flags);
      const DcRecord& label = TextOf(dc, "Segments/pole:");
      EXPECT_EQ(label.x, L.nLeft + 3 * c);
      EXPECT_EQ(label.y, TextOf(dc, "Number of poles:").y);
      EXPECT_EQ(TextOf(dc, "-").y, label.y) << "not segmented";
    }
  }
}

TEST(CylinderPagePositions, ValueColumnsOfTheGraphPagesThatDifferByType) {
  int flags[15] = {1};
  const MagnetPageLayout P = MagnetPageLayout::Print(), S = MagnetPageLayout::Screen();
  const int cP = Tr(P.nGraphWidth / 4.5), cS = Tr(S.nGraphWidth / 4.5);
  // The laterally multipolar cylinder prints its pole number at 4c + W/6 (the others at
  // W/12), which is past the sheet's edge: it ends at the edge instead; it writes "Omega:"
  // values W/6 right of the label (the others W/12).
  {
    PositionBench<CLaZyl> b(false, 1);
    CRecordingDC paper(TRUE);
    DrawCylinderGraph(b.m, paper, false, true, 4, flags);
    const DcRecord* poles = ValueOf(paper, "Poles:");
    ASSERT_NE(poles, nullptr);
    EXPECT_GT(P.nLeft + 4 * cP + P.nGraphWidth / 6, P.nPageWidth);
    CFont font;
    font.CreateFontIndirect(&poles->font);
    paper.SelectObject(&font);
    EXPECT_EQ(poles->x, P.nPageWidth - paper.GetTextExtent(poles->text).cx);
    CRecordingDC screen(FALSE), harmonicPaper(TRUE);
    DrawCylinderGraph(b.m, screen, false, false, 15, flags);
    EXPECT_EQ(ValueOf(screen, "Omega:")->x, S.nLeft + Tr(4.7 * cS) + S.nGraphWidth / 6);
    DrawCylinderGraph(b.m, harmonicPaper, false, true, 15, flags);
    EXPECT_EQ(ValueOf(harmonicPaper, "Omega:")->x, P.nLeft + 3 * cP + P.nGraphWidth / 6);
  }
  {
    PositionBench<CAlZyl> b(false, 1);
    CRecordingDC paper(TRUE), screen(FALSE);
    DrawCylinderGraph(b.m, paper, false, true, 4, flags);
    EXPECT_EQ(ValueOf(paper, "Poles:")->x, P.nLeft + 4 * cP + P.nGraphWidth / 12);
    DrawCylinderGraph(b.m, screen, false, false, 15, flags);
    EXPECT_EQ(ValueOf(screen, "Omega:")->x, S.nLeft + Tr(4.7 * cS) + S.nGraphWidth / 12);
  }
  // The radially multipolar cylinder prints the harmonic distortion at 3c + W/5, the
  // diametrical one at 3c + trunc(W / 4.75).
  {
    PositionBench<CRadZyl> b(false, 1);
    CRecordingDC paper(TRUE);
    DrawCylinderGraph(b.m, paper, false, true, 23, flags);
    const DcRecord& label = TextOf(paper, "Harm. distortion [%]:");
    EXPECT_EQ(label.x, P.nLeft + 3 * cP);
    EXPECT_EQ(ValueOf(paper, "Harm. distortion [%]:")->x, P.nLeft + 3 * cP + P.nGraphWidth / 5);
  }
  {
    MagnetPageBench bench;
    ScriptedUi ui;
    ProgressRecorder progress;
    CDiZyl& m = bench.MakeCylinder<CDiZyl>(false, 1, 2, 3u, false);
    CRecordingDC paper(TRUE);
    DrawCylinderGraph(m, paper, false, true, 23, flags);
    EXPECT_EQ(ValueOf(paper, "Harm. distortion [%]:")->x,
              P.nLeft + 3 * cP + Tr(P.nGraphWidth / 4.75));
  }
}
