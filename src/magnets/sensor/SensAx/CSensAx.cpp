#include "magnets/sensor/SensAx/CSensAx.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "magnets/common/FarField.h"
#include "numerics/KronrodIntegrator.h"
#include "magnets/sensor/SensorKernels.h"

namespace {

using AnnulusKernel = double (*)(double, double, double, int, double, double, double, double);

constexpr AnnulusKernel kAnnulusKernels[3] = {&::AnnulusFieldR, &::AnnulusFieldPhi,
                                              &::AnnulusFieldZ};

// The thin part of the charged faces (annuli a <= r <= b at the heights c) that the angle
// integral must resolve at the field point (r, z): the narrowest annulus or the least height
// between two faces over one another, and the point's distance from the nearest face, both as
// angles seen from the axis (RingGeometry.h).
ThinPart FacesThinPart(const std::vector<SensorFace>& faces, double r, double z) {
  ThinPart thin;
  double gap = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const SensorFace& f = faces[i];
    thin.dThickness = std::min(thin.dThickness, f.b - f.a);
    for (std::size_t j = i + 1; j < faces.size(); ++j)
      if (f.c != faces[j].c && std::min(f.b, faces[j].b) > std::max(f.a, faces[j].a))
        thin.dThickness = std::min(thin.dThickness, std::fabs(f.c - faces[j].c));
    gap = std::min(gap, std::hypot(r - std::clamp(r, f.a, f.b), z - f.c));
  }
  const double radius = std::max(r, 1e-300);
  thin.dThickness /= radius;
  thin.dGap = gap / radius;
  return thin;
}

double FacesField(const std::vector<SensorFace>& faces, double dRemanence, double dAccuracy,
                  int nComponent, double r, double phi, double z) {
  const AnnulusKernel kernel = kAnnulusKernels[nComponent];
  // B = -(Br/4 pi) [integral over pole 1 - integral over pole 2] of the faces' kernels: the
  // first pole enters with the sign -1.
  return IntegratePolesKronrod(
      2, dRemanence, dAccuracy, -1, phi,
      [&](double phiSrc, double) {
        double sum = 0.0;
        for (const SensorFace& f : faces) sum += kernel(f.a, f.b, f.c, f.n, r, phi, z, phiSrc);
        return sum;
      },
      FacesThinPart(faces, r, z));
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
