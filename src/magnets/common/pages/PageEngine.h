// The page engine: the listing pages and the graph pages of every magnet type, written once.
//
// A magnet type describes its pages in a small descriptor (ListPageDescriptor,
// GraphPageDescriptor): its title word, the rows of its parameter header, parameter page,
// summary block and side panel as (label, value) cells, its texts, and where its Fourier
// results live. The engine lays the frame out, chooses fonts, places every text and draws the
// curves through CXYDiagramm and CXYMultiGraph. A text that a wide neighbour would cover moves
// right of it, and on paper onto the sheet and clear of the texts and graphs the page drew
// before, a line too wide for its room in condensed characters (PageTextColumns and
// PrintedPageTexts, document/PageTextColumns.h). The circumferentially multipolar
// cylinder's pages are the reference layout: the Reference*() functions below give its column
// tables and kind texts, which the other types take over and change only where they differ.
//
// Geometry is in the page view's logical units (0.1 mm, y grows upwards, so a row further
// down has the smaller y). Every number on a page is a GcvtText; descriptors carry texts.
//
//   listing page                                graph page
//   +-----------------------------------+       +-----------------------------------+
//   | header block (rows 1..)           |       | TITLE:                            |
//   | TITLE                             |       | header rows                       |
//   | col hdr | col hdr | col hdr | ... |       |   +-------------+   side panel    |
//   | values flow down four column      |       |   |   graph     |   / legend and  |
//   | pairs (two groups for Fourier)    |       |   +-------------+   Fourier table |
//   +-----------------------------------+       | summary rows under the base line  |
//                                               +-----------------------------------+
// Users: the magnet types' page operations (DrawListCircular, DrawListLinear,
// DrawGraphCircular, DrawGraphLinear), which forward here with their descriptor.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "platform/CArray.h"
#include "platform/Types.h"

class CDC;
class CMagnet;

// ---------------------------------------------------------------------------------------------
// Positions and cells.

// An x offset from the left margin:
//   trunc(dUnits * unit) + trunc(dUnits2 * unit) + trunc(W / dDivisor) + trunc(W / dDivisor2)
// with unit the page's column unit (listing pages: C, graph pages: c) and W the width the
// block is laid out on (listing: page width, graph: graph width). A divisor of 0 adds nothing.
struct PageX {
  double dUnits = 0.0;
  double dDivisor = 0.0;
  double dUnits2 = 0.0;
  double dDivisor2 = 0.0;

  int Offset(int nUnit, int nWidth) const;
};

// Where the labels and the values of one column stand, on the screen and on paper.
struct PageColumn {
  PageX labelScreen;
  PageX valueScreen;
  PageX labelPrint;
  PageX valuePrint;
};
// A column whose label stands at the same place on the screen and on paper.
inline PageColumn Column(PageX label, PageX valueScreen, PageX valuePrint) {
  return {label, valueScreen, label, valuePrint};
}
// Columns placed in column units alone: {label, value on the screen, value on paper} each.
std::vector<PageColumn> UnitColumns(std::initializer_list<std::array<double, 3>> columns);

// The devices a cell is drawn on.
enum class PageDevices { kBoth, kScreen, kPaper };

// One text of a block: its row, its column and a label with (optionally) a value. What a row
// means (a row pitch below the top, a row unit below the base line, a level above it) is the
// block's; rows may be fractional.
struct PageCell {
  double dRow = 0.0;
  int nColumn = 0;
  CString strLabel;
  CString strValue;
  bool bValue = true;        // false: the label alone
  bool bPrintLabel = false;  // true: strLabelPrint stands on paper in place of strLabel
  CString strLabelPrint = {};
  bool bFileName = false;                    // the label is a file name (UTF-8), drawn as such
  double dRowPrint = -1.0;                   // listing pages: the row on paper when not below 0
  PageDevices devices = PageDevices::kBoth;  // where the cell is drawn
  int nTie = 0;  // not 0: the cells of one grid of rows, which move alike (PageTextColumns)
  int nFileRight = INT_MAX;  // a file name: where it ends at the furthest, shortened to fit

  const CString& Label(bool bPrinting) const {
    return bPrinting && bPrintLabel ? strLabelPrint : strLabel;
  }
  bool DrawnOn(bool bPrinting) const {
    return devices == PageDevices::kBoth || (devices == PageDevices::kPaper) == bPrinting;
  }
};

// Cells placed by a table of columns.
struct PageBlock {
  std::vector<PageColumn> columns;
  std::vector<PageCell> cells;

