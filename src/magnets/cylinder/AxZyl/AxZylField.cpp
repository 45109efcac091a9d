#include "magnets/cylinder/AxZyl/AxZylField.h"

#include <cmath>

#include "magnet/MathConstants.h"
#include "numerics/KronrodIntegrator.h"
#include "numerics/PointBudget.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

// Permeability of vacuum in V s/(A m), to four digits, as the force has always used it.

using axial_kernels::Angles;
using axial_kernels::AnglesOf;
using axial_kernels::SideTerm;
using axial_kernels::WallTerm;

// The pole sum of a ring of the arrangement at (r, phi, z) in the ring's own frame: all three
// components (nOnly < 0) or component nOnly alone; bFaceRule as AxZylKernelSums.
Vec3 RingField(const AxZylArrangement& arr, double dAccuracy, int nFirstSign, int nOnly, double r,
               double phi, double z, bool bFaceRule) {
  const AxZylGeometry& g = arr.geometry;
  return IntegratePolesKronrod(
      arr.nPoles, arr.dRemanence, dAccuracy, nFirstSign, phi,
      [&](double phiSrc, double) {
        return AxZylKernelSums(g, nOnly, r, phi, z, phiSrc, bFaceRule);
      },
      RingThinPart(r, z, g.dInnerRadius, g.dOuterRadius, 0.5 * g.dHeight));
}

double CounterShift(const AxZylArrangement& a) { return a.dMutualDistance + a.geometry.dHeight; }
double ImageShift(const AxZylArrangement& a) { return 2.0 * a.dPlateDistance + a.geometry.dHeight; }

// Where the point meets the face planes of the magnet, its counter-magnets and its images: over
// a face (within the radii; the poles fill the turn) in the rule's band it lies in the plane.
// Its value there is the mean of the two sides' limits only as far as the rule's offset is small
// beside its distance from the faces' edges, the circles and the pole lines (where the charge
// jumps by 2 Br): a point nearer than that is reported short of its accuracy.
AxialFacePoint FacePoint(const AxZylArrangement& a, double dAccuracy, double r, double phi,
                         double z) {
  double centres[5] = {0.0};
  int n = 1;
  if (a.bBearingTop) centres[n++] = CounterShift(a);
  if (a.bBearingBottom) centres[n++] = -CounterShift(a);
  if (a.bPlateTop) centres[n++] = ImageShift(a);
  if (a.bPlateBottom) centres[n++] = -ImageShift(a);
  const AxZylGeometry& g = a.geometry;
  const AxialFacePoint point = AxialFacePointOf(g, centres, n, z, a.dRemanence, dAccuracy, [&] {
    return r >= g.dInnerRadius && r <= g.dOuterRadius;
  });
  if (point.dOffset > 0.0) {
    const int p = a.nPoles;
    const double error = AxialFacePlaneError(
        g, a.dRemanence, r, phi, point.dOffset, p > 1 ? p : 0,
        [p](int i) { return 2.0 * kPi * i / p; }, [&a](int) { return 2.0 * a.dRemanence; });
    if (!(error <= kRuleShare * dAccuracy)) ReportShortOfAccuracy();
  }
  return point;
}

Vec3 CounterFields(const AxZylArrangement& a, double dAccuracy, int nOnly, double r, double phi,
                   const AxialFacePoint& at) {
  const double shift = CounterShift(a);
  Vec3 field{};
  if (a.bBearingTop)
    field += RingField(a, dAccuracy, +1, nOnly, r, phi, at.z - shift, at.bFaceRule);
  if (a.bBearingBottom)
    field += RingField(a, dAccuracy, +1, nOnly, r, phi, at.z + shift, at.bFaceRule);
  return field;
}

Vec3 ImageFields(const AxZylArrangement& a, double dAccuracy, int nOnly, double r, double phi,
                 const AxialFacePoint& at) {
  const double shift = ImageShift(a);
  Vec3 field{};
  if (a.bPlateTop) field += RingField(a, dAccuracy, -1, nOnly, r, phi, at.z - shift, at.bFaceRule);
  if (a.bPlateBottom)
    field += RingField(a, dAccuracy, -1, nOnly, r, phi, at.z + shift, at.bFaceRule);
  return field;
}

Vec3 Fields(const AxZylArrangement& a, double dAccuracy, int nOnly, double r, double phi,
            double z) {
  const AxialFacePoint at = FacePoint(a, dAccuracy, r, phi, z);
  Vec3 field = RingField(a, dAccuracy, -1, nOnly, r, phi, at.z, at.bFaceRule);
  const Vec3 counter = CounterFields(a, dAccuracy, nOnly, r, phi, at);
  const Vec3 image = ImageFields(a, dAccuracy, nOnly, r, phi, at);
  for (int c = 0; c < 3; ++c) field[c] = field[c] + counter[c] + image[c];
  return field;
}

}  // namespace

double AxZylMagnetField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                        double phi, double z) {
  const int c = ComponentOf(nComponent);
  const AxialFacePoint at = FacePoint(a, dAccuracy, r, phi, z);
  return RingField(a, dAccuracy, -1, c, r, phi, at.z, at.bFaceRule)[c];
}

