#include "magnets/sensor/SensAl/SensAlField.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "magnets/common/GaussKronrod.h"
#include "magnets/cylinder/RingGeometry.h"

double SensAlFocalDistance(double dHeight) { return dHeight / 2.0; }
double SensAlBandWidth(double dHeight) { return dHeight / 3.0; }

namespace {

// 1 / S^3 for the field point (r, z) and the source (rSrc, zSrc) at the angle difference
// u = phi - phi', the in-plane distance without the cancellation of the law of cosines.
double InverseCube(double r, double z, double rSrc, double zSrc, double u) {
  const double dz = z - zSrc;
  const double s2 = RingDistance2(r, rSrc, u) + dz * dz;
  return 1.0 / (s2 * std::sqrt(s2));
}

// The weight and the source's distance from the focal line: rho and E.
struct Band {
  double y, zeta, rho, weight;
};
Band BandAt(double dHeight, double rSrc, double phiSrc, double zSrc, double z0, double w) {
  Band b;
  const double zF = 0.5 * dHeight + z0;
  b.y = rSrc * std::sin(phiSrc);
  b.zeta = zSrc - zF;
  b.rho = std::sqrt(b.y * b.y + b.zeta * b.zeta);
  const double d = b.rho - z0;
  b.weight = std::exp(d * d * -0.25 / (w * w));
  return b;
}

}  // namespace

double PointKernelR(double r, double phi, double z, double rSrc, double phiSrc, double zSrc) {
  const double u = phi - phiSrc;
  return (rSrc * std::cos(u) - r) * InverseCube(r, z, rSrc, zSrc, u);
}

double PointKernelPhi(double r, double phi, double z, double rSrc, double phiSrc, double zSrc) {
  const double u = phi - phiSrc;
  return -rSrc * std::sin(u) * InverseCube(r, z, rSrc, zSrc, u);
}

double PointKernelZ(double r, double phi, double z, double rSrc, double phiSrc, double zSrc) {
  return -(z - zSrc) * InverseCube(r, z, rSrc, zSrc, phi - phiSrc);
}

double FaceChargeDensity(double dHeight, double rSrc, double phiSrc, double zSrc, double z0,
                         double w) {
  const Band b = BandAt(dHeight, rSrc, phiSrc, zSrc, z0, w);
  return b.weight * b.y / b.rho;
}

double WallChargeDensity(double dHeight, double rSrc, double phiSrc, double zSrc, double z0,
                         double w) {
  const Band b = BandAt(dHeight, rSrc, phiSrc, zSrc, z0, w);
  return b.weight * b.zeta * std::sin(phiSrc) / b.rho;
}

namespace {

using Density = double (*)(double, double, double, double, double, double);
using Kernel = double (*)(double, double, double, double, double, double);

double Product(Density density, Kernel kernel, double dHeight, double r, double phi, double z,
               double rSrc, double phiSrc, double zSrc, double z0, double w) {
  return density(dHeight, rSrc, phiSrc, zSrc, z0, w) * kernel(r, phi, z, rSrc, phiSrc, zSrc);
}

}  // namespace

#define SENSAL_INTEGRAND(Name, DensityFn, KernelFn)                                          \
  double Name(double dHeight, double r, double phi, double z, double rSrc, double phiSrc,    \
              double zSrc, double z0, double w) {                                            \
    return Product(DensityFn, KernelFn, dHeight, r, phi, z, rSrc, phiSrc, zSrc, z0, w);      \
  }
SENSAL_INTEGRAND(FaceIntegrandR, FaceChargeDensity, PointKernelR)
SENSAL_INTEGRAND(FaceIntegrandPhi, FaceChargeDensity, PointKernelPhi)
SENSAL_INTEGRAND(FaceIntegrandZ, FaceChargeDensity, PointKernelZ)
SENSAL_INTEGRAND(WallIntegrandR, WallChargeDensity, PointKernelR)
SENSAL_INTEGRAND(WallIntegrandPhi, WallChargeDensity, PointKernelPhi)
SENSAL_INTEGRAND(WallIntegrandZ, WallChargeDensity, PointKernelZ)
#undef SENSAL_INTEGRAND

