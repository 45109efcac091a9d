// Damaged records of the Halbach cylinder: every truncation of a valid record is refused, changed
// bytes load consistently or are refused, numbers that are not finite and sizes no ring has are
// refused, also through the document file, which then leaves the open analysis as it was (run under
// AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/cylinder/Halbach/CHalbach.h"
#include "support/CylinderTestSupport.h"

namespace {

TEST(HalbachRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  // clang-format off
  const std::vector<unsigned char> valid = CylinderRecord<CHalbach>(
      {.dRemanence = 1.2, .dInnerRadius = 10, .dOuterRadius = 20, .dHeight = 10, .dMeasRadius = 5,
       .nPoles = 2, .nPoints = 3, .strDescription = "segmented"},
      7, [](CHalbach& m) { m.m_bSegmented = 1, m.m_dSegmentsPerPole = 4; });
  // clang-format on
  CheckDamagedRecords<CHalbach>(valid, {.numbers = CylinderRecordNumbers(valid)});
}

}  // namespace
