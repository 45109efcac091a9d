// The record of the circumferentially multipolar cylinder in the document file: round trip,
// every readable format written by hand, and damaged records refused without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/ScriptedUi.h"
#include "support/CylinderTestSupport.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Little-endian writers, independent of CArchive.
void Put(Bytes& b, const void* p, std::size_t n) {
  // Copies the value's bytes as they lie in memory, so the output is little-endian on a
  // little-endian host. Appending field by field also keeps struct padding out of the record.
  const auto* c = static_cast<const unsigned char*>(p);
  b.insert(b.end(), c, c + n);
}
void F64(Bytes& b, double v) { Put(b, &v, 8); }
void I32(Bytes& b, std::int32_t v) { Put(b, &v, 4); }
void U32(Bytes& b, std::uint32_t v) { Put(b, &v, 4); }
void U16(Bytes& b, std::uint16_t v) { Put(b, &v, 2); }
void Str(Bytes& b, const std::string& s) {
  // A single length byte serves for texts of up to 254 characters. The value 0xFF announces a
  // longer length field, which the damage test below writes by hand.
  b.push_back(static_cast<unsigned char>(s.size()));
  Put(b, s.data(), s.size());
}
// An array: 16-bit count (or 0xFFFF and a 32-bit count), then the doubles.
void Array(Bytes& b, const std::vector<double>& v) {
  // A count of exactly 0xFFFF must already take the long form, since that 16-bit value is the
  // marker for it.
  if (v.size() < 0xFFFF) {
    U16(b, static_cast<std::uint16_t>(v.size()));
  } else {
    U16(b, 0xFFFF);
    U32(b, static_cast<std::uint32_t>(v.size()));
  }
  for (double d : v) F64(b, d);
}

// The field of a computed ring, made up but smooth: four arrays of `size` values.
std::vector<std::vector<double>> Arrays(long size, bool circular) {
  std::vector<std::vector<double>> a(4, std::vector<double>(size));
  for (long i = 0; i < size; ++i) {
    // A circular path includes both 0 and 360 degrees, so the step divides by size - 1: 31 values
    // lie 12 degrees apart. A straight path advances by 0.5, so 101 values end at 50, the distance
    // between the end points in Record.
    const double x = circular ? 360.0 / (size - 1) * i : 0.5 * i;
    a[0][i] = x;
    a[1][i] = 0.3 * std::cos(0.07 * x);
    a[2][i] = -0.2 * std::sin(0.07 * x);
    a[3][i] = 0.01 * i;
  }
  return a;
}

// The defaults belong together: 6 poles with 5 points each need 6 * 5 + 1 = 31 values per array on
// a circle. The start and end points differ in z alone, from -20 to 30, which makes the straight
// path 50 long.
struct Record {
  double br = 1.25, ri = 4, ro = 9, h = 6, r = 11, z = 0.5;
  double s[3] = {12, -1, -20}, e[3] = {12, -1, 30};
  std::int32_t p = 6;
  std::uint32_t n = 5;
  std::string description = "ring A";
};

// The record as `format` lays it out, followed by the four arrays.
Bytes Write(int format, const Record& r, const std::vector<std::vector<double>>& arrays) {
  Bytes b;
  for (double v : {r.br, r.ri, r.ro, r.h, r.r, r.z}) F64(b, v);
  // From format 25 on the path's end points come before the pole and point counts. Format 24 has
  // the counts alone. The remaining branch, format 23, puts stored results between the two counts
  // and the path length after them.
  if (format >= 25) {
    for (double v : r.s) F64(b, v);
    for (double v : r.e) F64(b, v);
    I32(b, r.p);
    U32(b, r.n);
  } else if (format == 24) {
    I32(b, r.p);
    U32(b, r.n);
  } else {
    I32(b, r.p);
    // Made-up results that the arrays could not produce, so a loader that kept them instead of
    // evaluating the field would be noticed.
    for (double v : {7.0, 8.0, 9.0, 0.7, 0.8, 0.9}) F64(b, v);  // integrals and maxima
    U32(b, r.n);
    F64(b, 123.0);  // path length
  }
  Str(b, r.description);
  for (const auto& a : arrays) Array(b, a);
  return b;
}

