// The cuboid kit's pages: every listing and graph kind on both paths, in both result systems,
// on the screen and on paper, as tables of the texts each page draws and must not draw.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "magnet/NumberText.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "platform/CRecordingDC.h"
#include "support/CoefficientHeading.h"
#include "support/CylinderPageDraw.h"
#include "support/DocumentTestSupport.h"
#include "support/MagnetPageBench.h"
#include "support/PageTextTable.h"
#include "support/ScriptedUi.h"

namespace {

// Two blocks in use (1.2 T and 0.9 T) and an unused fifth entry of 0.3 T, which the pages show
// all the same; the circle of radius 30 at height 1, the line from (-30, 8, 3) to (30, 8, 5).
void PrepareKit(CCubKit& kit) {
  kit.m_nPoles = 2;
  const double br[3] = {1.2, 0.9, 0.3};
  const int index[3] = {1, 2, 5};
  for (int i = 0; i < 3; ++i) {
    const int k = index[i];
    kit.m_aBlockBr[k] = br[i];
    kit.m_aBlockAlpha[k] = 30.0 * k, kit.m_aBlockGamma[k] = 45;
    kit.m_aBlockX[k] = -12 + 8.0 * i, kit.m_aBlockY[k] = -3, kit.m_aBlockZ[k] = -2;
    kit.m_aBlockLx[k] = 6, kit.m_aBlockLy[k] = 6, kit.m_aBlockLz[k] = 4;
  }
  kit.m_dMeasRadius = 30, kit.m_dMeasHeight = 1;
  kit.m_dStartX = -30, kit.m_dStartY = 8, kit.m_dStartZ = 3;
  kit.m_dEndX = 30, kit.m_dEndY = 8, kit.m_dEndZ = 5;
  kit.m_strDescription = "two blocks";
}

const PageTextMagnet kShape{2, 12, 20};
const std::vector<std::string> kBlocks = {"Br block 1 [T]: 1.2", "Br block 2 [T]: 0.9",
                                          "Br block 3 [T]: 0.", "Br block 5 [T]: 0.3",
                                          "Br block 8 [T]: 0."};

PageTextTable ListRows() {
  PageTextTable t;
  AddListTitleRows(t, "CUBOID KIT");
  AddValueHeaderRows(t);
  t.push_back({kValueKinds, Only(kCircle), {"Angle[\xB0]"}});
  t.push_back({kValueKinds, Only(kLine), {"s[mm]:", "s[mm]"}});
  t.push_back({kFourierListKinds, Only(kCircle), {"Omega:", "1.", "Order", "a[T]", "b[T]"}});
  t.push_back({kFourierListKinds,
               Only(kLine),
               {"Wave no. int. [1/mm]:", "Order", "Real(g)[T]", "Imag(g)[T]"}});
  // The header block of every table, with all eight block remanences.
  const std::vector<int> tables = Kinds({kValueKinds, kFourierListKinds});
  t.push_back({tables, kEvery,
               Joined({"Number of magnet blocks:", "2.", "Remanence [T]:", "Varying",
                       "Number of poles:", "See blocks",
                       "Path length [mm]:", "Path type:", "Result coordinates:"},
                      kBlocks)});
  // clang-format off
  t.push_back({tables, Only(kCircle),
               {"Direction of M:", "Meas. radius [mm]:", "30.", "Meas. height [mm]:", "Circular"}});
  t.push_back({tables, Only(kLine),
               {"Start x-comp. [mm]:", "-30.", "Start y-comp. [mm]:", "End x-comp. [mm]:",
                "End z-comp. [mm]:", "5.", "Linear"}});
  // clang-format on
  // Parameter page.
  // clang-format off
  t.push_back({{0}, kEvery, Joined({"CUBOID KIT", "Varying", "Result Coordinates:",
                                  "Path type:", "Description:", "Path length [mm]:"},
                                 kBlocks)});
  t.push_back({{0}, Only(kScreen), {"Number of magnet blocks:", "See blocks"}, {},
               {"Length in y-direction [mm]:"}});
  // clang-format on
  // The printed circle's page counts the poles and shows the lengths in y and z.
  // clang-format off
  t.push_back({{0}, Only(kCircle | kPaper),
               {"number of magnet blocks:", "Length in y-direction [mm]:",
                "Length in z-direction [mm]:", "2."},
               {},
               {"See blocks", "Length in x-direction [mm]:"}});
  t.push_back({{0}, Only(kLine | kPaper), {"Number of blocks magnets:", "See blocks"}, {},
               {"Length in y-direction [mm]:"}});
  t.push_back({{0}, Only(kCircle), {"Measuring radius [mm]:", "Measuring height [mm]:", "Circular"},
               {}, {"Start location x-comp. [mm]:"}});
  t.push_back({{0}, Only(kLine),
               {"Start location x-comp. [mm]:", "End location z-comp. [mm]:", "Linear"}, {},
               {"Measuring radius [mm]:"}});
  // clang-format on
  t.push_back({{0}, Only(kScreen), {"Filename:", "Last change:"}});
  t.push_back({{0}, Only(kPaper), {}, {}, {"Filename:"}});
  return t;
}

PageTextTable GraphRows() {
  PageTextTable t;
  const std::vector<int> graphs = GraphKinds();
  // clang-format off
  t.push_back({graphs, kEvery,
               Joined({"CUBOID KIT:", "Number of block magnets:", "2.", "Remanence [T]:", "Varying",
                     "Direction of M:", "See blocks", "Bmax-z [T]:", "Bmax-sum [T]:",
                     "Path length [mm]:"},
                    kBlocks)});
  t.push_back({graphs, Only(kCircle),
               {"Number of Poles:", "Meas. radius [mm]:", "30.", "Meas. height [mm]:",
                "Pole width [\xB0]:", "180.", "Pole width [mm]:", "94.25", "Iv-z [T\xB0]:"}});
  t.push_back({graphs, Only(kLine),
               {"Number of poles:", "Start x-comp. [mm]:", "-30.", "End z-comp. [mm]:",
                "Iv-z [Tmm]:"},
               {},
               {"Pole width [\xB0]:"}});
  // clang-format on
  t.push_back({graphs, Only(kCart), {"Bmax-x [T]:", "Bmax-y [T]:"}});
  t.push_back({graphs, Only(kCyl), {"Bmax-rad [T]:", "Bmax-phi [T]:"}});
  // The side panel of the curve pages: no plate, no force.
  // clang-format off
  t.push_back({kCurveKinds, kEvery,
               {"Soft magnetic plate:", "Plate distance [mm]:", "Attracting force [N]:", "-",
                "Path type:", "Result coordinates:"}});
  // clang-format on
  t.push_back({kCurveKinds, Only(kScreen), {"No.of data points:", "Accuracy [T]:", "Filename:"}});
  t.push_back({kCurveKinds, Only(kCircle | kScreen), {"25."}});  // N + 1 points (N = 2 x 12)
  // Axis titles of the curve pages.
  t.push_back({{4}, Only(kCart), {}, {"x-Field [T]"}});
  t.push_back({{4}, Only(kCyl), {}, {"Radial field [T]"}});
  t.push_back({{31}, Only(kCircle | kCyl), {}, {"Brt[T]"}});
  t.push_back({{33}, Only(kLine | kCyl), {}, {"Btz [T]"}});
  t.push_back({kCurveKinds, Only(kCircle), {}, {"Angle [deg]"}});
  t.push_back({kCurveKinds, Only(kLine), {}, {"Distance [mm]"}});
  // Harmonic approximation and spectra.
  t.push_back({{15}, Only(kCircle), {"r-Field"}});
  t.push_back({{15}, Only(kLine | kCart), {"x-Field"}});
  t.push_back({{16}, Only(kLine | kCyl), {"phi-Field"}});
  t.push_back({kHarmonicKinds, kEvery, {"Fourier Ord. 0", "Fourier Ord. 2"}});
  t.push_back(
      {Kinds({kHarmonicKinds, kSpectrumKinds}),
       Only(kCircle),
       {"Real Fourier coefficients:", "Omega:", "1.", "Harm. distortion [%]:", "Circular"}});
  t.push_back({{23}, Only(kCircle | kCart), {}, {"Fourier Coefficents Bx [T]"}});
  t.push_back({{25}, Only(kCircle), {}, {"Fourier Coefficients Bz [T]"}});
  t.push_back({{24}, Only(kLine | kCyl), {}, {"Fourier Transform Bphi [T*mm]"}});
  t.push_back({kSpectrumKinds, Only(kCircle), {}, {"Order"}});
  return t;
}

}  // namespace

