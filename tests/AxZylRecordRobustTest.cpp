// Damaged records of the axially multipolar cylinder: every truncation of a valid record is
// refused, changed bytes load consistently or are refused, numbers that are not finite and sizes no
// ring has are refused, also through the document file, which then leaves the open analysis as it
// was (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "support/CylinderTestSupport.h"

namespace {

TEST(AxZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  // clang-format off
  const std::vector<unsigned char> valid = CylinderRecord<CAxZyl>(
      {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 15, .dHeight = 10, .dMeasRadius = 20,
       .nPoles = 2, .nPoints = 3, .strDescription = "bearing"},
      7, [](CAxZyl& m) { m.m_bBearingTop = 1, m.m_dMutualDistance = 2, m.m_dForce = -12.5; });
  // clang-format on
  // The type's own part: the plate flags, the plate distance, the bearing flags, the mutual
  // distance and the force.
  const std::size_t plate = CylinderRecordTail(valid) + 4 + 4;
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