class MuZylRecord : public ::testing::Test {
 protected:
  // The document is declared before the object that makes it active, and members are built in that
  // order and destroyed in reverse. The active pointer therefore never outlives the document it
  // refers to.
  MuZylRecord() : active(&doc) {}

  // Loads `bytes` with format `format` into `m`, as the document does.
  static void Load(CMuZyl& m, Bytes bytes, int format, int pathType, int csys = 1, double a = 0,
                   double b = 0, double g = 0) {
    // The bytes are taken by value, so reading cannot alter the caller's copy. Path type, result
    // system and tilt angles are not part of the record and have to be supplied with each load.
    CArchive ar(bytes, CArchive::load);
    m.Archive(ar, format, pathType, csys, a, b, g);
  }

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active;
  ScriptedUi ui;
};

}  // namespace

TEST_F(MuZylRecord, SavedAndOpenedAgainGivesTheSameMagnet) {
  for (int pathType : {1, 0}) {
    SCOPED_TRACE(pathType);
    doc.m_nPathType = pathType;
    doc.m_nResultCsys = 0;
    doc.m_dTiltAlpha = 12;
    doc.m_dAccuracy = 1e-3;
    CMuZyl* m = &PutCylinder<CMuZyl>(doc, {.dRemanence = -1.1,
                                           .dInnerRadius = 3,
                                           .dOuterRadius = 8,
                                           .dHeight = 5,
                                           .dMeasRadius = 10,
                                           .dMeasHeight = -2,
                                           .dStartX = 12,
                                           .dStartZ = -10,
                                           .dEndX = 12,
                                           .dEndZ = 10,
                                           .nPoles = 4,
                                           .nPoints = 12,
                                           .strDescription = "saved \xB0 ring"});
    // The document counts points over the whole path: 4 poles times 12 points on the circle, 12 on
    // the straight path. It is set before the results are reset and computed.
    doc.m_nPathPoints = pathType ? 48 : 12;
    m->ResetResults();
    doc.OnStartComputation();

    Bytes bytes;
    {
      // The inner block ends the storing archive's life before the bytes are read back.
      CArchive ar(bytes, CArchive::store);
      m->Archive(ar, 33, pathType, 0, 12, 0, 0);
    }
    CMuZyl back;
    Load(back, bytes, 33, pathType, 0, 12, 0, 0);
    // Exact equality is right here: doubles are stored in binary and come back bit for bit, and
    // the derived values are computed again from the same inputs.
    EXPECT_EQ(back.m_dRemanence, m->m_dRemanence);
    EXPECT_EQ(back.m_dInnerRadius, 3);
    EXPECT_EQ(back.m_dOuterRadius, 8);
    EXPECT_EQ(back.m_dHeight, 5);
    EXPECT_EQ(back.m_dMeasRadius, 10);
    EXPECT_EQ(back.m_dMeasHeight, -2);
    EXPECT_EQ(back.m_dStartX, m->m_dStartX);
    EXPECT_EQ(back.m_dEndZ, m->m_dEndZ);
    EXPECT_EQ(back.m_nPoles, 4);
    EXPECT_EQ(back.m_nPoints, 12u);
    EXPECT_EQ(back.m_strDescription, "saved \xB0 ring");
    EXPECT_EQ(back.m_nPathType, pathType);
    EXPECT_EQ(back.m_nResultCsys, 0);
    EXPECT_EQ(back.m_dTiltAlpha, 12);
    // Arrays 0 to 3 come from the file, the others are rebuilt to the same values.
    for (int a = 0; a < CMagnet::kResultArrays; ++a)
      EXPECT_EQ(back.m_aResults[a], m->m_aResults[a]) << a;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(back.m_aFourier[k], m->m_aFourier[k]) << k;
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(back.m_dIntegral[c], m->m_dIntegral[c]);
      EXPECT_EQ(back.m_dMaximum[c], m->m_dMaximum[c]);
      // Harmonic distortion is compared on the circular path and the wave numbers on the straight
      // one, since each belongs to one kind of path.
      if (pathType) {
        EXPECT_EQ(back.m_dDistortion[c], m->m_dDistortion[c]);
      }
    }
    EXPECT_EQ(back.m_dPathLength, m->m_dPathLength);
    if (!pathType) {
      EXPECT_EQ(back.m_aWaveNumbers, m->m_aWaveNumbers);
    }
  }
}

