// Field kernels of cuboid magnets against independent references written here: numerical
// derivatives of the kernels, the published closed form of the homogeneously magnetised cuboid,
// a volume-and-surface-charge quadrature of the bow-shaped magnetisation, and the Maxwell stress
// on an ideal soft-magnetic plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "numerics/PointBudget.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "support/TestMath.h"

namespace {

constexpr double kMu0 = 4e-7 * kPi;

// ---- independent references ---------------------------------------------------------------

// Gauss-Legendre rule of n nodes on [-1, 1] (Newton on the Legendre recurrence).
struct GaussRule {
  std::vector<double> x, w;
  explicit GaussRule(int n) : x(n), w(n) {
    for (int i = 0; i < n; ++i) {
      double t = std::cos(kPi * (i + 0.75) / (n + 0.5)), dp = 1.0;
      for (int it = 0; it < 100; ++it) {
        double p0 = 1.0, p1 = t;
        for (int k = 2; k <= n; ++k) {
          const double p2 = ((2.0 * k - 1.0) * t * p1 - (k - 1.0) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = n * (t * p1 - p0) / (t * t - 1.0);
        t -= p1 / dp;
        if (std::fabs(p1 / dp) < 1e-16) break;
      }
      x[i] = t;
      w[i] = 2.0 / ((1.0 - t * t) * dp * dp);
    }
  }
};

// Composite Gauss-Legendre nodes over [lo, hi] in nPanels equal panels (appended).
void AppendNodes(double lo, double hi, int nPanels, std::vector<double>& x,
                 std::vector<double>& w) {
  static const GaussRule rule(8);
  const double width = (hi - lo) / nPanels;
  for (int i = 0; i < nPanels; ++i)
    for (int j = 0; j < 8; ++j) {
      x.push_back(lo + width * (i + 0.5 * (rule.x[j] + 1.0)));
      w.push_back(0.5 * width * rule.w[j]);
    }
}

void CompositeNodes(double lo, double hi, int nPanels, std::vector<double>& x,
                    std::vector<double>& w) {
  x.clear();
  w.clear();
  AppendNodes(lo, hi, nPanels, x, w);
}

// Nodes over [lo, hi] cut at the given points (ascending, inside), every piece in panels of at
// most dWidth.
void NodesWithBreaks(double lo, double hi, std::vector<double> cuts, double dWidth,
                     std::vector<double>& x, std::vector<double>& w) {
  x.clear();
  w.clear();
  cuts.insert(cuts.begin(), lo);
  cuts.push_back(hi);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    AppendNodes(cuts[i], cuts[i + 1],
                std::max(1, static_cast<int>(std::ceil((cuts[i + 1] - cuts[i]) / dWidth))), x, w);
}

// The homogeneously magnetised cuboid [x1, x2] x [y1, y2] x [z1, z2] with the polarisation J
// along z, in the closed form published for the rectangular magnet:
//   Bz = J/(4 pi) sum_{i,j,k} (-1)^(i+j+k) atan((x - xi)(y - yj) / ((z - zk) Rijk)),
//   Bx = -J/(4 pi) sum (-1)^(i+j+k) ln((y - yj) + Rijk),
//   By = -J/(4 pi) sum (-1)^(i+j+k) ln((x - xi) + Rijk),
// in long double, straight from the formula; Bx and By left 0 where bOnlyZ (their logarithms are
// most of the time, where many points need only Bz).
Vec3 ClosedFormAlongZ(const double lo[3], const double hi[3], double J, const double p[3],
                      bool bOnlyZ = false) {
  long double bx = 0, by = 0, bz = 0;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k) {
        const long double dx = p[0] - (i == 1 ? lo[0] : hi[0]);
        const long double dy = p[1] - (j == 1 ? lo[1] : hi[1]);
        const long double dz = p[2] - (k == 1 ? lo[2] : hi[2]);
        const long double r = std::sqrt(dx * dx + dy * dy + dz * dz);
        const long double s = ((i + j + k) % 2 == 0) ? 1.0L : -1.0L;
        bz += s * std::atan(dx * dy / (dz * r));
        if (bOnlyZ) continue;
        bx -= s * std::log(dy + r);
        by -= s * std::log(dx + r);
      }
  const long double f = J / (4.0L * std::numbers::pi_v<long double>);
  return Vec3{static_cast<double>(f * bx), static_cast<double>(f * by),
              static_cast<double>(f * bz)};
}

// The same for a polarisation along axis a (0 x, 1 y, 2 z), by a cyclic turn of the axes.
Vec3 ClosedForm(const double lo[3], const double hi[3], int a, double J, const Vec3& p) {
  const int s = (a + 1) % 3;  // the turned frame's x is the original axis s
  const int perm[3] = {s, (s + 1) % 3, a};
  double l[3], h[3], q[3];
  for (int i = 0; i < 3; ++i) {
    l[i] = lo[perm[i]];
    h[i] = hi[perm[i]];
    q[i] = p[perm[i]];
  }
  const Vec3 b = ClosedFormAlongZ(l, h, J, q);
  Vec3 out{};
  for (int i = 0; i < 3; ++i) out[perm[i]] = b[i];
  return out;
}

double Component(const Vec3& v, int c) { return v[c]; }

// ---- kernels ------------------------------------------------------------------------------

// Central difference of f at t.
double Derivative(const std::function<double(double)>& f, double t) {
  const double h = 1e-4;
  return (f(t - 2 * h) - 8 * f(t - h) + 8 * f(t + h) - f(t + 2 * h)) / (12 * h);
}

// integral of g over [lo, hi] by a fine Gauss rule.
double Quad(double lo, double hi, const std::function<double(double)>& g) {
  std::vector<double> x, w;
  CompositeNodes(lo, hi, 64, x, w);
  double s = 0;
  for (std::size_t i = 0; i < x.size(); ++i) s += w[i] * g(x[i]);
  return s;
}

TEST(CuboidKernels, KernelsAreTheAntiderivativesTheyStandFor) {
  const double h = 2.5;
  struct Point {
    double a, b, c, d, e, f;
  };
  for (const Point& p :
       {Point{1.3, -0.7, 2.1, 0.4, 0.9, -0.3}, Point{-4.0, 3.2, -1.1, 0.5, -2.0, 1.0},
        Point{0.2, 0.1, 6.0, -1.5, 0.3, 0.8}}) {
    SCOPED_TRACE(p.a);
    // The width integrals over y' in [-h, h], R^2 = (a - y')^2 + c^2 + (b - d)^2.
    auto r3 = [&](double y, double c) {
      return std::pow((p.a - y) * (p.a - y) + c * c + (p.b - p.d) * (p.b - p.d), 1.5);
    };
    EXPECT_NEAR(
        Derivative([&](double c) { return cuboid::KernelLogWidthA(h, p.a, p.b, c, p.d); }, p.c),
        Quad(-h, h, [&](double y) { return p.c / r3(y, p.c); }), 1e-8);
    EXPECT_NEAR(
        Derivative([&](double c) { return cuboid::KernelLogWidthC(h, p.a, p.b, c, p.d); }, p.c),
        Quad(-h, h, [&](double y) { return (p.a - y) / r3(y, p.c); }), 1e-8);
    EXPECT_NEAR(cuboid::KernelLogWidthA(h, p.a, p.b, p.c, p.d),
                -Quad(-h, h, [&](double y) { return 1.0 / std::cbrt(r3(y, p.c)); }), 1e-10);
    // Line kernels: d/de = -(u, v, w)/R^3; the sheet kernel: d/dd = -v/R^3.
    const double u = p.a - p.d, v = p.b - p.e, w = p.c - p.f;
    const double R3 = std::pow(u * u + v * v + w * w, 1.5);
    auto at = [&](double (*k)(double, double, double, double, double, double), int arg) {
      return [=](double t) {
        return arg == 4 ? k(p.a, p.b, p.c, p.d, t, p.f) : k(p.a, p.b, p.c, t, p.e, p.f);
      };
    };
    EXPECT_NEAR(Derivative(at(cuboid::KernelLineX, 4), p.e), -u / R3, 1e-8);
    EXPECT_NEAR(Derivative(at(cuboid::KernelLineY, 4), p.e), -v / R3, 1e-8);
    EXPECT_NEAR(Derivative(at(cuboid::KernelLineZ, 4), p.e), -w / R3, 1e-8);
    EXPECT_NEAR(Derivative(at(cuboid::KernelSheetY, 3), p.d), -v / R3, 1e-8);
    // Offset kernel: d/dc = (a - d)/R^3, R^2 = b^2 + c^2 + (a - d)^2.
    const double Ro3 = std::pow(p.b * p.b + p.c * p.c + (p.a - p.d) * (p.a - p.d), 1.5);
    EXPECT_NEAR(
        Derivative([&](double c) { return cuboid::KernelLineOffset(p.a, p.b, c, p.d); }, p.c),
        (p.a - p.d) / Ro3, 1e-8);
  }
}

TEST(CuboidKernels, WidthKernelsHaveTheirStatedValuesAndStayFiniteBesideTheFace) {
  const double h = 1.5;
  // Regular arguments: the logarithms as written.
  const double a = 0.7, b = 0.4, c = -2.0, d = 1.1;
  const double R1 = std::sqrt(c * c + (a - h) * (a - h) + (b - d) * (b - d));
  const double R2 = std::sqrt(c * c + (a + h) * (a + h) + (b - d) * (b - d));
  EXPECT_NEAR(cuboid::KernelLogWidthA(h, a, b, c, d), std::log((a - h + R1) / (a + h + R2)), 1e-13);
  EXPECT_NEAR(cuboid::KernelLogWidthC(h, a, b, c, d), std::log((c + R1) / (c + R2)), 1e-13);
  // c = 0, b = d, a < -h (a point in the face's plane beyond its edge): the written form is
  // log(0/0); the kernel is the limit, the integral -int dy'/|a - y'| = ln((h - a)/(-h - a))...
  // with the sign of the definition: ln((a - h + R1)/(a + h + R2)) -> ln((-h - a)/(h - a)).
  const double aOut = -4.0;
  EXPECT_NEAR(cuboid::KernelLogWidthA(h, aOut, 0.3, 0.0, 0.3), std::log((-h - aOut) / (h - aOut)),
              1e-13);
  EXPECT_TRUE(std::isfinite(cuboid::KernelLogWidthC(h, 0.5, 0.0, -3.0, 0.0)));
}

TEST(CuboidKernels, LineDifferenceIsTheDifferenceOfTheLineKernelsAndFiniteOnTheLineExtension) {
  const double y1 = -2.0, y2 = 3.0;
  const double x = 0.8, y = 1.1, z = -0.6, xs = -0.4, zs = 0.5;
  double (*kernels[3])(double, double, double, double, double, double) = {
      cuboid::KernelLineX, cuboid::KernelLineY, cuboid::KernelLineZ};
  for (int c = 0; c < 3; ++c) {
    const double direct = kernels[c](x, y, z, xs, y1, zs) - kernels[c](x, y, z, xs, y2, zs);
    EXPECT_NEAR(cuboid::LineDifference(c, x - xs, z - zs, y - y1, y - y2), direct, 1e-13) << c;
  }
  // A point on the line's extension, 5 beyond its end: no x or z field, and
  // By = int dy'/(y - y')^2 = 1/(y - y2) - 1/(y - y1).
  const double yp = 8.0;
  EXPECT_EQ(cuboid::LineDifference(0, 0.0, 0.0, yp - y1, yp - y2), 0.0);
  EXPECT_EQ(cuboid::LineDifference(2, 0.0, 0.0, yp - y1, yp - y2), 0.0);
  EXPECT_NEAR(cuboid::LineDifference(1, 0.0, 0.0, yp - y1, yp - y2), 1 / (yp - y2) - 1 / (yp - y1),
              1e-15);
  // Just off the extension the x term has no cancellation left: it tends to 0 smoothly.
  EXPECT_NEAR(cuboid::LineDifference(0, 1e-9, 0.0, yp - y1, yp - y2), 0.0, 1e-9);
}

// ---- uniform blocks against the closed form -------------------------------------------------

// Points on all sides of the block [-5, 5] x [-3, 3] x [-2, 2], near faces, edges and corners,
// and in face planes beside the faces.
std::vector<Vec3> PointsAround() {
  // clang-format off
  return {{0, 0, 2.05},    {1, -1, -2.05},   {5.05, 0.5, 0},   {-5.05, 0, 1.5}, {0, 3.05, 0},
          {2, -3.05, -1},  {5.05, 3.05, 0},  {5.05, 0, 2.05},  {-5.1, -3.1, -2.1},
          {4.9, 2.9, 2.02}, {12, 9, -7},     {0, 0, 30},       {7, 0, 2.0},     {0, 4, 2.0},
          {5.0, 4.0, 0.3}, {-6.0, 0.0, -2.0}};
  // clang-format on
}

TEST(CuboidKernels, UniformBlockEqualsTheClosedFormOnAllSides) {
  const double lo[3] = {-5, -3, -2}, hi[3] = {5, 3, 2};
  const cuboid::Block block{Vec3{-5, -3, -2}, Vec3{5, 3, 2}};
  for (int a = 0; a < 3; ++a) {
    std::vector<cuboid::ChargedRectangle> faces;
    cuboid::AddUniformBlockFaces(block, a, 1.2, faces);
    for (const Vec3& p : PointsAround()) {
      const Vec3 ref = ClosedForm(lo, hi, a, 1.2, p);
      const Vec3 b = cuboid::RectanglesField(faces, p);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(Component(b, c), Component(ref, c), 1e-9)
            << "axis " << a << " point " << p.x << "," << p.y << "," << p.z << " component " << c;
    }
  }
}

TEST(CuboidKernels, GroupedFacesGiveTheFieldOfTheFacesOneByOne) {
  // A block magnetised obliquely (all three face pairs in one box), a row of poles (shared
  // edges), a block with a lone face (kept as it is), at points around the block, in the planes
  // of its faces beside them, over a face close to it, on the line of an edge beyond the block
  // and near corners: against the closed form, and to rounding against the face sum.
  const double lo[3] = {-5, -3, -2}, hi[3] = {5, 3, 2};
  const cuboid::Block block{Vec3{-5, -3, -2}, Vec3{5, 3, 2}};
  const double J[3] = {0.3, -0.7, 1.1};
  std::vector<cuboid::ChargedRectangle> oblique;
  for (int a = 0; a < 3; ++a) cuboid::AddUniformBlockFaces(block, a, J[a], oblique);
  std::vector<cuboid::ChargedRectangle> lone;
  cuboid::AddUniformBlockFaces(block, 0, 0.8, lone);
  lone.push_back(oblique[4]);
  const struct {
    const char* name;
    std::vector<cuboid::ChargedRectangle> faces;
    std::size_t nBoxes, nRest;
  } cases[] = {
      {"oblique block", oblique, 1, 0},
      {"four poles along x",
       cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(10, 6, 4, 4, 3, 1.2)), 4, 0},
      {"three layers along z",
       cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(10, 6, 4, 3, 1, -0.9)), 3, 0},
      {"block and a lone face", lone, 1, 1},
  };
  std::vector<Vec3> points = PointsAround();
  for (const Vec3& p : {Vec3{8, 3, 2}, Vec3{2, 3, 0}, Vec3{-9, 0, 2}, Vec3{0.5, 0.2, 2.001},
                        Vec3{-4.9999, 2.9999, -2.0001}, Vec3{5 + 1e-6, 3 + 1e-6, 0.7},
                        Vec3{0, -7, -2}, Vec3{-2.5, 0, 2 + 1e-9}, Vec3{400, -300, 250}})
    points.push_back(p);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const cuboid::FaceGroups groups = cuboid::GroupFaces(c.faces);
    EXPECT_EQ(groups.boxes.size(), c.nBoxes);
    EXPECT_EQ(groups.rest.size(), c.nRest);
    for (const Vec3& p : points) {
      const Vec3 b = cuboid::GroupedFacesField(groups, p),
                 ref = cuboid::RectanglesField(c.faces, p);
      const double scale = std::max({1e-3, std::fabs(ref.x), std::fabs(ref.y), std::fabs(ref.z)});
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(b[k], ref[k], 1e-13 * scale) << p.x << "," << p.y << "," << p.z << " c " << k;
    }
  }
  // The oblique block against the closed form of its three magnetisations.
  const cuboid::FaceGroups groups = cuboid::GroupFaces(oblique);
  for (const Vec3& p : PointsAround()) {
    Vec3 ref{};
    for (int a = 0; a < 3; ++a) {
      const Vec3 part = ClosedForm(lo, hi, a, J[a], p);
      for (int k = 0; k < 3; ++k) ref[k] += part[k];
    }
    const Vec3 b = cuboid::GroupedFacesField(groups, p);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(b[k], ref[k], 1e-9) << p.x << "," << p.y << "," << p.z;
  }
}

