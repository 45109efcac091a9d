// Shared texts, the reference kind tables and the reference frames of the page engine.
#include "magnets/common/pages/PageEngine.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "document/CQuelix2EDoc.h"
#include "document/PageOptions.h"
#include "magnet/CMagnet.h"
#include "magnet/NumberText.h"
#include "magnets/common/pages/PageDetail.h"

// ---- positions -------------------------------------------------------------------------------

int PageX::Offset(int nUnit, int nWidth) const {
  using page_detail::Trunc;
  // Each term is cut to a whole number before it is added, so a two-part position is not the
  // truncated sum. With a unit of 99 and a width of 1000, the factor 1.65 and the divisor 7.2 give
  // 163 + 138 = 301, while truncating 302.24 at once would give 302. A zero divisor means that the
  // term is absent, which also keeps the division away from zero.
  int x = 0;
  if (dUnits != 0.0) x += Trunc(dUnits * nUnit);
  if (dUnits2 != 0.0) x += Trunc(dUnits2 * nUnit);
  if (dDivisor != 0.0) x += Trunc(nWidth / dDivisor);
  if (dDivisor2 != 0.0) x += Trunc(nWidth / dDivisor2);
  return x;
}

// Each triple holds the label's x, the value's x on the screen and the value's x on paper, all as
// factors of the unit and with no part taken from the page width.
std::vector<PageColumn> UnitColumns(std::initializer_list<std::array<double, 3>> columns) {
  std::vector<PageColumn> out;
  for (const std::array<double, 3>& c : columns)
    out.push_back(Column(PageX{c[0]}, PageX{c[1]}, PageX{c[2]}));
  return out;
}

// The label must match exactly, colon included, and the first match wins; nullptr when there is
// none. The pointer leads into the cells vector, so use it before a cell is added or removed.
PageCell* PageBlock::Find(const CString& strLabel) {
  for (PageCell& c : cells)
    if (c.strLabel == strLabel) return &c;
  return nullptr;
}

// Unlike Find, this takes out every cell with the label. The remaining cells keep their order;
// pointers obtained from Find before the call must not be used afterwards.
void PageBlock::Remove(const CString& strLabel) {
  std::erase_if(cells, [&](const PageCell& c) { return c.strLabel == strLabel; });
}

// Moves every match, but only its dRow. A cell with a dRowPrint of 0 or more keeps its paper row
// on the listing pages, because ListPage::AddCells prefers that value when printing.
void PageBlock::Move(const CString& strLabel, double dRow) {
  for (PageCell& c : cells)
    if (c.strLabel == strLabel) c.dRow = dRow;
}

// Lays the texts out four to a row in columns of their own, f units apart. Six texts from row 10
// on fill row 10 with four and start row 11 with the other two. A negative dRowPrint leaves the
// paper row unset.
void AddTextRows(PageBlock& b, std::span<const CString> texts, double dRow, double f,
                 double dRowPrint) {
  // Taken before the new columns are appended, so the cells below point at these and the indices
  // of the cells already in the block stay right.
  const int nFirstColumn = static_cast<int>(b.columns.size());
  for (int j = 0; j < 4; ++j) {
    // Without the rounding, 3 * 0.7 comes out just under 2.1, and a unit of 100 would truncate to
    // 209 instead of 210.
    const PageX x{page_detail::Decimal(j * f)};
    b.columns.push_back(Column(x, x, x));
  }
  for (std::size_t k = 0; k < texts.size(); ++k) {
    const double dLine = static_cast<double>(k / 4);
    b.AddLabel(dRow + dLine, nFirstColumn + static_cast<int>(k % 4), texts[k]);
    // The rows are one grid: on paper they move alike.
    b.cells.back().nTie = nFirstColumn + 1;
    // Zero is a valid paper row, hence the test against 0.0 and not for a nonzero value.
    if (dRowPrint >= 0.0) b.cells.back().dRowPrint = dRowPrint + dLine;
  }
}

// ---- shared texts ----------------------------------------------------------------------------

CString CoordinateText(const CMagnet& magnet) {
  // Any value other than 0 counts as cylindrical, the same test that ListPage uses to choose its
  // titles and labels.
  CString s = magnet.m_nResultCsys == 0 ? "Cartesian" : "Cylindric";
  // Written so that a NaN tilt does not count as tilted.
  const auto tilted = [](double d) { return std::fabs(d) > 1e-10; };
  // One angle is enough, in either direction; amounts up to 1e-10 are taken as rounding noise.
  if (tilted(magnet.m_dTiltAlpha) || tilted(magnet.m_dTiltBeta) || tilted(magnet.m_dTiltGamma))
    s += " tilted";
  return s;
}

CString PathTypeText(bool bLinear) { return bLinear ? "Linear" : "Circular"; }

CString PageNumber(double dValue, int nDigits) { return GcvtText(dValue, nDigits); }

