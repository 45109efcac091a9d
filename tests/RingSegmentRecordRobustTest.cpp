// Damaged records of the homogeneously and the radially multipolar segments: every truncation of
// a valid record is refused, changed bytes load consistently or are refused, numbers that are not
// finite and sizes or pole angles no ring has are refused, also through the document file (run
// under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/MSeg/CMSeg.h"
#include "magnets/RadSeg/CRadSeg.h"
#include "platform/CArchive.h"
#include "support/CylinderTestSupport.h"

namespace {

template <class Magnet>
std::vector<unsigned char> ValidRecord() {
  Magnet m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 15, m.m_dHeight = 10, m.m_dRemanence = 1.2;
  m.m_nPoles = 2, m.m_nPoints = 6, m.m_dMeasRadius = 20;
  m.m_aPoleStart[1] = 10, m.m_aPoleEnd[1] = 90, m.m_aPoleStart[2] = 120, m.m_aPoleEnd[2] = 300;
  m.m_strDescription = "poles";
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

template <class Magnet>
void CheckType() {
  const std::vector<unsigned char> valid = ValidRecord<Magnet>();
  // After the cylinder's head (12 numbers, p, N) and the description "poles" (a length byte and
  // 5 characters): the poles (start, end, polarity: 20 bytes each).
  const std::size_t poles = 12 * 8 + 4 + 4 + 1 + 5;
  ASSERT_EQ(RecordDouble(valid, poles + 20 + 8), 300.0);
  std::vector<RecordNumber> numbers = CylinderRecordNumbers(valid);
  numbers.push_back({"start of pole 1", poles, {-1.0, 90.0, 400.0}});
  numbers.push_back({"end of pole 1", poles + 8, {10.0, 121.0, 361.0}});
  numbers.push_back({"start of pole 2", poles + 20, {80.0, 300.0}});
  numbers.push_back({"end of pole 2", poles + 28, {120.0, 360.5}});
  CheckDamagedRecords<Magnet>(valid, {.numbers = numbers});
}

TEST(RingSegmentRecordRobust, HomogeneousSegments) { CheckType<CMSeg>(); }
TEST(RingSegmentRecordRobust, RadialSegments) { CheckType<CRadSeg>(); }

}  // namespace