TEST(CuboidKernels, GroupedFacesAtEveryVectorWidthGiveTheFieldOfTheFacesOneByOne) {
  // The blocks go eight at a time through vectors of two or four lanes: eleven poles
  // (a full and a partial eight), and nine blocks each magnetised its own way, some with no
  // charge on one or two axes (lanes that skip terms beside lanes that take them). Points in
  // the planes of faces beside them, on pole boundaries, on the lines of edges beyond the
  // blocks and near corners.
  std::vector<cuboid::ChargedRectangle> row;
  for (int i = 0; i < 9; ++i) {
    const cuboid::Block block{Vec3{-9.0 + 2 * i, -3, -2}, Vec3{-7.5 + 2 * i, 3, 2 + 0.1 * i}};
    const double J[3] = {i % 3 == 0 ? 0.0 : 0.4 - 0.1 * i, i % 2 == 0 ? 0.0 : 0.9,
                         i == 5 ? 0.0 : 1.0 - 0.2 * i};
    for (int a = 0; a < 3; ++a)
      if (J[a] != 0.0) cuboid::AddUniformBlockFaces(block, a, J[a], row);
  }
  const struct {
    const char* name;
    std::vector<cuboid::ChargedRectangle> faces;
    std::size_t nBoxes;
  } cases[] = {
      {"eleven poles along x",
       cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(22, 6, 4, 11, 3, 1.2)), 11},
      {"nine blocks in a row", row, 9},
  };
  std::vector<Vec3> points;
  for (double x : {-11.5, -9.0, -7.0, 0.0, 1.0, 3.5, 9.0, 11.0, 14.0})
    for (double y : {-4.0, -3.0, 0.5, 3.0})
      for (double z : {-2.0, 0.3, 2.0, 2.9}) points.push_back(Vec3{x, y, z});
  for (const Vec3& p : {Vec3{0, 0, 2 + 1e-9}, Vec3{11 + 1e-6, 3 + 1e-6, 0.7}, Vec3{400, -300, 250},
                        Vec3{-20, 0, 0}, Vec3{0.25, 9, -12}})
    points.push_back(p);
  for (const auto& c : cases) {
    const cuboid::FaceGroups groups = cuboid::GroupFaces(c.faces);
    EXPECT_EQ(groups.boxes.size(), c.nBoxes) << c.name;
    EXPECT_TRUE(groups.rest.empty()) << c.name;
    // The field is singular on a face (its closed rectangle): those points are left out.
    const auto onAFace = [&c](const Vec3& p) {
      for (const cuboid::ChargedRectangle& r : c.faces) {
        const int a1 = r.nAxis == 0 ? 1 : 0, a2 = r.nAxis == 2 ? 1 : 2;
        if (p[r.nAxis] == r.dPlane && p[a1] >= r.lo1 && p[a1] <= r.hi1 && p[a2] >= r.lo2 &&
            p[a2] <= r.hi2)
          return true;
      }
      return false;
    };
    for (int width : {2, 4}) {
      SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width));
      for (const Vec3& p : points) {
        if (onAFace(p)) continue;
        const Vec3 b = cuboid::GroupedFacesFieldOfWidth(groups, p, width);
        const Vec3 ref = cuboid::RectanglesField(c.faces, p);
        const double scale = std::max({1e-3, std::fabs(ref.x), std::fabs(ref.y), std::fabs(ref.z)});
        for (int k = 0; k < 3; ++k)
          EXPECT_NEAR(b[k], ref[k], 1e-13 * scale) << p.x << "," << p.y << "," << p.z << " c " << k;
      }
    }
    // One component alone (the others' terms left out), as the plate force takes it; and
    // boxes that GroupFaces did not lay out for the vector code.
    cuboid::FaceGroups unpacked = groups;
    unpacked.lanes.clear();
    for (const Vec3& p : points) {
      if (onAFace(p)) continue;
      const Vec3 packed = cuboid::GroupedFacesField(groups, p);
      const Vec3 loose = cuboid::GroupedFacesField(unpacked, p);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(loose[k], packed[k]);
      const Vec3 ref = cuboid::RectanglesField(c.faces, p);
      const double scale = std::max({1e-3, std::fabs(ref.x), std::fabs(ref.y), std::fabs(ref.z)});
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(cuboid::GroupedFacesComponent(groups, p, k), ref[k], 1e-13 * scale)
            << c.name << " " << p.x << "," << p.y << "," << p.z << " c " << k;
    }
  }
}

