#include "magnets/cuboid/CuboidKernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <type_traits>

#include "magnet/MathConstants.h"
#include "magnets/common/MagnetisationShape.h"
#include "numerics/ChebyshevSpans.h"
#include "numerics/GaussKronrod.h"
#include "numerics/ImageLattice.h"
#include "numerics/InverseSqrt.h"
#include "numerics/Lanes.h"
#include "numerics/PointBudget.h"
#include "numerics/TaylorSeries.h"
#include "numerics/VectorMath.h"

namespace cuboid {

namespace {

constexpr double kInv4Pi = 1.0 / (4.0 * kPi);
constexpr double kMu0 = 4e-7 * kPi;

// The two axes of a face plane, in the order x, y, z.
void PlaneAxes(int nAxis, int& a1, int& a2) {
  a1 = nAxis == 0 ? 1 : 0;
  a2 = nAxis == 2 ? 1 : 2;
}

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


// Breakpoints of [lo, hi] for an integrand that peaks at c with the width dScale, every panel
// at most dMaxWidth wide, and the extra points (pole boundaries) inside.
int Breaks(double lo, double hi, double c, double dScale, double dMaxWidth,
           const std::vector<double>& extra, double* pOut, int nCapacity) {
  return GradedBreaks(lo, hi, c, dScale, dMaxWidth, extra.data(), static_cast<int>(extra.size()),
                      pOut, nCapacity);
}

// The integral of f (its values doubles or Vec3s) over [lo, hi] with the breaks of Breaks.
template <class F>
auto Integrate(double lo, double hi, double c, double dScale, double dMaxWidth,
               const std::vector<double>& extra, double dTolerance, bool& bConverged, F&& f) {
  double breaks[200];
  const int n = Breaks(lo, hi, c, dScale, dMaxWidth, extra, breaks, 200);
  if constexpr (std::is_same_v<std::invoke_result_t<F&, double>, Vec3>) {
    const AdaptiveIntegral3 r = AdaptiveGaussKronrod3(breaks, n, dTolerance, f);
    if (!r.bConverged) bConverged = false;
    return r.value;
  } else {
    const AdaptiveIntegral r = AdaptiveGaussKronrod(breaks, n, dTolerance, f);
    if (!r.bConverged) bConverged = false;
    return r.dValue;
  }
}

// Distance of v from the interval [lo, hi] (0 inside).
double Outside(double v, double lo, double hi) {
  return v < lo ? lo - v : (v > hi ? v - hi : 0.0);
}

// ln((v2 + R2) / (v1 + R1)) of LogRatio, for doubles and Taylor series alike (each argument
// either).
// The same with R1 and R2 given.
template <class TV, class TR, class T>
T LogRatioFrom(const TV& v1, const TV& v2, const TR& rho2, const T& r1, const T& r2) {
  using namespace taylor;
  if (v2 >= 0.0) return T(log((v2 + r2) / (v1 + r1)));
  if (v1 <= 0.0) return T(log((r1 - v1) / (r2 - v2)));  // v + R = rho2 / (R - v) at both ends
  return T(log(rho2 / ((r2 - v2) * (v1 + r1))));
}
template <class TV, class TR>
auto LogRatioOf(const TV& v1, const TV& v2, const TR& rho2) {
  using namespace taylor;
  const auto r1 = sqrt(rho2 + v1 * v1), r2 = sqrt(rho2 + v2 * v2);
  return LogRatioFrom(v1, v2, rho2, r1, r2);
}

// Component (kNormal, kFirst or kSecond axis of the plane) of RectangleIntegral from the
// point's offsets: dn from the plane, u from the ends along the first axis, v along the
// second. Each may be a double or a Taylor series; only the ones that are series cost as such.
enum class PlaneComponent { kNormal, kFirst, kSecond };
template <class TN, class TU, class TV>
auto PlaneComponentOf(const TN& dn, const TU (&u)[2], const TV (&v)[2], PlaneComponent c) {
  using namespace taylor;
  const auto dn2 = dn * dn;
  using T = decltype(dn2 + u[0] * v[0]);
  if (c == PlaneComponent::kNormal) {
    const double sn = dn >= 0.0 ? 1.0 : -1.0;
    const TN an = fabs(dn);
    T normal = 0.0;
    for (int m = 0; m < 2; ++m)
      for (int n = 0; n < 2; ++n) {
        const T rr = sqrt(u[m] * u[m] + v[n] * v[n] + dn2);
        const double w = (m == n) ? sn : -sn;
        normal += w * T(atan2(T(u[m] * v[n]), T(an * rr)));
      }
    return normal;
  }
  if (c == PlaneComponent::kFirst)
    return T(LogRatioOf(v[0], v[1], u[0] * u[0] + dn2) - LogRatioOf(v[0], v[1], u[1] * u[1] + dn2));
  return T(LogRatioOf(u[0], u[1], v[0] * v[0] + dn2) - LogRatioOf(u[0], u[1], v[1] * v[1] + dn2));
}

PlaneComponent PlaneComponentFor(int nAxis, int c) {
  int a1 = 0, a2 = 0;
  PlaneAxes(nAxis, a1, a2);
  return c == nAxis ? PlaneComponent::kNormal : (c == a1 ? PlaneComponent::kFirst : PlaneComponent::kSecond);
}

// Component c of RectangleIntegral of the rectangle r (its charge aside) at the point (x, y, z).
double RectangleComponentOf(const ChargedRectangle& r, const double p[3], int c) {
  int a1 = 0, a2 = 0;
  PlaneAxes(r.nAxis, a1, a2);
  const double u[2] = {p[a1] - r.lo1, p[a1] - r.hi1};
  const double v[2] = {p[a2] - r.lo2, p[a2] - r.hi2};
  return PlaneComponentOf(p[r.nAxis] - r.dPlane, u, v, PlaneComponentFor(r.nAxis, c));
}

// All three components of RectangleIntegral (normal, first and second axis of the plane) from
// the point's offsets, as PlaneComponentOf: the four corner distances serve the normal
// component and the logarithms of both in-plane ones.
template <class TN, class TU, class TV>
auto PlaneComponentsOf(const TN& dn, const TU (&u)[2], const TV (&v)[2]) {
  using namespace taylor;
  const auto dn2 = dn * dn;
  using T = decltype(dn2 + u[0] * v[0]);
  const double sn = dn >= 0.0 ? 1.0 : -1.0;
  const TN an = fabs(dn);
  T R[2][2];
  T normal = 0.0;
  for (int m = 0; m < 2; ++m)
    for (int n = 0; n < 2; ++n) {
      R[m][n] = sqrt(u[m] * u[m] + v[n] * v[n] + dn2);
      normal += ((m == n) ? sn : -sn) * T(atan2(T(u[m] * v[n]), T(an * R[m][n])));
    }
  return std::array<T, 3>{
      normal,
      T(LogRatioFrom(v[0], v[1], u[0] * u[0] + dn2, R[0][0], R[0][1]) -
        LogRatioFrom(v[0], v[1], u[1] * u[1] + dn2, R[1][0], R[1][1])),
      T(LogRatioFrom(u[0], u[1], v[0] * v[0] + dn2, R[0][0], R[1][0]) -
        LogRatioFrom(u[0], u[1], v[1] * v[1] + dn2, R[0][1], R[1][1]))};
}

// The plane's components in the order x, y, z.
template <class T>
std::array<T, 3> FromPlane(int nAxis, const std::array<T, 3>& plane) {
  int a1 = 0, a2 = 0;
  PlaneAxes(nAxis, a1, a2);
  std::array<T, 3> out;
  out[nAxis] = plane[0];
  out[a1] = plane[1];
  out[a2] = plane[2];
  return out;
}

// All three components of RectangleIntegral of r at p at once.
Vec3 RectangleIntegralOf(const ChargedRectangle& r, const double p[3]) {
  int a1 = 0, a2 = 0;
  PlaneAxes(r.nAxis, a1, a2);
  const double u[2] = {p[a1] - r.lo1, p[a1] - r.hi1};
  const double v[2] = {p[a2] - r.lo2, p[a2] - r.hi2};
  const std::array<double, 3> b = FromPlane(r.nAxis, PlaneComponentsOf(p[r.nAxis] - r.dPlane, u, v));
  return Vec3{b[0], b[1], b[2]};
}

// The same with z a Taylor series (x and y fixed): z is the plane's normal offset for a face
// normal to z, else the second axis of the plane.
template <int N>
TaylorSeries<N> RectangleComponentOf(const ChargedRectangle& r, double x, double y,
                                     const TaylorSeries<N>& z, int c) {
  using S = TaylorSeries<N>;
  const PlaneComponent pc = PlaneComponentFor(r.nAxis, c);
  if (r.nAxis == 2) {
    const double u[2] = {x - r.lo1, x - r.hi1}, v[2] = {y - r.lo2, y - r.hi2};
    return S(PlaneComponentOf(z - r.dPlane, u, v, pc));
  }
  const double q = r.nAxis == 0 ? y : x;  // the first axis of an x or y face
  const double u[2] = {q - r.lo1, q - r.hi1};
  const S v[2] = {z - r.lo2, z - r.hi2};
  return S(PlaneComponentOf((r.nAxis == 0 ? x : y) - r.dPlane, u, v, pc));
}

// All three components of the same at once.
template <int N>
std::array<TaylorSeries<N>, 3> RectangleIntegralOf(const ChargedRectangle& r, double x, double y,
                                                   const TaylorSeries<N>& z) {
  using S = TaylorSeries<N>;
  if (r.nAxis == 2) {
    const double u[2] = {x - r.lo1, x - r.hi1}, v[2] = {y - r.lo2, y - r.hi2};
    return FromPlane(r.nAxis, PlaneComponentsOf(z - r.dPlane, u, v));
  }
  const double q = r.nAxis == 0 ? y : x;
  const double u[2] = {q - r.lo1, q - r.hi1};
  const S v[2] = {z - r.lo2, z - r.hi2};
  return FromPlane(r.nAxis, PlaneComponentsOf((r.nAxis == 0 ? x : y) - r.dPlane, u, v));
}

}  // namespace

double LogRatio(double v1, double v2, double rho2) { return LogRatioOf(v1, v2, rho2); }

double KernelLogWidthA(double h, double a, double b, double c, double d) {
  return LogRatio(a + h, a - h, c * c + (b - d) * (b - d));
}

double KernelLogWidthC(double h, double a, double b, double c, double d) {
  const double q1 = (a - h) * (a - h) + (b - d) * (b - d);
  const double q2 = (a + h) * (a + h) + (b - d) * (b - d);
  const double r1 = std::sqrt(c * c + q1), r2 = std::sqrt(c * c + q2);
  if (c >= 0.0) return std::log((c + r1) / (c + r2));
  return std::log(q1 * (r2 - c) / (q2 * (r1 - c)));  // c + R = q / (R - c)
}

double KernelSheetY(double a, double b, double c, double d, double e, double f) {
  const double u = a - d, v = b - e, w = c - f;
  return v * u / ((v * v + w * w) * std::sqrt(u * u + v * v + w * w));
}

double KernelLineX(double a, double b, double c, double d, double e, double f) {
  const double u = a - d, v = b - e, w = c - f;
  return u * v / ((u * u + w * w) * std::sqrt(u * u + v * v + w * w));
}

double KernelLineY(double a, double b, double c, double d, double e, double f) {
  const double u = a - d, v = b - e, w = c - f;
  return -1.0 / std::sqrt(u * u + v * v + w * w);
}

double KernelLineZ(double a, double b, double c, double d, double e, double f) {
  const double u = a - d, v = b - e, w = c - f;
  return w * v / ((u * u + w * w) * std::sqrt(u * u + v * v + w * w));
}

double KernelLineOffset(double a, double b, double c, double d) {
  const double s = a - d;
  return s * c / ((s * s + b * b) * std::sqrt(b * b + c * c + s * s));
}

Vec3 LineDifference3(double u, double w, double v1, double v2) {
  const double rho2 = u * u + w * w;
  const double r1 = std::sqrt(rho2 + v1 * v1), r2 = std::sqrt(rho2 + v2 * v2);
  const double dv2 = (v1 - v2) * (v1 + v2);
  // x and z share the factor g of their offsets u and w.
  double g = 0.0;  // on the line itself: 0
  if (v1 * v2 > 0.0)
    g = dv2 / (r1 * r2 * (v1 * r2 + v2 * r1));
  else if (rho2 != 0.0)
    g = (v1 / r1 - v2 / r2) / rho2;
  return Vec3{u * g, dv2 / (r1 * r2 * (r1 + r2)), w * g};
}

double LineDifference(int nComponent, double u, double w, double v1, double v2) {
  return LineDifference3(u, w, v1, v2)[std::clamp(nComponent, 0, 2)];
}

Vec3 RectangleIntegral(int nAxis, double dPlane, double lo1, double hi1, double lo2, double hi2,
                       const Vec3& p) {
  const ChargedRectangle r{nAxis, dPlane, lo1, hi1, lo2, hi2, 1.0};
  const double q[3] = {p.x, p.y, p.z};
  return RectangleIntegralOf(r, q);
}

void AddUniformBlockFaces(const Block& block, int nAxis, double dPolarisation,
                          std::vector<ChargedRectangle>& faces) {
  int a1 = 0, a2 = 0;
  PlaneAxes(nAxis, a1, a2);
  ChargedRectangle r;
  r.nAxis = nAxis;
  r.lo1 = block.lo[a1];
  r.hi1 = block.hi[a1];
  r.lo2 = block.lo[a2];
  r.hi2 = block.hi[a2];
  r.dPlane = block.hi[nAxis];
  r.dSigma = dPolarisation;
  faces.push_back(r);
  r.dPlane = block.lo[nAxis];
  r.dSigma = -dPolarisation;
  faces.push_back(r);
}

std::vector<Block> MultipolarBlocks(double dLengthX, double dLengthY, double dLengthZ,
                                    int nPoles, int nDirection) {
  std::vector<Block> blocks;
  if (nPoles < 1 || nDirection < 1 || nDirection > 3) return blocks;
  const Vec3 half{0.5 * dLengthX, 0.5 * dLengthY, 0.5 * dLengthZ};
  const int along = nDirection == 1 ? 2 : 0;  // the axis the poles are stacked along
  const double pitch = (along == 2 ? dLengthZ : dLengthX) / nPoles;
  for (int i = 0; i < nPoles; ++i) {
    Block b{Vec3{-half.x, -half.y, -half.z}, half};
    b.lo[along] = -half[along] + i * pitch;
    b.hi[along] = -half[along] + (i + 1) * pitch;
    blocks.push_back(b);
  }
  return blocks;
}

std::vector<ChargedRectangle> MultipolarBlockFaces(double dLengthX, double dLengthY,
                                                   double dLengthZ, int nPoles, int nDirection,
                                                   double dRemanence) {
  std::vector<ChargedRectangle> faces;
  const std::vector<Block> blocks =
      MultipolarBlocks(dLengthX, dLengthY, dLengthZ, nPoles, nDirection);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    AddUniformBlockFaces(blocks[i], nDirection - 1, (i % 2 == 0) ? dRemanence : -dRemanence,
                         faces);
  return faces;
}

double RectanglesComponent(const std::vector<ChargedRectangle>& faces, const Vec3& p, int nComponent) {
  const double q[3] = {p.x, p.y, p.z};
  double b = 0.0;
  for (const ChargedRectangle& r : faces)
    if (r.dSigma != 0.0) b += r.dSigma * kInv4Pi * RectangleComponentOf(r, q, nComponent);
  return b;
}

Vec3 RectanglesField(const std::vector<ChargedRectangle>& faces, const Vec3& p) {
  Vec3 b{};
  for (const ChargedRectangle& r : faces) {
    if (r.dSigma == 0.0) continue;
    const Vec3 i = RectangleIntegral(r.nAxis, r.dPlane, r.lo1, r.hi1, r.lo2, r.hi2, p);
    const double s = r.dSigma * kInv4Pi;
    b.x += s * i.x;
    b.y += s * i.y;
    b.z += s * i.z;
  }
  return b;
}

namespace {

// Whether two faces are the lower and the upper face of one block: the same axis and extent,
// opposite charges, the planes apart, a proper extent.
bool OppositeFaces(const ChargedRectangle& lower, const ChargedRectangle& upper) {
  return lower.nAxis == upper.nAxis && lower.dPlane < upper.dPlane && lower.lo1 == upper.lo1 &&
         lower.hi1 == upper.hi1 && lower.lo2 == upper.lo2 && lower.hi2 == upper.hi2 &&
         lower.lo1 < lower.hi1 && lower.lo2 < lower.hi2 && lower.dSigma == -upper.dSigma;
}

bool SameBlock(const Block& a, const Block& b) {
  for (int i = 0; i < 3; ++i)
    if (a.lo[i] != b.lo[i] || a.hi[i] != b.hi[i]) return false;
  return true;
}

// The boxes of a point's field side by side, eight at a time in the lanes of vectors of two
// or four doubles (as the processor runs): the same operations for every box, the cases of
// each as selections. Eight-lane vectors would be slower: the compiler builds their
// selections lane by lane.
constexpr int kLanes = 8;
using numerics::Lanes;
using numerics::LaneAbs;
using numerics::LaneSqrt;
using numerics::LoadLanes;
using numerics::StoreLanes;

// Up to kLanes boxes, one per lane (lo[axis][lane], ...); a lane without a box has no charge.
// nLanes lanes are computed, a multiple of the vector width.
struct BoxLanes {
  const double (*lo)[kLanes] = nullptr;
  const double (*hi)[kLanes] = nullptr;
  const double (*sigma)[kLanes] = nullptr;
  int nLanes = kLanes;
  bool bWanted[3] = {true, true, true};  // the components to compute (the others are left out)
};

// The boxes kLanes at a time as BoxLanes read them: per batch the lower ends, the upper ends
// and the charges, each [axis][lane]; a lane without a box repeats the last box without its
// charge.
constexpr std::size_t kPackedBatch = 9 * kLanes;
std::vector<double> PackLanes(const std::vector<ChargedBox>& boxes) {
  std::vector<double> out;
  for (std::size_t first = 0; first < boxes.size(); first += kLanes) {
    const std::size_t count = std::min<std::size_t>(kLanes, boxes.size() - first);
    const std::size_t at = out.size();
    out.resize(at + kPackedBatch);
    for (std::size_t l = 0; l < kLanes; ++l) {
      const ChargedBox& c = boxes[first + std::min(l, count - 1)];
      for (std::size_t a = 0; a < 3; ++a) {
        out[at + a * kLanes + l] = c.box.lo[static_cast<int>(a)];
        out[at + (3 + a) * kLanes + l] = c.box.hi[static_cast<int>(a)];
        out[at + (6 + a) * kLanes + l] = l < count ? c.sigma[static_cast<int>(a)] : 0.0;
      }
    }
  }
  return out;
}

// The field of the boxes in the lanes at p, times 4 pi, into out[component][lane], with
// vectors V.
//
// Normal components: each face's solid angle, from the offsets u[m] of the field point from
// its ends along the first axis of the plane, v[n] along the second, dn from the plane and the
// corner distances R[m][n]. The four angles theta_mn = atan2(u_m v_n, |dn| R_mn) (summed as
// sign(dn) (theta_00 - theta_01 - theta_10 + theta_11)) are taken two at a time as the
// argument of a product of complex numbers, where that argument stays within a quarter turn:
// beside the rectangle along v the pairs of one u, beside it along u the pairs of one v (a
// pair's difference for (x, y) = (|dn| R, u v) of each, atan((ya xb - xa yb) / (xa xb + ya yb))).
// Over it every angle is a quarter turn less phi_mn = atan2(|dn| R_mn, |u_m v_n|), and the phis
// are summed two by two, each sum below a half turn: the same expression with (x, y) =
// (|dn| R, |u v|) of the first corner and (|u v|, |dn| R) of the second gives
// pi/2 - (phi_a + phi_b). The two faces of an axis carry opposite charges.
//
// In-plane components: the logarithms along each axis at the corners of the two other axes,
// sum over them of (-1)^(i1 + i2 + 1) LogRatio, are one logarithm of the product of the
// quotients; it enters component a1 with the charge along a2 and component a2 with the charge
// along a1 (the field's tensor is symmetric).
//
// Every arc tangent and logarithm of the boxes is taken in one call of the vector math.
template <class V>
[[gnu::always_inline]] inline void LanesIntegralOf(const BoxLanes& box, const double p[3],
                                                   double out[3][kLanes]) {
  constexpr int W = sizeof(V) / sizeof(double);
  bool charged[3];  // some box has charges on the faces normal to the axis
  for (int e = 0; e < 3; ++e) {
    charged[e] = false;
    for (int l = 0; l < box.nLanes; ++l) charged[e] = charged[e] || box.sigma[e][l] != 0.0;
  }
  // The solid angles normal to e and the logarithm along e that a wanted component takes.
  bool normal[3], along[3];
  for (int e = 0; e < 3; ++e) {
    int a1 = 0, a2 = 0;
    PlaneAxes(e, a1, a2);
    normal[e] = charged[e] && box.bWanted[e];
    along[e] = (charged[a2] && box.bWanted[a1]) || (charged[a1] && box.bWanted[a2]);
  }
  const V zero{}, one = zero + 1.0;
  const V quarterTurn = zero - 0.5 * kPi, halfTurn = zero - kPi, fullTurn = zero + 2.0 * kPi;

  // Per face sign(dn) (k + f0 + f1), f = offset + factor atan(argument); each term's lanes
  // one after another.
  const int nUsed = box.nLanes;
  alignas(64) double arg[12 * kLanes], offset[12 * kLanes], factor[12 * kLanes];
  alignas(64) double faceSign[6 * kLanes], faceConstant[6 * kLanes], logArg[3 * kLanes];
  int nAngle = 0, nFace = 0, nLog = 0;
  for (int c = 0; c < nUsed; c += W) {
    const auto at = [nUsed, c](double* a, int k) { return a + k * nUsed + c; };
    V d[3][2];  // offsets of p from the lower and the upper planes
    for (int a = 0; a < 3; ++a) {
      d[a][0] = p[a] - LoadLanes<V>(box.lo[a] + c);
      d[a][1] = p[a] - LoadLanes<V>(box.hi[a] + c);
    }
    V R[2][2][2];  // corner distances by the x, y and z end
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k)
          R[i][j][k] = LaneSqrt(d[0][i] * d[0][i] + d[1][j] * d[1][j] + d[2][k] * d[2][k]);
    // The corner with end ia along axis a, ib along b and ie along e (by reference: a vector
    // wider than the baseline's registers never passes by value through a function that is
    // not inlined, such as a lambda in a build without optimisation).
    const auto corner = [&R](int a, int ia, int b, int ib, int e, int ie) -> const V& {
      int idx[3];
      idx[a] = ia, idx[b] = ib, idx[e] = ie;
      return R[idx[0]][idx[1]][idx[2]];
    };
    nAngle = nFace = nLog = 0;
#pragma GCC unroll 3
    for (int e = 0; e < 3; ++e) {
      int a1 = 0, a2 = 0;
      PlaneAxes(e, a1, a2);
      const V u0 = d[a1][0], u1 = d[a1][1], v0 = d[a2][0], v1 = d[a2][1];
      if (normal[e])
#pragma GCC unroll 2
        for (int i = 0; i < 2; ++i) {
          const V dn = d[e][i], an = LaneAbs(dn);
          const V r00 = an * corner(e, i, a1, 0, a2, 0), r01 = an * corner(e, i, a1, 0, a2, 1);
          const V r10 = an * corner(e, i, a1, 1, a2, 0), r11 = an * corner(e, i, a1, 1, a2, 1);
          const V p00 = u0 * v0, p01 = u0 * v1, p10 = u1 * v0, p11 = u1 * v1;
          // Beside the face along v (pv > 0), else beside it along u (pu > 0), else over it.
          const V pv = v0 * v1, pu = u0 * u1;
          // The two pairs' (xa, ya, xb, yb).
          const V xa0 = r00;
          const V ya0 = pv > 0.0 ? p00 : (pu > 0.0 ? p00 : LaneAbs(p00));
          const V xb0 = pv > 0.0 ? r01 : (pu > 0.0 ? r10 : LaneAbs(p11));
          const V yb0 = pv > 0.0 ? p01 : (pu > 0.0 ? p10 : r11);
          const V xa1 = pv > 0.0 ? r10 : r01;
          const V ya1 = pv > 0.0 ? p10 : (pu > 0.0 ? p01 : LaneAbs(p01));
          const V xb1 = pv > 0.0 ? r11 : (pu > 0.0 ? r11 : LaneAbs(p10));
          const V yb1 = pv > 0.0 ? p11 : (pu > 0.0 ? p11 : r10);
          const V re0 = xa0 * xb0 + ya0 * yb0, im0 = ya0 * xb0 - xa0 * yb0;
          const V re1 = xa1 * xb1 + ya1 * yb1, im1 = ya1 * xb1 - xa1 * yb1;
          // A vanishing re: both corners of a pair at the origin of their plane (beside), or
          // both products zero (over: the sum is then pi or 0).
          StoreLanes(at(arg, nAngle), re0 > 0.0 ? im0 / (re0 > 0.0 ? re0 : one) : zero);
          StoreLanes(at(arg, nAngle + 1), re1 > 0.0 ? im1 / (re1 > 0.0 ? re1 : one) : zero);
          StoreLanes(at(factor, nAngle), re0 > 0.0 ? one : zero);
          const V pairSign = pv > 0.0 ? -one : (pu > 0.0 ? -one : one);
          StoreLanes(at(factor, nAngle + 1), re1 > 0.0 ? pairSign : zero);
          const V overOffset0 = re0 > 0.0 ? quarterTurn : (im0 < 0.0 ? halfTurn : zero);
          const V overOffset1 = re1 > 0.0 ? quarterTurn : (im1 < 0.0 ? halfTurn : zero);
          StoreLanes(at(offset, nAngle), pv > 0.0 ? zero : (pu > 0.0 ? zero : overOffset0));
          StoreLanes(at(offset, nAngle + 1), pv > 0.0 ? zero : (pu > 0.0 ? zero : overOffset1));
          StoreLanes(at(faceSign, nFace), dn >= 0.0 ? one : -one);
          StoreLanes(at(faceConstant, nFace), pv > 0.0 ? zero : (pu > 0.0 ? zero : fullTurn));
          nAngle += 2;
          ++nFace;
        }
      if (!along[e]) continue;
      // The quotients of LogRatio at the four corners: (v2 + R2) / (v1 + R1), with
      // v + R = rho2 / (R - v) where v is negative.
      const V w1 = d[e][0], w2 = d[e][1];
      V num = one, den = one;
      for (int m = 0; m < 2; ++m)
        for (int n = 0; n < 2; ++n) {
          const V r1 = corner(a1, m, a2, n, e, 0), r2 = corner(a1, m, a2, n, e, 1);
          const V rho2 = d[a1][m] * d[a1][m] + d[a2][n] * d[a2][n];
          const V qn = w2 >= 0.0 ? w2 + r2 : (w1 <= 0.0 ? r1 - w1 : rho2);
          const V qd = w2 >= 0.0 ? w1 + r1 : (w1 <= 0.0 ? r2 - w2 : (r2 - w2) * (w1 + r1));
          if ((m + n) % 2 == 1) num *= qn, den *= qd;
          else num *= qd, den *= qn;
        }
      StoreLanes(at(logArg, nLog++), num / den);
    }
  }
  if (nAngle > 0) vecmath::Atan(arg, arg, static_cast<std::size_t>(nAngle * nUsed));
  if (nLog > 0) vecmath::Log(logArg, logArg, static_cast<std::size_t>(nLog * nUsed));

