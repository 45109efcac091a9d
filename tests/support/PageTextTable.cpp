/*
 * Builds a table of the texts that each kind of page must or must not draw, and compares recorded
 * pages with it. A row joins page kinds with a bit mask of path, result system and output device,
 * and holds plain texts, axis titles and texts that must be absent. CylinderPageRows fills the
 * table from the constant lists through helpers that only append, so rows that cover the same page
 * add up and none replaces another. CheckPage then walks the rows that cover one page and looks
 * their strings up in the recording. Mismatches are reported through GoogleTest's non-fatal
 * ADD_FAILURE, so a test runs on after one.
 */
#include "support/PageTextTable.h"

#include <algorithm>
#include <sstream>
#include <utility>

// Joins the groups in the order given. A kind named in two groups stays in the result twice.
std::vector<int> Kinds(std::initializer_list<std::vector<int>> groups) {
  std::vector<int> out;
  for (const std::vector<int>& g : groups) out.insert(out.end(), g.begin(), g.end());
  return out;
}

// Returns a reference in every case: a missing text fails the test with a dump of the page and
// yields a blank record, so a caller can go on reading fields without a null check.
const DcRecord& TextOf(const CRecordingDC& dc, const char* s) {
  const DcRecord* r = dc.FindText(s);
  if (r == nullptr) {
    ADD_FAILURE() << "no text \"" << s << "\"\n" << dc.Dump();
    // Static, because the reference returned must outlive the call; every failed lookup shares
    // this one record.
    static const DcRecord none;
    return none;
  }
  return *r;
}

// Takes the first record that TextsAt lists for the label's y and that starts right of the label's
// x, so a text starting at the very same x does not count as a value. If the label itself is
// missing, TextOf has already failed the test and the search goes on from its blank record.
const DcRecord* ValueOf(const CRecordingDC& dc, const char* label) {
  const DcRecord& l = TextOf(dc, label);
  for (const DcRecord* r : dc.TextsAt(l.y))
    if (r->x > l.x) return r;
  ADD_FAILURE() << "no value beside \"" << label << "\"\n" << dc.Dump();
  // The label stands in for the value, so the result is never null and a caller may dereference it
  // after the failure.
  return &l;
}

std::vector<int> TableKinds() { return Kinds({kValueKinds, kFourierListKinds}); }
std::vector<int> GraphKinds() { return Kinds({kCurveKinds, kHarmonicKinds, kSpectrumKinds}); }

