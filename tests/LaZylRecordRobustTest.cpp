// Damaged records of the laterally multipolar cylinder: every truncation and a sweep of changed
// bytes of a valid record are refused with an archive exception or loaded consistently, never
// a crash or an allocation the file could not fill (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/LaZyl/CLaZyl.h"
#include "platform/CArchive.h"
#include "support/CylinderPageDraw.h"

namespace {

std::vector<unsigned char> ValidRecord() {
  CLaZyl m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 10, m.m_dHeight = 8, m.m_dRemanence = 1.2;
  m.m_nPoles = 4, m.m_nPoints = 2, m.m_dMeasRadius = 14;
  m.m_strDescription = "lateral";
  m.m_dDistortion = 0.5;
  for (int a = 0; a < 4; ++a) {
    m.m_aResults[a].SetSize(9);
    for (long i = 0; i < 9; ++i) m.m_aResults[a][i] = a == 0 ? 45.0 * i : 0.1 * (i - 3) * a;
  }
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, 1, 1, 0, 0, 0);
  ar.Flush();
  return bytes;
}

TEST(LaZylRecordRobust, DamagedRecordsAreRefusedOrLoadConsistently) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  const std::vector<unsigned char> valid = ValidRecord();
  ASSERT_EQ(LoadCylinderRecord<CLaZyl>(valid, 1), RecordLoad::kConsistent);
  for (std::size_t n = 0; n < valid.size(); ++n)
    EXPECT_EQ(LoadCylinderRecord<CLaZyl>({valid.begin(), valid.begin() + n}, 1),
              RecordLoad::kRefused)
        << n;
  for (std::size_t i = 0; i < valid.size(); ++i) {
    for (unsigned char v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::vector<unsigned char> bytes = valid;
      bytes[i] = v;
      for (int nPathType : {0, 1})
        EXPECT_NE(LoadCylinderRecord<CLaZyl>(bytes, nPathType), RecordLoad::kInconsistent)
            << i << " " << int(v);
    }
  }
}

}  // namespace
