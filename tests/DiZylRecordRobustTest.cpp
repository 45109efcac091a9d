// Damaged records of the diametrical cylinder: every truncation of a valid record and a sweep
// of changed bytes are refused with an archive exception or loaded with a consistent layout,
// never a crash (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"

namespace {

// A circular record of N = 2 (9 points) in format 33.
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

// True when `bytes` load into a fresh magnet; a refusal must be an archive error.
bool Loads(std::vector<unsigned char> bytes) {
  CDiZyl m;
  CArchive ar(bytes, CArchive::load);
  try {
    m.Archive(ar, 33, 1, 1, 0, 0, 0);
  } catch (const CArchiveException&) {
    return false;
  }
  EXPECT_EQ(m.m_nPoles, 2);
  EXPECT_EQ(m.m_aResults[CMagnet::kBSum].GetSize(), 4 * static_cast<long>(m.m_nPoints) + 1);
  EXPECT_EQ(m.m_aFourier[0].GetSize(), 2 * static_cast<long>(m.m_nPoints) + 1);
  return true;
}

TEST(DiZylRecordRobust, TruncatedAndChangedRecords) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  const std::vector<unsigned char> valid = ValidRecord();
  ASSERT_TRUE(Loads(valid));
  for (std::size_t n = 0; n < valid.size(); ++n)
    EXPECT_FALSE(Loads(std::vector<unsigned char>(valid.begin(), valid.begin() + n))) << n;
  for (std::size_t i = 0; i < valid.size(); ++i)
    for (unsigned char v : {0x00, 0x01, 0x7F, 0xFF}) {
      std::vector<unsigned char> changed = valid;
      changed[i] = v;
      Loads(changed);  // either way, no crash and a consistent layout
    }
}

}  // namespace
