// The two-dimensional machines as magnets of the document: reset layouts, the computation on
// the circle (every pole against the series at its angle; the Fourier coefficients equal the
// harmonic amplitudes), the straight path, the DC-motor model against its worked example and
// without a radial field, and the file record.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/MachineTestSupport.h"
#include "support/ComputingDocTest.h"
#include "support/ComputingTestMagnet.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"

namespace {

template <class Machine>
Machine& PutMachine(CQuelix2EDoc& doc, std::int32_t p, std::uint32_t n, int nPathType,
                    bool bOuter = false) {
  doc.DeleteContents();
  auto* m = new Machine;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Machine::kTypeCode;
  m->m_nPoles = p;
  m->m_nPoints = n;
  SetMachineValues(*m, bOuter);
  doc.m_nPathType = nPathType;
  doc.m_nPathPoints = nPathType != 0 ? p * n : n;
  m->ResetResults();
  return *m;
}

template <class T>
class Machine2D : public ComputingDocTest {};

using MachineTypes = ::testing::Types<CMu2D, CRad2D>;
TYPED_TEST_SUITE(Machine2D, MachineTypes);

}  // namespace

// The typed tests below take every type of the machine family (its type folders).
TEST(Machine2DTypes, TheListHoldsEveryMachineType) {
  EXPECT_EQ(registered_types::CodesOf(MachineTypes{}),
            registered_types::TypesOfFamily("machine2d"));
}

TEST(Machine2DRegistry, BothTypesAreRegistered) {
  for (int code : {6, 7}) {
    ASSERT_TRUE(IsRegisteredMagnetType(code));
    std::unique_ptr<CMagnet> m(CreateMagnetOfType(code));
    auto* machine = dynamic_cast<CMachine2D*>(m.get());
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->TypeCode(), code);
    EXPECT_EQ(machine->m_nPoles, 0);
    EXPECT_EQ(machine->m_bMotor, 0);
    EXPECT_EQ(machine->m_dMotorConstant, 0.0);
    EXPECT_TRUE(machine->m_aTorque.IsEmpty());
  }
}

TYPED_TEST(Machine2D, ResetLayouts) {
  auto& m = PutMachine<TypeParam>(this->doc, 4, 90, 1);
  this->doc.m_nResultCsys = 1;
  m.m_bMotor = 1;
  m.ResetResults();
  EXPECT_EQ(m.m_aResults[0].GetSize(), 361);
  EXPECT_EQ(m.m_aResults[0][360], 360.0);
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 91);
  EXPECT_EQ(m.m_aWaveNumbers.GetSize(), 91);
  EXPECT_DOUBLE_EQ(m.m_dPathLength, 25.5 * 6.283186);
  EXPECT_EQ(m.m_aTorque.GetSize(), 201);
  EXPECT_EQ(m.m_bMotor, 1);  // a circular reset keeps the motor flag
  this->doc.m_nResultCsys = 0;
  m.ResetResults();
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 181);
  // Straight path from (0, 0) to (30, 40), N = 100: both types clear the motor flag.
  this->doc.m_nPathType = 0;
  m.m_nPoints = 100;
  m.m_dStartX = m.m_dStartY = 0;
  m.m_dEndX = 30;
  m.m_dEndY = 40;
  m.ResetResults();
  EXPECT_EQ(m.m_aResults[0].GetSize(), 101);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][1], 0.5);
  EXPECT_DOUBLE_EQ(m.m_dPathLength, 50);
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 51);
  EXPECT_EQ(m.m_bMotor, 0);
  EXPECT_EQ(m.m_aEfficiency.GetSize(), 201);
}