namespace {

// A listing title: the kind's words after the title word, Cartesian and cylindrical.
struct ListTitle {
  // The page kind that the four wordings belong to; AddListTitleRows turns each entry into four
  // rows, one per path and system.
  int nKind;
  const char* circleCart;
  const char* circleCyl;
  const char* lineCart;
  const char* lineCyl;
};

// All four wordings are filled in even where they agree, as for kind 7, because each goes into a
// row of its own. Kinds 19 to 22 change their wording with the path: harmonic coefficients on the
// circle, Fourier transforms on the line.
constexpr ListTitle kListTitles[] = {
    {1, "X-COMPONENT OF FIELD", "RADIAL FIELD", "X-COMPONENT", "R-COMPONENT"},
    {2, "Y-COMPONENT OF FIELD", "TANGENTIAL FIELD", "Y-COMPONENT", "PHI-COMPONENT"},
    {3, "Z-COMPONENT OF FIELD", "AXIAL FIELD", "Z-COMPONENT", "Z-COMPONENT"},
    {7, "FIELD SUM", "FIELD SUM", "FIELD SUM", "FIELD SUM"},
    {9, "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "ANGLE ALPHA WITH R-AXIS IN R-PHI PLANE",
     "ANGLE ALPHA WITH X-AXIS IN X-Y PLANE", "ANGLE ALPHA WITH R-AXIS IN R-PHI PLANE"},
    {11, "ANGLE BETA WITH Y-AXIS IN Y-Z PLANE", "ANGLE BETA WITH PHI-AXIS IN PHI-Z PLANE",
     "ANGLE BETA WITH Y-AXIS IN Y-Z PLANE", "ANGLE BETA WITH PHI-AXIS IN PHI-Z PLANE"},
    {13, "ANGLE GAMMA WITH Z-AXIS IN X-Z PLANE", "ANGLE GAMMA WITH Z-AXIS IN R-Z PLANE",
     "ANGLE GAMMA WITH Z-AXIS IN X-Z PLANE", "ANGLE GAMMA WITH Z-AXIS IN R-Z PLANE"},
    {19, "REAL HARMONIC COEFFICIENTS BX", "REAL HARMONIC COEFFICIENTS BR",
     "FOURIER TRANSFORMS OF BX", "FOURIER TRANSFORMS OF BRAD"},
    {20, "REAL HARMONIC COEFFICIENTS BY", "REAL HARMONIC COEFFICIENTS BPHI",
     "FOURIER TRANSFORMS OF BY", "FOURIER TRANSFORMS OF BPHI"},
    {21, "REAL HARMONIC COEFFICIENTS BZ", "REAL HARMONIC COEFFICIENTS BZ",
     "FOURIER TRANSFORMS OF BZ", "FOURIER TRANSFORMS OF BZ"},
    {22, "REAL HARMONIC COEFFICIENTS BSUM", "REAL HARMONIC COEFFICIENTS BSUM",
     "FOURIER TRANSFORMS OF BSUM", "FOURIER TRANSFORMS OF BSUM"},
    {28, "BXY", "BRT", "BXY", "BRT"},
    {29, "BXZ", "BRZ", "BXZ", "BRZ"},
    {30, "BYZ", "BTZ", "BYZ", "BTZ"},
};

// The value column header of a value table, Cartesian and cylindrical.
struct ValueHeader {
  // The header depends on the system alone, so AddValueHeaderRows makes two rows of an entry and
  // names no path in them.
  int nKind;
  const char* cart;
  const char* cyl;
};

// clang-format off
constexpr ValueHeader kValueHeaders[] = {
    {1, "Bx[T]", "Brad[T]"},         {2, "By[T]", "Bphi[T]"},
    {3, "Bz[T]", "Bz[T]"},           {7, "Bsum[T]", "Bsum[T]"},
    {9, "Alpha[\xB0]", "Alpha[\xB0]"}, {11, "Beta[\xB0]", "Beta[\xB0]"},
    {13, "Gamma[\xB0]", "Gamma[\xB0]"}, {28, "Bxy[T]", "Brt[T]"},
    {29, "Bxz[T]", "Brz[T]"},        {30, "Byz[T]", "Btz[T]"},
};
// clang-format on

// The y title of a graph kind by path and result system.
struct AxisTitle {
  int nKind;
  // Bits of path and system. Fourier kinds 23 to 26 name a path as well, since their titles differ
  // between circle and line; an entry without a path leaves it to Only() to supply the path bits.
  unsigned where;
  const char* title;
};

constexpr AxisTitle kAxisTitles[] = {
    {4, kCart, "x-Field [T]"},
    {4, kCyl, "Radial field [T]"},
    {5, kCart, "y-Field [T]"},
    {5, kCyl, "Tangential field [T]"},
    {6, kSystems, "z-Field [T]"},
    {8, kSystems, "Absolute field value [T]"},
    {10, kCart, "Angle with x-axis in x-y plane [deg]"},
    {10, kCyl, "Angle with r-axis in r-phi plane [deg]"},
    {12, kCart, "Angle with y-axis in y-z plane [deg]"},
    {12, kCyl, "Angle with phi-axis in phi-z plane [deg]"},
    {14, kCart, "Angle with z-axis in x-z plane [deg]"},
    {14, kCyl, "Angle with z-axis in r-z plane [deg]"},
    {31, kCart, "Bxy [T]"},
    {31, kCyl, "Brt [T]"},
    {32, kCart, "Bxz [T]"},
    {32, kCyl, "Brz [T]"},
    {33, kCart, "Byz [T]"},
    {33, kCyl, "Btz [T]"},
    {15, kCart, "x-Fields [T]"},
    {15, kCyl, "r-Fields [T]"},
    {16, kCart, "y-Fields [T]"},
    {16, kCyl, "phi-Fields [T]"},
    {17, kSystems, "z-Fields [T]"},
    {18, kSystems, "Field sum [T]"},
    {23, kCircle | kCart, "Fourier Coefficents Bx [T]"},
    {23, kCircle | kCyl, "Fourier Coefficents Brad [T]"},
    {24, kCircle | kCart, "Fourier Coefficents By [T]"},
    {24, kCircle | kCyl, "Fourier Coefficents Bphi [T]"},
    {25, kCircle | kSystems, "Fourier Coefficients Bz [T]"},
    {26, kCircle | kSystems, "Fourier Coefficients Bsum [T]"},
    {23, kLine | kCart, "Fourier Transform Bx [T*mm]"},
    {23, kLine | kCyl, "Fourier Transform Brad [T*mm]"},
    {24, kLine | kCart, "Fourier Transform By [T*mm]"},
    {24, kLine | kCyl, "Fourier Transform Bphi [T*deg]"},
    {25, kLine | kSystems, "Fourier Transform Bz [T*mm]"},
    {26, kLine | kSystems, "Fourier Transform Bsum [T*mm]"},
};

// The field curve's legend on the harmonic pages.
constexpr AxisTitle kFieldLegends[] = {
    {15, kCircle | kSystems, "r-Field"},  {16, kCircle | kSystems, "phi-Field"},
    {15, kLine | kCart, "x-Field"},       {15, kLine | kCyl, "r-Field"},
    {16, kLine | kSystems, "y-Field"},    {17, kPaths | kSystems, "z-Field"},
    {18, kPaths | kSystems, "Field sum"},
};

// Gives 25 labels, "a0:" to "a12:" and then "b1:" to "b12:". The same list serves as texts that
// must be drawn and as texts that must be absent.
std::vector<std::string> CoefficientLabels() {
  std::vector<std::string> out;
  for (int m = 0; m <= 12; ++m) out.push_back("a" + std::to_string(m) + ":");
  // Starts at 1 because a Fourier series has no sine term of order 0.
  for (int m = 1; m <= 12; ++m) out.push_back("b" + std::to_string(m) + ":");
  return out;
}

// An empty list means every kind, so callers that want no restriction can pass none. Covers treats
// an empty list the other way: such a row covers no page.
bool Named(const std::vector<int>& kinds, int nKind) {
  return kinds.empty() || std::find(kinds.begin(), kinds.end(), nKind) != kinds.end();
}

// The title word w starts each listing title and also has to stand alone as a text on the
// parameter page.
void AddListRows(PageTextTable& t, const std::string& w) {
  AddListTitleRows(t, w);
  AddValueHeaderRows(t);
  t.push_back({kValueKinds, Only(kCircle), {"Angle[\xB0]"}});
  t.push_back({kValueKinds, Only(kLine), {"s[mm]:", "s[mm]"}});
  t.push_back({kFourierListKinds, Only(kCircle), {"Order", "a[T]", "b[T]", "Omega:"}});
  t.push_back({kFourierListKinds,
               Only(kLine),
               {"Order", "Real(g)[T]", "Imag(g)[T]", "Wave no. int. [1/mm]:"}});
  // The header block above every table.
  // clang-format off
  t.push_back({TableKinds(), Only(kCircle),
               {"Inner radius [mm]:", "Outer radius [mm]:", "Height [mm]:", "Remanence [T]:",
                "Meas. radius [mm]:", "Meas. height [mm]:", "Pole number:", "Path length [mm]:",
                "Path type:", "Circular", "Result coordinates:"}});
  t.push_back({TableKinds(), Only(kLine),
               {"Inner radius [mm]:", "Outer radius [mm]:", "Height [mm]:", "Start x-comp. [mm]:",
                "Start y-comp. [mm]:", "Start z-comp. [mm]:", "End x-comp. [mm]:",
                "End y-comp. [mm]:", "End z-comp. [mm]:", "Remanence [T]:", "Number of poles:",
                "Path length [mm]:", "Path type:", "Linear", "Result coordinates:"}});
  // clang-format on
  t.push_back({Kinds({TableKinds(), GraphKinds()}), Only(kCart), {"Cartesian"}});
  t.push_back({Kinds({TableKinds(), GraphKinds()}), Only(kCyl), {"Cylindric"}});
  // The parameter page.
  t.push_back({kParameterKind, kEvery, {w, "Path type:", "Result Coordinates:", "Description:"}});
  // clang-format off
  t.push_back({kParameterKind, Only(kCircle),
               {"Pole number:", "Inner radius [mm]:", "Outer radius [mm]:", "Height [mm]:",
                "Remanence [T]:", "Meas. radius [mm]:", "Meas. height [mm]:", "Path length [mm]:",
                "Circular"}});
  t.push_back({kParameterKind, Only(kLine),
               {"Inner radius [mm]:", "Outer radius [mm]:", "Height [mm]:",
                "Start location x-comp. [mm]:", "Start location y-comp. [mm]:",
                "Start location z-comp. [mm]:", "End location x-comp. [mm]:",
                "End location y-comp. [mm]:", "End location z-comp. [mm]:", "Path length [mm]:",
                "Remanence [T]:", "Number of poles:", "Linear"}});
  // clang-format on
  t.push_back({kParameterKind, Only(kScreen), {"Filename:", "Last change:"}});
  // The lists after the mask are texts, axis titles and absent texts, in that order; the two empty
  // braces are needed to reach the third. These labels are required on the screen and forbidden on
  // paper.
  t.push_back({kParameterKind, Only(kPaper), {}, {}, {"Filename:", "Last change:"}});
}

// The changes reach only the y titles at the end; the panel labels, legends and x titles are the
// same for every caller.
void AddGraphRows(PageTextTable& t, const std::string& w,
                  std::initializer_list<AxisTitleChange> changes) {
  // clang-format off
  t.push_back({GraphKinds(), kEvery, {w + ":", "Inner radius [mm]:", "Outer radius [mm]:",
                                      "Height [mm]:", "Remanence [T]:", "Bmax-z [T]:",
                                      "Bmax-sum [T]:", "Path length [mm]:"}});
  // The integrals carry the unit of the path variable: degrees here on the circle, millimetres in
  // the rows for the line.
  t.push_back({GraphKinds(), Only(kCircle),
               {"Poles:", "Meas. radius [mm]:", "Meas. height [mm]:", "Iv-z [T\xB0]:",
                "Iv-sum [T\xB0]:", "Pole width [\xB0]:", "Pole width [mm]:"}});
  t.push_back({GraphKinds(), Only(kCircle | kCart),
               {"Bmax-x [T]:", "Bmax-y [T]:", "Iv-x [T\xB0]:", "Iv-y [T\xB0]:"}});
  t.push_back({GraphKinds(), Only(kCircle | kCyl),
               {"Bmax-rad [T]:", "Bmax-phi [T]:", "Iv-rad [T\xB0]:", "Iv-phi [T\xB0]:"}});
  // The last list forbids the pole widths on a linear path, while the circular rows above require
  // them.
  t.push_back({GraphKinds(), Only(kLine),
               {"Start x-comp. [mm]:", "Start y-comp. [mm]:", "Start z-comp. [mm]:",
                "End x-comp. [mm]:", "End y-comp. [mm]:", "End z-comp. [mm]:",
                "Number of poles:", "Iv-z [Tmm]:", "Iv-sum [Tmm]:"},
               {},
               {"Pole width [\xB0]:", "Pole width [mm]:"}});
  t.push_back({GraphKinds(), Only(kLine | kCart),
               {"Bmax-x [T]:", "Bmax-y [T]:", "Iv-x [Tmm]:", "Iv-y [Tmm]:"}});
  t.push_back({GraphKinds(), Only(kLine | kCyl),
               {"Bmax-rad [T]:", "Bmax-phi [T]:", "Iv-rad [Tmm]:", "Iv-phi [Tmm]:"}});
  // clang-format on
  // The panel beside (screen) or under (paper) the single curves.
  t.push_back({kCurveKinds, kEvery, {"Path type:", "Result coordinates:"}});
  // clang-format off
  t.push_back({kCurveKinds, Only(kScreen),
               {"No.of data points:", "Accuracy [T]:", "Filename:", "Last change:"}});
  // clang-format on
  t.push_back(
      {kCurveKinds, Only(kPaper), {}, {}, {"No.of data points:", "Accuracy [T]:", "Filename:"}});
  // "Circular" is looked up as a plain text, but "Angle [deg]" as an axis title, which is found
  // only when a power-of-ten factor follows it.
  t.push_back({kCurveKinds, Only(kCircle), {"Circular"}, {"Angle [deg]"}});
  t.push_back({kCurveKinds, Only(kLine), {"Linear"}, {"Distance [mm]"}});
  // The harmonic pages: field curve and two partial sums with their legend.
  t.push_back({kHarmonicKinds, kEvery, {"Fourier Ord. 0", "Fourier Ord. 2"}});
  t.push_back({kHarmonicKinds, Only(kCircle), {}, {"Angle [deg]"}});
  t.push_back({kHarmonicKinds, Only(kLine), {}, {"Distance [mm]"}});
  // Legends share the AxisTitle struct but go into the plain texts, as they are drawn without a
  // power-of-ten factor.
  for (const AxisTitle& l : kFieldLegends) t.push_back({{l.nKind}, Only(l.where), {l.title}});
  t.push_back({kSpectrumKinds, Only(kCircle), {}, {"Order"}});
  t.push_back({kSpectrumKinds, Only(kLine), {}, {"Wave no. index"}});
  // The coefficient tables beside the harmonic and spectrum graphs.
  const std::vector<int> fourier = Kinds({kHarmonicKinds, kSpectrumKinds});
  t.push_back({fourier, kEvery, {"Path type:", "Result coordinates:"}});
  // clang-format off
  t.push_back({fourier, Only(kCircle),
               {"Real Fourier coefficients:", "Omega:", "Harm. distortion [%]:", "Circular"}});
  // clang-format on
  t.push_back({fourier, Only(kCircle | kScreen), CoefficientLabels()});
  t.push_back({fourier, Only(kLine), {"Wave no. interval [1/mm]:", "Linear"}});
  t.push_back({fourier, Only(kLine | kScreen), CoefficientLabels()});
  t.push_back({fourier, Only(kLine | kScreen), {"Fourier transform (Real, Imag):"}});
  // Coefficient labels are forbidden on paper for the linear path. For the circular path on paper
  // no row mentions them, so there they are neither required nor forbidden.
  t.push_back({fourier, Only(kLine | kPaper), {}, {}, CoefficientLabels()});
  // The y titles.
  for (const AxisTitle& a : kAxisTitles)
    for (unsigned path : {kCircle, kLine}) {
      // Narrows the mask to a single path, so that a change meant for one path leaves the other's
      // title alone. {4, kCart} gives a circle row and a line row, while {23, kCircle | kCart}
      // gives only the circle row, the line being skipped below. This w is a mask and hides the
      // title word of the same name.
      const unsigned w = (Only(a.where) & ~static_cast<unsigned>(kPaths)) | path;
      if ((Only(a.where) & path) == 0) continue;
      std::string title = a.title;
      // A change applies only if its mask contains all of w, and the last one that fits wins.
      // Entry {6, kSystems} keeps both systems in w, so a change for kCart alone does not touch
      // it.
      for (const AxisTitleChange& c : changes)
        if (c.nKind == a.nKind && (Only(c.where) & w) == w) title = c.title;
      t.push_back({{a.nKind}, w, {}, {title}});
    }
}

// The row's mask must contain every bit of the page's. A row for kCircle covers a page of kCircle
// | kCart | kScreen, but not one of kLine | kCart | kScreen. Only() runs here on masks that have
// often been through it before, so a second pass must leave them as they are.
bool Covers(const PageTextRow& r, unsigned where, int nKind) {
  return (Only(r.where) & where) == where &&
         std::find(r.kinds.begin(), r.kinds.end(), nKind) != r.kinds.end();
}

// Compares the beginning of each text and leaves the exponent open: "Bxy [T]" is found in "Bxy [T]
// * 10^-3", but not in a bare "Bxy [T]".
bool HasAxisTitle(const CRecordingDC& dc, const std::string& title) {
  const std::string prefix = title + " * 10^";
  for (const DcRecord* r : dc.Texts())
    if (std::string(r->text).rfind(prefix, 0) == 0) return true;
  return false;
}

}  // namespace

