// Damaged records of the radially multipolar cylinder: every truncation of a valid record is
// refused, changed bytes load consistently or are refused, numbers that are not finite and sizes no
// ring has are refused, also through the document file, which then leaves the open analysis as it
// was (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "support/CylinderTestSupport.h"

namespace {

TEST(RadZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  // clang-format off
  const std::vector<unsigned char> valid = CylinderRecord<CRadZyl>(
      {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10, .dHeight = 8, .dMeasRadius = 14,
       .nPoles = 2, .nPoints = 3, .strDescription = "radial"},
      7);
  // clang-format on
  CheckDamagedRecords<CRadZyl>(valid, {.numbers = CylinderRecordNumbers(valid)});
}

}  // namespace
