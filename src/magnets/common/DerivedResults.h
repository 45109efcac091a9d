// Derived results of a computed field path, shared by every magnet type.
//
// From the abscissa and the three field components (result arrays 0 to 3) they rebuild the
// field sum, the plane magnitudes, the field angles Alpha, Beta, Gamma, the integrals and
// maxima of the magnitudes, and the Fourier results: real Fourier coefficients with the
// harmonic distortion on the circular path, the Fourier transform with its wave numbers on the
// straight path. Every result comes from arrays 0 to 3 alone, so a loaded file (which stores
// only those) shows the same results as the computation that produced it.
//
// Integrals use the segment rule: the exact integral of the straight line through the two
// end values of a segment (the trapezoid), evaluated in slope-intercept form.
#pragma once

#include <cstdint>

#include "magnet/CMagnet.h"
#include "magnets/common/PathComputation.h"
#include "platform/CArray.h"

// How the integral of a component along the path treats signs.
enum class IntegralRule {
  // Integrate |B| point by point: the trapezoid of the magnitudes (a segment from +1 to -1
  // adds the mean magnitude times its width).
  kMagnitudes,
  // Integrate the signed values and take the magnitude per segment (a segment from +1 to -1
  // adds 0); the axially multipolar cylinder does this on the circular path.
  kSignedSegments,
};

// Where a magnet type keeps its derived results (its own members).
struct DerivedResultTargets {
  double* pIntegral = nullptr;           // 4 values: |B1|, |B2|, |B3|, |Bsum|
  double* pMaximum = nullptr;            // 4 values
  CDoubleArray* pFourier = nullptr;      // 8 arrays: [2c] a or Re, [2c + 1] b or Im
  CDoubleArray* pWaveNumbers = nullptr;  // straight path; may be null
  double* pDistortion = nullptr;         // 4 values, circular path; may be null
  // The force a stage after the passes computes (plates, counter-magnet); may be null. A reset
  // clears it like every derived value; an evaluation leaves it, so a loaded force stays.
  double* pForce = nullptr;
};

// The exact integral of the straight line through (x0, y0) and (x1, y1) from x0 to x1, in
// slope-intercept form. A segment of zero width has no area (0), never NaN; where the form is
// not finite (a step so short that the slope overflows) the area is the trapezoid
// (x1 - x0)(y0 + y1)/2 it equals, which divides by nothing.
double SegmentArea(double x0, double x1, double y0, double y1);

// Angle of the pair (first, second) in degrees, measured from the first component, in
// [-180, 180]: negative when second < 0 (a second below 1e-12 in magnitude counts as 0).
// CMagnet::kNoAngle when the magnitude of the pair is not above 1e-12.
double FieldAngle(double first, double second);

// Arrays 4 to 10 (Bsum, Alpha, Beta, Gamma, B12, B13, B23) resized to nPoints and filled from
// arrays 1 to 3; integrals and maxima of |B1|, |B2|, |B3|, |Bsum| over the points 0 .. nPoints-1
// (the maximum never looks at point 0). Reads arrays 0 to 3 bounds-checked.
void EvaluateFieldResults(CDoubleArray* aResults, long nPoints, IntegralRule rule,
                          double* pIntegral, double* pMaximum);

// Real Fourier coefficients of B1, B2, B3, Bsum over the period dPeriod (rad) with the base
// frequency dBase: for every order f = 0 .. nOrders-1,
//   a[f] = (2/T) * integral of B cos(f w0 theta), b[f] = (2/T) * integral of B sin(f w0 theta)
// by the segment rule over the samples 0 .. nSamples-1 (abscissa in degrees, taken as radians).
// The eight arrays are resized to nOrders first.
void EvaluateCircularFourier(const CDoubleArray* aResults, long nSamples, long nOrders,
                             double dPeriod, double dBase, CDoubleArray* aFourier);

