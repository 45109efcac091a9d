// Damaged records of the axially multipolar cylinder: every truncation of a valid record is
// refused, changed bytes load consistently or are refused, numbers that are not finite and sizes no
// ring has are refused, also through the document file, which then leaves the open analysis as it
// was (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/AxZyl/CAxZyl.h"
#include "platform/CArchive.h"
#include "support/CylinderTestSupport.h"

namespace {

std::vector<unsigned char> ValidRecord() {
  CAxZyl m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 15, m.m_dHeight = 10, m.m_dRemanence = 1.2;
  m.m_nPoles = 2, m.m_nPoints = 3, m.m_dMeasRadius = 20;
  m.m_bBearingTop = 1, m.m_dMutualDistance = 2, m.m_dForce = -12.5;
  m.m_strDescription = "bearing";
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

TEST(AxZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  const std::vector<unsigned char> valid = ValidRecord();
  // After the cylinder's head (12 numbers, p, N) and the description "bearing" (a length byte
  // and 7 characters): the plate flags, the plate distance, the bearing flags, the mutual
  // distance and the force.
  const std::size_t plate = 12 * 8 + 4 + 4 + 1 + 7 + 4 + 4;
  const std::size_t mutual = plate + 8 + 4 + 4, force = mutual + 8;
  ASSERT_EQ(RecordDouble(valid, mutual), 2.0);
  ASSERT_EQ(RecordDouble(valid, force), -12.5);
  std::vector<RecordNumber> numbers = CylinderRecordNumbers(valid);
  numbers.push_back({"plate distance", plate, {}});
  numbers.push_back({"mutual distance", mutual, {}});
  numbers.push_back({"force", force, {}});
  CheckDamagedRecords<CAxZyl>(valid, {.numbers = numbers});
}

}  // namespace
