// The point layout of the field path: how N (CMagnet::m_nPoints) and p (CMagnet::m_nPoles)
// turn into the number of field values, the sizes of the result arrays, the highest Fourier
// index, and the row windows and page counts of the listing pages. Written once here for
// the document, the page view and every magnet type.
//
//   path, group             N counts                   field values F   array size
//   circular, P             points per pole            p*N              F + 1
//   circular, Q             points per quarter turn    4*N              F + 1
//   circular, T             points of the whole turn   N                F + 1
//   straight, every type    intervals of the path      N                F + 1
//
// The group of each type and the few rules a type has besides it are its TypeLayout
// (MagnetTypes.h), which its class states.
// On the circular path the abscissa runs from 0 to 360 degrees in F equal steps (the last
// point repeats the first angle); on the straight path from 0 to L in N equal steps.
// Every function is total: negative or zero counts and degenerate windows give empty or
// clamped results, never an index outside the result arrays.
#pragma once

#include <cstdint>

#include "magnet/MagnetTypes.h"

class CMagnet;

// Everything the layout depends on.
struct PointLayout {
  TypeLayout type;            // the magnet type's layout (group kNone: no magnet)
  int nPathType = 0;          // 0 straight, otherwise circular
  std::uint32_t nPoints = 0;  // N
  std::int32_t nPoles = 0;    // p
  int nResultCsys = 0;        // 0 Cartesian, 1 cylindrical (only the Fourier index needs it)
  double dPathLength = 0.0;   // L in mm (only the straight-path windows need it)
};

// The layout of a magnet of the type laid out by `type` as it stands (its path type, N, p,
// result coordinates and path length).
PointLayout LayoutOfMagnet(const CMagnet& magnet, const TypeLayout& type);

// The group that counts N: the type's group on the circular path, kWholePath on the straight
// path. No magnet (group kNone) counts like kWholePath.
LayoutGroup PathLayoutGroup(const TypeLayout& type, int nPathType);

// The number of field values F (the document's number of path points): p*N, 4*N or N.
// A negative p counts as 0.
std::int64_t FieldValueCount(LayoutGroup group, std::uint32_t nPoints, std::int32_t nPoles);
std::int64_t FieldValueCount(const TypeLayout& type, int nPathType, std::uint32_t nPoints,
                             std::int32_t nPoles);
inline std::int64_t FieldValueCount(const PointLayout& l) {
  return FieldValueCount(l.type, l.nPathType, l.nPoints, l.nPoles);
}

// Entries of each of the eleven result arrays: F + 1.
std::int64_t ResultArraySize(const TypeLayout& type, int nPathType, std::uint32_t nPoints,
                             std::int32_t nPoles);
inline std::int64_t ResultArraySize(const PointLayout& l) { return FieldValueCount(l) + 1; }

// Rounds a number of field values d entered by the user to one the layout can hold:
// straight path d; circular path: group T d for a type that keeps any count, else
// 2*floor(d/2), group Q 4*floor(d/4) (the layout holds four quarters of N points), group P
// p*floor(d/p) (p below 1 counts as 1).
std::uint32_t RoundFieldValuesToLayout(const TypeLayout& type, int nPathType, std::uint32_t d,
                                       std::int32_t nPoles);

// N for a number of field values d (integer division): group Q d/4, group P d/p (p below 1
// counts as 1), otherwise d. For a d from RoundFieldValuesToLayout, FieldValueCount(N) == d.
std::uint32_t PointsFromFieldValues(const TypeLayout& type, int nPathType, std::uint32_t d,
                                    std::int32_t nPoles);

// N of a computation on the circular path from the document's number of field values d: as
// PointsFromFieldValues, except that a per-pole layout (p of at least 1) with fewer field
// values than poles takes floor(360/p) points per pole, at least 1.
std::uint32_t CircularPointsFromFieldValues(const TypeLayout& type, std::uint32_t d,
                                            std::int32_t nPoles);

// N after the path type has changed: 100 on the straight path; on the circular path 90 for
// group Q, floor(360/p) for group P (p below 1 counts as 1), 360 for group T. The document's
// number of field values is then FieldValueCount of it (360, or p*floor(360/p) for group P).
std::uint32_t DefaultPointsForPathType(const TypeLayout& type, int nPathType, std::int32_t nPoles);

