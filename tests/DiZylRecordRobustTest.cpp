// Damaged records of the diametrical cylinder: every truncation of a valid record is refused,
// changed bytes load consistently or are refused, numbers that are not finite and sizes no ring has
// are refused, also through the document file, which then leaves the open analysis as it was (run
// under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/DiZyl/CDiZyl.h"
#include "platform/CArchive.h"
#include "support/CylinderTestSupport.h"

namespace {

std::vector<unsigned char> ValidRecord() {
  CDiZyl m;
  m.m_dInnerRadius = 4, m.m_dOuterRadius = 9, m.m_dHeight = 6, m.m_dRemanence = 1.2;
  m.m_nPoints = 2, m.m_dMeasRadius = 12;
  m.m_strDescription = "ring";
  for (int a = 0; a < 4; ++a) {
    m.m_aResults[a].SetSize(9);
    for (long i = 0; i < 9; ++i) m.m_aResults[a][i] = a == 0 ? 45.0 * i : 0.1 * (i - 4) * a;
  }
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, 1, 1, 0, 0, 0);
  ar.Flush();
  return bytes;
}

TEST(DiZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  const std::vector<unsigned char> valid = ValidRecord();
  CheckDamagedRecords<CDiZyl>(valid, {.numbers = CylinderRecordNumbers(valid),
                                   .loadedWell = [](const CMagnet& m) {
                                     // Two poles, the Fourier orders of the whole turn.
                                     return m.m_nPoles == 2 &&
                                            static_cast<const CDiZyl&>(m).m_aFourier[0].GetSize() ==
                                                2 * static_cast<long>(m.m_nPoints) + 1;
                                   }});
}

}  // namespace