  for (int c = 0; c < nUsed; c += W) {
    const auto at = [nUsed, c](const double* a, int k) { return a + k * nUsed + c; };
    V field[3] = {zero, zero, zero};
    nAngle = nFace = nLog = 0;
#pragma GCC unroll 3
    for (int e = 0; e < 3; ++e) {
      int a1 = 0, a2 = 0;
      PlaneAxes(e, a1, a2);
      if (normal[e]) {
        V omega[2];
        for (int i = 0; i < 2; ++i) {
          const V f0 = LoadLanes<V>(at(offset, nAngle)) +
                       LoadLanes<V>(at(factor, nAngle)) * LoadLanes<V>(at(arg, nAngle));
          const V f1 = LoadLanes<V>(at(offset, nAngle + 1)) +
                       LoadLanes<V>(at(factor, nAngle + 1)) * LoadLanes<V>(at(arg, nAngle + 1));
          omega[i] = LoadLanes<V>(at(faceSign, nFace)) *
                     ((LoadLanes<V>(at(faceConstant, nFace)) + f0) + f1);
          nAngle += 2;
          ++nFace;
        }
        const V sigma = LoadLanes<V>(box.sigma[e] + c);
        field[e] += sigma != 0.0 ? sigma * (omega[1] - omega[0]) : zero;
      }
      if (!along[e]) continue;
      const V s = LoadLanes<V>(at(logArg, nLog++));
      const V s1 = LoadLanes<V>(box.sigma[a1] + c), s2 = LoadLanes<V>(box.sigma[a2] + c);
      field[a1] += s1 != 0.0 ? s2 * s : (s2 != 0.0 ? s2 * s : zero);
      field[a2] += s1 != 0.0 ? s1 * s : (s2 != 0.0 ? s1 * s : zero);
    }
    for (int k = 0; k < 3; ++k) StoreLanes(out[k] + c, field[k]);
  }
}

using LanesFunction = void (*)(const BoxLanes&, const double*, double (*)[kLanes]);

void LanesIntegral2(const BoxLanes& box, const double p[3], double out[3][kLanes]) {
  LanesIntegralOf<Lanes<2>>(box, p, out);
}
VECTOR_FOUR_LANES void LanesIntegral4(const BoxLanes& box, const double p[3],
                                      double out[3][kLanes]) {
  LanesIntegralOf<Lanes<4>>(box, p, out);
}

// The widest vectors the vector policy allows, at most four: the same bits on every thread.
int WidestLanes() { return std::min(4, numerics::LanesWidth()); }

// The vectors for count boxes (1 .. kLanes): the narrowest that hold them, at most nWidest
// doubles wide; the lanes to compute into box.nLanes.
LanesFunction LanesFor(std::size_t count, int nWidest, BoxLanes& box) {
  int width = std::max(2, std::min(nWidest, WidestLanes()));
  while (width > 2 && static_cast<std::size_t>(width / 2) >= count) width /= 2;
  box.nLanes = static_cast<int>((count + width - 1) / width) * width;
  return width == 4 ? LanesIntegral4 : LanesIntegral2;
}

}  // namespace

