#include "magnets/cylinder/AxialFaceKernels.h"

#include <algorithm>
#include <cmath>

#include "magnet/MathConstants.h"
#include "magnets/cylinder/RingGeometry.h"
#include "numerics/ImageLattice.h"

namespace axial_kernels {

Angles AnglesOf(double phi, double phiSrc) {
  const double delta = phi - phiSrc;
  return {std::cos(delta), std::sin(delta)};
}

double WallTerm(double R, double zeta, double r, const Angles& a) {
  const double D = RingDistance2(r, R, a.c, a.s);
  const double az = std::fabs(zeta);
  return R * (r * a.c - R) * zeta / (D * std::sqrt(D + az * az));
}

double SideTerm(double rSrc, double zeta, double r, const Angles& a) {
  const double D = RingDistance2(r, rSrc, a.c, a.s);
  const double az = std::fabs(zeta);
  return r * a.s * zeta / (D * std::sqrt(D + az * az));
}

}  // namespace axial_kernels

namespace {

using axial_kernels::Angles;
using axial_kernels::AnglesOf;
using axial_kernels::SideTerm;
using axial_kernels::WallTerm;

// Relative offset of the samples that stand for a point exactly in a face plane beside the face:
// small enough that their mean differs from the field in the plane by (Br/(4 pi)) (eta/x)^2, far
// below any accuracy, wherever an integral can resolve the distance x from the face's edge.
constexpr double kPlaneLevel = 1e-12;

double Zeta(const AxZylGeometry& g, AxZylFace face, double z) {
  return face == AxZylFace::kTop ? z - g.dHeight / 2.0 : z + g.dHeight / 2.0;
}
double Radius(const AxZylGeometry& g, AxZylEdge edge) {
  return edge == AxZylEdge::kOuter ? g.dOuterRadius : g.dInnerRadius;
}
double Sign(bool bPositive) { return bPositive ? 1.0 : -1.0; }

// F1, F2, F3 of the face charges: antiderivatives over the source radius R (with the opposite
// sign) of the radial, tangential and axial Coulomb integrands; all three when nOnly < 0, else
// only component nOnly (the others 0).
Vec3 FaceKernels(const AxZylGeometry& g, int nOnly, AxZylEdge edge, AxZylFace face, double r,
                 const Angles& a, double z) {
  const double sign = Sign(edge == AxZylEdge::kOuter) * Sign(face == AxZylFace::kTop);
  double f[3] = {0.0, 0.0, 0.0};
  FaceLinePrimitives(r, Radius(g, edge), a.c, a.s, Zeta(g, face, z), f, nOnly);
  return Vec3{sign * f[0], sign * f[1], sign * f[2]};
}

double FaceKernel(const AxZylGeometry& g, int nComponent, AxZylEdge edge, AxZylFace face, double r,
                  const Angles& a, double z) {
  const int n = nComponent == 0 || nComponent == 1 ? nComponent : 2;
  return FaceKernels(g, n, edge, face, r, a, z)[n];
}

// Adds the two kernels of one face at z, or their mean at z -+ delta, to sum, one term after
// the other (outer before inner), so the whole sum keeps its fixed order.
void AddFaceKernels(Vec3& sum, const AxZylGeometry& g, int nOnly, AxZylFace face, double r,
                    const Angles& a, double z, double delta) {
  const auto add = [&sum](double w, const Vec3& t) {
    for (int k = 0; k < 3; ++k) sum[k] += w == 1.0 ? t[k] : w * t[k];
  };
  if (delta == 0.0) {
    add(1.0, FaceKernels(g, nOnly, AxZylEdge::kOuter, face, r, a, z));
    add(1.0, FaceKernels(g, nOnly, AxZylEdge::kInner, face, r, a, z));
    return;
  }
  add(0.5, FaceKernels(g, nOnly, AxZylEdge::kOuter, face, r, a, z - delta));
  add(0.5, FaceKernels(g, nOnly, AxZylEdge::kOuter, face, r, a, z + delta));
  add(0.5, FaceKernels(g, nOnly, AxZylEdge::kInner, face, r, a, z - delta));
  add(0.5, FaceKernels(g, nOnly, AxZylEdge::kInner, face, r, a, z + delta));
}

}  // namespace

double AxZylFaceKernel(const AxZylGeometry& g, int nComponent, AxZylEdge edge, AxZylFace face,
                       double r, double phi, double z, double phiSrc) {
  return FaceKernel(g, nComponent, edge, face, r, AnglesOf(phi, phiSrc), z);
}

double AxZylWallKernel(const AxZylGeometry& g, AxZylEdge edge, AxZylFace face, double r, double phi,
                       double z, double phiSrc) {
  const double sign = Sign(edge == AxZylEdge::kOuter) * Sign(face == AxZylFace::kTop);
  return sign * WallTerm(Radius(g, edge), Zeta(g, face, z), r, AnglesOf(phi, phiSrc));
}

double AxZylSideKernel(const AxZylGeometry& g, bool bEnd, AxZylFace face, double r, double rSrc,
                       double phi, double phiWall, double z) {
  const double sign = Sign(bEnd) * Sign(face == AxZylFace::kTop);
  return sign * SideTerm(rSrc, Zeta(g, face, z), r, AnglesOf(phi, phiWall));
}

