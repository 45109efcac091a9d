#include "magnets/cylinder/DiametricWalls.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

#include "magnets/common/KronrodIntegrator.h"
#include "magnets/common/PointBudget.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

// Widest first panel of the half turn (rad).
constexpr double kDiametricFirstPanel = std::numbers::pi / 4.0;

std::atomic<std::uint64_t> g_nNextDiametricWallsId{1};

// The profile last computed on this thread, for the walls numbered nId.
struct DiametricProfileMemo {
  std::uint64_t nId = 0;
  double r = 0.0, z = 0.0, dAccuracy = 0.0;
  DiametricProfile profile;
};
thread_local DiametricProfileMemo t_diametricMemo;

}  // namespace

namespace {

// The cosines and sines of the node offsets half * kNodes[j] of the panels of one width, kept
// per thread for the last few widths (the panels of a refinement have a few widths only).
struct DiametricNodeOffsets {
  double half = -1.0;
  double c[7], s[7];
};
thread_local DiametricNodeOffsets t_diametricOffsets[6];
thread_local int t_nNextDiametricOffsets = 0;

const DiametricNodeOffsets& OffsetsOf(double half) {
  for (const DiametricNodeOffsets& o : t_diametricOffsets)
    if (o.half == half) return o;
  DiametricNodeOffsets& o = t_diametricOffsets[t_nNextDiametricOffsets];
  t_nNextDiametricOffsets = (t_nNextDiametricOffsets + 1) % 6;
  o.half = half;
  for (int j = 0; j < 7; ++j) {
    o.c[j] = std::cos(half * gauss_kronrod::kNodes[j]);
    o.s[j] = std::sin(half * gauss_kronrod::kNodes[j]);
  }
  return o;
}

// The walls' terms at the fifteen nodes (cosine c, sine s and 1 - cos of each) added to f[0..2]
// (radial, tangential, axial): plain loops over the nodes, which the compiler turns into vector
// instructions (built once more for processors with wider ones, chosen when the program starts).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void AddWallTerms(const DiametricWall& w, double r, double z, double scale, const double* c,
                  const double* s, const double* omc, double (*f)[15]) {
  const double a = w.a, sa = w.s * a * scale;
  const double uLow = z - w.z1, uUp = z - w.z2;  // z1 <= z2: uLow >= uUp
  // The height integral of the line, (z - z2)/(Sd W2) - (z - z1)/(Sd W1), in the form of
  // HeightInverseCube that the point's height asks for (the same at every node).
  const double lo = w.z1 <= w.z2 ? uLow : uUp, up = w.z1 <= w.z2 ? uUp : uLow;
  const double sign = w.z1 <= w.z2 ? -1.0 : 1.0;
  const int form = up >= 0.0 ? 0 : (lo <= 0.0 ? 1 : 2);
  double sd[15], sLow[15], sUp[15], T[15];
  for (int k = 0; k < 15; ++k) {
    sd[k] = (r - a) * (r - a) + 2.0 * r * a * omc[k];
    sLow[k] = std::sqrt(sd[k] + uLow * uLow);
    sUp[k] = std::sqrt(sd[k] + uUp * uUp);
  }
  // The roots of the lower and the upper end as HeightInverseCube takes them.
  const double* rl = w.z1 <= w.z2 ? sLow : sUp;
  const double* ru = w.z1 <= w.z2 ? sUp : sLow;
  if (form == 0)
    for (int k = 0; k < 15; ++k) T[k] = sign * (1.0 / (ru[k] * (ru[k] + up)) - 1.0 / (rl[k] * (rl[k] + lo)));
  else if (form == 1)
    for (int k = 0; k < 15; ++k) T[k] = sign * (1.0 / (rl[k] * (rl[k] - lo)) - 1.0 / (ru[k] * (ru[k] - up)));
  else
    for (int k = 0; k < 15; ++k) T[k] = sign * ((lo / rl[k] - up / ru[k]) / sd[k]);
  for (int k = 0; k < 15; ++k) {
    const double along = (a - r) - a * omc[k];  // a cos t - r, without cancellation
    f[0][k] += sa * c[k] * along * T[k];
    f[1][k] += sa * a * s[k] * s[k] * T[k];
    f[2][k] += sa * c[k] * ((uLow - uUp) * (uLow + uUp) / (sUp[k] * sLow[k] * (sUp[k] + sLow[k])));
  }
}

