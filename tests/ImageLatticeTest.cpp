// The image lattice's sums (numerics/ImageLattice.h): the Euler-Maclaurin tail against a sum
// whose value is known in closed form and against tails summed copy by copy, and the lattice
// sum (copies one by one, then the tail) against the whole lattice summed by brute force, to
// its tolerance, with its cap.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "numerics/ImageLattice.h"
#include "numerics/PointBudget.h"
#include "numerics/TaylorSeries.h"

namespace {

using image_lattice::EulerMaclaurinTail;
using image_lattice::TailSum;

// sum_{k >= K} e^(-a k) = e^(-a K) / (1 - e^(-a)) by the formula at order N, from the integral
// e^(-a K) / a and the coefficients c[n] = (-a)^n / n! e^(-a K).
template <std::size_t M>
TailSum ExponentialTail(double a, int K) {
  std::array<double, M> c{};
  c[0] = std::exp(-a * K);
  for (std::size_t n = 1; n < M; ++n) c[n] = c[n - 1] * (-a) / static_cast<double>(n);
  return EulerMaclaurinTail(c[0] / a, c);
}

// The copies of a magnet between two plates, seen from a field point: a dipole of two
// opposite unit charges at z = +-h/2 moved along z by k periods P (k = 1, 2, ... upwards), the
// point at the radius rho and the height z0 from the magnet's centre. f(t) is the axial
// (component 0) or radial (1) field of the copy moved by t periods.
struct DipoleLattice {
  double rho, z0, h, P;

  // u: the point's height above a charge of the copy t.
  template <class T>
  T Axial(const T& u) const {
    using namespace taylor;
    const T d = rho * rho + u * u;
    return u / (sqrt(d) * d);
  }
  template <class T>
  T Radial(const T& u) const {
    using namespace taylor;
    const T d = rho * rho + u * u;
    return rho / (sqrt(d) * d);
  }
  double Upper(double t) const { return z0 - t * P - h / 2; }  // above the + charge
  double Lower(double t) const { return z0 - t * P + h / 2; }  // above the - charge

  // f(k), long double for the brute-force sums.
  long double Copy(long k, int c) const {
    const long double up = z0 - static_cast<long double>(k) * P - h / 2.0L;
    const long double lo = z0 - static_cast<long double>(k) * P + h / 2.0L;
    const auto field = [&](long double u) {
      const long double d = static_cast<long double>(rho) * rho + u * u;
      return (c == 0 ? u : static_cast<long double>(rho)) / (std::sqrt(d) * d);
    };
    return field(up) - field(lo);
  }
  // sum_{k >= K} f(k) copy by copy for K = 0 .. kLastStart, to the copy 2e6 (what lies
  // beyond, below 1e-14 for P >= 4, is left out).
  static constexpr int kLastStart = 12;
  std::array<long double, kLastStart + 1> BruteTails(int c) const {
    std::array<long double, kLastStart + 1> tails{};
    long double sum = 0;
    for (long k = 2'000'000; k > kLastStart; --k) sum += Copy(k, c);
    for (int K = kLastStart; K >= 0; --K) tails[K] = sum += Copy(K, c);
    return tails;
  }

  // integral_K^inf f(t) dt in closed form (the copies smeared along z): u falls from its value
  // at K to -inf, du = -P dt, and the primitives of the axial and radial fields are
  // -1/sqrt(rho^2 + u^2) and u / (rho sqrt(rho^2 + u^2)).
  double Integral(int K, int c) const {
    const auto primitive = [&](double u) {
      const double r = std::sqrt(rho * rho + u * u);
      return c == 0 ? -1.0 / r : (u / r + 1.0) / rho;  // from -inf
    };
    return (primitive(Upper(K)) - primitive(Lower(K))) / P;
  }
  TailSum Tail(int K, int c) const {
    using S = TaylorSeries<image_lattice::kOrder>;
    const S up = S::Variable(Upper(K), -P), lo = S::Variable(Lower(K), -P);
    const S f = c == 0 ? Axial(up) - Axial(lo) : Radial(up) - Radial(lo);
    return EulerMaclaurinTail(Integral(K, c), f.c);
  }
};

}  // namespace

