// Fourier sums of four real sequences at once, two ways. Equally spaced samples: the discrete
// Fourier transform, one sequence in each lane of a Lanes<4> (each lane on its own: no lane
// touches another), of any length whose prime factors are at most kLargestRadix, by the
// mixed-radix algorithm of J. W. Cooley, J. W. Tukey, "An algorithm for the machine calculation
// of complex Fourier series", Math. Comp. 19 (1965) 297-301, with butterflies of their own for
// the radices 2, 3, 4 and 5 (RealQuadTransform). Any samples: the sums order by order
// (OrderSums).
#pragma once

#include <cstddef>
#include <vector>

#include "numerics/Lanes.h"

namespace numerics {

// A complex value in each of four lanes. Aligned for the wider instructions: the baseline build
// aligns a Lanes<4> to 16 bytes only.
struct alignas(32) QuadComplex {
  Lanes<4> re, im;
};

// The largest prime factor of a transform length taken: a factor p costs p multiplications per
// value and stage; a length with a larger one keeps the order-by-order sums.
inline constexpr std::size_t kLargestRadix = 61;

struct Twiddle {
  double w[2];  // cos, sin
};

// The factors of a transform's length and its twiddles e^(2 pi i k / M).
struct TransformPlan {
  std::size_t nLength = 0;
  std::vector<std::size_t> factors;
  std::vector<Twiddle> twiddle;
};

// The transform X_f = sum_j y_j e^(2 pi i f j / M) of M real values in each lane. An even M
// takes the even and the odd values as the real and the imaginary parts of M/2 complex ones,
// one complex transform Z of length N = M/2, and the spectra E of the even and O of the odd
// values taken apart again, lane by lane: E_f = (Z_f + conj Z_(N-f)) / 2,
// O_f = (Z_f - conj Z_(N-f)) / 2i, X_f = E_f + e^(2 pi i f / M) O_f. An odd M takes M complex
// values of imaginary part 0.
class RealQuadTransform {
 public:
  // false when the length has a prime factor above kLargestRadix.
  bool Plan(std::size_t nLength);

  // values[j], j = 0 .. M-1, in; X_f for f = 0 .. orders-1 (f taken modulo M) into
  // sums[8 f + 2 k] (real part, lane k) and [8 f + 2 k + 1] (imaginary part).
  void Run(const std::vector<Lanes<4>>& values, std::size_t orders, double* sums);

 private:
  std::size_t m_nLength = 0;
  bool m_bHalved = false;
  bool m_bPlanned = false;
  TransformPlan m_complex;
  std::vector<Twiddle> m_turn;  // e^(2 pi i k / M)
  std::vector<QuadComplex> m_in, m_out;
};

// sum_j w_kj e^(i f dBase x_j) over the n samples at the abscissae x, for the four weighted
// sequences w_k = weighted[k] and every order f < orders: the real part into sums[8 f + 2 k],
// the imaginary part into [8 f + 2 k + 1]. The cosines and sines of order f + 1 from those of
// order f by the angle addition, one rotation per sample instead of two calls of the
// trigonometric functions; the samples four at a time. Built once more for processors with
// wider vector instructions (VECTOR_CLONES).
void OrderSums(const double* x, std::size_t n, const double* const weighted[4], double dBase,
               std::size_t orders, double* sums);

}  // namespace numerics
