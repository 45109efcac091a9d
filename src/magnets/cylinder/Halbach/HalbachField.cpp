#include "magnets/cylinder/Halbach/HalbachField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "magnet/MathConstants.h"
#include "numerics/KronrodIntegrator.h"
#include "numerics/PointBudget.h"
#include "magnets/cylinder/RingGeometry.h"

double HalbachSegmentDirection(std::int32_t nPoles, double dPhiCentre) {
  const int q = nPoles / 2;
  return dPhiCentre + q * (dPhiCentre - kPi / nPoles);
}

namespace {

// What every kernel forms: the source's charge factor (its magnetisation along the wall's
// normal, or along the side face's normal when bSide), then the in-plane distance squared,
// the height difference and the distance of field and source point.
struct KernelTerms {
  double charge, dphi, rho2, zeta, D;
};

KernelTerms TermsOf(bool bSide, std::int32_t p, double r, double phi, double z, double rs,
                    double phis, double zs, double phiCentre) {
  KernelTerms t;
  const double theta = HalbachSegmentDirection(p, phiCentre);
  t.charge = bSide ? std::sin(theta - phis) : std::cos(theta - phis);
  t.dphi = phi - phis;
  t.rho2 = RingDistance2(r, rs, t.dphi);
  t.zeta = z - zs;
  t.D = std::sqrt(t.rho2 + t.zeta * t.zeta);
  return t;
}

// The kernel of component c with the face's area factor (r' on a wall, 1 on a side face).
double Kernel(int c, const KernelTerms& t, double r, double rs, double area) {
  switch (c) {
    case 0: return t.charge * (rs * std::cos(t.dphi) - r) * (-area * t.zeta) / t.rho2 / t.D;
    case 1: return t.charge * rs * std::sin(t.dphi) * area * t.zeta / t.rho2 / t.D;
    default: return -t.charge * area / t.D;
  }
}

}  // namespace

double HalbachWallKernel(int c, std::int32_t p, double r, double phi, double z, double rs,
                         double phis, double zs, double phiCentre) {
  return Kernel(c, TermsOf(false, p, r, phi, z, rs, phis, zs, phiCentre), r, rs, rs);
}

double HalbachSideKernel(int c, std::int32_t p, double r, double phi, double z, double rs,
                         double phis, double zs, double phiCentre) {
  return Kernel(c, TermsOf(true, p, r, phi, z, rs, phis, zs, phiCentre), r, rs, 1.0);
}

long HalbachSegmentCount(const HalbachGeometry& g) {
  const double n = std::trunc(g.nPoles * g.dSegmentsPerPole + 1.0) - 1.0;
  return n > 0 ? static_cast<long>(n) : 0;
}

double HalbachSegmentWidth(const HalbachGeometry& g) {
  return 2.0 * kPi / (g.nPoles * g.dSegmentsPerPole);
}

bool HalbachSegmentsClose(const HalbachGeometry& g) {
  return std::fabs(HalbachSegmentCount(g) * HalbachSegmentWidth(g) - 2.0 * kPi) < 1e-9;
}