// The integrand of the profile, a panel at a time: the nodes' cosines and sines by the angle
// addition from the panel's centre (one sine and cosine a panel).
struct DiametricPanel {
  const std::vector<DiametricWall>& walls;
  double r, z, scale;

  void Panel(double centre, double half, Triple (&v)[15]) const {
    const DiametricNodeOffsets& o = OffsetsOf(half);
    const double cc = std::cos(centre), sc = std::sin(centre);
    double c[15], s[15], omc[15];
    c[7] = cc, s[7] = sc;
    for (int j = 0; j < 7; ++j) {
      c[j] = cc * o.c[j] + sc * o.s[j], s[j] = sc * o.c[j] - cc * o.s[j];
      c[14 - j] = cc * o.c[j] - sc * o.s[j], s[14 - j] = sc * o.c[j] + cc * o.s[j];
    }
    for (int k = 0; k < 15; ++k) omc[k] = OneMinusCos(c[k], s[k]);
    double f[3][15] = {};
    for (const DiametricWall& w : walls) AddWallTerms(w, r, z, scale, c, s, omc, f);
    for (int k = 0; k < 15; ++k) v[k] = Triple{{f[0][k], f[1][k], f[2][k]}};
  }
};

}  // namespace

namespace {

// Terms (one end of one wall) of the closed form computed side by side.
constexpr int kCelLanes = 4;

// Bulirsch's general complete elliptic integral
//   cel(kc, p, A, B) = integral_0^(pi/2) (A cos^2 u + B sin^2 u)
//                      / ((cos^2 u + p sin^2 u) sqrt(cos^2 u + kc^2 sin^2 u)) du   (kc, p > 0)
// by its Gauss transformation (each step an exact identity, the moduli converging like the
// arithmetic-geometric mean), for the four integrals a term needs in each lane: p = 1 with the
// numerators (-1, 1) and (0, 1), p = pl[l] with (rA[l], rB[l]) and (0, 1). The iteration ends
// when every lane has converged; further steps keep a converged lane's values. Plain loops over
// the lanes, which the compiler turns into vector instructions (built once more for processors
// with wider ones, chosen when the program starts).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void CelLanes(const double* kcIn, const double* pl, const double* rA, const double* rB,
              double (*out)[kCelLanes]) {
  // Converged when the moduli agree to this relative difference: the next step's would be of
  // its square, below the rounding.
  constexpr double kTolerance = 1.5e-8;
  double kc[kCelLanes], e[kCelLanes], m[kCelLanes], q1[kCelLanes], q2[kCelLanes];
  double a[4][kCelLanes], b[4][kCelLanes];
  for (int l = 0; l < kCelLanes; ++l) {
    kc[l] = kcIn[l], e[l] = kcIn[l], m[l] = 1.0, q1[l] = 1.0, q2[l] = std::sqrt(pl[l]);
    a[0][l] = -1.0, b[0][l] = 1.0;
    a[1][l] = 0.0, b[1][l] = 1.0;
    a[2][l] = rA[l], b[2][l] = rB[l] / q2[l];
    a[3][l] = 0.0, b[3][l] = 1.0 / q2[l];
  }
  for (int step = 0; step < 64; ++step) {
    int nOpen = 0;
    for (int l = 0; l < kCelLanes; ++l) {
      const double i1 = 1.0 / q1[l], i2 = 1.0 / q2[l];
      const double g1 = e[l] * i1, g2 = e[l] * i2;
      for (int j = 0; j < 2; ++j) {
        const double f = a[j][l];
        a[j][l] = f + b[j][l] * i1;
        b[j][l] = 2.0 * (b[j][l] + f * g1);
      }
      for (int j = 2; j < 4; ++j) {
        const double f = a[j][l];
        a[j][l] = f + b[j][l] * i2;
        b[j][l] = 2.0 * (b[j][l] + f * g2);
      }
      q1[l] += g1, q2[l] += g2;
      const double mOld = m[l];
      m[l] += kc[l];
      nOpen += std::fabs(mOld - kc[l]) <= mOld * kTolerance ? 0 : 1;
      kc[l] = 2.0 * std::sqrt(e[l]);
      e[l] = kc[l] * m[l];
    }
    if (nOpen == 0) break;
  }
  for (int l = 0; l < kCelLanes; ++l) {
    const double h = 0.5 * std::numbers::pi / m[l];
    for (int j = 0; j < 4; ++j)
      out[j][l] = h * (a[j][l] * m[l] + b[j][l]) / (m[l] + (j < 2 ? q1[l] : q2[l]));
  }
}