TEST(CuboidKernels, FieldOnTheLineOfAnEdgeBeyondTheBlockIsTheLimitOfItsNeighbourhood) {
  // (8, 3, 2) lies on the line of the edge y = 3, z = 2 beyond x = 5: the written closed form
  // takes log 0 there; the field is finite and continuous.
  const cuboid::Block block{Vec3{-5, -3, -2}, Vec3{5, 3, 2}};
  const double lo[3] = {-5, -3, -2}, hi[3] = {5, 3, 2};
  std::vector<cuboid::ChargedRectangle> faces;
  cuboid::AddUniformBlockFaces(block, 2, 1.0, faces);
  const Vec3 onEdge = cuboid::RectanglesField(faces, Vec3{8, 3, 2});
  const Vec3 near = ClosedForm(lo, hi, 2, 1.0, Vec3{8, 3 + 1e-5, 2 + 1e-5});
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(std::isfinite(Component(onEdge, c)));
    EXPECT_NEAR(Component(onEdge, c), Component(near, c), 1e-5) << c;
  }
}

TEST(CuboidKernels, PolesAreTheSuperpositionOfAlternatingBlocks) {
  const double Lx = 12, Ly = 6, Lz = 4;
  for (int direction = 1; direction <= 3; ++direction)
    for (int p : {1, 2, 3, 4}) {
      const auto faces =
          cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(Lx, Ly, Lz, p, direction, 0.9));
      for (const Vec3& q : {Vec3{1.1, 0.4, 2.3}, Vec3{6.2, -1, 0.5}, Vec3{-3, 3.3, -1.9},
                            Vec3{0, 0, 2.1}, Vec3{-6.05, 3.05, 2.05}}) {
        Vec3 ref{};
        for (int i = 0; i < p; ++i) {
          double lo[3] = {-Lx / 2, -Ly / 2, -Lz / 2}, hi[3] = {Lx / 2, Ly / 2, Lz / 2};
          const int along = direction == 1 ? 2 : 0;
          const double pitch = (along == 2 ? Lz : Lx) / p;
          lo[along] = -0.5 * (along == 2 ? Lz : Lx) + i * pitch;
          hi[along] = lo[along] + pitch;
          const Vec3 b = ClosedForm(lo, hi, direction - 1, i % 2 == 0 ? 0.9 : -0.9, q);
          for (int c = 0; c < 3; ++c) ref[c] += b[c];
        }
        const Vec3 b = cuboid::RectanglesField(faces, q);
        for (int c = 0; c < 3; ++c)
          EXPECT_NEAR(b[c], ref[c], 1e-9)
              << "direction " << direction << " poles " << p << " c " << c;
      }
    }
}

