#include "magnets/sensor/SensAl/SensAlField.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "numerics/GaussKronrod.h"
#include "numerics/InverseSqrt.h"
#include "numerics/Lanes.h"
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

#define SENSAL_INTEGRAND(Name, DensityFn, KernelFn)                                       \
  double Name(double dHeight, double r, double phi, double z, double rSrc, double phiSrc, \
              double zSrc, double z0, double w) {                                         \
    return Product(DensityFn, KernelFn, dHeight, r, phi, z, rSrc, phiSrc, zSrc, z0, w);   \
  }
SENSAL_INTEGRAND(FaceIntegrandR, FaceChargeDensity, PointKernelR)
SENSAL_INTEGRAND(FaceIntegrandPhi, FaceChargeDensity, PointKernelPhi)
SENSAL_INTEGRAND(FaceIntegrandZ, FaceChargeDensity, PointKernelZ)
SENSAL_INTEGRAND(WallIntegrandR, WallChargeDensity, PointKernelR)
SENSAL_INTEGRAND(WallIntegrandPhi, WallChargeDensity, PointKernelPhi)
SENSAL_INTEGRAND(WallIntegrandZ, WallChargeDensity, PointKernelZ)
#undef SENSAL_INTEGRAND

// Not in an anonymous namespace: SensAlClouds, declared in the header, holds them.
namespace sensal {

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

// ---- far surfaces as point charges ----------------------------------------------------------

// The nodes of one surface at one level: N = kCloudAngles << level angles of the coarse rule,
// 2N of the fine one (every second one is the coarse rule's), each with the 15 Kronrod nodes of
// every panel of the radius or height (nRow of them, padded with chargeless nodes to a multiple
// of kCloudLanes). A node lies at the radius radius[k] and the height height[k] of its row
// position k, at the angle whose cosine and sine are cosine[j], sine[j]; the angles are held
// even ones first (the coarse rule's, at twice the weight), then odd ones. Its charge per
// Br/(4 pi) for the fine rule is fine[j nRow + k], for the 7-point Gauss rule over the radius or
// height gauss[j nRow + k] (0 at the Kronrod-only nodes).
constexpr int kCloudLanes = 8;
constexpr int kCloudAngles = 16;
constexpr int kCloudLevels = 3;  // N = 16, 32, 64
struct CloudLevel {
  int nAngles = 0, nRow = 0;
  std::vector<double> cosine, sine, radius, height, fine, gauss;
};

// Spacing facts of a surface that decide whether its cloud can serve a field point.
struct SurfaceCloud {
  double outerRadius = 0.0;   // the largest radius of the surface
  double densityStrip = 0.0;  // half width of the strip about real phi' where sigma is analytic
  double halfPanel = 0.0;     // half the width of a panel of the radius or height
  int nPanels = 1;
  CloudLevel level[kCloudLevels];
  std::once_flag built[kCloudLevels];
};

}  // namespace sensal

struct SensAlClouds {
  double z0 = 0.0, w = 0.0, dHeight = 0.0;
  int nSurfaces = 0;
  sensal::Surface surfaces[16];
  // Each level of each surface is formed on its first use, by whichever thread needs it first.
  mutable sensal::SurfaceCloud cloud[16];
};

