#include "magnets/AxZyl/AxZylField.h"

#include <cmath>

#include "magnets/common/KronrodIntegrator.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

const double kPi = std::acos(-1.0);

// Relative distance from a face plane below which the face rule averages, and the offset.
constexpr double kFaceLevel = 1e-6;
// Permeability of vacuum in V s/(A m), to four digits, as the force has always used it.
constexpr double kMu0 = 1.257e-6;

// Geometry of one field point against one source direction.
struct Angles {
  double c;  // cos(phi - phi')
  double s;  // sin(phi - phi')
};
Angles AnglesOf(double phi, double phiSrc) {
  const double delta = phi - phiSrc;
  return {std::cos(delta), std::sin(delta)};
}

double Zeta(const AxZylGeometry& g, AxZylFace face, double z) {
  return face == AxZylFace::kTop ? z - g.dHeight / 2.0 : z + g.dHeight / 2.0;
}
double Radius(const AxZylGeometry& g, AxZylEdge edge) {
  return edge == AxZylEdge::kOuter ? g.dOuterRadius : g.dInnerRadius;
}
double Sign(bool bPositive) { return bPositive ? 1.0 : -1.0; }

double SquaredDistance(double r, double R, const Angles& a) { return RingDistance2(r, R, a.c, a.s); }

// F1, F2, F3 of the face charges: antiderivatives over the source radius R (with the opposite
// sign) of the radial, tangential and axial Coulomb integrands.
double FaceTerm(int nComponent, double R, double zeta, double r, const Angles& a) {
  const double az = std::fabs(zeta);
  const double W = std::sqrt(SquaredDistance(r, R, a) + az * az);
  const double edge = W + R - r * a.c;
  switch (nComponent) {
    case 0: {
      const double u = (r - a.c * R) / W;
      return a.c * std::log(2.0 * W + 2.0 * R - 2.0 * r * a.c) + u + r * a.c * (u - a.c) / edge;
    }
    case 1:
      return R * a.s / W - a.s * std::log(2.0 * W + 2.0 * R - 2.0 * r * a.c) +
             a.c * (r * R * a.s / W + r * a.s) / edge;
    default:
      return zeta / W + r * a.c * zeta / (W * edge);
  }
}

// G: axial field of the azimuthal current on the wall of radius R, integrated over the height.
double WallTerm(double R, double zeta, double r, const Angles& a) {
  const double D = SquaredDistance(r, R, a);
  const double az = std::fabs(zeta);
  return R * (r * a.c - R) * zeta / (D * std::sqrt(D + az * az));
}

// S: axial field of the radial current on a plane side wall at source radius rSrc.
double SideTerm(double rSrc, double zeta, double r, const Angles& a) {
  const double D = SquaredDistance(r, rSrc, a);
  const double az = std::fabs(zeta);
  return r * a.s * zeta / (D * std::sqrt(D + az * az));
}

double FaceKernel(const AxZylGeometry& g, int nComponent, AxZylEdge edge, AxZylFace face,
                  double r, const Angles& a, double z) {
  const double sign = Sign(edge == AxZylEdge::kOuter) * Sign(face == AxZylFace::kTop);
  return sign * FaceTerm(nComponent, Radius(g, edge), Zeta(g, face, z), r, a);
}

// Adds the two kernels of one face at z, or their mean at z -+ delta, to sum, one term after
// the other (outer before inner), so the whole sum keeps its fixed order.
void AddFaceKernels(double& sum, const AxZylGeometry& g, int nComponent, AxZylFace face,
                    double r, const Angles& a, double z, double delta) {
  if (delta == 0.0) {
    sum += FaceKernel(g, nComponent, AxZylEdge::kOuter, face, r, a, z);
    sum += FaceKernel(g, nComponent, AxZylEdge::kInner, face, r, a, z);
    return;
  }
  sum += 0.5 * FaceKernel(g, nComponent, AxZylEdge::kOuter, face, r, a, z - delta);
  sum += 0.5 * FaceKernel(g, nComponent, AxZylEdge::kOuter, face, r, a, z + delta);
  sum += 0.5 * FaceKernel(g, nComponent, AxZylEdge::kInner, face, r, a, z - delta);
  sum += 0.5 * FaceKernel(g, nComponent, AxZylEdge::kInner, face, r, a, z + delta);
}

