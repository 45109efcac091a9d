// The texts and positions of the two-dimensional machines' pages: every kind on both paths, in
// both result systems, on the screen and on paper, as tables of what each page draws and must
// not draw; the positions where the machine's pages differ from the cylinders'.
#include <gtest/gtest.h>

#include <string>

#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "support/MachineTestSupport.h"
#include "support/PageTextTable.h"

namespace {

// The machine with its air gap outside the magnets, motor data on the circle.
template <class Machine>
void PrepareMachine(Machine& m) {
  SetMachineValues(m);
  SetMotorData(m);
}

const std::vector<int> kPlaneValueKinds = {1, 2, 7, 9, 28};
const std::vector<int> kPlaneFourierKinds = {19, 20, 22};
const std::vector<int> kAxialListKinds = {3, 11, 13, 21, 29, 30};

// The listing pages of a machine whose title is `word`.
PageTextTable MachineListRows(const std::string& word) {
  PageTextTable t;
  // Titles and value headings of the plane's kinds; the components' titles on the line as on
  // the circle.
  AddListTitleRows(t, word, Kinds({kPlaneValueKinds, kPlaneFourierKinds}),
                   {{1, kLine | kCart, "X-COMPONENT OF FIELD"},
                    {1, kLine | kCyl, "RADIAL FIELD"},
                    {2, kLine | kCart, "Y-COMPONENT OF FIELD"},
                    {2, kLine | kCyl, "TANGENTIAL FIELD"},
                    {7, kSystems, "ABSOLUTE FIELD VALUE"},
                    {20, kCircle | kCyl, "REAL HARMONIC COEFFICIENTS BPI"}});
  AddValueHeaderRows(t, kPlaneValueKinds);
  t.push_back({kPlaneValueKinds, Only(kCircle), {"Angle[\xB0]"}});
  t.push_back({kPlaneValueKinds, Only(kLine), {"s[mm]"}, {}, {"s[mm]:"}});
  // The coefficient lists have the same headings on both paths.
  t.push_back(
      {kPlaneFourierKinds, kEvery, {"Order", "a[T]", "b[T]"}, {}, {"Real(g)[T]", "Imag(g)[T]"}});
  // The axial component: the header alone.
  // clang-format off
  t.push_back({kAxialListKinds, kEvery, {"Magnet radius [mm]:"},
               {},
               {"Angle[\xB0]", "s[mm]", "Order", "Bz[T]", word + ", Z-COMPONENT OF FIELD"}});
  // clang-format on
  // The header of every table kind.
  const std::vector<int> tables = Kinds({kPlaneValueKinds, kPlaneFourierKinds, kAxialListKinds});
  // clang-format off
  t.push_back({tables, kEvery,
               {"Magnet radius [mm]:", "25.", "Radius rotor [mm]:", "20.", "Rad. armature [mm]:",
                "26.", "Remanence [T]:", "1.2", "Permeability [mm]:", "1.05", "Pole number:", "4.",
                "Filling factor:", "0.8", "Path type:", "Result coordinates:"}});
  t.push_back({tables, Only(kCircle),
               {"Measuring rad.[mm]:", "25.5", "Omega:", "2.", "Path length [mm]:", "160.2",
                "Circular"},
               {},
               {"Start x-comp. [mm]:", "Meas. height [mm]:"}});
  t.push_back({tables, Only(kLine),
               {"Start x-comp. [mm]:", "25.3", "Start y-comp. [mm]:", "-2.", "Start z-comp. [mm]:",
                "-", "End x-comp. [mm]:", "End y-comp. [mm]:", "2.", "End z-comp. [mm]:", "Linear"},
               {},
               {"Omega:", "Measuring rad.[mm]:", "Wave no. int. [1/mm]:", "Path length [mm]:",
                "Number of poles:"}});
  // clang-format on
  t.push_back({tables, Only(kCart), {"Cartesian"}});
  t.push_back({tables, Only(kCyl), {"Cylindric"}});
  // The parameter page.
  t.push_back({kParameterKind,
               kEvery,
               {word, "Pole number:", "4.", "Filling factor:", "0.8", "Magnet radius [mm]:", "25.",
                "Rotor radius [mm]:", "20.", "Remanence [T]:", "1.2",
                "Recoil permeability:", "1.05", "Path length [mm]:", "Path type:",
                "Result Coordinates:", "Machine shape:", "Description:"}});
  t.push_back({kParameterKind,
               Only(kCircle),
               {"Armat. radius [mm]:", "26.", "Meas. radius [mm]:", "25.5", "160.2", "Circular",
                "Air gap outside of magnets", "Motor constant:", "100.",
                "Resistance [Ohm]:", "Frictional torque [Nmm]:", "5.",
                "Torque const. (Vs): ", "Input voltage [V]:", "12.", "Axial length [mm]:", "50."}});
  t.push_back(
      {kParameterKind,
       Only(kLine),
       {"Armature radius [mm]:", "26.", "Start location x-comp.[mm]:", "25.3",
        "Start location y-comp.[mm]:", "-2.", "Start location z-comp.[mm]:", "-",
        "End location x-com.[mm]:", "End location y-comp.[mm]:", "2.",
        "End location z-comp.[mm]:", "Linear"},
       {},
       {"Motor constant:", "Axial length [mm]:", "Armat. radius [mm]:", "Number of poles:"}});
  t.push_back({kParameterKind, Only(kLine | kScreen), {"Air gap: outside of magnets"}});
  // clang-format off
  t.push_back({kParameterKind, Only(kLine | kPaper), {"Air gap: outside"}, {},
               {"Air gap: outside of magnets"}});
  // clang-format on
  t.push_back({kParameterKind, Only(kScreen), {"Filename:", "Last change:"}});
  t.push_back({kParameterKind, Only(kPaper), {}, {}, {"Filename:", "Last change:"}});
  return t;
}

// The graph pages of a machine whose title is `word`.
PageTextTable MachineGraphRows(const std::string& word) {
  PageTextTable t;
  const std::vector<int> every = GraphKinds();
  // Header rows of three columns.
  // clang-format off
  t.push_back({every, kEvery,
               {word + ":", "Number of poles:", "4.", "Filling factor:", "0.8", "Remanence [T]:",
                "1.2", "Permeability:", "1.05", "Magnet radius [mm]:", "25.",
                "Armature radius [mm]:", "26.", "Rotor radius [mm]:", "20."},
               {},
               {"Poles:", "Inner radius [mm]:", "Meas. height [mm]:", "Start z-comp. [mm]:",
                "Rotor radius [mm]:20."}});
  // clang-format on
  t.push_back({every, Only(kCircle), {"Meas. radius [mm]:", "25.5"}, {}, {"Start x-comp. [mm]:"}});
  // clang-format off
  t.push_back({every, Only(kLine),
               {"Start x-comp. [mm]:", "25.3", "Start y-comp. [mm]:", "-2.", "End x-comp. [mm]:",
                "End y-comp. [mm]:", "2."},
               {},
               {"Meas. radius [mm]:"}});
  // clang-format on
  // Summary rows under the graph; the axial component's rows with "-".
  t.push_back({every, kEvery, {"Bmax-z [T]:", "Bmax-sum [T]:", "-"}});
  t.push_back({every, Only(kCart), {"Bmax-x [T]:", "Bmax-y [T]:"}, {}, {"Bmax-rad [T]:"}});
  t.push_back({every, Only(kCyl), {"Bmax-rad [T]:", "Bmax-phi [T]:"}, {}, {"Bmax-x [T]:"}});
  // clang-format off
  t.push_back({every, Only(kCircle),
               {"Iv-z [T\xB0]:", "Iv-sum [T\xB0]:", "Pole width [\xB0]:", "90.",
                "Pole width [mm]:", "Path length [mm]:", "160.2"}});
  t.push_back({every, Only(kLine), {"Iv-z [Tmm]:", "Iv-sum [Tmm]:", "Path length [mm]:", "4."},
               {}, {"Pole width [\xB0]:"}});
  // clang-format on
  // Single curves of the plane with their settings block; Bz, Beta and Gamma the block alone.
  const std::vector<int> planeCurves = {4, 5, 8, 10, 31};
  const std::vector<int> settings = {4, 5, 6, 8, 10, 12, 14, 31};
  // clang-format off
  t.push_back({settings, kEvery,
               {"Soft magnetic plate:", "Plate distance [mm]:", "Attracting force [N]:",
                "Path type:", "Result coordinates:"}});
  // clang-format on
  t.push_back({settings, Only(kScreen), {"No.of data points:", "Accuracy [T]:", "Filename:"}});
  t.push_back({settings, Only(kPaper), {}, {}, {"No.of data points:", "Filename:"}});
  t.push_back({settings, Only(kCircle), {"Circular"}});
  t.push_back({settings, Only(kLine), {"Linear"}});
  t.push_back({{4}, Only(kCart), {}, {"x-Field [T]"}});
  t.push_back({{4}, Only(kCyl), {}, {"Radial field [T]"}});
  t.push_back({{5}, Only(kCart), {}, {"y-Field [T]"}});
  t.push_back({{5}, Only(kCyl), {}, {"Tangential field [T]"}});
  t.push_back({{8}, kEvery, {}, {"Absolute field value [T]"}});
  t.push_back({{10}, Only(kCart), {}, {"Angle with x-axis in x-y plane [deg]"}});
  t.push_back({{10}, Only(kCyl), {}, {"Angle with r-axis in r-phi plane [deg]"}});
  t.push_back({{31}, Only(kCart), {}, {"Bxy [T]"}});
  t.push_back({{31}, Only(kCyl), {}, {"Brt [T]"}});
  t.push_back({planeCurves, Only(kCircle), {}, {"Angle [deg]"}});
  t.push_back({planeCurves, Only(kLine), {}, {"Distance [mm]"}});
  t.push_back(
      {{6, 12, 14}, kEvery, {}, {}, {"z-Field [T]", "Angle [deg]", "Distance [mm]", "Bxz [T]"}});
  // Bxz, Byz and the axial component's Fourier pages: the header alone.
  // clang-format off
  t.push_back({{17, 25, 32, 33}, kEvery, {"Bmax-sum [T]:"}, {},
               {"Soft magnetic plate:", "Path type:", "Omega:", "Real Fourier coefficients:",
                "Fourier transform (Real, Imag):", "Angle [deg]", "Distance [mm]", "Order",
                "Wave no. index"}});
  // clang-format on
  // Harmonic approximations: the field curve's name (the default selection: the field and
  // the orders 0 and 2), the axis titles and the coefficient table.
  t.push_back({{15, 16, 18}, kEvery, {"Fourier Ord. 0", "Fourier Ord. 2"}});
  t.push_back({{15}, Only(kCircle), {"r-Field"}});
  t.push_back({{16}, Only(kCircle), {"phi-Field"}});
  t.push_back({{15}, Only(kLine | kCart), {"x-Field"}});
  t.push_back({{15}, Only(kLine | kCyl), {"r-Field"}});
  t.push_back({{16}, Only(kLine | kCart), {"y-Field"}});
  t.push_back({{16}, Only(kLine | kCyl), {"phi-Field"}});
  t.push_back({{18}, kEvery, {"Field sum"}, {"Field sum [T]"}});
  t.push_back({{15}, Only(kCart), {}, {"x-Fields [T]"}});
  t.push_back({{15}, Only(kCyl), {}, {"r-Fields [T]"}});
  t.push_back({{16}, Only(kCart), {}, {"y-Fields [T]"}});
  t.push_back({{16}, Only(kCyl), {}, {"phi-Fields [T]"}});
  const std::vector<int> fourier = {15, 16, 18, 23, 24, 26};
  // clang-format off
  t.push_back({fourier, Only(kCircle),
               {"Real Fourier coefficients:", "Omega:", "Harm. distortion [%]:", "a0:", "b12:"}});
  // clang-format on
  t.push_back({fourier, Only(kLine), {"Wave no. interval [1/mm]:"}});
  // On paper the straight path's pages print the interval and the path rows only.
  t.push_back({fourier, Only(kLine | kScreen), {"Fourier transform (Real, Imag):", "a0:", "b12:"}});
  // clang-format off
  t.push_back({fourier, Only(kLine | kPaper), {"Path type:", "Linear"}, {},
               {"Fourier transform (Real, Imag):", "a0:"}});
  // clang-format on
  // Spectra.
  t.push_back({{23}, Only(kCircle | kCart), {}, {"Fourier Coefficents Bx [T]"}});
  t.push_back({{23}, Only(kCircle | kCyl), {}, {"Fourier Coefficents Brad [T]"}});
  t.push_back({{24}, Only(kCircle | kCart), {}, {"Fourier Coefficents By [T]"}});
  t.push_back({{24}, Only(kCircle | kCyl), {}, {"Fourier Coefficents Bphi [T]"}});
  t.push_back({{26}, Only(kCircle), {}, {"Fourier Coefficients Bsum [T]", "Order"}});
  t.push_back({{23}, Only(kLine | kCart), {}, {"Fourier Transform Bx [T*mm]"}});
  t.push_back({{23}, Only(kLine | kCyl), {}, {"Fourier Transform Brad [T*mm]"}});
  t.push_back({{24}, Only(kLine | kCart), {}, {"Fourier Transform By [T*mm]"}});
  t.push_back({{24}, Only(kLine | kCyl), {}, {"Fourier Transform Bphi [T*mm]"}});
  t.push_back({{26}, Only(kLine), {}, {"Fourier Transform Bsum [T*mm]", "Wave no. index"}});
  return t;
}

// Texts at y of a page: a text's x by its text (the first found).
int XOf(const CRecordingDC& dc, const char* text) {
  const DcRecord* r = dc.FindText(text);
  EXPECT_NE(r, nullptr) << text << "\n" << dc.Dump();
  return r != nullptr ? r->x : -1;
}

// The x of the value drawn right of `label` on the label's row.
int ValueXRightOf(const CRecordingDC& dc, const char* label) {
  const DcRecord* r = dc.FindText(label);
  if (r == nullptr) {
    ADD_FAILURE() << label;
    return -1;
  }
  for (const DcRecord* t : dc.TextsAt(r->y))
    if (t->x > r->x) return t->x;
  ADD_FAILURE() << "no value right of " << label;
  return -1;
}

}  // namespace

