// Damaged records of the axially multipolar segments: every truncation of a valid record is
// refused, changed bytes load consistently or are refused, numbers that are not finite and sizes
// or pole angles no ring has are refused, also through the document file, which then leaves the
// open analysis as it was (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/segments/AxSeg/CAxSeg.h"
#include "support/CylinderTestSupport.h"

namespace {

TEST(AxSegRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  // clang-format off
  const std::vector<unsigned char> valid = CylinderRecord<CAxSeg>(
      {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 15, .dHeight = 10, .dMeasRadius = 20,
       .nPoles = 2, .nPoints = 6, .strDescription = "plate"},
      7, [](CAxSeg& m) {
        SetTwoSegmentPoles(m);
        m.m_bPlateTop = 1, m.m_dPlateDistance = 2, m.m_dForce = 12.5;
      });
  // clang-format on
  // The type's own part: the plate flags, the plate distance, the force, then the poles.
  const std::size_t plate = CylinderRecordTail(valid) + 4 + 4;
  const std::size_t force = plate + 8, poles = force + 8;
  ASSERT_EQ(RecordDouble(valid, plate), 2.0);
  ASSERT_EQ(RecordDouble(valid, force), 12.5);
  ASSERT_EQ(RecordDouble(valid, poles + 20 + 8), 300.0);
  std::vector<RecordNumber> numbers = CylinderRecordNumbers(valid);
  numbers.push_back({"plate distance", plate, {-1.0}});
  numbers.push_back({"force", force, {}});
  for (const RecordNumber& n : TwoSegmentPoleNumbers(poles)) numbers.push_back(n);
  CheckDamagedRecords<CAxSeg>(valid, {.numbers = numbers});
}

}  // namespace
