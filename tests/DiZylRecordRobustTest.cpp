// Damaged records of the diametrical cylinder: every truncation of a valid record is refused,
// changed bytes load consistently or are refused, numbers that are not finite and sizes no ring has
// are refused, also through the document file, which then leaves the open analysis as it was (run
// under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "support/CylinderTestSupport.h"

namespace {

TEST(DiZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  // clang-format off
  const std::vector<unsigned char> valid = CylinderRecord<CDiZyl>(
      {.dRemanence = 1.2, .dInnerRadius = 4, .dOuterRadius = 9, .dHeight = 6, .dMeasRadius = 12,
       .nPoles = 2, .nPoints = 2, .strDescription = "ring"},
      9);
  // clang-format on
  // Loaded: two poles, the Fourier orders of the whole turn.
  const auto loadedWell = [](const CMagnet& m) {
    return m.m_nPoles == 2 && static_cast<const CDiZyl&>(m).m_aFourier[0].GetSize() ==
                                  2 * static_cast<long>(m.m_nPoints) + 1;
  };
  CheckDamagedRecords<CDiZyl>(valid,
                              {.numbers = CylinderRecordNumbers(valid), .loadedWell = loadedWell});
}

}  // namespace