namespace {

// A charged surface in the form the integration takes: a flat annulus a <= r' <= b at the
// height c, or a cylindrical wall of radius a between the heights lo and hi. sign: the factor of
// its integral in units of Br/(4 pi): -1 for a face facing +z, +1 for one facing -z
// (sigma = +-E y'/rho); +1 for a wall facing away from the axis, -1 for one facing it
// (sigma = -+E zeta' sin(phi')/rho).
struct Surface {
  bool bWall;
  double a, b, c;  // face: radii a .. b, height c
  double lo, hi;   // wall: radius a, heights lo .. hi
  double sign;
};

int SurfacesOf(const SensAlSurfaces& s, Surface* out, int nCapacity) {
  int n = 0;
  for (const SensorFace& f : s.faces)
    if (f.b > f.a && n < nCapacity) out[n++] = {false, f.a, f.b, f.c, 0, 0, -1.0 * f.n};
  for (const SensorMantle& m : s.walls)
    if (m.z2 > m.z1 && m.a > 0.0 && n < nCapacity)
      out[n++] = {true, m.a, 0, 0, m.z1, m.z2, 1.0 * m.s};
  return n;
}

// Distance in the r-z half plane from (r, z) to the surface's generating segment, and the
// radius of the segment's point nearest to it.
struct Nearest {
  double distance, radius;
};
Nearest NearestOf(const Surface& s, double r, double z) {
  if (s.bWall) return {std::hypot(r - s.a, z - std::clamp(z, s.lo, s.hi)), s.a};
  const double rn = std::clamp(r, s.a, s.b);
  return {std::hypot(r - rn, z - s.c), rn};
}

}  // namespace

SensAlSurfaces SensAlSurfacesOf(const SensorBody& body) {
  return {SensorFaces(body), SensorMantles(body), body.dHeight};
}

double SensAlField(const SensorBody& body, double z0, double w, double dRemanence,
                   double dAccuracy, int nComponent, double r, double phi, double z) {
  return SensAlField(SensAlSurfacesOf(body), z0, w, dRemanence, dAccuracy, nComponent, r, phi, z);
}

double SensAlField(const SensAlSurfaces& body, double z0, double w, double dRemanence,
                   double dAccuracy, int nComponent, double r, double phi, double z) {
  double b[3];
  SensAlField3(body, z0, w, dRemanence, dAccuracy, r, phi, z, b);
  return b[std::clamp(nComponent, 0, 2)];
}