// Harmonic distortion in percent of one component from its coefficient arrays: the share of
// every order above the fundamental (the first order from 1 on with amplitude > 1e-8, else 0)
// in the root of the summed squares from the fundamental on; 0 when that root is <= 1e-10.
double HarmonicDistortion(const CDoubleArray& a, const CDoubleArray& b);

// Fourier transform of B1, B2, B3, Bsum on the straight path of length dLength (mm) at the wave
// numbers k_m = 2 pi m / L, m = 0 .. nOrders-1:
//   Re[m] = (1/2pi) * integral of B cos(k s) ds,  Im[m] = -(1/2pi) * integral of B sin(k s) ds
// over the points 0 .. nPoints-1. Resizes the eight arrays and the wave numbers to nOrders.
void EvaluateLinearFourier(const CDoubleArray* aResults, long nPoints, long nOrders, double dLength,
                           CDoubleArray* aFourier, CDoubleArray* pWaveNumbers);

// The circular-path evaluation of a magnet, in full.
struct CircularEvaluation {
  CircleLayout layout = CircleLayout::kPerPoleMirrored;
  std::int64_t nPoints = 0;    // R, the field points of the layout (F + 1: p*N + 1, 4*N + 1, N + 1)
  std::uint32_t nPerPole = 0;  // N as the layout counts it (per pole, quarter turn or turn)
  std::int32_t nPoles = 0;     // p
  double dPathLength = 0.0;    // mm, stored in CMagnet::m_dPathLength
  IntegralRule rule = IntegralRule::kMagnitudes;
};

// The evaluation of a magnet of the given circle layout whose class holds the radius of its
// circular path (m_dMeasRadius): its N and p, the F + 1 points of the turn and the circle's
// length m_dMeasRadius * kPathCircleFactor.
template <class Magnet>
CircularEvaluation CircleOf(const Magnet& m, CircleLayout layout, IntegralRule rule) {
  CircularEvaluation circle;
  circle.layout = layout;
  circle.nPerPole = m.m_nPoints;
  circle.nPoles = m.m_nPoles;
  circle.nPoints = CircleFieldValues(layout, m.m_nPoints, m.m_nPoles) + 1;
  circle.dPathLength = m.m_dMeasRadius * Magnet::kPathCircleFactor;
  circle.rule = rule;
  return circle;
}

// The same for the per-pole layout (p*N + 1 points).
template <class Magnet>
CircularEvaluation PerPoleCircleOf(const Magnet& m, IntegralRule rule) {
  return CircleOf(m, CircleLayout::kPerPoleMirrored, rule);
}

// Common part, then the Fourier coefficients and distortions. Per-pole layouts by the result
// coordinates: cylindrical over two pole pitches (N + 1 orders of p/2 periods per turn),
// Cartesian over the whole turn (floor(p*N/2) + 1 orders); one pole on cylindrical results (also
// on the quarter turn) holds only twice the value at point 0 in order 0. The quarter turn: its
// 4N + 1 points, 2N + 1 orders, cylindrical over two pole pitches; the whole turn over the turn
// in both coordinates, floor(N/2) + 1 orders (orders 0 .. floor(F/2) of the F + 1 points).
void EvaluateCircularResults(CMagnet& magnet, const CircularEvaluation& circle,
                             const DerivedResultTargets& targets);

// Common part, then the Fourier transform and the wave numbers over the N + 1 points of the
// straight path of length dPathLength (stored in CMagnet::m_dPathLength). The distortions
// are left as they are.
void EvaluateLinearResults(CMagnet& magnet, std::uint32_t nIntervals, double dPathLength,
                           IntegralRule rule, const DerivedResultTargets& targets);

// What ResetResults leaves of the derived results for the magnet's path settings, N and p:
// integrals, maxima and distortions 0, the Fourier arrays sized to orders 0 .. HighestWaveIndex
// of the layout and the wave numbers to N + 1 (circular path) or floor(N/2) + 1 (straight
// path), every entry 0, and the force 0. Null wave numbers, distortions or force are left alone.
void ClearDerivedResults(const CMagnet& magnet, const TypeLayout& type,
                         const DerivedResultTargets& targets);
