// Damaged records of both two-dimensional machines: every truncation of a valid record is
// refused with an archive exception, and a sweep of changed bytes (NaN and huge numbers,
// impossible counts, a set motor flag with damaged motor data among them) is refused or loads
// consistently, never a crash or an allocation the file could not fill (run under
// AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "document/ActiveDocument.h"
#include "support/RecordRobustness.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Mu2D/CMu2D.h"
#include "magnets/Rad2D/CRad2D.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"

namespace {

template <class Magnet>
std::vector<unsigned char> ValidRecord() {
  Magnet m;
  m.m_dRemanence = 1.1, m.m_dPermeability = 1.05, m.m_dFillingFactor = 0.8;
  m.m_nPoles = 2, m.m_nPoints = 2;
  m.m_dRotorRadius = 20, m.m_dMagnetRadius = 25, m.m_dArmatureRadius = 26, m.m_dMeasRadius = 25.5;
  m.m_bMotor = 1, m.m_dMotorConstant = 100, m.m_dResistance = 2, m.m_dFrictionTorque = 5;
  m.m_dVoltage = 12, m.m_dArmatureLength = 50;
  m.m_strDescription = "damaged";
  for (int a = 0; a < 3; ++a) {
    m.m_aResults[a].SetSize(5);
    for (long i = 0; i < 5; ++i) m.m_aResults[a][i] = a == 0 ? 90.0 * i : 0.1 * (i - 2) * a;
  }
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, 1, 1, 0, 0, 0);
  ar.Flush();
  return bytes;
}

// What a loaded machine record must give besides arrays of its layout: an even pole count and
// the motor curves' 201 values.
bool MachineLoadedWell(const CMagnet& magnet) {
  const auto& m = static_cast<const CMachine2D&>(magnet);
  return m.m_nPoles >= 2 && m.m_nPoles % 2 == 0 && m.m_aEfficiency.GetSize() == kMotorCurvePoints;
}

template <class Magnet>
void SweepRecord() {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  CheckDamagedRecords<Magnet>(ValidRecord<Magnet>(), {.loadedWell = MachineLoadedWell});
}

}  // namespace

TEST(Machine2DRecordRobust, ParallelPoles) { SweepRecord<CMu2D>(); }
TEST(Machine2DRecordRobust, RadialPoles) { SweepRecord<CRad2D>(); }