// The step between wave numbers is 2 pi / L, with pi formed as acos(-1). A length of 1000 gives
// about 0.00628. The path length must not be zero, as the quotient is formed without a check.
double WaveInterval(const CMagnet& m) { return 2.0 * std::acos(-1.0) / m.m_dPathLength; }

// Maps both Fourier ranges to 0 to 3, in the order x, y, z, sum: kinds 17 and 25 both give 2. Any
// other kind also gives 0, which can't be told from the x component, so test with IsHarmonicKind
// or IsSpectrumKind first.
int ComponentOfKind(int nKind) {
  if (nKind >= 15 && nKind <= 18) return nKind - 15;
  if (nKind >= 23 && nKind <= 26) return nKind - 23;
  return 0;
}

// Both pointers must lead to three values, in the order x, y, z.
PathEndTexts PathEndNumbers(const double* pStart, const double* pEnd) {
  PathEndTexts t;
  for (int i = 0; i < 3; ++i) {
    t.start[i] = PageNumber(pStart[i]);
    t.end[i] = PageNumber(pEnd[i]);
  }
  return t;
}

namespace {
// The index is also the index into the start and end points, so the order here has to stay that of
// their components.
const char* const kAxes[3] = {"x", "y", "z"};
}  // namespace

// Needs a block with three columns: the start point fills columns 0 to 2 of dRow, the end point
// those of the next row. AddBlockCells skips a cell whose column does not exist.
void AddPathEndRows(PageBlock& b, double dRow, const PathEndTexts& t) {
  for (int i = 0; i < 3; ++i)
    b.Add(dRow, i, CString("Start ") + kAxes[i] + "-comp. [mm]:", t.start[i]);
  for (int i = 0; i < 3; ++i)
    b.Add(dRow + 1, i, CString("End ") + kAxes[i] + "-comp. [mm]:", t.end[i]);
}

// The one-column form for the parameter page takes six rows. From dRow = 3 the start point stands
// on rows 3 to 5 and the end point on 6 to 8, so the next free row is dRow + 6.
void AddPathEndParameterRows(PageBlock& p, double dRow, const double* pStart, const double* pEnd) {
  for (int i = 0; i < 3; ++i)
    p.Add(dRow + i, 0,
          CString("Start location ") + kAxes[i] + "-comp. [mm]:", PageNumber(pStart[i]));
  for (int i = 0; i < 3; ++i)
    p.Add(dRow + 3 + i, 0,
          CString("End location ") + kAxes[i] + "-comp. [mm]:", PageNumber(pEnd[i]));
}

// The right limit for the file path is filled in even when no document is open; the other fields
// then keep their defaults, and callers tell the two cases apart by bDocument.
PageDocumentTexts CurrentPageDocumentTexts() {
  PageDocumentTexts t;
  const PageOptions options = CurrentPageOptions();
  t.nScreenRight = options.nScreenRight;
  if (const CQuelix2EDoc* pDoc = options.pDocument) {
    t.bDocument = true;
    t.strAccuracy = PageNumber(pDoc->ResultsAccuracy());
    t.strFilePath = pDoc->m_strFilePath.Bytes();
    t.strFileDate = pDoc->m_strFileDate;
  }
  return t;
}

namespace page_detail {

// Read anew on each call, so the fonts made for a page follow the option as it stands then:
// ListFonts turns 0 into weight 500 and 1 into 800.
int CharactersOption() { return CurrentPageOptions().nCharacters; }

// The limit for the narrowed width is (400 + 700) / 2 = 550. The weight 500 therefore leaves
// lfWidth alone, while 800 and the printed title's 900 get the standard face's average width.
LOGFONT PageLogFont(int nHeight, int nWeight, bool bUnderline) {
  LOGFONT lf;
  lf.lfHeight = nHeight;
  // The pages place their texts for characters of the standard weight's width. A weight nearer
  // bold than normal draws the bold face, a tenth wider: such a font is drawn at the standard
  // face's average width.
  if (nWeight > (FW_NORMAL + FW_BOLD) / 2) lf.lfWidth = ArialAverageCharWidth(nHeight);
  lf.lfWeight = nWeight;
  lf.lfUnderline = bUnderline ? 1 : 0;
  lf.lfCharSet = 0;
  lf.lfFaceName = "arial";
  return lf;
}

}  // namespace page_detail

// ---- page kinds ------------------------------------------------------------------------------

bool IsListValueTable(int nKind) {
  // These are the list kinds whose table rows carry column labels and a result array index. A new
  // value kind needs an entry here and in both list tables: without the table row ListPage::Draw
  // stops after the header, and without the case it finds the row but draws no values.
  switch (nKind) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 9:
    case 11:
    case 13:
    case 28:
    case 29:
    case 30: return true;
    default: return false;
  }
}