TEST_F(MuZylRecord, StoredLayoutIsTheNewestFormat) {
  CMuZyl m;
  const Record r;
  m.m_dRemanence = r.br;
  m.m_dInnerRadius = r.ri;
  m.m_dOuterRadius = r.ro;
  m.m_dHeight = r.h;
  m.m_dMeasRadius = r.r;
  m.m_dMeasHeight = r.z;
  m.m_dStartX = r.s[0];
  m.m_dStartY = r.s[1];
  m.m_dStartZ = r.s[2];
  m.m_dEndX = r.e[0];
  m.m_dEndY = r.e[1];
  m.m_dEndZ = r.e[2];
  m.m_nPoles = r.p;
  m.m_nPoints = r.n;
  m.m_strDescription = r.description;
  const auto arrays = Arrays(31, true);
  for (int a = 0; a < 4; ++a) m.m_aResults[a].Vector() = arrays[a];
  Bytes bytes;
  {
    CArchive ar(bytes, CArchive::store);
    m.Archive(ar, 33, 1, 1, 0, 0, 0);
  }
  // Compares byte by byte with the record written by hand. The round trip above would still pass
  // if saving and loading changed in the same way; this check would not.
  EXPECT_EQ(bytes, Write(33, r, arrays));
}

TEST_F(MuZylRecord, EveryReadableFormatLoads) {
  struct Case {
    int format;
    bool hasPath;
  };
  // Formats 23 and 24 have no end points, so those must stay at zero after loading. The others
  // share one layout and differ in the number passed.
  for (const Case c : {Case{23, false}, Case{24, false}, Case{25, true}, Case{28, true},
                       Case{30, true}, Case{33, true}}) {
    SCOPED_TRACE(c.format);
    const Record r;
    const auto arrays = Arrays(r.p * r.n + 1, true);
    CMuZyl m;
    Load(m, Write(c.format, r, arrays), c.format, 1, 1, 0, 3.5, 0);
    EXPECT_EQ(m.m_dRemanence, r.br);
    EXPECT_EQ(m.m_dOuterRadius, r.ro);
    EXPECT_EQ(m.m_dMeasHeight, r.z);
    EXPECT_EQ(m.m_nPoles, r.p);
    EXPECT_EQ(m.m_nPoints, r.n);
    EXPECT_EQ(m.m_strDescription, r.description);
    EXPECT_EQ(m.m_dStartX, c.hasPath ? r.s[0] : 0.0);
    EXPECT_EQ(m.m_dEndZ, c.hasPath ? r.e[2] : 0.0);
    EXPECT_EQ(m.m_dTiltBeta, 3.5);
    for (int a = 0; a < 4; ++a) EXPECT_EQ(m.m_aResults[a].Vector(), arrays[a]);
    // The stored integrals, maxima and path length of format 23 give way to the evaluation.
    EXPECT_DOUBLE_EQ(m.m_dPathLength, r.r * 6.283186);
    EXPECT_NE(m.m_dIntegral[0], 7.0);
    // The made-up x values make this rule visible: point 0 holds 0.3, while the largest later
    // value is about 0.2998 at 180 degrees. Including point 0 would change the result.
    double maximum = 0;  // point 0 is never compared
    for (std::size_t i = 1; i < arrays[1].size(); ++i)
      maximum = std::max(maximum, std::fabs(arrays[1][i]));
    EXPECT_EQ(m.m_dMaximum[0], maximum);
    EXPECT_EQ(m.m_aResults[CMagnet::kBSum].GetSize(), 31);
    EXPECT_EQ(m.m_aFourier[0].GetSize(), 6);  // cylindrical: N + 1
  }
  // A straight-path record: N + 1 values, the path length from its end points.
  Record line;
  // On a straight path the point count is for the whole path and is not multiplied by the poles,
  // so 100 gives 101 values and 100 / 2 + 1 = 51 wave numbers.
  line.n = 100;
  CMuZyl m;
  Load(m, Write(33, line, Arrays(101, false)), 33, 0);
  EXPECT_DOUBLE_EQ(m.m_dPathLength, 50.0);
  EXPECT_EQ(m.m_aWaveNumbers.GetSize(), 51);
}

