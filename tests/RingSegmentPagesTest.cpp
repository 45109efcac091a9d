// Every page kind of the homogeneously and the radially multipolar segments on both paths, in
// both result systems, on the screen and on paper: the pages draw, with the type's title word.
// Where the parameter pages of all three segment types put "Description:" and its box; where
// the printed coefficient pages of the circle put their heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "support/CoefficientHeading.h"
#include "support/PageTextTable.h"

namespace {

// The straight path's transform of Bphi is in T*mm, as every transform of the path.
const AxisTitleChange kBphiTransform{24, Only(kLine | kCyl), "Fourier Transform Bphi [T*mm]"};

// Four poles of unequal widths with gaps, alternating.
template <class Magnet>
void FourPoles(Magnet& m) {
  const double poles[5][2] = {{}, {0, 80}, {90, 150}, {180, 300}, {310, 350}};
  for (int k = 1; k <= 4; ++k) m.m_aPoleStart[k] = poles[k][0], m.m_aPoleEnd[k] = poles[k][1];
}

// The segment pages title the parameter page "WORD:" on the circle and "WORD" on the line (the
// cylinders the other way round), and spell the word of the circle's Cartesian B2 listing
// "MAGNER".
void SegmentTitles(PageTextTable& t, const std::string& word, const std::string& misspelt) {
  for (PageTextRow& row : t)
    for (std::string& s : row.texts) {
      if (row.kinds == std::vector<int>{2} && row.where == Only(kCircle | kCart) &&
          s.starts_with(word + ", "))
        s = misspelt + s.substr(word.size());
    }
  for (PageTextRow& row : t)
    if (row.kinds == kParameterKind) std::erase(row.texts, word);
  t.push_back({kParameterKind, Only(kCircle), {word + ":"}});
  t.push_back({kParameterKind, Only(kLine), {word}});
}

// The pole list stands under the header of every page kind (the segment family's pages).
void AddPoleRows(PageTextTable& t) {
  const std::string poles[] = {"Pole 1 [\xB0]: N   0. , 80.", "Pole 2 [\xB0]: S   90. , 150.",
                               "Pole 3 [\xB0]: N   180. , 300.", "Pole 4 [\xB0]: S   310. , 350."};
  for (const auto* kinds : {&kParameterKind, &kValueKinds, &kFourierListKinds, &kCurveKinds,
                            &kHarmonicKinds, &kSpectrumKinds})
    for (const std::string& pole : poles) t.push_back({*kinds, kEvery, {pole}});
}

// The legends of the harmonic approximation's field curve, each type's own: on the circle the
// homogeneously multipolar segments name the curve by the result system, the radially multipolar
// ones "r-Field" and "phi-Field" in both; on the line both name B2 "y-Field" in both.
struct Legend {
  int nKind;
  unsigned where;
  const char* text;
  const char* absent;
};

// The cylinder rows with the legend texts of the kinds named left to the legend rows.
PageTextTable WithLegends(PageTextTable t, std::initializer_list<Legend> legends) {
  for (PageTextRow& row : t)
    for (const Legend& l : legends)
      if (std::find(row.kinds.begin(), row.kinds.end(), l.nKind) != row.kinds.end())
        std::erase_if(row.texts,
                      [&](const std::string& s) { return s == l.text || s == l.absent; });
  for (const Legend& l : legends) t.push_back({{l.nKind}, Only(l.where), {l.text}, {}, {l.absent}});
  return t;
}

TEST(RingSegmentPages, HomogeneouslyMultipolar) {
  PageTextTable t =
      WithLegends(CylinderPageRows("SEGMENTED MAGNET HOMOGENOUSLY MULTIPOLAR", {kBphiTransform}),
                  {{15, kCircle | kCart, "x-Field", "r-Field"},
                   {15, kCircle | kCyl, "r-Field", "x-Field"},
                   {16, kCircle | kCart, "y-Field", "phi-Field"},
                   {16, kCircle | kCyl, "phi-Field", "y-Field"},
                   {16, kLine | kCyl, "y-Field", "phi-Field"}});
  AddPoleRows(t);
  SegmentTitles(t, "SEGMENTED MAGNET HOMOGENOUSLY MULTIPOLAR",
                "SEGMENTED MAGNER HOMOGENOUSLY MULTIPOLAR");
  CheckPageTexts<CMSeg>(t, [](CMSeg& m) { FourPoles(m); });
}

TEST(RingSegmentPages, RadiallyMultipolar) {
  PageTextTable t =
      WithLegends(CylinderPageRows("SEGMENTED MAGNET RADIALLY MULTIPOLAR", {kBphiTransform}),
                  {{15, kCircle | kCart, "r-Field", "x-Field"},
                   {16, kCircle | kCart, "phi-Field", "y-Field"},
                   {16, kLine | kCyl, "y-Field", "phi-Field"}});
  AddPoleRows(t);
  SegmentTitles(t, "SEGMENTED MAGNET RADIALLY MULTIPOLAR", "SEGMENTED MAGNER RADIALLY MULTIPOLAR");
  CheckPageTexts<CRadSeg>(t, [](CRadSeg& m) { FourPoles(m); });
}

// The parameter page of a segment magnet (four poles, not computed) on a page with nTop -50 and
// nBottom -1000, so a pitch of 25: "Description:" and the top of the description's box.
template <class Magnet>
void ExpectDescriptionPlace(bool bLinear, bool bPrint, int nLabelY, int nBoxTop) {
  MagnetPageBench bench;
  Magnet& m = bench.MakeCylinder<Magnet>(bLinear, 0, 4, 20, false, [](Magnet& s) {
    FourPoles(s);
    s.m_strDescription = "four poles";
  });
  CRecordingDC dc(bPrint ? TRUE : FALSE);
  auto draw = bLinear ? &Magnet::DrawListLinear : &Magnet::DrawListCircular;
  (m.*draw)(&dc, 0, bPrint ? TRUE : FALSE, 2000, 2800, 0, 800, -1000, -50, 20, 0, 0);
  const DcRecord* label = dc.FindText("Description:");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 0);
  EXPECT_EQ(label->y, nLabelY);
  const auto boxes = dc.OfType(DcRecord::Type::drawText);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->text, "four poles");
  // Never above the label's foot (its cell of the line height 20).
  EXPECT_EQ(boxes[0]->rect.top, std::min(nBoxTop, nLabelY - 20));
  EXPECT_EQ(boxes[0]->rect.left, 0);
  EXPECT_EQ(boxes[0]->rect.right, 800);
  EXPECT_EQ(boxes[0]->rect.bottom, -800);
}

