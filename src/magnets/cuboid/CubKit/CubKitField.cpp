#include "magnets/cuboid/CubKit/CubKitField.h"

#include <cmath>

namespace cubkit {

namespace {

constexpr double kEpsilon = 1e-5;
constexpr double kZero = 1e-6;

double Sign(double t) { return t < 0.0 ? -1.0 : 1.0; }

double Radius(double e, double dx, double dy, double dz) {
  return std::sqrt(e * e + dx * dx + dy * dy + dz * dz);
}

// Sign(a c) atan(b |c| / ((|a| + e) R)) with e where |a| vanishes.
double AtanCorner(double a, double b, double c) {
  const double e = std::fabs(a) < kZero ? kEpsilon : 0.0;
  return Sign(a * c) * std::atan(b * std::fabs(c) / ((std::fabs(a) + e) * Radius(e, a, b, c)));
}

// ln(a + R) with e where both other differences vanish (the first test admits equality).
double LogCorner(double a, double b, double c) {
  const double e = (std::fabs(b) <= kZero && std::fabs(c) < kZero) ? kEpsilon : 0.0;
  return std::log(a + Radius(e, a, b, c));
}

struct SineCosine {
  double sine, cosine;
};

// The sine and cosine of an angle in degrees: exactly 0 and +-1 at a whole number of quarter
// turns, otherwise those of the angle times pi/180.
SineCosine SineCosineOfDegrees(double dDegrees) {
  if (std::fmod(dDegrees, 90.0) == 0.0) {            // fmod is exact
    const double turn = std::fmod(dDegrees, 360.0);  // -270, -180, -90, 0, 90, 180 or 270
    if (turn == 0.0) return {0.0, 1.0};
    if (turn == 90.0 || turn == -270.0) return {1.0, 0.0};
    if (turn == 180.0 || turn == -180.0) return {0.0, -1.0};
    return {-1.0, 0.0};
  }
  const double angle = dDegrees * (std::acos(-1.0) / 180.0);
  return {std::sin(angle), std::cos(angle)};
}

}  // namespace

Vec3 Polarisation(const KitBlock& b) {
  const SineCosine a = SineCosineOfDegrees(b.dAlpha), g = SineCosineOfDegrees(b.dGamma);
  return {b.dRemanence * g.sine * a.cosine, b.dRemanence * g.sine * a.sine,
          b.dRemanence * g.cosine};
}

std::vector<cuboid::ChargedBox> KitParts(const std::vector<KitBlock>& blocks) {
  std::vector<cuboid::ChargedBox> parts;
  for (const KitBlock& b : blocks)
    parts.push_back({{{b.x, b.y, b.z}, {b.x + b.lx, b.y + b.ly, b.z + b.lz}}, Polarisation(b)});
  return parts;
}

std::vector<cuboid::ChargedRectangle> KitFaces(const std::vector<KitBlock>& blocks) {
  return cuboid::UniformBlockFaces(KitParts(blocks));
}

Vec3 KitField(const std::vector<cuboid::ChargedRectangle>& faces, const Vec3& p) {
  return cuboid::RectanglesField(faces, p);
}

double AtanKernelX(double x, double y, double z, double xs, double ys, double zs) {
  return AtanCorner(x - xs, y - ys, z - zs);
}
double AtanKernelY(double x, double y, double z, double xs, double ys, double zs) {
  return AtanCorner(y - ys, x - xs, z - zs);
}
double AtanKernelZ(double x, double y, double z, double xs, double ys, double zs) {
  return AtanCorner(z - zs, x - xs, y - ys);
}
double LogKernelX(double x, double y, double z, double xs, double ys, double zs) {
  return LogCorner(x - xs, z - zs, y - ys);
}
double LogKernelY(double x, double y, double z, double xs, double ys, double zs) {
  return LogCorner(y - ys, x - xs, z - zs);
}
double LogKernelZ(double x, double y, double z, double xs, double ys, double zs) {
  return LogCorner(z - zs, x - xs, y - ys);
}

}  // namespace cubkit