TEST_F(MuZylRecord, UnknownFormatsAreRefusedBeforeAnythingIsRead) {
  const Record r;
  // 22 and 34 lie just outside the readable range, and 29 is a gap inside it, so a simple range
  // test would not be enough.
  for (int format : {29, 22, 5, 0, 34, 1000}) {
    SCOPED_TRACE(format);
    Bytes bytes = Write(33, r, Arrays(31, true));
    CArchive ar(bytes, CArchive::load);
    CMuZyl m;
    try {
      m.Archive(ar, format, 1, 1, 0, 0, 0);
      ADD_FAILURE() << "loaded";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
    }
    // The position and the untouched remanence together show that the format is checked before the
    // first field is read.
    EXPECT_EQ(ar.GetPosition(), 0u);
    EXPECT_EQ(m.m_dRemanence, 0.0);
  }
}

TEST_F(MuZylRecord, DamagedRecordsAreRefused) {
  struct Case {
    const char* name;
    std::int32_t p;
    std::uint32_t n;
    long size;  // values per array
    int pathType;
    std::size_t cut;  // bytes cut off the end (0: none)
  };
  // The first row has 5 * 6 + 1 = 31 values, so its length fits and the odd pole number is what is
  // wrong. On the straight path 5 points call for 6 values, not 31. The huge counts multiply to
  // 2^60, which would wrap to 0 in 32 bits.
  const Case cases[] = {
      {"odd poles", 5, 6, 31, 1, 0},
      {"no poles", 0, 6, 1, 1, 0},
      {"negative poles", -4, 6, 1, 1, 0},
      {"no points", 4, 0, 1, 1, 0},
      {"arrays shorter than the layout", 6, 5, 30, 1, 0},
      {"arrays longer than the layout", 6, 5, 32, 1, 0},
      {"circular counts on a straight path", 6, 5, 31, 0, 0},
      {"huge counts", 0x40000000, 0x40000000, 3, 1, 0},
      {"file ends in the arrays", 6, 5, 31, 1, 100},
      {"file ends in the record", 6, 5, 31, 1, 31 * 8 * 4 + 8 + 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record r;
    r.p = c.p;
    r.n = c.n;
    Bytes bytes = Write(33, r, Arrays(c.size, c.pathType != 0));
    // Erased, not resized: a resize here draws a false -Wstringop-overflow from GCC.
    bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(std::min(c.cut, bytes.size())),
                bytes.end());
    CMuZyl m;
    EXPECT_THROW(Load(m, bytes, 33, c.pathType), CArchiveException);
  }
  // An array count announcing more values than the file holds allocates nothing.
  Record r;
  // No arrays are written, so the marker and the 32-bit count appended next stand where the first
  // array's length is expected.
  Bytes bytes = Write(33, r, {});
  U16(bytes, 0xFFFF);
  U32(bytes, 0xFFFFFFFF);
  CMuZyl m;
  EXPECT_THROW(Load(m, bytes, 33, 1), CArchiveException);
  // A description longer than the rest of the file.
  Bytes text;
  for (int i = 0; i < 6; ++i) F64(text, 1.0);
  for (int i = 0; i < 6; ++i) F64(text, 0.0);
  I32(text, 4);
  U32(text, 4);
  // The length escalates in steps: 0xFF leads to a 16-bit field, 0xFFFF there leads to a 32-bit
  // one, and that announces 2^31 - 1 characters with nothing behind it.
  text.push_back(0xFF);
  U16(text, 0xFFFF);
  U32(text, 0x7FFFFFFF);
  EXPECT_THROW(Load(m, text, 33, 1), CArchiveException);
}