// A field point this close to the axis, relative to a wall's radius, takes the integral: the
// closed form's terms there cancel to a relative rounding of about 1e-16 a / r.
constexpr double kClosedFormAxisFraction = 1e-3;

// The closed form of the profile. With t = pi - 2u the half-turn integrals of one end of a
// wall (radius a, end height z_i, zeta = z - z_i; alpha = a + r, d = a - r, Q = alpha^2 +
// zeta^2) become complete elliptic integrals of modulus k^2 = 4 a r / Q and characteristic
// n = 4 a r / alpha^2 (1 - n = d^2 / alpha^2):
//   integral_0^pi cos t / W dt                     = 2 / sqrt Q  cel(kc, 1, -1, 1)
//   a integral_0^pi cos t (a cos t - r) zeta / (Sd W) dt
//                                   = P (cel(kc, 1 - n, r alpha, a d) - alpha^2 cel(kc, 1, 0, 1))
//   a^2 integral_0^pi sin^2 t zeta / (Sd W) dt
//                                   = P (alpha^2 cel(kc, 1, 0, 1) - d^2 cel(kc, 1 - n, 0, 1))
// with P = 2 a zeta / (r alpha^2 sqrt Q); a wall's profile is the upper end's minus the lower
// end's. false (nothing written) where the form does not serve: a point on a wall's radius
// (1 - n = 0), one near the axis, a size that is not finite.
bool DiametricWallClosedForm(const std::vector<DiametricWall>& walls, double scale, double r,
                             double z, double f[3]) {
  if (!(r > 0.0) || !std::isfinite(r) || !std::isfinite(z)) return false;
  double sum[3] = {0.0, 0.0, 0.0};
  double kc[kCelLanes], pl[kCelLanes], rA[kCelLanes], rB[kCelLanes], out[4][kCelLanes];
  // Per lane: the weight of the radial and tangential terms (scale s (+-1) P) and of the axial
  // one, alpha^2 and d^2.
  double wP[kCelLanes], wZ[kCelLanes], alpha2[kCelLanes], d2[kCelLanes];
  int nLanes = 0;
  const auto flush = [&] {
    for (int l = nLanes; l < kCelLanes; ++l)  // idle lanes: a converged integral, no weight
      kc[l] = 1.0, pl[l] = 1.0, rA[l] = 0.0, rB[l] = 0.0, wP[l] = wZ[l] = alpha2[l] = d2[l] = 0.0;
    CelLanes(kc, pl, rA, rB, out);
    for (int l = 0; l < kCelLanes; ++l) {
      sum[0] += wP[l] * (out[2][l] - alpha2[l] * out[1][l]);
      sum[1] += wP[l] * (alpha2[l] * out[1][l] - d2[l] * out[3][l]);
      sum[2] += wZ[l] * out[0][l];
    }
    nLanes = 0;
  };
  for (const DiametricWall& w : walls) {
    const double a = w.a;
    if (a == 0.0) continue;  // a line on the axis: no charge
    if (!(r >= kClosedFormAxisFraction * a) || r == a || !std::isfinite(a)) return false;
    const double alpha = a + r, d = a - r;
    for (int end = 0; end < 2; ++end) {
      // Upper end +, lower end - (z1 <= z2 or not: the height integral from z1 to z2).
      const double zeta = z - (end == 0 ? w.z2 : w.z1);
      const double sign = (end == 0 ? 1.0 : -1.0) * w.s * scale;
      const double q = alpha * alpha + zeta * zeta, rootQ = std::sqrt(q);
      kc[nLanes] = std::sqrt(d * d + zeta * zeta) / rootQ;
      pl[nLanes] = (d / alpha) * (d / alpha);
      rA[nLanes] = r * alpha, rB[nLanes] = a * d;
      wP[nLanes] = sign * 2.0 * a * zeta / (r * alpha * alpha * rootQ);
      wZ[nLanes] = sign * 2.0 * a / rootQ;
      alpha2[nLanes] = alpha * alpha, d2[nLanes] = d * d;
      if (!(kc[nLanes] > 0.0) || !std::isfinite(wP[nLanes]) || !std::isfinite(wZ[nLanes]))
        return false;
      if (++nLanes == kCelLanes) flush();
    }
  }
  if (nLanes > 0) flush();
  if (!std::isfinite(sum[0]) || !std::isfinite(sum[1]) || !std::isfinite(sum[2])) return false;
  for (int k = 0; k < 3; ++k) f[k] = sum[k];
  return true;
}

}  // namespace