  void Add(double dRow, int nColumn, CString strLabel, CString strValue) {
    cells.push_back({dRow, nColumn, std::move(strLabel), std::move(strValue), true});
  }
  void AddLabel(double dRow, int nColumn, CString strLabel) {
    cells.push_back({dRow, nColumn, std::move(strLabel), CString(), false});
  }
  // A cell whose label is spelled otherwise on paper.
  void AddScreenPrint(double dRow, int nColumn, CString strScreen, CString strPrint,
                      CString strValue) {
    cells.push_back({dRow, nColumn, std::move(strScreen), std::move(strValue), true, true,
                     std::move(strPrint)});
  }
  // A cell drawn on the screen alone or on paper alone.
  void AddOn(PageDevices devices, double dRow, int nColumn, CString strLabel, CString strValue,
             bool bValue = true) {
    PageCell cell{dRow, nColumn, std::move(strLabel), std::move(strValue), bValue};
    cell.devices = devices;
    cells.push_back(std::move(cell));
  }
  // A file name that ends by nRight at the furthest (PageTextColumns::AddFilePath).
  void AddFileName(double dRow, int nColumn, std::string strUtf8, int nRight) {
    PageCell cell{dRow, nColumn, std::move(strUtf8), CString(), false};
    cell.bFileName = true;
    cell.nFileRight = nRight;
    cells.push_back(std::move(cell));
  }

  // What a type changes in a block it takes over, by the cells' labels: the first cell so
  // labelled (nullptr: none), every such cell removed, or moved to another row.
  PageCell* Find(const CString& strLabel);
  void Remove(const CString& strLabel);
  void Move(const CString& strLabel, double dRow);
};

// ---------------------------------------------------------------------------------------------
// Texts shared by the pages.

// "Cartesian" or "Cylindric", with " tilted" when a tilt angle exceeds 1e-10 degrees in
// magnitude.
CString CoordinateText(const CMagnet& magnet);
// "Circular" or "Linear".
CString PathTypeText(bool bLinear);
// A number as every page writes it (4 significant digits unless told).
CString PageNumber(double dValue, int nDigits = 4);
// The wave-number interval of the straight path's transform, 1/mm: 2 pi / path length.
double WaveInterval(const CMagnet& m);
// The field component (0..3) a Fourier graph kind shows: kinds 15..18 and 23..26, else 0.
int ComponentOfKind(int nKind);
namespace page_text {
// The page code's shorthand for PageNumber with its 4 digits.
inline CString N(double dValue) { return PageNumber(dValue); }
}  // namespace page_text

// The straight path's ends in a header block: "Start x-comp. [mm]:" .. "Start z-comp. [mm]:" on
// row dRow and "End x-comp. [mm]:" .. on the row under it, in columns 0 to 2, with the texts
// given (PathEndNumbers: the points' numbers).
struct PathEndTexts {
  CString start[3];
  CString end[3];
};
PathEndTexts PathEndNumbers(const double* pStart, const double* pEnd);
void AddPathEndRows(PageBlock& b, double dRow, const PathEndTexts& t);
// The same on a parameter page: "Start location x-comp. [mm]:" .. "End location z-comp. [mm]:"
// down column 0, six rows from dRow.
void AddPathEndParameterRows(PageBlock& p, double dRow, const double* pStart, const double* pEnd);

// Texts four to a row from dRow down (on paper from dRowPrint when that is not below 0; listing
// pages), at 0, f, 2f and 3f column units in four columns appended to the block: the pole and
// block lists under the headers. The rows are one grid, which moves alike on paper.
void AddTextRows(PageBlock& b, std::span<const CString> texts, double dRow, double f,
                 double dRowPrint = -1.0);

// What the screen pages show of the document: the accuracy of its results, file path and date.
// Taken from the document of the active page view, else from the active document; empty
// without either.
struct PageDocumentTexts {
  bool bDocument = false;
  CString strAccuracy;
  std::string strFilePath;  // the path's bytes, drawn as UTF-8 (a foreign byte as U+FFFD)
  CString strFileDate;
  // Where the path's row ends at the furthest on the screen (PageOptions::nScreenRight): no row
  // runs past the page's right edge, where it cannot be scrolled to.
  int nScreenRight = INT_MAX;
};
PageDocumentTexts CurrentPageDocumentTexts();

// ---------------------------------------------------------------------------------------------
// Listing pages.

// One listing page kind: the title after the title word and ", ", the value label, the
// source (value tables: index into m_aResults; Fourier lists: component 0..3) and the
// significant digits of the values.
struct ListKindText {
  int nKind;
  const char* szTitleCartesian;
  const char* szTitleCylindrical;
  const char* szLabelCartesian;  // nullptr for the Fourier lists
  const char* szLabelCylindrical;
  int nSource;
  int nDigits;
};

