/*
 * Computes one flux density component of the ring by integrating closed-form terms of charged
 * vertical lines over the source angle. MuZylField gives the pole integrator a function that calls
 * MuZylKernelSum at a source angle. There Prepare works out the trigonometry, end heights and wall
 * distances once, and Radial, Tangential and Axial turn them into unsigned terms. The twelve
 * single kernels take the same path for one wall and one end, so a sign changed in one of them
 * must change in MuZylKernelSum too. No state is kept between calls.
 */
#include "magnets/cylinder/MuZyl/MuZylField.h"

#include <cmath>

#include "numerics/KronrodIntegrator.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

// Terms of one wall (radius R) shared by its kernels at one source angle.
struct WallTerms {
  double R;
  double D;  // squared horizontal distance between field point and charge line
};

WallTerms Wall(double R, double r, double cosDelta, double sinDelta) {
  return {R, RingDistance2(r, R, cosDelta, sinDelta)};
}

// Height-integral end term u / (D F(u)) of the radial and tangential kernels.
double EndTerm(const WallTerms& w, double u) {
  // Only the square of a is used, so the sign of the result comes from u in the numerator: D = 9
  // and u = 4 give 4 / (9 * 5) = 0.089, and u = -4 gives -0.089. Between the end faces zMinus is
  // negative and zPlus positive, so the two end terms reinforce each other once subtracted.
  const double a = std::fabs(u);
  // D must not be 0 here, whatever u is. InverseDistance is less strict and fails only when D and
  // u are both 0.
  return u / (w.D * std::sqrt(w.D + a * a));
}

// 1 / F(u) of the axial kernels.
double InverseDistance(const WallTerms& w, double u) {
  const double a = std::fabs(u);
  return 1.0 / std::sqrt(w.D + a * a);
}

// The kernels on precomputed trigonometry: K the charge factor, c = cos(phi - phi'),
// s = sin(phi - phi'). Each keeps the operation order of its closed form.
double Radial(double K, const WallTerms& w, double r, double c, double u) {
  // The factor r - R c is the radial part of the vector from the charge line to the field point;
  // it turns negative when the point lies inside the line's projection on its own direction.
  return K * w.R * (r - w.R * c) * EndTerm(w, u);
}
double Tangential(double K, const WallTerms& w, double s, double u) {
  // One R belongs to the wall's arc length, the other to the sideways offset R s. The grouping of
  // R * R affects rounding, so keep it.
  return K * (w.R * w.R) * s * EndTerm(w, u);
}
double Axial(double K, const WallTerms& w, double u) { return K * w.R * InverseDistance(w, u); }

struct Point {
  double K, c, s, zMinus, zPlus;
  WallTerms inner, outer;
};

Point Prepare(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
              double phiCentre) {
  Point p;
  // K is 1 at the pole's centre and falls to cos(pi / p) at its edges, for example 0.707 with four
  // poles.
  p.K = std::cos(phiSrc - phiCentre);
  p.c = std::cos(phi - phiSrc);
  p.s = std::sin(phi - phiSrc);
  // The heights are measured from the end faces: z = 2 and a height of 10 give zMinus = -3 and
  // zPlus = 7.
  p.zMinus = z - g.dHeight * 0.5;
  p.zPlus = z + g.dHeight * 0.5;
  p.inner = Wall(g.dInnerRadius, r, p.c, p.s);
  p.outer = Wall(g.dOuterRadius, r, p.c, p.s);
  return p;
}

}  // namespace

// The height integral is the end term at zPlus less the one at zMinus, and the inner wall carries
// the opposite charge to the outer. Hence plus for inner top and outer bottom, minus for the other
// two; the tangential kernels follow the same pattern.
double MuZylRadialInnerTop(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                           double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return Radial(p.K, p.inner, r, p.c, p.zMinus);
}

double MuZylRadialInnerBottom(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                              double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return -Radial(p.K, p.inner, r, p.c, p.zPlus);
}

double MuZylRadialOuterTop(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                           double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return -Radial(p.K, p.outer, r, p.c, p.zMinus);
}

double MuZylRadialOuterBottom(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                              double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return Radial(p.K, p.outer, r, p.c, p.zPlus);
}