namespace {

// Widest first panel of an angle integral (rad).
constexpr double kMaxAnglePanel = kPi / 4.0;

// The two ends of the source height seen from the field point: u- = z + h/2 (lower end) and
// u+ = z - h/2 (upper end).
struct Ends {
  double uLow, uUp;
};
Ends EndsOf(const HalbachGeometry& g, double z) {
  return {z + 0.5 * g.dHeight, z - 0.5 * g.dHeight};
}

// Field component c per unit charge of the vertical charge line at radius R whose angle makes
// cos/sin (c, s) of phi - phi' with the point: Coulomb's field integrated over the height.
double LineField(int comp, double r, double R, double cosD, double sinD, const Ends& e) {
  return ChargeLineField(comp, r, R, cosD, sinD, e.uLow, e.uUp);
}

// The outer wall's charge line minus the inner one's, each with its area factor R.
double WallPair(int comp, const HalbachGeometry& g, double r, double cosD, double sinD,
                const Ends& e) {
  return g.dOuterRadius * LineField(comp, r, g.dOuterRadius, cosD, sinD, e) -
         g.dInnerRadius * LineField(comp, r, g.dInnerRadius, cosD, sinD, e);
}

// atan(num / den) with den >= 0 taken as +0 when it vanishes.
double AtanRatio(double num, double den) {
  if (den == 0.0) return num == 0.0 ? 0.0 : std::copysign(kPi / 2.0, num);
  return std::atan(num / den);
}

// ln((w - u) / (w + u)) with q = w^2 - u^2, without the cancellation of w - u.
double LogRatio(double w, double u, double q) {
  if (u >= 0.0) return std::log(q / ((w + u) * (w + u)));
  return std::log((w - u) * (w - u) / q);
}

// Primitive over the source radius, at t = r' - r cos, of component comp (0 or 1; the axial one
// is AsinhDifference) of the field of a unit volume charge per dr' dphi' dz', for one end u
// (without the sign of the end).
double VolumeEnd(int comp, double r, double cosD, double sinD, double t, double u) {
  const double b2 = r * r * sinD * sinD;
  const double q = t * t + b2;
  const double w = std::sqrt(q + u * u);
  const double angle = AtanRatio(u * t, std::fabs(r * sinD) * w);
  const double sgn = sinD < 0.0 ? -1.0 : 1.0;
  const double log = LogRatio(w, u, q);
  // atan(u t / (r s w)) = sgn(s) * angle.
  if (comp == 0) return std::fabs(sinD) * angle - 0.5 * cosD * log;
  return 0.5 * sinD * log + cosD * sgn * angle;
}

// asinh(t2 / rho) - asinh(t1 / rho) (t1 <= t2, rho2 = rho^2): ln((t2 + R2) / (t1 + R1)),
// Ri = sqrt(ti^2 + rho2), with t + R = rho2 / (R - t) where t is negative, so that it keeps
// its digits and takes its finite limit at rho = 0 (a point on the axis in the plane of a face:
// ln(t2 / t1) beside the ring).
double AsinhDifference(double t2, double t1, double rho2) {
  const double r1 = std::sqrt(t1 * t1 + rho2), r2 = std::sqrt(t2 * t2 + rho2);
  if (t1 >= 0.0) return std::log((t2 + r2) / (t1 + r1));
  if (t2 <= 0.0) return std::log((r1 - t1) / (r2 - t2));
  return std::log((t2 + r2) * (r1 - t1) / rho2);
}

// Component comp of the field of the unit volume charge per dr' dphi' dz' filling Ri..Ro over
// the height, on the source angle with (cosD, sinD): the radius and height integrated.
double VolumeField(int comp, const HalbachGeometry& g, double r, double cosD, double sinD,
                   const Ends& e) {
  // t = r' - r cos = (r' - r) + r (1 - cos), without the cancellation beside a wall.
  const double omc = r * OneMinusCos(cosD, sinD);
  const double t1 = (g.dInnerRadius - r) + omc, t2 = (g.dOuterRadius - r) + omc;
  auto end = [&](double u) {
    if (comp == 2) return AsinhDifference(t2, t1, r * r * sinD * sinD + u * u);
    return VolumeEnd(comp, r, cosD, sinD, t2, u) - VolumeEnd(comp, r, cosD, sinD, t1, u);
  };
  // Br, Bphi: lower end minus upper end; Bz: upper minus lower.
  return comp == 2 ? end(e.uUp) - end(e.uLow) : end(e.uLow) - end(e.uUp);
}

}  // namespace

