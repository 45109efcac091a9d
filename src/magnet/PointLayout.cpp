#include "magnet/PointLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "magnet/CMagnet.h"
#include "platform/Exceptions.h"

namespace {

std::int64_t PolesOrZero(std::int32_t p) { return p < 0 ? 0 : p; }
std::uint32_t PolesAtLeastOne(std::int32_t p) { return p < 1 ? 1u : static_cast<std::uint32_t>(p); }

// ceil(x) as an int, for row and page arithmetic; NaN gives nFallback, the rest is clamped to
// a range no layout reaches.
int CeilToInt(double x, int nFallback) {
  if (std::isnan(x)) return nFallback;
  const double c = std::ceil(x);
  if (c < -1e9) return -1000000000;
  if (c > 1e9) return 1000000000;
  return static_cast<int>(c);
}

int ClampInt(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return static_cast<int>(std::clamp(v, lo, hi));
}

// The largest point index of the layout: F (kept inside int).
int LastPointIndex(const PointLayout& l) {
  return ClampInt(FieldValueCount(l), 0, std::numeric_limits<int>::max() - 1);
}

bool IsWholeTurnCircular(const PointLayout& l) {
  return PathLayoutGroup(l.type, l.nPathType) == LayoutGroup::kWholeTurn;
}
bool IsQuarterCircular(const PointLayout& l) {
  return PathLayoutGroup(l.type, l.nPathType) == LayoutGroup::kPerQuarter;
}

// The path window as a fraction of the path, or NaN when the path has no usable length.
double PathFraction(double dMm, double dLength) {
  if (!(dLength > 0.0) || !std::isfinite(dLength)) return std::nan("");
  return dMm / dLength;
}

// The wave window after the clamping of the page view.
void ClampedWaveWindow(const PointLayout& l, const ListWindows& w, std::uint32_t& nLower,
                       std::uint32_t& nUpper) {
  nLower = w.nWaveLower;
  nUpper = w.nWaveUpper;
  ClampWaveWindow(nLower, nUpper, HighestWaveIndex(l));
}

}  // namespace

PointLayout LayoutOfMagnet(const CMagnet& magnet, const TypeLayout& type) {
  PointLayout l;
  l.type = type;
  l.nPathType = magnet.m_nPathType;
  l.nPoints = magnet.m_nPoints;
  l.nPoles = magnet.m_nPoles;
  l.nResultCsys = magnet.m_nResultCsys;
  l.dPathLength = magnet.m_dPathLength;
  return l;
}

LayoutGroup PathLayoutGroup(const TypeLayout& type, int nPathType) {
  if (nPathType == 0 || type.group == LayoutGroup::kNone) return LayoutGroup::kWholePath;
  return type.group;
}

std::int64_t FieldValueCount(LayoutGroup group, std::uint32_t nPoints, std::int32_t nPoles) {
  const std::int64_t n = nPoints;
  switch (group) {
    case LayoutGroup::kPerPole: return PolesOrZero(nPoles) * n;
    case LayoutGroup::kPerQuarter: return 4 * n;
    case LayoutGroup::kNone:
    case LayoutGroup::kWholeTurn:
    case LayoutGroup::kWholePath: break;
  }
  return n;
}

std::int64_t FieldValueCount(const TypeLayout& type, int nPathType, std::uint32_t nPoints,
                             std::int32_t nPoles) {
  return FieldValueCount(PathLayoutGroup(type, nPathType), nPoints, nPoles);
}

std::int64_t ResultArraySize(const TypeLayout& type, int nPathType, std::uint32_t nPoints,
                             std::int32_t nPoles) {
  return FieldValueCount(type, nPathType, nPoints, nPoles) + 1;
}

std::uint32_t RoundFieldValuesToLayout(const TypeLayout& type, int nPathType, std::uint32_t d,
                                       std::int32_t nPoles) {
  switch (PathLayoutGroup(type, nPathType)) {
    case LayoutGroup::kPerPole: {
      const std::uint32_t p = PolesAtLeastOne(nPoles);
      return p * (d / p);
    }
    case LayoutGroup::kPerQuarter: return 4 * (d / 4);
    case LayoutGroup::kWholeTurn: return type.bAnyWholeTurnCount ? d : 2 * (d / 2);
    case LayoutGroup::kNone:
    case LayoutGroup::kWholePath: break;
  }
  return d;
}