TEST(CuboidKernels, TwoPolesOverTheirBoundaryGiveOnlyBx) {
  // Direction z, two poles: above the common boundary Bz = By = 0 and Bx > 0 (pole 0 towards 1).
  const auto faces = cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(10, 10, 10, 2, 3, 1.0));
  const Vec3 b = cuboid::RectanglesField(faces, Vec3{0, 0, 8});
  EXPECT_NEAR(b.y, 0.0, 1e-15);
  EXPECT_NEAR(b.z, 0.0, 1e-15);
  EXPECT_GT(b.x, 0.01);
  const auto one = cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(10, 10, 10, 1, 3, 1.0));
  const Vec3 b1 = cuboid::RectanglesField(one, Vec3{0, 0, 8});
  EXPECT_GT(b1.z, 0.01);
  EXPECT_NEAR(b1.x, 0.0, 1e-15);
}

// ---- bow-shaped magnetisation against a charge quadrature ------------------------------------

// The magnetisation written out here: M = Br E (B cos phi, 0, A sin phi) / S.
struct BowReference {
  double Br, Lx, Ly, Lz, p, A, B;
  double k() const { return p * kPi / Lx; }
  void M(double x, double z, double& mx, double& mz) const {
    const double phi = k() * (x + Lx / 2);
    const double t = p * (z - Lz / 2) / Lx;
    const double e = std::exp(-t * t / 4);
    const double s =
        std::sqrt(A * A * std::sin(phi) * std::sin(phi) + B * B * std::cos(phi) * std::cos(phi));
    mx = Br * e * B * std::cos(phi) / s;
    mz = Br * e * A * std::sin(phi) / s;
  }
  double DivM(double x, double z) const {  // by central differences
    const double h = 1e-5;
    double a, b, c, d, tmp;
    M(x + h, z, a, tmp);
    M(x - h, z, b, tmp);
    M(x, z + h, tmp, c);
    M(x, z - h, tmp, d);
    return (a - b) / (2 * h) + (c - d) / (2 * h);
  }
  // Flux density at q: volume charge -div M and the face charges M.n, each summed by a
  // composite Gauss rule with panels of about 0.25 mm.
  Vec3 Field(const Vec3& q) const {
    std::vector<double> xs, wx, ys, wy, zs, wz;
    // Finer near the pole boundaries, where a strong deformation turns M within a few 0.01 mm.
    std::vector<double> cuts;
    for (int i = 0; i <= static_cast<int>(p); ++i)
      for (double d : {-0.3, -0.1, -0.03, -0.01, 0.0, 0.01, 0.03, 0.1, 0.3}) {
        const double c = -Lx / 2 + i * Lx / p + d;
        if (c > -Lx / 2 && c < Lx / 2) cuts.push_back(c);
      }
    NodesWithBreaks(-Lx / 2, Lx / 2, cuts, 0.25, xs, wx);
    CompositeNodes(-Ly / 2, Ly / 2, static_cast<int>(Ly * 4), ys, wy);
    CompositeNodes(-Lz / 2, Lz / 2, static_cast<int>(Lz * 4), zs, wz);
    double b[3] = {0, 0, 0};
    auto add = [&](double charge, double x, double y, double z) {
      const double dx = q.x - x, dy = q.y - y, dz = q.z - z;
      const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
      const double f = charge / (4 * kPi * r * r * r);
      b[0] += f * dx;
      b[1] += f * dy;
      b[2] += f * dz;
    };
    double mx, mz;
    for (std::size_t i = 0; i < xs.size(); ++i)
      for (std::size_t k = 0; k < zs.size(); ++k) {
        const double rho = -DivM(xs[i], zs[k]);
        for (std::size_t j = 0; j < ys.size(); ++j)
          add(rho * wx[i] * wy[j] * wz[k], xs[i], ys[j], zs[k]);
      }
    for (std::size_t i = 0; i < xs.size(); ++i)
      for (std::size_t j = 0; j < ys.size(); ++j) {
        M(xs[i], Lz / 2, mx, mz);
        add(mz * wx[i] * wy[j], xs[i], ys[j], Lz / 2);
        M(xs[i], -Lz / 2, mx, mz);
        add(-mz * wx[i] * wy[j], xs[i], ys[j], -Lz / 2);
      }
    for (std::size_t k = 0; k < zs.size(); ++k)
      for (std::size_t j = 0; j < ys.size(); ++j) {
        M(Lx / 2, zs[k], mx, mz);
        add(mx * wz[k] * wy[j], Lx / 2, ys[j], zs[k]);
        M(-Lx / 2, zs[k], mx, mz);
        add(-mx * wz[k] * wy[j], -Lx / 2, ys[j], zs[k]);
      }
    return Vec3{b[0], b[1], b[2]};
  }
};

