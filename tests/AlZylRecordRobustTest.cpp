// Damaged records of the axially lateral cylinder: every truncation of a valid record is
// refused, changed bytes load consistently or are refused, numbers that are not finite, sizes no
// ring has and a deformation outside 0 .. 1 are refused, also through the document file, which
// then leaves the open analysis as it was (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/AlZyl/CAlZyl.h"
#include "platform/CArchive.h"
#include "support/CylinderTestSupport.h"

namespace {

std::vector<unsigned char> ValidRecord() {
  CAlZyl m;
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

TEST(AlZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  const std::vector<unsigned char> valid = ValidRecord();
  // The deformation follows the head (12 numbers, p, N) and the description "lateral".
  const std::size_t deformation = 12 * 8 + 4 + 4 + 1 + 7;
  ASSERT_EQ(RecordDouble(valid, deformation), 0.5);
  std::vector<RecordNumber> numbers = CylinderRecordNumbers(valid);
  numbers.push_back({"deformation", deformation, {-0.1, 1.5}});
  CheckDamagedRecords<CAlZyl>(valid, {.numbers = numbers});
}

}  // namespace