std::uint32_t PointsFromFieldValues(const TypeLayout& type, int nPathType, std::uint32_t d,
                                    std::int32_t nPoles) {
  switch (PathLayoutGroup(type, nPathType)) {
    case LayoutGroup::kPerPole: return d / PolesAtLeastOne(nPoles);
    case LayoutGroup::kPerQuarter: return d / 4;
    case LayoutGroup::kNone:
    case LayoutGroup::kWholeTurn:
    case LayoutGroup::kWholePath: break;
  }
  return d;
}

std::uint32_t DefaultPointsForPathType(const TypeLayout& type, int nPathType, std::int32_t nPoles) {
  switch (PathLayoutGroup(type, nPathType)) {
    case LayoutGroup::kPerPole: return 360 / PolesAtLeastOne(nPoles);
    case LayoutGroup::kPerQuarter: return 90;
    case LayoutGroup::kWholeTurn: return 360;
    case LayoutGroup::kNone:
    case LayoutGroup::kWholePath: break;
  }
  return 100;
}

std::uint32_t CircularPointsFromFieldValues(const TypeLayout& type, std::uint32_t d,
                                            std::int32_t nPoles) {
  constexpr int kCircular = 1;
  const std::uint32_t n = PointsFromFieldValues(type, kCircular, d, nPoles);
  if (n != 0 || nPoles < 1 || PathLayoutGroup(type, kCircular) != LayoutGroup::kPerPole) return n;
  return std::max(1u, DefaultPointsForPathType(type, kCircular, nPoles));
}

std::uint32_t HighestWaveIndex(const PointLayout& l) {
  return HighestWaveIndex(PathLayoutGroup(l.type, l.nPathType), l.nPoints, l.nPoles, l.nResultCsys);
}

std::uint32_t HighestStoredOrder(const CMagnet& magnet, const TypeLayout& type, bool bLinear) {
  PointLayout l = LayoutOfMagnet(magnet, type);
  l.nPathType = bLinear ? 0 : 1;
  return HighestWaveIndex(l);
}

std::uint32_t HighestWaveIndex(LayoutGroup group, std::uint32_t nPoints, std::int32_t nPoles,
                               int nResultCsys) {
  const std::uint64_t n = nPoints;
  std::uint64_t nHighest = n / 2;
  switch (group) {
    case LayoutGroup::kPerQuarter: nHighest = 2 * n; break;
    case LayoutGroup::kPerPole:
      nHighest = nResultCsys == 1 ? n : n * static_cast<std::uint64_t>(PolesOrZero(nPoles)) / 2;
      break;
    case LayoutGroup::kNone:
    case LayoutGroup::kWholeTurn:
    case LayoutGroup::kWholePath: break;
  }
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(nHighest, 0xFFFFFFFFu));
}

void ClampWaveWindow(std::uint32_t& nLower, std::uint32_t& nUpper, std::uint32_t nHighest) {
  if (nUpper == 1000000 || nUpper == 0) nUpper = nHighest;
  if (nLower > nUpper) {
    nLower = 0;
    nUpper = nHighest;
  }
  if (nUpper > nHighest) nUpper = nHighest;
  // An empty window (the upper end clamped down to the lower one or below it, or a file's
  // equal ends) would draw no order: its lower end moves down with the upper one, to one below
  // it, as "Wave no. Limits" accepts only a lower end below the upper.
  if (nLower >= nUpper) nLower = nUpper > 0 ? nUpper - 1 : 0;
}

