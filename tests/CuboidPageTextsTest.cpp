// The texts of the cuboid types' pages: every listing and graph kind on both paths, in both
// result systems, on the screen and on paper, as tables of what each page draws and must not
// draw; the multipolar cuboid with and without its plate and bow.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnet/PointLayout.h"
#include "support/CylinderPageDraw.h"
#include "support/PageTextTable.h"

namespace {

// A 4-pole block 40 x 10 x 8 mm with a top plate 1.5 mm away and the bow (deformation 0.25).
void PrepareLinSys(CLinSys& m, bool bPlateAndBow) {
  m.m_dRemanence = 1.2;
  m.m_dLengthX = 40, m.m_dLengthY = 10, m.m_dLengthZ = 8;
  m.m_nDirection = 3;
  m.m_dMeasRadius = 30, m.m_dMeasHeight = 2;
  m.m_dStartX = -25, m.m_dStartY = 1, m.m_dStartZ = 5;
  m.m_dEndX = 25, m.m_dEndY = -1, m.m_dEndZ = 5;
  if (bPlateAndBow) {
    m.m_bPlateTop = 1;
    m.m_dPlateDistance = 1.5;
    m.m_bBowShaped = 1;
    m.m_dDeformation = 0.25;
  }
}

// The listing pages of the multipolar cuboid.
PageTextTable LinSysListRows(bool bPlateAndBow) {
  PageTextTable t;
  AddListTitleRows(t, "CUBOID MULTIPOLAR");
  AddValueHeaderRows(t);
  t.push_back({{1}, Only(kCart), {}, {}, {"Brad[T]"}});
  t.push_back({{1}, Only(kCyl), {}, {}, {"Bx[T]"}});
  t.push_back({kValueKinds, Only(kCircle), {"Angle[\xB0]"}, {}, {"s[mm]"}});
  t.push_back({kValueKinds, Only(kLine), {"s[mm]:", "s[mm]"}, {}, {"Angle[\xB0]"}});
  // clang-format off
  t.push_back({kFourierListKinds, Only(kCircle), {"Order", "a[T]", "b[T]", "Omega:", "1."}, {},
               {"Real(g)[T]", "Wave no. int. [1/mm]:"}});
  // clang-format on
  // 2 pi / 50.04 mm.
  // clang-format off
  t.push_back({kFourierListKinds, Only(kLine),
               {"Order", "Real(g)[T]", "Imag(g)[T]", "Wave no. int. [1/mm]:", "0.1256"}, {},
               {"a[T]", "Omega:"}});
  // clang-format on
  // The header of every table kind.
  const std::vector<int> tables = TableKinds();
  const char* bow = bPlateAndBow ? "Yes" : "-";
  const char* distortion = bPlateAndBow ? "0.25" : "-";
  // clang-format off
  t.push_back({tables, kEvery,
               {"Length x-direct. [mm]:", "40.", "Length y-direct. [mm]:", "10.",
                "Length z-direct. [mm]:", "8.", "Remanence [T]:", "1.2", "Number of poles:", "4.",
                "Path length [mm]:", "Path type:", "Result coordinates:", "Direction of M:", "z",
                "Bow shaped mag.:", bow, "Polarization distortion:", distortion},
               {},
               {"Inner radius [mm]:", "Soft magnetic plate:"}});
  t.push_back({tables, Only(kCircle),
               {"Meas. radius [mm]:", "30.", "Meas. height [mm]:", "2.", "188.5", "Circular"}, {},
               {"Start x-comp. [mm]:", "Linear"}});
  t.push_back({tables, Only(kLine),
               {"Start x-comp. [mm]:", "-25.", "Start y-comp. [mm]:", "1.", "Start z-comp. [mm]:",
                "5.", "End x-comp. [mm]:", "25.", "End y-comp. [mm]:", "-1.", "End z-comp. [mm]:",
                "50.04", "Linear"},
               {},
               {"Meas. radius [mm]:", "Circular"}});
  // clang-format on
  t.push_back({tables, Only(kCart), {"Cartesian"}, {}, {"Cylindric"}});
  t.push_back({tables, Only(kCyl), {"Cylindric"}, {}, {"Cartesian"}});
  // The parameter page.
  const char* plate = bPlateAndBow ? "Top" : "-";
  const char* plateDistance = bPlateAndBow ? "1.5" : "-";
  // clang-format off
  t.push_back({kParameterKind, kEvery,
               {"CUBOID MULTIPOLAR", "Length in x-direction [mm]:", "40.",
                "Length in y-direction [mm]:", "Length in z-direction [mm]:", "Path length [mm]:",
                "Remanence [T]:", "1.2", "Number of poles:", "4.", "Soft magnetic plate:", plate,
                "Plate distance [mm]:", plateDistance, "Path type:", "Result Coordinates:",
                "Direction of M:", "z", "Bow shaped mag.:", bow, "Polarization Distortion:",
                distortion, "Description:"},
               {},
               {"Length x-direct. [mm]:", "Result coordinates:"}});
  t.push_back({kParameterKind, Only(kCircle),
               {"Measuring radius [mm]:", "30.", "Measuring height [mm]:", "2.", "Circular"}, {},
               {"Start location x-comp. [mm]:"}});
  t.push_back({kParameterKind, Only(kLine),
               {"Start location x-comp. [mm]:", "-25.", "Start location y-comp. [mm]:",
                "Start location z-comp. [mm]:", "End location x-comp. [mm]:",
                "End location y-comp. [mm]:", "End location z-comp. [mm]:", "Linear"},
               {},
               {"Measuring radius [mm]:"}});
  // clang-format on
  t.push_back({kParameterKind, Only(kScreen), {"Filename:", "Last change:"}});
  t.push_back({kParameterKind, Only(kPaper), {}, {}, {"Filename:", "Last change:"}});
  return t;
}

// The graph pages of the multipolar cuboid.
PageTextTable LinSysGraphRows(bool bPlateAndBow) {
  PageTextTable t;
  const std::vector<int> every = GraphKinds();
  // clang-format off
  t.push_back({every, kEvery,
               {"CUBOID MULTIPOLAR:", "Length-x [mm]:", "40.", "Length-y [mm]:", "10.",
                "Length-z [mm]:", "8.", "Remanence [T]:", "1.2", "Direction of M:", "z",
                "Bmax-z [T]:", "Bmax-sum [T]:"},
               {},
               {"Inner radius [mm]:", "Poles:"}});
  t.push_back({every, Only(kCircle),
               {"Number of Poles:", "4.", "Meas. radius [mm]:", "30.", "Meas. height [mm]:", "2.",
                "Iv-z [T\xB0]:", "Iv-sum [T\xB0]:", "Pole width [\xB0]:", "90.",
                "Pole width [mm]:", "47.12", "Path length [mm]:", "188.5"},
               {},
               {"Start x-comp. [mm]:", "Number of poles:"}});
  t.push_back({every, Only(kLine),
               {"Number of poles:", "4.", "Start x-comp. [mm]:", "-25.", "End z-comp. [mm]:",
                "Iv-z [Tmm]:", "Iv-sum [Tmm]:", "Path length [mm]:", "50.04"},
               {},
               {"Meas. radius [mm]:", "Pole width [\xB0]:"}});
  // clang-format on
  t.push_back({every, Only(kCart), {"Bmax-x [T]:", "Bmax-y [T]:"}, {}, {"Bmax-rad [T]:"}});
  t.push_back({every, Only(kCyl), {"Bmax-rad [T]:", "Bmax-phi [T]:"}, {}, {"Bmax-x [T]:"}});
  // The panel of the single curves.
  const char* plate = bPlateAndBow ? "Top" : "-";
  const char* plateDistance = bPlateAndBow ? "1.5" : "-";
  const char* bow = bPlateAndBow ? "Yes" : "-";
  const char* distortion = bPlateAndBow ? "0.25" : "-";
  // clang-format off
  t.push_back({kCurveKinds, kEvery,
               {"Soft magnetic plate:", plate, "Plate distance [mm]:", plateDistance,
                "Attracting force [N]:", "Path type:", "Result coordinates:", "Bow shaped mag.:",
                bow}});
  t.push_back({kCurveKinds, Only(kScreen),
               {"No.of data points:", "Accuracy [T]:", "Filename:", "Last change:",
                "Polariztion distortion:", distortion},
               {},
               {"Polarization distortion.:"}});
  t.push_back({kCurveKinds, Only(kPaper), {"Polarization distortion.:", distortion}, {},
               {"No.of data points:", "Filename:", "Polariztion distortion:"}});
  // clang-format on
  t.push_back({kCurveKinds, Only(kCircle), {"Circular"}, {"Angle [deg]"}});
  t.push_back({kCurveKinds, Only(kLine), {"Linear"}, {"Distance [mm]"}});
  t.push_back({{4}, Only(kCart), {}, {"x-Field [T]"}});
  t.push_back({{4}, Only(kCyl), {}, {"Radial field [T]"}});
  t.push_back({{5}, Only(kCyl), {}, {"Tangential field [T]"}});
  t.push_back({{6}, kEvery, {}, {"z-Field [T]"}});
  t.push_back({{8}, kEvery, {}, {"Absolute field value [T]"}});
  t.push_back({{12}, Only(kCart), {}, {"Angle with y-axis in y-z plane [deg]"}});
  t.push_back({{14}, Only(kCyl), {}, {"Angle with z-axis in r-z plane [deg]"}});
  t.push_back({{32}, Only(kCart), {}, {"Bxz [T]"}});
  t.push_back({{33}, Only(kCyl), {}, {"Btz [T]"}});
  // Harmonic approximations and spectra: the coefficient tables.
  const std::vector<int> fourier = Kinds({kHarmonicKinds, kSpectrumKinds});
  t.push_back({kHarmonicKinds, kEvery, {"Fourier Ord. 0", "Fourier Ord. 2"}});
  t.push_back({{15}, Only(kCircle | kCart), {"r-Field"}, {"x-Fields [T]"}});
  t.push_back({{15}, Only(kCircle | kCyl), {"r-Field"}, {"r-Fields [T]"}});
  t.push_back({{15}, Only(kLine | kCart), {"x-Field"}, {"x-Fields [T]"}});
  t.push_back({{16}, Only(kLine | kCyl), {"y-Field"}, {"phi-Fields [T]"}});
  // clang-format off
  t.push_back({fourier, Only(kCircle),
               {"Real Fourier coefficients:", "Harm. distortion [%]:", "Omega:", "1.", "Circular"},
               {},
               {"Soft magnetic plate:", "Fourier transform (Real, Imag):"}});
  t.push_back({fourier, Only(kLine),
               {"Wave no. interval [1/mm]:", "0.1256", "Linear"},
               {},
               {"Soft magnetic plate:", "Omega:", "Harm. distortion [%]:"}});
  // clang-format on
  t.push_back({fourier, Only(kLine | kScreen), {"Fourier transform (Real, Imag):"}});
  t.push_back({{23}, Only(kCircle | kCart), {}, {"Fourier Coefficents Bx [T]", "Order"}});
  t.push_back({{24}, Only(kCircle | kCyl), {}, {"Fourier Coefficents Bphi [T]"}});
  t.push_back({{26}, Only(kCircle), {}, {"Fourier Coefficients Bsum [T]"}});
  t.push_back({{23}, Only(kLine | kCyl), {}, {"Fourier Transform Brad [T*mm]", "Wave no. index"}});
  t.push_back({{24}, Only(kLine | kCyl), {}, {"Fourier Transform Bphi [T*mm]"}});
  return t;
}

}  // namespace