FaceGroups GroupFaces(const std::vector<ChargedRectangle>& faces) {
  FaceGroups groups;
  std::vector<bool> used(faces.size(), false);
  for (std::size_t i = 0; i < faces.size(); ++i) {
    if (used[i] || faces[i].dSigma == 0.0) continue;
    for (std::size_t j = i + 1; j < faces.size() && !used[i]; ++j) {
      if (used[j]) continue;
      const bool iLower = OppositeFaces(faces[i], faces[j]);
      if (!iLower && !OppositeFaces(faces[j], faces[i])) continue;
      const ChargedRectangle& lower = iLower ? faces[i] : faces[j];
      const ChargedRectangle& upper = iLower ? faces[j] : faces[i];
      const int a = upper.nAxis;
      int a1 = 0, a2 = 0;
      PlaneAxes(a, a1, a2);
      Block box;
      box.lo[a] = lower.dPlane, box.hi[a] = upper.dPlane;
      box.lo[a1] = upper.lo1, box.hi[a1] = upper.hi1;
      box.lo[a2] = upper.lo2, box.hi[a2] = upper.hi2;
      auto same = std::find_if(groups.boxes.begin(), groups.boxes.end(),
                               [&](const ChargedBox& c) { return SameBlock(c.box, box); });
      if (same == groups.boxes.end()) {
        groups.boxes.push_back({box, Vec3{}});
        same = groups.boxes.end() - 1;
      }
      same->sigma[a] += upper.dSigma;
      used[i] = used[j] = true;
    }
  }
  for (std::size_t i = 0; i < faces.size(); ++i)
    if (!used[i] && faces[i].dSigma != 0.0) groups.rest.push_back(faces[i]);
  groups.lanes = PackLanes(groups.boxes);
  return groups;
}