TEST(CuboidKernels, BowVolumeKernelIsTheDivergenceOfTheMagnetisation) {
  const cuboid::BowShape s = cuboid::BowShape::Of(1.1, 12, 6, 4, 3, 0.6);
  const BowReference ref{1.1, 12, 6, 4, 3, s.dA, s.dB};
  for (double x : {-5.9, -2.0, 0.3, 3.9, 5.5})
    for (double z : {-1.9, 0.0, 1.99}) {
      EXPECT_NEAR(s.KernelBowVolume(x, z), ref.DivM(x, z), 1e-5 * (1 + std::fabs(ref.DivM(x, z))));
      double mx, mz;
      ref.M(x, z, mx, mz);
      EXPECT_NEAR(s.Magnetisation(x, z).x, mx, 1e-14);
      EXPECT_NEAR(s.Magnetisation(x, z).z, mz, 1e-14);
    }
  // The bow kernels are the line kernels times -C and +Sn at the source.
  const double C = s.CosFactor(1.2, 0.5), Sn = s.SinFactor(1.2, 0.5);
  EXPECT_DOUBLE_EQ(s.KernelBowCosX(3, 1, 4, 1.2, -3, 0.5),
                   -C * cuboid::KernelLineX(3, 1, 4, 1.2, -3, 0.5));
  EXPECT_DOUBLE_EQ(s.KernelBowSinY(3, 1, 4, 1.2, -3, 0.5),
                   Sn * cuboid::KernelLineY(3, 1, 4, 1.2, -3, 0.5));
  EXPECT_DOUBLE_EQ(s.KernelBowCosZ(3, 1, 4, 1.2, -3, 0.5),
                   -C * cuboid::KernelLineZ(3, 1, 4, 1.2, -3, 0.5));
}

