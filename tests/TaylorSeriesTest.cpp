// Truncated Taylor series (numerics/TaylorSeries.h): the coefficients a kernel built from them
// returns, against the same kernel's coefficients found independently, by Cauchy's integral
// c[n] = 1 / (2 pi i) closed integral of f(t) / (t - t0)^(n+1) dt over a circle about t0,
// summed directly in long double complex arithmetic (the trapezoid rule on a circle converges
// geometrically for a function analytic inside it).
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "numerics/TaylorSeries.h"

namespace {

using Complex = std::complex<long double>;

// c[n] of f about t0 from M samples on the circle of radius rho, n = 0 .. N.
template <class F>
std::vector<long double> CauchyCoefficients(F&& f, double t0, double rho, int N) {
  constexpr int kSamples = 256;
  std::vector<Complex> samples(kSamples);
  for (int m = 0; m < kSamples; ++m) {
    const long double angle = 2 * std::numbers::pi_v<long double> * m / kSamples;
    const Complex e = std::polar<long double>(rho, angle);
    samples[m] = f(Complex(t0) + e);
  }
  std::vector<long double> c(N + 1);
  for (int n = 0; n <= N; ++n) {
    Complex sum = 0;
    for (int m = 0; m < kSamples; ++m)
      sum += samples[m] *
             std::polar<long double>(1, -2 * std::numbers::pi_v<long double> * n * m / kSamples);
    c[n] = (sum / static_cast<long double>(kSamples)).real() /
           std::pow(static_cast<long double>(rho), n);
  }
  return c;
}

// The series' c[n] against the reference, each weighed by rho^n (its share of the value at the
// distance rho): agreement to a relative 1e-13 of the largest share.
void ExpectCoefficients(const double* c, const std::vector<long double>& reference, double rho) {
  long double scale = 0;
  for (std::size_t n = 0; n < reference.size(); ++n)
    scale = std::fmax(scale, std::fabs(reference[n]) * std::pow(static_cast<long double>(rho), n));
  for (std::size_t n = 0; n < reference.size(); ++n) {
    const long double weight = std::pow(static_cast<long double>(rho), n);
    EXPECT_NEAR(static_cast<double>(c[n] * weight), static_cast<double>(reference[n] * weight),
                1e-13 * static_cast<double>(scale))
        << "coefficient " << n;
  }
}

// Kernels as the field formulas write them, for double and for a series alike (the plain
// names resolve to std:: or taylor:: as the argument asks), and once more on complex numbers
// for the reference.
template <class T>
T SolidAngleTerm(T z) {  // the normal field of a charged rectangle's corner (x 0.7, y 1.3)
  using namespace taylor;
  const double x = 0.7, y = 1.3;
  return atan(x * y / (z * sqrt(x * x + y * y + z * z)));
}
Complex SolidAngleTermC(Complex z) {
  const long double x = 0.7L, y = 1.3L;
  return std::atan(x * y / (z * std::sqrt(x * x + y * y + z * z)));
}

template <class T>
T InPlaneTerm(T z) {  // an in-plane component's logarithm (x 0.4, y -0.9)
  using namespace taylor;
  const double x = 0.4, y = -0.9;
  return log(y + sqrt(x * x + y * y + z * z)) * z;
}
Complex InPlaneTermC(Complex z) {
  const long double x = 0.4L, y = -0.9L;
  return std::log(y + std::sqrt(x * x + y * y + z * z)) * z;
}

template <class T>
T RationalTerm(T z) {  // products and quotients only
  return (3.0 * z - 1.0) * (z * z + 0.5) / (z * z * z + 2.0);
}
Complex RationalTermC(Complex z) { return (3.0L * z - 1.0L) * (z * z + 0.5L) / (z * z * z + 2.0L); }

template <class T>
T PointChargeField(T z) {  // the axial field of a unit charge at radial distance 0.8
  using namespace taylor;
  return z / (sqrt(0.64 + z * z) * (0.64 + z * z));
}
Complex PointChargeFieldC(Complex z) { return z / (std::sqrt(0.64L + z * z) * (0.64L + z * z)); }

}  // namespace

