/*
 * Sums the Coulomb field of a magnet's charges at one point P. Each field function takes its
 * densities for unit remanence, adds the wall, plane, face and volume pieces into b, scales the
 * sum by the remanence over 4 pi and turns it into cylindrical components at the same phi. A
 * surface density is the magnetisation along the outward normal, a volume density minus its
 * divergence. No state is kept between calls; SegmentRing builds the input for the two functions
 * that take a SegmentedRing.
 */
#include "support/CylinderChargeFields.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}  // namespace

graded::Vec3 DiZylChargeField(const DiZylGeometry& g, double br, double r, double phi, double z) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double h2 = g.dHeight / 2;
  graded::Vec3 b = graded::WallChargeField(
      g.dOuterRadius, 0, 2 * kPi, -h2, h2, [](double a, double) { return std::sin(a); }, P);
  // A solid cylinder (inner radius 0) has no inner wall. On a bore the outward normal points to
  // the axis, which turns the sign of sin a.
  if (g.dInnerRadius > 0)
    b += graded::WallChargeField(
        g.dInnerRadius, 0, 2 * kPi, -h2, h2, [](double a, double) { return -std::sin(a); }, P);
  return graded::ToCylindrical((br / (4 * kPi)) * b, phi);
}

graded::Vec3 MuZylChargeField(const MuZylGeometry& g, int p, double br, double r, double phi,
                              double z) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double h2 = g.dHeight / 2, pitch = 2 * std::numbers::pi / p;
  graded::Vec3 b;
  for (int k = 0; k < p; ++k) {
    // With p = 4 the pitch is 90 degrees: pole 0 is centred at 45 degrees with sign +1, pole 1 at
    // 135 with sign -1. The density is 1 at the centre and cos 45 = 0.707 at the pole's edges.
    const double sign = k % 2 == 0 ? 1.0 : -1.0, centre = (k + 0.5) * pitch;
    b += graded::WallChargeField(
        g.dOuterRadius, k * pitch, (k + 1) * pitch, -h2, h2,
        [&](double a, double) { return sign * std::cos(a - centre); }, P);
    // No side planes are summed: for uniform poles along their centre lines, neighbours of
    // opposite sign put -sin(pitch/2) and +sin(pitch/2) on their common plane, which cancel.
    // Around the whole ring this needs an even p.
    b += graded::WallChargeField(
        g.dInnerRadius, k * pitch, (k + 1) * pitch, -h2, h2,
        [&](double a, double) { return -sign * std::cos(a - centre); }, P);
  }
  return graded::ToCylindrical((br / (4 * std::numbers::pi)) * b, phi);
}

graded::Vec3 RadZylChargeField(const RadZylMagnet& m, double r, double phi, double z) {
  const RadialRingGeometry& g = m.geometry;
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double h2 = g.dHeight / 2, pitch = 2 * kPi / m.nPoles;
  graded::Vec3 b;
  for (int k = 0; k < m.nPoles; ++k) {
    const double s = k % 2 == 0 ? 1.0 : -1.0, a0 = k * pitch, a1 = (k + 1) * pitch;
    b += graded::WallChargeField(
        g.dOuterRadius, a0, a1, -h2, h2, [&](double, double) { return s; }, P);
    b += graded::WallChargeField(
        g.dInnerRadius, a0, a1, -h2, h2, [&](double, double) { return -s; }, P);
    // A radial magnetisation of constant size s has the divergence s / r'. This term keeps a
    // sector neutral: per unit height and angle the walls carry s (Ro - Ri) and the volume -s (Ro
    // - Ri).
    b += graded::VolumeChargeField(
        g.dInnerRadius, g.dOuterRadius, a0, a1, -h2, h2, [&](double rs, double) { return -s / rs; },
        P);
  }
  return graded::ToCylindrical((m.dRemanence / (4 * kPi)) * b, phi);
}

graded::Vec3 AxZylChargeField(const AxZylGeometry& g, int p, double Br, double zc, double dir1,
                              double r, double phi, double z) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double pitch = 2 * kPi / p;
  graded::Vec3 b;
  for (int m = 0; m < p; ++m) {
    const double dir = (m % 2 == 0) ? dir1 : -dir1;
    for (int top = 0; top < 2; ++top) {
      const double zf = zc + (top ? g.dHeight / 2 : -g.dHeight / 2);
      // The outward normal is up on the top face and down on the bottom one, so with dir1 = 1 pole
      // 0 carries +1 on top and -1 below, and pole 1 the reverse.
      const double sigma = dir * (top ? 1.0 : -1.0);
      b += graded::FaceChargeField(
          zf, g.dInnerRadius, g.dOuterRadius, m * pitch, (m + 1) * pitch,
          [&](double, double) { return sigma; }, P);
    }
  }
  return graded::ToCylindrical((Br / (4 * kPi)) * b, phi);
}

graded::Vec3 HalbachContinuousChargeField(const HalbachGeometry& g, double r, double phi,
                                          double z) {
  const int q = g.nPoles / 2;
  // The integer q needs an even pole count. For 4 poles q is 2 and C is +1 at 45 degrees, the
  // middle of the first pole, and -1 at 135.
  auto C = [&](double a) { return std::cos(q * (a - kPi / g.nPoles)); };
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double h2 = g.dHeight / 2;
  graded::Vec3 b = graded::WallChargeField(
      g.dOuterRadius, 0, 2 * kPi, -h2, h2, [&](double a, double) { return C(a); }, P);
  b += graded::WallChargeField(
      g.dInnerRadius, 0, 2 * kPi, -h2, h2, [&](double a, double) { return -C(a); }, P);
  // The divergence has two parts: C / r' from the radial component C, and q C / r' from a
  // tangential component sin(q (a - pi/p)).
  b += graded::VolumeChargeField(
      g.dInnerRadius, g.dOuterRadius, 0, 2 * kPi, -h2, h2,
      [&](double rs, double a) { return -(q + 1) * C(a) / rs; }, P);
  return graded::ToCylindrical((g.dRemanence / (4 * kPi)) * b, phi);
}