TEST(CuboidKernels, BowFieldEqualsAChargeQuadratureOfItsMagnetisation) {
  struct Case {
    int p;
    double deformation;
  };
  for (const Case& cs : {Case{1, 0.0}, Case{2, 0.0}, Case{2, 0.5}, Case{3, 0.8}}) {
    const cuboid::BowShape s = cuboid::BowShape::Of(1.0, 12, 6, 4, cs.p, cs.deformation);
    const BowReference ref{1.0, 12, 6, 4, static_cast<double>(cs.p), s.dA, s.dB};
    for (const Vec3& q : {Vec3{0.7, 0.4, 3.0}, Vec3{7.0, -0.5, 0.5}, Vec3{-1.5, 4.0, -0.7},
                          Vec3{2.0, 1.0, -3.0}, Vec3{6.5, 3.5, 2.5}, Vec3{-3.0, 0.0, 2.6}}) {
      const Vec3 b = ref.Field(q);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(cuboid::BowField(s, c, q, 1e-7), b[c], 2e-6)
            << "p " << cs.p << " d " << cs.deformation << " point " << q.x << "," << q.y << ","
            << q.z << " component " << c;
    }
  }
}

TEST(CuboidKernels, BowFieldOfMorePolesThanOneIntegralTakesEqualsTheChargeQuadrature) {
  // Nine poles on a small block: the integrals along x' take eight poles at a time, so the
  // points over the boundary between the eighth and the ninth pole see both groups.
  const cuboid::BowShape s = cuboid::BowShape::Of(1.0, 9, 2, 1.5, 9, 0.5);
  const BowReference ref{1.0, 9, 2, 1.5, 9.0, s.dA, s.dB};
  for (const Vec3& q : {Vec3{3.5, 0.3, 1.75}, Vec3{3.2, -1.6, 0.2}}) {
    const Vec3 b = ref.Field(q);
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(cuboid::BowField(s, c, q, 1e-7), b[c], 2e-6)
          << "point " << q.x << "," << q.y << "," << q.z << " component " << c;
  }
}

TEST(CuboidKernels, UndeformedBowWithOnePoleHasTheSymmetryOfItsMagnetisation) {
  // One pole, A = B = 1: M_x is odd about the centre plane x = 0 and M_z even, so on the z axis
  // above the block Bx = 0... only up to the depth factor, which does not depend on x: Bx = 0,
  // By = 0 and Bz > 0 over the centre.
  const cuboid::BowShape s = cuboid::BowShape::Of(1.0, 10, 10, 10, 1, 0.0);
  const Vec3 q{0, 0, 7};
  EXPECT_NEAR(cuboid::BowField(s, 0, q, 1e-8), 0.0, 1e-7);
  EXPECT_NEAR(cuboid::BowField(s, 1, q, 1e-8), 0.0, 1e-7);
  EXPECT_GT(cuboid::BowField(s, 2, q, 1e-8), 0.01);
}

TEST(CuboidKernels, BowFieldKeepsItsAccuracyAHundredthOfAMillimetreFromEveryFace) {
  // Where the charge quadrature above cannot resolve the faces: the field at 1e-6 T against the
  // same field at 1e-11 T, beside the top face (where the volume's geometric parts peak most
  // sharply), an end face, a side face and the bottom face, over a pole boundary and between two.
  struct Case {
    int p;
    double deformation;
  };
  for (const Case& cs : {Case{4, 0.5}, Case{3, 0.8}, Case{9, 0.5}}) {
    const cuboid::BowShape s = cuboid::BowShape::Of(1.2, 40, 10, 8, cs.p, cs.deformation);
    for (const Vec3& q : {Vec3{3.3, 1.0, 4.05}, Vec3{-7.1, -2.0, 4.01}, Vec3{20.05, 1.0, 2.0},
                          Vec3{0.2, 5.03, -1.0}, Vec3{-12.0, 0.0, -4.02}, Vec3{0.0, -2.0, 4.5}}) {
      Vec3 b{}, ref{};
      for (int i = 0; i < 2; ++i) {
        PointScope scope;
        (i == 0 ? b : ref) = cuboid::BowField3(s, q, i == 0 ? 1e-6 : 1e-11);
        EXPECT_FALSE(scope.ShortOfAccuracy());
      }
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(b[c], ref[c], 1e-6)
            << "p " << cs.p << " point " << q.x << "," << q.y << "," << q.z << " component " << c;
    }
  }
}

TEST(CuboidKernels, BowFieldOfNoRemanenceIsZero) {
  // The volume's geometric parts are scaled by bounds that hold Br: none may divide by it.
  const cuboid::BowShape s = cuboid::BowShape::Of(0.0, 12, 6, 4, 3, 0.5);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(cuboid::BowField(s, c, Vec3{0.7, 0.4, 3.0}, 1e-7), 0.0);
}

TEST(CuboidKernels, BowFieldNearAFaceStopsAtThePointBudget) {
  // A point 1e-9 mm above the top face: the integrals cannot all converge; the budget ends the
  // point with a finite value.
  const cuboid::BowShape s = cuboid::BowShape::Of(1.0, 10, 10, 10, 2, 0.3);
  PointScope scope(nullptr, 200000);
  const double b = cuboid::BowField(s, 2, Vec3{0.3, 0.2, 5 + 1e-9}, 1e-12);
  EXPECT_TRUE(std::isfinite(b));
  EXPECT_LE(scope.Evaluations(), 200000 + 20000);
}