// Kinds whose listing draws a value table or a Fourier list.
bool IsListValueTable(int nKind);
bool IsListFourierList(int nKind);

struct ListPageDescriptor {
  CString strTitleWord;                 // "CYLINDER CIRCUMFERENTIALLY MULTIPOLAR"
  std::span<const ListKindText> kinds;  // titles and labels by kind
  // Header block above every table: rows from 1 (a row pitch each), drawn before the title.
  PageBlock header;
  // The row the Fourier lists add after the title (the harmonic base or wave-number interval).
  PageBlock fourierHead;
  // Value tables.
  CString strAbscissaFirst;  // label of the first abscissa column
  CString strAbscissaOther;  // label of the other three
  int nColumnHeaderRow = 6;
  int nValueRow = 8;          // row of the first value
  double dValueOffset = 0.7;  // value column within its pair, in column widths
  // Rows of a column on paper, as far as they end above the printed footer.
  int nPrintRowsPerColumn = 22;
  // Fourier lists: a beside the first order column, b beside the second, per group of four.
  CString strFourierA;
  CString strFourierB;
  int nFourierHeaderRow = 6;
  int nFourierValueRow = 8;
  const CDoubleArray* pFourier = nullptr;  // 8 arrays: [2c] a / real part, [2c+1] b / imag.
  // Parameter page (kind 0): two columns placed in terms of the page width.
  PageBlock parameters;
  int nFileColumn = 1;  // "Filename:" .. date, screen only
  int nFileRow = 7;
  int nDescriptionRow = 12;            // "Description:"; the text box starts a row lower
  int nDescriptionRowPrint = -1;       // the same on paper when not below 0
  CString strParameterTitle;           // the parameter page's title; empty: the title word
  int nPrintFourierRowsPerGroup = 22;  // rows of a Fourier list's group on paper, the same
  // Kinds whose title word differs from strTitleWord in one coordinate system.
  struct KindTitleWord {
    int nKind;
    bool bCylindrical;
    const char* szWord;
  };
  std::span<const KindTitleWord> kindTitleWords;
  // The description box's top row where it is not the row under "Description:" (-1), on the
  // screen and on paper, counted from the first top line.
  int nDescriptionBoxRow = -1;
  int nDescriptionBoxRowPrint = -1;
  // On the screen, the box's top at nTop - trunc(d * pitch) from the top as passed (not the
  // shifted top line) when d is not below 0; it takes precedence over nDescriptionBoxRow.
  double dDescriptionBoxTopRows = -1.0;
  // On the screen the rows after the title hang from the header's top line, half a pitch under
  // the top as passed, when set; else from half a pitch under the title, which the truncation
  // of the two half pitches may put a unit higher.
  bool bRowsOnHeaderTop = false;

  // The column headers of the value tables and of the Fourier lists on these rows, each
  // table's first values two rows under them.
  void SetTableRows(int nValueHeader, int nFourierHeader) {
    nColumnHeaderRow = nValueHeader;
    nValueRow = nValueHeader + 2;
    nFourierHeaderRow = nFourierHeader;
    nFourierValueRow = nFourierHeader + 2;
  }
};

// The arguments of the listing operations.
struct ListPageArgs {
  int nKind = 0;
  BOOL bPrinting = FALSE;
  int nPageWidth = 0;
  int nPageHeight = 0;
  int nLeft = 0;
  int nRight = 0;
  int nBottom = 0;
  int nTop = 0;
  int nLineHeight = 0;
  int nFirst = 0;
  int nLast = -1;
};

void DrawListPage(CDC* pDC, const CMagnet& magnet, const ListPageDescriptor& d,
                  const ListPageArgs& a);

// Rows per column of a listing page: 22 when printing, else the rows spread evenly over four
// columns (value tables) or two groups (Fourier lists); at least 1.
int ListRowsPerColumn(BOOL bPrinting, bool bFourier, int nRows);

// ---------------------------------------------------------------------------------------------
// Graph pages.

// One single-curve graph kind: the result array, the colour index and the y titles.
struct GraphKindText {
  int nKind;
  int nArray;
  int nColour;
  const char* szYTitleCartesian;
  const char* szYTitleCylindrical;
};

// One Fourier graph kind (harmonic approximation or spectrum): the component 0..3, the colour
// of the field curve, the field curve's label and the y titles.
struct FourierKindText {
  int nKind;
  int nComponent;
  int nColour;
  const char* szCurveCartesian;
  const char* szCurveCylindrical;
  const char* szYTitleCartesian;
  const char* szYTitleCylindrical;
};

