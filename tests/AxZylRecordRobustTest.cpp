// Damaged records of the axially multipolar cylinder: every truncation and a sweep of changed
// bytes of a valid record are refused with an archive exception or loaded consistently, never
// a crash or an allocation the file could not fill (run under AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"

namespace {

std::vector<unsigned char> ValidRecord() {
  CAxZyl m;
  m.m_dInnerRadius = 5, m.m_dOuterRadius = 15, m.m_dHeight = 10, m.m_dRemanence = 1.2;
  m.m_nPoles = 2, m.m_nPoints = 3, m.m_dMeasRadius = 20;
  m.m_bBearingTop = 1, m.m_dMutualDistance = 2, m.m_dForce = -12.5;
  m.m_strDescription = "bearing";
  for (int a = 0; a < 4; ++a) {
    m.m_aResults[a].SetSize(7);
    for (long i = 0; i < 7; ++i) m.m_aResults[a][i] = a == 0 ? 60.0 * i : 0.1 * (i - 3) * a;
  }
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  m.Archive(ar, 33, 1, 1, 0, 0, 0);
  ar.Flush();
  return bytes;
}

// Loads `bytes` into a fresh magnet: true when accepted; a refusal must be an archive error.
bool Loads(std::vector<unsigned char> bytes, int nPathType) {
  CAxZyl m;
  CArchive ar(bytes, CArchive::load);
  try {
    m.Archive(ar, 33, nPathType, 1, 0, 0, 0);
  } catch (const CArchiveException&) {
    return false;
  }
  // An accepted record describes its own layout.
  const long expected = nPathType != 0 ? static_cast<long>(m.m_nPoles) * m.m_nPoints + 1
                                       : static_cast<long>(m.m_nPoints) + 1;
  EXPECT_EQ(m.m_aResults[CMagnet::kBSum].GetSize(), expected);
  return true;
}

TEST(AxZylRecordRobust, EveryTruncationIsRefused) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  const std::vector<unsigned char> valid = ValidRecord();
  ASSERT_TRUE(Loads(valid, 1));
  for (std::size_t n = 0; n < valid.size(); ++n)
    EXPECT_FALSE(Loads(std::vector<unsigned char>(valid.begin(), valid.begin() + n), 1)) << n;
}

TEST(AxZylRecordRobust, ChangedBytesNeverCrash) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  const std::vector<unsigned char> valid = ValidRecord();
  for (std::size_t i = 0; i < valid.size(); ++i) {
    for (unsigned char v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::vector<unsigned char> bytes = valid;
      bytes[i] = v;
      for (int nPathType : {0, 1}) Loads(bytes, nPathType);
    }
  }
}

}  // namespace