// ---- soft-magnetic plates -------------------------------------------------------------------

// The attracting force on a plate from the Maxwell stress on its surface: on an ideal soft
// plate the field is normal and twice the magnet's own normal field, so the pull is
// integral (2 Bn)^2 / (2 mu0) dA over the plane; Bn from the closed form.
double MaxwellPull(const double lo[3], const double hi[3], double J, double zPlane) {
  // x = a sinh(t): the plane out to about 2000 mm; the nodes are cut at the block's edges, where
  // the normal field at a touching plate jumps.
  const double a = 0.5;
  std::vector<double> t[2], w[2];
  for (int axis = 0; axis < 2; ++axis) {
    std::vector<double> cuts;
    for (double edge : {lo[axis], hi[axis]})
      for (double d : {-0.05, -0.01, -0.002, 0.0, 0.002, 0.01, 0.05})
        cuts.push_back(std::asinh(edge / a) + d);
    std::sort(cuts.begin(), cuts.end());
    NodesWithBreaks(-9.0, 9.0, cuts, 0.25, t[axis], w[axis]);
  }
  double sum = 0;
  for (std::size_t i = 0; i < t[0].size(); ++i)
    for (std::size_t j = 0; j < t[1].size(); ++j) {
      const double x = a * std::sinh(t[0][i]), y = a * std::sinh(t[1][j]);
      const double jac = a * std::cosh(t[0][i]) * a * std::cosh(t[1][j]);
      const double p[3] = {x, y, zPlane};
      const double bn = ClosedFormAlongZ(lo, hi, J, p, true).z;
      sum += w[0][i] * w[1][j] * jac * 2.0 * bn * bn / kMu0;
    }
  return sum * 1e-6;
}

TEST(CuboidKernels, PlateMakesTheFieldNormalOnItsPlaneAndAttracts) {
  const auto faces = cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(10, 6, 4, 1, 3, 1.0));
  const double lo[3] = {-5, -3, -2}, hi[3] = {5, 3, 2};
  double previous = 1e300;
  for (double g : {0.5, 1.0, 2.0, 4.0}) {
    SCOPED_TRACE(g);
    for (bool top : {true, false}) {
      cuboid::Plates plates;
      plates.bTop = top;
      plates.zTop = 2 + g;
      plates.bBottom = !top;
      plates.zBottom = -2 - g;
      const double zPlane = top ? 2 + g : -2 - g;
      // Tangential field of magnet and image on the plane vanishes; the normal one doubles.
      for (const Vec3& q : {Vec3{0.3, 0.2, zPlane}, Vec3{4.9, -2.9, zPlane}, Vec3{8, 5, zPlane}}) {
        Vec3 b = cuboid::RectanglesField(faces, q);
        const Vec3 own = b;
        const cuboid::ImageField img = cuboid::PlateImagesField(faces, plates, q, 1e-9);
        for (int c = 0; c < 3; ++c) b[c] += img.b[c];
        EXPECT_NEAR(b.x, 0.0, 1e-12);
        EXPECT_NEAR(b.y, 0.0, 1e-12);
        EXPECT_NEAR(b.z, 2 * own.z, 1e-12);
      }
      const cuboid::PlateForce f = cuboid::PlateAttraction(faces, plates, 1e-7);
      EXPECT_TRUE(f.bConverged);
      EXPECT_GT(f.dForce, 0.0);
      const double pull = MaxwellPull(lo, hi, 1.0, zPlane);
      EXPECT_NEAR(f.dForce, pull, 1e-4 * pull);
      if (top) {
        EXPECT_LT(f.dForce, previous);  // falls with distance
        previous = f.dForce;
      }
    }
  }
}

TEST(CuboidKernels, PlateTouchingTheMagnetGivesTheContactLimit) {
  // Plate distance 0: the image of the top face lies on the face; the force is the limit of a
  // vanishing distance, the Maxwell pull of the magnet's own field just above its face.
  const auto faces = cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(10, 6, 4, 1, 3, 1.0));
  const double lo[3] = {-5, -3, -2}, hi[3] = {5, 3, 2};
  cuboid::Plates plates;
  plates.bTop = true;
  plates.zTop = 2.0;
  const double contact = cuboid::PlateAttraction(faces, plates, 1e-7).dForce;
  plates.zTop = 2.001;
  const double near = cuboid::PlateAttraction(faces, plates, 1e-7).dForce;
  EXPECT_GT(contact, near);
  EXPECT_NEAR(contact, MaxwellPull(lo, hi, 1.0, 2.0), 2e-3 * contact);
}

TEST(CuboidKernels, TwoPlatesAddImagesBetweenFacingMirrors) {
  const auto faces = cuboid::UniformBlockFaces(cuboid::MultipolarBlocks(10, 6, 4, 2, 3, 1.0));
  cuboid::Plates plates;
  plates.bTop = plates.bBottom = true;
  plates.zTop = 3.0;
  plates.zBottom = -5.0;
  // Tangential field zero on both planes.
  for (double z : {3.0, -5.0}) {
    const Vec3 q{1.3, 0.7, z};
    Vec3 b = cuboid::RectanglesField(faces, q);
    const cuboid::ImageField img = cuboid::PlateImagesField(faces, plates, q, 1e-10);
    EXPECT_TRUE(img.bConverged);
    for (int c = 0; c < 3; ++c) b[c] += img.b[c];
    EXPECT_NEAR(b.x, 0.0, 1e-9);
    EXPECT_NEAR(b.y, 0.0, 1e-9);
  }
  // Nearer to the top plate: drawn to it; at the same distance from both: no net force.
  const cuboid::PlateForce f = cuboid::PlateAttraction(faces, plates, 1e-7);
  EXPECT_TRUE(f.bConverged);
  EXPECT_GT(f.dForce, 0.0);
  double fz = 0;
  for (std::size_t i = 0; i < faces.size(); ++i)
    fz += cuboid::PlateForceOnFace(faces, i, plates, 1e-7).dForce;
  EXPECT_GT(fz, 0.0);  // towards the nearer, top plate
  plates.zBottom = -3.0;
  EXPECT_NEAR(cuboid::PlateAttraction(faces, plates, 1e-7).dForce, 0.0, 1e-6);
  // A series that cannot reach its tolerance stops at its cap and is marked, and the value
  // being computed (a field value, a cell of a force) is told short of its accuracy; a series
  // that settles tells nothing.
  plates.zBottom = -5.0;
  {
    PointScope settled;
    EXPECT_TRUE(cuboid::PlateImagesField(faces, plates, Vec3{0, 0, 0}, 1e-9).bConverged);
    EXPECT_FALSE(settled.ShortOfAccuracy());
  }
  {
    PointScope capped;
    EXPECT_FALSE(cuboid::PlateImagesField(faces, plates, Vec3{0, 0, 0}, 0.0).bConverged);
    EXPECT_TRUE(capped.ShortOfAccuracy());
  }
}

}  // namespace