// Takes a by value and extends that copy, so the caller's list stays unchanged unless it is moved
// in. Repeated strings are kept.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Appends four rows for each kind named. With the title word "RING", kind 1 needs "RING, RADIAL
// FIELD" on a cylindrical circle page and "RING, X-COMPONENT" on a Cartesian line page.
void AddListTitleRows(PageTextTable& t, const std::string& strTitleWord,
                      const std::vector<int>& kinds,
                      std::initializer_list<ListTitleChange> changes) {
  for (const ListTitle& k : kListTitles) {
    if (!Named(kinds, k.nKind)) continue;
    const std::pair<unsigned, const char*> places[] = {{kCircle | kCart, k.circleCart},
                                                       {kCircle | kCyl, k.circleCyl},
                                                       {kLine | kCart, k.lineCart},
                                                       {kLine | kCyl, k.lineCyl}};
    for (const auto& [where, words] : places) {
      std::string title = words;
      // A change replaces only the words after the title word. Each place is one path with one
      // system, so a change for kCart alters both Cartesian titles and leaves the cylindrical
      // ones; of several that fit, the last wins.
      for (const ListTitleChange& c : changes)
        if (c.nKind == k.nKind && (Only(c.where) & where) == where) title = c.title;
      t.push_back({{k.nKind}, Only(where), {strTitleWord + ", " + title}});
    }
  }
}

