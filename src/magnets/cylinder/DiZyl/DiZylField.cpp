#include "magnets/cylinder/DiZyl/DiZylField.h"

#include <cmath>
#include <numbers>

#include "magnets/common/KronrodIntegrator.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

// Widest first panel of the turn (rad).
constexpr double kFirstPanel = std::numbers::pi / 4.0;

double KernelOf(int nComponent, double sigma, double S, double Rw, double r, double c, double s,
                double zeta) {
  const double rho2 = RingDistance2(r, Rw, c, s);
  const double R = std::sqrt(zeta * zeta + rho2);
  switch (nComponent) {
    case 0:
      return sigma * S * Rw * (Rw * c - r) * zeta / (rho2 * R);
    case 1:
      return sigma * S * (Rw * Rw) * s * zeta / (rho2 * R);
    default:
      return sigma * S * Rw / R;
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
  const double sigma = (inner == lower) ? 1.0 : -1.0;
  return KernelOf(nComponent, sigma, S, Rw, r, c, s, zeta);
}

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

double DiZylField(const DiZylGeometry& g, double dRemanence, double dAccuracy, int nComponent,
                  double r, double phi, double z) {
  double b[3];
  DiZylField3(g, dRemanence, dAccuracy, r, phi, z, b);
  return b[nComponent < 0 ? 0 : (nComponent > 2 ? 2 : nComponent)];
}

void DiZylField3(const DiZylGeometry& g, double dRemanence, double dAccuracy, double r,
                 double phi, double z, double b[3]) {
  const double scale = dRemanence / (4.0 * std::numbers::pi);
  const double zl = z + 0.5 * g.dHeight, zu = z - 0.5 * g.dHeight;
  const double ri = g.dInnerRadius, ro = g.dOuterRadius;
  // The wall charges are smooth over the turn; near a wall they peak at the point's own angle,
  // which the turn starting half a turn away puts at a panel boundary. The four wall ends of
  // DiZylKernelSum, their three components together (the tangential one negated: the kernels
  // describe the negative of the charges' tangential field).
  const Triple field =
      IntegrateTurnKronrod3(phi, dAccuracy, kFirstPanel, [&](double phiSrc) {
        const double S = std::sin(phiSrc) * scale;
        const double c = std::cos(phi - phiSrc), s = std::sin(phi - phiSrc);
        Triple v{};
        const struct {
          double sigma, Rw, zeta;
        } ends[4] = {{+1.0, ri, zl}, {-1.0, ri, zu}, {-1.0, ro, zl}, {+1.0, ro, zu}};
        for (const auto& e : ends) {
          const double rho2 = RingDistance2(r, e.Rw, c, s);
          const double R = std::sqrt(e.zeta * e.zeta + rho2);
          const double f = e.sigma * S * e.Rw / R, fz = f * e.zeta / rho2;
          v[0] += fz * (e.Rw * c - r);
          v[1] -= fz * e.Rw * s;
          v[2] += f;
        }
        return v;
      }).value;
  for (int c = 0; c < 3; ++c) b[c] = field[c];
}
