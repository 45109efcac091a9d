// The in-plane distance of two ring points, accurate where they nearly meet, the field of every
// cylinder type where the compute loop's wall guard puts a point (1e-6 mm off a wall), and a
// point on a side plane at 0 or a whole turn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/segments/AxSeg/AxSegField.h"
#include "magnets/cylinder/AxZyl/AxZylField.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/DiZyl/DiZylField.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/MuZylField.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "numerics/PointBudget.h"
#include "magnets/cylinder/RingGeometry.h"
#include "support/CylinderTestSupport.h"
#include "support/RegisteredTypes.h"

namespace {

// The squared distance from Cartesian differences in long double (11 more bits than double).
long double Reference(long double r, long double R, long double dphi) {
  const long double dx = r - R * std::cos(dphi), dy = -R * std::sin(dphi);
  return dx * dx + dy * dy;
}

}  // namespace

TEST(RingGeometry, SquaredDistanceKeepsItsDigitsWhereThePointsNearlyMeet) {
  struct Case {
    double r, R, dphi;
  };
  // A micrometre beside a wall at a tenth of a microradian, on the wall line, across the axis,
  // a point on the axis, and points far apart.
  // clang-format off
  const Case cases[] = {{10.000001, 10, 1e-7}, {10, 10, 3e-8},   {10.000001, 10, 0},
                        {5, 5, 3.14159},       {0, 7, 1.3},      {4.6, 10, 2.0},
                        {1e-3, 1e-3, 1e-9}};
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << " " << c.R << " " << c.dphi);
    const long double ref = Reference(c.r, c.R, c.dphi);
    EXPECT_NEAR(RingDistance2(c.r, c.R, c.dphi), static_cast<double>(ref),
                1e-12 * static_cast<double>(ref) + 1e-300);
    EXPECT_NEAR(RingDistance2(c.r, c.R, std::cos(c.dphi), std::sin(c.dphi)),
                static_cast<double>(ref), 1e-12 * static_cast<double>(ref) + 1e-300);
  }
  // The law of cosines in double is off by percents at the first point: the reason for the form.
  const double naive = 10.000001 * 10.000001 + 100.0 - 2.0 * 10.000001 * 10.0 * std::cos(1e-7);
  const double exact = static_cast<double>(Reference(10.000001, 10, 1e-7));
  EXPECT_GT(std::fabs(naive - exact), 1e-3 * exact);
}

template <class Magnet>
class WallGuardField : public ::testing::Test {};

using CylinderTypes = ::testing::Types<CDiZyl, CMuZyl, CAxZyl, CHalbach, CRadZyl, CLaZyl, CAlZyl>;
TYPED_TEST_SUITE(WallGuardField, CylinderTypes);

// The typed test below takes every type of the cylinder family (its type folders).
TEST(WallGuardFieldTypes, TheListHoldsEveryCylinderType) {
  EXPECT_EQ(registered_types::CodesOf(CylinderTypes{}),
            registered_types::TypesOfFamily("cylinder"));
}

// Outside the wall the field is smooth: 1e-6 and 1e-7 mm off the wall it differs from the field
// 1e-5 mm off by no more than its slope allows, and every integral settles to its accuracy. With
// the law of cosines the kernels there were noise: the circumferentially multipolar ring's B1
// was 1.2e-3 T off at 1e-6 mm and infinite at 1e-7 mm.
TYPED_TEST(WallGuardField, FieldBesideTheWallIsContinuousDownToTheGuard) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  TypeParam& m = PutCylinder<TypeParam>(
      doc, {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10, .dHeight = 8, .nPoles = 4});
  const ComponentField field = m.FieldFunction();
  for (double R : {10.0, 5.0})
    for (int c = 0; c < 3; ++c) {
      const double side = R == 10.0 ? 1.0 : -1.0;
      const double far = field(c, R + side * 1e-5, 0.3, 1.0, 1e-8);
      for (double d : {1e-6, 1e-7}) {
        // Found within the point's work and to its accuracy, not at a bound.
        PointScope scope;
        const double near = field(c, R + side * d, 0.3, 1.0, 1e-8);
        EXPECT_NEAR(near, far, 3e-5) << "wall " << R << " component " << c << " at " << d;
        EXPECT_FALSE(scope.ShortOfAccuracy()) << "wall " << R << " component " << c << " at " << d;
      }
    }
}

