// Damaged records of the axially lateral cylinder: every truncation of a valid record is
// refused, changed bytes load consistently or are refused, numbers that are not finite, sizes no
// ring has and a deformation outside 0 .. 1 are refused, also through the document file, which
// then leaves the open analysis as it was (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "support/CylinderTestSupport.h"

namespace {

TEST(AlZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  // clang-format off
  const std::vector<unsigned char> valid = CylinderRecord<CAlZyl>(
      {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10, .dHeight = 8, .dMeasRadius = 14,
       .nPoles = 4, .nPoints = 2, .strDescription = "lateral"},
      9, [](CAlZyl& m) { m.m_dDistortion = 0.5; });
  // clang-format on
  const std::size_t deformation = CylinderRecordTail(valid);
  ASSERT_EQ(RecordDouble(valid, deformation), 0.5);
  std::vector<RecordNumber> numbers = CylinderRecordNumbers(valid);
  numbers.push_back({"deformation", deformation, {-0.1, 1.5}});
  CheckDamagedRecords<CAlZyl>(valid, {.numbers = numbers});
}

}  // namespace