TEST(Machine2DPageTexts, ListingsOfTheParallelMachine) {
  CheckPageTexts<CMu2D>(MachineListRows("2D MACHINE CIRCUMFERENTIALLY MULTIPOLAR"),
                        &PrepareMachine<CMu2D>);
}

TEST(Machine2DPageTexts, ListingsOfTheRadialMachine) {
  CheckPageTexts<CRad2D>(MachineListRows("2D MACHINE RADIALLY MULTIPOLAR"),
                         &PrepareMachine<CRad2D>);
}

TEST(Machine2DPageTexts, GraphsOfBothMachines) {
  CheckPageTexts<CMu2D>(MachineGraphRows("2D MACHINE CIRCUMFERENTIALLY MULTIPOLAR"),
                        &PrepareMachine<CMu2D>);
  CheckPageTexts<CRad2D>(MachineGraphRows("2D MACHINE RADIALLY MULTIPOLAR"),
                         &PrepareMachine<CRad2D>);
}

TEST(Machine2DPagePositions, GraphHeaderAndSummary) {
  for (bool bPrint : {false, true}) {
    SCOPED_TRACE(bPrint ? "paper" : "screen");
    const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
    const int W = L.nGraphWidth, c = Tr(W / 4.5);
    const int r = bPrint ? L.nGraphHeight / 27 : L.nGraphHeight / 28;
    const double e = bPrint ? 0.0 : -0.23 * r;
    for (bool bLinear : {false, true}) {
      SCOPED_TRACE(bLinear ? "line" : "circle");
      MagnetPageBench bench;
      CMu2D& m = bench.MakeOther<CMu2D>(bLinear, 0, 4, 9, true, &PrepareMachine<CMu2D>);
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      int flags[15] = {1};
      DrawCylinderGraph(m, dc, bLinear, bPrint, 4, flags);
      // Header: three columns, rows from 1.5 row steps under the top.
      const DcRecord* remanence = dc.FindText("Remanence [T]:");
      ASSERT_NE(remanence, nullptr);
      EXPECT_EQ(remanence->x, L.nLeft + Tr(3.2 * c));
      EXPECT_EQ(remanence->y, L.nTop - Tr(1.5 * r + e));
      EXPECT_EQ(ValueXRightOf(dc, "Remanence [T]:"),
                L.nLeft + Tr(3.2 * c) + (bPrint ? Tr(W / 4.3) : Tr(W / 5.16)));
      // clang-format off
      EXPECT_EQ(ValueXRightOf(dc, "Magnet radius [mm]:"),
                L.nLeft + Tr(1.6 * c) + (!bPrint ? Tr(W / 5.4) : bLinear ? Tr(W / 4.5) : c));
      // clang-format on
      EXPECT_EQ(dc.FindText("Rotor radius [mm]:")->y, L.nTop - Tr(3.5 * r + e));
      // Summary: under the base line at 1.04 (circle) or 1.08 (line) times the graph's y; the
      // axial component's values "-".
      const int y0 = Tr((bLinear ? 1.08 : 1.04) * L.nGraphY);
      const DcRecord* bz = dc.FindText("Bmax-z [T]:");
      ASSERT_NE(bz, nullptr);
      EXPECT_EQ(bz->y, y0 - 6 * r);
      std::vector<std::string> row;
      for (const DcRecord* t : dc.TextsAt(bz->y)) row.push_back(t->text);
      const std::string iv = bLinear ? "Iv-z [Tmm]:" : "Iv-z [T\xB0]:";
      const std::vector<std::string> expected =
          bLinear
              ? std::vector<std::string>{"Bmax-z [T]:", "-", iv, "-"}
              : std::vector<std::string>{"Bmax-z [T]:", "-", iv, "-", "Path length [mm]:", "160.2"};
      EXPECT_EQ(row, expected);
    }
  }
}