// The height integral of 1/R^3 of a vertical line, over and under the line itself and beside the
// height: the exact integral u/(rho2 S) between the ends, by a series in rho2 where the plain
// difference would lose its digits (a point over or under a wall's line), plainly beside it.
TEST(RingGeometry, HeightIntegralsOfALineKeepTheirDigitsOverAndUnderIt) {
  // Integral of dw / (rho2 + w^2)^(3/2) from a to b, both of one sign, for rho2 << a^2, b^2:
  // the series of w/(rho2 S) = sign(w)/rho2 - 1/(2 w^2) sign(w) + 3 rho2/(8 w^4) sign(w) ...
  auto series = [](double rho2, double a, double b) {
    auto f = [&](double w) {
      const double s = w < 0 ? -1.0 : 1.0;
      return s * (-1.0 / (2 * w * w) + 3 * rho2 / (8 * w * w * w * w));
    };
    return f(b) - f(a);
  };
  struct Case {
    double rho2, uLow, uUp;
  };
  const Case over[] = {{0, 8.2, 0.2}, {1e-14, 8.01, 0.01}, {1e-9, 9, 1}, {4e-12, 8.3, 0.3}};
  for (const Case& c : over) {
    SCOPED_TRACE(::testing::Message() << c.rho2 << " " << c.uLow << " " << c.uUp);
    const double want = series(c.rho2, c.uUp, c.uLow);
    EXPECT_NEAR(HeightInverseCube(c.rho2, c.uLow, c.uUp), want, 1e-12 * std::fabs(want));
    // Under the line: the mirror image, the same value.
    EXPECT_NEAR(HeightInverseCube(c.rho2, -c.uUp, -c.uLow), want, 1e-12 * std::fabs(want));
  }
  // Beside the height the plain form holds; the axial integral is odd in z, 0 in the mid-plane.
  const double rho2 = 0.09, uLow = 4.5, uUp = -3.5;
  const double plain =
      (uLow / std::sqrt(rho2 + uLow * uLow) - uUp / std::sqrt(rho2 + uUp * uUp)) / rho2;
  EXPECT_NEAR(HeightInverseCube(rho2, uLow, uUp), plain, 1e-14 * plain);
  EXPECT_NEAR(HeightAxialInverseCube(rho2, uLow, uUp),
              1 / std::sqrt(rho2 + uUp * uUp) - 1 / std::sqrt(rho2 + uLow * uLow), 1e-15);
  EXPECT_EQ(HeightAxialInverseCube(rho2, -uUp, -uLow), -HeightAxialInverseCube(rho2, uLow, uUp));
  EXPECT_EQ(HeightAxialInverseCube(rho2, 4, -4), 0.0);
}