// How the partial sums are formed from the Fourier arrays.
enum class SeriesForm {
  // Real coefficients over the angle x in degrees, ω the harmonic base:
  //   a0 * 0.5 + sum_j (a_j cos(j ω x π/180) + b_j sin(j ω x π/180))
  kRealCoefficients,
  // Transform over the distance s in mm, Δk the wave-number interval:
  //   (2Δk Re_0) * 0.5 + sum_j (2Δk Re_j cos(j Δk s) - 2Δk Im_j sin(j Δk s))
  kTransform,
};

// The coefficient table beside a Fourier graph. The a- and b-rows of orders 0..12 come from
// the engine; the blocks hold the other rows.
struct FourierTable {
  double dLabelColumn = 4.7;  // X0 in column units c
  double dBColumn = 5.5;      // Xb
  // Screen: rows in row units below Y0 = base + trunc(0.65 H) (negative rows lie above it),
  // x relative to X0.
  PageBlock screen;
  // Paper: rows below the base line and rows below the page top, x from the margin. The rows
  // below the top start a free row under the header's last row at the highest (moved down as
  // one block where they would start higher).
  PageBlock print;
  PageBlock printTop;
  bool bPrintCoefficients = false;  // the a- and b-rows on paper too
};

struct GraphPageDescriptor {
  CString strTitle;              // with its colon
  double dBaseLineFactor = 1.0;  // base line = trunc(factor * nGraphY)
  PageBlock header;              // rows k >= 1 under the title, x in c
  PageBlock summary;             // rows k below the base line
  PageBlock panelScreen;         // single-curve pages, screen: levels k above the base line
  PageBlock panelPrint;          // single-curve pages, paper: rows k below the base line
  CString strXTitle;             // abscissa of the curve pages
  std::span<const GraphKindText> curveKinds;
  std::int64_t nPathPoints = 0;  // points on the path (array 0)
  // Fourier graphs.
  std::span<const FourierKindText> harmonicKinds;
  std::span<const FourierKindText> spectrumKinds;
  CString strSpectrumXTitle;
  const CDoubleArray* pFourier = nullptr;
  SeriesForm eSeries = SeriesForm::kRealCoefficients;
  double dSeriesBase = 1.0;  // ω or Δk
  long nHighestOrder = 0;    // higher orders leave the selection and the table
  FourierTable harmonicTable;
  FourierTable spectrumTable;
};

// The arguments of the graph operations.
struct GraphPageArgs {
  int nKind = 0;
  int* pCurveFlags = nullptr;          // 15 entries, the page view's; pruned by harmonic pages
  const COLORREF* pColours = nullptr;  // 11 entries
  double dFrom = 0.0;
  double dTo = 0.0;
  int nGraphWidth = 0;
  int nGraphHeight = 0;
  int nLeft = 0;
  int nLineHeight = 0;
  int nBottom = 0;
  int nTop = 0;
  int nGraphX = 0;
  int nGraphY = 0;
};

void DrawGraphPage(CDC* pDC, const CMagnet& magnet, const GraphPageDescriptor& d,
                   const GraphPageArgs& a);

// Page kinds of the graph operations.
bool IsGraphCurveKind(int nKind);  // 4, 5, 6, 8, 10, 12, 14, 31, 32, 33
bool IsHarmonicKind(int nKind);    // 15..18
bool IsSpectrumKind(int nKind);    // 23..26

// The points a curve shows for the window dFrom..dTo on the ascending abscissa: first is the
// last point at or just below the start with a successor above it, last the last point at or
// just above the end; both widen outward to whole points. A bound that no point brackets
// stays at the first or the last point; a reversed result gives the whole path.
struct PointWindow {
  long nFirst = 0;
  long nLast = -1;
  long Count() const { return nLast - nFirst + 1; }
};
PointWindow GraphPointWindow(const CDoubleArray& abscissa, long nPoints, double dFrom, double dTo);

// The curves a harmonic page draws for the selection, at most five: entry 0 the field,
// entries 1..13 the partial sums of orders 0..12, entry 14 one further order (0 for none).
struct HarmonicCurve {
  bool bField = false;
  long nOrder = 0;
  int nColourIndex = 0;  // into the page view's colours
  CString strLabel;
};
// Clears, in pFlags, the order entries above nHighestOrder (the extra order is left alone),
// then lists the curves in drawing order. The Fourier curves take colours 7 to 10, a fifth
// one colour 7 again.
std::vector<HarmonicCurve> HarmonicCurves(int* pFlags, long nHighestOrder, int nFieldColour,
                                          const char* szFieldLabel);
