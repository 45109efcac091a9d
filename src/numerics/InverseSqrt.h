// 1/sqrt(x) for a positive finite x by multiplications alone: the estimate from the bit pattern
// (within 3.5 %) refined by four Newton steps y (3/2 - x y^2 / 2) (to a few units of the last
// place); the estimate as analysed in C. Lomont, "Fast inverse square root", Purdue University,
// 2003. A loop over it turns into vector instructions without a square root or a division; the
// loops of the cylinder, sensor and bow kernels that take it owe their bits to it. A square root
// itself is std::sqrt, or LaneSqrt on vectors (numerics/Lanes.h).
#pragma once

#include <bit>
#include <cstdint>

inline double NewtonInverseSqrt(double x) {
  double g = std::bit_cast<double>(std::int64_t{0x5fe6eb50c7b537a9} -
                                   (std::bit_cast<std::int64_t>(x) >> 1));
  const double half = 0.5 * x;
  g *= 1.5 - half * g * g;
  g *= 1.5 - half * g * g;
  g *= 1.5 - half * g * g;
  g *= 1.5 - half * g * g;
  return g;
}
