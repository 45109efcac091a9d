// Truncated Taylor series in one variable (automatic differentiation of any order): the
// coefficients c[0] .. c[N] of f(t0 + e) = sum c[n] e^n, carried through the arithmetic and the
// elementary functions a closed form uses. A kernel written for double and instantiated for
// TaylorSeries<N> returns its value and its first N derivatives (divided by n!) at t0.
//
// The recurrences of products, quotients and the functions of a power series: D. E. Knuth, The
// Art of Computer Programming, Vol. 2, 3rd ed., 1997, section 4.7; as automatic differentiation:
// A. Griewank, A. Walther, Evaluating Derivatives, 2nd ed., SIAM, 2008.
//
// Comparisons and branches look at the value c[0] alone, so a kernel's branches for stable
// evaluation work unchanged; the series is exact within the branch the value lies in.
#pragma once

#include <array>
#include <cmath>

template <int N>
struct TaylorSeries {
  std::array<double, N + 1> c{};

  TaylorSeries() = default;
  TaylorSeries(double v) { c[0] = v; }  // NOLINT: a constant converts implicitly
  // t0 + e scaled: the variable itself, value v and slope d.
  static TaylorSeries Variable(double v, double d) {
    TaylorSeries t(v);
    if constexpr (N >= 1) t.c[1] = d;
    return t;
  }
  double Value() const { return c[0]; }

  TaylorSeries& operator+=(const TaylorSeries& b) {
    for (int i = 0; i <= N; ++i) c[i] += b.c[i];
    return *this;
  }
  TaylorSeries& operator-=(const TaylorSeries& b) {
    for (int i = 0; i <= N; ++i) c[i] -= b.c[i];
    return *this;
  }
  TaylorSeries& operator*=(double s) {
    for (double& v : c) v *= s;
    return *this;
  }
  friend TaylorSeries operator+(TaylorSeries a, const TaylorSeries& b) { return a += b; }
  friend TaylorSeries operator-(TaylorSeries a, const TaylorSeries& b) { return a -= b; }
  friend TaylorSeries operator-(TaylorSeries a) { return a *= -1.0; }
  friend TaylorSeries operator*(TaylorSeries a, double s) { return a *= s; }
  friend TaylorSeries operator*(double s, TaylorSeries a) { return a *= s; }
  friend TaylorSeries operator*(const TaylorSeries& a, const TaylorSeries& b) {
    TaylorSeries r;
    for (int k = 0; k <= N; ++k) {
      double s = 0.0;
      for (int i = 0; i <= k; ++i) s += a.c[i] * b.c[k - i];
      r.c[k] = s;
    }
    return r;
  }
  friend TaylorSeries operator/(const TaylorSeries& a, const TaylorSeries& b) {
    TaylorSeries q;
    for (int k = 0; k <= N; ++k) {
      double s = a.c[k];
      for (int i = 1; i <= k; ++i) s -= b.c[i] * q.c[k - i];
      q.c[k] = s / b.c[0];
    }
    return q;
  }
  friend TaylorSeries operator/(TaylorSeries a, double s) { return a *= 1.0 / s; }
  friend TaylorSeries operator/(double s, const TaylorSeries& b) { return TaylorSeries(s) / b; }

  friend bool operator<(const TaylorSeries& a, double v) { return a.c[0] < v; }
  friend bool operator>(const TaylorSeries& a, double v) { return a.c[0] > v; }
  friend bool operator<=(const TaylorSeries& a, double v) { return a.c[0] <= v; }
  friend bool operator>=(const TaylorSeries& a, double v) { return a.c[0] >= v; }
  friend bool operator==(const TaylorSeries& a, double v) { return a.c[0] == v; }
};

namespace taylor {

// The value of a double or of a series.
inline double ValueOf(double v) { return v; }
template <int N>
double ValueOf(const TaylorSeries<N>& t) {
  return t.Value();
}

template <int N>
TaylorSeries<N> sqrt(const TaylorSeries<N>& a) {
  TaylorSeries<N> s;
  s.c[0] = std::sqrt(a.c[0]);
  for (int k = 1; k <= N; ++k) {
    double v = a.c[k];
    for (int i = 1; i < k; ++i) v -= s.c[i] * s.c[k - i];
    s.c[k] = v / (2.0 * s.c[0]);
  }
  return s;
}

template <int N>
TaylorSeries<N> log(const TaylorSeries<N>& a) {
  // a l' = a': k a_k = sum_{i=1..k} i l_i a_{k-i}.
  TaylorSeries<N> l;
  l.c[0] = std::log(a.c[0]);
  for (int k = 1; k <= N; ++k) {
    double v = k * a.c[k];
    for (int i = 1; i < k; ++i) v -= i * l.c[i] * a.c[k - i];
    l.c[k] = v / (k * a.c[0]);
  }
  return l;
}

template <int N>
TaylorSeries<N> atan(const TaylorSeries<N>& a) {
  // (1 + a^2) t' = a'.
  const TaylorSeries<N> d = TaylorSeries<N>(1.0) + a * a;
  TaylorSeries<N> t;
  t.c[0] = std::atan(a.c[0]);
  TaylorSeries<N> g;  // t' as a series
  for (int k = 0; k < N; ++k) {
    double v = (k + 1) * a.c[k + 1];
    for (int i = 1; i <= k; ++i) v -= d.c[i] * g.c[k - i];
    g.c[k] = v / d.c[0];
    t.c[k + 1] = g.c[k] / (k + 1);
  }
  return t;
}

template <int N>
TaylorSeries<N> fabs(const TaylorSeries<N>& a) {
  return a.c[0] < 0.0 ? -a : a;
}

// atan2(y, x) for x >= 0 (x = 0 only where x is 0 in every coefficient: the angle is then
// constant, +-pi/2 or 0).
template <int N>
TaylorSeries<N> atan2(const TaylorSeries<N>& y, const TaylorSeries<N>& x) {
  if (x.c[0] > 0.0) return atan(y / x);
  return TaylorSeries<N>(std::atan2(y.c[0], x.c[0]));
}

using std::atan;
using std::atan2;
using std::fabs;
using std::log;
using std::sqrt;

}  // namespace taylor
