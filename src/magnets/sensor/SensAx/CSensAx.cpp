#include "magnets/sensor/SensAx/CSensAx.h"

#include <memory>

#include "magnets/common/FarField.h"
#include "numerics/KronrodIntegrator.h"
#include "magnets/sensor/SensorKernels.h"

namespace {

using AnnulusKernel = double (*)(double, double, double, int, double, double, double, double);

constexpr AnnulusKernel kAnnulusKernels[3] = {&::AnnulusFieldR, &::AnnulusFieldPhi, &::AnnulusFieldZ};

double FacesField(const std::vector<SensorFace>& faces, double dRemanence, double dAccuracy,
                  int nComponent, double r, double phi, double z) {
  const AnnulusKernel kernel = kAnnulusKernels[nComponent];
  // B = -(Br/4 pi) [integral over pole 1 - integral over pole 2] of the faces' kernels: the
  // first pole enters with the sign -1.
  return IntegratePolesKronrod(2, dRemanence, dAccuracy, -1, phi, [&](double phiSrc, double) {
    double sum = 0.0;
    for (const SensorFace& f : faces) sum += kernel(f.a, f.b, f.c, f.n, r, phi, z, phiSrc);
    return sum;
  });
}

}  // namespace

double SensAxField(const SensorBody& body, double dRemanence, double dAccuracy, int nComponent,
                   double r, double phi, double z) {
  return FacesField(SensorFaces(body), dRemanence, dAccuracy, nComponent, r, phi, z);
}

ComponentField CSensAx::FieldFunction() const {
  // The faces are formed once for the computation; the field function only reads them.
  auto faces = std::make_shared<const std::vector<SensorFace>>(SensorFaces(Body()));
  const double dRemanence = m_dRemanence;
  return WithFarFieldZero(RingFarFieldBody(0.0, m_dOuterRadius, m_dHeight, dRemanence),
                          [faces, dRemanence](int c, double r, double phi, double z, double acc) {
                            return FacesField(*faces, dRemanence, acc, c, r, phi, z);
                          });
}