// A micrometre off a charged wall or face, where the kernels' integrals peak, the field of the
// diametrical (1), circumferentially multipolar (2) and axially multipolar (3) cylinder and of
// the axial segments (9) follows the local laws of a charged sheet, independent of any kernel:
// across a sheet the normal field jumps by its charge density sigma; beside the end of a sheet,
// or beside a line where its density steps by dsigma, the field along the sheet and across that
// line grows like (dsigma / 2 pi) ln(1/d) at the distance d, so the field 1e-6 mm and 1e-5 mm
// off differ by (dsigma / 2 pi) ln 10 (the terms left over are of order d). With the law of
// cosines for the in-plane distances types 1 and 2 missed these by 1e-4 to 1e-3 T; the face
// kernels of types 3 and 9, whose 1/(W + R - r c) peaks under a point just above a face, by
// 1e-4 T across the face.
TEST(RingGeometry, FieldsAMicrometreOffAWallFollowTheChargedSheetLaws) {
  constexpr double kPi = std::numbers::pi;
  const double br = 1.25, accuracy = 1e-8, ln10 = std::log(10.0);
  const double deg = kPi / 180;
  using Field = std::function<double(int, double, double, double)>;
  const DiZylGeometry di{5, 10, 8};
  const Field dizyl = [&](int c, double r, double phi, double z) {
    return DiZylField(di, br, accuracy, c, r, phi, z);
  };
  const MuZylGeometry mu{5, 10, 8};
  const Field muzyl = [&](int c, double r, double phi, double z) {
    return MuZylField(mu, 4, br, accuracy, c, r, phi, z);
  };
  // A flat ring, so that 1e-6 mm above a face lies outside the face rule's band (h/2 * 1e-6).
  AxZylArrangement ax;
  ax.geometry = {5, 10, 1};
  ax.nPoles = 4;
  ax.dRemanence = br;
  const Field axzyl = [&](int c, double r, double phi, double z) {
    return AxZylField(ax, accuracy, c, r, phi, z);
  };
  // The axial segments (type 9) share type 3's face kernels: one pole from 20 to 100 degrees,
  // magnetised upwards.
  AxSegArrangement seg;
  seg.geometry = {5, 10, 1};
  seg.dRemanence = br;
  seg.poles.nPoles = 1;
  seg.poles.dStart[1] = 20 * deg;
  seg.poles.dEnd[1] = 100 * deg;
  seg.poles.dSign[1] = 1;
  const Field axseg = [&](int c, double r, double phi, double z) {
    return AxSegField(seg, accuracy, c, r, phi, z);
  };
  struct Point {
    double r, phiDeg, z;
  };
  struct Case {
    const char* name;
    const Field* field;
    int component;
    Point a, b;  // the law gives field(a) - field(b)
    double want;
  };
  const double d1 = 1e-6, d2 = 1e-5;
  // Charge densities at the points: type 1 Br sin(phi') on the outer wall and its negative on
  // the inner one; type 2 +-Br cos(phi' - phic) with poles of alternating sign, stepping by
  // 2 Br cos(45 deg) on a pole boundary; type 3 +-Br on its faces, pole 1 magnetised upwards (its
  // top face positive), pole 2 downwards (its bottom face positive).
  const double sin60 = std::sin(60 * deg), cos45 = std::cos(45 * deg);
  // clang-format off
  const Case cases[] = {
      {"1: beside the outer wall's top edge, Bz", &dizyl, 2, {10 + d1, 60, 4}, {10 + d2, 60, 4},
       br * sin60 / (2 * kPi) * ln10},
      {"1: in the bore beside the inner wall's bottom edge, Bz", &dizyl, 2, {5 - d1, 60, -4},
       {5 - d2, 60, -4}, br * sin60 / (2 * kPi) * ln10},
      {"1: across the outer wall, Br", &dizyl, 0, {10 + d1, 60, 1}, {10 - d1, 60, 1},
       br * sin60},
      {"1: across the inner wall, Br", &dizyl, 0, {5 + d1, 60, 1}, {5 - d1, 60, 1}, -br * sin60},
      {"2: beside the outer wall on a pole boundary, Bphi", &muzyl, 1, {10 + d1, 90, 1},
       {10 + d2, 90, 1}, br * cos45 / kPi * ln10},
      {"2: in the bore on a pole boundary, Bphi", &muzyl, 1, {5 - d1, 90, 1}, {5 - d2, 90, 1},
       -br * cos45 / kPi * ln10},
      {"2: beside the outer wall's top edge, Bz", &muzyl, 2, {10 + d1, 30, 4}, {10 + d2, 30, 4},
       br * std::cos(15 * deg) / (2 * kPi) * ln10},
      {"2: across the outer wall, Br", &muzyl, 0, {10 + d1, 30, 1}, {10 - d1, 30, 1},
       br * std::cos(15 * deg)},
      {"3: above the top face on a pole boundary, Bphi", &axzyl, 1, {7.5, 90, 0.5 + d1},
       {7.5, 90, 0.5 + d2}, br / kPi * ln10},
      {"3: across the top face, Bz", &axzyl, 2, {7.5, 45, 0.5 + d1}, {7.5, 45, 0.5 - d1}, br},
      {"3: across the bottom face of pole 2, Bz", &axzyl, 2, {6, 135, -0.5 + d1},
       {6, 135, -0.5 - d1}, br},
      {"3: off the outer top edge, Br", &axzyl, 0, {10 + d1, 45, 0.5 + d1},
       {10 + d2, 45, 0.5 + d2}, br / (2 * kPi) * ln10},
      {"9: across the top face, Bz", &axseg, 2, {7.5, 60, 0.5 + d1}, {7.5, 60, 0.5 - d1}, br},
      {"9: above the top face at the pole's end, Bphi", &axseg, 1, {7.5, 100, 0.5 + d1},
       {7.5, 100, 0.5 + d2}, br / (2 * kPi) * ln10},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const double a = (*k.field)(k.component, k.a.r, k.a.phiDeg * deg, k.a.z);
    const double b = (*k.field)(k.component, k.b.r, k.b.phiDeg * deg, k.b.z);
    EXPECT_NEAR(a - b, k.want, 2e-5);
  }
}