// Every point of the turn (the other poles mirrored from the first pitch by the skeleton)
// equals the series at its angle; 0 and 360 degrees agree; the cylindrical Fourier
// coefficient of order n equals K(n) F+(n, r) (B1) and K(n) F-(n, r) (B2, sine).
TYPED_TEST(Machine2D, CircularComputationAndHarmonics) {
  for (bool bOuter : {false, true}) {
    SCOPED_TRACE(bOuter ? "outer rotor" : "inner rotor");
    auto& m = PutMachine<TypeParam>(this->doc, 4, 90, 1, bOuter);
    this->doc.m_nResultCsys = 1;
    this->doc.m_dAccuracy = 1e-8;
    m.ResetResults();
    this->doc.OnStartComputation();
    const MachineHarmonics h(m.Geometry(), m.Poles());
    ASSERT_EQ(m.m_aResults[1].GetSize(), 361);
    for (long i = 0; i <= 360; i += 7) {
      const MachineFieldValue v = MachineField(h, m.m_dMeasRadius, i * kPi / 180, 1e-10);
      EXPECT_NEAR(m.m_aResults[1][i], v.dRadial, 2e-8) << i;
      EXPECT_NEAR(m.m_aResults[2][i], v.dTangential, 2e-8) << i;
      EXPECT_EQ(m.m_aResults[3][i], 0.0);
    }
    EXPECT_NEAR(m.m_aResults[1][0], m.m_aResults[1][360], 1e-12);
    EXPECT_NEAR(m.m_aResults[2][0], m.m_aResults[2][360], 1e-12);
    for (int n : {1, 3, 5}) {
      const double k = m.HarmonicAmplitude(n);
      // (Radial poles of arc fraction 0.8 have no fifth harmonic: K(5) is 0.)
      // clang-format off
      EXPECT_NEAR(m.m_aFourier[0][n], k * m.RadialProfileSum(n, m.m_dMeasRadius),
                  2e-3 * std::fabs(k) + 1e-6) << n;
      EXPECT_NEAR(m.m_aFourier[3][n], k * m.RadialProfileDifference(n, m.m_dMeasRadius),
                  2e-3 * std::fabs(k) + 1e-6) << n;
      // clang-format on
    }
  }
}

TYPED_TEST(Machine2D, StraightComputationFollowsTheSeries) {
  auto& m = PutMachine<TypeParam>(this->doc, 6, 40, 0);
  this->doc.m_nResultCsys = 0;
  this->doc.m_dAccuracy = 1e-8;
  m.ResetResults();
  this->doc.OnStartComputation();
  const MachineHarmonics h(m.Geometry(), m.Poles());
  ASSERT_EQ(m.m_aResults[1].GetSize(), 41);
  for (long i = 0; i <= 40; i += 5) {
    const double y = -2 + 4.0 * i / 40, x = 25.3;
    const double phi = std::atan2(y, x);
    const MachineFieldValue v = MachineField(h, std::hypot(x, y), phi, 1e-10);
    // Cartesian components.
    EXPECT_NEAR(m.m_aResults[1][i], std::cos(phi) * v.dRadial - std::sin(phi) * v.dTangential,
                2e-8);
    EXPECT_NEAR(m.m_aResults[2][i], std::cos(phi) * v.dTangential + std::sin(phi) * v.dRadial,
                2e-8);
  }
  EXPECT_NEAR(m.m_dPathLength, 4.0, 1e-12);
}

TYPED_TEST(Machine2D, AGapTooThinForTheSeriesIsToldAfterTheComputation) {
  // An armature 1 um beyond the magnet: the reflections in it fall by less than a third over
  // the largest index, so no sum of the straight path settles. All 5 points (each short in both
  // components) are told in one message; the message follows the series' own verdict.
  auto& m = PutMachine<TypeParam>(this->doc, 4, 4, 0);
  m.m_dArmatureRadius = 25.001;
  m.m_dStartX = m.m_dEndX = 25.0003;
  m.m_dStartY = -0.003;
  m.m_dEndY = 0.003;
  this->doc.m_nResultCsys = 1;
  this->doc.m_dAccuracy = 1e-6;
  m.ResetResults();
  this->doc.OnStartComputation();
  const MachineHarmonics h(m.Geometry(), m.Poles());
  int nShort = 0;
  for (long i = 0; i <= 4; ++i) {
    const double y = -0.003 + 0.0015 * i;
    nShort += !MachineField(h, std::hypot(25.0003, y), std::atan2(y, 25.0003), 1e-6).bConverged;
  }
  EXPECT_EQ(nShort, 5);
  ASSERT_EQ(m.m_aResults[1].GetSize(), 5);
  EXPECT_EQ(
      this->ui.MessageTexts(),
      std::vector<CString>{"Attention, 5 field values did not reach the requested accuracy !"});
}

namespace {

// The motor of the worked example: r 20 mm, p 4, armature 50 mm, constant 100, 2 Ohm, 5 Nmm,
// 12 V; its curves' arrays sized.
void SetWorkedExampleMotor(CMachine2D& m) {
  m.m_nPoles = 4;
  m.m_dMeasRadius = 20;
  m.m_dArmatureLength = 50;
  m.m_dMotorConstant = 100;
  m.m_dResistance = 2;
  m.m_dFrictionTorque = 5;
  m.m_dVoltage = 12;
  for (CDoubleArray* a : {&m.m_aTorque, &m.m_aSpeed, &m.m_aCurrent, &m.m_aPower, &m.m_aEfficiency})
    a->SetSize(201);
}

}  // namespace

