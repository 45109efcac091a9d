// The closed forms of the cuboid's charges: the line and sheet kernels, the charged rectangle
// and the faces of uniformly magnetised blocks (CuboidKernels.h).
#include "magnets/cuboid/CuboidKernels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "magnets/cuboid/CuboidKernelParts.h"

namespace cuboid {

// Evaluates end terms of charge lines and sheets, turns uniformly magnetised blocks into charged
// rectangles and sums the rectangles' fields at a point. MultipolarBlocks makes boxes,
// UniformBlockFaces turns boxes into faces, and RectanglesField or RectanglesComponent weights
// each face's integral by its charge over 4 pi. InnerSheets is built from the same boxes, and its
// Mean corrects a field that has already been summed, so it runs last. The free functions keep no
// state; InnerSheets holds its own copy of the blocks and plane lists fixed at construction.
double LogRatio(double v1, double v2, double rho2) { return LogRatioOf(v1, v2, rho2); }

double KernelLogWidthA(double h, double a, double b, double c, double d) {
  // For h >= 0 the arguments meet LogRatio's requirement v1 >= v2.
  return LogRatio(a + h, a - h, c * c + (b - d) * (b - d));
}

double KernelLogWidthC(double h, double a, double b, double c, double d) {
  const double q1 = (a - h) * (a - h) + (b - d) * (b - d);
  const double q2 = (a + h) * (a + h) + (b - d) * (b - d);
  const double r1 = std::sqrt(c * c + q1), r2 = std::sqrt(c * c + q2);
  // For negative c, c + R subtracts nearly equal numbers, so the branch below uses the quotient.
  // With c = -3 and q1 = 16, r1 is 5 and both forms give 2: -3 + 5 and 16 / (5 + 3).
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
  // This equals r1^2 - r2^2; the factored form avoids subtracting two large squares.
  const double dv2 = (v1 - v2) * (v1 + v2);
  // x and z share the factor g of their offsets u and w.
  double g = 0.0;  // on the line itself: 0
  // With both ends on one side, v1/r1 and v2/r2 nearly cancel, so rho2 is divided out
  // algebraically. On the line's extension with v1 = 3, v2 = 1, g is 8 / (3 * 6) = 4/9. With ends
  // on opposite sides the terms add, and only rho2 = 0 needs a guard.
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
  // Unit charge: RectanglesField applies the real charge and 1/(4 pi) to the result.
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
  // Only the plane and the sign change, so the two faces match exactly in extent and charge;
  // GroupFaces pairs them by exact comparison.
  r.dPlane = block.lo[nAxis];
  r.dSigma = -dPolarisation;
  faces.push_back(r);
}

std::vector<ChargedRectangle> UniformBlockFaces(const std::vector<ChargedBox>& blocks) {
  std::vector<ChargedRectangle> faces;
  // Coincident faces of touching blocks are both kept, not merged, so their charges add in the
  // field sum.
  for (const ChargedBox& b : blocks)
    for (int a = 0; a < 3; ++a)
      if (b.sigma[a] != 0.0) AddUniformBlockFaces(b.box, a, b.sigma[a], faces);
  return faces;
}

std::vector<ChargedBox> MultipolarBlocks(double dLengthX, double dLengthY, double dLengthZ,
                                         int nPoles, int nDirection, double dRemanence) {
  std::vector<ChargedBox> blocks;
  // Leaving here also keeps the pitch below from dividing by zero poles.
  if (nPoles < 1 || nDirection < 1 || nDirection > 3) return blocks;
  const Vec3 half{0.5 * dLengthX, 0.5 * dLengthY, 0.5 * dLengthZ};
  const int along = nDirection == 1 ? 2 : 0;  // the axis the poles are stacked along
  const double pitch = (along == 2 ? dLengthZ : dLengthX) / nPoles;
  for (int i = 0; i < nPoles; ++i) {
    ChargedBox b{{Vec3{-half.x, -half.y, -half.z}, half}, Vec3{0, 0, 0}};
    // Three poles over a length of 6 have pitch 2 and span -3..-1, -1..1 and 1..3. One pole's
    // upper end and the next one's lower end come from the same expression, because InnerSheets
    // compares planes exactly.
    b.box.lo[along] = -half[along] + i * pitch;
    b.box.hi[along] = -half[along] + (i + 1) * pitch;
    b.sigma[nDirection - 1] = i % 2 == 0 ? dRemanence : -dRemanence;
    blocks.push_back(b);
  }
  return blocks;
}

double RectanglesComponent(const std::vector<ChargedRectangle>& faces, const Vec3& p,
                           int nComponent) {
  const double q[3] = {p.x, p.y, p.z};
  double b = 0.0;
  for (const ChargedRectangle& r : faces)
    if (r.dSigma != 0.0) b += r.dSigma * kInv4Pi * RectangleComponentOf(r, q, nComponent);
  return b;
}

Vec3 RectanglesField(const std::vector<ChargedRectangle>& faces, const Vec3& p) {
  Vec3 b{};
  for (const ChargedRectangle& r : faces) {
    // Besides saving work, this keeps an uncharged face from adding 0 times a non-finite integral
    // when p lies on its edge.
    if (r.dSigma == 0.0) continue;
    const Vec3 i = RectangleIntegral(r.nAxis, r.dPlane, r.lo1, r.hi1, r.lo2, r.hi2, p);
    const double s = r.dSigma * kInv4Pi;
    b.x += s * i.x;
    b.y += s * i.y;
    b.z += s * i.z;
  }
  return b;
}

InnerSheets::InnerSheets(const std::vector<ChargedBox>& blocks) : m_blocks(blocks) {
  for (int a = 0; a < 3; ++a) {
    for (const ChargedBox& face : blocks) {
      if (face.sigma[a] == 0.0) continue;
      for (const double plane : {face.box.lo[a], face.box.hi[a]}) {
        bool bBelow = false, bAbove = false;
        // Every block counts as material here, even one without charge along this axis. For blocks
        // -3..-1 and -1..1, plane -1 is reached from both sides and kept, while -3 has material
        // only above and is dropped.
        for (const ChargedBox& b : blocks) {
          bBelow = bBelow || (b.box.lo[a] < plane && plane <= b.box.hi[a]);
          bAbove = bAbove || (b.box.lo[a] <= plane && plane < b.box.hi[a]);
        }
        if (bBelow && bAbove) m_planes[a].push_back(plane);
      }
    }
    // Mean's binary search needs sorted planes, and two charged blocks that meet each add their
    // shared plane.
    std::sort(m_planes[a].begin(), m_planes[a].end());
    m_planes[a].erase(std::unique(m_planes[a].begin(), m_planes[a].end()), m_planes[a].end());
  }
}

bool InnerSheets::Empty() const {
  return m_planes[0].empty() && m_planes[1].empty() && m_planes[2].empty();
}

// Changes b in place, so a second call on the same field would subtract the correction again.
void InnerSheets::Mean(const Vec3& p, Vec3& b) const {
  for (int a = 0; a < 3; ++a) {
    const double c = p[a];
    // The match is exact, so a point a rounding error away from the plane keeps its one-sided
    // value.
    if (!std::binary_search(m_planes[a].begin(), m_planes[a].end(), c)) [[likely]]
      continue;
    int a1 = 0, a2 = 0;
    PlaneAxes(a, a1, a2);
    // Material on either side of the plane at p, and the charges of the faces in it holding p.
    bool bBelow = false, bAbove = false;
    double charge = 0.0;
    for (const ChargedBox& k : m_blocks) {
      const Block& q = k.box;
      // The constructor ignored in-plane extents, so they are tested here: strictly, which leaves
      // out edge lines, but inclusively along the axis, so that blocks ending at the plane count.
      if (!(p[a1] > q.lo[a1] && p[a1] < q.hi[a1] && p[a2] > q.lo[a2] && p[a2] < q.hi[a2] &&
            c >= q.lo[a] && c <= q.hi[a]))
        continue;
      bBelow = bBelow || c > q.lo[a];
      bAbove = bAbove || c < q.hi[a];
      // An upper face carries +sigma and a lower one -sigma. Where a +1 T pole ends and a -1 T
      // pole begins, charge is 1 + 1 = 2 and b drops by 1; equal polarisations cancel and leave b
      // unchanged.
      if (c == q.hi[a]) charge += k.sigma[a];
      if (c == q.lo[a]) charge -= k.sigma[a];
    }
    // Each face gave the limit above it, half its charge along the axis; the mean gives 0.
    if (bBelow && bAbove) b[a] -= 0.5 * charge;
  }
}

}  // namespace cuboid
