// Derived results of a field path (the shared evaluator) on constructed field arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "magnet/CMagnet.h"
#include "magnets/common/DerivedResults.h"
#include "support/TestMath.h"

namespace {

struct Targets {
  double integral[4] = {};
  double maximum[4] = {};
  CDoubleArray fourier[8];
  CDoubleArray waves;
  double distortion[4] = {-1, -1, -1, -1};
  DerivedResultTargets refs() { return {integral, maximum, fourier, &waves, distortion}; }
};

// A magnet whose arrays 0 to 3 hold the circular layout p*N + 1 with the given field.
void FillCircle(CMagnet& m, int p, unsigned n, int csys,
                const std::function<void(double deg, double& b1, double& b2, double& b3)>& f) {
  m.m_nPoles = p;
  m.m_nPoints = n;
  m.m_nResultCsys = csys;
  const long size = static_cast<long>(p) * n + 1;
  for (int a = 0; a < 4; ++a) m.m_aResults[a].SetSize(size);
  for (long i = 0; i < size; ++i) {
    const double deg = 360.0 / (p * n) * i;
    m.m_aResults[0][i] = deg;
    f(deg, m.m_aResults[1][i], m.m_aResults[2][i], m.m_aResults[3][i]);
  }
}

CircularEvaluation Circle(const CMagnet& m, double r = 10) {
  CircularEvaluation e;
  e.nPoints = static_cast<std::int64_t>(m.m_nPoles) * m.m_nPoints + 1;
  e.nPerPole = m.m_nPoints;
  e.nPoles = m.m_nPoles;
  e.dPathLength = r * CMagnet::kPathCircleFactor;
  return e;
}

}  // namespace

TEST(DerivedResults, ConstantFieldOnTheCircle) {
  CMagnet m;
  FillCircle(m, 4, 90, 1, [](double, double& b1, double& b2, double& b3) {
    b1 = 0.3;
    b2 = -0.4;
    b3 = 0.0;
  });
  Targets t;
  EvaluateCircularResults(m, Circle(m), t.refs());
  EXPECT_DOUBLE_EQ(m.m_dPathLength, 62.83186);
  for (long i = 0; i <= 360; ++i) {
    EXPECT_NEAR(m.m_aResults[CMagnet::kBSum][i], 0.5, 1e-15);
    EXPECT_NEAR(m.m_aResults[CMagnet::kB12][i], 0.5, 1e-15);
    EXPECT_NEAR(m.m_aResults[CMagnet::kB13][i], 0.3, 1e-15);
    EXPECT_NEAR(m.m_aResults[CMagnet::kB23][i], 0.4, 1e-15);
  }
  // Integrals over the angle in degrees, T*deg.
  EXPECT_NEAR(t.integral[0], 0.3 * 360, 1e-9);
  EXPECT_NEAR(t.integral[1], 0.4 * 360, 1e-9);
  EXPECT_NEAR(t.integral[2], 0.0, 1e-15);
  EXPECT_NEAR(t.integral[3], 0.5 * 360, 1e-9);
  EXPECT_DOUBLE_EQ(t.maximum[1], 0.4);
  // Cylindrical: N + 1 orders over two pole pitches; a0 is twice the mean, nothing else.
  ASSERT_EQ(t.fourier[0].GetSize(), 91);
  EXPECT_NEAR(t.fourier[0][0], 0.6, 1e-12);
  EXPECT_NEAR(t.fourier[2][0], -0.8, 1e-12);
  EXPECT_NEAR(t.fourier[1][0], 0.0, 1e-12);
  for (long f = 1; f < 91; ++f) {
    EXPECT_NEAR(t.fourier[0][f], 0.0, 1e-12);
    EXPECT_NEAR(t.fourier[1][f], 0.0, 1e-12);
  }
  // No order from 1 on exceeds 1e-8: order 0 is the fundamental and the distortion 0.
  EXPECT_NEAR(t.distortion[0], 0.0, 1e-4);
  EXPECT_EQ(t.distortion[2], 0.0);  // B3 is zero everywhere
}

