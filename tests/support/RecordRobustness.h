// Damaged records of a magnet type, one call per type: a valid record of the type is fed to a
// fresh magnet whole, cut short at every length, with bytes changed one at a time, and with
// each of its numbers made NaN, infinite or an impossible size; and a document file holding it,
// damaged the same way, is opened over another analysis.
//
//   CheckDamagedRecords<CMuZyl>(valid, {.numbers = CylinderRecordNumbers(valid)});
//
// Expected: the valid record loads consistently (result arrays the size of its own layout) on
// its path; every truncation is refused; a changed byte is refused or loads consistently;
// every listed number that is not finite, or that takes one of its impossible values, is
// refused; and the refused file leaves the open document's magnet as it was, with the message
// "Unexpected file format.". Refusal means an archive exception, never another error or a
// crash (the *RecordRobustTest programs run under AddressSanitizer too).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"
#include "magnets/common/PathComputation.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/RecordBytes.h"
#include "support/ScriptedUi.h"

// What loading a record into a fresh magnet gave.
enum class RecordLoad { kRefused, kConsistent, kInconsistent };

// A number (double) of a record that damage must not slip through.
struct RecordNumber {
  std::string name;
  std::size_t offset = 0;       // of its eight bytes in the record
  std::vector<double> refused;  // impossible values, besides NaN and both infinities
};

struct RecordDamage {
  std::vector<RecordNumber> numbers = {};
  // What else an accepted record must give (the type's own results); none when empty.
  std::function<bool(const CMagnet&)> loadedWell = {};
  int nPathType = 1;  // the path the record's result arrays are laid out for
  int nVersion = 33;  // the format the record is in
};

// The double at `offset` of `bytes` (little-endian, as the archive writes it) ...
inline double RecordDouble(const std::vector<unsigned char>& bytes, std::size_t offset) {
  double d;
  std::memcpy(&d, &bytes.at(offset + 7) - 7, sizeof d);
  return d;
}

// ... and `bytes` with it replaced.
inline std::vector<unsigned char> WithRecordDouble(std::vector<unsigned char> bytes,
                                                   std::size_t offset, double d) {
  std::memcpy(&bytes.at(offset + 7) - 7, &d, sizeof d);
  return bytes;
}

// The record `m` stores (format 33, circular path) once its first nArrays result arrays hold
// nValues made-up values each: the angles 0 .. 360 degrees, then small values about zero.
inline std::vector<unsigned char> StoredRecord(CMagnet& m, long nValues, int nArrays = 4) {
  for (int a = 0; a < nArrays; ++a) {
    m.m_aResults[a].SetSize(nValues);
    for (long i = 0; i < nValues; ++i)
      m.m_aResults[a][i] = a == 0 ? 360.0 / static_cast<double>(nValues - 1) * i
                                  : 0.1 * static_cast<double>(i - nValues / 2) * a;
  }
  return ArchivedRecord(m);
}

// Loads `bytes` into a fresh magnet of the class: refused with an archive exception, or accepted
// with result arrays that do (or do not) match its own layout.
template <class Magnet>
RecordLoad LoadRecordIntoFresh(std::vector<unsigned char> bytes, int nPathType, int nVersion = 33,
                               const std::function<bool(const CMagnet&)>& loadedWell = {}) {
  Magnet m;
  CArchive ar(bytes, CArchive::load);
  try {
    m.Archive(ar, nVersion, nPathType, 1, 0, 0, 0);
  } catch (const CArchiveException&) {
    return RecordLoad::kRefused;
  }
  const std::int64_t expected =
      ResultArraySize(LayoutOf<Magnet>(), nPathType, m.m_nPoints, m.m_nPoles);
  for (int a = 0; a < CMagnet::kResultArrays; ++a)
    if (m.m_aResults[a].GetSize() != expected) return RecordLoad::kInconsistent;
  if (loadedWell && !loadedWell(m)) return RecordLoad::kInconsistent;
  return RecordLoad::kConsistent;
}

