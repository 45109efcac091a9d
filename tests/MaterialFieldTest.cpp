// What a type's field is inside its material: mu0 H (the field of the magnetisation's charges)
// or B = mu0 H + J (the field of its equivalent currents). The two differ in how the component
// normal to a face or wall crosses it where the magnetisation J has a normal part: mu0 H jumps by
// J.n from inside to outside (the face's charge), B goes through unchanged. So for every type
// whose field is defined in its material (the 2D machines' series hold in the air gap alone),
// the normal component a micrometre outside minus a micrometre inside a surface is J.n for the
// charge models and 0 for the current models, J.n written out here from the type's
// magnetisation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "magnets/common/PathComputation.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "support/RegisteredTypes.h"
#include "support/TestMath.h"

// A namespace of its own: the test programs compile several files to a unit.
namespace material_field {

constexpr double kBr = 1.2;
// Ri 5, Ro 10, h 8 mm; the measuring members are not read by the field functions.
template <class Magnet>
void SetRing(Magnet& m, int nPoles) {
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8, m.m_dRemanence = kBr;
  m.m_nPoles = nPoles;
}
// Four segments of 40 degrees from 0, 90, 180, 270 degrees, polarities +1, -1, +1, -1.
template <class Magnet>
void SetSegments(Magnet& m) {
  SetRing(m, 4);
  for (int k = 1; k <= 4; ++k)
    m.m_aPoleStart[k] = 90.0 * (k - 1), m.m_aPoleEnd[k] = 90.0 * (k - 1) + 40.0,
    m.m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
}
// A solid sensor body R 10, H 8 mm without recesses.
template <class Magnet>
void SetSensor(Magnet& m) {
  m.m_dOuterRadius = 10, m.m_dHeight = 8, m.m_dRemanence = kBr, m.m_nPoles = 2;
}

struct Crossing {
  const char* type;
  std::function<ComponentField()> field;
  double r, phiDeg, z;  // a point of the surface
  int nNormal;          // the component normal to it: 0 radial (a wall), 2 axial (a face)
  double dJn;           // J.n (T) there, n the outward normal
  bool bFluxDensity;    // B = mu0 H + J inside (else mu0 H)
};

template <class Magnet, class Set>
std::function<ComponentField()> Field(Set&& set) {
  return [set] {
    auto m = std::make_shared<Magnet>();
    set(*m);
    return m->FieldFunction();
  };
}

TEST(MaterialField, TheNormalComponentJumpsByTheFaceChargeForTheChargeModelsOnly) {
  // The sensor magnet of type 16 at the top face, y' = 5 mm: M = Br E (y' e_z - zeta' e_y) / rho
  // about the focal line H/2 above the face, in the band of width H/3.
  const double zF = 8.0, y = 5.0, rho = std::hypot(y, 4.0 - zF), w = 8.0 / 3;
  const double alJz = kBr * std::exp(-0.25 * (rho - 4.0) * (rho - 4.0) / (w * w)) * y / rho;
  const Crossing crossings[] = {
      {"1 diametrical, along +y: outer wall at 90 deg",
       Field<CDiZyl>([](CDiZyl& m) { SetRing(m, 2); }), 10, 90, 0, 0, kBr, false},
      {"2 circumferentially multipolar: outer wall at the first pole's centre",
       Field<CMuZyl>([](CMuZyl& m) { SetRing(m, 4); }), 10, 45, 1, 0, kBr, false},
      {"3 axially multipolar: top face of the first pole",
       Field<CAxZyl>([](CAxZyl& m) { SetRing(m, 4); }), 7.5, 45, 4, 2, kBr, false},
      {"4 laterally multipolar: outer wall where the magnetisation is radial",
       Field<CLaZyl>([](CLaZyl& m) { SetRing(m, 4); }), 10, 45, 1, 0, kBr, false},
      {"5 multipolar cuboid along z: top face", Field<CLinSys>([](CLinSys& m) {
         m.m_dLengthX = 20, m.m_dLengthY = 10, m.m_dLengthZ = 6, m.m_dRemanence = kBr;
         m.m_nPoles = 1, m.m_nDirection = 3;
       }),
       2, 20, 3, 2, kBr, false},
      {"8 radially multipolar: outer wall of the first pole",
       Field<CRadZyl>([](CRadZyl& m) { SetRing(m, 4); }), 10, 45, 1, 0, kBr, true},
      {"9 Halbach, continuous: outer wall at the first pole's centre",
       Field<CHalbach>([](CHalbach& m) { SetRing(m, 4); }), 10, 45, 1, 0, kBr, false},
      {"10 axially magnetised segments: top face of the first pole",
       Field<CAxSeg>([](CAxSeg& m) { SetSegments(m); }), 7.5, 20, 4, 2, kBr, false},
      {"11 segmented cuboid along z: top face of the first pole", Field<CCubSeg>([](CCubSeg& m) {
         m.m_dLengthY = 10, m.m_dLengthZ = 6, m.m_dRemanence = kBr, m.m_nPoles = 2;
         m.m_aPoleStart[1] = -20, m.m_aPoleEnd[1] = 0, m.m_aPolarity[1] = 1;
         m.m_aPoleStart[2] = 0, m.m_aPoleEnd[2] = 20, m.m_aPolarity[2] = -1;
       }),
       10, 180, 3, 2, kBr, false},
      {"12 radially magnetised segments: outer wall of the first pole",
       Field<CRadSeg>([](CRadSeg& m) { SetSegments(m); }), 10, 20, 1, 0, kBr, true},
      {"13 axially-laterally magnetised: top face where the magnetisation is axial",
       Field<CAlZyl>([](CAlZyl& m) { SetRing(m, 4); }), 7.5, 45, 4, 2, kBr, false},
      {"14 diametrical sensor, along +y: wall at 90 deg",
       Field<CSensDi>([](CSensDi& m) { SetSensor(m); }), 10, 90, 1, 0, kBr, false},
      {"15 axial sensor: top face of the half along +z",
       Field<CSensAx>([](CSensAx& m) { SetSensor(m); }), 5, 90, 4, 2, kBr, false},
      {"16 axial-lateral sensor: top face at y 5 mm",
       Field<CSensAl>([](CSensAl& m) { SetSensor(m); }), y, 90, 4, 2, alJz, false},
      {"17 homogeneously magnetised segments: outer wall on the first pole's bisector",
       Field<CMSeg>([](CMSeg& m) { SetSegments(m); }), 10, 20, 1, 0, kBr, false},
      {"18 cuboid kit, one block along +z: top face", Field<CCubKit>([](CCubKit& m) {
         m.m_nPoles = 1;
         m.m_aBlockX[1] = -5, m.m_aBlockY[1] = -5, m.m_aBlockZ[1] = -2;
         m.m_aBlockLx[1] = 10, m.m_aBlockLy[1] = 10, m.m_aBlockLz[1] = 4;
         m.m_aBlockBr[1] = kBr, m.m_aBlockAlpha[1] = 0, m.m_aBlockGamma[1] = 0;
       }),
       2, 20, 2, 2, kBr, false},
  };
  // Every type but the 2D machines, each named by its number.
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(crossings, [](const Crossing& c) { return std::atoi(c.type); }),
      {6, 7}));
  constexpr double kStep = 1e-3;  // mm either side of the surface
  for (const Crossing& c : crossings) {
    SCOPED_TRACE(c.type);
    const ComponentField field = c.field();
    const double phi = c.phiDeg * kPi / 180;
    const auto at = [&](double d) {
      const double r = c.nNormal == 0 ? c.r + d : c.r, z = c.nNormal == 2 ? c.z + d : c.z;
      return field(c.nNormal, r, phi, z, 1e-7);
    };
    const double inside = at(-kStep), outside = at(kStep);
    // The field itself changes by far less than a hundredth of Br over two micrometres.
    EXPECT_NEAR(outside - inside, c.bFluxDensity ? 0.0 : c.dJn, 0.01 * kBr)
        << "inside " << inside << ", outside " << outside;
  }
}

}  // namespace material_field