TEST(DerivedResults, PureHarmonicHasItsCoefficientAndNoDistortion) {
  // Cylindrical: order 1 is p/2 periods per turn.
  CMagnet m;
  FillCircle(m, 8, 45, 1, [](double deg, double& b1, double& b2, double& b3) {
    b1 = std::cos(4 * deg * kPi / 180);
    b2 = 0.5 * std::sin(4 * deg * kPi / 180);
    b3 = 0;
  });
  Targets t;
  EvaluateCircularResults(m, Circle(m), t.refs());
  ASSERT_EQ(t.fourier[0].GetSize(), 46);
  EXPECT_NEAR(t.fourier[0][1], 1.0, 1e-3);
  EXPECT_NEAR(t.fourier[3][1], 0.5, 1e-3);
  EXPECT_NEAR(t.fourier[0][0], 0.0, 1e-12);
  EXPECT_NEAR(t.fourier[0][2], 0.0, 1e-12);
  EXPECT_NEAR(t.distortion[0], 0.0, 1e-6);
  EXPECT_NEAR(t.distortion[1], 0.0, 1e-6);

  // Cartesian: the whole turn, floor(p*N/2) + 1 orders, order f is f periods per turn.
  CMagnet c;
  FillCircle(c, 4, 90, 0, [](double deg, double& b1, double& b2, double& b3) {
    b1 = std::cos(2 * deg * kPi / 180) + 0.1 * std::cos(6 * deg * kPi / 180);
    b2 = b3 = 0;
  });
  Targets u;
  EvaluateCircularResults(c, Circle(c), u.refs());
  ASSERT_EQ(u.fourier[0].GetSize(), 181);
  EXPECT_NEAR(u.fourier[0][2], 1.0, 1e-3);
  EXPECT_NEAR(u.fourier[0][6], 0.1, 1e-3);
  EXPECT_NEAR(u.fourier[0][1], 0.0, 1e-12);
  // sqrt(0.1^2 / (1 + 0.1^2)) = 9.95 %.
  EXPECT_NEAR(u.distortion[0], 100 * 0.1 / std::sqrt(1.01), 0.05);
}

TEST(DerivedResults, OnePoleOnCylindricalResultsKeepsOnlyTwiceTheFirstValue) {
  CMagnet m;
  FillCircle(m, 1, 36, 1, [](double deg, double& b1, double& b2, double& b3) {
    b1 = 0.2 + std::cos(deg * kPi / 180);
    b2 = 0.7;
    b3 = -0.1;
  });
  Targets t;
  EvaluateCircularResults(m, Circle(m), t.refs());
  ASSERT_EQ(t.fourier[0].GetSize(), 37);
  EXPECT_DOUBLE_EQ(t.fourier[0][0], 2 * 1.2);
  EXPECT_DOUBLE_EQ(t.fourier[2][0], 1.4);
  EXPECT_DOUBLE_EQ(t.fourier[4][0], -0.2);
  for (long f = 1; f < 37; ++f) EXPECT_EQ(t.fourier[0][f], 0.0);
  for (double d : t.distortion) EXPECT_EQ(d, 0.0);
}

