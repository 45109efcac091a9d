#include "numerics/FourierTransform.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace numerics {

namespace {

constexpr double kPi = std::numbers::pi;

// Orders whose cosines and sines are taken afresh instead of from the previous order, so the
// rounding of the angle-addition step cannot build up over many orders.
constexpr long kFreshTrigEvery = 128;

[[gnu::always_inline]] inline QuadComplex Times(const QuadComplex& a, const Twiddle& t) {
  return {a.re * t.w[0] - a.im * t.w[1], a.re * t.w[1] + a.im * t.w[0]};
}
[[gnu::always_inline]] inline QuadComplex Plus(const QuadComplex& a, const QuadComplex& b) {
  return {a.re + b.re, a.im + b.im};
}
[[gnu::always_inline]] inline QuadComplex Minus(const QuadComplex& a, const QuadComplex& b) {
  return {a.re - b.re, a.im - b.im};
}
// a + i b and a - i b.
[[gnu::always_inline]] inline QuadComplex PlusI(const QuadComplex& a, const QuadComplex& b) {
  return {a.re - b.im, a.im + b.re};
}
[[gnu::always_inline]] inline QuadComplex MinusI(const QuadComplex& a, const QuadComplex& b) {
  return {a.re + b.im, a.im - b.re};
}

// The butterflies of radix p over the p sub-transforms of length m in out (out[u + q m]),
// stride: the step of the twiddles of this stage in the plan's table.
[[gnu::always_inline]] inline void Radix2(const TransformPlan& plan, QuadComplex* out,
                                          std::size_t stride, std::size_t m) {
  for (std::size_t u = 0; u < m; ++u) {
    const QuadComplex a = out[u];
    const QuadComplex b = Times(out[u + m], plan.twiddle[u * stride]);
    out[u] = Plus(a, b);
    out[u + m] = Minus(a, b);
  }
}

// With W = e(2 pi i / 3): X0 = t0 + s, X1,2 = t0 - s/2 +- i sin(2 pi/3) d, s = t1 + t2,
// d = t1 - t2.
[[gnu::always_inline]] inline void Radix3(const TransformPlan& plan, QuadComplex* out,
                                          std::size_t stride, std::size_t m) {
  const double sine = plan.twiddle[plan.nLength / 3].w[1];
  for (std::size_t u = 0; u < m; ++u) {
    const QuadComplex t0 = out[u];
    const QuadComplex t1 = Times(out[u + m], plan.twiddle[u * stride]);
    const QuadComplex t2 = Times(out[u + 2 * m], plan.twiddle[2 * u * stride]);
    const QuadComplex sum = Plus(t1, t2);
    const QuadComplex dif{(t1.re - t2.re) * sine, (t1.im - t2.im) * sine};
    const QuadComplex mid{t0.re - 0.5 * sum.re, t0.im - 0.5 * sum.im};
    out[u] = Plus(t0, sum);
    out[u + m] = PlusI(mid, dif);
    out[u + 2 * m] = MinusI(mid, dif);
  }
}

// The quarter period's factor is i: X = t0 + i^q t1 + (-1)^q t2 + (-i)^q t3.
[[gnu::always_inline]] inline void Radix4(const TransformPlan& plan, QuadComplex* out,
                                          std::size_t stride, std::size_t m) {
  for (std::size_t u = 0; u < m; ++u) {
    const QuadComplex t0 = out[u];
    const QuadComplex t1 = Times(out[u + m], plan.twiddle[u * stride]);
    const QuadComplex t2 = Times(out[u + 2 * m], plan.twiddle[2 * u * stride]);
    const QuadComplex t3 = Times(out[u + 3 * m], plan.twiddle[3 * u * stride]);
    const QuadComplex s02 = Plus(t0, t2), d02 = Minus(t0, t2);
    const QuadComplex s13 = Plus(t1, t3), d13 = Minus(t1, t3);
    out[u] = Plus(s02, s13);
    out[u + m] = PlusI(d02, d13);
    out[u + 2 * m] = Minus(s02, s13);
    out[u + 3 * m] = MinusI(d02, d13);
  }
}

// With W = e(2 pi i / 5), c_k + i s_k = W^k: the sums and differences of t1, t4 and of t2, t3.
[[gnu::always_inline]] inline void Radix5(const TransformPlan& plan, QuadComplex* out,
                                          std::size_t stride, std::size_t m) {
  const Twiddle w1 = plan.twiddle[plan.nLength / 5], w2 = plan.twiddle[2 * plan.nLength / 5];
  const double c1 = w1.w[0], s1 = w1.w[1], c2 = w2.w[0], s2 = w2.w[1];
  for (std::size_t u = 0; u < m; ++u) {
    const QuadComplex t0 = out[u];
    const QuadComplex t1 = Times(out[u + m], plan.twiddle[u * stride]);
    const QuadComplex t2 = Times(out[u + 2 * m], plan.twiddle[2 * u * stride]);
    const QuadComplex t3 = Times(out[u + 3 * m], plan.twiddle[3 * u * stride]);
    const QuadComplex t4 = Times(out[u + 4 * m], plan.twiddle[4 * u * stride]);
    const QuadComplex s14 = Plus(t1, t4), d14 = Minus(t1, t4);
    const QuadComplex s23 = Plus(t2, t3), d23 = Minus(t2, t3);
    const QuadComplex a1{t0.re + c1 * s14.re + c2 * s23.re, t0.im + c1 * s14.im + c2 * s23.im};
    const QuadComplex a2{t0.re + c2 * s14.re + c1 * s23.re, t0.im + c2 * s14.im + c1 * s23.im};
    // b1 = s1 d14 + s2 d23, b2 = s2 d14 - s1 d23; X1,4 = a1 +- i b1, X2,3 = a2 +- i b2.
    const QuadComplex b1{s1 * d14.re + s2 * d23.re, s1 * d14.im + s2 * d23.im};
    const QuadComplex b2{s2 * d14.re - s1 * d23.re, s2 * d14.im - s1 * d23.im};
    out[u] = Plus(t0, Plus(s14, s23));
    out[u + m] = PlusI(a1, b1);
    out[u + 4 * m] = MinusI(a1, b1);
    out[u + 2 * m] = PlusI(a2, b2);
    out[u + 3 * m] = MinusI(a2, b2);
  }
}

[[gnu::always_inline]] inline void RadixP(const TransformPlan& plan, QuadComplex* out,
                                          std::size_t stride, std::size_t p, std::size_t m) {
  QuadComplex scratch[kLargestRadix];
  const std::size_t length = plan.nLength;
  for (std::size_t u = 0; u < m; ++u) {
    for (std::size_t q = 0; q < p; ++q) scratch[q] = out[u + q * m];
    for (std::size_t q2 = 0; q2 < p; ++q2) {
      // The exponent of twiddle q1 is q1 (u + q2 m) stride, modulo M.
      const std::size_t step = (u + q2 * m) * stride % length;
      QuadComplex sum = scratch[0];
      std::size_t k = 0;
      for (std::size_t q1 = 1; q1 < p; ++q1) {
        k += step;
        if (k >= length) k -= length;
        sum = Plus(sum, Times(scratch[q1], plan.twiddle[k]));
      }
      out[u + q2 * m] = sum;
    }
  }
}

// The transform of length M / stride of in[0], in[stride], ... into out, by the plan's factors
// from nFactor on (decimation in time: the sub-transforms of every p-th value, then the
// butterflies of radix p; the mixed-radix algorithm of J. W. Cooley, J. W. Tukey, "An algorithm
// for the machine calculation of complex Fourier series", Math. Comp. 19 (1965) 297-301).
// Built once more for processors with wider vector instructions.
VECTOR_CLONES
void TransformStage(const TransformPlan& plan, QuadComplex* out, const QuadComplex* in,
                    std::size_t stride, std::size_t nFactor) {
  const std::size_t p = plan.factors[nFactor];
  const std::size_t m = plan.nLength / (stride * p);
  if (m == 1) {
    for (std::size_t q = 0; q < p; ++q) out[q] = in[q * stride];
  } else {
    for (std::size_t q = 0; q < p; ++q)
      TransformStage(plan, out + q * m, in + q * stride, stride * p, nFactor + 1);
  }
  switch (p) {
    case 2: Radix2(plan, out, stride, m); break;
    case 3: Radix3(plan, out, stride, m); break;
    case 4: Radix4(plan, out, stride, m); break;
    case 5: Radix5(plan, out, stride, m); break;
    default: RadixP(plan, out, stride, p, m);
  }
}

// The factors of nLength (fours first) and its twiddles; false when a factor is above
// kLargestRadix.
bool PlanTransform(TransformPlan& plan, std::size_t nLength) {
  plan.nLength = nLength;
  plan.factors.clear();
  std::size_t rest = nLength;
  const auto take = [&](std::size_t p) {
    while (rest % p == 0) {
      rest /= p;
      plan.factors.push_back(p);
    }
  };
  take(4);
  take(2);
  for (std::size_t p = 3; p * p <= rest; p += 2) take(p);
  if (rest > 1) plan.factors.push_back(rest);
  for (std::size_t p : plan.factors)
    if (p > kLargestRadix) return false;
  // Each taken afresh.
  plan.twiddle.resize(nLength);
  for (std::size_t k = 0; k < nLength; ++k) {
    const double angle = 2.0 * kPi * static_cast<double>(k) / static_cast<double>(nLength);
    plan.twiddle[k] = {{std::cos(angle), std::sin(angle)}};
  }
  return true;
}

}  // namespace

