// Damaged records of the Halbach cylinder: every truncation of a valid record is refused, changed
// bytes load consistently or are refused, numbers that are not finite and sizes no ring has are
// refused, also through the document file, which then leaves the open analysis as it was (run under
// AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/Halbach/CHalbach.h"
#include "platform/CArchive.h"
#include "support/CylinderTestSupport.h"

namespace {

std::vector<unsigned char> ValidRecord() {
  CHalbach m;
  m.m_dInnerRadius = 10, m.m_dOuterRadius = 20, m.m_dHeight = 10, m.m_dRemanence = 1.2;
  m.m_nPoles = 2, m.m_nPoints = 3, m.m_dMeasRadius = 5;
  m.m_bSegmented = 1, m.m_dSegmentsPerPole = 4;
  m.m_strDescription = "segmented";
  for (int a = 0; a < 4; ++a) {
    m.m_aResults[a].SetSize(7);
    for (long i = 0; i < 7; ++i) m.m_aResults[a][i] = a == 0 ? 60.0 * i : 0.1 * (i - 3) * a;
  }
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, 1, 1, 0, 0, 0);
  ar.Flush();
  return bytes;
}

TEST(HalbachRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  const std::vector<unsigned char> valid = ValidRecord();
  CheckDamagedRecords<CHalbach>(valid, {.numbers = CylinderRecordNumbers(valid)});
}

}  // namespace
