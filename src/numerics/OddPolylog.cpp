#include "numerics/OddPolylog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace numerics {

namespace {

// The series in mu (see the header) converges for |mu| < pi. Since chi_k is odd in its
// argument, a mu with |Im mu| above pi/2 is moved by pi (the argument negated), so |mu| stays
// below 1.7 and the series falls at least by half a term. Inside, the power series in e^mu.
constexpr int kMuTerms = 80;                // powers of mu the coefficient table holds
constexpr double kSeriesLogModulus = -0.5;  // Re mu below this: the power series in e^mu

struct OddPolylogTable {
  // coefficient[k - 1][j] of mu^j in chi_k (0 at j = k - 1, whose term is logarithmic)
  double coefficient[kOddPolylogOrders][kMuTerms];
  // (H(k-1) + ln 2) / 2 / (k-1)!  and  1 / (2 (k-1)!)
  double logConstant[kOddPolylogOrders];
  double logFactor[kOddPolylogOrders];
};

// zeta(s) for integer s >= 2 in long double: the terms up to n = 999 summed, the rest by the
// Euler-Maclaurin formula (NIST Handbook of Mathematical Functions, 2010, section 25.2(iii)).
long double Zeta(int s) {
  const int kN = 1000;
  long double sum = 0.0L;
  for (int n = kN - 1; n >= 1; --n) sum += std::pow(static_cast<long double>(n), -s);
  const long double N = kN;
  sum += std::pow(N, 1 - s) / (s - 1) + std::pow(N, -s) / 2 + s * std::pow(N, -s - 1) / 12;
  return sum;
}

OddPolylogTable MakeOddPolylogTable() {
  OddPolylogTable table{};
  const long double pi = std::numbers::pi_v<long double>;
  std::array<long double, kMuTerms + 2> factorial{}, zeta{};
  factorial[0] = 1.0L;
  for (int j = 1; j < kMuTerms + 2; ++j) factorial[j] = factorial[j - 1] * j;
  for (int s = 2; s < kMuTerms + 2; ++s) zeta[s] = Zeta(s);
  for (int k = 1; k <= kOddPolylogOrders; ++k) {
    long double harmonic = 0.0L;
    for (int i = 1; i < k; ++i) harmonic += 1.0L / i;
    table.logConstant[k - 1] =
        static_cast<double>((harmonic + std::numbers::ln2_v<long double>) / (2 * factorial[k - 1]));
    table.logFactor[k - 1] = static_cast<double>(1.0L / (2 * factorial[k - 1]));
    for (int j = 0; j < kMuTerms; ++j) {
      long double c = 0.0L;
      const int s = k - j;
      if (s >= 2) {
        c = (1 - std::pow(2.0L, -s)) * zeta[s] / factorial[j];
      } else if (s <= -1 && (-s) % 2 == 1) {
        // lambda(-m) / j! with m = -s odd, from zeta(-m) = (-1)^((m+1)/2) 2 m! zeta(m+1) /
        // (2 pi)^(m+1) (the reflection formula): -(1 - 2^-m) (-1)^((m+1)/2) zeta(m+1) m! /
        // (j! pi^(m+1)). lambda vanishes at the negative even integers (and at 0).
        const int m = -s;
        const long double sign = ((m + 1) / 2) % 2 == 0 ? 1.0L : -1.0L;
        c = -(1 - std::pow(2.0L, -m)) * sign * zeta[m + 1] * factorial[m] /
            (factorial[j] * std::pow(pi, m + 1));
      }
      table.coefficient[k - 1][j] = static_cast<double>(c);
    }
  }
  return table;
}

const OddPolylogTable& PolylogTable() {
  static const OddPolylogTable table = MakeOddPolylogTable();
  return table;
}

}  // namespace

void OddPolylogs(std::complex<double> mu, std::complex<double> chi[kOddPolylogOrders]) {
  using C = std::complex<double>;
  constexpr double kPi = std::numbers::pi;
  // The argument e^mu: Im mu into (-pi, pi], then into [-pi/2, pi/2] with the sign of chi.
  double im = std::remainder(mu.imag(), 2 * kPi);
  double sign = 1.0;
  if (im > kPi / 2) {
    im -= kPi;
    sign = -1.0;
  } else if (im < -kPi / 2) {
    im += kPi;
    sign = -1.0;
  }
  mu = C(mu.real(), im);
  for (int k = 0; k < kOddPolylogOrders; ++k) chi[k] = 0.0;
  if (mu.real() < kSeriesLogModulus) {
    // sum over odd n of z^n / n^k, |z| below e^-0.5: the terms fall by |z|^2 at least.
    const C z = std::exp(mu), z2 = z * z;
    const double step = std::norm(z);
    C power = z;
    double size = std::abs(z);
    for (int n = 1; size > 1e-18 * std::abs(z) || n == 1; n += 2) {
      double inverse = 1.0;
      for (int k = 0; k < kOddPolylogOrders; ++k) {
        inverse /= n;
        chi[k] += power * inverse;
      }
      power *= z2;
      size *= step;
    }
  } else {
    const OddPolylogTable& table = PolylogTable();
    // Terms until (|mu| / pi)^j is negligible (|mu| is below 1.7 here).
    const double ratio = std::abs(mu) / kPi;
    const int nTerms =
        ratio < 1e-3 ? 16
                     : std::min(kMuTerms, kOddPolylogOrders + 4 +
                                              static_cast<int>(std::ceil(-40.0 / std::log(ratio))));
    C power = 1.0;  // mu^j
    const C logTerm = std::log(-mu);
    for (int j = 0; j < nTerms; ++j) {
      for (int k = 0; k < kOddPolylogOrders; ++k) {
        if (j == k)
          chi[k] += power * (table.logConstant[k] - table.logFactor[k] * logTerm);
        else
          chi[k] += power * table.coefficient[k][j];
      }
      power *= mu;
    }
  }
  for (int k = 0; k < kOddPolylogOrders; ++k) chi[k] *= sign;
}

}  // namespace numerics