namespace {

// ---- two plates: the cuboid types against the image series summed far beyond -------------

// The images between plates at zTop and zBottom by their definition: the faces mirrored in one
// plane, then in the other, ..., both sequences to order N. Beyond N the images of order n lie
// at about +-n D (D = zTop - zBottom) and act by their net moment m (T mm^3) along z: on the
// axis 2 m / (4 pi (n D)^3) each, summed as 1 / (2 (N + 1/2)^2) for sum_{n > N} 1/n^3. Their
// sideways fields cancel in pairs.
Vec3 MirrorSeries(const std::vector<cuboid::ChargedRectangle>& faces, double zTop, double zBottom,
                  const Vec3& p, int N) {
  double moment = 0.0;
  for (const auto& r : faces)
    if (r.nAxis == 2) moment += r.dSigma * (r.hi1 - r.lo1) * (r.hi2 - r.lo2) * r.dPlane;
  auto mirror = [](cuboid::ChargedRectangle r, double z0) {
    r.dPlane = 2 * z0 - r.dPlane;  // faces normal to z only
    r.dSigma = -r.dSigma;
    return r;
  };
  std::vector<cuboid::ChargedRectangle> up = faces, down = faces;
  Vec3 b{};
  for (int n = 1; n <= N; ++n) {
    for (auto& r : up) r = mirror(r, n % 2 == 1 ? zTop : zBottom);
    for (auto& r : down) r = mirror(r, n % 2 == 1 ? zBottom : zTop);
    const Vec3 a = cuboid::RectanglesField(up, p), c = cuboid::RectanglesField(down, p);
    for (int k = 0; k < 3; ++k) b[k] += a[k] + c[k];
  }
  const double D = zTop - zBottom, x = N + 0.5;
  b.z += moment / (std::numbers::pi * D * D * D) / (2 * x * x);
  return b;
}

struct TwoPlateCase {
  const char* name;
  CuboidMagnet* magnet;
  std::vector<Vec3> points;  // 0.3 mm from the plates, faces and walls
};

TEST(CuboidTwoPlates, TheFieldHoldsTheAccuracyAgainstTheImageSeriesSummedFarBeyond) {
  auto* seg = new CCubSeg;  // poles -12..-6 N, -5..1 S, 1..4 N, 6.5..12 S; 6 x 4; plates 1.5
  seg->m_nPoles = 4;
  const double bounds[4][2] = {{-12, -6}, {-5, 1}, {1, 4}, {6.5, 12}};
  for (int i = 1; i <= 4; ++i)
    seg->m_aPoleStart[i] = bounds[i - 1][0], seg->m_aPoleEnd[i] = bounds[i - 1][1];
  seg->m_aPolarity[1] = 1, seg->m_aPolarity[2] = -1, seg->m_aPolarity[3] = 1,
  seg->m_aPolarity[4] = -1;
  auto* one = new CLinSys;  // one pole, 20 x 6 x 4, plates 1.5
  one->m_nPoles = 1;
  one->m_dLengthX = 20;
  std::unique_ptr<CuboidMagnet> keep[2] = {std::unique_ptr<CuboidMagnet>(seg),
                                           std::unique_ptr<CuboidMagnet>(one)};
  const TwoPlateCase cases[] = {
      {"segmented",
       seg,
       {{-6.3, 0.2, 3.2}, {0.5, 3.3, 1.0}, {12.3, 1, 0}, {2, -1, 2.3}, {4, 2, -3.2}}},
      {"one pole",
       one,
       {{0.4, 0.1, 3.2}, {10.3, 0.5, 0}, {3, 3.3, -1}, {-5, 1, -2.3}, {-9, -2, -3.2}}},
  };
  for (const TwoPlateCase& t : cases) {
    SCOPED_TRACE(t.name);
    CuboidMagnet& m = *t.magnet;
    m.m_dRemanence = 1.2, m.m_dLengthY = 6, m.m_dLengthZ = 4, m.m_nDirection = 3;
    m.m_bPlateTop = m.m_bPlateBottom = 1, m.m_dPlateDistance = 1.5;
    const ComponentField field = m.FieldFunction();
    const std::vector<cuboid::ChargedRectangle> faces = m.PoleFaces();
    for (const Vec3& p : t.points) {
      SCOPED_TRACE(testing::Message() << p.x << ", " << p.y << ", " << p.z);
      Vec3 want = MirrorSeries(faces, 3.5, -3.5, p, 1500);
      const Vec3 own = cuboid::RectanglesField(faces, p);
      for (int c = 0; c < 3; ++c) want[c] += own[c];
      const double r = std::hypot(p.x, p.y), phi = std::atan2(p.y, p.x);
      for (double accuracy : {1e-6, 1e-8})
        for (int c = 0; c < 3; ++c)
          EXPECT_NEAR(field(c, r, phi, p.z, accuracy), want[c], accuracy) << accuracy << " " << c;
    }
  }
}

}  // namespace
