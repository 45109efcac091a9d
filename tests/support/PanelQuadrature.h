// Composite five-point Gauss-Legendre quadrature for reference integrals in the physics tests:
// an interval cut into equal panels, five nodes per panel. Exact for polynomials of degree 9
// on each panel, so a smooth integrand converges fast with the number of panels.
#pragma once

#include <functional>

// Integral of f over [a, b] with nPanels panels of five Gauss points each.
double PanelGauss(double a, double b, int nPanels, const std::function<double(double)>& f);

// Double integral of f(u, v) over [a, b] x [c, d] with the same rule in both directions.
double PanelGauss2(double a, double b, int nPanelsU, double c, double d, int nPanelsV,
                   const std::function<double(double, double)>& f);
