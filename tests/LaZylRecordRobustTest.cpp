// Damaged records of the laterally multipolar cylinder: every truncation of a valid record is
// refused, changed bytes load consistently or are refused, numbers that are not finite and sizes no
// ring has are refused, also through the document file, which then leaves the open analysis as it
// was (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/LaZyl/CLaZyl.h"
#include "platform/CArchive.h"
#include "support/CylinderTestSupport.h"

namespace {

std::vector<unsigned char> ValidRecord() {
  CLaZyl m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8, m.m_dRemanence = 1.2;
  m.m_nPoles = 4, m.m_nPoints = 2, m.m_dMeasRadius = 14;
  m.m_strDescription = "lateral";
  m.m_dDistortion = 0.5;
  for (int a = 0; a < 4; ++a) {
    m.m_aResults[a].SetSize(9);
    for (long i = 0; i < 9; ++i) m.m_aResults[a][i] = a == 0 ? 45.0 * i : 0.1 * (i - 3) * a;
  }
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, 1, 1, 0, 0, 0);
  ar.Flush();
  return bytes;
}

TEST(LaZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  const std::vector<unsigned char> valid = ValidRecord();
  CheckDamagedRecords<CLaZyl>(valid, {.numbers = CylinderRecordNumbers(valid)});
}

}  // namespace