TEST(RingSegmentPages, DescriptionLabelAndBoxOfTheParameterPages) {
  // On the screen the header hangs from -62 (half a pitch under the top, truncated) and the
  // rows under the title from -61; on paper both from -50. The label stands on its row under
  // the title; the straight path's box of the axially multipolar segments hangs 18 rows under
  // the top as passed (on the screen that reaches into the label: there it hangs from the
  // label's foot), that of the other two 18 rows under the header's line; on the circle every
  // box hangs 16 (screen) or 14 (paper) rows under the header's line.
  struct Case {
    int nType;
    bool bLinear, bPrint;
    int nLabelY, nBoxTop;
  };
  const Case cases[] = {
      {10, true, false, -61 - 17 * 25, -50 - 18 * 25},
      {10, true, true, -50 - 17 * 25, -50 - 18 * 25},
      {17, true, false, -61 - 17 * 25, -62 - 18 * 25},
      {17, true, true, -50 - 17 * 25, -50 - 18 * 25},
      {12, true, false, -61 - 17 * 25, -62 - 18 * 25},
      {12, true, true, -50 - 17 * 25, -50 - 18 * 25},
      {10, false, false, -61 - 15 * 25, -62 - 16 * 25},
      {10, false, true, -50 - 13 * 25, -50 - 14 * 25},
      {17, false, false, -61 - 15 * 25, -62 - 16 * 25},
      {17, false, true, -50 - 13 * 25, -50 - 14 * 25},
      {12, false, false, -61 - 15 * 25, -62 - 16 * 25},
      {12, false, true, -50 - 13 * 25, -50 - 14 * 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.nType << (c.bLinear ? " line" : " circle")
                                    << (c.bPrint ? " paper" : " screen"));
    if (c.nType == 10)
      ExpectDescriptionPlace<CAxSeg>(c.bLinear, c.bPrint, c.nLabelY, c.nBoxTop);
    else if (c.nType == 17)
      ExpectDescriptionPlace<CMSeg>(c.bLinear, c.bPrint, c.nLabelY, c.nBoxTop);
    else
      ExpectDescriptionPlace<CRadSeg>(c.bLinear, c.bPrint, c.nLabelY, c.nBoxTop);
  }
}