// The worked example: Ir = 180 T*deg and the motor above.
TYPED_TEST(Machine2D, MotorModelWorkedExample) {
  TypeParam m;
  SetWorkedExampleMotor(m);
  ASSERT_TRUE(m.EvaluateMotor(180));
  auto rel = [](double a, double e) { EXPECT_NEAR(a, e, std::fabs(e) * 6e-7); };  // 7 digits
  rel(m.m_dFluxPerPole, 7.853982e-4);
  rel(m.m_dTorqueConstant, 0.07853982);
  rel(m.m_dNoLoadCurrent, 0.06366198);
  rel(m.m_dNoLoadSpeed, 24.05907);
  rel(m.m_dMaxTorque, 466.2389);
  rel(m.m_dMaxPower, 17.62005);
  rel(m.m_aTorque[100], 233.1194);
  rel(m.m_aSpeed[100], 12.02954);
  rel(m.m_aCurrent[100], 3.031831);
  rel(m.m_aPower[100], 17.62005);
  rel(m.m_aEfficiency[100], 0.4843073);
  EXPECT_NEAR(m.m_aSpeed[200], 0, 1e-9);
  EXPECT_NEAR(m.m_aPower[200], 0, 1e-9);
  EXPECT_NEAR(m.m_aCurrent[200], 6, 1e-9);
  rel(m.m_dMaxEfficiency, 0.8045731);
  EXPECT_EQ(m.m_dMaxEfficiency, m.m_aEfficiency[19]);
  rel(m.m_aTorque[19], 44.29270);
  EXPECT_EQ(m.m_aPower[0], 0.0);
  EXPECT_EQ(m.m_aEfficiency[0], 0.0);
  // No radial field: no torque constant, nothing divided by it; every value stays 0.
  EXPECT_FALSE(m.EvaluateMotor(0.0));
  EXPECT_EQ(m.m_dTorqueConstant, 0.0);
  EXPECT_EQ(m.m_dNoLoadSpeed, 0.0);
  EXPECT_EQ(m.m_dMaxEfficiency, 0.0);
  for (long i = 0; i < 201; ++i) {
    EXPECT_EQ(m.m_aSpeed[i], 0.0);
    EXPECT_EQ(m.m_aCurrent[i], 0.0);
  }
}

// The worked example's motor with the frictional torque near and above the torque at standstill
// (1000 k U / R = 471.2389 Nmm): below it the characteristic runs from 0 to what the friction
// leaves, with speeds, powers and efficiencies of 0 and more and no efficiency above 1; at and
// above it the motor cannot turn: no characteristic, every motor result 0 but the flux per pole
// and the torque constant, which are the machine's.
TYPED_TEST(Machine2D, MotorModelEndsWhereFrictionTakesTheTorqueAtStandstill) {
  const double k = 0.07853982, standstill = 1000 * k * 12 / 2;
  for (double friction : {0.98 * standstill, 1.02 * standstill, 1e5, 1e6}) {
    SCOPED_TRACE(friction);
    TypeParam m;
    SetWorkedExampleMotor(m);
    m.m_dFrictionTorque = friction;
    const bool bTurns = friction < standstill;
    EXPECT_EQ(m.EvaluateMotor(180), bTurns);
    EXPECT_NEAR(m.m_dTorqueConstant, k, k * 6e-7);
    EXPECT_NEAR(m.m_dFluxPerPole, 7.853982e-4, 7.853982e-4 * 6e-7);
    EXPECT_EQ(m.m_noCharacteristic, bTurns ? CMachine2D::NoCharacteristic::kNone
                                           : CMachine2D::NoCharacteristic::kFrictionAtStandstill);
    if (bTurns) {
      EXPECT_NEAR(m.m_dMaxTorque, standstill - friction, 1e-6 * standstill);
      // The torque steps add up to the stall torque, short of rounding, where speed, power and
      // efficiency end at 0.
      EXPECT_NEAR(m.m_aTorque[200], m.m_dMaxTorque, 1e-12 * m.m_dMaxTorque);
      for (long i = 0; i < 201; ++i) {
        EXPECT_GE(m.m_aSpeed[i], -1e-12 * m.m_dNoLoadSpeed) << i;
        EXPECT_GE(m.m_aPower[i], -1e-12 * m.m_dMaxPower) << i;
        EXPECT_GE(m.m_aEfficiency[i], -1e-12) << i;
      }
      EXPECT_GT(m.m_dMaxEfficiency, 0.0);
      EXPECT_LE(m.m_dMaxEfficiency, 1.0);
      continue;
    }
    for (double v :
         {m.m_dMaxTorque, m.m_dMaxPower, m.m_dMaxEfficiency, m.m_dNoLoadSpeed, m.m_dNoLoadCurrent})
      EXPECT_EQ(v, 0.0);
    for (const CDoubleArray* a :
         {&m.m_aTorque, &m.m_aSpeed, &m.m_aCurrent, &m.m_aPower, &m.m_aEfficiency}) {
      ASSERT_EQ(a->GetSize(), 201);
      for (long i = 0; i < 201; ++i) EXPECT_EQ((*a)[i], 0.0);
    }
  }
}