TEST_F(MuZylRecord, ThroughTheDocumentFile) {
  // Enter nothing by hand: the magnet as the input command leaves it, computed, saved, opened.
  doc.m_nPathType = 1;
  doc.m_dAccuracy = 1e-3;
  CMuZyl* m = &PutCylinder<CMuZyl>(doc, {.dRemanence = 1.0,
                                         .dInnerRadius = 2,
                                         .dOuterRadius = 6,
                                         .dHeight = 4,
                                         .dMeasRadius = 7,
                                         .nPoles = 6,
                                         .nPoints = 10});
  // 6 poles times 10 points, which gives the 61 values per array used in the offset calculation
  // below.
  doc.m_nPathPoints = 60;
  m->ResetResults();
  doc.OnStartComputation();
  const std::string path = ::testing::TempDir() + "muzyl-record.qlx";
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));

  CQuelix2EDoc other{CQuelix2EDoc::NoPersonalData{}};
  ASSERT_TRUE(other.OnOpenDocument(FilePath(path)));
  ASSERT_EQ(other.m_nMagnetType, 2);
  auto* back = dynamic_cast<CMuZyl*>(other.m_pMagnet);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(other.m_nPathPoints, 60u);
  for (int a = 0; a < CMagnet::kResultArrays; ++a)
    EXPECT_EQ(back->m_aResults[a], m->m_aResults[a]) << a;
  for (int c = 0; c < 4; ++c) EXPECT_EQ(back->m_dDistortion[c], m->m_dDistortion[c]);

  // The same file with the pole number made odd: refused, the open document untouched.
  std::vector<unsigned char> bytes;
  {
    CArchive ar(FilePath(path), CArchive::load);
    bytes.resize(static_cast<std::size_t>(ar.GetBytesLeft()));
    ar.Read(bytes.data(), bytes.size());
  }
  // p sits 4 + 4 bytes before the description (one length byte, empty text) and the arrays.
  const std::size_t arrays = bytes.size() - 4 * (2 + 61 * 8);
  // Counted from the end, because the record closes the file and the document's own data in front
  // of it has no length known here. The four arrays take 4 * (2 + 61 * 8) = 1960 bytes.
  const std::size_t poles = arrays - 1 - 4 - 4;
  std::int32_t p;
  std::memcpy(&p, &bytes[poles], 4);
  // Confirms that the offset really points at the pole number before the byte image is changed. If
  // the layout gains a field, the test stops here instead of damaging something else.
  ASSERT_EQ(p, 6);
  p = 5;
  std::memcpy(&bytes[poles], &p, 4);
  {
    CArchive ar(FilePath(path), CArchive::store);
    ar.Write(bytes.data(), bytes.size());
    ar.Close();
  }
  // The open must fail with a single message, and the document must still hold the same magnet
  // object with its 6 poles, so the new record may not replace the old magnet until it has been
  // read in full.
  EXPECT_FALSE(other.OnOpenDocument(FilePath(path)));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
  EXPECT_EQ(other.m_pMagnet, back);
  EXPECT_EQ(back->m_nPoles, 6);
}

namespace {

TEST(MuZylRecordDamage, TruncationsChangedBytesAndImpossibleNumbersThroughTheSharedCheck) {
  // Starts from a consistent record, with 31 = 6 * 5 + 1 values per array, so that the damage is
  // applied to something whose counts agree.
  const Bytes valid = Write(33, Record{}, Arrays(31, true));
  CheckDamagedRecords<CMuZyl>(valid, {.numbers = CylinderRecordNumbers(valid)});
}

}  // namespace