TEST(CuboidPageTexts, MultipolarCuboidListings) {
  for (bool bPlateAndBow : {false, true}) {
    SCOPED_TRACE(bPlateAndBow ? "plate and bow" : "plain");
    CheckPageTexts<CLinSys>(LinSysListRows(bPlateAndBow),
                            [=](CLinSys& m) { PrepareLinSys(m, bPlateAndBow); });
  }
}

TEST(CuboidPageTexts, MultipolarCuboidGraphs) {
  for (bool bPlateAndBow : {false, true}) {
    SCOPED_TRACE(bPlateAndBow ? "plate and bow" : "plain");
    CheckPageTexts<CLinSys>(LinSysGraphRows(bPlateAndBow),
                            [=](CLinSys& m) { PrepareLinSys(m, bPlateAndBow); });
  }
}

namespace {

// A multipolar cuboid with results laid out for the path (nothing computed), tilted by 1e-3
// degrees about one axis.
void MakeTiltedLinSys(CLinSys& m, bool bLinear) {
  PrepareLinSys(m, false);
  m.m_nPoles = 4;
  m.m_nPoints = 8;
  m.m_nPathType = bLinear ? 0 : 1;
  m.m_dTiltBeta = -1e-3;
  m.m_dPathLength = bLinear ? 50.04 : 188.5;
  LayOutResultArrays(m, LayoutOf<CLinSys>());
}

int Pitch(const MagnetPageLayout& L) { return (L.nTop - L.nBottom) / 38; }

}  // namespace