// The motor model takes the radial component before the tilts: a computed machine gives the
// same flux in cylindrical and Cartesian results and with a tilted result frame.
TYPED_TEST(Machine2D, MotorFluxIsThatOfTheUntiltedRadialField) {
  double flux[3] = {};
  for (int c = 0; c < 3; ++c) {
    auto& m = PutMachine<TypeParam>(this->doc, 4, 90, 1);
    SetMotorData(m);
    this->doc.m_nResultCsys = c == 1 ? 0 : 1;
    this->doc.m_dTiltAlpha = c == 2 ? 30 : 0;
    this->doc.m_dTiltBeta = c == 2 ? 20 : 0;
    this->doc.m_dAccuracy = 1e-9;
    m.ResetResults();
    this->doc.OnStartComputation();
    flux[c] = m.m_dFluxPerPole;
    EXPECT_GT(m.m_dMaxEfficiency, 0.0);
  }
  EXPECT_GT(flux[0], 0.0);
  EXPECT_NEAR(flux[1], flux[0], 1e-6 * flux[0]);
  EXPECT_NEAR(flux[2], flux[0], 1e-6 * flux[0]);
  this->doc.m_dTiltAlpha = this->doc.m_dTiltBeta = 0;
}

namespace {

// Stores the document's magnet in format 33 and returns the bytes.
std::vector<unsigned char> Store(CMagnet& m, const CQuelix2EDoc& doc) {
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, doc.m_nPathType, doc.m_nResultCsys, 0, 0, 0);
  ar.Flush();
  return bytes;
}

}  // namespace

TYPED_TEST(Machine2D, RecordRoundTripAndFormats) {
  auto& m = PutMachine<TypeParam>(this->doc, 4, 90, 1);
  m.m_strDescription = "machine";
  SetMotorData(m);
  this->doc.m_nResultCsys = 1;
  m.ResetResults();
  this->doc.OnStartComputation();
  const std::vector<unsigned char> bytes = Store(m, this->doc);
  // 140 bytes of values, the description (1 + 7), three arrays of 2 + 361 * 8 bytes.
  EXPECT_EQ(bytes.size(), 140u + 8u + 3u * (2u + 361u * 8u));

  TypeParam loaded;
  loaded.m_aResults[3].SetSize(5);
  loaded.m_aResults[3][0] = 1.0;
  {
    std::vector<unsigned char> in = bytes;
    CArchive ar(in, CArchive::load);
    loaded.Archive(ar, 33, 1, 1, 0, 0, 0);
  }
  EXPECT_EQ(loaded.m_nPoles, 4);
  EXPECT_EQ(loaded.m_nPoints, 90u);
  EXPECT_EQ(loaded.m_dArmatureRadius, 26.0);
  EXPECT_EQ(loaded.m_strDescription, CString("machine"));
  EXPECT_EQ(loaded.m_bMotor, 1);
  EXPECT_EQ(loaded.m_aResults[1].Vector(), m.m_aResults[1].Vector());
  EXPECT_DOUBLE_EQ(loaded.m_dIntegral[0], m.m_dIntegral[0]);
  EXPECT_DOUBLE_EQ(loaded.m_dFluxPerPole, m.m_dFluxPerPole);
  EXPECT_DOUBLE_EQ(loaded.m_dDistortion[0], m.m_dDistortion[0]);
  // The record holds no path length and no B3: the circle's length, and B3 zero at every point
  // (the loaded magnet's B3 held something else before).
  EXPECT_DOUBLE_EQ(loaded.m_dPathLength, m.m_dPathLength);
  EXPECT_EQ(loaded.m_aResults[3].Vector(), std::vector<double>(361, 0.0));
  // Storing the loaded magnet gives the same bytes.
  EXPECT_EQ(Store(loaded, this->doc), bytes);

  // Format 25: no motor block (the record without its 44 bytes).
  {
    std::vector<unsigned char> old(bytes.begin(), bytes.begin() + 96 + 8);
    old.insert(old.end(), bytes.begin() + 148, bytes.end());
    TypeParam m25;
    CArchive ar(old, CArchive::load);
    m25.Archive(ar, 25, 1, 1, 0, 0, 0);
    EXPECT_EQ(m25.m_bMotor, 0);
    EXPECT_EQ(m25.m_dVoltage, 0.0);
    EXPECT_EQ(m25.m_aResults[2].Vector(), m.m_aResults[2].Vector());
  }
  // Formats 26 to 28 and 30 to 32 hold the record of format 33.
  for (int nVersion : {26, 27, 28, 30, 31, 32}) {
    std::vector<unsigned char> in = bytes;
    CArchive ar(in, CArchive::load);
    TypeParam other;
    other.Archive(ar, nVersion, 1, 1, 0, 0, 0);
    EXPECT_EQ(other.m_dArmatureLength, 50.0) << nVersion;
    EXPECT_EQ(other.m_aResults[2].Vector(), m.m_aResults[2].Vector()) << nVersion;
    EXPECT_EQ(Store(other, this->doc), bytes) << nVersion;
  }
  // Formats the record was never written in: refused before anything is read.
  for (int nVersion : {23, 24, 29, 34}) {
    std::vector<unsigned char> in = bytes;
    CArchive ar(in, CArchive::load);
    TypeParam other;
    EXPECT_THROW(other.Archive(ar, nVersion, 1, 1, 0, 0, 0), CArchiveException) << nVersion;
  }
}