double AxZylCounterField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                         double phi, double z) {
  const int c = ComponentOf(nComponent);
  return CounterFields(a, dAccuracy, c, r, phi, FacePoint(a, dAccuracy, r, phi, z))[c];
}

double AxZylImageField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r,
                       double phi, double z) {
  const int c = ComponentOf(nComponent);
  return ImageFields(a, dAccuracy, c, r, phi, FacePoint(a, dAccuracy, r, phi, z))[c];
}

double AxZylField(const AxZylArrangement& a, double dAccuracy, int nComponent, double r, double phi,
                  double z) {
  const int c = ComponentOf(nComponent);
  return Fields(a, dAccuracy, c, r, phi, z)[c];
}

void AxZylField3(const AxZylArrangement& a, double dAccuracy, double r, double phi, double z,
                 double b[3]) {
  const Vec3 field = Fields(a, dAccuracy, -1, r, phi, z);
  for (int c = 0; c < 3; ++c) b[c] = field[c];
}

// ---- force --------------------------------------------------------------------------------

double AxZylCurrentBz(const AxZylGeometry& g, int nPoles, double dRemanence, double dAccuracy,
                      double r, double phi, double zf) {
  return AxZylCurrentBz2(g, nPoles, dRemanence, dAccuracy, r, phi, zf, zf)[0];
}

Vec3 AxZylCurrentBz2(const AxZylGeometry& g, int nPoles, double dRemanence, double dAccuracy,
                     double r, double phi, double zf1, double zf2) {
  const double pitch = 2.0 * kPi / nPoles;
  const double zetaTop[2] = {zf1 - g.dHeight / 2.0, zf2 - g.dHeight / 2.0};
  const double zetaBottom[2] = {zf1 + g.dHeight / 2.0, zf2 + g.dHeight / 2.0};
  Vec3 field{};
  double sign = -1.0;
  for (int m = 1; m <= nPoles && !PointCancelled(); ++m, sign = -sign) {
    const double scale = sign * dRemanence / (4.0 * kPi);
    const double start = (m - 1) * pitch, end = m * pitch;
    const Vec3 walls =
        IntegrateKronrod3(start, end, dAccuracy, kPi / 4.0, {NearestAngle(start, end, phi)},
                          [&](double phiSrc) {
                            const Angles a = AnglesOf(phi, phiSrc);
                            Vec3 v{};
                            for (int k = 0; k < 2; ++k)
                              v[k] = scale * (WallTerm(g.dInnerRadius, zetaBottom[k], r, a) -
                                              WallTerm(g.dInnerRadius, zetaTop[k], r, a) -
                                              WallTerm(g.dOuterRadius, zetaBottom[k], r, a) +
                                              WallTerm(g.dOuterRadius, zetaTop[k], r, a));
                            return v;
                          })
            .value;
    const Angles aStart = AnglesOf(phi, start), aEnd = AnglesOf(phi, end);
    const Vec3 sides =
        IntegrateKronrod3(g.dInnerRadius, g.dOuterRadius, dAccuracy, 0.0, {r}, [&](double rSrc) {
          Vec3 v{};
          for (int k = 0; k < 2; ++k)
            v[k] =
                scale *
                (SideTerm(rSrc, zetaBottom[k], r, aStart) - SideTerm(rSrc, zetaTop[k], r, aStart) -
                 SideTerm(rSrc, zetaBottom[k], r, aEnd) + SideTerm(rSrc, zetaTop[k], r, aEnd));
          return v;
        }).value;
    for (int k = 0; k < 2; ++k) field[k] += walls[k] + sides[k];
  }
  return field;
}

AxZylForceCells AxZylForceCellsFor(int nPoles, int nDivR, int nDivPhi) {
  return {nDivR, nPoles == 1 ? 1 : nDivPhi, nPoles % 2 == 0};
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
  const long i = nCell / cells.Columns(), j = nCell % cells.Columns();
  const double weight = cells.bMirrored && 2 * j + 1 != cells.nDivPhi ? 2.0 : 1.0;
  const double rc = (static_cast<double>(i) + 0.5) * dr + g.dInnerRadius;
  const double phic = (static_cast<double>(j) + 0.5) * dphi;
  // Face charge Br/mu0 (A/m) times the cell area (mm^2 -> m^2), for all p poles.
  const double charge =
      weight * sourceSign * p * a.dRemanence / kVacuumPermeabilityRounded * rc * dr * dphi * 1e-6;
  const Vec3 bz = AxZylCurrentBz2(g, p, a.dRemanence, dAccuracy, rc, phic, z1, z2);
  return charge * bz[0] - charge * bz[1];
}

double AxZylForce(const AxZylArrangement& a, double dAccuracy, int nDivR, int nDivPhi) {
  const AxZylForceCells cells = AxZylForceCellsFor(a.nPoles, nDivR, nDivPhi);
  double force = 0.0;
  for (long c = 0; c < cells.Count(); ++c) force += AxZylForceCell(a, dAccuracy, cells, c);
  return force;
}