TEST(CubKitPageTexts, ListingPages) { CheckPageTexts<CCubKit>(ListRows(), PrepareKit, kShape); }

TEST(CubKitPageTexts, GraphPages) { CheckPageTexts<CCubKit>(GraphRows(), PrepareKit, kShape); }

TEST(CubKitPagePositions, PrintedFourierHeadingStandsOverTheCoefficients) {
  // On paper the coefficient heading and the distortion would share the row of "Bmax-z [T]:"
  // and the path length; they stand on the a0 row, over the other coefficients, instead.
  MagnetPageBench bench;
  ScriptedUi ui;
  ProgressRecorder progress;
  CCubKit& kit = bench.MakeOther<CCubKit>(false, 0, 2, 12, true, PrepareKit);
  for (int nKind : {15, 23}) {
    SCOPED_TRACE(nKind);
    CRecordingDC dc(TRUE);
    int flags[15] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    DrawCylinderGraph(kit, dc, false, true, nKind, flags);
    ExpectCoefficientHeadingOnTheA0Row(dc);
  }
}

namespace {

// A listing page with nLeft 0, nRight 800 (column 100), nTop -50, nBottom -1000 (pitch 25) and
// a page 2000 wide. Rows count from -50 on paper; on the screen from trunc(-50 - 12.5) = -62
// (the header block and the description box) and, after the title at -49, from -61.
void DrawKitList(CCubKit& kit, CRecordingDC& dc, bool bLinear, bool bPrint, int nKind, int nLast) {
  auto draw = bLinear ? &CCubKit::DrawListLinear : &CCubKit::DrawListCircular;
  (kit.*draw)(&dc, nKind, bPrint ? TRUE : FALSE, 2000, 2800, 0, 800, -1000, -50, 20, 0, nLast);
}

// The text drawn at (x, y), or nullptr.
const DcRecord* TextAt(const CRecordingDC& dc, int x, int y) {
  for (const DcRecord* t : dc.Texts())
    if (t->x == x && t->y == y) return t;
  return nullptr;
}

}  // namespace

