// The images of a magnet between two parallel ideal soft-magnetic plates (infinite
// permeability), shared by the cuboids and the ring segments.
//
// A plate acts as the mirror image of every magnetic charge in its plane, with the opposite
// sign (the limit of infinite permeability of the image at a permeable half-space, the magnetic
// analogue of the dielectric one in J. D. Jackson, Classical Electrodynamics, 3rd ed., Wiley,
// 1999, section 4.4). Between two plates at zTop and zBottom the images are mirrored again and
// again, as between facing mirrors, and they fall into two families that repeat along z with the
// period P = 2 (zTop - zBottom): the magnet itself moved by k P (k != 0), and its mirror image in
// the top plane moved by k P (every k). A body symmetric about its mid-plane and magnetised along z
// between plates at equal distances (the ring segments; the cuboids magnetised along z) is its
// own mirror image moved by P / 2, so its images are the body moved by j P / 2, j != 0.
//
// Each family is a lattice sum  S = sum_{k >= k0} f(k), f(t) the field at the point of the copy
// moved by t periods (upwards or downwards). A copy with a net moment adds ~ 1/k^3, so the
// series is summed in two parts: the copies k0 .. K-1 one by one, and the tail from K on in
// closed form by the Euler-Maclaurin formula (NIST Handbook of Mathematical Functions, Cambridge
// University Press, 2010, 2.10.1)
//   sum_{k >= K} f(k) = integral_K^inf f(t) dt + f(K)/2 - sum_j B_2j / (2j)! f^(2j-1)(K) + R,
// the integral in closed form (a uniformly charged body: the copies smeared along z) and the
// derivatives exact from a Taylor series of f at K (TaylorSeries.h). f is analytic along the
// tail, with its singularities (where a copy would meet the point) a distance of about K - k0
// periods away, so the terms fall like (2 pi (K - k0))^-2j; K grows until the last term used is
// below the tolerance. The sum stops at its cap only when a tail would not settle by then; the
// value is then reported short of its accuracy (PointBudget.h), whoever sums it: a field value,
// a cell of a force, an integrand.
//
// Both plates at the same distance from a magnet that is symmetric about its mid-plane (as
// every magnet with two plates here is) pull it with equal and opposite forces: the images of
// the one plate are those of the other mirrored in the mid-plane. Their net force is 0
// (BothPlatesPull), and no force stage runs.
#pragma once

#include <array>
#include <cmath>

#include "numerics/PointBudget.h"

namespace image_lattice {

// The net force (N) of two plates on a magnet symmetric about the mid-plane between them.
inline constexpr double kBothPlatesPull = 0.0;

// Taylor coefficients of f at the start K of a tail: c[n] = f^(n)(K) / n!, n = 0 .. kOrder.
// A series costs about the square of its order; at the fifth order a tail settles a copy or so
// later than at the ninth but costs less than half as much (the cuboids between two plates
// 15 to 35 percent faster, their deviations no larger).
inline constexpr int kOrder = 5;
using Coefficients = std::array<double, kOrder + 1>;

// The copies one by one before a tail may start at most (the cap of the series).
inline constexpr int kMaxDirectCopies = 64;

struct TailSum {
  double dValue = 0.0;
  double dError = 0.0;  // estimate of the error: the size of the last terms used
};

// sum_{k >= K} f(k) from integral_K^inf f and the Taylor coefficients c[n] = f^(n)(K) / n!,
// n = 0 .. N (N odd, 3 .. 9): the terms up to f^(N)(K) and an estimate of the error.
template <std::size_t M>
TailSum EulerMaclaurinTail(double dIntegral, const std::array<double, M>& c) {
  constexpr int N = static_cast<int>(M) - 1;
  static_assert(N % 2 == 1 && N >= 3 && N <= 9, "an odd order from 3 to 9");
  // B2/2 = 1/12, B4/4 = -1/120, B6/6 = 1/252, B8/8 = -1/240, B10/10 = 1/132 (f^(2j-1)(K) =
  // (2j-1)! c[2j-1], so each term is B_2j/(2j) c[2j-1]).
  constexpr double kDivisor[5] = {12.0, 120.0, 252.0, 240.0, 132.0};
  double t[5] = {};
  TailSum s;
  s.dValue = dIntegral + 0.5 * c[0];
  for (int j = 0; 2 * j + 1 <= N; ++j) {
    t[j] = c[2 * j + 1] / kDivisor[j];
    s.dValue = j % 2 == 0 ? s.dValue - t[j] : s.dValue + t[j];
  }
  // The last term used bounds what follows while the terms fall; from the seventh order on the
  // one before it is weighed in too, a quarter of it.
  const int last = (N - 1) / 2;
  s.dError =
      N >= 7 ? std::fmax(std::fabs(t[last]), 0.25 * std::fabs(t[last - 1])) : std::fabs(t[last]);
  return s;
}

struct LatticeSum {
  double dValue = 0.0;
  bool bConverged = true;  // false: a tail did not settle before the cap (kMaxDirectCopies)
};

// The sums of M lattices at once (the components of one field): copy(k) gives the M values
// f(k), tailAt(K) the M TailSums from K on. The tail starts at kFirst + nNear and moves out one
// copy at a time while an error estimate is above dTolerance; every sum takes the copies up to
// the same K. (The ring segments, which integrate their copies over source angles, take the
// tail alone and choose its start by a rule of their own, with this cap: their field source,
// magnets/segments/AxSeg/AxSegField.cpp, says why.)
template <std::size_t M, class Copy, class TailAt>
std::array<LatticeSum, M> SumLattices(int kFirst, int nNear, double dTolerance, Copy&& copy,
                                      TailAt&& tailAt) {
  std::array<double, M> direct{};
  const auto add = [&](int k) {
    const std::array<double, M> f = copy(k);
    for (std::size_t i = 0; i < M; ++i) direct[i] += f[i];
  };
  int k = kFirst;
  for (; k < kFirst + nNear; ++k) add(k);
  for (;;) {
    const std::array<TailSum, M> tail = tailAt(k);
    bool settled = true;
    for (std::size_t i = 0; i < M; ++i)
      settled = settled && (tail[i].dError <= dTolerance || !std::isfinite(tail[i].dValue));
    // The cap: the series is not summed to its tolerance, and the value using it is told so.
    const bool capped = !settled && k - kFirst >= kMaxDirectCopies;
    // A cancel ends the sum at once (a copy sums every pole; the value is thrown away).
    if (settled || capped || PointCancelled()) {
      std::array<LatticeSum, M> out;
      for (std::size_t i = 0; i < M; ++i) {
        out[i].dValue = direct[i] + tail[i].dValue;
        out[i].bConverged = !capped;
      }
      if (capped) ReportShortOfAccuracy();
      return out;
    }
    add(k);
    ++k;
  }
}

// sum_{k >= kFirst} f(k) to dTolerance. copy(k) is f(k); tailAt(K) the TailSum from K on.
// The tail starts at kFirst + nNear and moves out one copy at a time while its error estimate
// is above dTolerance.
template <class Copy, class TailAt>
LatticeSum SumLattice(int kFirst, int nNear, double dTolerance, Copy&& copy, TailAt&& tailAt) {
  return SumLattices<1>(
      kFirst, nNear, dTolerance, [&](int k) { return std::array<double, 1>{copy(k)}; },
      [&](int K) { return std::array<TailSum, 1>{tailAt(K)}; })[0];
}

}  // namespace image_lattice