graded::Vec3 HalbachSegmentChargeField(const HalbachGeometry& g, double r, double phi, double z) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double h2 = g.dHeight / 2;
  const long n = HalbachSegmentCount(g);
  // The angle of one segment: 4 poles of 2 segments give 45 degrees. The n pieces close the ring
  // when n times delta is a full turn.
  const double delta = 2 * kPi / (g.nPoles * g.dSegmentsPerPole);
  graded::Vec3 b;
  for (long k = 1; k <= n; ++k) {
    const double a0 = (k - 1) * delta, a1 = k * delta;
    // The direction is taken at the segment's middle and held over the whole piece, so there is no
    // divergence and no volume term.
    const double theta = HalbachSegmentDirection(g.nPoles, (k - 0.5) * delta);
    b += graded::WallChargeField(
        g.dOuterRadius, a0, a1, -h2, h2, [&](double a, double) { return std::cos(theta - a); }, P);
    b += graded::WallChargeField(
        g.dInnerRadius, a0, a1, -h2, h2, [&](double a, double) { return -std::cos(theta - a); }, P);
    // Adjoining segments differ in direction, so their charges on a shared plane do not cancel in
    // general; both faces of every segment are summed.
    b += graded::PlaneChargeField(
        a1, g.dInnerRadius, g.dOuterRadius, -h2, h2,
        [&](double, double) { return std::sin(theta - a1); }, P);
    b += graded::PlaneChargeField(
        a0, g.dInnerRadius, g.dOuterRadius, -h2, h2,
        [&](double, double) { return -std::sin(theta - a0); }, P);
  }
  return graded::ToCylindrical((g.dRemanence / (4 * kPi)) * b, phi);
}

graded::Vec3 MSegChargeField(const SegmentedRing& ring, double r, double phi, double z) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double h2 = ring.dHeight / 2;
  graded::Vec3 b;
  // The pole arrays are read from index 1, as SegmentRing fills them.
  for (int k = 1; k <= ring.poles.nPoles; ++k) {
    const double s = ring.poles.dSign[k], a0 = ring.poles.dStart[k], a1 = ring.poles.dEnd[k];
    // Both side faces get the same density, since the bisector makes equal angles with them: a 60
    // degree pole of sign +1 has -0.5 on each.
    const double theta = (a0 + a1) / 2, side = -s * std::sin((a1 - a0) / 2);
    b += graded::WallChargeField(
        ring.dOuterRadius, a0, a1, -h2, h2,
        [&](double a, double) { return s * std::cos(a - theta); }, P);
    b += graded::WallChargeField(
        ring.dInnerRadius, a0, a1, -h2, h2,
        [&](double a, double) { return -s * std::cos(a - theta); }, P);
    for (double aB : {a0, a1})
      b += graded::PlaneChargeField(
          aB, ring.dInnerRadius, ring.dOuterRadius, -h2, h2, [&](double, double) { return side; },
          P);
  }
  return graded::ToCylindrical((ring.dRemanence / (4 * kPi)) * b, phi);
}

graded::Vec3 RadSegChargeField(const SegmentedRing& ring, double r, double phi, double z) {
  const graded::Vec3 P = graded::CylinderPoint(r, phi, z);
  const double h2 = ring.dHeight / 2;
  graded::Vec3 b;
  for (int k = 1; k <= ring.poles.nPoles; ++k) {
    const double s = ring.poles.dSign[k], a0 = ring.poles.dStart[k], a1 = ring.poles.dEnd[k];
    b += graded::WallChargeField(
        ring.dOuterRadius, a0, a1, -h2, h2, [&](double, double) { return s; }, P);
    b += graded::WallChargeField(
        ring.dInnerRadius, a0, a1, -h2, h2, [&](double, double) { return -s; }, P);
    // Radial magnetisation runs parallel to the side faces, so these carry no charge and only the
    // volume term balances the walls.
    b += graded::VolumeChargeField(
        ring.dInnerRadius, ring.dOuterRadius, a0, a1, -h2, h2,
        [&](double rs, double) { return -s / rs; }, P);
  }
  return graded::ToCylindrical((ring.dRemanence / (4 * kPi)) * b, phi);
}

SegmentedRing SegmentRing(double Ri, double Ro, double h, double br,
                          std::initializer_list<TestSegmentPole> poles) {
  SegmentedRing ring;
  ring.dInnerRadius = Ri, ring.dOuterRadius = Ro, ring.dHeight = h, ring.dRemanence = br;
  SegmentPoles& p = ring.poles;
  for (const TestSegmentPole& pole : poles) {
    // The count is raised before it is used as the index, so the first pole lands in element 1 and
    // element 0 stays unused.
    ++p.nPoles;
    p.dStart[p.nPoles] = pole.dStartDeg * kPi / 180;
    p.dEnd[p.nPoles] = pole.dEndDeg * kPi / 180;
    p.dSign[p.nPoles] = pole.nPolarity;
  }
  return ring;
}
