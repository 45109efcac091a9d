/*
 * Evaluates the cylinder's wall charges in two separate ways. The kernel functions give the
 * integrand for one source azimuth, singly or summed over walls and ends. The field functions do
 * not call them: they turn the geometry into a list of signed walls and let the shared wall code
 * supply the profile and the angle.
 */
#include "magnets/cylinder/DiZyl/DiZylField.h"

#include <cmath>
#include <numbers>

#include "magnets/cylinder/RingGeometry.h"

namespace {

// The caller has already folded wall and end into sigma, Rw and zeta. Components 0 and 1 divide by
// rho2 and so fail anywhere on the charge line's axis direction (r = Rw, c = 1), while the axial
// one fails only if zeta is 0 as well.
double KernelOf(int nComponent, double sigma, double S, double Rw, double r, double c, double s,
                double zeta) {
  const double rho2 = RingDistance2(r, Rw, c, s);
  const double R = std::sqrt(zeta * zeta + rho2);
  switch (nComponent) {
    case 0: return sigma * S * Rw * (Rw * c - r) * zeta / (rho2 * R);
    case 1: return sigma * S * (Rw * Rw) * s * zeta / (rho2 * R);
    default: return sigma * S * Rw / R;
  }
}

}  // namespace

double DiZylKernel(const DiZylGeometry& g, int nComponent, DiZylWall wall, DiZylEnd end, double r,
                   double phi, double z, double phiSrc) {
  const double S = std::sin(phiSrc);
  const double c = std::cos(phi - phiSrc);
  const double s = std::sin(phi - phiSrc);
  const bool inner = wall == DiZylWall::kInner;
  const bool lower = end == DiZylEnd::kLower;
  const double Rw = inner ? g.dInnerRadius : g.dOuterRadius;
  const double zeta = lower ? z + 0.5 * g.dHeight : z - 0.5 * g.dHeight;
  // Plus for inner lower and outer upper, where both flags agree; outer lower compares false with
  // true and gets -1.
  const double sigma = (inner == lower) ? 1.0 : -1.0;
  return KernelOf(nComponent, sigma, S, Rw, r, c, s, zeta);
}

// With an inner radius of 0 the two inner terms vanish through their factor Rw, as long as r is
// above 0.
double DiZylKernelSum(const DiZylGeometry& g, int nComponent, double r, double phi, double z,
                      double phiSrc) {
  const double S = std::sin(phiSrc);
  const double c = std::cos(phi - phiSrc);
  const double s = std::sin(phi - phiSrc);
  const double zl = z + 0.5 * g.dHeight, zu = z - 0.5 * g.dHeight;
  const double ri = g.dInnerRadius, ro = g.dOuterRadius;
  return KernelOf(nComponent, +1.0, S, ri, r, c, s, zl) +
         KernelOf(nComponent, -1.0, S, ri, r, c, s, zu) +
         KernelOf(nComponent, -1.0, S, ro, r, c, s, zl) +
         KernelOf(nComponent, +1.0, S, ro, r, c, s, zu);
}

// Works out all three components and returns one, so a caller needing several should use
// DiZylField3. The index is clamped: -1 reads B1, 5 reads B3.
double DiZylField(const DiZylGeometry& g, double dRemanence, double dAccuracy, int nComponent,
                  double r, double phi, double z) {
  double b[3];
  DiZylField3(g, dRemanence, dAccuracy, r, phi, z, b);
  return b[nComponent < 0 ? 0 : (nComponent > 2 ? 2 : nComponent)];
}

std::vector<DiametricWall> DiZylWalls(const DiZylGeometry& g) {
  std::vector<DiametricWall> walls;
  const double half = 0.5 * g.dHeight;
  // A solid cylinder has no inner wall (its charge line at r' = 0 has no field).
  if (g.dInnerRadius > 0.0) walls.push_back({g.dInnerRadius, -half, half, -1});
  // The signs are those of the surface charge; a height of 20 mm gives walls from -10 to 10.
  walls.push_back({g.dOuterRadius, -half, half, +1});
  return walls;
}

void DiZylField3(const DiZylGeometry& g, double dRemanence, double dAccuracy, double r, double phi,
                 double z, double b[3]) {
  // One azimuthal harmonic: the walls' profile at (r, z), then the angle.
  DiametricWallField(DiametricWallProfile(DiZylWalls(g), dRemanence, dAccuracy, r, z), phi, b);
}
