#include "magnets/AxSeg/AxSegField.h"

#include <cmath>

#include "magnets/common/KronrodIntegrator.h"

namespace {

const double kPi = std::acos(-1.0);
constexpr double kMu0 = 4e-7 * 3.14159265358979323846;  // V s/(A m)

constexpr AxZylEdge kIn = AxZylEdge::kInner;
constexpr AxZylEdge kOut = AxZylEdge::kOuter;
constexpr AxZylFace kTop = AxZylFace::kTop;
constexpr AxZylFace kBot = AxZylFace::kBottom;

// The ring at the origin, at the point (r, phi, z) of its own frame.
double RingField(const AxSegArrangement& a, double dAccuracy, int c, double r, double phi,
                 double z) {
  return IntegrateSegmentPoles(a.poles, -a.dRemanence / (4.0 * kPi), dAccuracy, phi,
                               [&](double phiSrc, double) {
                                 return AxZylKernelSum(a.geometry, c, r, phi, z, phiSrc, true);
                               });
}

double Shift(const AxSegArrangement& a) { return 2.0 * a.dPlateDistance + a.geometry.dHeight; }

// Between two plates the copies from the K-th on each side are summed in closed form.
constexpr int kFarImagesFrom = 4;

}  // namespace

double AxSegMagnetField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r,
                        double phi, double z) {
  return RingField(a, dAccuracy, nComponent, r, phi, z);
}

double AxSegImageField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r,
                       double phi, double z) {
  if (!(a.bPlateTop && a.bPlateBottom)) {
    if (a.bPlateTop) return RingField(a, dAccuracy, nComponent, r, phi, z - Shift(a));
    if (a.bPlateBottom) return RingField(a, dAccuracy, nComponent, r, phi, z + Shift(a));
    return 0.0;
  }
  // Both plates: the ring moved by j D, j != 0 (D = Shift, the plates' spacing). The nearest
  // copies on their own, the others together in one integrand that is smooth in the source
  // angle: copies 2 .. K-1 on each side, and the rest in closed form from K on.
  const double d = Shift(a);
  constexpr int K = kFarImagesFrom;
  double field = RingField(a, 0.25 * dAccuracy, nComponent, r, phi, z - d) +
                 RingField(a, 0.25 * dAccuracy, nComponent, r, phi, z + d);
  field += IntegrateSegmentPoles(a.poles, -a.dRemanence / (4.0 * kPi), 0.5 * dAccuracy, phi,
                                 [&](double phiSrc, double) {
                                   double sum = 0.0;
                                   for (int j = 2; j < K; ++j)
                                     sum += AxZylKernelSum(a.geometry, nComponent, r, phi, z - j * d, phiSrc, false) +
                                            AxZylKernelSum(a.geometry, nComponent, r, phi, z + j * d, phiSrc, false);
                                   for (int dir : {1, -1})
                                     sum += AxZylKernelSumTail(a.geometry, nComponent, r, phi, z, phiSrc, dir, d, K, nullptr);
                                   return sum;
                                 });
  return field;
}

double AxSegField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r, double phi,
                  double z) {
  return AxSegMagnetField(a, dAccuracy, nComponent, r, phi, z) +
         AxSegImageField(a, dAccuracy, nComponent, r, phi, z);
}

double AxSegCurrentBz(const AxSegArrangement& a, double dAccuracy, double r, double phi,
                      double zf) {
  const AxZylGeometry& g = a.geometry;
  const double scale = a.dRemanence / (4.0 * kPi);
  // Azimuthal currents on the inner and outer walls over each pole's range ...
  double field = IntegrateSegmentPoles(a.poles, scale, dAccuracy, phi, [&](double s, double) {
    return AxZylWallKernel(g, kIn, kBot, r, phi, zf, s) +
           AxZylWallKernel(g, kIn, kTop, r, phi, zf, s) +
           AxZylWallKernel(g, kOut, kBot, r, phi, zf, s) +
           AxZylWallKernel(g, kOut, kTop, r, phi, zf, s);
  });
  // ... and radial currents on its two side faces.
  for (int k = 1; k <= a.poles.nPoles; ++k) {
    const double lo = a.poles.dStart[k], hi = a.poles.dEnd[k];
    if (!(hi > lo)) continue;
    const double sign = a.poles.dSign[k] * scale;
    field += IntegrateKronrod(g.dInnerRadius, g.dOuterRadius, dAccuracy, 0.0, {r}, [&](double rs) {
               return sign * (AxZylSideKernel(g, false, kBot, r, rs, phi, lo, zf) +
                              AxZylSideKernel(g, false, kTop, r, rs, phi, lo, zf) +
                              AxZylSideKernel(g, true, kBot, r, rs, phi, hi, zf) +
                              AxZylSideKernel(g, true, kTop, r, rs, phi, hi, zf));
             }).dValue;
  }
  return field;
}

double AxSegForceCell(const AxSegArrangement& a, double dAccuracy, const AxSegForceCells& cells,
                      long nCell) {
  // No plate, or both: their pulls cancel.
  if (a.bPlateTop == a.bPlateBottom) return 0.0;
  const long perPole = static_cast<long>(cells.nDivR) * cells.nDivPhi;
  if (perPole <= 0 || nCell < 0 || nCell >= cells.Count()) return 0.0;
  const int k = static_cast<int>(nCell / perPole) + 1;
  const long i = (nCell % perPole) / cells.nDivPhi, j = (nCell % perPole) % cells.nDivPhi;
  if (k > a.poles.nPoles) return 0.0;
  const AxZylGeometry& g = a.geometry;
  const double h = g.dHeight;
  const double dr = (g.dOuterRadius - g.dInnerRadius) / cells.nDivR;
  const double dphi = (a.poles.dEnd[k] - a.poles.dStart[k]) / cells.nDivPhi;
  const double rc = g.dInnerRadius + (static_cast<double>(i) + 0.5) * dr;
  const double phic = a.poles.dStart[k] + (static_cast<double>(j) + 0.5) * dphi;
  // Face charge of the pole (A/m) on the cell (mm^2 -> m^2): + on the upper face, - on the lower.
  const double charge = a.poles.dSign[k] * a.dRemanence / kMu0 * rc * dr * dphi * 1e-6;
  // The image beyond the plate, and the ring's faces in the image's frame.
  const double shift = a.bPlateTop ? Shift(a) : -Shift(a);
  const double bUpper = AxSegCurrentBz(a, dAccuracy, rc, phic, 0.5 * h - shift);
  const double bLower = AxSegCurrentBz(a, dAccuracy, rc, phic, -0.5 * h - shift);
  const double fz = charge * (bUpper - bLower);
  return a.bPlateTop ? fz : -fz;
}

double AxSegForce(const AxSegArrangement& a, double dAccuracy, int nDivR, int nDivPhi) {
  const AxSegForceCells cells{a.poles.nPoles, nDivR, nDivPhi};
  double force = 0.0;
  for (long c = 0; c < cells.Count(); ++c) force += AxSegForceCell(a, dAccuracy, cells, c);
  return force;
}