TEST(DerivedResults, AngleRules) {
  struct Case {
    const char* name;
    double first, second, want;
  };
  const Case cases[] = {
      {"both zero", 0, 0, CMagnet::kNoAngle},
      {"below the threshold", 1e-13, -1e-13, CMagnet::kNoAngle},
      {"first only, positive", 0.3, 0, 0},
      {"second only, positive", 0, 0.2, 90},
      {"second only, negative", 0, -0.2, -90},
      {"first negative, second zero", -0.5, 0, 180},
      {"tiny negative second counts as 0", -0.5, -1e-13, 180},
      {"third quadrant", -1, -1, -135},
      {"first quadrant", 1, 1, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double got = FieldAngle(c.first, c.second);
    if (c.want == CMagnet::kNoAngle)
      EXPECT_EQ(got, CMagnet::kNoAngle);
    else
      EXPECT_NEAR(got, c.want, 1e-12);
  }
  // In the arrays: Alpha from (B1, B2), Beta from (B2, B3), Gamma from (B3, B1).
  CMagnet m;
  for (int a = 0; a < 4; ++a) m.m_aResults[a].SetSize(2);
  m.m_aResults[0][1] = 1;
  // clang-format off
  m.m_aResults[1][0] = 0;  m.m_aResults[2][0] = 0;  m.m_aResults[3][0] = 0.5;
  m.m_aResults[1][1] = 1;  m.m_aResults[2][1] = -1; m.m_aResults[3][1] = 0;
  // clang-format on
  double integral[4], maximum[4];
  EvaluateFieldResults(m.m_aResults, 2, IntegralRule::kMagnitudes, integral, maximum);
  EXPECT_EQ(m.m_aResults[CMagnet::kAlpha][0], CMagnet::kNoAngle);
  EXPECT_NEAR(m.m_aResults[CMagnet::kBeta][0], 90, 1e-12);
  EXPECT_NEAR(m.m_aResults[CMagnet::kGamma][0], 0, 1e-12);
  EXPECT_NEAR(m.m_aResults[CMagnet::kAlpha][1], -45, 1e-12);
  EXPECT_NEAR(m.m_aResults[CMagnet::kBeta][1], 180, 1e-12);
  EXPECT_NEAR(m.m_aResults[CMagnet::kGamma][1], 90, 1e-12);
}

TEST(DerivedResults, IntegralRulesAndTheMaximum) {
  // Point 0 holds the largest magnitude but is never compared; a segment from +1 to -1
  // adds its mean magnitude under the magnitude rule and 0 under the signed-segment rule.
  CMagnet m;
  for (int a = 0; a < 4; ++a) m.m_aResults[a].SetSize(3);
  const double x[] = {0, 2, 3}, b1[] = {-5, 1, -1};
  for (int i = 0; i < 3; ++i) {
    m.m_aResults[0][i] = x[i];
    m.m_aResults[1][i] = b1[i];
  }
  double integral[4], maximum[4];
  EvaluateFieldResults(m.m_aResults, 3, IntegralRule::kMagnitudes, integral, maximum);
  EXPECT_DOUBLE_EQ(integral[0], (5 + 1) / 2.0 * 2 + 1.0);
  EXPECT_DOUBLE_EQ(maximum[0], 1.0);
  EvaluateFieldResults(m.m_aResults, 3, IntegralRule::kSignedSegments, integral, maximum);
  EXPECT_DOUBLE_EQ(integral[0], 4.0 + 0.0);
  EXPECT_DOUBLE_EQ(maximum[0], 1.0);
  // A single point: nothing to integrate.
  EvaluateFieldResults(m.m_aResults, 1, IntegralRule::kMagnitudes, integral, maximum);
  EXPECT_EQ(integral[0], 0.0);
  EXPECT_EQ(maximum[0], 0.0);
  // A segment of no width adds nothing (never NaN).
  EXPECT_EQ(SegmentArea(2, 2, 1, 3), 0.0);
  EXPECT_DOUBLE_EQ(SegmentArea(1, 3, 2, 4), 6.0);
  // Over a step so short that the slope overflows, the trapezoid: finite, never NaN (the
  // slope-intercept form gave inf - inf there).
  EXPECT_DOUBLE_EQ(SegmentArea(0, 1e-310, 0.5, 1.5), 1e-310);
  EXPECT_DOUBLE_EQ(SegmentArea(1e-310, 0, 1.5, 0.5), -1e-310);
  EXPECT_EQ(SegmentArea(0, 5e-324, 0, 1), 0.0);  // half the least subnormal rounds to 0
  // Within a path: the short segment adds next to nothing, the rest as before.
  m.m_aResults[0][1] = 5e-324;
  EvaluateFieldResults(m.m_aResults, 3, IntegralRule::kMagnitudes, integral, maximum);
  EXPECT_DOUBLE_EQ(integral[0], (1 + 1) / 2.0 * 3);
  m.m_aResults[0][1] = -1e-310;
  EvaluateFieldResults(m.m_aResults, 3, IntegralRule::kSignedSegments, integral, maximum);
  EXPECT_TRUE(std::isfinite(integral[0]));
}

TEST(DerivedResults, StraightPathTransformAndWaveNumbers) {
  CMagnet m;
  const unsigned n = 100;
  const double L = 50;
  m.m_nPoints = n;
  for (int a = 0; a < 4; ++a) m.m_aResults[a].SetSize(n + 1);
  for (unsigned i = 0; i <= n; ++i) {
    const double s = L / n * i;
    m.m_aResults[0][i] = s;
    m.m_aResults[1][i] = 0.25;                           // constant
    m.m_aResults[2][i] = std::cos(2 * kPi * 3 * s / L);  // three periods on the path
    m.m_aResults[3][i] = 0;
  }
  Targets t;
  EvaluateLinearResults(m, n, L, IntegralRule::kMagnitudes, t.refs());
  EXPECT_DOUBLE_EQ(m.m_dPathLength, 50);
  ASSERT_EQ(t.waves.GetSize(), 51);
  ASSERT_EQ(t.fourier[7].GetSize(), 51);
  for (long k = 0; k <= 50; ++k) EXPECT_NEAR(t.waves[k], 2 * kPi * k / 50, 1e-14);
  EXPECT_NEAR(t.fourier[0][0], 0.25 * L / (2 * kPi), 1e-12);
  EXPECT_NEAR(t.fourier[1][0], 0.0, 1e-15);
  for (long k = 1; k <= 50; ++k) EXPECT_NEAR(t.fourier[0][k], 0.0, 1e-12);
  // cos(k3 s) over the path: Re[3] = L/2 / (2 pi).
  EXPECT_NEAR(t.fourier[2][3], L / 2 / (2 * kPi), 1e-3);
  EXPECT_NEAR(t.fourier[3][3], 0.0, 1e-12);
  EXPECT_NEAR(t.integral[0], 0.25 * L, 1e-12);
  // The distortions belong to the circle and stay untouched.
  for (double d : t.distortion) EXPECT_EQ(d, -1);
  // N odd: floor(N/2) + 1 entries.
  CMagnet o;
  o.m_nPoints = 7;
  for (int a = 0; a < 4; ++a) o.m_aResults[a].SetSize(8);
  Targets v;
  EvaluateLinearResults(o, 7, 7, IntegralRule::kMagnitudes, v.refs());
  EXPECT_EQ(v.waves.GetSize(), 4);
  EXPECT_EQ(v.fourier[0].GetSize(), 4);
}

TEST(DerivedResults, ArraysShorterThanTheLayoutRaiseTheImproperArgument) {
  CMagnet m;
  FillCircle(m, 4, 10, 1, [](double, double& a, double& b, double& c) { a = b = c = 1; });
  m.m_aResults[2].SetSize(20);
  Targets t;
  EXPECT_THROW(EvaluateCircularResults(m, Circle(m), t.refs()), CInvalidArgException);
}

// The evaluator over every circle layout in both result systems, and the straight path, with a
// field of known coefficients: B1 = cos 2phi, B2 = 0.5 sin 4phi, B3 = 0.2.
TEST(DerivedResults, EveryLayoutAndResultSystemFindsTheKnownCoefficients) {
  struct Case {
    const char* name;
    CircleLayout layout;
    std::uint32_t n;
    std::int32_t p;
    int csys;
    long orders;  // Fourier orders 0 .. orders-1
    long cos2;    // the order of cos 2phi, of sin 4phi
    long sin4;
  };
  const CircleLayout whole = CircleLayout::kWholeTurn, quarter = CircleLayout::kQuarterTurn;
  const CircleLayout mirrored = CircleLayout::kPerPoleMirrored, all = CircleLayout::kPerPoleAll;
  const Case cases[] = {
      {"whole turn, Cartesian", whole, 360, 0, 0, 181, 2, 4},
      {"whole turn, cylindrical", whole, 360, 0, 1, 181, 2, 4},
      {"whole turn of odd N", whole, 361, 0, 1, 181, 2, 4},
      {"quarter turn, Cartesian", quarter, 90, 2, 0, 181, 2, 4},
      {"quarter turn, cylindrical", quarter, 90, 2, 1, 181, 2, 4},
      {"per pole, Cartesian", mirrored, 90, 4, 0, 181, 2, 4},
      // Two pole pitches of pi: order 1 is two periods per turn.
      {"per pole, cylindrical", mirrored, 90, 4, 1, 91, 1, 2},
      {"per pole without mirror, Cartesian", all, 45, 8, 0, 181, 2, 4},
      {"per pole without mirror, cylindrical", all, 90, 4, 1, 91, 1, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CMagnet m;
    m.m_nPoints = k.n;
    m.m_nPoles = k.p;
    m.m_nResultCsys = k.csys;
    const std::int64_t f = CircleFieldValues(k.layout, k.n, k.p);
    for (int a = 0; a < 4; ++a) m.m_aResults[a].SetSize(static_cast<long>(f) + 1);
    for (long i = 0; i <= f; ++i) {
      const double deg = 360.0 / static_cast<double>(f) * i, phi = deg * kPi / 180;
      m.m_aResults[0][i] = deg;
      m.m_aResults[1][i] = std::cos(2 * phi);
      m.m_aResults[2][i] = 0.5 * std::sin(4 * phi);
      m.m_aResults[3][i] = 0.2;
    }
    CircularEvaluation circle;
    circle.layout = k.layout;
    circle.nPoints = f + 1;
    circle.nPerPole = k.n;
    circle.nPoles = k.p;
    circle.dPathLength = 10 * CMagnet::kPathCircleFactor;
    Targets t;
    EvaluateCircularResults(m, circle, t.refs());
    ASSERT_EQ(t.fourier[0].GetSize(), k.orders);
    ASSERT_EQ(m.m_aResults[CMagnet::kBSum].GetSize(), f + 1);
    for (long o = 0; o < k.orders; ++o) {
      EXPECT_NEAR(t.fourier[0][o], o == k.cos2 ? 1.0 : 0.0, 1e-9) << o;
      EXPECT_NEAR(t.fourier[3][o], o == k.sin4 ? 0.5 : 0.0, 1e-9) << o;
      EXPECT_NEAR(t.fourier[4][o], o == 0 ? 0.4 : 0.0, 1e-9) << o;  // a0: twice the mean
    }
    EXPECT_NEAR(t.distortion[0], 0.0, 1e-6);
    EXPECT_NEAR(t.distortion[1], 0.0, 1e-6);
    EXPECT_NEAR(t.integral[2], 0.2 * 360, 1e-9);
  }
}

// The most field values the dialogs allow (3600): every coefficient and transform value equals
// the plain trapezoid sum of B cos and B sin, each cosine and sine taken afresh, within
// rounding. The field carries many harmonics, so high orders are not trivially zero.
TEST(DerivedResults, LargestCountMatchesTheDirectSumsWithinRounding) {
  auto field = [](double x, int c) {
    switch (c) {
      case 0: return std::cos(x) + 0.3 * std::sin(7 * x) + 0.01 * std::cos(1499 * x);
      case 1: return 1.0 / (1.2 - std::cos(x));   // slowly decaying harmonics
      case 2: return std::fabs(std::sin(3 * x));  // kinks
      default: return std::exp(std::sin(x));
    }
  };
  // The direct sums: trapezoid of B cos(f w x) and B sin(f w x).
  auto direct = [&](const CDoubleArray& x, double scale, const CDoubleArray* b, long f, double w,
                    int c, double& re, double& im) {
    re = im = 0;
    for (long j = 1; j < x.GetSize(); ++j) {
      const double x0 = x[j - 1] * scale, x1 = x[j] * scale;
      re += (x1 - x0) / 2 * (b[c][j - 1] * std::cos(f * w * x0) + b[c][j] * std::cos(f * w * x1));
      im += (x1 - x0) / 2 * (b[c][j - 1] * std::sin(f * w * x0) + b[c][j] * std::sin(f * w * x1));
    }
  };

  for (int csys : {0, 1}) {
    SCOPED_TRACE(csys);
    CMagnet m;
    const int p = 2;
    const unsigned n = 1800;
    FillCircle(m, p, n, csys, [](double, double&, double&, double&) {});
    for (long i = 0; i < m.m_aResults[0].GetSize(); ++i)
      for (int c = 0; c < 3; ++c) m.m_aResults[1 + c][i] = field(m.m_aResults[0][i] * kPi / 180, c);
    Targets t;
    EvaluateCircularResults(m, Circle(m), t.refs());
    const long orders = t.fourier[0].GetSize();
    ASSERT_EQ(orders, 1801);
    // Cartesian: the whole turn, base 1; cylindrical: two pole pitches (here the whole turn
    // too, p = 2), base p/2.
    const double period = csys == 1 ? 4 * kPi / p : 2 * kPi;
    const double base = csys == 1 ? p / 2.0 : 1.0;
    double worst = 0;
    for (long f = 0; f < orders; f += (f < 40 ? 1 : 7)) {
      for (int c = 0; c < 4; ++c) {
        double re, im;
        direct(m.m_aResults[0], kPi / 180, &m.m_aResults[1], f, base, c, re, im);
        worst = std::max(worst, std::fabs(t.fourier[2 * c][f] - re * 2 / period));
        worst = std::max(worst, std::fabs(t.fourier[2 * c + 1][f] - im * 2 / period));
      }
    }
    EXPECT_LT(worst, 1e-12);
    // The shallow check of the content: the 1499th harmonic of B1 with amplitude 0.01.
    EXPECT_NEAR(t.fourier[0][1499], 0.01, 1e-4);
  }

  CMagnet s;
  const unsigned n = 3600;
  const double L = 40;
  s.m_nPoints = n;
  for (int a = 0; a < 4; ++a) s.m_aResults[a].SetSize(n + 1);
  for (unsigned i = 0; i <= n; ++i) {
    const double x = L / n * i;
    s.m_aResults[0][i] = x;
    for (int c = 0; c < 3; ++c) s.m_aResults[1 + c][i] = field(2 * kPi * x / L, c);
  }
  Targets t;
  EvaluateLinearResults(s, n, L, IntegralRule::kMagnitudes, t.refs());
  ASSERT_EQ(t.fourier[0].GetSize(), 1801);
  double worst = 0;
  for (long m = 0; m < 1801; m += (m < 40 ? 1 : 7)) {
    for (int c = 0; c < 4; ++c) {
      double re, im;
      direct(s.m_aResults[0], 1.0, &s.m_aResults[1], m, 2 * kPi / L, c, re, im);
      worst = std::max(worst, std::fabs(t.fourier[2 * c][m] - re / (2 * kPi)));
      worst = std::max(worst, std::fabs(t.fourier[2 * c + 1][m] + im / (2 * kPi)));
    }
  }
  EXPECT_LT(worst, 1e-12);
}

// The coefficients of samples of every kind of count, against the plain trapezoid sums with each
// cosine and sine taken afresh: lengths of small and of larger prime factors, a prime length
// above the largest factor a transform takes, samples over half a period (the sensor's quarter
// turn at half the base frequency) and over two periods, and samples off the equal steps. A
// component that is 0 everywhere has coefficients of +0.
TEST(DerivedResults, CoefficientsOfEveryCountMatchTheDirectSums) {
  struct Case {
    const char* name;
    long nIntervals;  // samples 0 .. nIntervals over the whole turn
    double base;      // frequency of order 1 per radian
    bool bJitter;     // samples moved off the equal steps
  };
  const Case cases[] = {
      {"one interval", 1, 1.0, false},      {"powers of two", 64, 1.0, false},
      {"factors 7 and 11", 77, 1.0, false}, {"factors 2, 3, 5, 7", 210, 1.0, false},
      {"prime 97", 97, 1.0, false},         {"half a period", 60, 0.5, false},
      {"two periods", 40, 2.0, false},      {"off the steps", 60, 1.0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const long n = k.nIntervals;
    CDoubleArray a[CMagnet::kBSum + 1], f[8];
    for (int c = 0; c <= CMagnet::kBSum; ++c) a[c].SetSize(n + 1);
    for (long i = 0; i <= n; ++i) {
      double deg = 360.0 / static_cast<double>(n) * static_cast<double>(i);
      if (k.bJitter && i > 0 && i < n) deg += 0.01 * std::sin(3.0 * i);
      const double x = deg * kPi / 180;
      a[CMagnet::kAbscissa][i] = deg;
      a[CMagnet::kB1][i] = std::exp(std::sin(x)) + 0.2 * std::cos(5 * x);
      a[CMagnet::kB2][i] = std::fabs(std::sin(2 * x));
      a[CMagnet::kB3][i] = 0.0;
      a[CMagnet::kBSum][i] = 1.0 / (1.3 - std::cos(x));
    }
    const long orders = n / 2 + 1;
    const double period = 2 * kPi / k.base;
    EvaluateCircularFourier(a, n + 1, orders, period, k.base, f);
    ASSERT_EQ(f[7].GetSize(), orders);
    double worst = 0;
    for (long o = 0; o < orders; ++o) {
      for (int c = 0; c < 4; ++c) {
        double re = 0, im = 0;
        for (long j = 1; j <= n; ++j) {
          const double x0 = a[0][j - 1] * kPi / 180, x1 = a[0][j] * kPi / 180;
          const double b0 = a[1 + c][j - 1], b1 = a[1 + c][j], w = o * k.base;
          re += (x1 - x0) / 2 * (b0 * std::cos(w * x0) + b1 * std::cos(w * x1));
          im += (x1 - x0) / 2 * (b0 * std::sin(w * x0) + b1 * std::sin(w * x1));
        }
        worst = std::max(worst, std::fabs(f[2 * c][o] - re * 2 / period));
        worst = std::max(worst, std::fabs(f[2 * c + 1][o] - im * 2 / period));
      }
      for (int part : {4, 5}) {
        EXPECT_EQ(f[part][o], 0.0) << o;
        EXPECT_FALSE(std::signbit(f[part][o])) << o;
      }
    }
    EXPECT_LT(worst, 1e-13);
  }
}

// The angles of a path longer than a block of angles taken together: each is the angle of its
// pair as FieldAngle gives it, to the bit, and agrees with the angle from the arc tangent;
// pairs too small have none, whatever their place in a block.
TEST(DerivedResults, AnglesOfEveryPointOfALongPath) {
  CMagnet m;
  const long n = 150;
  for (int a = 0; a < 4; ++a) m.m_aResults[a].SetSize(n);
  for (long i = 0; i < n; ++i) {
    m.m_aResults[0][i] = static_cast<double>(i);
    m.m_aResults[1][i] = i % 7 == 0 ? 0.0 : std::cos(0.37 * i);
    m.m_aResults[2][i] = i % 11 == 0 ? 1e-14 : std::sin(0.37 * i) * (i % 3 == 0 ? -1 : 1);
    m.m_aResults[3][i] = i % 5 == 0 ? 0.0 : 0.5 * std::cos(1.1 * i);
  }
  double integral[4], maximum[4];
  EvaluateFieldResults(m.m_aResults, n, IntegralRule::kMagnitudes, integral, maximum);
  const int pairs[3][3] = {
      {CMagnet::kAlpha, 1, 2}, {CMagnet::kBeta, 2, 3}, {CMagnet::kGamma, 3, 1}};
  for (long i = 0; i < n; ++i) {
    for (const auto& p : pairs) {
      const double first = m.m_aResults[p[1]][i], second = m.m_aResults[p[2]][i];
      const double got = m.m_aResults[p[0]][i];
      EXPECT_EQ(got, FieldAngle(first, second)) << i;
      if (std::hypot(first, second) <= 1e-12) {
        EXPECT_EQ(got, CMagnet::kNoAngle) << i;
        continue;
      }
      const double reference = std::atan2(std::fabs(second) < 1e-12 ? 0.0 : second, first);
      EXPECT_NEAR(got, reference * 180 / kPi, 1e-9) << i;
    }
  }
}