void SensAlField3(const SensAlSurfaces& body, double z0, double w, double dRemanence,
                  double dAccuracy, double r, double phi, double z, double b[3]) {
  const double pi = std::numbers::pi;
  constexpr int kCapacity = 16;
  Surface surfaces[kCapacity];
  const int nSurfaces = SurfacesOf(body, surfaces, kCapacity);
  b[0] = b[1] = b[2] = 0.0;
  if (dRemanence == 0.0 || nSurfaces == 0 || !(body.dHeight > 0.0)) return;
  const double scale = dRemanence / (4.0 * pi);
  const double H = body.dHeight, zF = 0.5 * H + z0;
  // The charges are odd in y' (the band's weight depends on y'^2): the charge at -phi' is the
  // negative of that at phi', so the turn folds onto 0 <= phi' <= pi, each source point paired
  // with its mirror image (the weight formed once for both).
  const double outerTolerance = 0.5 * dAccuracy;
  const double innerTolerance = 0.5 * dAccuracy / (pi * nSurfaces * std::fabs(scale));
  // The panels of an inner integral are no wider than three band widths: the weight, a
  // Gaussian of the distance from the focal line with the width sqrt(2) w, is smooth on them.
  const double band = 3.0 * std::max(w, 1e-3 * H);
  const double inverseWidth2 = -0.25 / (w * w);

  // The field point's angle in (-pi, pi]: the integrand peaks where the source angle or its
  // mirror image meets it (at phi' = |phi|) when the point is near a surface, within about its
  // distance over the radius.
  const double phiNear = std::remainder(phi, 2.0 * pi);
  double angularWidth = 2.0 * pi;
  for (int i = 0; i < nSurfaces; ++i) {
    const Nearest n = NearestOf(surfaces[i], r, z);
    angularWidth =
        std::min(angularWidth, n.distance / std::sqrt(std::max(r * n.radius, 1e-300)));
  }

  // The three components of the integrand at the source angle phi' and its mirror image -phi':
  // every surface, each integrated over its height or radius.
  auto atAngle = [&](double phiSrc) {
    const double sinSrc = std::sin(phiSrc);
    // The angle differences phi - phi' (the source) and phi + phi' (its mirror image); the
    // nearer of the two decides where an inner integral peaks.
    struct Side {
      double cu, su, sHalf;
    };
    Side side[2];
    for (int k = 0; k < 2; ++k) {
      const double u = k == 0 ? phiNear - phiSrc : phiNear + phiSrc;
      side[k] = {std::cos(u), std::sin(u), std::sin(0.5 * u)};
    }
    const Side& near = std::fabs(side[0].sHalf) <= std::fabs(side[1].sHalf) ? side[0] : side[1];
    Triple sum{};
    for (int i = 0; i < nSurfaces; ++i) {
      const Surface& s = surfaces[i];
      double breaks[64];
      int nb;
      Triple part;
      double factor = s.sign * scale;
      if (s.bWall) {
        // Over the height z' of the wall at radius a: sigma/Br up to sign E zeta' sin(phi')/rho.
        const double y = s.a * sinSrc, y2 = y * y;
        const double d2[2] = {RingDistance2Half(r, s.a, side[0].sHalf),
                              RingDistance2Half(r, s.a, side[1].sHalf)};
        const double radial[2] = {s.a * side[0].cu - r, s.a * side[1].cu - r};
        const double tangential[2] = {-s.a * side[0].su, -s.a * side[1].su};
        const double zc = std::clamp(z, s.lo, s.hi);
        nb = GradedBreaks(s.lo, s.hi, z,
                          std::sqrt(std::min(d2[0], d2[1]) + (z - zc) * (z - zc)), band,
                          nullptr, 0, breaks, 64);
        auto f = [&](double zs) {
          const double zeta = zs - zF, rho = std::sqrt(y2 + zeta * zeta), e = rho - z0;
          const double density = std::exp(e * e * inverseWidth2) * zeta * sinSrc / rho;
          const double dz = z - zs;
          Triple v{};
          for (int k = 0; k < 2; ++k) {
            const double s2 = d2[k] + dz * dz;
            const double q = (k == 0 ? density : -density) / (s2 * std::sqrt(s2));
            v[0] += radial[k] * q, v[1] += tangential[k] * q, v[2] -= dz * q;
          }
          return v;
        };
        part = AdaptiveGaussKronrod3(breaks, nb, innerTolerance / s.a, f).value;
        factor *= s.a;
      } else {
        // Over the radius r' of the face at height c: sigma/Br up to sign E y'/rho.
        const double zeta = s.c - zF, zeta2 = zeta * zeta, dz = z - s.c;
        const double centre = std::clamp(r * near.cu, s.a, s.b);
        const double width = std::sqrt(RingDistance2Half(r, centre, near.sHalf) + dz * dz);
        nb = GradedBreaks(s.a, s.b, centre, width, band, nullptr, 0, breaks, 64);
        auto f = [&](double rs) {
          const double y = rs * sinSrc, rho = std::sqrt(y * y + zeta2), e = rho - z0;
          const double density = std::exp(e * e * inverseWidth2) * y * rs / rho;
          Triple v{};
          for (int k = 0; k < 2; ++k) {
            const double s2 = RingDistance2Half(r, rs, side[k].sHalf) + dz * dz;
            const double q = (k == 0 ? density : -density) / (s2 * std::sqrt(s2));
            v[0] += (rs * side[k].cu - r) * q, v[1] -= rs * side[k].su * q, v[2] -= dz * q;
          }
          return v;
        };
        part = AdaptiveGaussKronrod3(breaks, nb, innerTolerance, f).value;
      }
      for (int c = 0; c < 3; ++c) sum[c] += factor * part[c];
    }
    return sum;
  };

  // First panels no wider than 2 rad: the band's weight changes over about a radian of phi'.
  double breaks[kMaxKronrodPanels];
  const int n = GradedBreaks(0.0, pi, std::fabs(phiNear), angularWidth, 2.0, nullptr, 0,
                             breaks, kMaxKronrodPanels);
  const Triple field = AdaptiveGaussKronrod3(breaks, n, outerTolerance, atAngle).value;
  for (int c = 0; c < 3; ++c) b[c] = field[c];
}
