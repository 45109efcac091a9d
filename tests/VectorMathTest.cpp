/*
 * Checks the vectorised atan, log and acos against the scalar functions of the standard library.
 * Cases() pairs each array function with its scalar reference and 400 generated arguments, and the
 * first two tests run each pair at widths 2, 4 and 8, where supported. One bounds the error in
 * units of the last place; the other demands identical bits wherever an element stands. The last
 * test covers zeros, infinities, NaN and a subnormal through the calls that take no width.
 */
#include "numerics/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Distance in units of the last place between two finite doubles of one sign.
double Ulps(double a, double b) {
  // Without this, equal arguments would make nextafter return b itself, and the quotient would be
  // 0 / 0, a NaN.
  if (a == b) return 0.0;
  const double ulp = std::fabs(std::nextafter(b, a) - b);
  return std::fabs(a - b) / ulp;
}

// Comparing bits tells 0.0 from -0.0, which == treats as equal.
std::uint64_t Bits(double x) {
  std::uint64_t b = 0;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

struct Case {
  const char* name;
  void (*ofWidth)(int, const double*, double*, std::size_t);
  double (*reference)(double);
  std::vector<double> arguments;
};

std::vector<Case> Cases() {
  // The fixed seed gives both tests that call this the same arguments.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> exponent(-30.0, 30.0), unit(-1.0, 1.0);
  std::vector<double> atanArgs, logArgs, acosArgs;
  for (int i = 0; i < 400; ++i) {
    // Magnitudes reach about e^30, or 1e13, with either sign.
    const double x = std::exp(exponent(random)) * unit(random);
    atanArgs.push_back(i % 4 == 0 ? 0.5 * unit(random) : x);  // the arguments the solid angles take
    // Adding 1 to every fourth value puts many arguments just above 1, where the logarithm is
    // close to zero.
    logArgs.push_back(std::fabs(x) + (i % 4 == 0 ? 1.0 : 0.0));
    // Cosines of field angles, near +-1 (small angles) too.
    acosArgs.push_back(i % 4 == 0 ? std::copysign(1.0 - std::exp(exponent(random)) * 1e-14, x)
                                  : unit(random));
  }
  // The lambdas pick the double overload and, capturing nothing, convert to the plain function
  // pointer.
  return {{"atan", vecmath::AtanOfWidth, [](double x) { return std::atan(x); }, atanArgs},
          {"log", vecmath::LogOfWidth, [](double x) { return std::log(x); }, logArgs},
          {"acos", vecmath::AcosOfWidth, [](double x) { return std::acos(x); }, acosArgs}};
}

}  // namespace

TEST(VectorMath, EveryWidthIsWithinTwoUlpsOfTheScalarFunction) {
  for (const Case& c : Cases())
    for (int width : {2, 4, 8}) {
      if (!vecmath::Supports(width)) continue;
      SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width));
      std::vector<double> y(c.arguments.size());
      c.ofWidth(width, c.arguments.data(), y.data(), y.size());
      for (std::size_t i = 0; i < y.size(); ++i)
        EXPECT_LE(Ulps(y[i], c.reference(c.arguments[i])), 2.0) << c.arguments[i];
    }
}

TEST(VectorMath, AnElementsBitsDoNotDependOnItsPlaceOrTheCount) {
  // Counts below, at and between whole vectors: the rest of an array goes through a padded
  // vector; in place as well as into another array.
  for (const Case& c : Cases())
    for (int width : {2, 4, 8}) {
      if (!vecmath::Supports(width)) continue;
      SCOPED_TRACE(std::string(c.name) + " width " + std::to_string(width));
      std::vector<double> whole(c.arguments.size());
      c.ofWidth(width, c.arguments.data(), whole.data(), whole.size());
      // At width 8, n = 19 is two whole vectors and three left over; n = 0 must write nothing, so
      // the guards then sit at part[0] and part[1].
      for (std::size_t n = 0; n <= 19; ++n)
        for (std::size_t start : {std::size_t{0}, std::size_t{3}}) {
          std::vector<double> part(c.arguments.begin() + start, c.arguments.begin() + start + n);
          const std::vector<double> guard = {1.5, 2.5};
          part.insert(part.end(), guard.begin(), guard.end());  // must stay untouched
          c.ofWidth(width, part.data(), part.data(), n);
          for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(Bits(part[i]), Bits(whole[start + i]));
          EXPECT_EQ(part[n], 1.5);
          EXPECT_EQ(part[n + 1], 2.5);
        }
    }
}

TEST(VectorMath, SpecialArgumentsAndTheDefaultWidth) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double x[6] = {0.0, -0.0, inf, -inf, nan, 1e300};
  double y[6];
  vecmath::Atan(x, y, 6);
  EXPECT_EQ(Bits(y[0]), Bits(0.0));
  EXPECT_EQ(Bits(y[1]), Bits(-0.0));
  EXPECT_DOUBLE_EQ(y[2], std::atan(inf));
  EXPECT_DOUBLE_EQ(y[3], -std::atan(inf));
  EXPECT_TRUE(std::isnan(y[4]));
  EXPECT_DOUBLE_EQ(y[5], std::atan(1e300));
  // 1e-310 is subnormal, below the smallest normal double of about 2.2e-308.
  const double l[6] = {0.0, 1.0, inf, -1.0, nan, 1e-310};
  vecmath::Log(l, y, 6);
  EXPECT_EQ(y[0], -inf);
  EXPECT_EQ(Bits(y[1]), Bits(0.0));
  EXPECT_EQ(y[2], inf);
  EXPECT_TRUE(std::isnan(y[3]));
  EXPECT_TRUE(std::isnan(y[4]));
  EXPECT_NEAR(y[5], std::log(1e-310), 1e-12);
  // The default is the widest width the processor runs.
  const int w = vecmath::Width();
  EXPECT_TRUE(vecmath::Supports(w));
  // With w = 2 this tries 4 and 8; with w = 8 it tries nothing.
  for (int wider = 2 * w; wider <= 8; wider *= 2) EXPECT_FALSE(vecmath::Supports(wider));
}