// A record no input can make is refused with "Unexpected file format.": numbers that are not
// finite, and radii of no machine (both rotor kinds stay loadable).
TYPED_TEST(Machine2D, RecordsOfImpossibleNumbersAreRefused) {
  struct Case {
    const char* name;
    void (*change)(CMachine2D&);
    bool bRefused;
  };
  const Case cases[] = {
      {"inner rotor", [](CMachine2D&) {}, false},
      {"outer rotor", [](CMachine2D& m) { SetMachineValues(m, true); }, false},
      {"remanence NaN", [](CMachine2D& m) { m.m_dRemanence = NAN; }, true},
      {"permeability infinite", [](CMachine2D& m) { m.m_dPermeability = INFINITY; }, true},
      {"filling factor NaN", [](CMachine2D& m) { m.m_dFillingFactor = NAN; }, true},
      {"measuring radius infinite", [](CMachine2D& m) { m.m_dMeasRadius = INFINITY; }, true},
      {"start x NaN", [](CMachine2D& m) { m.m_dStartX = NAN; }, true},
      {"end y minus infinite", [](CMachine2D& m) { m.m_dEndY = -INFINITY; }, true},
      {"voltage NaN", [](CMachine2D& m) { m.m_dVoltage = NAN; }, true},
      {"armature length infinite", [](CMachine2D& m) { m.m_dArmatureLength = INFINITY; }, true},
      {"magnet radius NaN", [](CMachine2D& m) { m.m_dMagnetRadius = NAN; }, true},
      {"armature radius infinite", [](CMachine2D& m) { m.m_dArmatureRadius = INFINITY; }, true},
      {"rotor as large as the armature", [](CMachine2D& m) { m.m_dRotorRadius = 26; }, true},
      {"magnet inside the rotor", [](CMachine2D& m) { m.m_dMagnetRadius = 19; }, true},
      {"magnet beyond the armature", [](CMachine2D& m) { m.m_dMagnetRadius = 27; }, true},
      {"negative rotor radius", [](CMachine2D& m) { m.m_dRotorRadius = -20; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& m = PutMachine<TypeParam>(this->doc, 4, 6, 1);
    SetMotorData(m);
    c.change(m);
    std::vector<unsigned char> bytes = Store(m, this->doc);
    CArchive ar(bytes, CArchive::load);
    TypeParam loaded;
    if (c.bRefused) {
      try {
        loaded.Archive(ar, 33, 1, 1, 0, 0, 0);
        ADD_FAILURE() << "loaded";
      } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::generic);
      }
    } else {
      EXPECT_NO_THROW(loaded.Archive(ar, 33, 1, 1, 0, 0, 0));
    }
  }
}