bool RealQuadTransform::Plan(std::size_t nLength) {
  if (nLength == m_nLength) return m_bPlanned;
  m_nLength = nLength;
  m_bHalved = nLength % 2 == 0;
  m_bPlanned = PlanTransform(m_complex, m_bHalved ? nLength / 2 : nLength);
  if (m_bPlanned && m_bHalved) {
    m_turn.resize(nLength);
    for (std::size_t k = 0; k < nLength; ++k) {
      const double angle = 2.0 * kPi * static_cast<double>(k) / static_cast<double>(nLength);
      m_turn[k] = {{std::cos(angle), std::sin(angle)}};
    }
  }
  m_in.resize(m_complex.nLength);
  m_out.resize(m_complex.nLength);
  return m_bPlanned;
}

void RealQuadTransform::Run(const std::vector<Lanes<4>>& values, std::size_t orders, double* sums) {
  const std::size_t n = m_complex.nLength;
  for (std::size_t k = 0; k < n; ++k)
    m_in[k] = m_bHalved ? QuadComplex{values[2 * k], values[2 * k + 1]}
                        : QuadComplex{values[k], Lanes<4>{}};
  if (n == 1)
    m_out[0] = m_in[0];
  else
    TransformStage(m_complex, m_out.data(), m_in.data(), 1, 0);
  for (std::size_t f = 0; f < orders; ++f) {
    const std::size_t r = f % m_nLength;
    QuadComplex x = m_out[r % n];
    if (m_bHalved) {
      const QuadComplex a = m_out[r % n], b = m_out[(n - r % n) % n];
      const QuadComplex even{(a.re + b.re) * 0.5, (a.im - b.im) * 0.5};
      const QuadComplex odd{(a.im + b.im) * 0.5, (b.re - a.re) * 0.5};
      x = Plus(even, Times(odd, m_turn[r]));
    }
    for (int k = 0; k < 4; ++k) {
      // (+ 0.0: a sum of zeros is +0, as the order-by-order sums give it.)
      sums[8 * f + 2 * k] = x.re[k] + 0.0;
      sums[8 * f + 2 * k + 1] = x.im[k] + 0.0;
    }
  }
}