TEST(Machine2DPagePositions, ListingHeadersParameterPagesAndTableRows) {
  for (bool bPrint : {false, true}) {
    SCOPED_TRACE(bPrint ? "paper" : "screen");
    const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
    const int w = (L.nRight - L.nLeft) / 8, W = L.nPageWidth;
    const int p = (L.nTop - L.nBottom) / 38;
    const int y0 = bPrint ? L.nTop : Tr(L.nTop - 0.5 * p);
    for (bool bLinear : {false, true}) {
      SCOPED_TRACE(bLinear ? "line" : "circle");
      MagnetPageBench bench;
      CMu2D& m =
          bench.MakeOther<CMu2D>(bLinear, 1, 4, bLinear ? 100 : 9, true, &PrepareMachine<CMu2D>);
      // Header: the value columns of the machine's own positions.
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      DrawCylinderList(m, dc, bLinear, bPrint, 1);
      EXPECT_EQ(ValueXRightOf(dc, "Magnet radius [mm]:"), L.nLeft + Tr((bPrint ? 1.6 : 1.33) * w));
      EXPECT_EQ(XOf(dc, "Radius rotor [mm]:"), L.nLeft + Tr(2.5 * w));
      EXPECT_EQ(XOf(dc, "Rad. armature [mm]:"), L.nLeft + 5 * w);
      const double third = bLinear ? (bPrint ? 6.8 : 6.4) : (bPrint ? 6.8 : 6.48);
      const double second = bLinear ? (bPrint ? 4.1 : 3.73) : (bPrint ? 4.25 : 3.86);
      EXPECT_EQ(ValueXRightOf(dc, "Rad. armature [mm]:"), L.nLeft + Tr(third * w));
      EXPECT_EQ(ValueXRightOf(dc, "Radius rotor [mm]:"), L.nLeft + Tr(second * w));
      // Headings and first values: rows 6 and 8 on the circle, 7 and 9 on the line; the value
      // 0.7 column widths into its pair.
      const int nHead = bLinear ? 7 : 6;
      const DcRecord* heading = dc.FindText(bLinear ? "s[mm]" : "Angle[\xB0]");
      ASSERT_NE(heading, nullptr);
      EXPECT_EQ(heading->y, y0 - nHead * p);
      const DcRecord* brad = dc.FindText("Brad[T]");
      ASSERT_NE(brad, nullptr);
      EXPECT_EQ(brad->x, L.nLeft + Tr(0.7 * w));
      // Rows per column: the values spread over four columns on the screen; on paper 24 rows a
      // column as far as they end above the footer: 24 on the circle (37 values: 24 and 13), 23
      // on the line, whose values start a row lower (80 values: 23, 23, 23 and 11).
      auto texts = [&](int r) { return dc.TextsAt(y0 - (nHead + 2 + r) * p).size(); };
      if (!bPrint) {
        EXPECT_EQ(texts(0), 8u) << dc.Dump();
      } else {
        const int nRows = bLinear ? 23 : 24;
        EXPECT_EQ(texts(0), bLinear ? 8u : 4u) << dc.Dump();
        EXPECT_EQ(texts(nRows - 1), bLinear ? 6u : 2u);
        EXPECT_EQ(texts(nRows), 0u);
      }

      // Parameter page.
      dc.Clear();
      DrawCylinderList(m, dc, bLinear, bPrint, 0);
      const DcRecord* description = dc.FindText("Description:");
      ASSERT_NE(description, nullptr);
      EXPECT_EQ(description->y, y0 - (bLinear ? 16 : 14) * p);
      const int xl2 = L.nLeft + (bLinear && bPrint ? Tr(W / 2.2) : Tr(W / 2.5));
      EXPECT_EQ(XOf(dc, "Machine shape:"), xl2);
      EXPECT_EQ(dc.FindText("Machine shape:")->y, y0 - 4 * p);
      EXPECT_EQ(ValueXRightOf(dc, "Machine shape:"), xl2 + Tr(W / 5.5));
      if (bLinear) {
        EXPECT_EQ(ValueXRightOf(dc, "Pole number:"),
                  L.nLeft + (bPrint ? Tr(W / 3.5) : Tr(W / 5.5)));
        EXPECT_EQ(dc.FindText("Path length [mm]:")->y, y0 - 14 * p);
        continue;
      }
      EXPECT_EQ(ValueXRightOf(dc, "Pole number:"), L.nLeft + (bPrint ? Tr(W / 5.5) : Tr(W / 6)));
      // Motor rows 11 and 12 in three columns of their own.
      struct Motor {
        const char* label;
        int nRow;
        double labelScreen, valueScreen, labelPrint, valuePrint;  // divisors of W; 0: none
      };
      const Motor motor[] = {
          {"Motor constant:", 11, 0, 7.5, 0, 5.5},
          {"Torque const. (Vs): ", 12, 0, 7.5, 0, 5.5},
          {"Resistance [Ohm]:", 11, 4.5, 7.5, 3.2, 5.5},
          {"Input voltage [V]:", 12, 4.5, 7.5, 3.2, 5.5},
          {"Frictional torque [Nmm]:", 11, 2.5, 5.8, 1.75, 4.5},
          {"Axial length [mm]:", 12, 2.5, 5.8, 1.75, 4.5},
      };
      for (const Motor& r : motor) {
        SCOPED_TRACE(r.label);
        const double dl = bPrint ? r.labelPrint : r.labelScreen;
        const double dv = bPrint ? r.valuePrint : r.valueScreen;
        const int xl = L.nLeft + (dl > 0 ? Tr(W / dl) : 0);
        EXPECT_EQ(XOf(dc, r.label), xl);
        EXPECT_EQ(dc.FindText(r.label)->y, y0 - r.nRow * p);
        EXPECT_EQ(ValueXRightOf(dc, r.label), xl + Tr(W / dv));
      }
    }
  }
}
