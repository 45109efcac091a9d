// Damaged records of both two-dimensional machines: every truncation of a valid record is
// refused with an archive exception, and a sweep of changed bytes (NaN and huge numbers,
// impossible counts, a set motor flag with damaged motor data among them) is refused or loads
// consistently, never a crash or an allocation the file could not fill (run under
// AddressSanitizer too).
#include <gtest/gtest.h>

#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "support/RecordRobustness.h"

namespace {

// What a loaded machine record must give besides arrays of its layout: an even pole count and
// the motor curves' 201 values.
bool MachineLoadedWell(const CMagnet& magnet) {
  const auto& m = static_cast<const CMachine2D&>(magnet);
  return m.m_nPoles >= 2 && m.m_nPoles % 2 == 0 && m.m_aEfficiency.GetSize() == kMotorCurvePoints;
}

template <class Magnet>
void SweepMachineRecord() {
  Magnet m;
  m.m_dRemanence = 1.1, m.m_dPermeability = 1.05, m.m_dFillingFactor = 0.8;
  m.m_nPoles = 2, m.m_nPoints = 2;
  m.m_dRotorRadius = 20, m.m_dMagnetRadius = 25, m.m_dArmatureRadius = 26, m.m_dMeasRadius = 25.5;
  m.m_bMotor = 1, m.m_dMotorConstant = 100, m.m_dResistance = 2, m.m_dFrictionTorque = 5;
  m.m_dVoltage = 12, m.m_dArmatureLength = 50;
  m.m_strDescription = "damaged";
  CheckDamagedRecords<Magnet>(StoredRecord(m, 5, 3), {.loadedWell = MachineLoadedWell});
}

}  // namespace

TEST(Machine2DRecordRobust, ParallelPoles) { SweepMachineRecord<CMu2D>(); }
TEST(Machine2DRecordRobust, RadialPoles) { SweepMachineRecord<CRad2D>(); }
