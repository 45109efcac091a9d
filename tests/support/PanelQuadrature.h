// Composite five-point Gauss-Legendre quadrature for reference integrals in the physics tests:
// an interval cut into equal panels, five nodes per panel. Exact for polynomials of degree 9
// on each panel, so a smooth integrand converges fast with the number of panels.
#pragma once

#include <array>
#include <functional>
#include <vector>

// Integral of f over [a, b] with nPanels panels of five Gauss points each.
double PanelGauss(double a, double b, int nPanels, const std::function<double(double)>& f);

// Double integral of f(u, v) over [a, b] x [c, d] with the same rule in both directions.
double PanelGauss2(double a, double b, int nPanelsU, double c, double d, int nPanelsV,
                   const std::function<double(double, double)>& f);

// ---- adaptive reference quadrature of charge distributions -----------------------------------

using Vec3 = std::array<double, 3>;

// Breakpoints of [a, b] graded towards c (clamped into the interval): c, c -+ w, c -+ 3 w,
// c -+ 9 w ... inside it, and a and b.
std::vector<double> BreaksToward(double a, double b, double c, double w);

// Integral of a vector-valued f over [breaks.front(), breaks.back()]: every panel between two
// breakpoints by the five-point rule, halved recursively until its halves agree with it within
// the panel's share of tol (in the largest component).
Vec3 AdaptivePanelGauss(const std::vector<double>& breaks, double tol,
                        const std::function<Vec3(double)>& f);

// Cartesian field (1/(4 pi)) * integral of q (x - s)/|x - s|^3 of a charge density q at the
// point x, each within about tol:
// on the wall of radius R between the heights zLo and zHi (q per area, of (phi', z')) ...
Vec3 WallChargeField(double R, double zLo, double zHi, const std::function<double(double, double)>& q,
                     const Vec3& x, double tol);
// ... on the annulus Ri .. Ro at the height zFace (q per area, of (r', phi')) ...
Vec3 FaceChargeField(double Ri, double Ro, double zFace,
                     const std::function<double(double, double)>& q, const Vec3& x, double tol);
// ... and in the ring Ri .. Ro, zLo .. zHi (q per volume, of (r', phi', z')).
Vec3 VolumeChargeField(double Ri, double Ro, double zLo, double zHi,
                       const std::function<double(double, double, double)>& q, const Vec3& x,
                       double tol);
