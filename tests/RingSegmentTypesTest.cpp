// The homogeneously (type 17) and the radially (type 12) multipolar segments as the document
// uses them: construction, the record of every format (format 33 byte for byte), refused records,
// the field function against the field model, the body, and the dialogs' control ids.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/MSeg/CMSegDlg.h"
#include "magnets/segments/MSeg/MSegField.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/segments/RadSeg/CRadSegDlg.h"
#include "magnets/segments/RadSeg/RadSegField.h"
#include "magnets/Registry.h"
#include "magnets/segments/SegmentInput.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/MagnetPageBench.h"
#include "support/SegmentTestSupport.h"

namespace {

// A record of an older format (no plate fields).
std::vector<unsigned char> RingOldRecord(int nFormat) { return SegmentOldRecord(nFormat, false); }

template <class Magnet>
class RingSegmentType : public ::testing::Test {};

using SegmentTypes = ::testing::Types<CMSeg, CRadSeg>;
TYPED_TEST_SUITE(RingSegmentType, SegmentTypes);

TYPED_TEST(RingSegmentType, ConstructorGivesTheDefaultPoleTableAndTheRegistryMakesIt) {
  TypeParam m;
  ASSERT_EQ(m.m_aPolarity.GetSize(), 9);
  EXPECT_EQ(m.m_aPolarity[0], 0);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(m.m_aPolarity[k], k % 2 == 1 ? 1 : -1);
  std::unique_ptr<CMagnet> made(CreateMagnetOfType(TypeParam::kTypeCode));
  EXPECT_NE(dynamic_cast<TypeParam*>(made.get()), nullptr);
}

TYPED_TEST(RingSegmentType, Format33IsWrittenFieldByFieldAndReadBack) {
  TypeParam m;
  m.m_dRemanence = 1.2, m.m_dInnerRadius = 5, m.m_dOuterRadius = 15, m.m_dHeight = 10;
  m.m_dMeasRadius = 20, m.m_dMeasHeight = 2, m.m_nPoles = 3, m.m_nPoints = 4;
  m.m_strDescription = "seg";
  SetSegmentExamplePoles(m);
  for (int a = 0; a < 4; ++a) {
    m.m_aResults[a].SetSize(5);
    for (long i = 0; i <= 4; ++i) m.m_aResults[a][i] = a == 0 ? 90.0 * i : a == 3 ? 0.1 * i : 0;
  }
  const std::vector<unsigned char> bytes = ArchivedRecord(m);

  RecordBytes want = SegmentExampleHead();
  PutSegmentExampleTail(want);
  EXPECT_EQ(bytes, want.b);

  TypeParam back;
  ASSERT_EQ(LoadCause(back, bytes, 33), -1);
  EXPECT_EQ(back.m_aPoleEnd[7], 22.0);
  EXPECT_EQ(back.m_aPolarity[2], -1);
  EXPECT_EQ(ArchivedRecord(back), bytes);
}

// Format 23 is the homogeneous segments' oldest; the radial segments start at 24.
TYPED_TEST(RingSegmentType, EveryFormatLoadsItsFieldsAndOthersAreRefused) {
  for (int nFormat : {23, 24, 25, 26, 27, 28, 30, 31, 32, 33}) {
    SCOPED_TRACE(nFormat);
    TypeParam m;
    const int cause = LoadCause(m, RingOldRecord(nFormat), nFormat);
    if (nFormat < TypeParam::kOldestRecordFormat) {
      EXPECT_EQ(cause, CArchiveException::badSchema);
      continue;
    }
    ASSERT_EQ(cause, -1);
    EXPECT_EQ(m.m_strDescription, "old");
    EXPECT_EQ(m.m_nPoles, 2);
    EXPECT_EQ(m.m_dStartX, nFormat >= 25 ? 1.0 : 0.0);
    // Formats before 27 hold no pole table: the constructor's stays.
    EXPECT_EQ(m.m_aPoleEnd[2], nFormat >= 27 ? 25.0 : 0.0);
    EXPECT_EQ(m.m_aPolarity[1], nFormat >= 27 ? -1 : 1);
    EXPECT_DOUBLE_EQ(m.m_dMaximum[2], 0.3 + 0.4);  // rebuilt from the arrays
  }
  ExpectFormatsRefused<TypeParam>(RingOldRecord(33), {22, 29, 34});
}

// The magnet's field function is its field model on the magnet's ring and poles (degrees
// turned to radians), with each polarity.
TYPED_TEST(RingSegmentType, FieldFunctionIsTheFieldModelOfTheMagnetsPoles) {
  TypeParam m;
  m.m_dRemanence = 1.1, m.m_dInnerRadius = 10, m.m_dOuterRadius = 20, m.m_dHeight = 8;
  m.m_nPoles = 2;
  m.m_aPoleStart[1] = 10, m.m_aPoleEnd[1] = 70, m.m_aPoleStart[2] = 100, m.m_aPoleEnd[2] = 250;
  SegmentedRing ring{10, 20, 8, 1.1, {}};
  ring.poles.nPoles = 2;
  const double rad = std::acos(-1.0) / 180;
  ring.poles.dStart[1] = 10 * rad, ring.poles.dEnd[1] = 70 * rad, ring.poles.dSign[1] = 1;
  ring.poles.dStart[2] = 100 * rad, ring.poles.dEnd[2] = 250 * rad, ring.poles.dSign[2] = -1;
  const ComponentField field = m.FieldFunction();
  for (int c = 0; c < 3; ++c) {
    const double want = TypeParam::kTypeCode == 17 ? MSegField(ring, 1e-8, c, 25, 0.4, 3)
                                                   : RadSegField(ring, 1e-8, c, 25, 0.4, 3);
    EXPECT_NEAR(field(c, 25, 0.4, 3, 1e-8), want, 1e-12) << c;
    EXPECT_NE(want, 0.0);
  }
}

// Start Computation on both paths fills arrays 1 to 3 with the field model at each path point (in
// cylindrical results at the point's angle), within the poles' share of the accuracy 1e-4 T.
TYPED_TEST(RingSegmentType, ComputationOnBothPathsGivesTheFieldAtEveryPoint) {
  for (bool bLinear : {false, true}) {
    SCOPED_TRACE(bLinear ? "line" : "circle");
    MagnetPageBench bench;
    TypeParam& m = bench.MakeCylinder<TypeParam>(bLinear, 1, 3, 12, true, [](TypeParam& t) {
      const double poles[4][2] = {{}, {0, 80}, {90, 150}, {180, 300}};
      for (int k = 1; k <= 3; ++k) t.m_aPoleStart[k] = poles[k][0], t.m_aPoleEnd[k] = poles[k][1];
    });
    const long N = m.m_nPoints;
    ASSERT_EQ(m.m_aResults[1].GetSize(), N + 1);
    const ComponentField field = m.FieldFunction();
    for (long j = 0; j <= N; ++j) {
      double r = m.m_dMeasRadius, phi = 2 * std::acos(-1.0) * j / N, z = m.m_dMeasHeight;
      if (bLinear) {  // start (-20, 12, 1) to end (20, 12, 1)
        const double x = -20 + 40.0 * j / N;
        r = std::hypot(x, 12.0), phi = std::atan2(12.0, x), z = 1;
      }
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(m.m_aResults[c + 1][j], field(c, r, phi, z, 1e-9), 3e-4) << j << " " << c;
    }
  }
}

// The checks of the input command with their messages, on both types' dialogs of both paths,
// from the valid segment entry (poles 0..90 N, 90..180 S; ring Ri 5, Ro 15, h 10).
template <class Dlg>
void CheckInput(const std::vector<InputCase<Dlg>>& cases) {
  ExpectSegmentInputChecks<Dlg>(cases, [](const Dlg& d) { return SegmentInputError<Dlg>(d, {}); });
}

template <class Circle, class Line>
void CheckBothPaths() {
  using namespace segment_texts;
  CheckInput<Circle>({
      {"valid", [](Circle&) {}, nullptr},
      {"radii equal", [](Circle& d) { d.m_dInnerRadius = 15; }, kRadii},
      {"inside", [](Circle& d) { d.m_dMeasRadius = 10; }, kInside},
      {"remanence", [](Circle& d) { d.m_dRemanence = 1e-7; }, kRemanence},
      {"pole without width", [](Circle& d) { d.m_dPoleEnd[1] = 90; }, kVolume},
      {"poles overlapping", [](Circle& d) { d.m_dPoleStart[1] = 80; }, kOrder},
      {"p truncated", [](Circle& d) { d.m_dPoleStart[1] = 80, d.m_dPoles = 1.9; }, nullptr},
  });
  CheckInput<Line>({
      {"valid", [](Line&) {}, nullptr},
      {"zero length", [](Line& d) { d.m_dEndX = -30; }, kZero},
      {"through the ring", [](Line& d) { d.m_dStartZ = d.m_dEndZ = 4; }, kWall},
      {"through a pole", [](Line& d) { d.m_dStartZ = d.m_dEndZ = 4, d.m_dStartY = d.m_dEndY = 10; },
       kWall},
      // Through the half turn the poles leave empty: the path meets no pole.
      {"through the gap of the poles",
       [](Line& d) { d.m_dStartZ = d.m_dEndZ = 0, d.m_dStartY = d.m_dEndY = -10; }, nullptr},
  });
}

TEST(RingSegmentInput, ChecksInOrderWithTheirMessages) {
  CheckBothPaths<CMSegDlg, CMSegCsys0Dlg>();
  CheckBothPaths<CRadSegDlg, CRadSegCsys0Dlg>();
}

// The control ids of both dialogs of both types, as the templates number them.
TEST(RingSegmentDialogs, ControlIdsOfTheTemplates) {
  const SegmentDialogIds mc = mseg_dlg::Ids(true), ml = mseg_dlg::Ids(false);
  const SegmentDialogIds rc = radseg_dlg::Ids(true), rl = radseg_dlg::Ids(false);
  EXPECT_EQ(mc.nPoles, 1486);
  EXPECT_EQ(mc.nMeasHeight, 1492);
  EXPECT_EQ(ml.nStartX, 1525);
  EXPECT_EQ(ml.nEndZ, 1530);
  EXPECT_EQ(rc.nPoles, 1348);
  EXPECT_EQ(rc.nMeasHeight, 1354);
  EXPECT_EQ(rl.nStartX, 1371);
  EXPECT_EQ(rl.nEndZ, 1376);
  const int mStart[8] = {1495, 1511, 1513, 1515, 1517, 1519, 1521, 1523};
  const int mNorth[8] = {1493, 1497, 1499, 1501, 1503, 1505, 1507, 1509};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(mc.nPoleStart[k], mStart[k]);
    EXPECT_EQ(mc.nPoleEnd[k], mStart[k] + 1);
    EXPECT_EQ(mc.nNorth[k], mNorth[k]);
    EXPECT_EQ(mc.nSouth[k], mNorth[k] + 1);
    EXPECT_EQ(rc.nPoleStart[k], 1355 + 2 * k);
    EXPECT_EQ(rc.nPoleEnd[k], 1356 + 2 * k);
    EXPECT_EQ(rc.nNorth[k], 1377 + 2 * k);
    EXPECT_EQ(rc.nSouth[k], 1378 + 2 * k);
  }
  CMSegDlg m;
  CRadSegCsys0Dlg r;
  EXPECT_EQ(m.m_nPolarity[1], 1);
  EXPECT_FALSE(r.IsCircular());
}

}  // namespace