DiametricProfile DiametricWallProfile(const std::vector<DiametricWall>& walls, double dRemanence,
                                      double dAccuracy, double r, double z) {
  // Twice the half turn: the integrands are even in t.
  const double scale = 2.0 * dRemanence / (4.0 * std::numbers::pi);
  DiametricProfile closed;
  if (DiametricWallClosedForm(walls, scale, r, z, closed.f)) {
    // Its cost, a few kernels' worth per end, counts towards the point's work (and polls the
    // cancel flag).
    ChargePointWork(2 * static_cast<long>(walls.size()));
    return closed;
  }
  return DiametricWallIntegral(walls, dRemanence, dAccuracy, r, z);
}

DiametricProfile DiametricWallIntegral(const std::vector<DiametricWall>& walls, double dRemanence,
                                       double dAccuracy, double r, double z) {
  // Twice the half turn: the integrands are even in t.
  const double scale = 2.0 * dRemanence / (4.0 * std::numbers::pi);
  const AdaptiveIntegral3 integral = IntegrateKronrod3(0.0, std::numbers::pi, dAccuracy,
                                                       kDiametricFirstPanel, {},
                                                       DiametricPanel{walls, r, z, scale});
  DiametricProfile p;
  for (int k = 0; k < 3; ++k) p.f[k] = integral.value[k];
  p.bConverged = integral.bConverged;
  return p;
}

void DiametricWallField(const DiametricProfile& profile, double phi, double b[3]) {
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  b[0] = sinPhi * profile.f[0];
  b[1] = cosPhi * profile.f[1];
  b[2] = sinPhi * profile.f[2];
}

DiametricWallsField::DiametricWallsField(std::vector<DiametricWall> walls, double dRemanence)
    : m_pWalls(std::make_shared<const std::vector<DiametricWall>>(std::move(walls))),
      m_dRemanence(dRemanence),
      m_nId(g_nNextDiametricWallsId.fetch_add(1)) {}

void DiametricWallsField::operator()(double r, double phi, double z, double dAccuracy,
                                     double b[3]) const {
  DiametricProfileMemo& memo = t_diametricMemo;
  if (memo.nId != m_nId || memo.r != r || memo.z != z || memo.dAccuracy != dAccuracy) {
    const DiametricProfile profile = DiametricWallProfile(*m_pWalls, m_dRemanence, dAccuracy, r, z);
    if (!profile.bConverged) {
      DiametricWallField(profile, phi, b);
      return;
    }
    memo = {m_nId, r, z, dAccuracy, profile};
  }
  DiametricWallField(memo.profile, phi, b);
}