// ListPage::Draw asks this twice, once to add the row under the title to the header block and once
// to choose the table, so both follow from this one range.
bool IsListFourierList(int nKind) { return nKind >= 19 && nKind <= 22; }

bool IsGraphCurveKind(int nKind) {
  // Has to name the same kinds as kGraphKinds. A curve kind lies 3 above the value table of the
  // same quantity (1 and 4, 28 and 31) or 1 above it (7 and 8, 13 and 14).
  switch (nKind) {
    case 4:
    case 5:
    case 6:
    case 8:
    case 10:
    case 12:
    case 14:
    case 31:
    case 32:
    case 33: return true;
    default: return false;
  }
}

// This range and the one for spectra have to agree with ComponentOfKind, which turns the same
// kinds into component indices.
bool IsHarmonicKind(int nKind) { return nKind >= 15 && nKind <= 18; }
bool IsSpectrumKind(int nKind) { return nKind >= 23 && nKind <= 26; }

// ---- reference kind tables -------------------------------------------------------------------

namespace {

// The number before the last means different things by kind. For a value table it indexes the
// magnet's result arrays; for kinds 19 to 22 it selects a pair of coefficient arrays, so kind 21
// with 2 reads pFourier[4] and pFourier[5]. The last number is the digit count handed to
// PageNumber. The null labels are allowed because DrawFourierList does not read them, whereas
// DrawValueTable would.
constexpr ListKindText kCircularListKinds[] = {
    {1, "X-COMPONENT OF FIELD", "RADIAL FIELD", "Bx[T]", "Brad[T]", 1, 4},
    {2, "Y-COMPONENT OF FIELD", "TANGENTIAL FIELD", "By[T]", "Bphi[T]", 2, 4},
    {3, "Z-COMPONENT OF FIELD", "AXIAL FIELD", "Bz[T]", "Bz[T]", 3, 4},
    {7, "FIELD SUM", "FIELD SUM", "Bsum[T]", "Bsum[T]", 4, 4},
    {9, "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "ANGLE ALPHA WITH R-AXIS IN R-PHI PLANE",
     "Alpha[\xB0]", "Alpha[\xB0]", 5, 5},
    {11, "ANGLE BETA WITH Y-AXIS IN Y-Z PLANE", "ANGLE BETA WITH PHI-AXIS IN PHI-Z PLANE",
     "Beta[\xB0]", "Beta[\xB0]", 6, 5},
    {13, "ANGLE GAMMA WITH Z-AXIS IN X-Z PLANE", "ANGLE GAMMA WITH Z-AXIS IN R-Z PLANE",
     "Gamma[\xB0]", "Gamma[\xB0]", 7, 5},
    {19, "REAL HARMONIC COEFFICIENTS BX", "REAL HARMONIC COEFFICIENTS BR", nullptr, nullptr, 0, 4},
    {20, "REAL HARMONIC COEFFICIENTS BY", "REAL HARMONIC COEFFICIENTS BPHI", nullptr, nullptr, 1,
     4},
    {21, "REAL HARMONIC COEFFICIENTS BZ", "REAL HARMONIC COEFFICIENTS BZ", nullptr, nullptr, 2, 4},
    {22, "REAL HARMONIC COEFFICIENTS BSUM", "REAL HARMONIC COEFFICIENTS BSUM", nullptr, nullptr, 3,
     4},
    {28, "BXY", "BRT", "Bxy[T]", "Brt[T]", 8, 4},
    {29, "BXZ", "BRZ", "Bxz[T]", "Brz[T]", 9, 4},
    {30, "BYZ", "BTZ", "Byz[T]", "Btz[T]", 10, 4},
};

// Kinds, sources and digits equal those of the circular table; only the titles of kinds 1 to 3 and
// 19 to 22 differ. Keep the two in step, since IsListValueTable and IsListFourierList serve both.
constexpr ListKindText kLinearListKinds[] = {
    {1, "X-COMPONENT", "R-COMPONENT", "Bx[T]", "Brad[T]", 1, 4},
    {2, "Y-COMPONENT", "PHI-COMPONENT", "By[T]", "Bphi[T]", 2, 4},
    {3, "Z-COMPONENT", "Z-COMPONENT", "Bz[T]", "Bz[T]", 3, 4},
    {7, "FIELD SUM", "FIELD SUM", "Bsum[T]", "Bsum[T]", 4, 4},
    {9, "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "ANGLE ALPHA WITH R-AXIS IN R-PHI PLANE",
     "Alpha[\xB0]", "Alpha[\xB0]", 5, 5},
    {11, "ANGLE BETA WITH Y-AXIS IN Y-Z PLANE", "ANGLE BETA WITH PHI-AXIS IN PHI-Z PLANE",
     "Beta[\xB0]", "Beta[\xB0]", 6, 5},
    {13, "ANGLE GAMMA WITH Z-AXIS IN X-Z PLANE", "ANGLE GAMMA WITH Z-AXIS IN R-Z PLANE",
     "Gamma[\xB0]", "Gamma[\xB0]", 7, 5},
    {19, "FOURIER TRANSFORMS OF BX", "FOURIER TRANSFORMS OF BRAD", nullptr, nullptr, 0, 4},
    {20, "FOURIER TRANSFORMS OF BY", "FOURIER TRANSFORMS OF BPHI", nullptr, nullptr, 1, 4},
    {21, "FOURIER TRANSFORMS OF BZ", "FOURIER TRANSFORMS OF BZ", nullptr, nullptr, 2, 4},
    {22, "FOURIER TRANSFORMS OF BSUM", "FOURIER TRANSFORMS OF BSUM", nullptr, nullptr, 3, 4},
    {28, "BXY", "BRT", "Bxy[T]", "Brt[T]", 8, 4},
    {29, "BXZ", "BRZ", "Bxz[T]", "Brz[T]", 9, 4},
    {30, "BYZ", "BTZ", "Byz[T]", "Btz[T]", 10, 4},
};

// Shared by lines and circles. The second number is the result array index that the value table of
// the same quantity uses, for example 8 for kinds 28 and 31. A page that needs other axis titles
// takes a copy from GraphKindsWithTitles.
constexpr GraphKindText kGraphKinds[] = {
    {4, 1, 0, "x-Field [T]", "Radial field [T]"},
    {5, 2, 1, "y-Field [T]", "Tangential field [T]"},
    {6, 3, 2, "z-Field [T]", "z-Field [T]"},
    {8, 4, 3, "Absolute field value [T]", "Absolute field value [T]"},
    {10, 5, 4, "Angle with x-axis in x-y plane [deg]", "Angle with r-axis in r-phi plane [deg]"},
    {12, 6, 5, "Angle with y-axis in y-z plane [deg]", "Angle with phi-axis in phi-z plane [deg]"},
    {14, 7, 6, "Angle with z-axis in x-z plane [deg]", "Angle with z-axis in r-z plane [deg]"},
    {31, 8, 0, "Bxy [T]", "Brt [T]"},
    {32, 9, 0, "Bxz [T]", "Brz [T]"},
    {33, 10, 0, "Byz [T]", "Btz [T]"},
};

// The circular path labels its field curves alike in both result systems.
constexpr FourierKindText kCircularHarmonicKinds[] = {
    {15, 0, 0, "r-Field", "r-Field", "x-Fields [T]", "r-Fields [T]"},
    {16, 1, 1, "phi-Field", "phi-Field", "y-Fields [T]", "phi-Fields [T]"},
    {17, 2, 2, "z-Field", "z-Field", "z-Fields [T]", "z-Fields [T]"},
    {18, 3, 3, "Field sum", "Field sum", "Field sum [T]", "Field sum [T]"},
};

// The number after the kind equals ComponentOfKind of that kind. The first pair of texts names the
// single curve, the second pair the y axis, each with the Cartesian text first.
constexpr FourierKindText kLinearHarmonicKinds[] = {
    {15, 0, 0, "x-Field", "r-Field", "x-Fields [T]", "r-Fields [T]"},
    {16, 1, 1, "y-Field", "y-Field", "y-Fields [T]", "phi-Fields [T]"},
    {17, 2, 2, "z-Field", "z-Field", "z-Fields [T]", "z-Fields [T]"},
    {18, 3, 3, "Field sum", "Field sum", "Field sum [T]", "Field sum [T]"},
};

// The titles of kinds 23 and 24 are spelled as the program has always shown them.
constexpr FourierKindText kCircularSpectrumKinds[] = {
    {23, 0, 7, "", "", "Fourier Coefficents Bx [T]", "Fourier Coefficents Brad [T]"},
    {24, 1, 7, "", "", "Fourier Coefficents By [T]", "Fourier Coefficents Bphi [T]"},
    {25, 2, 7, "", "", "Fourier Coefficients Bz [T]", "Fourier Coefficients Bz [T]"},
    {26, 3, 7, "", "", "Fourier Coefficients Bsum [T]", "Fourier Coefficients Bsum [T]"},
};

// The transform integrates the field over the path, hence T*mm here against plain T for the
// circle's coefficients.
constexpr FourierKindText kLinearSpectrumKinds[] = {
    {23, 0, 7, "", "", "Fourier Transform Bx [T*mm]", "Fourier Transform Brad [T*mm]"},
    {24, 1, 7, "", "", "Fourier Transform By [T*mm]", "Fourier Transform Bphi [T*mm]"},
    {25, 2, 7, "", "", "Fourier Transform Bz [T*mm]", "Fourier Transform Bz [T*mm]"},
    {26, 3, 7, "", "", "Fourier Transform Bsum [T*mm]", "Fourier Transform Bsum [T*mm]"},
};

// Works on a copy, so the reference tables stay unchanged. The two member pointers say which texts
// are replaced, which lets one body serve graph and Fourier kinds. Only the char pointers are
// stored: the title strings must outlive the result, as literals do. If a kind is listed twice,
// the later title wins, and a kind not in the table is ignored.
template <class Kind>
std::vector<Kind> KindsWithTitles(std::span<const Kind> kinds,
                                  std::initializer_list<KindTitles> titles,
                                  const char* Kind::*pCartesian, const char* Kind::*pCylindrical) {
  std::vector<Kind> out(kinds.begin(), kinds.end());
  for (Kind& k : out)
    for (const KindTitles& t : titles)
      if (t.nKind == k.nKind) {
        // A null title keeps the reference text, so an entry can change one coordinate system
        // alone.
        if (t.szCartesian) k.*pCartesian = t.szCartesian;
        if (t.szCylindrical) k.*pCylindrical = t.szCylindrical;
      }
  return out;
}

// The four slots of PageX are unit factor, width divisor, second unit factor and second width
// divisor; a slot left at 0 adds nothing in Offset. WW(2.5, 5.5) at a width of 1000 gives 400 +
// 181 = 581.
PageX U(double f) { return PageX{f, 0.0, 0.0, 0.0}; }                     // trunc(f * unit)
PageX UW(double f, double d) { return PageX{f, d, 0.0, 0.0}; }            // + trunc(W / d)
PageX WW(double d1, double d2 = 0.0) { return PageX{0.0, d1, 0.0, d2}; }  // trunc(W/d1) + ...

}  // namespace

