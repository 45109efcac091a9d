// Damaged records of the laterally multipolar cylinder: every truncation of a valid record is
// refused, changed bytes load consistently or are refused, numbers that are not finite and sizes no
// ring has are refused, also through the document file, which then leaves the open analysis as it
// was (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "support/CylinderTestSupport.h"

namespace {

TEST(LaZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  // clang-format off
  const std::vector<unsigned char> valid = CylinderRecord<CLaZyl>(
      {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10, .dHeight = 8, .dMeasRadius = 14,
       .nPoles = 4, .nPoints = 2, .strDescription = "lateral"},
      9, [](CLaZyl& m) { m.m_dDistortion = 0.5; });
  // clang-format on
  CheckDamagedRecords<CLaZyl>(valid, {.numbers = CylinderRecordNumbers(valid)});
}

}  // namespace