double AxZylKernelSum(const AxZylGeometry& g, int nComponent, double r, double phi, double z,
                      double phiSrc, bool bFaceRule) {
  const int n = nComponent == 0 || nComponent == 1 ? nComponent : 2;
  return AxZylKernelSums(g, n, r, phi, z, phiSrc, bFaceRule)[n];
}

Vec3 AxZylKernelSums(const AxZylGeometry& g, int nOnly, double r, double phi, double z,
                     double phiSrc, bool bFaceRule) {
  const Angles a = AnglesOf(phi, phiSrc);
  const double half = g.dHeight / 2.0;
  double deltaTop = 0.0, deltaBottom = 0.0, plane = 0.0;
  if (bFaceRule) {
    if (AxZylInFaceBand(g, z, &plane))
      (plane > 0.0 ? deltaTop : deltaBottom) = AxZylFaceRuleOffset(g);
  } else if (z == half) {  // zeta_top = 0
    deltaTop = AxZylInPlaneOffset(g);
  } else if (z == -half) {  // zeta_bot = 0
    deltaBottom = AxZylInPlaneOffset(g);
  }
  // Outer top, inner top, outer bottom, inner bottom; with the face rule the averaged face
  // comes first and the plain face after it.
  Vec3 sum{};
  if (deltaBottom != 0.0) {
    AddFaceKernels(sum, g, nOnly, AxZylFace::kBottom, r, a, z, deltaBottom);
    AddFaceKernels(sum, g, nOnly, AxZylFace::kTop, r, a, z, 0.0);
    return sum;
  }
  AddFaceKernels(sum, g, nOnly, AxZylFace::kTop, r, a, z, deltaTop);
  AddFaceKernels(sum, g, nOnly, AxZylFace::kBottom, r, a, z, 0.0);
  return sum;
}

bool AxZylInFaceBand(const AxZylGeometry& g, double z, double* pPlane) {
  const double half = g.dHeight / 2.0;
  if (!(std::fabs((std::fabs(z) - half) / half) < kFaceBand)) return false;
  *pPlane = std::fabs(z - half) / half < kFaceBand ? half : -half;
  return true;
}

double AxZylFaceRuleOffset(const AxZylGeometry& g) { return g.dHeight / 2.0 * kFaceBand; }
double AxZylInPlaneOffset(const AxZylGeometry& g) { return g.dHeight / 2.0 * kPlaneLevel; }

double AxialFaceEdgeError(double dOffset, double dJump, double x) {
  if (dJump == 0.0) return 0.0;
  const double ratio = dOffset / x;
  return std::fabs(dJump) / (4.0 * kPi) * std::log1p(ratio * ratio);
}

double AxialSideLineDistance(const AxZylGeometry& g, double r, double phi, double phiLine) {
  const double along = r * std::cos(phi - phiLine), across = r * std::sin(phi - phiLine);
  const double nearest = std::clamp(along, g.dInnerRadius, g.dOuterRadius);
  return std::hypot(along - nearest, across);
}

namespace {

template <int N>
Vec3 KernelSumTails(const AxZylGeometry& g, int nOnly, double r, const Angles& a, double z,
                    int nDir, double dPeriod, int K, Vec3* pError) {
  using Series = TaylorSeries<N>;
  // The point as the copy K sees it, and its derivative along the copies.
  const double zK = z - nDir * K * dPeriod;
  const Series zs = Series::Variable(zK, -nDir * dPeriod);
  const int first = nOnly < 0 ? 0 : nOnly, last = nOnly < 0 ? 2 : nOnly;
  Series series[3];
  double swept[3] = {0.0, 0.0, 0.0};
  for (AxZylFace face : {AxZylFace::kTop, AxZylFace::kBottom})
    for (AxZylEdge edge : {AxZylEdge::kOuter, AxZylEdge::kInner}) {
      const double sign = Sign(edge == AxZylEdge::kOuter) * Sign(face == AxZylFace::kTop);
      const double R = Radius(g, edge), zeta = Zeta(g, face, zK);
      const Series zetas = zs - (face == AxZylFace::kTop ? g.dHeight / 2.0 : -g.dHeight / 2.0);
      Series f[3];
      double fs[3] = {0.0, 0.0, 0.0};
      FaceLinePrimitives(r, R, a.c, a.s, zetas, f, nOnly);
      SweptFaceLinePrimitives(r, R, a.c, a.s, zeta, fs, nOnly);
      for (int c = first; c <= last; ++c) {
        series[c] += sign * f[c];
        swept[c] += sign * fs[c];
      }
    }
  // integral_K^inf of f(t) dt: the copies above meet zeta from -inf to zeta_K, those below from
  // zeta_K to +inf.
  Vec3 out{};
  for (int c = first; c <= last; ++c) {
    const double integral = nDir * swept[c] / dPeriod;
    const image_lattice::TailSum tail = image_lattice::EulerMaclaurinTail(integral, series[c].c);
    out[c] = tail.dValue;
    if (pError != nullptr) (*pError)[c] = tail.dError;
  }
  return out;
}

}  // namespace

Vec3 AxZylKernelSumTails(const AxZylGeometry& g, int nOnly, double r, double phi, double z,
                         double phiSrc, int nDir, double dPeriod, int K, Vec3* pError) {
  return KernelSumTails<kAxialTailOrder>(g, nOnly, r, AnglesOf(phi, phiSrc), z, nDir, dPeriod, K,
                                         pError);
}