// The x of the value right of `label` on its row of the circle's parameter page (four poles, not
// computed), drawn on a page 2000 wide from nLeft 0.
template <class Magnet>
int ParameterValueX(bool bPrint, const CString& label) {
  MagnetPageBench bench;
  Magnet& m = bench.MakeCylinder<Magnet>(false, 0, 4, 20, false, [](Magnet& s) { FourPoles(s); });
  CRecordingDC dc(bPrint ? TRUE : FALSE);
  m.DrawListCircular(&dc, 0, bPrint ? TRUE : FALSE, 2000, 2800, 0, 1360, -1000, -50, 20, 0, 0);
  const DcRecord* l = dc.FindText(label);
  if (l == nullptr) return -1;
  for (const DcRecord* r : dc.TextsAt(l->y))
    if (r->x > l->x) return r->x;
  return -1;
}

TEST(RingSegmentPages, ValueColumnsOfTheCircularParameterPages) {
  // Left values at W/6 on the screen and W/5.5 on paper; the right-hand column's labels at
  // W/2.5 and its values W/5.5 further, except on the screen of the radially multipolar
  // segments, whose right-hand values stand W/6 from their labels as the left-hand ones.
  struct Case {
    int nType;
    bool bPrint;
    int nLeftValue, nRightValue;
  };
  const Case cases[] = {
      {10, false, 333, 800 + 363}, {10, true, 363, 800 + 363},  {17, false, 333, 800 + 363},
      {17, true, 363, 800 + 363},  {12, false, 333, 800 + 333}, {12, true, 363, 800 + 363},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.nType << (c.bPrint ? " paper" : " screen"));
    auto x = [&](const CString& label) {
      if (c.nType == 10) return ParameterValueX<CAxSeg>(c.bPrint, label);
      if (c.nType == 17) return ParameterValueX<CMSeg>(c.bPrint, label);
      return ParameterValueX<CRadSeg>(c.bPrint, label);
    };
    EXPECT_EQ(x("Pole number:"), c.nLeftValue);
    EXPECT_EQ(x("Meas. height [mm]:"), c.nLeftValue);
    EXPECT_EQ(x("Soft magnetic plate:"), c.nRightValue);
    EXPECT_EQ(x("Path type:"), c.nRightValue);
    EXPECT_EQ(x("Result Coordinates:"), c.nRightValue);
  }
}

}  // namespace

// The circle's coefficient pages on paper (four poles, computed, cylindrical results): the pole
// rows push the results down to the row over the coefficients, so the heading "Real Fourier
// coefficients:" and the distortion stand on the a0 row, over the table they head, as on the
// axially multipolar segments' pages, not on the free row over the results.
template <class Magnet>
void ExpectPrintedCoefficientHeading() {
  ScriptedUi ui;
  ProgressRecorder progress;
  MagnetPageBench bench;
  Magnet& m = bench.MakeCylinder<Magnet>(false, 1, 4, 24, true, [](Magnet& s) { FourPoles(s); });
  for (int nKind : {15, 23}) {
    SCOPED_TRACE(nKind);
    int flags[15] = {1, 1, 0, 1};
    CRecordingDC paper(TRUE);
    DrawCylinderGraph(m, paper, false, true, nKind, flags);
    ExpectCoefficientHeadingOnTheA0Row(paper);
    const DcRecord* lastPole = paper.FindText("Pole 4 [\xB0]: S   310. , 350.");
    ASSERT_NE(lastPole, nullptr);
    EXPECT_GT(lastPole->y, paper.FindText("Bmax-rad [T]:")->y);
  }
}

TEST(RingSegmentPages, PrintedCoefficientHeadingStandsOverTheCoefficients) {
  {
    SCOPED_TRACE("homogeneously multipolar");
    ExpectPrintedCoefficientHeading<CMSeg>();
  }
  {
    SCOPED_TRACE("radially multipolar");
    ExpectPrintedCoefficientHeading<CRadSeg>();
  }
}
