// The faces of whole blocks grouped into boxes and their field computed eight boxes at a time,
// side by side in the lanes of vectors (GroupFaces, GroupedFacesField in CuboidKernels.h).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "magnets/cuboid/CuboidKernelParts.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "numerics/Lanes.h"
#include "numerics/VectorMath.h"

namespace cuboid {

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
using numerics::LaneAbs;
using numerics::Lanes;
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
          // clang-format off
          if ((m + n) % 2 == 1) num *= qn, den *= qd;
          else num *= qd, den *= qn;
          // clang-format on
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

Vec3 GroupedFacesFieldWith(int nWidest, const FaceGroups& groups, const Vec3& p, int nOnly = -1) {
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

}  // namespace cuboid