namespace {

Vec3 GroupedFacesFieldWith(int nWidest, const FaceGroups& groups, const Vec3& p,
                           int nOnly = -1) {
  Vec3 b = RectanglesField(groups.rest, p);
  const std::size_t n = groups.boxes.size();
  // The boxes as GroupFaces packed them (packed here for groups made otherwise).
  const std::size_t nPacked = (n + kLanes - 1) / kLanes * kPackedBatch;
  std::vector<double> packedHere;
  if (groups.lanes.size() != nPacked) packedHere = PackLanes(groups.boxes);
  const double* packed = groups.lanes.size() == nPacked ? groups.lanes.data() : packedHere.data();
  BoxLanes lanes;
  if (nOnly >= 0)
    for (int c = 0; c < 3; ++c) lanes.bWanted[c] = c == nOnly;
  alignas(64) double field[3][kLanes];
  const double q[3] = {p.x, p.y, p.z};
  for (std::size_t first = 0; first < n; first += kLanes) {
    const std::size_t count = std::min<std::size_t>(kLanes, n - first);
    const LanesFunction lanesIntegral = LanesFor(count, nWidest, lanes);
    const double* data = packed + first / kLanes * kPackedBatch;
    const auto* batch = reinterpret_cast<const double(*)[kLanes]>(data);
    lanes.lo = batch;
    lanes.hi = batch + 3;
    lanes.sigma = batch + 6;
    lanesIntegral(lanes, q, field);
    for (std::size_t l = 0; l < count; ++l) {
      b.x += kInv4Pi * field[0][l];
      b.y += kInv4Pi * field[1][l];
      b.z += kInv4Pi * field[2][l];
    }
  }
  return b;
}

}  // namespace