// The straight path's listings keep the plain result coordinates on paper; the circle's show
// the tilt on both devices.
TEST(CuboidPagePositions, TiltedResultCoordinatesOnScreenAndPaper) {
  MagnetPageBench bench;
  for (bool bLinear : {false, true}) {
    CLinSys m;
    MakeTiltedLinSys(m, bLinear);
    for (int nKind : {0, 1}) {
      for (bool bPrint : {false, true}) {
        CRecordingDC dc(bPrint ? TRUE : FALSE);
        DrawCylinderList(m, dc, bLinear, bPrint, nKind);
        const bool bTilted = !bLinear || !bPrint;
        EXPECT_EQ(dc.FindText("Cartesian tilted") != nullptr, bTilted)
            << bLinear << bPrint << nKind;
        EXPECT_EQ(dc.FindText("Cartesian") != nullptr, !bTilted) << bLinear << bPrint << nKind;
      }
    }
  }
}

// The circle's parameter page places "Description:" and its box four rows higher on paper;
// the straight path's at the same rows on both devices.
TEST(CuboidPagePositions, DescriptionRowsOfTheParameterPages) {
  MagnetPageBench bench;
  for (bool bLinear : {false, true}) {
    CLinSys m;
    MakeTiltedLinSys(m, bLinear);
    m.m_strDescription = "A block of four poles";
    for (bool bPrint : {false, true}) {
      const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
      const int p = Pitch(L);
      // The first top line: on the screen half a pitch lower.
      const int t = bPrint ? L.nTop : static_cast<int>(L.nTop - 0.5 * p);
      const int nTitle = bPrint ? L.nTop : static_cast<int>(t + 0.5 * p);
      const int t2 = bPrint ? L.nTop : static_cast<int>(nTitle - 0.5 * p);
      const int nRow = bLinear || !bPrint ? 16 : 12;
      CRecordingDC dc(bPrint ? TRUE : FALSE);
      DrawCylinderList(m, dc, bLinear, bPrint, 0);
      const DcRecord* label = dc.FindText("Description:");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->y, t2 - nRow * p) << bLinear << bPrint;
      const auto boxes = dc.OfType(DcRecord::Type::drawText);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0]->rect.top, t - (nRow + 1) * p) << bLinear << bPrint;
    }
  }
}