// The Bernoulli weights of every order the formula takes: the tail of e^(-a k) (a = 1.5, below
// 2 pi, where the formula's series converges, its terms falling by about (a / 2 pi)^2) within
// its error estimate, which falls with the order.
TEST(ImageLattice, EulerMaclaurinTailOfAnExponentialWithinItsEstimate) {
  const double a = 1.5;
  const int K = 3;
  const double exact = std::exp(-a * K) / (1.0 - std::exp(-a));
  const TailSum tails[] = {ExponentialTail<4>(a, K), ExponentialTail<6>(a, K),
                           ExponentialTail<8>(a, K), ExponentialTail<10>(a, K)};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "order " << 2 * i + 3);
    EXPECT_LE(std::fabs(tails[i].dValue - exact), tails[i].dError);
    if (i > 0) {
      EXPECT_LT(tails[i].dError, tails[i - 1].dError);
    }
  }
  // The sixth term, which the ninth order leaves out, is 5e-10.
  EXPECT_NEAR(tails[3].dValue, exact, 1e-9);
}

// The tail of a magnet's copies between two plates from K on, at the lattice's order, against
// the copies summed one by one: within its error estimate at every start, both components, for
// a point level with the magnet and one near the plate (nearer the first copy). The estimate
// (the last Euler-Maclaurin term, which falls like K^-(order + 3)) falls at least as K^-6 as
// the start moves out.
TEST(ImageLattice, TailOfTheCopiesMatchesTheirDirectSumWithinItsEstimate) {
  const DipoleLattice lattices[] = {{0.7, 0.0, 1.0, 4.0}, {0.2, 1.8, 1.0, 4.0}};
  for (const DipoleLattice& L : lattices)
    for (int c = 0; c < 2; ++c) {
      const auto brute = L.BruteTails(c);
      double previous = 0.0;
      int previousK = 0;
      for (int K : {2, 3, 5, 8, 12}) {
        SCOPED_TRACE(testing::Message() << "z0 " << L.z0 << " component " << c << " K " << K);
        const TailSum tail = L.Tail(K, c);
        EXPECT_LE(std::fabs(tail.dValue - static_cast<double>(brute[K])), tail.dError + 1e-14);
        if (previousK > 0) {
          EXPECT_LT(tail.dError, previous * std::pow(static_cast<double>(previousK) / K, 6));
        }
        previous = tail.dError, previousK = K;
      }
    }
}

// The whole lattice (the copies from k = 1) to a tolerance: both components at once from one
// start, and each on its own, within the tolerance of the brute-force sum; each tighter
// tolerance moves the tail out.
TEST(ImageLattice, LatticeSumMatchesTheBruteForceSumToItsTolerance) {
  const DipoleLattice L{0.2, 1.8, 1.0, 4.0};
  const long double brute[2] = {L.BruteTails(0)[1], L.BruteTails(1)[1]};
  int lastCopies = 0;
  for (double tolerance : {1e-6, 1e-9, 1e-12}) {
    SCOPED_TRACE(testing::Message() << "tolerance " << tolerance);
    int copies = 0;
    const auto copy = [&](int k) {
      ++copies;
      return std::array<double, 2>{static_cast<double>(L.Copy(k, 0)),
                                   static_cast<double>(L.Copy(k, 1))};
    };
    const auto tailAt = [&](int K) { return std::array<TailSum, 2>{L.Tail(K, 0), L.Tail(K, 1)}; };
    const std::array<image_lattice::LatticeSum, 2> both =
        image_lattice::SumLattices<2>(1, 1, tolerance, copy, tailAt);
    for (int c = 0; c < 2; ++c) {
      EXPECT_TRUE(both[c].bConverged);
      EXPECT_NEAR(both[c].dValue, static_cast<double>(brute[c]), tolerance) << c;
      const image_lattice::LatticeSum one = image_lattice::SumLattice(
          1, 1, tolerance, [&](int k) { return static_cast<double>(L.Copy(k, c)); },
          [&](int K) { return L.Tail(K, c); });
      EXPECT_NEAR(one.dValue, static_cast<double>(brute[c]), tolerance) << c;
    }
    EXPECT_GT(copies, lastCopies);
    lastCopies = copies;
  }
}

// A tail that never settles stops at the cap: kMaxDirectCopies copies before it, the sum not
// converged and the point's value reported short of its accuracy.
TEST(ImageLattice, ATailThatNeverSettlesStopsAtTheCapAndSaysSo) {
  PointScope point;
  int copies = 0;
  const image_lattice::LatticeSum s = image_lattice::SumLattice(
      1, 1, 1e-9,
      [&](int) {
        ++copies;
        return 1.0;
        // clang-format off
      },
      [](int) { return TailSum{0.0, 1.0}; });
  // clang-format on
  EXPECT_FALSE(s.bConverged);
  EXPECT_EQ(copies, image_lattice::kMaxDirectCopies);
  EXPECT_EQ(s.dValue, image_lattice::kMaxDirectCopies);
  EXPECT_TRUE(point.ShortOfAccuracy());
}