Vec3 GroupedFacesField(const FaceGroups& groups, const Vec3& p) {
  return GroupedFacesFieldWith(kLanes, groups, p);
}

double GroupedFacesComponent(const FaceGroups& groups, const Vec3& p, int nComponent) {
  const int c = std::clamp(nComponent, 0, 2);
  return GroupedFacesFieldWith(kLanes, groups, p, c)[c];
}

Vec3 GroupedFacesFieldOfWidth(const FaceGroups& groups, const Vec3& p, int nWidth) {
  return GroupedFacesFieldWith(nWidth, groups, p);
}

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
        term = -(X * LogPlusR(X, Y, w, R) + Y * LogPlusR(Y, X, w, R) - w * std::atan(X * Y / (w * R)));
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

double PlateImageSeries::FamilyComponent(const Family& f, const Vec3& p, int c,
                                         double dTolerance, bool& bConverged) const {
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
    const Vec3 b = GroupedFacesField(m_groups[f.nMotif], Vec3{p.x, p.y, p.z - f.nDir * k * f.dPeriod});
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
      tails[c] = image_lattice::EulerMaclaurinTail(
          TailIntegral(f, K, p, c, dTolerance, bConverged), sum[c].c);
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
    const double d =
        f.nAxis == 2 ? std::fabs(z - f.dPlane) : std::min(std::fabs(z - f.lo2), std::fabs(z - f.hi2));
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
  const double shift = (f.nAxis == 2 && gap < 1e-9 * size) ? (nearestTop ? -1e-9 : 1e-9) * size : 0.0;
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
  out.dForce = inner * 1e-6 / kMu0;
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

BowShape BowShape::Of(double dRemanence, double dLengthX, double dLengthY, double dLengthZ,
                      int nPoles, double dDeformation) {
  BowShape s;
  s.dRemanence = dRemanence;
  s.dLengthX = dLengthX;
  s.dLengthY = dLengthY;
  s.dLengthZ = dLengthZ;
  s.dPoles = nPoles;
  s.dA = MagnetisationShapeFactor(dDeformation);
  s.dB = 1.0;
  s.dWaveNumber = nPoles * kPi / dLengthX;
  s.dOffset = 0.5 * dLengthX;
  return s;
}

double BowShape::Depth(double z) const {
  const double t = dPoles * (z - 0.5 * dLengthZ) / dLengthX;
  return std::exp(-0.25 * t * t);
}

double BowShape::Stretch(double phi) const {
  const double s = std::sin(phi), c = std::cos(phi);
  return std::sqrt(dA * dA * s * s + dB * dB * c * c);
}

double BowShape::CosFactor(double x, double z) const {
  const double phi = Phi(x);
  return std::cos(phi) * Depth(z) / Stretch(phi);
}

double BowShape::SinFactor(double x, double z) const {
  const double phi = Phi(x);
  return std::sin(phi) * Depth(z) / Stretch(phi);
}

Vec3 BowShape::Magnetisation(double x, double z) const {
  const double phi = Phi(x);
  const double g = dRemanence * Depth(z) / Stretch(phi);
  return Vec3{g * dB * std::cos(phi), 0.0, g * dA * std::sin(phi)};
}

double BowShape::KernelBowCosX(double a, double b, double c, double d, double e, double f) const {
  return -CosFactor(d, f) * KernelLineX(a, b, c, d, e, f);
}
double BowShape::KernelBowSinX(double a, double b, double c, double d, double e, double f) const {
  return SinFactor(d, f) * KernelLineX(a, b, c, d, e, f);
}
double BowShape::KernelBowCosY(double a, double b, double c, double d, double e, double f) const {
  return -CosFactor(d, f) * KernelLineY(a, b, c, d, e, f);
}
double BowShape::KernelBowSinY(double a, double b, double c, double d, double e, double f) const {
  return SinFactor(d, f) * KernelLineY(a, b, c, d, e, f);
}
double BowShape::KernelBowCosZ(double a, double b, double c, double d, double e, double f) const {
  return -CosFactor(d, f) * KernelLineZ(a, b, c, d, e, f);
}
double BowShape::KernelBowSinZ(double a, double b, double c, double d, double e, double f) const {
  return SinFactor(d, f) * KernelLineZ(a, b, c, d, e, f);
}

BowShape::VolumeTerms BowShape::VolumeTermsAt(double x) const {
  const double phi = Phi(x);
  const double s = Stretch(phi), sn = std::sin(phi), cs = std::cos(phi);
  const double k = dWaveNumber, q = dPoles / dLengthX;
  const double f = -(k * dRemanence / s);
  return {f * (dB * sn + dB * (dA * dA - dB * dB) * sn * cs * cs / (s * s)),
          f * (dA / (2.0 * k)) * q * q * sn};
}

double BowShape::KernelBowVolume(double x, double z) const {
  return VolumeTermsAt(x).At(*this, z);
}

namespace {

// The depth factor E(z') of a bow-shaped block at the nodes of the integrals over the height,
// kept by node: most of those integrals are one panel over the whole height, so they share their
// nodes, and the exponential is taken once for each.
class BowDepthCache {
 public:
  explicit BowDepthCache(const BowShape& s) : m_s(s) {}
  double operator()(double z) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &z, sizeof bits);
    Entry& e = m_entries[(bits ^ (bits >> 17) ^ (bits >> 31)) % kEntries];
    if (!e.bUsed || e.z != z) e = Entry{true, z, m_s.Depth(z)};
    return e.depth;
  }

 private:
  struct Entry {
    bool bUsed = false;
    double z = 0.0, depth = 0.0;
  };
  static constexpr std::size_t kEntries = 61;
  const BowShape& m_s;
  Entry m_entries[kEntries];
};

