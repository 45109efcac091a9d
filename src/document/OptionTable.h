// Every option the page view, the document and the options file hold, with the range of the
// dialog that sets it and its default, in one table; and the one correction of values read
// from a file (a document file or "Options33.txt") that no dialog could have set.
//
// Readers: the dialogs (accuracy, force divisions, zoom, curve selection), the page view (its
// constructor, "Defaults", the zoom steps, the options file) and the document's loader.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

namespace option_table {

template <class T>
struct Range {
  T min;
  T max;
  T def;  // the default of a new page view, the options file and "Defaults"
  constexpr bool Holds(T v) const { return v >= min && v <= max; }  // false for NaN
};

// Accuracy of the field integrations [T]: dialog "Accuracy / Resolution".
inline constexpr Range<double> kAccuracy{1e-8, 1.0, 0.0001};
// Cell divisions of the attraction-force integration, each direction: "Force Discretization".
inline constexpr Range<int> kForceDivisions{4, 100, 25};
// Path type (0 straight, 1 circular) and result coordinates (0 Cartesian, 1 cylindrical).
inline constexpr Range<int> kPathType{0, 1, 1};
inline constexpr Range<int> kResultCsys{0, 1, 1};
// Page zoom: the dialog takes 25 to 200 %; "+" adds a step while below the top, "-" takes one
// while above the bottom, so the zoom may end one step beyond either end.
inline constexpr Range<double> kZoom{0.25, 2.0, 1.0};
inline constexpr double kZoomStep = 0.01875;
inline constexpr double kZoomReachableMin = kZoom.min - kZoomStep;
inline constexpr double kZoomReachableMax = kZoom.max + kZoomStep;
// Output options (radio indices of "Output Options").
inline constexpr Range<int> kGrid{0, 2, 2};            // off, dashed, solid
inline constexpr Range<int> kAxes{0, 1, 1};            // faint, bold
inline constexpr Range<int> kCharacters{0, 1, 1};      // standard, bold
inline constexpr Range<int> kCurveThickness{0, 2, 2};  // faint, medium, bold
// Curve selection of the harmonic-approximation graphs: entry 0 the field, 1..13 the partial
// sums of orders 0..12 (check marks 0 or 1), 14 one further order 0..100000 (0 none); at most
// five entries set. The selection dialog also wants at least one, but a selection may be empty
// all the same: the graph pages clear the orders a magnet does not hold, and a cleared
// selection stays cleared and is saved (document and options file) and read back as it is.
// By default the field and the orders 1, 3 and 5.
inline constexpr int kCurveFlags = 15;
inline constexpr int kMaxCurves = 5;
inline constexpr Range<int> kFurtherOrder{0, 100000, 0};
inline constexpr std::array<int, kCurveFlags> kDefaultCurveFlags = {1, 0, 1, 0, 1, 0, 1, 0,
                                                                    0, 0, 0, 0, 0, 0, 0};

// What a value outside its range becomes: the table's defaults (the page view) or the
// holder's own initial values (the document's output options differ).
struct Fallback {
  double dAccuracy = kAccuracy.def;
  int nForceDivisions = kForceDivisions.def;
  int nPathType = kPathType.def;
  int nResultCsys = kResultCsys.def;
  double dZoom = kZoom.def;
  int nGrid = kGrid.def;
  int nAxes = kAxes.def;
  int nCharacters = kCharacters.def;
  int nCurveThickness = kCurveThickness.def;
};

// Corrects, in a holder of the options (the page view or the document: members m_dAccuracy,
// m_nForceDivR, m_nForceDivPhi, m_nPathType, m_nResultCsys, m_dZoom, m_nGrid, m_nAxes,
// m_nCharacters, m_nCurveThickness and the kCurveFlags entries of m_pCurveFlags), every value
// no dialog could have set: it takes the fallback. The zoom, which the options file holds with
// four digits (2.01875 comes back as 2.019), is taken within that rounding of the reachable
// range and clamped to it. A curve selection with a flag that no check box or order field can
// hold becomes the default one; of more than five curves the first five stay; an empty one
// stays empty (see kCurveFlags).
template <class Holder>
void CorrectOptions(Holder& h, const Fallback& fallback) {
  if (!kAccuracy.Holds(h.m_dAccuracy)) h.m_dAccuracy = fallback.dAccuracy;
  // The document holds the divisions unsigned, the page view signed: compared as long long,
  // both keep their value.
  const auto correctDivisions = [&](auto& n) {
    const long long v = n;
    if (!(v >= kForceDivisions.min && v <= kForceDivisions.max))
      n = static_cast<std::remove_reference_t<decltype(n)>>(fallback.nForceDivisions);
  };
  correctDivisions(h.m_nForceDivR);
  correctDivisions(h.m_nForceDivPhi);
  if (!kPathType.Holds(h.m_nPathType)) h.m_nPathType = fallback.nPathType;
  if (!kResultCsys.Holds(h.m_nResultCsys)) h.m_nResultCsys = fallback.nResultCsys;
  constexpr double kFileRounding = 0.0005;
  if (!(h.m_dZoom >= kZoomReachableMin - kFileRounding &&
        h.m_dZoom <= kZoomReachableMax + kFileRounding))
    h.m_dZoom = fallback.dZoom;
  else
    h.m_dZoom = std::clamp(h.m_dZoom, kZoomReachableMin, kZoomReachableMax);
  if (!kGrid.Holds(h.m_nGrid)) h.m_nGrid = fallback.nGrid;
  if (!kAxes.Holds(h.m_nAxes)) h.m_nAxes = fallback.nAxes;
  if (!kCharacters.Holds(h.m_nCharacters)) h.m_nCharacters = fallback.nCharacters;
  if (!kCurveThickness.Holds(h.m_nCurveThickness)) h.m_nCurveThickness = fallback.nCurveThickness;

  int* flags = h.m_pCurveFlags;
  bool bValid = kFurtherOrder.Holds(flags[kCurveFlags - 1]);
  for (int i = 0; i < kCurveFlags - 1; ++i)
    if (flags[i] != 0 && flags[i] != 1) bValid = false;
  if (!bValid) std::copy(kDefaultCurveFlags.begin(), kDefaultCurveFlags.end(), flags);
  int nSelected = 0;
  for (int i = 0; i < kCurveFlags; ++i)
    if (flags[i] != 0 && ++nSelected > kMaxCurves) flags[i] = 0;
}

}  // namespace option_table