double HalbachSegmentField(const HalbachGeometry& g, double dAccuracy, int c, double r, double phi,
                           double z) {
  const long n = HalbachSegmentCount(g);
  if (n < 1) return 0.0;
  const std::int32_t p = g.nPoles;
  const double F = g.dRemanence / (4.0 * kPi);
  const double delta = HalbachSegmentWidth(g);
  const Ends e = EndsOf(g, z);
  // The segments' wall pieces: charge cos(theta_k - phi') on the outer wall, its negative on
  // the inner one, cut at the point's angle where the walls' field peaks.
  double sum = 0.0;
  const ThinPart thin = RingThinPart(r, z, g.dInnerRadius, g.dOuterRadius, 0.5 * g.dHeight);
  for (long k = 1; k <= n && !PointCancelled(); ++k) {
    const double phiS = (k - 1) * delta, phiE = k * delta;
    const double theta = HalbachSegmentDirection(p, (k - 0.5) * delta);
    sum += IntegrateKronrod(
               phiS, phiE, dAccuracy, kMaxAnglePanel, {NearestAngle(phiS, phiE, phi)},
               [&](double phis) {
                 const double d = phi - phis;
                 return F * std::cos(theta - phis) * WallPair(c, g, r, std::cos(d), std::sin(d), e);
               },
               thin)
               .dValue;
  }
  // The side faces: the end face of segment k carries +sin(theta_k - phi_b), the start face of
  // segment k + 1 -sin(theta_k+1 - phi_b); a plane between two segments is integrated once with
  // the sum of both. The start of the first and the end of the last segment are one plane
  // when the segments close the ring.
  auto sideIntegral = [&](double phiB, double charge) {
    if (charge == 0.0) return 0.0;
    const double d = phi - PlaneAngleSeenFrom(phi, phiB), cosD = std::cos(d), sinD = std::sin(d);
    return IntegrateKronrod(
               g.dInnerRadius, g.dOuterRadius, dAccuracy, 0.0, {r},
               [&](double rs) { return F * charge * LineField(c, r, rs, cosD, sinD, e); })
        .dValue;
  };
  const bool closed = HalbachSegmentsClose(g);
  for (long k = 1; k < n && !PointCancelled(); ++k) {
    const double phiB = k * delta;
    const double charge = std::sin(HalbachSegmentDirection(p, (k - 0.5) * delta) - phiB) -
                          std::sin(HalbachSegmentDirection(p, (k + 0.5) * delta) - phiB);
    sum += sideIntegral(phiB, charge);
  }
  const double firstStart = -std::sin(HalbachSegmentDirection(p, 0.5 * delta));
  const double lastEnd = std::sin(HalbachSegmentDirection(p, (n - 0.5) * delta) - n * delta);
  if (closed) {
    sum += sideIntegral(0.0, firstStart + lastEnd);
  } else {
    sum += sideIntegral(0.0, firstStart);
    sum += sideIntegral(n * delta, lastEnd);
  }
  return sum;
}

double HalbachContinuousField(const HalbachGeometry& g, double dAccuracy, int c, double r,
                              double phi, double z) {
  const std::int32_t p = g.nPoles;
  if (p < 1) return 0.0;
  const int q = p / 2;
  const double F = g.dRemanence / (4.0 * kPi);
  const Ends e = EndsOf(g, z);
  // Charge C on the outer wall, -C on the inner wall and -(q + 1) C per dr' dphi' dz' in the
  // ring, all smooth over the turn; the field peaks at the point's own angle.
  // clang-format off
  return IntegrateTurnKronrod(phi, dAccuracy, kMaxAnglePanel,
                              [&](double phis) {
                                const double d = phi - phis;
                                const double cosD = std::cos(d), sinD = std::sin(d);
                                const double C = std::cos(q * (phis - kPi / p));
                                return F * C *
                                       (WallPair(c, g, r, cosD, sinD, e) -
                                        (q + 1) * VolumeField(c, g, r, cosD, sinD, e));
                              },
                              RingThinPart(r, z, g.dInnerRadius, g.dOuterRadius, 0.5 * g.dHeight))
      .dValue;
  // clang-format on
}

double HalbachField(const HalbachGeometry& g, double dAccuracy, int c, double r, double phi,
                    double z) {
  return g.bContinuous ? HalbachContinuousField(g, dAccuracy, c, r, phi, z)
                       : HalbachSegmentField(g, dAccuracy, c, r, phi, z);
}