// The spans returned here and below view constant arrays that live as long as the program, so a
// descriptor may keep them without owning anything.
std::span<const ListKindText> ReferenceCircularListKinds() { return kCircularListKinds; }
std::span<const ListKindText> ReferenceLinearListKinds() { return kLinearListKinds; }
std::span<const GraphKindText> ReferenceGraphKinds() { return kGraphKinds; }
std::span<const FourierKindText> ReferenceCircularHarmonicKinds() { return kCircularHarmonicKinds; }
std::span<const FourierKindText> ReferenceLinearHarmonicKinds() { return kLinearHarmonicKinds; }
std::span<const FourierKindText> ReferenceCircularSpectrumKinds() { return kCircularSpectrumKinds; }
std::span<const FourierKindText> ReferenceLinearSpectrumKinds() { return kLinearSpectrumKinds; }

// The caller owns the returned entries. A descriptor that is given a span of them needs the vector
// to outlive it.
std::vector<GraphKindText> GraphKindsWithTitles(std::span<const GraphKindText> kinds,
                                                std::initializer_list<KindTitles> titles) {
  return KindsWithTitles(kinds, titles, &GraphKindText::szYTitleCartesian,
                         &GraphKindText::szYTitleCylindrical);
}

// Replaces the y axis titles only; the curve names stay those of the table passed in.
std::vector<FourierKindText> FourierKindsWithTitles(std::span<const FourierKindText> kinds,
                                                    std::initializer_list<KindTitles> titles) {
  return KindsWithTitles(kinds, titles, &FourierKindText::szYTitleCartesian,
                         &FourierKindText::szYTitleCylindrical);
}