// LineDifference3(u, w[k], v1, v2) times factor[k] into out[0..2][k] for the 16 offsets w[k]:
// a plain loop over them, which the compiler turns into vector instructions (built once more
// for processors with wider ones, chosen when the program starts).
VECTOR_CLONES
void LineDifferences16(double u, const double* __restrict w, const double* __restrict factor,
                       double v1, double v2, double (*__restrict out)[16]) {
  const double dv2 = (v1 - v2) * (v1 + v2), sameSide = v1 * v2 > 0.0 ? 1.0 : 0.0;
  for (int k = 0; k < 16; ++k) {
    const double rho2 = u * u + w[k] * w[k];
    const double q1 = rho2 + v1 * v1, q2 = rho2 + v2 * v2;
    const double i1 = NewtonInverseSqrt(q1), i2 = NewtonInverseSqrt(q2);  // 1/r1, 1/r2
    const double r1 = q1 * i1, r2 = q2 * i2;
    // As LineDifference3: the difference of the ends' terms without cancellation where both
    // lie on one side of the point, and 0 on the line itself. Both forms are taken and one
    // chosen (a division under a condition would keep the loop from vector instructions).
    const double onLine = rho2 != 0.0 ? 0.0 : 1.0;
    const double across = (1.0 - onLine) * (v1 * i1 - v2 * i2) / (rho2 + onLine);
    const double beside = dv2 * i1 * i2 / (v1 * r2 + v2 * r1);
    const double g = sameSide != 0.0 ? beside : across;
    out[0][k] = factor[k] * (u * g);
    out[1][k] = factor[k] * (dv2 * i1 * i2 / (r1 + r2));
    out[2][k] = factor[k] * (w[k] * g);
  }
}