TEST(CubKitPagePositions, ParameterPageRowsOnScreenAndPaper) {
  MagnetPageBench bench;
  ScriptedUi ui;
  ProgressRecorder progress;
  struct Case {
    bool bLinear, bPrint;
    int nTop;       // rows count from here
    int nBlockRow;  // blocks 1 to 4; 5 to 8 a row lower
    int nDescriptionRow;
    int nBoxTop;          // the description box
    const char* szPoles;  // "Number of poles:" in the first column
  };
  const Case cases[] = {
      {false, false, -61, 12, 15, -62 - 17 * 25, "See blocks"},
      {false, true, -50, 10, 13, -50 - 14 * 25, "2."},
      {true, false, -61, 14, 17, -62 - 18 * 25, "See blocks"},
      {true, true, -50, 14, 17, -50 - 18 * 25, "See blocks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bLinear ? "line" : "circle") + (c.bPrint ? " paper" : " screen"));
    CCubKit& kit = bench.MakeOther<CCubKit>(c.bLinear, 0, 2, 12, false, PrepareKit);
    CRecordingDC dc(c.bPrint ? TRUE : FALSE);
    DrawKitList(kit, dc, c.bLinear, c.bPrint, 0, 0);
    const auto row = [&](int k) { return c.nTop - k * 25; };
    ASSERT_NE(TextAt(dc, 0, row(c.nBlockRow)), nullptr);
    EXPECT_EQ(TextAt(dc, 0, row(c.nBlockRow))->text, kBlocks[0]);
    ASSERT_NE(TextAt(dc, 630, row(c.nBlockRow + 1)), nullptr);
    EXPECT_EQ(TextAt(dc, 630, row(c.nBlockRow + 1))->text, kBlocks[4]);  // block 8 at 6.3 columns
    EXPECT_EQ(dc.FindText("Description:")->y, row(c.nDescriptionRow));
    const auto boxes = dc.OfType(DcRecord::Type::drawText);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->rect.top, c.nBoxTop);
    // The value column: W / 5 on the screen, W / 4 (circle) or W / 3.25 (line) on paper.
    const int v = !c.bPrint ? 400 : (c.bLinear ? 615 : 500);
    const int nPolesRow = c.bLinear ? 12 : 8;
    EXPECT_EQ(dc.FindText("Number of poles:")->y, row(nPolesRow));
    ASSERT_NE(TextAt(dc, v, row(nPolesRow)), nullptr);
    EXPECT_EQ(TextAt(dc, v, row(nPolesRow))->text, c.szPoles);
    if (!c.bLinear && c.bPrint) {
      // The blocks' extents in y and z on rows 2 and 3.
      EXPECT_EQ(dc.FindText("Length in y-direction [mm]:")->y, row(2));
      EXPECT_EQ(dc.FindText("Length in z-direction [mm]:")->y, row(3));
      ASSERT_NE(TextAt(dc, v, row(3)), nullptr);
      EXPECT_EQ(TextAt(dc, v, row(3))->text, "4.");
    }
  }
}