std::span<const FourierKindText> LinearSpectrumKindsBphiInDegrees() {
  // Static because the function hands out a span: the vector is built on the first call and then
  // stays alive for every later one.
  static const std::vector<FourierKindText> kinds = FourierKindsWithTitles(
      kLinearSpectrumKinds, {{24, nullptr, "Fourier Transform Bphi [T*deg]"}});
  return kinds;
}

std::span<const FourierKindText> LinearHarmonicKindsPhiField() {
  // The curve name is not among the titles that FourierKindsWithTitles replaces, so this copy is
  // edited by hand. It is static for the same reason as above, to keep the returned span valid.
  static const std::vector<FourierKindText> kinds = [] {
    std::vector<FourierKindText> k(std::begin(kLinearHarmonicKinds),
                                   std::end(kLinearHarmonicKinds));
    for (FourierKindText& t : k)
      if (t.nKind == 16) t.szCurveCylindrical = "phi-Field";
    return k;
  }();
  return kinds;
}

// ---- reference frames ------------------------------------------------------------------------

ListPageDescriptor ReferenceListFrame(const CString& strTitleWord, bool bLinear) {
  // Sets positions, fixed texts and kinds but adds no cells; the header, the Fourier head row and
  // the parameters are still to be filled, with column indices that fit the columns set here.
  ListPageDescriptor d;
  d.strTitleWord = strTitleWord;
  d.kinds = bLinear ? std::span<const ListKindText>(kLinearListKinds) : kCircularListKinds;
  // Three label/value columns, in column widths C; the Fourier lists' head row takes the
  // first (line) or the third (circle).
  d.header.columns = bLinear ? UnitColumns({{0, 1.37, 1.75}, {2.8, 4.14, 4.55}, {5.3, 6.71, 7.05}})
                             : UnitColumns({{0, 1.33, 1.6}, {2.5, 3.86, 4.25}, {5, 6.19, 6.5}});
  // A block of a single column, so its cells use column 0 on the circle too, even though that
  // column is a copy of the header's third.
  d.fourierHead.columns = {d.header.columns[bLinear ? 0 : 2]};
  d.strAbscissaFirst = bLinear ? "s[mm]:" : "Angle[\xB0]";
  d.strAbscissaOther = bLinear ? "s[mm]" : "Angle[\xB0]";
  d.nColumnHeaderRow = bLinear ? 7 : 6;
  // Leaves one empty row under the column heads: heads on row 7 and values from row 9 on the line,
  // 6 and 8 on the circle.
  d.nValueRow = d.nColumnHeaderRow + 2;
  // Counted in column widths inside a pair of two columns, so the values of the third pair on a
  // line stand at 4 + 0.85 = 4.85 C.
  d.dValueOffset = bLinear ? 0.85 : 0.7;
  d.strFourierA = bLinear ? "Real(g)[T]" : "a[T]";
  d.strFourierB = bLinear ? "Imag(g)[T]" : "b[T]";
  d.nFourierHeaderRow = bLinear ? 8 : 6;
  d.nFourierValueRow = d.nFourierHeaderRow + 2;
  // Parameter page, in terms of the page width W: values at W/5 (line) or W/6 (circle) on the
  // screen, the second column at W/2.5, on paper at W/2 on the line.
  const double dSecondPrint = bLinear ? 2 : 2.5;
  // Here the order is label and value on the screen, then label and value on paper, unlike the
  // arguments of Column. With W = 1000 the second value of a line stands at 400 + 181 = 581 on the
  // screen and at 500 + 181 = 681 on paper.
  d.parameters.columns = {{PageX{}, WW(bLinear ? 5 : 6), PageX{}, WW(bLinear ? 3.25 : 5.5)},
                          {WW(2.5), WW(2.5, 5.5), WW(dSecondPrint), WW(dSecondPrint, 5.5)}};
  // DrawParameterPage puts four screen rows into this column, starting at the file row: 9 to 12 on
  // the line, 7 to 10 on the circle. Parameters in the second column have to end above them.
  d.nFileColumn = 1;
  d.nFileRow = bLinear ? 9 : 7;
  // Two rows below the last file row, 12 + 2 or 10 + 2, so a change of the file row has to be
  // carried over here.
  d.nDescriptionRow = bLinear ? 14 : 12;
  return d;
}

