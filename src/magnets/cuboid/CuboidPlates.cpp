// The images of a cuboid's charges in ideal soft-magnetic plates, one plate's mirror image or
// the lattices between two, and the plates' force on the magnet (CuboidKernels.h).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "magnet/MathConstants.h"
#include "magnets/cuboid/CuboidKernelParts.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "numerics/GaussKronrod.h"
#include "numerics/ImageLattice.h"
#include "numerics/TaylorSeries.h"

namespace cuboid {

namespace {

// Mirror of a charged rectangle in the plane z = z0, with the opposite charge.
ChargedRectangle MirrorInZ(const ChargedRectangle& r, double z0) {
  ChargedRectangle m = r;
  if (r.nAxis == 2) {
    m.dPlane = 2.0 * z0 - r.dPlane;
  } else {  // z is the second axis of an x or y face
    m.lo2 = 2.0 * z0 - r.hi2;
    m.hi2 = 2.0 * z0 - r.lo2;
  }
  m.dSigma = -r.dSigma;
  return m;
}

}  // namespace

std::vector<ChargedRectangle> ImageFaces(const std::vector<ChargedRectangle>& faces,
                                         const Plates& plates, int nSequence, int nOrder) {
  std::vector<ChargedRectangle> out;
  if (!plates.Any() || nOrder < 1) return out;
  const bool both = plates.bTop && plates.bBottom;
  if (!both && (nSequence != 0 || nOrder != 1)) return out;
  double planes[2] = {plates.bTop ? plates.zTop : plates.zBottom, plates.zBottom};
  if (nSequence == 1) std::swap(planes[0], planes[1]);
  out = faces;
  for (int k = 0; k < nOrder; ++k)
    for (ChargedRectangle& r : out) r = MirrorInZ(r, planes[k % 2]);
  return out;
}

namespace {

// ln(Y + R), R = sqrt(X^2 + Y^2 + w^2), without cancellation for negative Y.
double LogPlusR(double x, double y, double w, double r) {
  return y >= 0.0 ? std::log(y + r) : std::log((x * x + w * w) / (r - y));
}

// Integral over the normal offset w' from -inf to w (< 0: the rectangle above the point) of
// component c of RectangleIntegral of a rectangle normal to z: the field of the rectangle swept
// to infinity above, with unit charge per unit length. By corners (X, Y) = p - corner:
//   z: -sum w_mn [X ln(Y + R) + Y ln(X + R) - w atan(XY / (wR))]   (minus the potential)
//   x:  sum w_mn [Y ln(R - w) + X atan(Y / X) - w ln(Y + R) + X atan(wY / (XR))]
//   y:  the same with X and Y exchanged.
double SweptRectangleComponent(const ChargedRectangle& r, double x, double y, double w, int c) {
  const double us[2] = {x - r.lo1, x - r.hi1};
  const double vs[2] = {y - r.lo2, y - r.hi2};
  double sum = 0.0;
  for (int m = 0; m < 2; ++m)
    for (int n = 0; n < 2; ++n) {
      const double sign = (m == n) ? 1.0 : -1.0;
      const double X = us[m], Y = vs[n];
      const double R = std::sqrt(X * X + Y * Y + w * w);
      double term = 0.0;
      if (c == 2) {
        term =
            -(X * LogPlusR(X, Y, w, R) + Y * LogPlusR(Y, X, w, R) - w * std::atan(X * Y / (w * R)));
      } else {
        const double a = c == 0 ? X : Y, b = c == 0 ? Y : X;  // a along the component
        term = b * std::log(R - w) - w * LogPlusR(a, b, w, R);
        if (a != 0.0) term += a * (std::atan(b / a) + std::atan(w * b / (a * R)));
      }
      sum += sign * term;
    }
  return sum;
}

using Series = TaylorSeries<image_lattice::kOrder>;

// The offset w of the point from face r moved by K periods, when that copy of the face is
// normal to z and lies beyond the point (its tail then has a closed form).
bool SweptOffset(const ChargedRectangle& r, int nDir, double dShift, const Vec3& p, double& w) {
  w = p.z - nDir * dShift - r.dPlane;
  return r.nAxis == 2 && nDir * w < 0.0;
}

// The same rectangle, within a relative 1e-12 of the larger of their sizes.
bool SameRectangle(const ChargedRectangle& a, const ChargedRectangle& b, double dScale) {
  const double e = 1e-12 * dScale;
  return a.nAxis == b.nAxis && std::fabs(a.dPlane - b.dPlane) <= e &&
         std::fabs(a.lo1 - b.lo1) <= e && std::fabs(a.hi1 - b.hi1) <= e &&
         std::fabs(a.lo2 - b.lo2) <= e && std::fabs(a.hi2 - b.hi2) <= e &&
         std::fabs(a.dSigma - b.dSigma) <= 1e-12 * std::fabs(a.dSigma);
}

}  // namespace

PlateImageSeries::PlateImageSeries(const std::vector<ChargedRectangle>& faces, const Plates& plates)
    : m_plates(plates) {
  for (const ChargedRectangle& r : faces)
    if (r.dSigma != 0.0) m_motifs[0].push_back(r);
  if (!plates.Any()) {
    m_motifs[0].clear();
    return;
  }
  if (!(plates.bTop && plates.bBottom)) {
    m_motifs[0] = ImageFaces(m_motifs[0], plates, 0, 1);
    m_groups[0] = GroupFaces(m_motifs[0]);
    return;
  }
  // The mirror image in the top plane is the magnet moved by the spacing when the magnet's
  // charges mirrored in the plates' mid-plane, with their signs turned, are the magnet again.
  const double spacing = plates.zTop - plates.zBottom, mid = 0.5 * (plates.zTop + plates.zBottom);
  double scale = std::fabs(spacing);
  for (const ChargedRectangle& r : m_motifs[0])
    scale = std::max({scale, std::fabs(r.dPlane), std::fabs(r.lo1), std::fabs(r.hi1),
                      std::fabs(r.lo2), std::fabs(r.hi2)});
  bool selfMirror = true;
  for (const ChargedRectangle& r : m_motifs[0]) {
    const ChargedRectangle m = MirrorInZ(r, mid);
    bool found = false;
    for (const ChargedRectangle& q : m_motifs[0]) found = found || SameRectangle(m, q, scale);
    if (!found) {
      selfMirror = false;
      break;
    }
  }
  m_groups[0] = GroupFaces(m_motifs[0]);
  if (selfMirror) {
    m_families = {{0, 1, spacing, 1}, {0, -1, spacing, 1}};
    return;
  }
  m_motifs[1] = ImageFaces(m_motifs[0], plates, 0, 1);
  m_groups[1] = GroupFaces(m_motifs[1]);
  const double period = 2.0 * spacing;
  m_families = {{0, 1, period, 1}, {0, -1, period, 1}, {1, 1, period, 0}, {1, -1, period, 1}};
}

double PlateImageSeries::CopyComponent(const Family& f, int k, const Vec3& p, int c) const {
  const double q[3] = {p.x, p.y, p.z - f.nDir * k * f.dPeriod};
  double sum = 0.0;
  for (const ChargedRectangle& r : m_motifs[f.nMotif])
    sum += r.dSigma * kInv4Pi * RectangleComponentOf(r, q, c);
  return sum;
}

double PlateImageSeries::TailIntegral(const Family& f, int K, const Vec3& p, int c,
                                      double dTolerance, bool& bConverged) const {
  const std::vector<ChargedRectangle>& faces = m_motifs[f.nMotif];
  const double shift = K * f.dPeriod;
  double closed = 0.0, w = 0.0;
  bool others = false;
  for (const ChargedRectangle& r : faces) {
    if (!SweptOffset(r, f.nDir, shift, p, w)) {
      others = true;
      continue;
    }
    // Upwards w < 0 as swept; downwards by the symmetry w -> -w (the normal part is odd).
    double v = SweptRectangleComponent(r, p.x, p.y, f.nDir > 0 ? w : -w, c);
    if (f.nDir < 0 && c == 2) v = -v;
    closed += r.dSigma * kInv4Pi * v;
  }
  closed /= f.dPeriod;
  if (!others) return closed;
  // The other faces (a magnetisation across z, from a file): t = K / s, s in (0, 1]; a face's
  // field decays at least as 1/t^2, so the integrand stays finite at s = 0.
  auto integrand = [&](double s) {
    const double q[3] = {p.x, p.y, p.z - f.nDir * (K / s) * f.dPeriod};
    double sum = 0.0, unused = 0.0;
    for (const ChargedRectangle& r : faces)
      if (!SweptOffset(r, f.nDir, shift, p, unused))
        sum += r.dSigma * kInv4Pi * RectangleComponentOf(r, q, c);
    return sum * K / (s * s);
  };
  const double breaks[5] = {0.0, 0.05, 0.2, 0.5, 1.0};
  const AdaptiveIntegral a = AdaptiveGaussKronrod(breaks, 5, 0.1 * dTolerance, integrand);
  if (!a.bConverged) bConverged = false;
  return closed + a.dValue;
}

double PlateImageSeries::FamilyComponent(const Family& f, const Vec3& p, int c, double dTolerance,
                                         bool& bConverged) const {
  auto copy = [&](int k) { return CopyComponent(f, k, p, c); };
  auto tailAt = [&](int K) {
    const Series z = Series::Variable(p.z - f.nDir * K * f.dPeriod, -f.nDir * f.dPeriod);
    Series sum;
    for (const ChargedRectangle& r : m_motifs[f.nMotif])
      sum += (r.dSigma * kInv4Pi) * RectangleComponentOf(r, p.x, p.y, z, c);
    return image_lattice::EulerMaclaurinTail(TailIntegral(f, K, p, c, dTolerance, bConverged),
                                             sum.c);
  };
  const image_lattice::LatticeSum s =
      image_lattice::SumLattice(f.kFirst, 1, dTolerance, copy, tailAt);
  if (!s.bConverged) bConverged = false;
  return s.dValue;
}

Vec3 PlateImageSeries::FamilyField(const Family& f, const Vec3& p, double dTolerance,
                                   bool& bConverged) const {
  using Values = std::array<double, 3>;
  auto copy = [&](int k) {
    const Vec3 b =
        GroupedFacesField(m_groups[f.nMotif], Vec3{p.x, p.y, p.z - f.nDir * k * f.dPeriod});
    return Values{b.x, b.y, b.z};
  };
  auto tailAt = [&](int K) {
    const Series z = Series::Variable(p.z - f.nDir * K * f.dPeriod, -f.nDir * f.dPeriod);
    Series sum[3];
    for (const ChargedRectangle& r : m_motifs[f.nMotif]) {
      const std::array<Series, 3> i = RectangleIntegralOf(r, p.x, p.y, z);
      for (int c = 0; c < 3; ++c) sum[c] += (r.dSigma * kInv4Pi) * i[c];
    }
    std::array<image_lattice::TailSum, 3> tails;
    for (int c = 0; c < 3; ++c)
      tails[c] = image_lattice::EulerMaclaurinTail(TailIntegral(f, K, p, c, dTolerance, bConverged),
                                                   sum[c].c);
    return tails;
  };
  const std::array<image_lattice::LatticeSum, 3> s =
      image_lattice::SumLattices<3>(f.kFirst, 1, dTolerance, copy, tailAt);
  Vec3 out{};
  for (int c = 0; c < 3; ++c) {
    out[c] = s[c].dValue;
    if (!s[c].bConverged) bConverged = false;
  }
  return out;
}

ImageField PlateImageSeries::Field(const Vec3& p, double dTolerance) const {
  ImageField out;
  if (m_families.empty()) {  // no plate, or the one mirror image
    out.b = GroupedFacesField(m_groups[0], p);
    return out;
  }
  const double tol = std::fabs(dTolerance) / static_cast<double>(m_families.size());
  for (const Family& f : m_families) {
    const Vec3 b = FamilyField(f, p, tol, out.bConverged);
    for (int c = 0; c < 3; ++c) out.b[c] += b[c];
  }
  return out;
}

ImageComponent PlateImageSeries::Component(const Vec3& p, int nComponent, double dTolerance) const {
  ImageComponent out;
  if (m_families.empty()) {  // no plate, or the one mirror image
    out.b = GroupedFacesComponent(m_groups[0], p, nComponent);
    return out;
  }
  const double tol = std::fabs(dTolerance) / static_cast<double>(m_families.size());
  for (const Family& f : m_families)
    out.b += FamilyComponent(f, p, nComponent, tol, out.bConverged);
  return out;
}

ImageField PlateImagesField(const std::vector<ChargedRectangle>& faces, const Plates& plates,
                            const Vec3& p, double dTolerance) {
  return PlateImageSeries(faces, plates).Field(p, dTolerance);
}

PlateForce PlateForceOnFace(const std::vector<ChargedRectangle>& faces, std::size_t nFace,
                            const Plates& plates, double dAccuracy) {
  PlateForce out;
  if (!plates.Any() || nFace >= faces.size() || faces[nFace].dSigma == 0.0) return out;
  const ChargedRectangle& f = faces[nFace];
  int a1 = 0, a2 = 0;
  PlaneAxes(f.nAxis, a1, a2);
  // Distance from the face to the nearest plate plane: the image field varies over twice that.
  double gap = std::numeric_limits<double>::infinity();
  bool nearestTop = true;
  for (int k = 0; k < 2; ++k) {
    if (!(k == 0 ? plates.bTop : plates.bBottom)) continue;
    const double z = k == 0 ? plates.zTop : plates.zBottom;
    const double d = f.nAxis == 2 ? std::fabs(z - f.dPlane)
                                  : std::min(std::fabs(z - f.lo2), std::fabs(z - f.hi2));
    if (d < gap) {
      gap = d;
      nearestTop = k == 0;
    }
  }
  const double w1 = f.hi1 - f.lo1, w2 = f.hi2 - f.lo2;
  const double size = std::max(w1, w2);
  const double scale = std::max(2.0 * gap, 1e-3 * size);
  // A face in the plate's plane (distance 0) takes the image field from the magnet's side,
  // below a top plate and above a bottom one: the limit of a vanishing distance.
  const double shift =
      (f.nAxis == 2 && gap < 1e-9 * size) ? (nearestTop ? -1e-9 : 1e-9) * size : 0.0;
  const PlateImageSeries images(faces, plates);
  const double tol = std::max(std::fabs(dAccuracy), 1e-15) * std::fabs(f.dSigma);
  const std::vector<double> none;
  bool converged = true;
  auto fieldZ = [&](double q1, double q2) {
    Vec3 q{};
    q[f.nAxis] = f.dPlane;
    q[a1] = q1;
    q[a2] = q2;
    q.z += shift;
    const ImageComponent img = images.Component(Vec3{q.x, q.y, q.z}, 2, 0.1 * std::fabs(dAccuracy));
    if (!img.bConverged) converged = false;
    return f.dSigma * img.b;
  };
  // Each coordinate is graded towards both edges of the face.
  auto edgeGraded = [&](double lo, double hi, double dTol, auto&& g) {
    const double mid = 0.5 * (lo + hi);
    return Integrate(lo, mid, lo, scale, 0.0, none, 0.5 * dTol, converged, g) +
           Integrate(mid, hi, hi, scale, 0.0, none, 0.5 * dTol, converged, g);
  };
  const double inner = edgeGraded(f.lo2, f.hi2, tol * w1 * w2, [&](double q2) {
    return edgeGraded(f.lo1, f.hi1, 0.5 * tol * w1, [&](double q1) { return fieldZ(q1, q2); });
  });
  out.dForce = inner * 1e-6 / kVacuumPermeability;
  out.bConverged = converged;
  return out;
}

double AttractingForce(const Plates& plates, double dForceZ) {
  if (plates.bTop && plates.bBottom) return std::fabs(dForceZ);
  return plates.bTop ? dForceZ : (plates.bBottom ? -dForceZ : 0.0);
}

PlateForce PlateAttraction(const std::vector<ChargedRectangle>& faces, const Plates& plates,
                           double dAccuracy) {
  PlateForce out;
  double fz = 0.0;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const PlateForce f = PlateForceOnFace(faces, i, plates, dAccuracy);
    fz += f.dForce;
    if (!f.bConverged) out.bConverged = false;
  }
  out.dForce = AttractingForce(plates, fz);
  return out;
}

}  // namespace cuboid
