#include "magnets/AxSeg/AxSegField.h"

#include <cmath>

#include "magnets/common/KronrodIntegrator.h"
#include "magnets/common/PointBudget.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

const double kPi = std::acos(-1.0);
constexpr double kMu0 = 4e-7 * 3.14159265358979323846;  // V s/(A m)

// The ring at the origin, at the point (r, phi, z) of its own frame.
double RingField(const AxSegArrangement& a, double dAccuracy, int c, double r, double phi,
                 double z) {
  return IntegrateSegmentPoles(a.poles, -a.dRemanence / (4.0 * kPi), dAccuracy, phi,
                               [&](double phiSrc, double) {
                                 return AxZylKernelSum(a.geometry, c, r, phi, z, phiSrc, true);
                               });
}

double Shift(const AxSegArrangement& a) { return 2.0 * a.dPlateDistance + a.geometry.dHeight; }

// Between two plates the copies from the K-th on each side are summed in closed form, with the
// derivatives up to kTailOrder: K starts at kFarImagesFrom and moves out while the tail's error
// estimate is above its share of the accuracy, up to kLastFarImagesFrom.
constexpr int kTailOrder = 3;
constexpr int kFarImagesFrom = 12;
constexpr int kLastFarImagesFrom = 64;

// The start K of the tails of component c at the point: the first whose error estimate,
// integrated over the poles' angles, stays below dTolerance. The estimate is largest where the
// source lies nearest the point; it is taken there and a little beside it (the tangential
// component is 0 at the nearest angle), for the component and for the axial one, whose tail
// falls slowest. At the last K the value is reported short of its accuracy.
int TailStart(const AxSegArrangement& a, double dTolerance, int nComponent, double r, double phi,
              double z) {
  double width = 0.0;
  for (int k = 1; k <= a.poles.nPoles; ++k)
    width += std::fmax(a.poles.dEnd[k] - a.poles.dStart[k], 0.0);
  const double bound = dTolerance / (std::fabs(a.dRemanence) / (4.0 * kPi) * width);
  const double d = Shift(a);
  for (int K = kFarImagesFrom;; K += 2) {
    double error = 0.0;
    for (int c : {nComponent, 2})
      for (double delta : {0.0, 0.3})
        for (int dir : {1, -1}) {
          double e = 0.0;
          AxZylKernelSumTail(a.geometry, c, r, phi, z, phi + delta, dir, d, K, &e, kTailOrder);
          error = std::fmax(error, e);
        }
    if (!(error > bound)) return K;  // a NaN bound (no width, no remanence) needs no tail
    if (K >= kLastFarImagesFrom) {
      ReportShortOfAccuracy();
      return K;
    }
  }
}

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
  const int K = TailStart(a, 0.25 * dAccuracy, nComponent, r, phi, z);
  double field = RingField(a, 0.25 * dAccuracy, nComponent, r, phi, z - d) +
                 RingField(a, 0.25 * dAccuracy, nComponent, r, phi, z + d);
  field += IntegrateSegmentPoles(a.poles, -a.dRemanence / (4.0 * kPi), 0.25 * dAccuracy, phi,
                                 [&](double phiSrc, double) {
                                   double sum = 0.0;
                                   for (int j = 2; j < K; ++j)
                                     sum += AxZylKernelSum(a.geometry, nComponent, r, phi, z - j * d, phiSrc, false) +
                                            AxZylKernelSum(a.geometry, nComponent, r, phi, z + j * d, phiSrc, false);
                                   for (int dir : {1, -1})
                                     sum += AxZylKernelSumTail(a.geometry, nComponent, r, phi, z, phiSrc, dir, d, K, nullptr, kTailOrder);
                                   return sum;
                                 });
  return field;
}

double AxSegField(const AxSegArrangement& a, double dAccuracy, int nComponent, double r, double phi,
                  double z) {
  return AxSegMagnetField(a, dAccuracy, nComponent, r, phi, z) +
         AxSegImageField(a, dAccuracy, nComponent, r, phi, z);
}