namespace {

// Harmonic and spectrum tables share their rows; only X0 and Xb differ.
void SetTableColumns(FourierTable& harmonic, FourierTable& spectrum) {
  // The screen columns of both tables count from X0, so the same rows stand 0.4 units further left
  // in the spectrum table.
  harmonic.dLabelColumn = 4.7;
  harmonic.dBColumn = 5.5;
  spectrum.dLabelColumn = 4.3;
  spectrum.dBColumn = 5.2;
}

}  // namespace

GraphPageDescriptor ReferenceGraphFrame(const CString& strTitleWord, bool bLinear) {
  // Call this before the functions that add rows: it assigns whole column lists, and the cells
  // added later refer to them by index.
  GraphPageDescriptor d;
  d.strTitle = strTitleWord + ":";
  d.dBaseLineFactor = bLinear ? 1.08 : 1.0;
  // Label, value on the screen, value on paper; in column units c and the graph width W. On
  // the line the values stand trunc(W / 5.4) right of their labels on the screen and c on
  // paper.
  if (bLinear)
    d.header.columns = {Column(U(0), WW(5.4), U(1)),
                        Column(U(1.6), UW(1.6, 5.4), PageX{1.6, 0, 1, 0}),
                        Column(U(3), UW(3, 5.4), U(4))};
  else
    d.header.columns = {
        Column(U(0), WW(6.24), WW(5.2)), Column(U(1.3), UW(1.3, 5.76), UW(1.3, 4.8)),
        Column(U(2.6), UW(2.6, 6), UW(2.6, 5)), Column(U(4), UW(4, 14.4), UW(4, 12))};
  // The integrals' values: W / 7.2 (line) or W / 8.4 (circle) on the screen, W / 6 or W / 7 on
  // paper, right of their labels.
  d.summary.columns = {Column(U(0), WW(7.08), WW(5.9)),
                       Column(U(1.65), UW(1.65, bLinear ? 7.2 : 8.4), UW(1.65, bLinear ? 6 : 7)),
                       Column(U(3), UW(3, 6.6), UW(3, 5.5))};
  // The screen panel is one column and the paper panel two, which is why the panel functions below
  // use column 0 throughout for the screen but 0 and 1 for paper.
  d.panelScreen.columns = {Column(U(4.2), U(5.15), U(5.15))};
  d.panelPrint.columns = {Column(U(0), U(1), U(1)),
                          Column(U(1.65), PageX{1.65, 0, 1, 0}, PageX{1.65, 0, 1, 0})};
  d.strXTitle = bLinear ? "Distance [mm]" : "Angle [deg]";
  d.curveKinds = kGraphKinds;
  d.harmonicKinds =
      bLinear ? std::span<const FourierKindText>(kLinearHarmonicKinds) : kCircularHarmonicKinds;
  d.spectrumKinds =
      bLinear ? std::span<const FourierKindText>(kLinearSpectrumKinds) : kCircularSpectrumKinds;
  d.strSpectrumXTitle = bLinear ? "Wave no. index" : "Order";
  // The form of the series goes with the spectrum's axis title and units: transforms over a wave
  // number index on the line, real coefficients over the order on the circle.
  d.eSeries = bLinear ? SeriesForm::kTransform : SeriesForm::kRealCoefficients;
  SetTableColumns(d.harmonicTable, d.spectrumTable);
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    // Screen: x relative to X0. Paper: the circle's coefficients in four columns under the
    // results, the line's interval alone.
    t->screen.columns = {Column(U(0), bLinear ? U(1.15) : WW(12), bLinear ? U(1.15) : WW(12)),
                         Column(U(0), WW(4.8), WW(4.8))};
    if (bLinear)
      t->print.columns = {Column(U(0), U(1.25), U(1.25))};
    else
      t->print.columns = {Column(U(0), U(0), U(0)), Column(U(3), UW(3, 4.75), UW(3, 4.75)),
                          Column(U(3), UW(3, 12), UW(3, 12))};
    t->printTop.columns = {Column(U(2.6), UW(2.6, 5), UW(2.6, 5))};
    // The line prints its interval alone, so its print block has one column, whereas the circle's
    // rows need three.
    t->bPrintCoefficients = !bLinear;
  }
  return d;
}

