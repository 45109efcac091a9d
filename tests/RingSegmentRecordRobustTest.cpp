// Damaged records of the homogeneously and the radially multipolar segments: every truncation of
// a valid record is refused, changed bytes load consistently or are refused, numbers that are not
// finite and sizes or pole angles no ring has are refused, also through the document file (run
// under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "support/CylinderTestSupport.h"

namespace {

template <class Magnet>
void CheckType() {
  // clang-format off
  const std::vector<unsigned char> valid = CylinderRecord<Magnet>(
      {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 15, .dHeight = 10, .dMeasRadius = 20,
       .nPoles = 2, .nPoints = 6, .strDescription = "poles"},
      7, SetTwoSegmentPoles<Magnet>);
  // clang-format on
  // The type's own part is its poles.
  const std::size_t poles = CylinderRecordTail(valid);
  ASSERT_EQ(RecordDouble(valid, poles + 20 + 8), 300.0);
  std::vector<RecordNumber> numbers = CylinderRecordNumbers(valid);
  for (const RecordNumber& n : TwoSegmentPoleNumbers(poles)) numbers.push_back(n);
  CheckDamagedRecords<Magnet>(valid, {.numbers = numbers});
}

TEST(RingSegmentRecordRobust, HomogeneousSegments) { CheckType<CMSeg>(); }
TEST(RingSegmentRecordRobust, RadialSegments) { CheckType<CRadSeg>(); }

}  // namespace
