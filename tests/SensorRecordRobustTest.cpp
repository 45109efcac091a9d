// The sensor magnets' record: stored and loaded byte for byte (the same bytes for types 14 and
// 15 with the same values), and damaged records refused or loaded consistently: every
// truncation, changed bytes, numbers that are not finite, recesses that do not fit the body,
// also through the document file, which then leaves the open analysis as it was (run under
// AddressSanitizer too).
#include <gtest/gtest.h>

#include <vector>

#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "platform/CArchive.h"
#include "support/CylinderTestSupport.h"

namespace {

// Offsets in the record of ValidSensorRecord (description "ring": 5 bytes from 104).
constexpr std::size_t kFlags = 109, kRadii = 125, kHeights = 157;

template <class Magnet>
std::vector<unsigned char> ValidSensorRecord() {
  Magnet m;
  m.m_dOuterRadius = 5, m.m_dHeight = 4, m.m_dRemanence = 1.2;
  m.m_nPoints = 2, m.m_dMeasRadius = 7, m.m_dMeasHeight = 0.5;
  m.m_strDescription = "ring";
  const double r[4] = {1.5, 1.0, 2.0, 0.7}, h[4] = {1.0, 0.8, 1.2, 0.4};
  for (int k = 0; k < 4; ++k) m.m_bVol[k] = 1, m.m_dVolRadius[k] = r[k], m.m_dVolHeight[k] = h[k];
  return StoredRecord(m, 9);
}

template <class Magnet>
std::vector<RecordNumber> SensorRecordNumbers(const std::vector<unsigned char>& valid) {
  std::vector<RecordNumber> numbers = CylinderRecordNumbers(valid);
  // The inner radius is no size of this body: it may not leave it either.
  const double R = 5, H = 4;
  for (int k = 0; k < 4; ++k) {
    const std::string n = std::to_string(k + 1);
    numbers.push_back({"r" + n, kRadii + 8 * k, {0.0, -1.0, R + 0.5}});
    numbers.push_back({"h" + n, kHeights + 8 * k, {0.0, -1.0, H}});
  }
  return numbers;
}

template <class Magnet>
void CheckRecord() {
  const std::vector<unsigned char> valid = ValidSensorRecord<Magnet>();
  // Stored and loaded again: the same bytes.
  {
    Magnet m;
    std::vector<unsigned char> copy = valid;
    CArchive in(copy, CArchive::load);
    m.Archive(in, 24, 1, 1, 0, 0, 0);
    std::vector<unsigned char> again;
    CArchive out(again, CArchive::store);
    m.Archive(out, 33, 1, 1, 0, 0, 0);
    out.Flush();
    EXPECT_EQ(again, valid);
    EXPECT_EQ(m.m_aFourier[0].GetSize(), 5);  // orders 0 .. 2N rebuilt
  }
  CheckDamagedRecords<Magnet>(
      valid, {.numbers = SensorRecordNumbers<Magnet>(valid), .loadedWell = [](const CMagnet& m) {
                return (m.m_nPoles == 1 || m.m_nPoles == 2) && m.m_nPoints > 0;
              }});
}

TEST(SensorRecordRobust, EveryTypeWritesOneRecord) {
  EXPECT_EQ(ValidSensorRecord<CSensAx>(), ValidSensorRecord<CSensDi>());
  EXPECT_EQ(ValidSensorRecord<CSensAx>(), ValidSensorRecord<CSensAl>());
  const std::vector<unsigned char> valid = ValidSensorRecord<CSensAx>();
  ASSERT_EQ(valid[kFlags], 1);
  EXPECT_EQ(RecordDouble(valid, kRadii + 8 * 3), 0.7);
  EXPECT_EQ(RecordDouble(valid, kHeights), 1.0);
}

TEST(SensorRecordRobust, AxialDamagedRecordsAreRefusedOrLoadConsistently) {
  CheckRecord<CSensAx>();
}

TEST(SensorRecordRobust, AxialLateralDamagedRecordsAreRefusedOrLoadConsistently) {
  CheckRecord<CSensAl>();
}

TEST(SensorRecordRobust, DiametricalDamagedRecordsAreRefusedOrLoadConsistently) {
  CheckRecord<CSensDi>();
}

TEST(SensorRecordRobust, RecessesThatDoNotFitAreRefused) {
  struct Case {
    const char* name;
    std::size_t offset;
    int flag;  // a flag value instead of a double
    double value;
  };
  const Case cases[] = {
      {"an unticked recess with a size", 0, 0, 0},
      {"a flag of 2", kFlags + 4, 2, 0},
      {"bore and step on one face overlap", kRadii, -1, 4.5},
      {"the bores' depths exceed the height", kHeights + 16, -1, 3.5},
      {"steps' depths add up to the height", kHeights + 8, -1, 3.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned char> bytes = ValidSensorRecord<CSensAx>();
    if (c.flag >= 0)
      bytes[c.offset ? c.offset : kFlags] = static_cast<unsigned char>(c.flag);
    else
      bytes = WithRecordDouble(bytes, c.offset, c.value);
    EXPECT_EQ(LoadRecordIntoFresh<CSensAx>(bytes, 1, 33, {}), RecordLoad::kRefused);
  }
}

}  // namespace