// The pole sum of a ring of the arrangement at (r, phi, z) in the ring's own frame.
double RingField(const AxZylArrangement& arr, double dAccuracy, int nFirstSign, int nComponent,
                 double r, double phi, double z) {
  return IntegratePolesKronrod(
      arr.nPoles, arr.dRemanence, dAccuracy, nFirstSign, phi, [&](double phiSrc, double) {
        return AxZylKernelSum(arr.geometry, nComponent, r, phi, z, phiSrc, true);
      });
}

}  // namespace

double AxZylFaceKernel(const AxZylGeometry& g, int nComponent, AxZylEdge edge, AxZylFace face,
                       double r, double phi, double z, double phiSrc) {
  return FaceKernel(g, nComponent, edge, face, r, AnglesOf(phi, phiSrc), z);
}

double AxZylWallKernel(const AxZylGeometry& g, AxZylEdge edge, AxZylFace face, double r,
                       double phi, double z, double phiSrc) {
  const double sign = Sign(edge == AxZylEdge::kOuter) * Sign(face == AxZylFace::kTop);
  return sign * WallTerm(Radius(g, edge), Zeta(g, face, z), r, AnglesOf(phi, phiSrc));
}

double AxZylSideKernel(const AxZylGeometry& g, bool bEnd, AxZylFace face, double r,
                       double rSrc, double phi, double phiWall, double z) {
  const double sign = Sign(bEnd) * Sign(face == AxZylFace::kTop);
  return sign * SideTerm(rSrc, Zeta(g, face, z), r, AnglesOf(phi, phiWall));
}

double AxZylKernelSum(const AxZylGeometry& g, int nComponent, double r, double phi, double z,
                      double phiSrc, bool bFaceRule) {
  const Angles a = AnglesOf(phi, phiSrc);
  const double half = g.dHeight / 2.0;
  double deltaTop = 0.0, deltaBottom = 0.0;
  if (bFaceRule && std::fabs((std::fabs(z) - half) / half) < kFaceLevel) {
    if (std::fabs(z - half) / half < kFaceLevel)
      deltaTop = half * kFaceLevel;
    else
      deltaBottom = half * kFaceLevel;
  }
  // Outer top, inner top, outer bottom, inner bottom; with the face rule the averaged face
  // comes first and the plain face after it.
  double sum = 0.0;
  if (deltaBottom != 0.0) {
    AddFaceKernels(sum, g, nComponent, AxZylFace::kBottom, r, a, z, deltaBottom);
    AddFaceKernels(sum, g, nComponent, AxZylFace::kTop, r, a, z, 0.0);
    return sum;
  }
  AddFaceKernels(sum, g, nComponent, AxZylFace::kTop, r, a, z, deltaTop);
  AddFaceKernels(sum, g, nComponent, AxZylFace::kBottom, r, a, z, 0.0);
  return sum;
}

double AxZylMagnetField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                        double phi, double z) {
  return RingField(a, dAccuracy, -1, nComponent, r, phi, z);
}

double AxZylCounterField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                         double phi, double z) {
  const double shift = a.dMutualDistance + a.geometry.dHeight;
  double field = 0.0;
  if (a.bBearingTop) field += RingField(a, dAccuracy, +1, nComponent, r, phi, z - shift);
  if (a.bBearingBottom) field += RingField(a, dAccuracy, +1, nComponent, r, phi, z + shift);
  return field;
}

double AxZylImageField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                       double phi, double z) {
  const double shift = 2.0 * a.dPlateDistance + a.geometry.dHeight;
  double field = 0.0;
  if (a.bPlateTop) field += RingField(a, dAccuracy, -1, nComponent, r, phi, z - shift);
  if (a.bPlateBottom) field += RingField(a, dAccuracy, -1, nComponent, r, phi, z + shift);
  return field;
}

double AxZylField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                  double phi, double z) {
  return AxZylMagnetField(a, dAccuracy, nComponent, r, phi, z) +
         AxZylCounterField(a, dAccuracy, nComponent, r, phi, z) +
         AxZylImageField(a, dAccuracy, nComponent, r, phi, z);
}

// ---- force --------------------------------------------------------------------------------