VECTOR_CLONES
void OrderSums(const double* x, std::size_t n, const double* const weighted[4], double dBase,
               std::size_t orders, double* sums) {
  std::vector<double> stepCos(n), stepSin(n), cosines(n), sines(n);
  for (std::size_t j = 0; j < n; ++j) {
    stepCos[j] = std::cos(dBase * x[j]);
    stepSin[j] = std::sin(dBase * x[j]);
  }
  for (std::size_t f = 0; f < orders; ++f) {
    const bool bFresh = f % kFreshTrigEvery == 0;
    if (bFresh) {
      const double omega = static_cast<double>(f) * dBase;
      for (std::size_t j = 0; j < n; ++j) {
        cosines[j] = std::cos(omega * x[j]);
        sines[j] = std::sin(omega * x[j]);
      }
    }
    // One pass: the rotation to this order (unless fresh) and the eight sums.
    Lanes<4> re[4] = {}, im[4] = {};
    std::size_t j = 0;
    for (; j + 4 <= n; j += 4) {
      Lanes<4> c = LoadLanes<Lanes<4>>(&cosines[j]), s = LoadLanes<Lanes<4>>(&sines[j]);
      if (!bFresh) {
        const Lanes<4> sc = LoadLanes<Lanes<4>>(&stepCos[j]);
        const Lanes<4> ss = LoadLanes<Lanes<4>>(&stepSin[j]);
        const Lanes<4> rotated = c * sc - s * ss;
        s = s * sc + c * ss;
        c = rotated;
        StoreLanes(&cosines[j], c);
        StoreLanes(&sines[j], s);
      }
      for (int k = 0; k < 4; ++k) {
        const Lanes<4> w = LoadLanes<Lanes<4>>(weighted[k] + j);
        re[k] += w * c;
        im[k] += w * s;
      }
    }
    double* out = sums + 8 * f;
    for (int k = 0; k < 4; ++k) {
      out[2 * k] = (re[k][0] + re[k][1]) + (re[k][2] + re[k][3]);
      out[2 * k + 1] = (im[k][0] + im[k][1]) + (im[k][2] + im[k][3]);
    }
    for (; j < n; ++j) {
      double c = cosines[j], s = sines[j];
      if (!bFresh) {
        const double rotated = c * stepCos[j] - s * stepSin[j];
        s = s * stepCos[j] + c * stepSin[j];
        c = rotated;
        cosines[j] = c;
        sines[j] = s;
      }
      for (int k = 0; k < 4; ++k) {
        out[2 * k] += weighted[k][j] * c;
        out[2 * k + 1] += weighted[k][j] * s;
      }
    }
  }
}

}  // namespace numerics