namespace sensal {

// The surface charge per Br at (r', phi', z') of a face (facing n: n E y'/rho) or of a wall
// (facing s: -s E zeta' sin(phi')/rho), and the area element's radial factor (r' or a).
void ChargeAt(const Surface& s, double t, double cosSrc, double sinSrc, double zF, double z0,
              double inverseWidth2, double* pSigma, double* pArea, double xyz[3]) {
  if (s.bWall) {
    const double y = s.a * sinSrc, zeta = t - zF, rho = std::sqrt(y * y + zeta * zeta),
                 e = rho - z0;
    *pSigma = -s.sign * std::exp(e * e * inverseWidth2) * zeta * sinSrc / rho;
    *pArea = s.a;
    xyz[0] = s.a * cosSrc, xyz[1] = y, xyz[2] = t;
  } else {
    const double y = t * sinSrc, zeta = s.c - zF, rho = std::sqrt(y * y + zeta * zeta),
                 e = rho - z0;
    *pSigma = -s.sign * std::exp(e * e * inverseWidth2) * y / rho;
    *pArea = t;
    xyz[0] = t * cosSrc, xyz[1] = y, xyz[2] = s.c;
  }
}

void BuildLevel(const SensAlClouds& clouds, int i, int level) {
  const Surface& s = clouds.surfaces[i];
  const SurfaceCloud& sc = clouds.cloud[i];
  CloudLevel& out = clouds.cloud[i].level[level];
  const double pi = std::numbers::pi;
  const double zF = 0.5 * clouds.dHeight + clouds.z0, inverseWidth2 = -0.25 / (clouds.w * clouds.w);
  const int nAngles = 2 * (kCloudAngles << level);
  const int nNodes = 15 * sc.nPanels;
  const int nRow = (nNodes + kCloudLanes - 1) / kCloudLanes * kCloudLanes;
  const double lo = s.bWall ? s.lo : s.a;
  const double angleWeight = 2.0 * pi / nAngles;
  out.nAngles = nAngles, out.nRow = nRow;
  // The padding: on the axis far below the body, without charge.
  out.radius.assign(nRow, 0.0), out.height.assign(nRow, -1e10);
  std::vector<double> kronrod(nRow, 0.0), gauss(nRow, 0.0);
  for (int p = 0; p < sc.nPanels; ++p) {
    const double half = sc.halfPanel, centre = lo + (2 * p + 1) * half;
    for (int k = 0; k < 15; ++k) {
      const int m = gauss_kronrod::NodeIndex(k);
      const double t = gauss_kronrod::Node(centre, half, k);
      const int node = 15 * p + k;
      out.radius[node] = s.bWall ? s.a : t;
      out.height[node] = s.bWall ? t : s.c;
      kronrod[node] = gauss_kronrod::kKronrodWeights[m] * half;
      gauss[node] = m % 2 == 1 ? gauss_kronrod::kGaussWeights[m / 2] * half : 0.0;
    }
  }
  out.cosine.resize(nAngles), out.sine.resize(nAngles);
  out.fine.assign(static_cast<std::size_t>(nAngles) * nRow, 0.0);
  out.gauss.assign(static_cast<std::size_t>(nAngles) * nRow, 0.0);
  for (int j = 0; j < nAngles; ++j) {
    const int jAngle = j < nAngles / 2 ? 2 * j : 2 * (j - nAngles / 2) + 1;
    const double phiSrc = angleWeight * jAngle, cosSrc = std::cos(phiSrc),
                 sinSrc = std::sin(phiSrc);
    out.cosine[j] = cosSrc, out.sine[j] = sinSrc;
    for (int node = 0; node < nNodes; ++node) {
      const double t = s.bWall ? out.height[node] : out.radius[node];
      double sigma, area, xyz[3];
      ChargeAt(s, t, cosSrc, sinSrc, zF, clouds.z0, inverseWidth2, &sigma, &area, xyz);
      const double q = sigma * area * angleWeight;
      out.fine[static_cast<std::size_t>(j) * nRow + node] = q * kronrod[node];
      out.gauss[static_cast<std::size_t>(j) * nRow + node] = q * gauss[node];
    }
  }
}

// The sums of q (P - X)/|P - X|^3 over the nodes of the angles begin .. end - 1 of a level
// with the fine charges into sums[0..2] and with the Gauss charges into sums[3..5]. Lanes of
// kCloudLanes nodes of a row side by side, which the compiler turns into vector instructions
// (built once more for processors with wider ones, chosen when the program starts).
VECTOR_CLONES
void CloudSums(const CloudLevel& c, int begin, int end, double px, double py, double pz,
               double sums[6]) {
  const int nRow = c.nRow;
  const double* __restrict radius = c.radius.data();
  const double* __restrict height = c.height.data();
  double acc[6][kCloudLanes] = {};
  for (int j = begin; j < end; ++j) {
    const double cj = c.cosine[j], sj = c.sine[j];
    const double* __restrict fine = c.fine.data() + static_cast<std::size_t>(j) * nRow;
    const double* __restrict gauss = c.gauss.data() + static_cast<std::size_t>(j) * nRow;
    for (int k0 = 0; k0 < nRow; k0 += kCloudLanes) {
      for (int l = 0; l < kCloudLanes; ++l) {
        const int k = k0 + l;
        const double dx = px - radius[k] * cj, dy = py - radius[k] * sj, dz = pz - height[k];
        const double g = NewtonInverseSqrt(dx * dx + dy * dy + dz * dz);
        const double inverseCube = g * g * g;
        const double a = fine[k] * inverseCube, b = gauss[k] * inverseCube;
        acc[0][l] += a * dx, acc[1][l] += a * dy, acc[2][l] += a * dz;
        acc[3][l] += b * dx, acc[4][l] += b * dy, acc[5][l] += b * dz;
      }
    }
  }
  for (int k = 0; k < 6; ++k) {
    double s = 0.0;
    for (int l = 0; l < kCloudLanes; ++l) s += acc[k][l];
    sums[k] = s;
  }
}

// The field of surface i at the point (Cartesian px, py, z; cylinder r, its angle's cosine and
// sine) as point charges, in cylinder components per Br/(4 pi), when a level's rule meets
// dTolerance (per Br/(4 pi)) by its differences to the coarser rules: true and the value in
// out. distance: the point's distance from the surface.
bool CloudField(const SensAlClouds& clouds, int i, double r, double cosPhi, double sinPhi, double z,
                double distance, double dTolerance, Vec3& out) {
  SurfaceCloud& sc = clouds.cloud[i];
  // Nodes farther apart than the point's distance cannot resolve it: over the radius or height
  // the 7-point rule of a panel gains less than about 1e-4 where the distance is below 0.7 of
  // its half width; over the turn the kernel is analytic in a strip of half width
  // acosh(1 + d^2 / (2 r a)) about real phi' and the coarse trapezoidal rule's error falls as
  // exp(-N strip).
  if (!(distance >= 0.7 * sc.halfPanel)) return false;
  const double strip =
      std::min(sc.densityStrip,
               std::acosh(1.0 + distance * distance / std::max(2.0 * r * sc.outerRadius, 1e-300)));
  for (int level = 0; level < kCloudLevels; ++level) {
    if (!(strip * (kCloudAngles << level) >= 12.0)) continue;
    std::call_once(sc.built[level], BuildLevel, std::cref(clouds), i, level);
    const CloudLevel& c = sc.level[level];
    // The even angles' and the odd angles' sums: the fine rule is their sum, the coarse rule
    // over the turn twice the even one.
    double even[6], odd[6], s[3];
    CloudSums(c, 0, c.nAngles / 2, r * cosPhi, r * sinPhi, z, even);
    CloudSums(c, c.nAngles / 2, c.nAngles, r * cosPhi, r * sinPhi, z, odd);
    ChargePointWork(c.nAngles * c.nRow / 4);  // a node costs a fraction of an evaluation
    double error = 0.0;
    for (int k = 0; k < 3; ++k) {
      s[k] = even[k] + odd[k];
      error = std::max(
          error, std::fabs(s[k] - 2.0 * even[k]) + std::fabs(s[k] - (even[3 + k] + odd[3 + k])));
    }
    if (error <= dTolerance) {
      out = Vec3{s[0] * cosPhi + s[1] * sinPhi, s[1] * cosPhi - s[0] * sinPhi, s[2]};
      return true;
    }
  }
  return false;
}

// The clouds were formed for this magnetisation and these very surfaces.
bool CloudsServe(const SensAlClouds& clouds, double z0, double w, double dHeight,
                 const Surface* surfaces, int nSurfaces) {
  if (!(clouds.z0 == z0 && clouds.w == w && clouds.dHeight == dHeight &&
        clouds.nSurfaces == nSurfaces))
    return false;
  for (int i = 0; i < nSurfaces; ++i) {
    const Surface &s = surfaces[i], &t = clouds.surfaces[i];
    if (!(s.bWall == t.bWall && s.a == t.a && s.b == t.b && s.c == t.c && s.lo == t.lo &&
          s.hi == t.hi && s.sign == t.sign))
      return false;
  }
  return true;
}

}  // namespace sensal

