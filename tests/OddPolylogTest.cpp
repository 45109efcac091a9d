// Legendre's chi functions, the odd-index polylogarithms (numerics/OddPolylog.h), against
// values known in closed form (chi_1 = artanh, the Dirichlet lambda and beta values on the unit
// circle, the dilogarithm and trilogarithm at points where they have closed forms) and against
// their defining series summed directly, on both branches (the power series in e^mu inside
// |e^mu| = e^-0.5, the series in mu outside) and near the singular arguments e^mu = 1 and -1,
// where the sum of the 2D machines' slow part peaks.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "numerics/OddPolylog.h"

namespace {

using numerics::kOddPolylogOrders;
using numerics::OddPolylogs;
using C = std::complex<double>;
using L = std::complex<long double>;

constexpr double kPolylogPi = std::numbers::pi;

// The error allowed beside the reference: a few units of the last place, and near e^mu = +-1
// what chi_1 makes of the rounding of the argument's phase (|Im mu| times the unit roundoff,
// magnified by its derivative 1 / |1 - e^2mu|).
double PolylogTolerance(C mu, C expected) {
  const double conditioning = 1.2e-16 * std::fabs(mu.imag()) / std::abs(1.0 - std::exp(2.0 * mu));
  return 4e-15 * std::max(1.0, std::abs(expected)) + conditioning;
}

// 1 - e^m without cancellation near e^m = 1: -(expm1(a) cos b - 2 sin^2(b/2)) - i e^a sin b.
L OneMinusExp(L m) {
  const long double a = m.real(), b = m.imag(), s = std::sin(b / 2);
  return -L(std::expm1(a) * std::cos(b) - 2 * s * s, std::exp(a) * std::sin(b));
}

// Li_k(x) for 0 < x < 1 from the chi functions: the terms of even index n = 2m are x^(2m) /
// (2m)^k, so Li_k(x) = chi_k(x) + 2^-k Li_k(x^2) = sum over j of 2^-jk chi_k(x^(2^j)).
double PolylogByChi(int k, double x) {
  double sum = 0.0, weight = 1.0;
  for (double mu = std::log(x); mu > -50.0; mu *= 2) {
    C chi[kOddPolylogOrders];
    OddPolylogs(C(mu, 0.0), chi);
    sum += weight * chi[k - 1].real();
    weight /= std::pow(2.0, k);
  }
  return sum;
}

}  // namespace

// chi_1(z) = (Li_1(z) - Li_1(-z)) / 2 = (ln(1 + z) - ln(1 - z)) / 2 with Li_1(z) = -ln(1 - z),
// z = e^mu (1 + z = 1 - e^(mu - i pi)): on both branches, within 1e-12 of z = 1 and 1e-9 of -1,
// at +-i, and far round the circle.
TEST(OddPolylog, FirstOrderIsTheInverseHyperbolicTangent) {
  const C mus[] = {C(-1e-12, 0.0), C(-1e-6, 1e-6),  C(-1e-9, kPolylogPi), C(-1e-3, -kPolylogPi / 2),
                   C(-0.3, 1.2),   C(-0.499, -2.9), C(-0.501, 0.4),       C(-1.5, 2.5),
                   C(-0.02, 250.3)};
  for (const C& mu : mus) {
    SCOPED_TRACE(testing::Message() << "mu " << mu);
    C chi[kOddPolylogOrders];
    OddPolylogs(mu, chi);
    const L m(mu.real(), mu.imag());
    const L onePlusZ = OneMinusExp(m - L(0, std::numbers::pi_v<long double>));
    const L reference = (std::log(onePlusZ) - std::log(OneMinusExp(m))) / 2.0L;
    const C expected(static_cast<double>(reference.real()), static_cast<double>(reference.imag()));
    EXPECT_LT(std::abs(chi[0] - expected), PolylogTolerance(mu, expected));
  }
}