// A point in the material on the plane between the last pole and the first, at the angle 0 or a
// whole turn, lies on that plane: 2 pi is no double, and the plane at 2 pi (or 0) was seen a
// rounding error (2.4e-16 rad) beside a point at 0 (or 2 pi), where the field jumps across the
// plane's sheet of current or charge and the integrals over it found neither side. The radially
// multipolar ring's radial field there, the mean of the jump +-Br, is 0 by its symmetry (it
// was 1.13 T at 0 and 0 at 2 pi); every type gives the same field at both angles (the
// homogeneously magnetised segments differed by 0.33 T).
TEST(RingGeometry, APointOnASidePlaneIsOnItAtEitherEndOfTheTurn) {
  constexpr double kTurn = 2 * std::numbers::pi, r = 7.5, z = 1.0, accuracy = 1e-7;
  const auto ring = [](auto& m, int p) {
    m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8, m.m_dRemanence = 1.2;
    m.m_nPoles = p;
  };
  // Two poles from 0 to 150 and 200 to 360 degrees.
  const auto poles = [&](auto& m) {
    ring(m, 2);
    m.m_aPoleStart[1] = 0, m.m_aPoleEnd[1] = 150, m.m_aPolarity[1] = 1;
    m.m_aPoleStart[2] = 200, m.m_aPoleEnd[2] = 360, m.m_aPolarity[2] = -1;
  };
  CRadZyl radial;
  ring(radial, 4);
  CMSeg homogeneous;
  poles(homogeneous);
  CRadSeg radialSegments;
  poles(radialSegments);
  CHalbach halbach;
  ring(halbach, 4);
  halbach.m_bSegmented = 1, halbach.m_dSegmentsPerPole = 2;
  const struct {
    const char* name;
    ComponentField field;
  } types[] = {{"radially multipolar", radial.FieldFunction()},
               {"homogeneously magnetised segments", homogeneous.FieldFunction()},
               {"radially magnetised segments", radialSegments.FieldFunction()},
               {"segmented Halbach ring", halbach.FieldFunction()}};
  for (const auto& type : types)
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(::testing::Message() << type.name << ", component " << c);
      EXPECT_NEAR(type.field(c, r, 0, z, accuracy), type.field(c, r, kTurn, z, accuracy), 1e-6);
    }
  EXPECT_NEAR(types[0].field(0, r, 0, z, accuracy), 0.0, 1e-6);
}