using sensal::Nearest;
using sensal::NearestOf;
using sensal::Surface;
using sensal::SurfacesOf;

SensAlSurfaces SensAlSurfacesOf(const SensorBody& body) {
  return {SensorFaces(body), SensorMantles(body), body.dHeight, nullptr};
}

SensAlSurfaces SensAlSurfacesOf(const SensorBody& body, double z0, double w) {
  SensAlSurfaces out = SensAlSurfacesOf(body);
  if (!(body.dHeight > 0.0 && z0 > 0.0 && w > 0.0 && std::isfinite(z0 + w))) return out;
  auto clouds = std::make_shared<SensAlClouds>();
  clouds->z0 = z0, clouds->w = w, clouds->dHeight = body.dHeight;
  clouds->nSurfaces = SurfacesOf(out, clouds->surfaces, 16);
  const double zF = 0.5 * body.dHeight + z0, band = 3.0 * std::max(w, 1e-3 * body.dHeight);
  for (int i = 0; i < clouds->nSurfaces; ++i) {
    const Surface& s = clouds->surfaces[i];
    sensal::SurfaceCloud& sc = clouds->cloud[i];
    const double lo = s.bWall ? s.lo : s.a, hi = s.bWall ? s.hi : s.b;
    // Panels as the inner integrals take them: no wider than three band widths.
    sc.nPanels = std::clamp(static_cast<int>(std::ceil((hi - lo) / band)), 1, 16);
    sc.halfPanel = 0.5 * (hi - lo) / sc.nPanels;
    sc.outerRadius = s.bWall ? s.a : s.b;
    // rho = sqrt(y'^2 + zeta'^2) branches where sin(phi') = +-i |zeta'| / r': at the imaginary
    // part asinh(|zeta'| / r') of phi', least at the outer radius and the nearest height.
    const double zeta = s.bWall ? zF - s.hi : std::fabs(s.c - zF);
    sc.densityStrip = std::asinh(zeta / sc.outerRadius);
  }
  out.clouds = std::move(clouds);
  return out;
}

