/*
 * Computes one field component of a ring of uniformly magnetised segments by integrating the
 * magnetic charge on their faces. HalbachSegmentField walks the segments and takes each one's
 * magnetisation angle through HalbachSegmentDirection. The wall and side kernels hold the height
 * integral in closed form, so numerical integration is left over the angle on the walls and over
 * the radius on the side faces.
 */
#include "magnets/Halbach/HalbachField.h"

#include <algorithm>
#include <cmath>

#include "magnets/common/PathComputation.h"
#include "magnets/common/PoleIntegrator.h"

namespace {

const double kPi = std::acos(-1.0);

// Start count of the side-face integrals.
constexpr long kSideMidpoints = 10;

}  // namespace

// With 4 poles q is 2: a segment centred at 45 degrees points to 45, radially outward, and one at
// 135 degrees points to 135 + 2 * 90 = 315, radially inward.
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
  t.rho2 = r * r + rs * rs - 2.0 * r * rs * std::cos(t.dphi);
  t.zeta = z - zs;
  t.D = std::sqrt(t.rho2 + t.zeta * t.zeta);
  return t;
}

// The kernel of component c with the face's area factor (r' on a wall, 1 on a side face).
double Kernel(int c, const KernelTerms& t, double r, double rs, double area) {
  // The expressions are antiderivatives in the source height with reversed sign, so they give a
  // field as the difference between top and bottom edge. Components 0 and 1 divide by rho2, which
  // is zero on the source line.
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
  // A fractional rest is dropped: 4 poles with 2.7 segments each make 10.8 and return 10.
  const double n = std::trunc(g.nPoles * g.dSegmentsPerPole + 1.0) - 1.0;
  return n > 0 ? static_cast<long>(n) : 0;
}

double HalbachContinuousSegments(std::int32_t nPoles) {
  if (nPoles < 1) return 1.0;
  // Rounding up keeps a segment no wider than one degree: 7 poles get 52 segments each.
  return std::ceil(360.0 / nPoles);
}

double HalbachSegmentField(const HalbachGeometry& g, double dAccuracy, int c, double r,
                           double phi, double z) {
  const long n = HalbachSegmentCount(g);
  // Past this test ps is at least 1, so it can serve as a divisor below.
  if (n < 1) return 0.0;
  const std::int32_t p = g.nPoles;
  const double ps = p * g.dSegmentsPerPole;
  const double F = g.dRemanence / (4.0 * kPi);
  const double delta = 2.0 * kPi / ps;
  const double Ri = g.dInnerRadius, Ro = g.dOuterRadius;
  const double ht = g.dHeight * 0.5, hb = -g.dHeight * 0.5;
  // Roughly one starting midpoint per degree of segment: 10 segments start with 36, 360 segments
  // with the minimum of 2.
  const long nWallFirst = std::max(static_cast<long>(std::trunc(360.0 / ps)), 2L);
  double sum = 0.0;
  for (long k = 1; k <= n; ++k) {
    const double phiS = (k - 1) * delta, phiE = k * delta, phiC = (k - 0.5) * delta;
    // Inner and outer wall have opposite normals, hence the minus between them; the side faces at
    // phiS and phiE are paired the same way.
    auto wall = [&](double phis) {
      return F * ((HalbachWallKernel(c, p, r, phi, z, Ri, phis, ht, phiC) -
                   HalbachWallKernel(c, p, r, phi, z, Ri, phis, hb, phiC)) -
                  (HalbachWallKernel(c, p, r, phi, z, Ro, phis, ht, phiC) -
                   HalbachWallKernel(c, p, r, phi, z, Ro, phis, hb, phiC)));
    };
    auto side = [&](double rs) {
      // A node at the field point's radius would make rho2 vanish when the side face also lies at
      // the angle phi.
      if (std::fabs(rs - r) < kWallGuard) rs += kWallGuard;
      return F * ((HalbachSideKernel(c, p, r, phi, z, rs, phiS, ht, phiC) -
                   HalbachSideKernel(c, p, r, phi, z, rs, phiS, hb, phiC)) -
                  (HalbachSideKernel(c, p, r, phi, z, rs, phiE, ht, phiC) -
                   HalbachSideKernel(c, p, r, phi, z, rs, phiE, hb, phiC)));
    };
    sum += AdaptiveMidpoint(phiS, phiE, nWallFirst, dAccuracy, wall).dValue;
    sum += AdaptiveMidpoint(Ri, Ro, kSideMidpoints, dAccuracy, side).dValue;
  }
  return sum;
}
