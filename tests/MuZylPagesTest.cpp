// The listing and graph pages of the circumferentially multipolar cylinder, drawn by the page
// engine into a recording device context: every page kind on both paths, in both result
// coordinate systems, on the screen and on paper. Expected positions are worked out here from
// the page geometry (row pitch, column width, row unit, base line), not taken from the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "magnet/NumberText.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/MuZylPages.h"
#include "platform/CRecordingDC.h"
#include "support/MagnetPageBench.h"

namespace {

constexpr const char* kMuZylWord = "CYLINDER CIRCUMFERENTIALLY MULTIPOLAR";

// Expected numbers go through the same formatter as the drawn ones, so a comparison is between
// texts, not doubles. Four digits is the default; the angle tables pass five. A whole number keeps
// its point, which is why 4 is expected as "4." throughout.
std::string Gn(double v, int n = 4) { return GcvtText(v, n); }

// A text must exist with this position.
::testing::AssertionResult TextAt(const CRecordingDC& dc, const std::string& text, int x, int y) {
  // One text can stand in several places on a page, such as a column label repeated over two
  // columns, so every match is tried before the check fails. The position must agree exactly,
  // without any tolerance.
  for (const DcRecord* r : dc.FindTexts(text))
    if (r->x == x && r->y == y) return ::testing::AssertionSuccess();
  // The failure lists where the text was found instead, which separates a shifted text from one
  // that was never drawn. With no match at all the message ends after the expected position.
  auto f = ::testing::AssertionFailure() << "\"" << text << "\" not at (" << x << ", " << y << ")";
  for (const DcRecord* r : dc.FindTexts(text)) f << "; found at (" << r->x << ", " << r->y << ")";
  return f;
}

::testing::AssertionResult FontIs(const DcRecord* r, int nHeight, int nWeight, bool bUnderline) {
  // A lookup that found nothing arrives here as a null pointer and becomes an ordinary test
  // failure, so callers can pass the result of FindText straight in.
  if (!r) return ::testing::AssertionFailure() << "no such text";
  const LOGFONT& f = r->font;
  // The underline flag is a byte, so it is reduced to zero or nonzero before it is compared with
  // the bool. Face name and character set are fixed here, since the pages are expected to use one
  // typeface and vary only height, weight and underline.
  if (f.lfHeight == nHeight && f.lfWeight == nWeight && (f.lfUnderline != 0) == bUnderline &&
      f.lfFaceName == "arial" && f.lfCharSet == 0)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << r->text << "\" font " << f.lfFaceName << " h " << f.lfHeight << " w "
         << f.lfWeight << " u " << int(f.lfUnderline);
}

// ---- the page kinds with their titles -------------------------------------------------------

struct ListTitles {
  // Key of the lookup in the listing test. The parameter page, kind 0, has no row in the table, so
  // its title is the magnet word alone.
  int nKind;
  const char* circCart;
  const char* circCyl;
  const char* linCart;
  const char* linCyl;
  const char* labelCart;  // value label (value tables)
  const char* labelCyl;
  int nArray;  // m_aResults index, or -1 - component for the Fourier lists
  // Significant digits of the value column, handed to Gn together with the value: 4 for fields, 5
  // for the three angles.
  int nDigits;
};

// The titles and labels are literal texts that must match to the character. The degree sign is
// written as the single byte B0, because the drawn text is in a one-byte character set. The
// Fourier rows have no value label, so code that reads labelCart or labelCyl must stay out of the
// Fourier branch.
const ListTitles kListKinds[] = {
    {1, "X-COMPONENT OF FIELD", "RADIAL FIELD", "X-COMPONENT", "R-COMPONENT", "Bx[T]", "Brad[T]", 1,
     4},
    {2, "Y-COMPONENT OF FIELD", "TANGENTIAL FIELD", "Y-COMPONENT", "PHI-COMPONENT", "By[T]",
     "Bphi[T]", 2, 4},
    {3, "Z-COMPONENT OF FIELD", "AXIAL FIELD", "Z-COMPONENT", "Z-COMPONENT", "Bz[T]", "Bz[T]", 3,
     4},
    {7, "FIELD SUM", "FIELD SUM", "FIELD SUM", "FIELD SUM", "Bsum[T]", "Bsum[T]", 4, 4},
    {9, "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "ANGLE ALPHA WITH R-AXIS IN R-PHI PLANE",
     "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "ANGLE ALPHA WITH R-AXIS IN R-PHI PLANE",
     "Alpha[\xB0]", "Alpha[\xB0]", 5, 5},
    {11, "ANGLE BETA WITH Y-AXIS IN Y-Z PLANE", "ANGLE BETA WITH PHI-AXIS IN PHI-Z PLANE",
     "ANGLE BETA WITH Y-AXIS IN Y-Z PLANE", "ANGLE BETA WITH PHI-AXIS IN PHI-Z PLANE", "Beta[\xB0]",
     "Beta[\xB0]", 6, 5},
    {13, "ANGLE GAMMA WITH Z-AXIS IN X-Z PLANE", "ANGLE GAMMA WITH Z-AXIS IN R-Z PLANE",
     "ANGLE GAMMA WITH Z-AXIS IN X-Z PLANE", "ANGLE GAMMA WITH Z-AXIS IN R-Z PLANE", "Gamma[\xB0]",
     "Gamma[\xB0]", 7, 5},
    {19, "REAL HARMONIC COEFFICIENTS BX", "REAL HARMONIC COEFFICIENTS BR",
     "FOURIER TRANSFORMS OF BX", "FOURIER TRANSFORMS OF BRAD", nullptr, nullptr, -1, 4},
    {20, "REAL HARMONIC COEFFICIENTS BY", "REAL HARMONIC COEFFICIENTS BPHI",
     "FOURIER TRANSFORMS OF BY", "FOURIER TRANSFORMS OF BPHI", nullptr, nullptr, -2, 4},
    {21, "REAL HARMONIC COEFFICIENTS BZ", "REAL HARMONIC COEFFICIENTS BZ",
     "FOURIER TRANSFORMS OF BZ", "FOURIER TRANSFORMS OF BZ", nullptr, nullptr, -3, 4},
    {22, "REAL HARMONIC COEFFICIENTS BSUM", "REAL HARMONIC COEFFICIENTS BSUM",
     "FOURIER TRANSFORMS OF BSUM", "FOURIER TRANSFORMS OF BSUM", nullptr, nullptr, -4, 4},
    {28, "BXY", "BRT", "BXY", "BRT", "Bxy[T]", "Brt[T]", 8, 4},
    {29, "BXZ", "BRZ", "BXZ", "BRZ", "Bxz[T]", "Brz[T]", 9, 4},
    {30, "BYZ", "BTZ", "BYZ", "BTZ", "Byz[T]", "Btz[T]", 10, 4},
};

// The two straight-path titles are null where the straight path uses the circular ones. The graph
// test then falls back to yCart and yCyl, so a row sets either both straight titles or neither.
struct GraphTitles {
  int nKind;
  const char* yCart;  // circular path
  const char* yCyl;
  const char* yLinCart;  // straight path (where it differs)
  const char* yLinCyl;
};

// Kinds 23 to 26 are the rows with their own straight-path titles: a closed path gives
// coefficients in tesla, a straight one a transform in tesla times millimetre.
const GraphTitles kGraphKinds[] = {
    {4, "x-Field [T]", "Radial field [T]", nullptr, nullptr},
    {5, "y-Field [T]", "Tangential field [T]", nullptr, nullptr},
    {6, "z-Field [T]", "z-Field [T]", nullptr, nullptr},
    {8, "Absolute field value [T]", "Absolute field value [T]", nullptr, nullptr},
    {10, "Angle with x-axis in x-y plane [deg]", "Angle with r-axis in r-phi plane [deg]", nullptr,
     nullptr},
    {12, "Angle with y-axis in y-z plane [deg]", "Angle with phi-axis in phi-z plane [deg]",
     nullptr, nullptr},
    {14, "Angle with z-axis in x-z plane [deg]", "Angle with z-axis in r-z plane [deg]", nullptr,
     nullptr},
    {15, "x-Fields [T]", "r-Fields [T]", nullptr, nullptr},
    {16, "y-Fields [T]", "phi-Fields [T]", nullptr, nullptr},
    {17, "z-Fields [T]", "z-Fields [T]", nullptr, nullptr},
    {18, "Field sum [T]", "Field sum [T]", nullptr, nullptr},
    {23, "Fourier Coefficents Bx [T]", "Fourier Coefficents Brad [T]",
     "Fourier Transform Bx [T*mm]", "Fourier Transform Brad [T*mm]"},
    {24, "Fourier Coefficents By [T]", "Fourier Coefficents Bphi [T]",
     "Fourier Transform By [T*mm]", "Fourier Transform Bphi [T*mm]"},
    {25, "Fourier Coefficients Bz [T]", "Fourier Coefficients Bz [T]",
     "Fourier Transform Bz [T*mm]", "Fourier Transform Bz [T*mm]"},
    {26, "Fourier Coefficients Bsum [T]", "Fourier Coefficients Bsum [T]",
     "Fourier Transform Bsum [T*mm]", "Fourier Transform Bsum [T*mm]"},
    {31, "Bxy [T]", "Brt [T]", nullptr, nullptr},
    {32, "Bxz [T]", "Brz [T]", nullptr, nullptr},
    {33, "Byz [T]", "Btz [T]", nullptr, nullptr},
};

struct Variant {
  bool bLinear;
  // 0 stands for Cartesian and 1 for cylindrical results. The tests use it as a truth value as
  // well as comparing it with 1, so no other value may appear.
  int nCsys;
  bool bPrint;
  std::string Name() const {
    return std::string(bLinear ? "straight" : "circular") +
           (nCsys ? "/cylindrical" : "/cartesian") + (bPrint ? "/print" : "/screen");
  }
};

// Two paths, two result systems and two devices give 8 variants. A page that differs in any of
// these needs its expected position chosen from the variant inside the test.
std::vector<Variant> AllVariants() {
  std::vector<Variant> v;
  for (bool bLinear : {false, true})
    for (int nCsys : {0, 1})
      for (bool bPrint : {false, true}) v.push_back({bLinear, nCsys, bPrint});
  return v;
}

// Computed magnets, one per path and result system, made once for the whole table.
class MuZylPages : public ::testing::Test {
 protected:
  CMuZyl& Magnet(const Variant& v) {
    // Four poles throughout. The straight path gets 20 intervals, hence 21 values. The circular
    // path gets 9 points per pole, hence 4 * 9 + 1 = 37 values, the last one closing the turn.
    // These counts come back in the expected texts and orders below, so changing them here means
    // changing those too.
    return m_bench.MakeMagnet(v.bLinear, v.nCsys, 4, v.bLinear ? 20u : 9u);
  }
  MagnetPageBench m_bench;
};

// ---- listing pages: every kind, path, result system, screen and print ------------------------

TEST_F(MuZylPages, EveryListingPageHasItsTitleHeaderNumbersAndFonts) {
  for (const Variant& v : AllVariants()) {
    CMuZyl& m = Magnet(v);
    const MagnetPageLayout L = MagnetPageLayout::For(v.bPrint);
    const int nWeight = 800;  // the view's characters option is bold
    for (int nKind : {0, 1, 2, 3, 7, 9, 11, 13, 19, 20, 21, 22, 28, 29, 30}) {
      SCOPED_TRACE(v.Name() + " kind " + std::to_string(nKind));
      const ListTitles* t = nullptr;
      // The pointer stays null for kind 0. Everything that dereferences it further down relies on
      // the parameter page having left the loop by then.
      for (const ListTitles& k : kListKinds)
        if (k.nKind == nKind) t = &k;
      const bool bFourier = nKind >= 19 && nKind <= 22;
      const long nFourier = m.m_aFourier[0].GetSize();
      const long nPoints = m.m_aResults[0].GetSize();
      const int nFirst = 0;
      // On paper a page holds a limited number of rows, so the range is capped at index 37 or 79.
      // The bench magnets stay below both caps, with at most 37 values and orders up to 18, so
      // nLast is the last stored index in every variant.
      const int nLast = bFourier
                            ? static_cast<int>(std::min<long>(nFourier - 1, v.bPrint ? 37 : 1000))
                            : static_cast<int>(std::min<long>(nPoints - 1, v.bPrint ? 79 : 100000));
      // The parameter page is drawn on the screen into 68 percent of the right edge. The narrower
      // edge reaches the expected values through the description box, whose right side is nRight.
      const int nRight = (!v.bPrint && nKind == 0) ? static_cast<int>(L.nRight * 0.68) : L.nRight;

      CRecordingDC dc(v.bPrint ? TRUE : FALSE);
      dc.MarkEntry();
      // Both drawing methods have the same signature, so one member pointer serves both paths and
      // the argument list is written once.
      auto draw = v.bLinear ? &CMuZyl::DrawListLinear : &CMuZyl::DrawListCircular;
      (m.*draw)(&dc, nKind, v.bPrint ? TRUE : FALSE, L.nPageWidth, L.nPageHeight, L.nLeft, nRight,
                L.nBottom, L.nTop, L.nLineHeight, nFirst, nLast);
      EXPECT_TRUE(dc.EntryObjectsSelected());

      // Frame.
      const int P = (L.nTop - L.nBottom) / 38;
      // The width is split into eight parts. A value table has four column pairs of two parts
      // each: pair c puts its path coordinate at 2 * c * C and its value a fraction of a part
      // further right.
      const int C = (nRight - L.nLeft) / 8;
      // Vertical positions grow upwards, so rows are subtracted from the top. On paper the title
      // and the row origin coincide at nTop. On the screen the rows start half a pitch lower: with
      // a top of 1000 and a pitch of 20 the origin is 990 and the title goes back to 1000.
      const int T0 = v.bPrint ? L.nTop : Tr(L.nTop - 0.5 * P);
      const int yTitle = v.bPrint ? L.nTop : Tr(T0 + 0.5 * P);
      // Derived from the title rather than copied from T0, because each conversion to a whole
      // position can lose a fraction. The header block is measured from T0 and the tables from T,
      // so the two must not be merged.
      const int T = v.bPrint ? T0 : Tr(yTitle - 0.5 * P);
      const std::string strCsys = v.nCsys ? "Cylindric" : "Cartesian";

      // Title and its font.
      std::string strTitle = kMuZylWord;
      if (t)
        strTitle += std::string(", ") + (v.bLinear ? (v.nCsys ? t->linCyl : t->linCart)
                                                   : (v.nCsys ? t->circCyl : t->circCart));
      ASSERT_TRUE(TextAt(dc, strTitle, L.nLeft, yTitle)) << dc.Dump();
      // On paper the title is a tenth taller and has weight 900 whatever the view's option says.
      // On the screen it keeps the line height and the option's weight. It is underlined in both
      // cases.
      if (v.bPrint)
        EXPECT_TRUE(FontIs(dc.FindText(strTitle), Tr(1.1 * L.nLineHeight), 900, true));
      else
        EXPECT_TRUE(FontIs(dc.FindText(strTitle), L.nLineHeight, nWeight, true));

      if (nKind == 0) {
        // Parameter page: first column, second column, file rows, description.
        const int W = L.nPageWidth;
        // The value column depends on path and device, because the straight path has longer labels
        // such as "Start location x-comp. [mm]:" that need more room before the value.
        const int xV1 = L.nLeft + (v.bLinear ? (v.bPrint ? Tr(W / 3.25) : W / 5)
                                             : (v.bPrint ? Tr(W / 5.5) : Tr(W / 6)));
        // Only the straight path on paper moves the second column to half the width; the other
        // three variants keep it at W / 2.5. Its value column follows at a fixed distance from the
        // label.
        const int xL2 = L.nLeft + (v.bLinear && v.bPrint ? Tr(0.5 * W) : Tr(W / 2.5));
        const int xV2 = xL2 + Tr(W / 5.5);
        if (v.bLinear) {
          EXPECT_TRUE(TextAt(dc, "Start location x-comp. [mm]:", L.nLeft, T - 4 * P));
          EXPECT_TRUE(TextAt(dc, Gn(-20.0), xV1, T - 4 * P));
          EXPECT_TRUE(TextAt(dc, "Number of poles:", L.nLeft, T - 12 * P));
          EXPECT_TRUE(TextAt(dc, "4.", xV1, T - 12 * P));
        } else {
          EXPECT_TRUE(TextAt(dc, "Pole number:", L.nLeft, T - P));
          EXPECT_TRUE(TextAt(dc, "4.", xV1, T - P));
          EXPECT_TRUE(TextAt(dc, "Path length [mm]:", L.nLeft, T - 8 * P));
          // The path length is the circumference at the measuring radius of 12: 12 * 6.283186 =
          // 75.398, which four digits turn into 75.4.
          EXPECT_TRUE(TextAt(dc, Gn(12 * 6.283186), xV1, T - 8 * P));
        }
        EXPECT_TRUE(FontIs(dc.FindText("Remanence [T]:"), L.nLineHeight, nWeight, false));
        EXPECT_TRUE(TextAt(dc, "Soft magnetic plate:", xL2, T - P));
        EXPECT_TRUE(TextAt(dc, "-", xV2, T - P));
        EXPECT_TRUE(TextAt(dc, "Path type:", xL2, T - 4 * P));
        EXPECT_TRUE(TextAt(dc, v.bLinear ? "Linear" : "Circular", xV2, T - 4 * P));
        EXPECT_TRUE(TextAt(dc, "Result Coordinates:", xL2, T - 5 * P));
        EXPECT_TRUE(TextAt(dc, strCsys, xV2, T - 5 * P));
        // The file block takes four consecutive rows: label, path, label, date. On the straight
        // path it begins two rows lower, and the description heading below shifts by the same two
        // rows.
        const int nFileRow = v.bLinear ? 9 : 7;
        // The printed page must leave the file block out altogether, so the absence of its texts
        // is checked, not just their position.
        if (v.bPrint) {
          EXPECT_EQ(dc.FindText("Filename:"), nullptr);
          EXPECT_EQ(dc.FindText("/home/engineer/cylinder.qlx"), nullptr);
        } else {
          EXPECT_TRUE(TextAt(dc, "Filename:", xL2, T - nFileRow * P));
          EXPECT_TRUE(TextAt(dc, "/home/engineer/cylinder.qlx", xL2, T - (nFileRow + 1) * P));
          EXPECT_TRUE(TextAt(dc, "Last change:", xL2, T - (nFileRow + 2) * P));
          EXPECT_TRUE(TextAt(dc, "Saturday, December, 12, 2026", xL2, T - (nFileRow + 3) * P));
        }
        const int nDesc = v.bLinear ? 14 : 12;
        EXPECT_TRUE(TextAt(dc, "Description:", L.nLeft, T - nDesc * P));
        EXPECT_TRUE(FontIs(dc.FindText("Description:"), L.nLineHeight, nWeight, true));
        const auto boxes = dc.OfType(DcRecord::Type::drawText);
        ASSERT_EQ(boxes.size(), 1u);
        // The box starts one row under the heading and is measured from T0, while the heading is
        // measured from T. Its lower edge is 0.8 of the bottom margin, so it reaches a little
        // below the bottom line of the other pages.
        EXPECT_EQ(boxes[0]->rect,
                  CRect(L.nLeft, T0 - (nDesc + 1) * P, nRight, Tr(0.8 * L.nBottom)));
        EXPECT_EQ(boxes[0]->format, DT_WORDBREAK);
        EXPECT_EQ(boxes[0]->text, m.m_strDescription);
        // Leaves before the header and table checks, which belong to the other kinds and read the
        // title row that kind 0 does not have.
        continue;
      }

      // Header block, drawn with the first top line.
      static const double kLinPrint[] = {0, 1.75, 2.8, 4.55, 5.3, 7.05};
      static const double kLinScreen[] = {0, 1.37, 2.8, 4.14, 5.3, 6.71};
      static const double kCircPrint[] = {0, 1.6, 2.5, 4.25, 5, 6.5};
      static const double kCircScreen[] = {0, 1.33, 2.5, 3.86, 5, 6.19};
      // Six positions in units of C, alternating label and value for three columns. The label
      // entries are equal on paper and screen; just the value entries move left on the screen. For
      // a circular path on paper, the height has its label at 5 C and its value at 6.5 C.
      const double* hs =
          v.bLinear ? (v.bPrint ? kLinPrint : kLinScreen) : (v.bPrint ? kCircPrint : kCircScreen);
      const auto hx = [&](int i) { return L.nLeft + Tr(hs[i] * C); };
      EXPECT_TRUE(TextAt(dc, "Inner radius [mm]:", hx(0), T0 - P));
      EXPECT_TRUE(TextAt(dc, "5.", hx(1), T0 - P));
      EXPECT_TRUE(TextAt(dc, "Height [mm]:", hx(4), T0 - P));
      EXPECT_TRUE(TextAt(dc, "10.", hx(5), T0 - P));
      EXPECT_TRUE(FontIs(dc.FindText("Inner radius [mm]:"), L.nLineHeight, nWeight, false));
      // The path row is one further down on the straight path, whose header has an extra row. The
      // table header rows below move down for the same reason.
      const int nPathRow = v.bLinear ? 5 : 4;
      EXPECT_TRUE(TextAt(dc, "Path type:", hx(0), T0 - nPathRow * P));
      EXPECT_TRUE(TextAt(dc, v.bLinear ? "Linear" : "Circular", hx(1), T0 - nPathRow * P));
      EXPECT_TRUE(TextAt(dc, "Result coordinates:", hx(2), T0 - nPathRow * P));
      EXPECT_TRUE(TextAt(dc, strCsys, hx(3), T0 - nPathRow * P));
      if (v.bLinear) {
        EXPECT_TRUE(TextAt(dc, "End z-comp. [mm]:", hx(4), T0 - 3 * P));
        EXPECT_TRUE(TextAt(dc, "1.", hx(5), T0 - 3 * P));
        EXPECT_TRUE(TextAt(dc, "Number of poles:", hx(2), T0 - 4 * P));
      } else {
        EXPECT_TRUE(TextAt(dc, "Meas. radius [mm]:", hx(2), T0 - 2 * P));
        EXPECT_TRUE(TextAt(dc, "12.", hx(3), T0 - 2 * P));
        EXPECT_TRUE(TextAt(dc, "Pole number:", hx(0), T0 - 3 * P));
      }

      if (!bFourier) {
        // Distance from the path coordinate to its value inside a column pair. The fourth pair
        // begins at 6 C, so its label is expected at 6 + 0.85 = 6.85 C on the straight path and at
        // 6 + 0.7 = 6.7 C on the circular one.
        const double off = v.bLinear ? 0.85 : 0.7;
        const int nHdr = v.bLinear ? 7 : 6, nVal = v.bLinear ? 9 : 8;
        // On the straight path the first column's heading has a colon that the repeated headings
        // lack, so two texts are kept. On the circular path both are the same.
        const std::string ab0 = v.bLinear ? "s[mm]:" : "Angle[\xB0]";
        const std::string ab = v.bLinear ? "s[mm]" : "Angle[\xB0]";
        const std::string label = v.nCsys ? t->labelCyl : t->labelCart;
        EXPECT_TRUE(TextAt(dc, ab0, L.nLeft, T - nHdr * P));
        EXPECT_TRUE(TextAt(dc, ab, L.nLeft + 6 * C, T - nHdr * P));
        EXPECT_TRUE(TextAt(dc, label, L.nLeft + Tr((v.bLinear ? 6.85 : 6.7) * C), T - nHdr * P));
        EXPECT_TRUE(TextAt(dc, label, L.nLeft + Tr(off * C), T - nHdr * P));
        // The first value row and the last one.
        const int nRows = nLast - nFirst + 1;
        // Paper has a fixed 22 rows per column. The screen spreads the values over four columns,
        // rounding up so that no value falls into a fifth: 37 values give ceil(9.25) = 10 rows.
        const int R = v.bPrint ? 22 : static_cast<int>(std::ceil(nRows * 0.25));
        const auto& x0 = m.m_aResults[0];
        const auto& y = m.m_aResults[t->nArray];
        EXPECT_TRUE(TextAt(dc, Gn(x0[0]), L.nLeft, T - nVal * P));
        EXPECT_TRUE(TextAt(dc, Gn(y[0], t->nDigits), L.nLeft + Tr(off * C), T - nVal * P));
        // The table fills column by column. With 37 values the last index is 36: on paper row 36 %
        // 22 = 14 in column 1, on the screen row 36 % 10 = 6 in column 3. A wrong column height
        // shows up here, whereas the first row would not reveal it.
        const int r = (nRows - 1) % R, c = (nRows - 1) / R;
        EXPECT_TRUE(TextAt(dc, Gn(y[nLast], t->nDigits), L.nLeft + Tr((2 * c + off) * C),
                           T - (r + nVal) * P));
        // Table values are drawn at nine tenths of the line height, unlike the headings checked
        // above.
        EXPECT_TRUE(
            FontIs(dc.FindText(Gn(y[nLast], t->nDigits)), Tr(0.9 * L.nLineHeight), nWeight, false));
      } else {
        // Turns the table's negative entry into a component from 0 to 3. For kind 21 the entry is
        // -3, so comp is 2 and the coefficients are in m_aFourier[4] and m_aFourier[5]: the cosine
        // or real part at the even index, the sine or imaginary part at the odd one.
        const int comp = -1 - t->nArray;
        // The straight path starts two rows lower, since its row 6 is taken by the wave number
        // interval checked below.
        const int nHdr = v.bLinear ? 8 : 6, nVal = v.bLinear ? 10 : 8;
        EXPECT_TRUE(TextAt(dc, "Order", L.nLeft, T - nHdr * P));
        EXPECT_TRUE(
            TextAt(dc, v.bLinear ? "Real(g)[T]" : "a[T]", L.nLeft + Tr(0.7 * C), T - nHdr * P));
        EXPECT_TRUE(
            TextAt(dc, v.bLinear ? "Imag(g)[T]" : "b[T]", L.nLeft + Tr(6.7 * C), T - nHdr * P));
        EXPECT_TRUE(TextAt(dc, "0.", L.nLeft, T - nVal * P));
        // The order is repeated at the start of each column pair, because the a and b values stand
        // in separate pairs: a at 0.7 C beside the first order column, b at 2.7 C beside the
        // second.
        EXPECT_TRUE(TextAt(dc, "0.", L.nLeft + 2 * C, T - nVal * P));
        // Order 1 is checked, one row below order 0, so the test covers both the row step and the
        // index into the coefficient array.
        EXPECT_TRUE(
            TextAt(dc, Gn(m.m_aFourier[2 * comp][1]), L.nLeft + Tr(0.7 * C), T - (nVal + 1) * P));
        EXPECT_TRUE(TextAt(dc, Gn(m.m_aFourier[2 * comp + 1][1]), L.nLeft + Tr(2.7 * C),
                           T - (nVal + 1) * P));
        if (v.bLinear) {
          // Spacing of the transform's wave numbers, 2 * pi over the path length. It is worked out
          // here and not read from the magnet.
          const double dk = 2 * std::acos(-1.0) / m.m_dPathLength;
          EXPECT_TRUE(TextAt(dc, "Wave no. int. [1/mm]:", L.nLeft, T - 6 * P));
          EXPECT_TRUE(TextAt(dc, Gn(dk), L.nLeft + Tr((v.bPrint ? 1.75 : 1.37) * C), T - 6 * P));
        } else {
          EXPECT_TRUE(TextAt(dc, "Omega:", L.nLeft + 5 * C, T - 3 * P));
          // Order 1 of the cylindrical components spans a pair of poles, which fits twice into a
          // turn with 4 poles, so Omega is 2. The Cartesian components are expanded over the whole
          // turn and give 1.
          EXPECT_TRUE(TextAt(dc, v.nCsys ? "2." : "1.", L.nLeft + Tr((v.bPrint ? 6.5 : 6.19) * C),
                             T - 3 * P));
        }
      }
    }
  }
}

// ---- graph pages: every kind, path, result system, screen and print -------------------------

TEST_F(MuZylPages, EveryGraphPageHasItsTitleHeaderSummaryPanelAndCurve) {
  for (const Variant& v : AllVariants()) {
    CMuZyl& m = Magnet(v);
    const MagnetPageLayout L = MagnetPageLayout::For(v.bPrint);
    for (const GraphTitles& g : kGraphKinds) {
      SCOPED_TRACE(v.Name() + " kind " + std::to_string(g.nKind));
      const int nKind = g.nKind;
      // Entry 0 switches the field curve and entry i the partial sum of order i - 1. With entries
      // 0, 1 and 3 set, the harmonic pages show the field and orders 0 and 2, as the legend check
      // at the end expects.
      int flags[15] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      COLORREF colours[11];
      // Eleven distinct colours whose parts stay within a byte: the last one, for i = 10, is
      // RGB(200, 55, 10).
      for (int i = 0; i < 11; ++i) colours[i] = RGB(i * 20, 255 - i * 20, i);
      const bool bSpectrum = nKind >= 23 && nKind <= 26;
      const double dFrom = 0.0;
      // The range is in the unit of the page's horizontal axis: orders for a spectrum, millimetres
      // along a straight path, degrees around a circle.
      const double dTo = bSpectrum ? 3.0 : (v.bLinear ? m.m_dPathLength : 360.0);

      CRecordingDC dc(v.bPrint ? TRUE : FALSE);
      dc.MarkEntry();
      auto draw = v.bLinear ? &CMuZyl::DrawGraphLinear : &CMuZyl::DrawGraphCircular;
      (m.*draw)(&dc, nKind, flags, colours, dFrom, dTo, L.nGraphWidth, L.nGraphHeight, L.nLeft,
                L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
      EXPECT_TRUE(dc.EntryObjectsSelected());

      const int W = L.nGraphWidth, H = L.nGraphHeight;
      // Column unit of the text around the graph. Label positions are multiples of it on both
      // devices.
      const int c = Tr(W / 4.5);
      // Row unit of the graph pages, slightly smaller on the screen than on paper for the same
      // height. It replaces the pitch P of the listing pages.
      const int u = v.bPrint ? H / 27 : H / 28;
      // The base line is the graph's lower edge and the zero for the summary rows beneath it. The
      // straight path raises it by 8 percent, so a row computed from nGraphY instead of yb would
      // be wrong there.
      const int yb = v.bLinear ? Tr(1.08 * L.nGraphY) : L.nGraphY;
      const std::string strCsys = v.nCsys ? "Cylindric" : "Cartesian";

      // Title.
      const std::string strTitle = std::string(kMuZylWord) + ":";
      ASSERT_TRUE(TextAt(dc, strTitle, L.nLeft, L.nTop)) << dc.Dump();
      if (v.bPrint)
        EXPECT_TRUE(FontIs(dc.FindText(strTitle), Tr(1.1 * L.nLineHeight), 900, true));
      else
        EXPECT_TRUE(FontIs(dc.FindText(strTitle), L.nLineHeight, 800, true));

      // Header row 1: inner radius, and the height column.
      const int y1 = L.nTop - (v.bPrint ? Tr(1.5 * u) : Tr(1.5 * u - 0.23 * u));
      EXPECT_TRUE(TextAt(dc, "Inner radius [mm]:", L.nLeft, y1));
      EXPECT_TRUE(FontIs(dc.FindText("Inner radius [mm]:"), L.nLineHeight, 800, false));
      if (v.bLinear) {
        // The gap between label and value on the screen is the paper gap divided by 1.2. Here c is
        // W / 4.5, and 4.5 * 1.2 = 5.4. The other divisor pairs follow the same rule, for example
        // 5.2 and 6.24, 12 and 14.4, or 5.9 and 7.08.
        EXPECT_TRUE(TextAt(dc, "5.", L.nLeft + (v.bPrint ? c : Tr(W / 5.4)), y1));
        const int y4 = L.nTop - (v.bPrint ? Tr(4.5 * u) : Tr(4.5 * u - 0.23 * u));
        EXPECT_TRUE(TextAt(dc, "Number of poles:", L.nLeft, y4));
        EXPECT_TRUE(TextAt(dc, "Remanence [T]:", L.nLeft + Tr(1.6 * c), y4));
        EXPECT_TRUE(TextAt(dc, "1.2", L.nLeft + Tr(1.6 * c) + (v.bPrint ? c : Tr(W / 5.4)), y4));
      } else {
        EXPECT_TRUE(TextAt(dc, "5.", L.nLeft + (v.bPrint ? Tr(W / 5.2) : Tr(W / 6.24)), y1));
        EXPECT_TRUE(TextAt(dc, "Poles:", L.nLeft + 4 * c, y1));
        EXPECT_TRUE(TextAt(dc, "4.", L.nLeft + 4 * c + (v.bPrint ? W / 12 : Tr(W / 14.4)), y1));
        const int y2 = L.nTop - (v.bPrint ? Tr(2.5 * u) : Tr(2.5 * u - 0.23 * u));
        EXPECT_TRUE(TextAt(dc, "Meas. height [mm]:", L.nLeft + Tr(2.6 * c), y2));
        EXPECT_TRUE(
            TextAt(dc, "1.", L.nLeft + Tr(2.6 * c) + (v.bPrint ? Tr(W / 5.0) : Tr(W / 6.0)), y2));
      }

      // Summary block.
      const bool bCyl = v.nCsys == 1;
      EXPECT_TRUE(TextAt(dc, bCyl ? "Bmax-rad [T]:" : "Bmax-x [T]:", L.nLeft, yb - 4 * u));
      EXPECT_TRUE(TextAt(dc, Gn(m.m_dMaximum[0]), L.nLeft + (v.bPrint ? Tr(W / 5.9) : Tr(W / 7.08)),
                         yb - 4 * u));
      // The unit follows the path: the integral runs over millimetres on a straight path and over
      // degrees on a circle. The component name follows the result system, so the label has four
      // forms.
      const std::string iv =
          std::string(bCyl ? "Iv-phi [" : "Iv-y [") + (v.bLinear ? "Tmm" : "T\xB0") + "]:";
      EXPECT_TRUE(TextAt(dc, iv, L.nLeft + Tr(1.65 * c), yb - 5 * u));
      const int xIv =
          L.nLeft + Tr(1.65 * c) +
          (v.bLinear ? (v.bPrint ? W / 6 : Tr(W / 7.2)) : (v.bPrint ? W / 7 : Tr(W / 8.4)));
      // Index 1 is the second component, matching the y or phi label and its row, one below the
      // row of component 0.
      EXPECT_TRUE(TextAt(dc, Gn(m.m_dIntegral[1]), xIv, yb - 5 * u));
      const int xPath = L.nLeft + 3 * c + (v.bPrint ? Tr(W / 5.5) : Tr(W / 6.6));
      // On the circular path row 4 of this column belongs to the pole width, so the path length
      // moves to row 6. The pole width for 4 poles is 360 / 4 = 90 degrees.
      EXPECT_TRUE(TextAt(dc, "Path length [mm]:", L.nLeft + 3 * c, yb - (v.bLinear ? 4 : 6) * u));
      EXPECT_TRUE(TextAt(dc, Gn(m.m_dPathLength), xPath, yb - (v.bLinear ? 4 : 6) * u));
      if (!v.bLinear) {
        EXPECT_TRUE(TextAt(dc, "Pole width [\xB0]:", L.nLeft + 3 * c, yb - 4 * u));
        EXPECT_TRUE(TextAt(dc, "90.", xPath, yb - 4 * u));
      }

      // The graph: its y title and x title carry the scale; its origin is the base line.
      const char* yTitle =
          (v.bLinear && g.yLinCart) ? (bCyl ? g.yLinCyl : g.yLinCart) : (bCyl ? g.yCyl : g.yCart);
      // The power of ten is appended to the axis title and depends on the computed values, so the
      // check stops before the exponent.
      EXPECT_NE(dc.FindTextContaining(std::string(yTitle) + " * 10^ "), nullptr) << yTitle;
      const char* xTitle = bSpectrum ? (v.bLinear ? "Wave no. index" : "Order")
                                     : (v.bLinear ? "Distance [mm]" : "Angle [deg]");
      EXPECT_NE(dc.FindTextContaining(std::string(xTitle) + " * 10^ "), nullptr) << xTitle;
      const auto rects = dc.OfType(DcRecord::Type::rectangle);
      ASSERT_FALSE(rects.empty());
      // The first rectangle drawn is taken as the graph's frame. Any rectangle drawn before it
      // would make this check and the next one fail.
      EXPECT_EQ(rects[0]->rect.left, L.nGraphX);
      EXPECT_EQ(rects[0]->rect.top, yb);

      // Single curves carry the side panel; the harmonic kinds 15 to 18 and the spectra 23 to 26
      // carry the coefficient table instead.
      const bool bCurve = !(nKind >= 15 && nKind <= 18) && !bSpectrum;
      if (bCurve) {
        // Side panel.
        if (v.bPrint) {
          // On paper the panel's entries become rows 10 to 12 under the graph, in columns spaced
          // by multiples of c, and the data point count and file name are dropped.
          EXPECT_TRUE(TextAt(dc, "Soft magnetic plate:", L.nLeft, yb - 10 * u));
          EXPECT_TRUE(TextAt(dc, "-", L.nLeft + c, yb - 10 * u));
          EXPECT_TRUE(TextAt(dc, "Path type:", L.nLeft + Tr(1.65 * c), yb - 10 * u));
          EXPECT_TRUE(TextAt(dc, v.bLinear ? "Linear" : "Circular", L.nLeft + c + Tr(1.65 * c),
                             yb - 10 * u));
          EXPECT_TRUE(TextAt(dc, strCsys, L.nLeft + c + Tr(1.65 * c), yb - 11 * u));
          EXPECT_TRUE(TextAt(dc, "Attracting force [N]:", L.nLeft, yb - 12 * u));
          EXPECT_EQ(dc.FindText("No.of data points:"), nullptr);
          EXPECT_EQ(dc.FindText("Filename:"), nullptr);
        } else {
          const int xl = L.nLeft + Tr(4.2 * c), xv = L.nLeft + Tr(5.15 * c);
          // Rows of the screen panel count upwards from just above the base line, so a larger k is
          // higher on the page: the path type at 18.5 is near the top and the date at 0.5 at the
          // bottom.
          const auto y = [&](double k) { return yb + Tr(0.05 * H) + Tr(k * u); };
          EXPECT_TRUE(TextAt(dc, "Path type:", xl, y(18.5)));
          EXPECT_TRUE(TextAt(dc, v.bLinear ? "Linear" : "Circular", xv, y(18.5)));
          EXPECT_TRUE(TextAt(dc, "Result coordinates:", xl, y(16.5)));
          EXPECT_TRUE(TextAt(dc, strCsys, xv, y(16.5)));
          EXPECT_TRUE(TextAt(dc, "No.of data points:", xl, y(14.5)));
          // Stored values, not intervals: 20 + 1 on the straight path and 4 * 9 + 1 on the circle.
          EXPECT_TRUE(TextAt(dc, v.bLinear ? "21." : "37.", xv, y(14.5)));
          EXPECT_TRUE(TextAt(dc, "Accuracy [T]:", xl, y(12.5)));
          // The exponent has three digits, so a formatter that writes the usual two would fail
          // here.
          EXPECT_TRUE(TextAt(dc, "1.e-004", xv, y(12.5)));
          EXPECT_TRUE(TextAt(dc, "Attracting force [N]:", xl, y(6.5)));
          EXPECT_TRUE(TextAt(dc, "/home/engineer/cylinder.qlx", xl, y(2.5)));
          EXPECT_TRUE(TextAt(dc, "Saturday, December, 12, 2026", xl, y(0.5)));
        }
      } else {
        EXPECT_EQ(dc.FindText("Soft magnetic plate:"), nullptr);
        // The coefficient table.
        const bool bHarm = !bSpectrum;
        if (!v.bPrint) {
          // The harmonic pages set the table further right than the spectra, because the legend
          // stands at 4 c between the graph and the table.
          const int X0 = L.nLeft + Tr((bHarm ? 4.7 : 4.3) * c);
          const int Xb = L.nLeft + Tr((bHarm ? 5.5 : 5.2) * c);
          const int Y0 = yb + Tr(0.65 * H);
          EXPECT_TRUE(TextAt(
              dc, v.bLinear ? "Fourier transform (Real, Imag):" : "Real Fourier coefficients:", X0,
              Y0 + 2 * u));
          EXPECT_TRUE(TextAt(dc, "a0:", X0, Y0));
          // Order n is on row n below a0, so b12 is twelve rows down. The label is expected in
          // every screen variant, even though the cylindrical magnet stores orders up to 9 and the
          // straight one up to 10.
          EXPECT_TRUE(TextAt(dc, "b12:", Xb, Y0 - 12 * u));
          // Kinds 15 to 18 and 23 to 26 both run through the four components in the same order.
          // Kind 24 gives 24 - 23 = 1, so its coefficients are in m_aFourier[2] and m_aFourier[3].
          const int comp = (nKind - (bHarm ? 15 : 23));
          EXPECT_TRUE(TextAt(dc, Gn(m.m_aFourier[2 * comp][1]), X0 + W / 20, Y0 - u));
          // The circular table has one more row before the path type, for the harmonic distortion,
          // which the straight path does not show.
          EXPECT_TRUE(TextAt(dc, "Path type:", X0, Y0 - (v.bLinear ? 16 : 17) * u));
          if (v.bLinear) {
            EXPECT_TRUE(TextAt(dc, "Wave no. interval [1/mm]:", X0, Y0 - 14 * u));
            EXPECT_TRUE(TextAt(dc, Gn(2 * std::acos(-1.0) / m.m_dPathLength), X0 + Tr(1.15 * c),
                               Y0 - 14 * u));
          } else {
            EXPECT_TRUE(TextAt(dc, "Omega:", X0, Y0 - 14 * u));
            EXPECT_TRUE(TextAt(dc, bCyl ? "2." : "1.", X0 + W / 12, Y0 - 14 * u));
            EXPECT_TRUE(TextAt(dc, Gn(m.m_dDistortion[comp]), X0 + Tr(W / 4.8), Y0 - 15 * u));
          }
        } else if (v.bLinear) {
          // The printed straight-path page has no coefficient table, just the wave number
          // interval. Its path type and result system go to the header at rows 6.5 and 7.5,
          // measured from the top and not from the base line.
          EXPECT_EQ(dc.FindText("a0:"), nullptr);
          EXPECT_TRUE(TextAt(dc, "Wave no. interval [1/mm]:", L.nLeft, yb - 9 * u));
          EXPECT_TRUE(TextAt(dc, "Path type:", L.nLeft + Tr(2.6 * c), L.nTop - Tr(6.5 * u)));
          EXPECT_TRUE(
              TextAt(dc, strCsys, L.nLeft + Tr(2.6 * c) + Tr(W / 5.0), L.nTop - Tr(7.5 * u)));
        } else {
          EXPECT_TRUE(TextAt(dc, "Real Fourier coefficients:", L.nLeft, yb - 9 * u));
          EXPECT_TRUE(TextAt(dc, "a0:", L.nLeft, yb - 11 * u));
          EXPECT_TRUE(TextAt(dc, "b1:", L.nLeft + c, yb - 12 * u));
          // On paper the table is folded to save height: a0 has row 11 to itself, then orders 1 to
          // 6 and 7 to 12 stand side by side from row 12. Thus a7 is level with b1, and b12 is at
          // row 12 + (12 - 7) = 17.
          EXPECT_TRUE(TextAt(dc, "a7:", L.nLeft + 2 * c, yb - 12 * u));
          EXPECT_TRUE(TextAt(dc, "b12:", L.nLeft + 3 * c, yb - 17 * u));
          EXPECT_TRUE(TextAt(dc, "Harm. distortion [%]:", L.nLeft + 3 * c, yb - 9 * u));
          EXPECT_TRUE(TextAt(dc, "Omega:", L.nLeft + 3 * c, yb - 10 * u));
          EXPECT_TRUE(TextAt(dc, bCyl ? "2." : "1.", L.nLeft + 3 * c + W / 12, yb - 10 * u));
          EXPECT_TRUE(TextAt(dc, "Path type:", L.nLeft + Tr(2.6 * c), L.nTop - Tr(4.5 * u)));
          EXPECT_TRUE(
              TextAt(dc, "Circular", L.nLeft + Tr(2.6 * c) + Tr(W / 5.0), L.nTop - Tr(4.5 * u)));
        }
        if (bHarm) {
          // Legend: field curve and the partial sums of orders 0 and 2.
          const int x0 = L.nLeft + 4 * c;
          const int Y = yb + Tr(0.65 * H);
          const char* field = v.bLinear && nKind == 15 ? (bCyl ? "r-Field" : "x-Field")
                              : nKind == 15            ? "r-Field"
                              : nKind == 16            ? (v.bLinear ? "y-Field" : "phi-Field")
                              : nKind == 17            ? "z-Field"
                                                       : "Field sum";
          EXPECT_TRUE(TextAt(dc, field, x0, Y));
          EXPECT_TRUE(TextAt(dc, "Fourier Ord. 0", x0, Y - 3 * u));
          // Order 2 takes the next legend place, three rows under order 0. The order 1 that is
          // switched off leaves no gap.
          EXPECT_TRUE(TextAt(dc, "Fourier Ord. 2", x0, Y - 6 * u));
        }
      }
    }
  }
}

// The Fourier pages ask for exactly the orders the arrays hold: on Cartesian circular results
// the whole turn's floor(p*N/2), more than the N points of a pole.
TEST_F(MuZylPages, FourierPagesTakeTheHighestStoredOrder) {
  for (const Variant& v : AllVariants()) {
    // Nothing is drawn in this test and the stored orders do not depend on the device, so the
    // screen variants are enough.
    if (v.bPrint) continue;
    SCOPED_TRACE(v.Name());
    const CMuZyl& m = Magnet(v);
    // The arrays include order 0, so the highest order is one less than their size.
    const long nStored = static_cast<long>(m.m_aFourier[0].GetSize()) - 1;
    EXPECT_EQ(MuZylGraphPages(m, v.bLinear, 15).nHighestOrder, nStored);
    // The straight path has 20 / 2 = 10 orders from its 20 intervals. Cylindrical results on the
    // circle have N = 9, and Cartesian ones 4 * 9 / 2 = 18.
    const long nWant = v.bLinear ? 10 : (v.nCsys == 1 ? 9 : 18);
    EXPECT_EQ(nStored, nWant);
  }
}

}  // namespace