double SensAlField(const SensorBody& body, double z0, double w, double dRemanence, double dAccuracy,
                   int nComponent, double r, double phi, double z) {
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
  // Surfaces far from the point as point charges (each to its share of a quarter of the
  // accuracy); the others, nNear of them, are integrated below.
  const SensAlClouds* clouds = body.clouds.get();
  if (clouds != nullptr && !sensal::CloudsServe(*clouds, z0, w, H, surfaces, nSurfaces))
    clouds = nullptr;
  Vec3 farField{};
  int nNear = nSurfaces;
  if (clouds != nullptr) {
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double cloudTolerance = 0.25 * dAccuracy / (nSurfaces * std::fabs(scale));
    nNear = 0;
    for (int i = 0; i < nSurfaces; ++i) {
      Vec3 part;
      if (sensal::CloudField(*clouds, i, r, cosPhi, sinPhi, z,
                             NearestOf(surfaces[i], r, z).distance, cloudTolerance, part)) {
        for (int c = 0; c < 3; ++c) farField[c] += scale * part[c];
      } else {
        surfaces[nNear++] = surfaces[i];
      }
    }
    if (nNear == 0) {
      for (int c = 0; c < 3; ++c) b[c] = farField[c];
      return;
    }
  }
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
  for (int i = 0; i < nNear; ++i) {
    const Nearest n = NearestOf(surfaces[i], r, z);
    angularWidth = std::min(angularWidth, n.distance / std::sqrt(std::max(r * n.radius, 1e-300)));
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
    Vec3 sum{};
    for (int i = 0; i < nNear; ++i) {
      const Surface& s = surfaces[i];
      double breaks[64];
      int nb;
      Vec3 part;
      double factor = s.sign * scale;
      if (s.bWall) {
        // Over the height z' of the wall at radius a: sigma/Br up to sign E zeta' sin(phi')/rho.
        const double y = s.a * sinSrc, y2 = y * y;
        const double d2[2] = {RingDistance2Half(r, s.a, side[0].sHalf),
                              RingDistance2Half(r, s.a, side[1].sHalf)};
        const double radial[2] = {s.a * side[0].cu - r, s.a * side[1].cu - r};
        const double tangential[2] = {-s.a * side[0].su, -s.a * side[1].su};
        const double zc = std::clamp(z, s.lo, s.hi);
        nb = GradedBreaks(s.lo, s.hi, z, std::sqrt(std::min(d2[0], d2[1]) + (z - zc) * (z - zc)),
                          band, nullptr, 0, breaks, 64);
        auto f = [&](double zs) {
          const double zeta = zs - zF, rho = std::sqrt(y2 + zeta * zeta), e = rho - z0;
          const double density = std::exp(e * e * inverseWidth2) * zeta * sinSrc / rho;
          const double dz = z - zs;
          Vec3 v{};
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
          Vec3 v{};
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
  const int n = GradedBreaks(0.0, pi, std::fabs(phiNear), angularWidth, 2.0, nullptr, 0, breaks,
                             kMaxKronrodPanels);
  const Vec3 field = AdaptiveGaussKronrod3(breaks, n, outerTolerance, atAngle).value;
  for (int c = 0; c < 3; ++c) b[c] = field[c] + farField[c];
}