// The partial sum of order nOrder at abscissa x (orders beyond the arrays count as 0).
double PartialSum(SeriesForm eForm, double dBase, const CDoubleArray& a, const CDoubleArray& b,
                  long nOrder, double x);

// ---------------------------------------------------------------------------------------------
// The reference layout (the circumferentially multipolar cylinder's), for every type to take.

std::span<const ListKindText> ReferenceCircularListKinds();
std::span<const ListKindText> ReferenceLinearListKinds();
std::span<const GraphKindText> ReferenceGraphKinds();
std::span<const FourierKindText> ReferenceCircularHarmonicKinds();
std::span<const FourierKindText> ReferenceLinearHarmonicKinds();
std::span<const FourierKindText> ReferenceCircularSpectrumKinds();
std::span<const FourierKindText> ReferenceLinearSpectrumKinds();

// Kind tables that differ from another in some y titles: a copy of `kinds` with the titles
// of `titles` put in (a null title keeps the one it replaces). Kept by the caller, as the
// descriptors only point at their tables.
struct KindTitles {
  int nKind;
  const char* szCartesian;
  const char* szCylindrical;
};
std::vector<GraphKindText> GraphKindsWithTitles(std::span<const GraphKindText> kinds,
                                                std::initializer_list<KindTitles> titles);
std::vector<FourierKindText> FourierKindsWithTitles(std::span<const FourierKindText> kinds,
                                                    std::initializer_list<KindTitles> titles);
// The straight path's transform kinds with the transform of Bphi in cylindrical results
// titled in T*deg, as most cylinder types title it.
std::span<const FourierKindText> LinearSpectrumKindsBphiInDegrees();
// The straight path's harmonic kinds with the field curve of B2 named "phi-Field" in
// cylindrical results (the reference names it "y-Field" in both systems).
std::span<const FourierKindText> LinearHarmonicKindsPhiField();

// The listing and graph frames of the straight (bLinear) or the circular path with their
// columns and fixed texts set, rows empty.
ListPageDescriptor ReferenceListFrame(const CString& strTitleWord, bool bLinear);
GraphPageDescriptor ReferenceGraphFrame(const CString& strTitleWord, bool bLinear);

// The screen side panel of the single-curve pages from its type-specific rows: path type,
// result coordinates, number of points and accuracy first, then `extra` (plate, force, ...)
// at the levels 10.5, 8.5, 6.5, ..., then the file rows.
// The file rows stand at dFileLevel and the three levels under it.
void AddReferencePanelScreen(GraphPageDescriptor& d, const CString& strPathType,
                             const CString& strCoordinates, double dPoints,
                             const std::vector<std::pair<CString, CString>>& extra,
                             double dFileLevel = 3.5);
// The printed side panel: `extra` down the first column from row 10, path type and result
// coordinates in the second.
void AddReferencePanelPrint(GraphPageDescriptor& d, const CString& strPathType,
                            const CString& strCoordinates,
                            const std::vector<std::pair<CString, CString>>& extra);
// Maxima and integrals under the graph (rows 4 to 7 of summary columns 0 and 1), labelled for
// cylindrical (bCylindrical) or Cartesian results; the integral unit follows the path ("Tmm",
// "T\xB0").
void AddReferenceSummary(PageBlock& s, const double* pMaximum, const double* pIntegral,
                         bool bCylindrical, const char* szIvUnit);
// The rows of the Fourier tables beside the harmonic (first text) and spectrum (second text)
// graphs, circular path: heading, harmonic base "Omega:", distortion, path type and result
// coordinates, on the screen and on paper.
void AddReferenceCircularFourierRows(GraphPageDescriptor& d, const CString& strOmegaHarmonic,
                                     const CString& strOmegaSpectrum, const CString& strDistortion,
                                     const CString& strCoordinates);
// The same on the straight path: heading, wave-number interval, path type and result
// coordinates; on paper the interval and the two path rows only.
void AddReferenceLinearFourierRows(GraphPageDescriptor& d, const CString& strIntervalHarmonic,
                                   const CString& strIntervalSpectrum,
                                   const CString& strCoordinates);
// On paper, for the circle's pages whose pole or block rows push the summary three rows lower
// (its last row the one over the a0 row): the heading "Real Fourier coefficients:" and the
// harmonic distortion on the a0 row, right of a0, the heading over the b-column and the
// distortion under "Omega:", so that both stand over the coefficients they belong to and none
// under them, where the footer begins.
void PlaceCircularCoefficientHeadingOnA0Row(GraphPageDescriptor& d);