// On the unit circle: chi_k(1) = lambda(k) = (1 - 2^-k) zeta(k) (so Li_k(1) = zeta(k)),
// chi_k(-1) = -lambda(k), chi_k(+-i) = +-i beta(k), the Dirichlet beta function; every order
// from 2 on (chi_1 is infinite at +-1), the series in mu at its widest argument (|mu| = pi/2).
TEST(OddPolylog, OnTheUnitCircleTheyAreLambdaAndBetaValues) {
  const double pi = kPolylogPi;
  // clang-format off
  const double zeta[7] = {0, 0, pi * pi / 6, 1.2020569031595942854, std::pow(pi, 4) / 90,
                          1.0369277551433699263, std::pow(pi, 6) / 945};
  // clang-format on
  const double beta[7] = {0,
                          pi / 4,
                          0.91596559417721901505,  // Catalan's constant
                          std::pow(pi, 3) / 32,
                          0.98894455174110533611,
                          5 * std::pow(pi, 5) / 1536,
                          0.99868522221843813544};
  const double r = -1e-17;  // just inside the circle, nearer than rounding can tell
  for (int k = 1; k <= kOddPolylogOrders; ++k) {
    SCOPED_TRACE(testing::Message() << "order " << k);
    const double lambda = (1 - std::pow(2.0, -k)) * zeta[k];
    C one[kOddPolylogOrders], minusOne[kOddPolylogOrders], i[kOddPolylogOrders],
        minusI[kOddPolylogOrders];
    OddPolylogs(C(r, 0.0), one);
    OddPolylogs(C(r, pi), minusOne);
    OddPolylogs(C(r, pi / 2), i);
    OddPolylogs(C(r, -pi / 2), minusI);
    if (k >= 2) {
      EXPECT_NEAR(one[k - 1].real(), lambda, 1e-15);
      EXPECT_NEAR(minusOne[k - 1].real(), -lambda, 1e-15);
      EXPECT_NEAR(std::abs(one[k - 1].imag()) + std::abs(minusOne[k - 1].imag()), 0.0, 1e-15);
    }
    EXPECT_NEAR(std::abs(i[k - 1] - C(0.0, beta[k])), 0.0, 2e-15);
    EXPECT_NEAR(std::abs(minusI[k - 1] - C(0.0, -beta[k])), 0.0, 2e-15);
  }
}

// The dilogarithm's and trilogarithm's closed forms: chi_2 at the golden ratio's inverse
// (just outside |e^mu| = e^-0.5: the series in mu) and at sqrt 2 - 1 (inside: the power
// series), Li_2(1/2) = pi^2/12 - ln^2 2 / 2 and Li_3(1/2) = 7/8 zeta(3) - pi^2/12 ln 2 +
// ln^3 2 / 6, Li taken from chi at the repeated squares of the argument.
TEST(OddPolylog, DilogarithmsAndTrilogarithmsMatchTheirClosedForms) {
  const double pi = kPolylogPi, ln2 = std::numbers::ln2, phi = std::numbers::phi;
  const double zeta3 = 1.2020569031595942854;
  struct Case {
    const char* name;
    int k;
    double value, expected;
  };
  const auto chi = [](int k, double x) {
    C out[kOddPolylogOrders];
    OddPolylogs(C(std::log(x), 0.0), out);
    return out[k - 1].real();
  };
  const Case cases[] = {
      {"chi_2(1 / golden ratio)", 2, chi(2, phi - 1),
       pi * pi / 12 - 0.75 * std::log(phi) * std::log(phi)},
      {"chi_2(sqrt 2 - 1)", 2, chi(2, std::sqrt(2.0) - 1),
       pi * pi / 16 - 0.25 * std::pow(std::log(1 + std::sqrt(2.0)), 2)},
      {"Li_2(1/2)", 2, PolylogByChi(2, 0.5), pi * pi / 12 - ln2 * ln2 / 2},
      {"Li_3(1/2)", 3, PolylogByChi(3, 0.5),
       7.0 / 8 * zeta3 - pi * pi / 12 * ln2 + ln2 * ln2 * ln2 / 6},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 4e-16) << c.name;
}

// Every order against the defining series summed in long double until its terms are below
// 1e-22: on both branches and at their border, within 1e-3 of e^mu = 1 and -1, far round the
// circle (the machines' arguments grow with the poles and the angle) and far inside it.
TEST(OddPolylog, EqualTheirSeriesSummedDirectly) {
  const C mus[] = {C(-1e-3, 0.0), C(-1e-3, 2e-3), C(-2e-3, kPolylogPi), C(-1e-3, -3.1),
                   C(-0.3, 1.2),  C(-0.49, -1.5), C(-0.5, 0.7),         C(-0.51, 0.2),
                   C(-0.7, 2.0),  C(-2.0, 3.0),   C(-0.05, 7.5),        C(-0.01, -250.3),
                   C(-40.0, 0.3), C(-800.0, 1.0)};
  for (const C& mu : mus) {
    SCOPED_TRACE(testing::Message() << "mu " << mu);
    C chi[kOddPolylogOrders];
    OddPolylogs(mu, chi);
    const L z = std::exp(L(mu.real(), mu.imag())), z2 = z * z;
    L reference[kOddPolylogOrders];
    L power = z;
    for (long n = 1; std::abs(power) > 1e-22L; n += 2) {
      long double inverse = 1;
      for (int k = 0; k < kOddPolylogOrders; ++k) {
        inverse /= n;
        reference[k] += power * inverse;
      }
      power *= z2;
    }
    for (int k = 0; k < kOddPolylogOrders; ++k) {
      const C expected(static_cast<double>(reference[k].real()),
                       static_cast<double>(reference[k].imag()));
      EXPECT_LT(std::abs(chi[k] - expected), PolylogTolerance(mu, expected)) << k + 1;
    }
  }
}