double MuZylTangentialInnerTop(const MuZylGeometry& g, double r, double phi, double z,
                               double phiSrc, double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return Tangential(p.K, p.inner, p.s, p.zMinus);
}

double MuZylTangentialInnerBottom(const MuZylGeometry& g, double r, double phi, double z,
                                  double phiSrc, double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return -Tangential(p.K, p.inner, p.s, p.zPlus);
}

double MuZylTangentialOuterTop(const MuZylGeometry& g, double r, double phi, double z,
                               double phiSrc, double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return -Tangential(p.K, p.outer, p.s, p.zMinus);
}

double MuZylTangentialOuterBottom(const MuZylGeometry& g, double r, double phi, double z,
                                  double phiSrc, double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return Tangential(p.K, p.outer, p.s, p.zPlus);
}

// The axial signs are the reverse of the radial ones, because the height integral of u / F^3 is -1
// / F: the outer wall gives the zMinus term less the zPlus term.
double MuZylAxialInnerTop(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                          double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return -Axial(p.K, p.inner, p.zMinus);
}

double MuZylAxialInnerBottom(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                             double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return Axial(p.K, p.inner, p.zPlus);
}

double MuZylAxialOuterTop(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                          double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return Axial(p.K, p.outer, p.zMinus);
}

double MuZylAxialOuterBottom(const MuZylGeometry& g, double r, double phi, double z, double phiSrc,
                             double phiCentre) {
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  return -Axial(p.K, p.outer, p.zPlus);
}

double MuZylKernelSum(const MuZylGeometry& g, int nComponent, double r, double phi, double z,
                      double phiSrc, double phiCentre) {
  // One Prepare call serves both walls, even for a solid ring, where p.inner is filled but not
  // used.
  const Point p = Prepare(g, r, phi, z, phiSrc, phiCentre);
  // A solid ring has no inner wall: its terms (0 times a 0/0 on the axis) are left out.
  const bool bInner = g.dInnerRadius > 0.0;
  switch (nComponent) {
    case 0:
      if (!bInner)
        return -Radial(p.K, p.outer, r, p.c, p.zMinus) + Radial(p.K, p.outer, r, p.c, p.zPlus);
      return Radial(p.K, p.inner, r, p.c, p.zMinus) + -Radial(p.K, p.inner, r, p.c, p.zPlus) +
             -Radial(p.K, p.outer, r, p.c, p.zMinus) + Radial(p.K, p.outer, r, p.c, p.zPlus);
    case 1:
      if (!bInner)
        return -Tangential(p.K, p.outer, p.s, p.zMinus) + Tangential(p.K, p.outer, p.s, p.zPlus);
      // Inner bottom comes first here, unlike in the other two components. Floating-point addition
      // depends on order, so rearranging the terms can change the last bits.
      return -Tangential(p.K, p.inner, p.s, p.zPlus) + Tangential(p.K, p.inner, p.s, p.zMinus) +
             -Tangential(p.K, p.outer, p.s, p.zMinus) + Tangential(p.K, p.outer, p.s, p.zPlus);
    // Any component number other than 0 and 1 ends up here and gives the axial field.
    default:
      if (!bInner) return Axial(p.K, p.outer, p.zMinus) + -Axial(p.K, p.outer, p.zPlus);
      return -Axial(p.K, p.inner, p.zMinus) + Axial(p.K, p.inner, p.zPlus) +
             Axial(p.K, p.outer, p.zMinus) + -Axial(p.K, p.outer, p.zPlus);
  }
}

double MuZylField(const MuZylGeometry& g, int nPoles, double dRemanence, double dAccuracy,
                  int nComponent, double r, double phi, double z) {
  // The kernel sums contain neither remanence nor pole sign, so the remanence is passed here and
  // must not be multiplied in again by the function below.
  return IntegratePolesKronrod(
      nPoles, dRemanence, dAccuracy, +1, phi,
      [&](double phiSrc, double phiCentre) {
        return MuZylKernelSum(g, nComponent, r, phi, z, phiSrc, phiCentre);
      },
      RingThinPart(r, z, g.dInnerRadius, g.dOuterRadius, 0.5 * g.dHeight));
}
