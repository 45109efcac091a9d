#include "magnets/cylinder/DiametricWalls.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

#include "numerics/KronrodIntegrator.h"
#include "numerics/Lanes.h"
#include "numerics/PointBudget.h"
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
VECTOR_CLONES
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
    for (int k = 0; k < 15; ++k)
      T[k] = sign * (1.0 / (ru[k] * (ru[k] + up)) - 1.0 / (rl[k] * (rl[k] + lo)));
  else if (form == 1)
    for (int k = 0; k < 15; ++k)
      T[k] = sign * (1.0 / (rl[k] * (rl[k] - lo)) - 1.0 / (ru[k] * (ru[k] - up)));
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

  void Panel(double centre, double half, Vec3 (&v)[15]) const {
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
    for (int k = 0; k < 15; ++k) v[k] = Vec3{f[0][k], f[1][k], f[2][k]};
  }
};

// Four doubles side by side (numerics/Lanes.h): the terms (one end of one wall) of the closed
// form computed together.
using numerics::Lanes;
using numerics::LaneSqrt;
constexpr int kLanes = 4;

// One end of each of four walls: the wall's radius a, the height of the end seen from the
// point zeta = z - z_i, and the end's weight (the profile's scale times the wall's sign, + for
// the upper end and - for the lower one; 0 for an idle lane).
struct ClosedFormLanes {
  Lanes<4> a, zeta, weight;
};

// The four terms of the closed form (DiametricWallClosedForm) at radius r, added to f[0..2].
// The elliptic integrals are Bulirsch's general complete integral (R. Bulirsch, "Numerical
// calculation of elliptic integrals and elliptic functions. III", Numer. Math. 13 (1969)
// 305-315)
//   cel(kc, p, A, B) = integral_0^(pi/2) (A cos^2 u + B sin^2 u)
//                      / ((cos^2 u + p sin^2 u) sqrt(cos^2 u + kc^2 sin^2 u)) du   (kc, p > 0)
// by its Gauss transformation, in the iteration of N. Derby, S. Olbert, "Cylindrical magnets
// and ideal solenoids", Am. J. Phys. 78 (2010) 229-235 (each step an exact identity, the moduli
// converging like the arithmetic-geometric mean): per lane the four a term needs, p = 1 with the
// numerators (-1, 1) and (0, 1), p = 1 - n with (r alpha, a d) and (0, 1), sharing the moduli's
// iteration. It ends when every lane has converged; further steps keep a converged lane's
// values.
VECTOR_CLONES
void AddClosedFormLanes(const ClosedFormLanes& t, double r, double f[3]) {
  // Converged when the moduli agree to this relative difference: the next step's would be of
  // its square, below the rounding.
  constexpr double kTolerance = 1.5e-8;
  const Lanes<4> one = {1.0, 1.0, 1.0, 1.0}, zero = {0.0, 0.0, 0.0, 0.0};
  const Lanes<4> alpha = t.a + r, d = t.a - r, alpha2 = alpha * alpha, d2 = d * d;
  const Lanes<4> rootQ = LaneSqrt(alpha2 + t.zeta * t.zeta);
  Lanes<4> kc = LaneSqrt(d2 + t.zeta * t.zeta) / rootQ, q2 = LaneSqrt(d2 / alpha2);
  Lanes<4> e = kc, m = one, q1 = one;
  Lanes<4> a0 = -one, b0 = one, a1 = zero, b1 = one;                     // p = 1
  Lanes<4> a2 = r * alpha, b2 = t.a * d / q2, a3 = zero, b3 = one / q2;  // p = 1 - n
  for (int step = 0; step < 64; ++step) {
    const Lanes<4> i1 = one / q1, i2 = one / q2, g1 = e * i1, g2 = e * i2;
    Lanes<4> f0 = a0;
    a0 = f0 + b0 * i1, b0 = 2.0 * (b0 + f0 * g1);
    f0 = a1;
    a1 = f0 + b1 * i1, b1 = 2.0 * (b1 + f0 * g1);
    f0 = a2;
    a2 = f0 + b2 * i2, b2 = 2.0 * (b2 + f0 * g2);
    f0 = a3;
    a3 = f0 + b3 * i2, b3 = 2.0 * (b3 + f0 * g2);
    q1 += g1, q2 += g2;
    const Lanes<4> mOld = m, gap = mOld - kc, bound = mOld * kTolerance;
    m += kc;
    const auto open = gap * gap > bound * bound;
    if (!(open[0] | open[1] | open[2] | open[3])) break;
    kc = 2.0 * LaneSqrt(e);
    e = kc * m;
  }
  const Lanes<4> h = (0.5 * std::numbers::pi) / m;
  const Lanes<4> cz = h * (a0 * m + b0) / (m + q1), c1 = h * (a1 * m + b1) / (m + q1);
  const Lanes<4> cR = h * (a2 * m + b2) / (m + q2), cP = h * (a3 * m + b3) / (m + q2);
  // The radial and tangential terms' factor P times the weight, the axial one's 2 a / sqrt Q.
  const Lanes<4> wP = t.weight * 2.0 * t.a * t.zeta / (r * alpha2 * rootQ);
  const Lanes<4> wZ = t.weight * 2.0 * t.a / rootQ;
  const Lanes<4> fr = wP * (cR - alpha2 * c1), fphi = wP * (alpha2 * c1 - d2 * cP), fz = wZ * cz;
  f[0] += (fr[0] + fr[1]) + (fr[2] + fr[3]);
  f[1] += (fphi[0] + fphi[1]) + (fphi[2] + fphi[3]);
  f[2] += (fz[0] + fz[1]) + (fz[2] + fz[3]);
}

// A field point this close to the axis, relative to a wall's radius, takes the integral: the
// closed form's terms there cancel to a relative rounding of about 1e-16 a / r.
constexpr double kClosedFormAxisFraction = 1e-3;

// The closed form of the profile (the diametrical cylinder's field as complete elliptic
// integrals, as in A. Caciagli, R. J. Baars, A. P. Philipse, B. W. M. Kuipers, "Exact expression
// for the magnetic field of a finite cylinder with arbitrary uniform magnetization", J. Magn.
// Magn. Mater. 456 (2018) 423-432). With t = pi - 2u the half-turn integrals of one end of a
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
  // Idle lanes: a wall on the axis without weight, whose integrals converge at once (kc = 1 and
  // p = 1 at any r > 0).
  const ClosedFormLanes idle = {Lanes<4>{}, Lanes<4>{}, Lanes<4>{}};
  ClosedFormLanes lanes = idle;
  int nLanes = 0;
  for (const DiametricWall& w : walls) {
    const double a = w.a;
    if (a == 0.0) continue;  // a line on the axis: no charge
    if (!(r >= kClosedFormAxisFraction * a) || r == a || !std::isfinite(a)) return false;
    for (int end = 0; end < 2; ++end) {
      // Upper end +, lower end - (z1 <= z2 or not: the height integral from z1 to z2).
      lanes.a[nLanes] = a;
      lanes.zeta[nLanes] = z - (end == 0 ? w.z2 : w.z1);
      lanes.weight[nLanes] = (end == 0 ? 1.0 : -1.0) * w.s * scale;
      if (++nLanes == kLanes) AddClosedFormLanes(lanes, r, sum), lanes = idle, nLanes = 0;
    }
  }
  if (nLanes > 0) AddClosedFormLanes(lanes, r, sum);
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
  const AdaptiveIntegral3 integral =
      IntegrateKronrod3(0.0, std::numbers::pi, dAccuracy, kDiametricFirstPanel, {},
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
