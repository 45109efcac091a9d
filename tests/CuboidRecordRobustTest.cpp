// Damaged records of both cuboid types: every truncation of a valid record is refused with an
// archive exception, and a sweep of changed bytes (NaN and huge numbers, impossible counts and
// flags among them) is refused or loads consistently, never a crash or an allocation the file
// could not fill (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "support/RecordRobustness.h"

namespace {

// What a loaded cuboid record must give besides arrays of its layout.
bool CuboidLoadedWell(const CMagnet& magnet) {
  const auto& m = static_cast<const CuboidMagnet&>(magnet);
  return m.m_nPoles >= 1 && m.m_dLengthY > 0 && m.m_dLengthZ > 0;
}

template <class Magnet>
void SweepCuboidRecord() {
  Magnet m;
  m.m_dRemanence = 1.1, m.m_nPoles = 2, m.m_nPoints = 4;
  m.m_dLengthX = 20, m.m_dLengthY = 6, m.m_dLengthZ = 4;
  m.m_dMeasRadius = 15, m.m_bPlateTop = 1, m.m_dPlateDistance = 1;
  m.m_strDescription = "damaged";
  if constexpr (requires { m.m_aPoleStart; }) {
    m.m_aPoleStart[1] = -10, m.m_aPoleEnd[1] = 0, m.m_aPoleStart[2] = 0, m.m_aPoleEnd[2] = 10;
  } else {
    m.m_dDeformation = 0.2;
  }
  CheckDamagedRecords<Magnet>(StoredRecord(m, 5), {.loadedWell = CuboidLoadedWell});
}

}  // namespace

TEST(CuboidRecordRobust, MultipolarCuboid) { SweepCuboidRecord<CLinSys>(); }

TEST(CuboidRecordRobust, SegmentedCuboid) { SweepCuboidRecord<CCubSeg>(); }