void AddReferencePanelScreen(GraphPageDescriptor& d, const CString& strPathType,
                             const CString& strCoordinates, double dPoints,
                             const std::vector<std::pair<CString, CString>>& extra,
                             double dFileLevel) {
  // Positions are levels that fall by 2 from entry to entry. The extra entries take 10.5, 8.5, 6.5
  // and so on, so dFileLevel has to lie below the last of them. The file rows use four levels:
  // with two extras and dFileLevel = 6.5 they run from 6.5 to 3.5.
  const PageDocumentTexts doc = CurrentPageDocumentTexts();
  PageBlock& b = d.panelScreen;
  b.Add(18.5, 0, "Path type:", strPathType);
  b.Add(16.5, 0, "Result coordinates:", strCoordinates);
  b.Add(14.5, 0, "No.of data points:", PageNumber(dPoints));
  // Without a document the label keeps its place and only the value is left out.
  if (doc.bDocument)
    b.Add(12.5, 0, "Accuracy [T]:", doc.strAccuracy);
  else
    b.AddLabel(12.5, 0, "Accuracy [T]:");
  double dLevel = 10.5;
  for (const auto& [label, value] : extra) {
    b.Add(dLevel, 0, label, value);
    dLevel -= 2.0;
  }
  b.AddLabel(dFileLevel, 0, "Filename:");
  b.AddFileName(dFileLevel - 1.0, 0, doc.strFilePath, doc.nScreenRight);
  b.AddLabel(dFileLevel - 2.0, 0, "Last change:");
  b.AddLabel(dFileLevel - 3.0, 0, doc.strFileDate);
}

void AddReferencePanelPrint(GraphPageDescriptor& d, const CString& strPathType,
                            const CString& strCoordinates,
                            const std::vector<std::pair<CString, CString>>& extra) {
  // Rows count upwards here, unlike the levels of the screen panel. The extras run down the left
  // column from row 10 beside the two fixed entries on the right, so their number can vary without
  // a collision.
  PageBlock& b = d.panelPrint;
  double dRow = 10.0;
  for (const auto& [label, value] : extra) {
    b.Add(dRow, 0, label, value);
    dRow += 1.0;
  }
  b.Add(10.0, 1, "Path type:", strPathType);
  b.Add(11.0, 1, "Result coordinates:", strCoordinates);
}