void LayOutResultArrays(CMagnet& magnet, const TypeLayout& type) {
  const PointLayout l = LayoutOfMagnet(magnet, type);
  const std::int64_t nValues = FieldValueCount(l);
  if (nValues + 1 > std::numeric_limits<std::int32_t>::max()) throw CInvalidArgException();
  const long nSize = static_cast<long>(nValues + 1);
  for (CDoubleArray& a : magnet.m_aResults) {
    a.SetSize(nSize);
    std::fill(a.Vector().begin(), a.Vector().end(), 0.0);
  }
  if (nValues == 0) return;  // a single point at the start of the path
  CDoubleArray& x = magnet.m_aResults[CMagnet::kAbscissa];
  const double dStep = l.nPathType != 0 ? 360.0 / static_cast<double>(nValues)
                                        : l.dPathLength / static_cast<double>(nValues);
  for (long i = 0; i < nSize; ++i) x[i] = dStep * static_cast<double>(i);
}

// ---------------------------------------------------------------------------------------------

bool IsValueTableKind(int nKind) {
  switch (nKind) {
    // clang-format off
    case 1: case 2: case 3: case 7: case 9: case 11: case 13: case 28: case 29: case 30:
      return true;
    default:
      return false;
      // clang-format on
  }
}

bool IsFourierListKind(int nKind) { return nKind >= 19 && nKind <= 22; }

bool IsListKind(int nKind) {
  return nKind == 0 || IsValueTableKind(nKind) || IsFourierListKind(nKind);
}

RowWindow ScreenRowWindow(const PointLayout& l, const ListWindows& w) {
  const int nLastPoint = LastPointIndex(l);
  double dFrom, dTo;  // the window in point indices before rounding up
  bool bDouble = false;
  if (l.nPathType == 0) {
    dFrom = PathFraction(w.dPathStart, l.dPathLength) * l.nPoints;
    dTo = PathFraction(w.dPathEnd, l.dPathLength) * l.nPoints;
  } else if (IsWholeTurnCircular(l)) {
    dFrom = w.dAngleStart / 360.0 * l.nPoints;
    dTo = w.dAngleEnd / 360.0 * l.nPoints;
  } else {
    const double np = static_cast<double>(l.nPoints) * static_cast<double>(l.nPoles);
    dFrom = w.dAngleStart / 360.0 * np;
    dTo = w.dAngleEnd / 360.0 * np;
    bDouble = IsQuarterCircular(l);
  }
  // A window end that is not a number (a path without length) opens the window fully.
  std::int64_t nFirst = CeilToInt(dFrom, 0);
  std::int64_t nLast = CeilToInt(dTo, nLastPoint);
  if (bDouble) {
    nFirst *= 2;
    nLast *= 2;
  }
  RowWindow r;
  r.nFirst = ClampInt(nFirst, 0, nLastPoint);
  r.nLast = ClampInt(nLast, 0, nLastPoint);
  if (r.nFirst > r.nLast) {
    r.nFirst = 0;
    r.nLast = nLastPoint;
  }
  return r;
}

int ScreenPageCount(int nKind, const PointLayout& l, const ListWindows& w) {
  double dRows = 0.0;
  int nPerPage = kScreenRowsPerPage;
  if (IsValueTableKind(nKind)) {
    if (l.nPathType == 0) {
      dRows = PathFraction(w.dPathEnd - w.dPathStart, l.dPathLength) * l.nPoints;
    } else {
      const double m = (w.dAngleEnd - w.dAngleStart) / 360.0;
      const double n = l.nPoints, p = l.nPoles;
      if (IsWholeTurnCircular(l))
        dRows = n * m + 8;
      else if (IsQuarterCircular(l))
        dRows = 2 * n * m * p + 8;
      else
        dRows = n * m * p + 8;
    }
  } else if (IsFourierListKind(nKind)) {
    std::uint32_t nLower, nUpper;
    ClampedWaveWindow(l, w, nLower, nUpper);
    dRows = static_cast<double>(nUpper) - static_cast<double>(nLower) + 1.0;
    nPerPage = kScreenFourierRowsPerPage;
  } else {
    return 1;
  }
  return std::max(1, CeilToInt(dRows / nPerPage, 1));
}

int PrintRowsPerPage(int nKind) { return IsFourierListKind(nKind) ? 38 : 80; }