TEST(CubKitPagePositions, ParameterPageTextsStandWhereEachDevicePutsThem) {
  // Every text of the parameter page at its column and row, on the screen (rows from -61, the
  // value column at W/5, the second column at W/2.5 and its values W/5.5 further) and on paper
  // (rows from -50, values at W/3.25 on the line and W/4 on the circle, the second column at
  // W/2), with W = 2000. Paper has rows of its own: the block count spelled otherwise, and on
  // the circle the lengths in y and z and the pole count.
  struct Spot {
    const char* text;
    int x, row;
  };
  struct Case {
    bool bLinear, bPrint;
    std::vector<Spot> spots;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {true, false, {{"Number of magnet blocks:", 0, 1}, {"2.", 400, 1}, {"Path type:", 800, 1},
                     {"Linear", 1163, 1}, {"Result Coordinates:", 800, 2}, {"Cartesian", 1163, 2},
                     {"Start location x-comp. [mm]:", 0, 4}, {"-30.", 400, 4},
                     {"Start location z-comp. [mm]:", 0, 6}, {"End location x-comp. [mm]:", 0, 7},
                     {"30.", 400, 7}, {"End location z-comp. [mm]:", 0, 9}, {"5.", 400, 9},
                     {"Filename:", 800, 7}, {"Last change:", 800, 9}, {"Path length [mm]:", 0, 10},
                     {"Remanence [T]:", 0, 11}, {"Varying", 400, 11}, {"Number of poles:", 0, 12},
                     {"See blocks", 400, 12}}},
      {true, true, {{"Number of blocks magnets:", 0, 1}, {"2.", 615, 1}, {"Path type:", 1000, 1},
                    {"Linear", 1363, 1}, {"Result Coordinates:", 1000, 2}, {"Cartesian", 1363, 2},
                    {"Start location x-comp. [mm]:", 0, 4}, {"-30.", 615, 4},
                    {"End location z-comp. [mm]:", 0, 9}, {"5.", 615, 9},
                    {"Path length [mm]:", 0, 10}, {"Remanence [T]:", 0, 11}, {"Varying", 615, 11},
                    {"Number of poles:", 0, 12}, {"See blocks", 615, 12}}},
      {false, false, {{"Number of magnet blocks:", 0, 1}, {"2.", 400, 1}, {"Path type:", 800, 1},
                      {"Circular", 1163, 1}, {"Result Coordinates:", 800, 2},
                      {"Cartesian", 1163, 2}, {"Measuring radius [mm]:", 0, 4}, {"30.", 400, 4},
                      {"Measuring height [mm]:", 0, 5}, {"1.", 400, 5},
                      {"Path length [mm]:", 0, 6}, {"Remanence [T]:", 0, 7}, {"Varying", 400, 7},
                      {"Filename:", 800, 7}, {"Number of poles:", 0, 8}, {"See blocks", 400, 8},
                      {"Last change:", 800, 9}}},
      {false, true, {{"number of magnet blocks:", 0, 1}, {"2.", 500, 1}, {"Path type:", 1000, 1},
                     {"Circular", 1363, 1}, {"Length in y-direction [mm]:", 0, 2}, {"6.", 500, 2},
                     {"Result Coordinates:", 1000, 2}, {"Cartesian", 1363, 2},
                     {"Length in z-direction [mm]:", 0, 3}, {"4.", 500, 3},
                     {"Measuring radius [mm]:", 0, 4}, {"30.", 500, 4},
                     {"Measuring height [mm]:", 0, 5}, {"1.", 500, 5}, {"Path length [mm]:", 0, 6},
                     {"Remanence [T]:", 0, 7}, {"Varying", 500, 7}, {"Number of poles:", 0, 8},
                     {"2.", 500, 8}}},
  };
  // clang-format on
  MagnetPageBench bench;
  ScriptedUi ui;
  ProgressRecorder progress;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bLinear ? "line" : "circle") + (c.bPrint ? " paper" : " screen"));
    CCubKit& kit = bench.MakeOther<CCubKit>(c.bLinear, 0, 2, 12, false, PrepareKit);
    CRecordingDC dc(c.bPrint ? TRUE : FALSE);
    DrawKitList(kit, dc, c.bLinear, c.bPrint, 0, 0);
    const int nTop = c.bPrint ? -50 : -61;
    for (const Spot& s : c.spots) {
      const DcRecord* t = TextAt(dc, s.x, nTop - s.row * 25);
      ASSERT_NE(t, nullptr) << s.text << " at column " << s.x << ", row " << s.row;
      EXPECT_EQ(t->text, s.text) << "row " << s.row;
    }
  }
}