namespace {

// Three poles of the bar 10 mm wide and 8 mm high, a bottom plate 2 mm away. No input writes
// a length in x (it stays 0): the listings show the poles' 40 mm.
void PrepareCubSeg(CCubSeg& m) {
  m.m_dRemanence = 1.2;
  m.m_nPoles = 3;
  m.m_dLengthY = 10, m.m_dLengthZ = 8;
  m.m_nDirection = 3;
  const double bounds[3][2] = {{-20, -8}, {-8, 6}, {9, 20}};
  for (int i = 1; i <= 3; ++i)
    m.m_aPoleStart[i] = bounds[i - 1][0], m.m_aPoleEnd[i] = bounds[i - 1][1];
  m.m_bPlateBottom = 1;
  m.m_dPlateDistance = 2;
  m.m_dMeasRadius = 30, m.m_dMeasHeight = 2;
  m.m_dStartX = -25, m.m_dStartY = 1, m.m_dStartZ = 5;
  m.m_dEndX = 25, m.m_dEndY = -1, m.m_dEndZ = 5;
}

// The eight pole texts, the poles beyond the count with their stored values.
const std::vector<std::string> kPoleTexts = {
    "Pole 1 [mm]: N   -20. , -8.", "Pole 2 [mm]: S   -8. , 6.", "Pole 3 [mm]: N   9. , 20.",
    "Pole 4 [mm]: S   0. , 0.",    "Pole 5 [mm]: N   0. , 0.",  "Pole 6 [mm]: S   0. , 0.",
    "Pole 7 [mm]: N   0. , 0.",    "Pole 8 [mm]: S   0. , 0."};

PageTextTable CubSegListRows() {
  const std::string w = "CUBOID SEGMENTED, ";
  PageTextTable t;
  t.push_back({{1}, Only(kCircle | kCart), {w + "X-COMPONENT OF FIELD", "Bx[T]"}});
  t.push_back({{1}, Only(kLine | kCyl), {w + "R-COMPONENT", "Brad[T]"}});
  t.push_back({{9}, Only(kCart), {w + "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "Alpha[\xB0]"}});
  t.push_back({{30}, Only(kCyl), {w + "BTZ", "Btz[T]"}});
  t.push_back({{19}, Only(kCircle | kCyl), {w + "REAL HARMONIC COEFFICIENTS BR"}});
  t.push_back({{22}, Only(kLine), {w + "FOURIER TRANSFORMS OF BSUM"}});
  t.push_back({kFourierListKinds, Only(kCircle), {"Omega:", "1.", "a[T]", "b[T]"}});
  t.push_back({kFourierListKinds, Only(kLine), {"Wave no. int. [1/mm]:", "0.1256", "Real(g)[T]"}});
  // The short header with the pole lines, no direction.
  const std::vector<int> tables = TableKinds();
  // clang-format off
  t.push_back({tables, kEvery,
               Joined({"Length x-direct. [mm]:", "40.", "Length y-direct. [mm]:", "10.",
                     "Length z-direct. [mm]:", "8.", "Remanence [T]:", "1.2", "Number of poles:",
                     "3.", "Path length [mm]:", "Path type:", "Result coordinates:"},
                    kPoleTexts),
               {},
               {"Direction of M:", "Bow shaped mag.:", "Soft magnetic plate:"}});
  // clang-format on
  t.push_back({tables, Only(kCircle), {"Meas. radius [mm]:", "30.", "Circular"}});
  t.push_back(
      {tables, Only(kLine), {"Start x-comp. [mm]:", "-25.", "End x-comp. [mm]:", "25.", "Linear"}});
  // The parameter page.
  // clang-format off
  t.push_back({kParameterKind, kEvery,
               Joined({"CUBOID SEGMENTED", "Length in x-direction [mm]:", "40.",
                     "Soft magnetic plate:", "Bottom", "Plate distance [mm]:", "2.", "Path type:",
                     "Result Coordinates:", "Description:"},
                    kPoleTexts),
               {},
               {"Direction of M:", "Bow shaped mag.:"}});
  // clang-format on
  t.push_back(
      {kParameterKind, Only(kCircle), {"Measuring radius [mm]:", "Measuring height [mm]:"}});
  t.push_back({kParameterKind,
               Only(kLine),
               {"Start location x-comp. [mm]:", "End location z-comp. [mm]:"}});
  t.push_back({kParameterKind, Only(kScreen), {"Filename:", "Last change:"}});
  t.push_back({kParameterKind, Only(kPaper), {}, {}, {"Filename:", "Last change:"}});
  return t;
}

PageTextTable CubSegGraphRows() {
  PageTextTable t;
  const std::vector<int> every = GraphKinds();
  // clang-format off
  t.push_back({every, kEvery,
               Joined({"CUBOID SEGMENTED:", "Length-x [mm]:", "-", "Length-y [mm]:", "10.",
                     "Length-z [mm]:", "8.", "Remanence [T]:", "1.2", "Direction of M:", "z",
                     "Bmax-z [T]:", "Bmax-sum [T]:", "Path length [mm]:"},
                    kPoleTexts),
               {},
               {"Bow shaped mag.:"}});
  t.push_back({every, Only(kCircle),
               {"Number of Poles:", "3.", "Meas. radius [mm]:", "30.", "Iv-z [T\xB0]:",
                "Pole width [\xB0]:", "120.", "Pole width [mm]:", "62.83"}});
  // clang-format on
  t.push_back(
      {every, Only(kLine), {"Number of poles:", "3.", "Start x-comp. [mm]:", "Iv-z [Tmm]:"}});
  // clang-format off
  t.push_back({kCurveKinds, kEvery,
               {"Soft magnetic plate:", "Bottom", "Plate distance [mm]:", "2.",
                "Attracting force [N]:", "Path type:", "Result coordinates:"},
               {},
               {"Bow shaped mag.:", "Polariztion distortion:"}});
  // clang-format on
  t.push_back({kCurveKinds, Only(kScreen), {"No.of data points:", "Accuracy [T]:", "Filename:"}});
  t.push_back({kCurveKinds, Only(kPaper), {}, {}, {"No.of data points:", "Filename:"}});
  t.push_back({{4}, Only(kCircle | kCart), {}, {"x-Field [T]", "Angle [deg]"}});
  t.push_back({{33}, Only(kLine | kCyl), {}, {"Btz [T]", "Distance [mm]"}});
  const std::vector<int> fourier = Kinds({kHarmonicKinds, kSpectrumKinds});
  t.push_back(
      {fourier,
       Only(kCircle),
       {"Real Fourier coefficients:", "Harm. distortion [%]:", "Omega:", "1.", "Circular"}});
  t.push_back({fourier, Only(kLine), {"Wave no. interval [1/mm]:", "0.1256", "Linear"}});
  t.push_back({{16}, Only(kCircle | kCyl), {"phi-Field"}, {"phi-Fields [T]"}});
  t.push_back({{25}, Only(kLine), {}, {"Fourier Transform Bz [T*mm]", "Wave no. index"}});
  return t;
}

}  // namespace

TEST(CuboidPageTexts, SegmentedCuboidListings) {
  CheckPageTexts<CCubSeg>(CubSegListRows(), &PrepareCubSeg);
}

TEST(CuboidPageTexts, SegmentedCuboidGraphs) {
  CheckPageTexts<CCubSeg>(CubSegGraphRows(), &PrepareCubSeg);
}

// The segmented cuboid's listings give its length in x as its poles span it, from the first
// pole's start to the last pole's end (gaps included), in the header of the value and Fourier
// tables and on the parameter page, on the screen and on paper, whatever length the record
// holds. A record of a format without pole table (the new magnet's zeros, awaiting its input)
// shows the length it stored.
TEST(CuboidPageTexts, SegmentedCuboidListingsGiveTheLengthInXOfThePoles) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> poles;  // start, end (mm)
    int nPoles;
    double dStoredLengthX;  // mm
    const char* shown;
  };
  // clang-format off
  const Case cases[] = {
      {"three poles from 0 to 30 mm", {{0, 10}, {10, 20}, {20, 30}}, 3, 0, "30."},
      {"negative starts, a gap", {{-20, -8}, {-8, 6}, {9, 20}}, 3, 0, "40."},
      {"one pole", {{-7.5, 7.5}}, 1, 0, "15."},
      {"left of the origin, a gap", {{-50, -40}, {-30, -27.25}}, 2, 0, "22.75"},
      {"eight poles with gaps", {{-40, -31}, {-30, -21}, {-20, -11}, {-10, -1}, {0, 9}, {10, 19},
                                 {20, 29}, {30, 39}}, 8, 0, "79."},
      {"the poles in use of a longer table", {{0, 5}, {6, 12}, {20, 90}}, 2, 0, "12."},
      {"a stored length beside a pole table", {{0, 30}}, 1, 99, "30."},
      {"no pole table (older format), its stored length", {}, 2, 36, "36."},
  };
  // clang-format on
  for (const Case& c : cases) {
    auto prepare = [&c](CCubSeg& m) {
      PrepareCubSeg(m);
      m.m_nPoles = c.nPoles;
      m.m_dLengthX = c.dStoredLengthX;
      for (int i = 1; i <= CCubSeg::kMaxPoles; ++i) m.m_aPoleStart[i] = m.m_aPoleEnd[i] = 0.0;
      // clang-format off
      for (std::size_t i = 0; i < c.poles.size(); ++i)
        m.m_aPoleStart[static_cast<long>(i) + 1] = c.poles[i].first,
        m.m_aPoleEnd[static_cast<long>(i) + 1] = c.poles[i].second;
      // clang-format on
    };
    for (bool bLinear : {false, true}) {
      MagnetPageBench bench;
      CCubSeg& m = bench.MakeOther<CCubSeg>(bLinear, 0, c.nPoles, 8, false, prepare);
      for (bool bPrint : {false, true}) {
        for (int nKind : {0, 1, 19}) {
          SCOPED_TRACE(testing::Message()
                       << c.name << (bLinear ? ", line" : ", circle")
                       << (bPrint ? ", paper" : ", screen") << ", kind " << nKind);
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          DrawCylinderList(m, dc, bLinear, bPrint, nKind);
          const char* label = nKind == 0 ? "Length in x-direction [mm]:" : "Length x-direct. [mm]:";
          EXPECT_EQ(ValueOf(dc, label)->text, c.shown);
        }
      }
      // The record keeps the length it holds.
      EXPECT_EQ(m.m_dLengthX, c.dStoredLengthX);
    }
  }
}

namespace {

// The colour entries of the page view's eleven colours (those DrawCylinderGraph hands over)
// whose pens drew lines on a graph page.
template <class Magnet>
std::set<int> CurveColourEntries(Magnet& m, bool bLinear, int nKind) {
  int flags[15] = {};
  CRecordingDC dc(FALSE);
  DrawCylinderGraph(m, dc, bLinear, false, nKind, flags);
  std::set<int> entries;
  for (const DcRecord& r : dc.Records()) {
    if (r.type != DcRecord::Type::lineTo && r.type != DcRecord::Type::polyline) continue;
    for (int i = 0; i < 11; ++i)
      if (r.pen.lopnColor == RGB(i * 20, 255 - i * 20, i)) entries.insert(i);
  }
  return entries;
}

}  // namespace

// The plane magnitudes' curves (kinds 31 to 33) in their type's colour entry: the multipolar
// cuboid's entry 1 on the circle and 0 on the line, the segmented cuboid's entry 0 on both.
TEST(CuboidPageColours, PlaneMagnitudeCurvesTakeTheirTypesColourEntry) {
  for (bool bLinear : {false, true}) {
    {
      MagnetPageBench bench;
      CLinSys& m = bench.MakeOther<CLinSys>(bLinear, 0, 4, 24, true,
                                            [](CLinSys& s) { PrepareLinSys(s, false); });
      for (int nKind : {31, 32, 33})
        EXPECT_EQ(CurveColourEntries(m, bLinear, nKind), std::set<int>{bLinear ? 0 : 1})
            << (bLinear ? "line" : "circle") << " kind " << nKind;
    }
    MagnetPageBench bench;
    CCubSeg& m = bench.MakeOther<CCubSeg>(bLinear, 0, 3, 24, true, &PrepareCubSeg);
    for (int nKind : {31, 32, 33}) {
      SCOPED_TRACE(testing::Message() << (bLinear ? "line" : "circle") << " kind " << nKind);
      EXPECT_EQ(CurveColourEntries(m, bLinear, nKind), std::set<int>{0});
      // The field components keep entries 0 to 2.
      EXPECT_EQ(CurveColourEntries(m, bLinear, nKind - 27), std::set<int>{nKind - 31});
    }
  }
}