// The highest index the Fourier arrays hold: floor(N/2) on the straight path; on the circular
// path 2N for group Q, floor(N/2) for group T, and for group P N with cylindrical result
// coordinates, floor(N*p/2) with Cartesian ones.
std::uint32_t HighestWaveIndex(const PointLayout& l);
std::uint32_t HighestWaveIndex(LayoutGroup group, std::uint32_t nPoints, std::int32_t nPoles,
                               int nResultCsys);
// The highest Fourier order a magnet of the type laid out by `type` holds on the straight
// (bLinear) or the circular path for its N, p and result coordinates: the last order a page
// may show.
std::uint32_t HighestStoredOrder(const CMagnet& magnet, const TypeLayout& type, bool bLinear);

// Clamps the wave-number window to 0..nHighest: an unset upper end (0 or 1000000) and one
// above nHighest become nHighest; a lower end above the upper end gives the whole range; a
// lower end not below the upper one after that moves to one below it (0 when nHighest is 0).
void ClampWaveWindow(std::uint32_t& nLower, std::uint32_t& nUpper, std::uint32_t nHighest);

// Sizes arrays 0..10 of the magnet by the layout, fills the abscissa (array 0) with the equal
// steps of the path and sets the other arrays to 0. Reads the magnet's m_nPathType, m_nPoints,
// m_nPoles and, on the straight path, m_dPathLength (set it first). Throws
// CInvalidArgException when the layout is too large for an array.
void LayOutResultArrays(CMagnet& magnet, const TypeLayout& type);

// ---------------------------------------------------------------------------------------------
// Listing pages.

// The display windows the listing pages follow.
struct ListWindows {
  double dAngleStart = 0.0;      // deg (circular path)
  double dAngleEnd = 360.0;      // deg
  double dPathStart = 0.0;       // mm (straight path)
  double dPathEnd = 0.0;         // mm
  std::uint32_t nWaveLower = 0;  // Fourier lists
  std::uint32_t nWaveUpper = 0;
};

// Page kinds 1, 2, 3, 7, 9, 11, 13, 28, 29, 30: tables of field values and angles.
bool IsValueTableKind(int nKind);
// Page kinds 19..22: lists of Fourier coefficients.
bool IsFourierListKind(int nKind);
// Every page kind drawn by the list operations: 0, the value tables and the Fourier lists.
bool IsListKind(int nKind);

// An inclusive range of point indices (or Fourier orders).
struct RowWindow {
  int nFirst = 0;
  int nLast = 0;
};

// The point indices a value table lists for the angle window (circular path) or the path
// window (straight path), kept inside 0..F. A window that no point brackets (reversed, or not
// a number) lists every point.
RowWindow ScreenRowWindow(const PointLayout& l, const ListWindows& w);

// Rows per screen page of the value tables, and of the Fourier lists.
inline constexpr int kScreenRowsPerPage = 152;
inline constexpr int kScreenFourierRowsPerPage = 76;

// Screen pages that the scroll extent covers for page kind nKind (at least 1): value tables
// ceil(R/152) with R = N*m*p + 8 (group P), 2*N*m*p + 8 (Q), N*m + 8 (T), m the angle window
// in turns, and R = (path window)/L*N on the straight path; Fourier lists
// ceil((upper - lower + 1)/76); every other kind 1.
int ScreenPageCount(int nKind, const PointLayout& l, const ListWindows& w);

// Rows per printed page: 38 for the Fourier lists, 80 otherwise.
int PrintRowsPerPage(int nKind);

// The first row and the number of rows a printed list covers, kept inside the arrays (or
// inside 0..HighestWaveIndex for the Fourier lists).
struct PrintRows {
  int nFirst = 0;
  int nCount = 1;
};
PrintRows PrintRowRange(int nKind, const PointLayout& l, const ListWindows& w);

// Printed pages of page kind nKind: ceil(count / rows per page) for the list kinds (at least
// 1), 1 for the parameter page, the graph pages and the motor page.
int PrintPageCount(int nKind, const PointLayout& l, const ListWindows& w);

// The rows of printed page nPage (counted from 1) of nPages.
RowWindow PrintPageRows(const PrintRows& rows, int nPage, int nPages, int nRowsPerPage);