namespace record_damage_detail {

inline std::vector<double> BadValues(const RecordNumber& n) {
  std::vector<double> values = {std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  values.insert(values.end(), n.refused.begin(), n.refused.end());
  return values;
}

// A document file holding the magnet loaded from `record` on the circular path: the file and
// the offset of the record in it (a document file ends with its magnet's record).
template <class Magnet>
std::vector<unsigned char> DocumentFileWith(const std::vector<unsigned char>& record, int nPathType,
                                            std::size_t& recordOffset) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  doc.m_nPathType = nPathType;
  auto* m = new Magnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Magnet::kTypeCode;
  std::vector<unsigned char> copy = record;
  CArchive in(copy, CArchive::load);
  m->Archive(in, 33, nPathType, doc.m_nResultCsys, doc.m_dTiltAlpha, doc.m_dTiltBeta,
             doc.m_dTiltGamma);
  doc.m_nPathPoints = static_cast<std::uint32_t>(
      FieldValueCount(LayoutOf<Magnet>(), nPathType, m->m_nPoints, m->m_nPoles));
  std::vector<unsigned char> file;
  {
    CArchive out(file, CArchive::store);
    doc.Serialize(out);
  }
  recordOffset = file.size() - record.size();
  return file;
}

}  // namespace record_damage_detail

template <class Magnet>
void CheckDamagedRecords(const std::vector<unsigned char>& valid, const RecordDamage& damage) {
  using namespace record_damage_detail;
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  const int v = damage.nVersion;
  const int path = damage.nPathType;
  const auto& well = damage.loadedWell;
  ASSERT_EQ(LoadRecordIntoFresh<Magnet>(valid, path, v, well), RecordLoad::kConsistent)
      << "the valid record";

  for (std::size_t n = 0; n < valid.size(); ++n)
    EXPECT_EQ(LoadRecordIntoFresh<Magnet>({valid.begin(), valid.begin() + n}, path, v, well),
              RecordLoad::kRefused)
        << "cut to " << n << " bytes";

  for (std::size_t i = 0; i < valid.size(); ++i)
    for (unsigned char b : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      std::vector<unsigned char> bytes = valid;
      bytes[i] = b;
      for (int nPathType : {0, 1})
        EXPECT_NE(LoadRecordIntoFresh<Magnet>(bytes, nPathType, v, well), RecordLoad::kInconsistent)
            << "byte " << i << " = " << int(b) << ", path type " << nPathType;
    }

  for (const RecordNumber& n : damage.numbers)
    for (double bad : BadValues(n))
      EXPECT_EQ(LoadRecordIntoFresh<Magnet>(WithRecordDouble(valid, n.offset, bad), path, v),
                RecordLoad::kRefused)
          << n.name << " = " << bad;

  // Through the document: the damaged file is refused and the open analysis stays.
  if (v != 33 || damage.numbers.empty()) return;
  std::size_t at = 0;
  const std::vector<unsigned char> file = DocumentFileWith<Magnet>(valid, path, at);
  ASSERT_TRUE(std::equal(valid.begin(), valid.end(), file.begin() + static_cast<long>(at)))
      << "the document file ends with the record";
  // One file per type: the robustness programs of the types run side by side.
  const std::string filePath =
      ::testing::TempDir() + "damaged-record-" + std::to_string(Magnet::kTypeCode) + ".qlx";
  {
    CArchive out(FilePath(filePath), CArchive::store);
    out.Write(file.data(), file.size());
    out.Close();
  }
  CQuelix2EDoc open(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(open.OnOpenDocument(FilePath(filePath)));
  CMagnet* const pShown = open.m_pMagnet;
  ASSERT_NE(pShown, nullptr);
  const double dRemanence = pShown->m_dRemanence;
  const CDoubleArray field = pShown->m_aResults[CMagnet::kB1];
  for (const RecordNumber& n : damage.numbers)
    for (double bad : BadValues(n)) {
      SCOPED_TRACE(n.name + " = " + std::to_string(bad));
      const std::vector<unsigned char> damaged = WithRecordDouble(file, at + n.offset, bad);
      {
        CArchive out(FilePath(filePath), CArchive::store);
        out.Write(damaged.data(), damaged.size());
        out.Close();
      }
      ScriptedUi ui;
      EXPECT_FALSE(open.OnOpenDocument(FilePath(filePath)));
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
      EXPECT_EQ(open.m_pMagnet, pShown);
      EXPECT_EQ(open.m_nMagnetType, Magnet::kTypeCode);
      EXPECT_EQ(pShown->m_dRemanence, dRemanence);
      EXPECT_EQ(pShown->m_aResults[CMagnet::kB1], field);
    }
}