// Every elementary function the kernels use (square root, logarithm, arc tangent, products,
// quotients) composed as the kernels compose them, to the ninth order, at points where the
// nearest singularity is near (rho is half its distance or less).
TEST(TaylorSeries, KernelsHaveTheCoefficientsOfCauchysIntegral) {
  constexpr int N = 9;
  using S = TaylorSeries<N>;
  struct Case {
    const char* name;
    S (*series)(S);
    double (*plain)(double);
    Complex (*reference)(Complex);
    double t0, rho;
  };
  const Case cases[] = {
      {"solid angle near the face plane", &SolidAngleTerm<S>, &SolidAngleTerm<double>,
       &SolidAngleTermC, 0.35, 0.15},
      {"solid angle far off", &SolidAngleTerm<S>, &SolidAngleTerm<double>, &SolidAngleTermC, 6.0,
       2.0},
      {"logarithm, negative y", &InPlaneTerm<S>, &InPlaneTerm<double>, &InPlaneTermC, -1.2, 0.3},
      {"rational", &RationalTerm<S>, &RationalTerm<double>, &RationalTermC, 0.9, 0.4},
      {"point charge, below", &PointChargeField<S>, &PointChargeField<double>, &PointChargeFieldC,
       -2.5, 1.0},
      {"point charge, level", &PointChargeField<S>, &PointChargeField<double>, &PointChargeFieldC,
       0.0, 0.35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const S s = c.series(S::Variable(c.t0, 1.0));
    EXPECT_EQ(s.Value(), c.plain(c.t0));  // the value as the double kernel gives it
    ExpectCoefficients(s.c.data(), CauchyCoefficients(c.reference, c.t0, c.rho, N), c.rho);
  }
}

// A variable of slope d is f(t0 + d e): c[n] scales by d^n, so a lattice's copies stepping
// down (d < 0, several periods) get the derivatives of the step; and a series of lower order
// is the higher one cut off, coefficient for coefficient.
TEST(TaylorSeries, SlopeScalesTheCoefficientsAndLowerOrdersAreTheLeadingOnes) {
  const double t0 = 1.7, d = -2.5;
  const TaylorSeries<9> unit = PointChargeField(TaylorSeries<9>::Variable(t0, 1.0));
  const TaylorSeries<9> sloped = PointChargeField(TaylorSeries<9>::Variable(t0, d));
  const TaylorSeries<3> low = PointChargeField(TaylorSeries<3>::Variable(t0, 1.0));
  std::vector<long double> scaled(10);
  for (int n = 0; n <= 9; ++n) scaled[n] = unit.c[n] * std::pow(static_cast<long double>(d), n);
  ExpectCoefficients(sloped.c.data(), scaled, 1.0);
  for (int n = 0; n <= 3; ++n) EXPECT_DOUBLE_EQ(low.c[n], unit.c[n]) << n;
}

// The branches look at the value alone: fabs of a negative value is the series negated; atan2
// with x > 0 is atan(y / x) (its derivatives with it), and with x = 0 (a point in a corner's
// plane, where every coefficient of x is 0) the constant angle.
TEST(TaylorSeries, BranchesFollowTheValue) {
  constexpr int N = 5;
  using S = TaylorSeries<N>;
  const S t = S::Variable(0.5, 1.0);
  const S a = taylor::fabs(t - 2.0);  // 2 - t
  EXPECT_EQ(a.c[0], 1.5);
  EXPECT_EQ(a.c[1], -1.0);
  for (int n = 2; n <= N; ++n) EXPECT_EQ(a.c[n], 0.0);

  const S y = S::Variable(0.8, 1.0);
  const S angle = taylor::atan2(y, S(1.3));
  const double rho = 0.4;
  ExpectCoefficients(angle.c.data(),
                     CauchyCoefficients([](Complex z) { return std::atan(z / 1.3L); }, 0.8, rho, N),
                     rho);
  const S flat = taylor::atan2(S(-0.3), S(0.0));
  EXPECT_EQ(flat.c[0], std::atan2(-0.3, 0.0));
  for (int n = 1; n <= N; ++n) EXPECT_EQ(flat.c[n], 0.0);
}