// The printed parameter page of the circle gives the kit's lengths in y and z as its blocks in
// use span them: from the lowest block's lower face to the highest block's upper face, gaps
// included, in whatever order the blocks are entered. The single cuboid's stored lengths (no
// input of the kit writes them) stay 0; the screen and the line show no such rows.
TEST(CubKitPagePositions, PrintedLengthsAreTheBlocksExtents) {
  struct Block {
    double x, y, z, lx, ly, lz;  // corner and edges, mm
  };
  struct Case {
    const char* name;
    std::vector<Block> blocks;  // entries 1, 2, ...
    int nBlocks;                // in use
    const char *y, *z;          // shown
  };
  // clang-format off
  const Case cases[] = {
      {"two blocks side by side in x", {{-10, -3, -2, 8, 6, 4}, {2, -3, -2, 8, 6, 4}}, 2, "6.",
       "4."},
      {"stacked in z with a gap", {{0, 0, 0, 5, 5, 4}, {0, 0, 10, 5, 5, 2}}, 2, "5.", "12."},
      {"the highest entered first, below the origin",
       {{0, -30, 5, 4, 2.75, 3}, {10, -50, -1, 4, 10, 1}}, 2, "22.75", "9."},
      {"one block", {{1, 2, 3, 4, 15, 0.5}}, 1, "15.", "0.5"},
      {"a block within the span of another", {{0, 0, 0, 10, 10, 10}, {20, 2, 3, 1, 3, 1}}, 2,
       "10.", "10."},
      {"blocks beyond the count left out",
       {{-10, -3, -2, 8, 6, 4}, {2, -3, -2, 8, 6, 4}, {0, 100, 100, 5, 50, 50}}, 2, "6.", "4."},
      {"eight blocks, each a step higher in y and lower in z",
       {{0, 2, -1, 1, 1, 1}, {2, 4, -2, 1, 1, 1}, {4, 6, -3, 1, 1, 1}, {6, 8, -4, 1, 1, 1},
        {8, 10, -5, 1, 1, 1}, {10, 12, -6, 1, 1, 1}, {12, 14, -7, 1, 1, 1}, {14, 16, -8, 1, 1, 1}},
       8, "15.", "8."},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto prepare = [&c](CCubKit& kit) {
      PrepareKit(kit);
      kit.m_nPoles = c.nBlocks;
      for (std::size_t i = 0; i < c.blocks.size(); ++i) {
        const Block& b = c.blocks[i];
        const long k = static_cast<long>(i) + 1;
        kit.m_aBlockBr[k] = 1.2;
        kit.m_aBlockX[k] = b.x, kit.m_aBlockY[k] = b.y, kit.m_aBlockZ[k] = b.z;
        kit.m_aBlockLx[k] = b.lx, kit.m_aBlockLy[k] = b.ly, kit.m_aBlockLz[k] = b.lz;
      }
    };
    for (bool bLinear : {false, true}) {
      MagnetPageBench bench;
      CCubKit& kit = bench.MakeOther<CCubKit>(bLinear, 0, c.nBlocks, 12, false, prepare);
      for (bool bPrint : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.name << (bLinear ? ", line" : ", circle")
                                        << (bPrint ? ", paper" : ", screen"));
        CRecordingDC dc(bPrint ? TRUE : FALSE);
        DrawCylinderList(kit, dc, bLinear, bPrint, 0);
        if (!bLinear && bPrint) {
          EXPECT_EQ(ValueOf(dc, "Length in y-direction [mm]:")->text, c.y);
          EXPECT_EQ(ValueOf(dc, "Length in z-direction [mm]:")->text, c.z);
        } else {
          EXPECT_EQ(dc.FindText("Length in y-direction [mm]:"), nullptr);
          EXPECT_EQ(dc.FindText("Length in z-direction [mm]:"), nullptr);
        }
      }
      EXPECT_EQ(kit.m_dLengthY, 0.0);
      EXPECT_EQ(kit.m_dLengthZ, 0.0);
    }
  }
}