// Appends two rows per kind, one for each result system, valid on either path.
void AddValueHeaderRows(PageTextTable& t, const std::vector<int>& kinds) {
  for (const ValueHeader& h : kValueHeaders) {
    if (!Named(kinds, h.nKind)) continue;
    t.push_back({{h.nKind}, Only(kCart), {h.cart}});
    t.push_back({{h.nKind}, Only(kCyl), {h.cyl}});
  }
}

// The changes affect axis titles only; listing titles get their standard wording. Calling
// AddListTitleRows on the result for a kind already present makes the page need both titles,
// because the first rows stay in the table.
PageTextTable CylinderPageRows(const std::string& strTitleWord,
                               std::initializer_list<AxisTitleChange> changes) {
  PageTextTable t;
  AddListRows(t, strTitleWord);
  AddGraphRows(t, strTitleWord, changes);
  return t;
}

namespace page_text_detail {

// The set drops the repeats that arise when many rows name the same kind, and iterates in
// ascending order.
std::set<int> KindsOf(const PageTextTable& table) {
  std::set<int> kinds;
  for (const PageTextRow& r : table) kinds.insert(r.kinds.begin(), r.kinds.end());
  return kinds;
}

// True for kind 0, the value tables, and the Fourier listings 19 to 22.
bool IsListKind(int nKind) {
  return nKind == 0 ||
         std::find(kValueKinds.begin(), kValueKinds.end(), nKind) != kValueKinds.end() ||
         (nKind >= 19 && nKind <= 22);
}

// Gathers all mismatches of the page before reporting, so that one failure names them together and
// the long dump is printed once. The trace heads the message to tell which page it was.
void CheckPage(const CRecordingDC& dc, const PageTextTable& table, unsigned where, int nKind,
               const std::string& trace) {
  std::vector<std::string> missing, missingAxes, unwanted;
  for (const PageTextRow& r : table) {
    if (!Covers(r, where, nKind)) continue;
    for (const std::string& s : r.texts)
      if (dc.FindText(s.c_str()) == nullptr) missing.push_back(s);
    for (const std::string& s : r.axisTitles)
      if (!HasAxisTitle(dc, s)) missingAxes.push_back(s);
    // An unwanted string counts whether it is drawn plainly or with a power-of-ten factor, as the
    // absent list does not say which form is meant.
    for (const std::string& s : r.absent)
      if (dc.FindText(s.c_str()) != nullptr || HasAxisTitle(dc, s)) unwanted.push_back(s);
  }
  // A page that no row covers also leaves here without a failure, so a wrong kind or mask in the
  // table can go unnoticed.
  if (missing.empty() && missingAxes.empty() && unwanted.empty()) return;
  std::ostringstream f;
  f << trace << ":";
  for (const std::string& s : missing) f << "\n  missing text \"" << s << "\"";
  for (const std::string& s : missingAxes) f << "\n  missing axis title \"" << s << "\"";
  for (const std::string& s : unwanted) f << "\n  drawn, but must not be: \"" << s << "\"";
  f << "\n" << dc.Dump();
  ADD_FAILURE() << f.str();
}

}  // namespace page_text_detail