PrintRows PrintRowRange(int nKind, const PointLayout& l, const ListWindows& w) {
  std::int64_t nFirst = 0, nCount = 1, nLastRow = 0;
  if (IsFourierListKind(nKind)) {
    std::uint32_t nLower, nUpper;
    ClampedWaveWindow(l, w, nLower, nUpper);
    nFirst = nLower;
    nCount = static_cast<std::int64_t>(nUpper) - nLower + 1;
    nLastRow = std::min<std::int64_t>(HighestWaveIndex(l), std::numeric_limits<int>::max() - 1);
  } else {
    nLastRow = LastPointIndex(l);
    if (l.nPathType == 0) {
      const double dWindow = PathFraction(w.dPathEnd - w.dPathStart, l.dPathLength) * l.nPoints;
      nCount = static_cast<std::int64_t>(CeilToInt(dWindow, static_cast<int>(nLastRow))) + 1;
      nFirst = CeilToInt(PathFraction(w.dPathStart, l.dPathLength) * l.nPoints, 0);
    } else {
      const double m = (w.dAngleEnd - w.dAngleStart) / 360.0 * l.nPoints;
      const double dStart = w.dAngleStart / 360.0 * l.nPoints;
      const double p = l.nPoles;
      if (IsWholeTurnCircular(l)) {
        nCount = static_cast<std::int64_t>(CeilToInt(m, 0)) + 1;
        nFirst = CeilToInt(dStart, 0);
      } else if (IsQuarterCircular(l) && l.type.bNearestPrintRows) {
        // Each end of the window at its nearest point of the 4N + 1 (the doubled start of the
        // others begins on an even index and runs one row past the end).
        const double dPer = 4.0 * l.nPoints / 360.0;
        const double dFirst = std::round(w.dAngleStart * dPer);
        const double dLast = std::min(std::round(w.dAngleEnd * dPer), 4.0 * l.nPoints);
        nFirst = std::isfinite(dFirst) ? static_cast<std::int64_t>(std::max(dFirst, 0.0)) : 0;
        nCount = std::isfinite(dLast) && dLast >= static_cast<double>(nFirst)
                     ? static_cast<std::int64_t>(dLast) - nFirst + 1
                     : 0;
      } else if (IsQuarterCircular(l)) {
        nCount = static_cast<std::int64_t>(CeilToInt(2 * p * m, 0)) + 1;
        nFirst = 2 * static_cast<std::int64_t>(CeilToInt(dStart * p, 0));
      } else {
        nCount = static_cast<std::int64_t>(CeilToInt(p * m, 0)) + 1;
        nFirst = CeilToInt(dStart * p, 0);
      }
    }
  }
  // Keep every printed row inside the arrays; a window that holds no row prints them all.
  if (nCount < 1 || nFirst > nLastRow) {
    nFirst = 0;
    nCount = nLastRow + 1;
  } else if (nFirst < 0) {
    nFirst = 0;
  }
  nCount = std::min(nCount, nLastRow - nFirst + 1);
  PrintRows r;
  r.nFirst = static_cast<int>(nFirst);
  r.nCount = static_cast<int>(nCount);
  return r;
}

int PrintPageCount(int nKind, const PointLayout& l, const ListWindows& w) {
  if (nKind == 0 || !IsListKind(nKind)) return 1;
  const PrintRows rows = PrintRowRange(nKind, l, w);
  const int nPerPage = PrintRowsPerPage(nKind);
  return std::max(1, (rows.nCount + nPerPage - 1) / nPerPage);
}

RowWindow PrintPageRows(const PrintRows& rows, int nPage, int nPages, int nRowsPerPage) {
  RowWindow r;
  const std::int64_t nFrom = rows.nFirst + static_cast<std::int64_t>(nRowsPerPage) * (nPage - 1);
  const std::int64_t nTo = nPage < nPages
                               ? rows.nFirst + static_cast<std::int64_t>(nRowsPerPage) * nPage - 1
                               : static_cast<std::int64_t>(rows.nFirst) + rows.nCount - 1;
  r.nFirst = ClampInt(nFrom, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  r.nLast = ClampInt(nTo, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return r;
}