void AddReferenceSummary(PageBlock& s, const double* pMaximum, const double* pIntegral,
                         bool bCylindrical, const char* szIvUnit) {
  // Both arrays must hold four values, in the order x, y, z, sum. The coordinate system changes
  // only the labels of the first two; the values are shown as passed in.
  const CString u = szIvUnit;
  const auto n = [](double d) { return PageNumber(d); };
  s.Add(4, 0, bCylindrical ? "Bmax-rad [T]:" : "Bmax-x [T]:", n(pMaximum[0]));
  s.Add(5, 0, bCylindrical ? "Bmax-phi [T]:" : "Bmax-y [T]:", n(pMaximum[1]));
  s.Add(6, 0, "Bmax-z [T]:", n(pMaximum[2]));
  s.Add(7, 0, "Bmax-sum [T]:", n(pMaximum[3]));
  // The parentheses make the unit follow both labels; without them the addition would belong to
  // the second alternative alone.
  s.Add(4, 1, (bCylindrical ? "Iv-rad [" : "Iv-x [") + u + "]:", n(pIntegral[0]));
  s.Add(5, 1, (bCylindrical ? "Iv-phi [" : "Iv-y [") + u + "]:", n(pIntegral[1]));
  s.Add(6, 1, "Iv-z [" + u + "]:", n(pIntegral[2]));
  s.Add(7, 1, "Iv-sum [" + u + "]:", n(pIntegral[3]));
}

void AddReferenceCircularFourierRows(GraphPageDescriptor& d, const CString& strOmegaHarmonic,
                                     const CString& strOmegaSpectrum, const CString& strDistortion,
                                     const CString& strCoordinates) {
  // Expects the circle's frame, since the rows for paper use print columns 1 and 2, which the
  // line's frame does not have.
  const CString strPath = PathTypeText(false);
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    // The tables get the same rows apart from this value, which is chosen by comparing addresses.
    const CString& strOmega = t == &d.harmonicTable ? strOmegaHarmonic : strOmegaSpectrum;
    t->screen.AddLabel(-2, 0, "Real Fourier coefficients:");
    t->screen.Add(14, 0, "Omega:", strOmega);
    t->screen.Add(15, 1, "Harm. distortion [%]:", strDistortion);
    t->screen.Add(17, 1, "Path type:", strPath);
    t->screen.Add(18, 1, "Result coordinates:", strCoordinates);
    // PlaceCircularCoefficientHeadingOnA0Row finds this label and the distortion label below by
    // their exact text, so a changed wording must be changed there as well.
    t->print.AddLabel(9, 0, "Real Fourier coefficients:");
    t->print.Add(9, 1, "Harm. distortion [%]:", strDistortion);
    // Columns 1 and 2 put their labels at the same x, 3 units in; the separate column exists for
    // Omega's value, which stands W / 12 to the right instead of W / 4.75.
    t->print.Add(10, 2, "Omega:", strOmega);
    t->printTop.Add(4.5, 0, "Path type:", strPath);
    t->printTop.Add(5.5, 0, "Result coordinates:", strCoordinates);
  }
}

void AddReferenceLinearFourierRows(GraphPageDescriptor& d, const CString& strIntervalHarmonic,
                                   const CString& strIntervalSpectrum,
                                   const CString& strCoordinates) {
  // On paper only the interval goes into the print block, in column 0, the single print column of
  // the line's frame; path type and coordinates go into the block at the top.
  const CString strPath = PathTypeText(true);
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    const CString& strInterval = t == &d.harmonicTable ? strIntervalHarmonic : strIntervalSpectrum;
    t->screen.AddLabel(-2, 0, "Fourier transform (Real, Imag):");
    t->screen.Add(14, 0, "Wave no. interval [1/mm]:", strInterval);
    t->screen.Add(16, 1, "Path type:", strPath);
    t->screen.Add(17, 1, "Result coordinates:", strCoordinates);
    t->print.Add(9, 0, "Wave no. interval [1/mm]:", strInterval);
    t->printTop.Add(6.5, 0, "Path type:", strPath);
    t->printTop.Add(7.5, 0, "Result coordinates:", strCoordinates);
  }
}

void PlaceCircularCoefficientHeadingOnA0Row(GraphPageDescriptor& d) {
  // Run this after ReferenceGraphFrame and AddReferenceCircularFourierRows, as it appends to the
  // columns of the one and looks for the cells of the other. If the labels are not there, no cell
  // changes.
  for (FourierTable* t : {&d.harmonicTable, &d.spectrumTable}) {
    PageBlock& b = t->print;
    // A column at the b-labels' x, c from the margin.
    b.columns.push_back(Column(U(1), U(1), U(1)));
    // The index of the column just appended: 3 when the circle's frame supplied three.
    const int nBColumn = static_cast<int>(b.columns.size()) - 1;
    if (PageCell* heading = b.Find("Real Fourier coefficients:")) {
      heading->dRow = 11;
      heading->nColumn = nBColumn;
    }
    // The distortion shares row 9 with the heading, so it moves along to keep the two on one line.
    b.Move("Harm. distortion [%]:", 11);
  }
}