// The seeds' kits printed as they were saved: two blocks 6 mm wide and 4 mm high, and eight
// blocks of which two reach far up in z.
TEST(CubKitPagePositions, PrintedLengthsOfTheSeedKits) {
  ScopedDataHome dataHome;
  ScriptedUi ui;
  const struct {
    const char* file;
    const char *y, *z;
  } seeds[] = {{"type18-circle.qlx", "6.", "4."}, {"type18-upper.qlx", "10.", "1.e+006"}};
  for (const auto& seed : seeds) {
    SCOPED_TRACE(seed.file);
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    ScopedActiveDocument active(&doc);
    ASSERT_TRUE(doc.OnOpenDocument(FilePath((SeedDocumentFolder() / seed.file).string())));
    ASSERT_EQ(doc.m_nPathType, 1);
    CCubKit& kit = dynamic_cast<CCubKit&>(*doc.m_pMagnet);
    CRecordingDC dc(TRUE);
    DrawCylinderList(kit, dc, false, true, 0);
    EXPECT_EQ(ValueOf(dc, "Length in y-direction [mm]:")->text, seed.y);
    EXPECT_EQ(ValueOf(dc, "Length in z-direction [mm]:")->text, seed.z);
  }
}

TEST(CubKitPagePositions, PrintedFourierListsFillTheirGroups) {
  // 38 indices on a printed page: 19 rows a group on the line, 21 on the circle, whose last
  // row ends above the footer's first line (the second group then holds 17).
  MagnetPageBench bench;
  ScriptedUi ui;
  ProgressRecorder progress;
  for (bool bLinear : {false, true}) {
    SCOPED_TRACE(bLinear ? "line" : "circle");
    CCubKit& kit = bench.MakeOther<CCubKit>(bLinear, 0, 2, bLinear ? 100 : 40, true, PrepareKit);
    ASSERT_GE(kit.m_aFourier[0].GetSize(), 38);
    CRecordingDC dc(TRUE);
    DrawKitList(kit, dc, bLinear, true, 21, 37);
    const int nRows = bLinear ? 19 : 21;
    const int nFirstRow = bLinear ? 13 : 11;
    const auto y = [&](int r) { return -50 - (nFirstRow + r) * 25; };
    ASSERT_NE(TextAt(dc, 0, y(nRows - 1)), nullptr);
    EXPECT_EQ(TextAt(dc, 0, y(nRows - 1))->text, GcvtText(nRows - 1, 4));
    EXPECT_EQ(TextAt(dc, 0, y(nRows)), nullptr);
    ASSERT_NE(TextAt(dc, 400, y(0)), nullptr);
    EXPECT_EQ(TextAt(dc, 400, y(0))->text, GcvtText(nRows, 4));
    ASSERT_NE(TextAt(dc, 400, y(37 - nRows)), nullptr);
    EXPECT_EQ(TextAt(dc, 400, y(37 - nRows))->text, "37.");
  }
}

