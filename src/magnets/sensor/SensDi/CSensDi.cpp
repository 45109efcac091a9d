#include "magnets/sensor/SensDi/CSensDi.h"

#include <memory>
#include <numbers>

#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/KronrodIntegrator.h"
#include "magnets/sensor/SensorKernels.h"

namespace {

using MantleKernel = double (*)(double, double, double, int, double, double, double, double);

constexpr MantleKernel kMantleKernels[3] = {&::MantleKernelBr, &::MantleKernelBphi, &::MantleKernelBz};

// Widest first panel of the turn (rad).
constexpr double kFirstPanel = std::numbers::pi / 4.0;

double WallsField(const std::vector<SensorMantle>& walls, double dRemanence, double dAccuracy,
                  int nComponent, double r, double phi, double z) {
  const MantleKernel kernel = kMantleKernels[nComponent];
  // The tangential kernel is the negative of the tangential field.
  const double scale = (nComponent == 1 ? -1.0 : 1.0) * dRemanence / (4.0 * std::numbers::pi);
  // Near a wall the charges' field peaks at the point's own angle: a break of the turn.
  return IntegrateTurnKronrod(phi, dAccuracy, kFirstPanel,
                              [&](double phiSrc) {
                                double sum = 0.0;
                                for (const SensorMantle& w : walls)
                                  sum += kernel(w.a, w.z1, w.z2, w.s, r, phi, z, phiSrc);
                                return sum * scale;
                              })
      .dValue;
}

}  // namespace

double SensDiField(const SensorBody& body, double dRemanence, double dAccuracy, int nComponent,
                   double r, double phi, double z) {
  return WallsField(SensorMantles(body), dRemanence, dAccuracy, nComponent, r, phi, z);
}

double CSensDi::MantleKernelBr(double a, double z1, double z2, int s, double r, double phi,
                               double z, double phiSrc) {
  return ::MantleKernelBr(a, z1, z2, s, r, phi, z, phiSrc);
}

double CSensDi::MantleKernelBphi(double a, double z1, double z2, int s, double r, double phi,
                                 double z, double phiSrc) {
  return ::MantleKernelBphi(a, z1, z2, s, r, phi, z, phiSrc);
}

double CSensDi::MantleKernelBz(double a, double z1, double z2, int s, double r, double phi,
                               double z, double phiSrc) {
  return ::MantleKernelBz(a, z1, z2, s, r, phi, z, phiSrc);
}

ComponentField CSensDi::FieldFunction() const {
  auto walls = std::make_shared<const std::vector<SensorMantle>>(SensorMantles(Body()));
  const double dRemanence = m_dRemanence;
  return WithFarFieldZero(RingFarFieldBody(0.0, m_dOuterRadius, m_dHeight, dRemanence),
                          [walls, dRemanence](int c, double r, double phi, double z, double acc) {
                            return WallsField(*walls, dRemanence, acc, c, r, phi, z);
                          });
}

void CSensDi::EvaluateOwnResults(bool bCircular) {
  if (!bCircular || m_nPoles != 1 || m_nResultCsys != 1) return;
  const long n = static_cast<long>(m_nPoints);
  EvaluateCircularFourier(m_aResults, 4 * n + 1, 2 * n + 1, 4.0 * std::numbers::pi, 0.5,
                          m_aFourier);
  for (int c = 0; c < 4; ++c)
    m_dDistortion[c] = HarmonicDistortion(m_aFourier[2 * c], m_aFourier[2 * c + 1]);
}