double AxZylCurrentBz(const AxZylGeometry& g, int nPoles, double dRemanence, double dAccuracy,
                      double r, double phi, double zf) {
  const double pitch = 2.0 * kPi / nPoles;
  const double zetaTop = zf - g.dHeight / 2.0, zetaBottom = zf + g.dHeight / 2.0;
  double field = 0.0;
  double sign = -1.0;
  for (int m = 1; m <= nPoles; ++m, sign = -sign) {
    const double scale = sign * dRemanence / (4.0 * kPi);
    const double start = (m - 1) * pitch, end = m * pitch;
    field += IntegrateKronrod(start, end, dAccuracy, kPi / 4.0, {AngleFrom(start, phi)},
                              [&](double phiSrc) {
               const Angles a = AnglesOf(phi, phiSrc);
               return scale * (WallTerm(g.dInnerRadius, zetaBottom, r, a) -
                               WallTerm(g.dInnerRadius, zetaTop, r, a) -
                               WallTerm(g.dOuterRadius, zetaBottom, r, a) +
                               WallTerm(g.dOuterRadius, zetaTop, r, a));
             }).dValue;
    const Angles aStart = AnglesOf(phi, start), aEnd = AnglesOf(phi, end);
    field += IntegrateKronrod(g.dInnerRadius, g.dOuterRadius, dAccuracy, 0.0, {r},
                              [&](double rSrc) {
                                return scale * (SideTerm(rSrc, zetaBottom, r, aStart) -
                                                SideTerm(rSrc, zetaTop, r, aStart) -
                                                SideTerm(rSrc, zetaBottom, r, aEnd) +
                                                SideTerm(rSrc, zetaTop, r, aEnd));
                              }).dValue;
  }
  return field;
}

AxZylForceCells AxZylForceCellsFor(int nPoles, int nDivR, int nDivPhi) {
  return {nDivR, nPoles == 1 ? 1 : nDivPhi};
}

double AxZylForceCell(const AxZylArrangement& a, double dAccuracy, const AxZylForceCells& cells,
                      long nCell) {
  const bool bBearing = a.bBearingTop || a.bBearingBottom;
  if (!bBearing && !a.bPlateTop && !a.bPlateBottom) return 0.0;
  const AxZylGeometry& g = a.geometry;
  const double h = g.dHeight;
  // The other ring: the counter-magnet at the gap d with reversed poles (the current kernels'
  // signs), or the plate's image at the gap 2 dp with the magnet's own poles.
  const double d = bBearing ? a.dMutualDistance : 2.0 * a.dPlateDistance;
  const double sourceSign = bBearing ? 1.0 : -1.0;
  const bool bTop = bBearing ? a.bBearingTop : a.bPlateTop;
  // The magnet's upper and lower face planes in the other ring's frame.
  double z1 = 1.5 * h + d, z2 = 0.5 * h + d;
  if (bTop) {
    z1 = -0.5 * h - d;
    z2 = -1.5 * h - d;
  }
  const int p = a.nPoles;
  const double dr = (g.dOuterRadius - g.dInnerRadius) / cells.nDivR;
  const double dphi = p == 1 ? 2.0 * kPi : 2.0 * kPi / p / cells.nDivPhi;
  const long i = nCell / cells.nDivPhi, j = nCell % cells.nDivPhi;
  const double rc = (static_cast<double>(i) + 0.5) * dr + g.dInnerRadius;
  const double phic = (static_cast<double>(j) + 0.5) * dphi;
  // Face charge Br/mu0 (A/m) times the cell area (mm^2 -> m^2), for all p poles.
  const double charge = sourceSign * p * a.dRemanence / kMu0 * rc * dr * dphi * 1e-6;
  return charge * AxZylCurrentBz(g, p, a.dRemanence, dAccuracy, rc, phic, z1) -
         charge * AxZylCurrentBz(g, p, a.dRemanence, dAccuracy, rc, phic, z2);
}

double AxZylForce(const AxZylArrangement& a, double dAccuracy, int nDivR, int nDivPhi) {
  const AxZylForceCells cells = AxZylForceCellsFor(a.nPoles, nDivR, nDivPhi);
  double force = 0.0;
  for (long c = 0; c < cells.Count(); ++c) force += AxZylForceCell(a, dAccuracy, cells, c);
  return force;
}