TEST(CubKitPagePositions, GraphBaseLineAndRowsUnderIt) {
  // Base line trunc(1.04 GY) on the circle and trunc(1.08 GY) on the line; rows under it a
  // step of GH / 28 (screen) or GH / 27 (paper) apart: the blocks on rows 4 and 5, the maxima
  // from row 7, on paper the plate rows from 13.
  MagnetPageBench bench;
  ScriptedUi ui;
  ProgressRecorder progress;
  for (bool bLinear : {false, true}) {
    CCubKit& kit = bench.MakeOther<CCubKit>(bLinear, 0, 2, 12, true, PrepareKit);
    for (bool bPrint : {false, true}) {
      SCOPED_TRACE(std::string(bLinear ? "line" : "circle") + (bPrint ? " paper" : " screen"));
      const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
      const int gb = static_cast<int>((bLinear ? 1.08 : 1.04) * L.nGraphY);
      const int s = L.nGraphHeight / (bPrint ? 27 : 28);
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      int flags[15] = {1};
      DrawCylinderGraph(kit, dc, bLinear, bPrint, 4, flags);
      EXPECT_EQ(dc.FindText(kBlocks[0])->y, gb - 4 * s);
      EXPECT_EQ(dc.FindText(kBlocks[3])->y, gb - 5 * s);
      EXPECT_EQ(dc.FindText("Bmax-x [T]:")->y, gb - 7 * s);
      EXPECT_EQ(dc.FindText("Bmax-sum [T]:")->y, gb - 10 * s);
      EXPECT_EQ(dc.FindText("Path length [mm]:")->y, gb - (bLinear ? 7 : 9) * s);
      if (bPrint) {
        EXPECT_EQ(dc.FindText("Attracting force [N]:")->y, gb - 15 * s);
      }
    }
  }
}

TEST(CubKitPagePositions, PrintedWaveIntervalKeepsOffTheMaximaRows) {
  // On paper the straight path's wave-number interval would share the row of "Bmax-z [T]:";
  // it stands on the first free row under the results.
  MagnetPageBench bench;
  ScriptedUi ui;
  ProgressRecorder progress;
  CCubKit& kit = bench.MakeOther<CCubKit>(true, 0, 2, 20, true, PrepareKit);
  const MagnetPageLayout L = MagnetPageLayout::Print();
  const int gb = static_cast<int>(1.08 * L.nGraphY);
  const int s = L.nGraphHeight / 27;
  for (int nKind : {15, 23}) {
    SCOPED_TRACE(nKind);
    CRecordingDC dc(TRUE);
    int flags[15] = {1, 1};
    DrawCylinderGraph(kit, dc, true, true, nKind, flags);
    const DcRecord* interval = dc.FindText("Wave no. interval [1/mm]:");
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(interval->y, gb - 11 * s);
    for (const DcRecord* t : dc.Texts())
      EXPECT_FALSE(t != interval && t->y == interval->y && t->x == interval->x) << t->text;
  }
}