// The geometric parts of a bow-shaped block's volume charge at one x': the integrals along z'
// of -E(z') / (4 pi) and of -E(z') (z' - Lz/2) / (4 pi) times the line kernel of the point
// (offset u = p.x - x', height pz, the y' ends v1, v2), each scaled by norm[0] and norm[1]:
// six components, the first three the field components of the first. A panel at a time
// (GaussKronrod.h), the depth factor by node.
struct BowColumn {
  const BowShape& s;
  BowDepthCache* depth;
  double u, pz, v1, v2, norm[2];

  using Parts = std::array<double, 6>;
  Parts operator()(double z) const {
    const Vec3 t = LineDifference3(u, pz - z, v1, v2);
    const double e = -kInv4Pi * (*depth)(z), a = norm[0] * e, b = norm[1] * e * (z - 0.5 * s.dLengthZ);
    return Parts{a * t.x, a * t.y, a * t.z, b * t.x, b * t.y, b * t.z};
  }
  void Panel(double centre, double half, Parts (&v)[15]) const {
    double w[16], factor[16], lever[16], out[3][16];
    for (int k = 0; k < 15; ++k) {
      const double z = gauss_kronrod::Node(centre, half, k);
      w[k] = pz - z;
      factor[k] = -kInv4Pi * (*depth)(z);
      lever[k] = norm[1] * (z - 0.5 * s.dLengthZ);
    }
    w[15] = w[7], factor[15] = 0.0;
    LineDifferences16(u, w, factor, v1, v2, out);
    for (int k = 0; k < 15; ++k)
      v[k] = Parts{norm[0] * out[0][k], norm[0] * out[1][k], norm[0] * out[2][k],
                   lever[k] * out[0][k], lever[k] * out[1][k], lever[k] * out[2][k]};
  }
};

}  // namespace

double BowField(const BowShape& s, int nComponent, const Vec3& p, double dAccuracy) {
  return BowField3(s, p, dAccuracy)[std::clamp(nComponent, 0, 2)];
}

