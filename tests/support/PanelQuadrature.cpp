#include "support/PanelQuadrature.h"

#include <cmath>

namespace {

// Nodes on [-1, 1] and their weights.
const double kNode[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                         0.9061798459386640};
const double kWeight[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                           0.2369268850561891, 0.2369268850561891};

}  // namespace

double PanelGauss(double a, double b, int nPanels, const std::function<double(double)>& f) {
  const double width = (b - a) / nPanels;
  double sum = 0.0;
  for (int k = 0; k < nPanels; ++k) {
    const double centre = a + (k + 0.5) * width;
    for (int i = 0; i < 5; ++i) sum += kWeight[i] * 0.5 * width * f(centre + 0.5 * width * kNode[i]);
  }
  return sum;
}

double PanelGauss2(double a, double b, int nPanelsU, double c, double d, int nPanelsV,
                   const std::function<double(double, double)>& f) {
  return PanelGauss(a, b, nPanelsU, [&](double u) {
    return PanelGauss(c, d, nPanelsV, [&](double v) { return f(u, v); });
  });
}
