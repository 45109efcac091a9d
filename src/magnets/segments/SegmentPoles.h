// The pole table of the ring-segment magnets: up to eight poles of one ring, each with its own
// start and end angle and polarity, and the sum over the poles of an integral over each pole's
// angular range, as their field models need it.
//
// The classes keep the table as the document stores it: element k = 1 .. 8 of the start and
// end angles (degrees) and of the polarities (+1 north, -1 south); element 0 is not used. The
// field models take a copy in radians (SegmentPoles), which a field function may capture, so
// that the worker threads of a computation read no member of the magnet.
//
// Users: the segment family (SegmentMagnet.h, SegmentInput.h) and the field models of the
// segment types.
#pragma once

#include <cmath>
#include <numbers>
#include <type_traits>

#include "magnets/common/InputLimits.h"
#include "magnets/common/PathGeometry.h"
#include "numerics/KronrodIntegrator.h"
#include "platform/CArray.h"

using CIntArray = CArray<int, int>;

// The most poles a segment magnet holds, and the size of its pole tables (element 0 unused).
inline constexpr int kMaxSegmentPoles = 8;
inline constexpr int kSegmentPoleTableSize = kMaxSegmentPoles + 1;

// The ranges of the dialogs (and so of the records): 1 to 8 poles, every pole's start and end
// angle from 0 to 360 degrees.
inline constexpr ValueRange kSegmentPoleCount{1, kMaxSegmentPoles};
inline constexpr ValueRange kSegmentAngle{0, 360};
// The measuring circle: radius 1e-6 to 1e6 mm, height within +-1e6 mm.
inline constexpr CirclePathLimits kSegmentCircle{input_limits::kLength, input_limits::kCoordinate};

// Poles 1 .. nPoles of a magnet, in radians, with their polarity as a sign.
struct SegmentPoles {
  int nPoles = 0;
  double dStart[kSegmentPoleTableSize] = {};  // rad
  double dEnd[kSegmentPoleTableSize] = {};    // rad
  double dSign[kSegmentPoleTableSize] = {};   // +1 north, -1 south
};

// The table of a magnet: p kept to 0 .. 8; angles converted with pi = acos(-1); a polarity of
// +1 is north, any other value south (as the dialogs show it).
SegmentPoles SegmentPolesOf(int nPoles, const CDoubleArray& aStartDeg, const CDoubleArray& aEndDeg,
                            const CIntArray& aPolarity);

// The walls of the poles of the ring Ri .. Ro, -h/2 <= z <= h/2 that the guard of the field
// points tests: every pole's inner walls, then its outer walls, each over the pole's angles (an
// inner radius of 0: the axis between the faces, where the poles meet).
std::vector<GuardWall> SegmentGuardWalls(const SegmentPoles& poles, double Ri, double Ro, double h);

// The side faces of the poles of that ring as the sheets the guard of the field points tests:
// every pole's start face, then its end face (one at 360 degrees at the angle 0), each over the
// ring's radii and height, a point on one taking the limit of its side; a point exactly on a
// face that lies in the plane of another pole's face (where two poles meet, inside the
// material) takes the mean of both sides.
std::vector<GuardSheet> SegmentSheets(const SegmentPoles& poles, double Ri, double Ro, double h);

// The default table of a new magnet: nine elements each, all angles 0, polarity element 0 = 0
// and elements 1 .. 8 = +1, -1, +1, ... (north first).
void SetDefaultPoleTable(CDoubleArray& aStart, CDoubleArray& aEnd, CIntArray& aPolarity);

// The first pole table entry (1 .. nPoles) that a loaded record cannot hold, 0 when none: an
// angle that is not finite or lies outside 0 .. 360 degrees, a pole without width, poles that
// do not ascend or overlap, a polarity other than +1 or -1.
int FirstBadPole(int nPoles, const CDoubleArray& aStartDeg, const CDoubleArray& aEndDeg,
                 const CIntArray& aPolarity);

// sum over the poles k of  sign_k * dScale * integral over [start_k, end_k] of
// kernelSum(phiSrc, centre_k) dphiSrc,  each pole by the Gauss-Kronrod rule to dAccuracy (in the
// units of the result), its range cut at the field point's angle phi where that falls inside it.
// centre_k is the pole's middle angle (the direction of a homogeneously magnetised pole).
// kernelSum returns a double, or a Vec3 of components integrated together (each to
// dAccuracy). `thin`: a thin part of the ring seen from the field point (IntegrateKronrod).
template <class KernelSum>
auto IntegrateSegmentPoles(const SegmentPoles& poles, double dScale, double dAccuracy, double phi,
                           KernelSum&& kernelSum, const ThinPart& thin = {}) {
  using T = decltype(kernelSum(0.0, 0.0));
  T field{};
  for (int k = 1; k <= poles.nPoles; ++k) {
    const double lo = poles.dStart[k], hi = poles.dEnd[k];
    if (!(hi > lo)) continue;
    const double centre = 0.5 * (lo + hi);
    const double scale = poles.dSign[k] * dScale;
    // The field point's angle nearest the pole: where the kernels peak.
    const double peak = NearestAngle(lo, hi, phi);
    if constexpr (std::is_same_v<T, double>) {
      field += IntegrateKronrod(
                   lo, hi, dAccuracy, std::numbers::pi / 4.0, {peak},
                   [&](double phiSrc) { return kernelSum(phiSrc, centre) * scale; }, thin)
                   .dValue;
    } else {
      const Vec3 v = IntegrateKronrod3(
                         lo, hi, dAccuracy, std::numbers::pi / 4.0, {peak},
                         [&](double phiSrc) {
                           Vec3 t = kernelSum(phiSrc, centre);
                           for (int c = 0; c < 3; ++c) t[c] *= scale;
                           return t;
                         },
                         thin)
                         .value;
      for (int c = 0; c < 3; ++c) field[c] += v[c];
    }
  }
  return field;
}