Vec3 BowField3(const BowShape& s, const Vec3& p, double dAccuracy) {
  const double hx = 0.5 * s.dLengthX, h = 0.5 * s.dLengthY, hz = 0.5 * s.dLengthZ;
  const double v1 = p.y + h, v2 = p.y - h;
  const double xOut = Outside(p.x, -hx, hx), yOut = Outside(p.y, -h, h);
  const double zOut = Outside(p.z, -hz, hz);
  const double distance = std::sqrt(xOut * xOut + yOut * yOut + zOut * zOut);
  const double tol = std::max(std::fabs(dAccuracy), 1e-15);
  if (s.dRemanence == 0.0) return Vec3{};  // (the volume's parts are scaled by Br)
  // The magnetisation turns over the pole boundaries within about B/A of a pole's phase (the
  // charges stay analytic there, with their nearest singularity that far off the axis): the
  // integrals along x' break at that distance and four times it on both sides of every
  // boundary. The depth factor falls over a few pole widths: a first panel may span a pole.
  const int nPoles = std::max(1, static_cast<int>(s.dPoles));
  const double pole = s.dLengthX / nPoles;
  const double turn = std::min(1.0, s.dB / s.dA) * pole / kPi;
  const std::vector<double> none;
  const double maxX = pole, maxZ = std::min(s.dLengthZ, pole);
  bool converged = true;
  // The three components at once: each integral's error is its largest component's.
  auto line = [&](double u, double w, double factor) {
    const Vec3 t = LineDifference3(u, w, v1, v2);
    const double k = kInv4Pi * factor;
    return Vec3{k * t.x, k * t.y, k * t.z};
  };
  // Up to kPolesAtOnce poles are integrated together, their boundaries inside the range
  // flanked by the turn's breaks; more poles in groups of that many.
  constexpr int kPolesAtOnce = 8;
  auto overPoles = [&](double c, double scale, double dTol, const std::vector<double>& cuts,
                       auto&& f) {
    Vec3 sum{};
    std::vector<double> extra;
    for (int i = 0; i < nPoles && !PointCancelled(); i += kPolesAtOnce) {
      const int n = std::min(kPolesAtOnce, nPoles - i);
      const double lo = -hx + i * pole, hi = -hx + (i + n) * pole;
      extra.clear();
      for (int b = 0; b <= n; ++b)
        for (double w : {-4.0 * turn, -turn, turn, 4.0 * turn}) extra.push_back(lo + b * pole + w);
      for (double x : cuts)
        if (x > lo && x < hi) extra.push_back(x);
      const Vec3 part = Integrate(lo, hi, c, scale, maxX, extra, dTol * n / nPoles, converged, f);
      for (int k = 0; k < 3; ++k) sum[k] += part[k];
    }
    return sum;
  };

  Vec3 field{};
  const auto add = [&field](const Vec3& t) {
    for (int k = 0; k < 3; ++k) field[k] += t[k];
  };
  // Top and bottom faces: sigma = +-M_z along x'.
  for (double zf : {hz, -hz}) {
    const double sign = zf > 0 ? 1.0 : -1.0;
    const double scale = std::sqrt(yOut * yOut + (p.z - zf) * (p.z - zf));
    const double depthFace = s.Depth(zf);
    add(overPoles(p.x, std::max(scale, distance), tol / 8.0, none, [&](double x) {
      // M_z of Magnetisation with the face's depth factor taken once.
      const double phi = s.Phi(x);
      const double g = s.dRemanence * depthFace / s.Stretch(phi);
      return line(p.x - x, p.z - zf, sign * (g * s.dA * std::sin(phi)));
    }));
  }
  // End faces: sigma = +-M_x along z', its factor of x' taken once.
  BowDepthCache depth(s);
  for (double xf : {hx, -hx}) {
    const double sign = xf > 0 ? 1.0 : -1.0;
    const double scale = std::sqrt(yOut * yOut + (p.x - xf) * (p.x - xf));
    const double phi = s.Phi(xf);
    const double across = sign * s.dRemanence * s.dB * std::cos(phi) / s.Stretch(phi);
    add(Integrate(-hz, hz, p.z, std::max(scale, distance), maxZ, none, tol / 8.0, converged,
                  [&](double z) { return line(p.x - xf, p.z - z, across * depth(z)); }));
  }
  // Volume: rho = -div M = -E(z') (P(x') + Q(x') (z' - Lz/2)). The factors P and Q are cheap
  // and turn sharply at the pole boundaries; the geometric parts they multiply, integrals along
  // z' (BowColumn), are dear and smooth in x' apart from a peak at the point's x. The parts are
  // approximated by Chebyshev spans graded towards that peak (ChebyshevSpans.h) and the
  // products integrated with the spans in their place, cut at the spans' ends and at the
  // turns. P is k Br d/dphi (B cos / S): |P| integrates to at most Br k max(A/B, B/A) over a
  // width and to 2 Br over each pole; |Q| <= Br (p / Lx)^2 / 2. Scaled by those integrals over
  // the block, the parts' errors add at most themselves to the field. Of the volume's share,
  // the products take 0.5, the spans 0.3 and the integrals along z' 0.2.
  const double tolVolume = tol / 2.0;
  const double k = s.dWaveNumber, q = s.dPoles / s.dLengthX;
  const double steepest = k * std::max(s.dA / s.dB, s.dB / s.dA);
  auto turningBound = [&](double width) {
    return s.dRemanence * std::min(steepest * width, 2.0 * (k * width / kPi + 1.0));
  };
  const double pNorm = turningBound(s.dLengthX);
  const double qNorm = 0.5 * s.dRemanence * q * q * s.dLengthX;
  using Parts = BowColumn::Parts;
  const double innerTolerance = 0.2 * tolVolume;
  auto geometric = [&](double x) {
    const double dx = p.x - x;
    const double scale = std::sqrt(dx * dx + yOut * yOut + zOut * zOut);
    double breaks[200];
    const int n = Breaks(-hz, hz, p.z, scale, maxZ, none, breaks, 200);
    bool bColumn = true;
    const Parts v = AdaptiveGaussKronrodN<6>(
        breaks, n, innerTolerance, BowColumn{s, &depth, dx, p.z, v1, v2, {pNorm, qNorm}},
        &bColumn);
    if (!bColumn) converged = false;
    return v;
  };
  auto weight = [&](double lo, double hi, int c) {
    return c < 3 ? turningBound(hi - lo) / pNorm : (hi - lo) * 0.5 * s.dRemanence * q * q / qNorm;
  };
  ChebyshevSpans<6> parts;
  {
    double breaks[200];
    const int n = Breaks(-hx, hx, p.x, distance, 0.0, none, breaks, 200);
    if (!parts.Build(breaks, n, 0.3 * tolVolume, geometric, weight)) converged = false;
  }
  std::vector<double> spanEnds;
  for (int i = 1; i < parts.Spans(); ++i) spanEnds.push_back(parts.End(i));
  auto product = [&](double x) {
    const BowShape::VolumeTerms terms = s.VolumeTermsAt(x);
    const Parts g = parts(x);
    const double a = terms.dP / pNorm, b = terms.dQ / qNorm;
    return Vec3{a * g[0] + b * g[3], a * g[1] + b * g[4], a * g[2] + b * g[5]};
  };
  add(overPoles(p.x, distance, 0.5 * tolVolume, spanEnds, product));
  (void)converged;  // a point stopped by its budget is marked by the compute loop
  return field;
}

}  // namespace cuboid