namespace {

// Integral over the source radius Ri .. Ro of the side-wall term S = r s zeta / (D W)
// (axial_kernels::SideTerm), in closed form: with x = R - r c, D = x^2 + r^2 s^2,
//   integral dR / (D W) = atan(x |zeta| / (r |s| W)) / (r |s| |zeta|),
// so the integral is sgn(s) sgn(zeta) [atan(x |zeta| / (r |s| W))] between the radii. In the
// plane of the wall (s = 0) and on the height of a face (zeta = 0) it is 0; the jump of the
// atan across the wall's plane is the same at both heights of a wall and cancels in the
// difference of its two faces outside the ring's height.
double SideIntegral(const AxZylGeometry& g, double r, const axial_kernels::Angles& a,
                    double zeta) {
  if (a.s == 0.0 || zeta == 0.0) return 0.0;
  const double omc = OneMinusCos(a.c, a.s);
  const double rs = r * std::fabs(a.s), az = std::fabs(zeta);
  auto at = [&](double R) {
    const double x = (R - r) + r * omc;  // R - r c
    return std::atan(x * az / (rs * std::sqrt(x * x + rs * rs + az * az)));
  };
  const double sign = (a.s > 0.0) == (zeta > 0.0) ? 1.0 : -1.0;
  return sign * (at(g.dOuterRadius) - at(g.dInnerRadius));
}

}  // namespace

Triple AxSegCurrentBz2(const AxSegArrangement& a, double dAccuracy, double r, double phi,
                       double zf1, double zf2) {
  const AxZylGeometry& g = a.geometry;
  const double scale = a.dRemanence / (4.0 * kPi);
  const double zetaTop[2] = {zf1 - 0.5 * g.dHeight, zf2 - 0.5 * g.dHeight};
  const double zetaBottom[2] = {zf1 + 0.5 * g.dHeight, zf2 + 0.5 * g.dHeight};
  // Azimuthal currents on the inner and outer walls over each pole's range, both heights from
  // one angle pair per source angle ...
  Triple field = IntegrateSegmentPoles(a.poles, scale, dAccuracy, phi, [&](double s, double) {
    const axial_kernels::Angles an = axial_kernels::AnglesOf(phi, s);
    Triple v{};
    for (int k = 0; k < 2; ++k)
      v[k] = axial_kernels::WallTerm(g.dInnerRadius, zetaBottom[k], r, an) -
             axial_kernels::WallTerm(g.dInnerRadius, zetaTop[k], r, an) -
             axial_kernels::WallTerm(g.dOuterRadius, zetaBottom[k], r, an) +
             axial_kernels::WallTerm(g.dOuterRadius, zetaTop[k], r, an);
    return v;
  });
  // ... and radial currents on its two side faces, integrated over the radius in closed form:
  // + at the start wall's bottom and the end wall's top, - at the others.
  for (int k = 1; k <= a.poles.nPoles; ++k) {
    const double lo = a.poles.dStart[k], hi = a.poles.dEnd[k];
    if (!(hi > lo)) continue;
    const double sign = a.poles.dSign[k] * scale;
    const axial_kernels::Angles start = axial_kernels::AnglesOf(phi, lo);
    const axial_kernels::Angles end = axial_kernels::AnglesOf(phi, hi);
    for (int j = 0; j < 2; ++j)
      field[j] += sign * (SideIntegral(g, r, start, zetaBottom[j]) - SideIntegral(g, r, start, zetaTop[j]) -
                          SideIntegral(g, r, end, zetaBottom[j]) + SideIntegral(g, r, end, zetaTop[j]));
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
  const Triple b = AxSegCurrentBz2(a, dAccuracy, rc, phic, 0.5 * h - shift, -0.5 * h - shift);
  const double fz = charge * (b[0] - b[1]);
  return a.bPlateTop ? fz : -fz;
}

double AxSegForce(const AxSegArrangement& a, double dAccuracy, int nDivR, int nDivPhi) {
  const AxSegForceCells cells{a.poles.nPoles, nDivR, nDivPhi};
  double force = 0.0;
  for (long c = 0; c < cells.Count(); ++c) force += AxSegForceCell(a, dAccuracy, cells, c);
  return force;
}
