// The Halbach cylinder as the document uses it: result layout, file record, computation on both
// paths (segmented and continuous), and the input command with every check and its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/Halbach/CHalbachDlg.h"
#include "magnets/cylinder/Halbach/HalbachInput.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderDocTest.h"
#include "support/DocumentTestSupport.h"
#include "support/PointNumbers.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"

namespace halbach_test {

using namespace halbach_dlg;
using namespace message_texts;

// Fixture for the document tests. Define puts a ring into the document through the inherited Put
// and hands back a reference to it, so a test can change the magnet directly and then reset, store
// or compute it through m_doc. Tests that go through the input command skip Define and start from
// an empty document instead.
class HalbachDocTest : public CylinderDocTest<CHalbach> {
 protected:
  // A ring Ri 10, Ro 20, h 10, Br 1.2, p poles of s segments, on the given path type.
  CHalbach& Define(int p, double s, int nPathType) {
    // clang-format off
    CHalbach& m = Put(nPathType, {.dRemanence = 1.2, .dInnerRadius = 10, .dOuterRadius = 20,
                                  .dHeight = 10, .dMeasRadius = 5, .dMeasHeight = 2,
                                  .dStartX = -30, .dStartZ = 8, .dEndX = 30, .dEndZ = 8,
                                  .nPoles = p});
    // clang-format on
    m.m_bSegmented = s > 0 ? 1 : 0;
    // The count is stored even when s is 0 and the ring is continuous. The flag alone decides
    // which kind of ring it is, so a test may put a different count here afterwards.
    m.m_dSegmentsPerPole = s;
    return m;
  }
};

std::vector<unsigned char> Store(CHalbach& m) { return OwnRecord(m); }

// Reads a record into m. The bytes are taken by value, so the caller's vector stays as it was and
// can be compared or cut later. An exception from Archive passes straight to the caller, which the
// tests of refused records rely on.
void Load(std::vector<unsigned char> bytes, CHalbach& m, int nPathType) {
  CArchive ar(bytes, CArchive::load);
  m.Archive(ar, 33, nPathType, 1, 0, 0, 0);
}

// ---- construction and reset -----------------------------------------------------------------

TEST(HalbachClass, ConstructorAndTypeTable) {
  CHalbach m;
  EXPECT_EQ(m.m_nPoles, 2);
  EXPECT_EQ(m.m_dRemanence, 0.0);
  // A new magnet is continuous but already holds a count of 1, so ticking the box later would
  // start from a value within 1 to 40.
  EXPECT_EQ(m.m_dSegmentsPerPole, 1.0);
  EXPECT_EQ(m.m_bSegmented, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(m.m_dIntegral[k] + m.m_dMaximum[k] + m.m_dDistortion[k], 0);
  // The factory returns a base pointer that the caller owns. Only the cast shows that type number
  // 9 yields this class, and the document file uses the same number to recreate the magnet.
  std::unique_ptr<CMagnet> made(CreateMagnetOfType(9));
  EXPECT_NE(dynamic_cast<CHalbach*>(made.get()), nullptr);
}

// Checks the array sizes and the coordinates ResetResults produces. On the circle m_nPoints counts
// the points of one pole, on a straight path those of the whole path.
TEST_F(HalbachDocTest, ResetLaysOutBothPaths) {
  struct Case {
    int p;
    unsigned n;
    int nPath, nCsys;
    long nResults, nFourier, nWave;
  };
  // Results hold one value more than there are steps: 4 poles of 90 points give 361, a straight
  // path of 101 points gives 102. Fourier arrays hold half the steps plus one, 360 / 2 + 1 = 181
  // or 101 / 2 + 1 = 51 in integer division, except on the circle with result system 1, where one
  // pole's points count: 90 + 1 = 91. Wave numbers on the circle hold 91 in both systems.
  const Case cases[] = {
      {2, 180, 1, 0, 361, 181, 181}, {2, 180, 1, 1, 361, 181, 181}, {4, 90, 1, 0, 361, 181, 91},
      {4, 90, 1, 1, 361, 91, 91},    {4, 100, 0, 0, 101, 51, 51},   {4, 101, 0, 1, 102, 51, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p << " " << c.n << " " << c.nPath << " " << c.nCsys);
    CHalbach& m = Define(c.p, 1, c.nPath);
    m_doc.m_nResultCsys = c.nCsys;
    m.m_nPoints = c.n;
    // From the origin to (30, 40, 0) the straight path is 50 long, a 3-4-5 triangle. The same end
    // point on a circular path must be cleared by the reset.
    m.m_dEndX = 30, m.m_dStartX = 0, m.m_dEndY = 40, m.m_dStartZ = m.m_dEndZ = 0;
    // An array longer than any expected size with a value left in it, as a longer earlier
    // calculation could leave. The reset has to bring it down to the new size with zeros
    // throughout.
    m.m_aFourier[3].SetSize(400);
    m.m_aFourier[3][300] = 5;
    m.ResetResults();
    EXPECT_EQ(m.m_nPathType, c.nPath);
    for (int a = 0; a < CMagnet::kResultArrays; ++a)
      EXPECT_EQ(m.m_aResults[a].GetSize(), c.nResults);
    for (int f = 0; f < 8; ++f) EXPECT_EQ(m.m_aFourier[f].GetSize(), c.nFourier);
    EXPECT_EQ(m.m_aWaveNumbers.GetSize(), c.nWave);
    for (long i = 0; i < m.m_aFourier[3].GetSize(); ++i) EXPECT_EQ(m.m_aFourier[3][i], 0.0);
    if (c.nPath == 1) {
      // 360 steps around the circle make one degree each. The last index repeats the starting
      // point as 360, which closes the curve.
      EXPECT_DOUBLE_EQ(m.m_aResults[0][1], 1.0);
      EXPECT_DOUBLE_EQ(m.m_aResults[0][360], 360.0);
      // The length is built on 6.283186, not on 2 pi at full precision. EXPECT_DOUBLE_EQ allows
      // only a few units in the last place, so a more exact constant in the code would fail here.
      EXPECT_DOUBLE_EQ(m.m_dPathLength, 6.283186 * 5);
      EXPECT_EQ(m.m_dEndY, 0.0);  // the circle holds no straight path
    } else {
      EXPECT_DOUBLE_EQ(m.m_dPathLength, 50.0);
      EXPECT_DOUBLE_EQ(m.m_aResults[0][c.n], 50.0);
      EXPECT_EQ(m.m_dMeasRadius, 5.0);
    }
  }
}

// ---- file record ----------------------------------------------------------------------------

TEST_F(HalbachDocTest, RecordLayoutAndRoundTripOfAComputedMagnet) {
  CHalbach& m = Define(4, 2, 1);
  // The document's count must equal poles times points per pole, here 4 * 10 = 40.
  m_doc.m_nPathPoints = 40;
  m_doc.m_dAccuracy = 1e-5;
  m.m_nPoints = 10;
  // Longer than a one-byte length can express, which forces the long form of the string in the
  // record.
  m.m_strDescription = std::string(300, 'd');
  m.ResetResults();
  {
    ScriptedUi ui;
    ProgressRecorder progress;
    ComputeOnDocumentPath(m_doc);
  }
  const std::vector<unsigned char> bytes = Store(m);
  // 116 bytes of fields, then the long description: 0xFF and the 16-bit length 300.
  std::int32_t p = 0, flag = 0;
  std::uint32_t n = 0;
  double s = 0;
  // The fields are copied out with memcpy because the double at offset 108 is not aligned to 8
  // bytes. Offsets 96, 100, 104 and 108 with sizes 4, 4, 4 and 8 end at 116, where the description
  // starts. Moving a field would make existing files unreadable.
  std::memcpy(&p, &bytes[96], 4);
  std::memcpy(&n, &bytes[100], 4);
  std::memcpy(&flag, &bytes[104], 4);
  std::memcpy(&s, &bytes[108], 8);
  EXPECT_EQ(p, 4);
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(s, 2.0);
  EXPECT_EQ(bytes[116], 0xFF);
  // The length is stored low byte first: 0x2C + (0x01 << 8) = 44 + 256 = 300.
  EXPECT_EQ(bytes[117] | (bytes[118] << 8), 300);

  CHalbach l;
  Load(bytes, l, 1);
  EXPECT_EQ(l.m_strDescription, m.m_strDescription);
  EXPECT_EQ(l.m_bSegmented, 1);
  EXPECT_EQ(l.m_dSegmentsPerPole, 2.0);
  EXPECT_EQ(l.m_dMeasHeight, 2.0);
  // Exact equality is right here: the record holds the doubles in binary, so nothing is rounded on
  // the way.
  for (int a = 0; a < CMagnet::kResultArrays; ++a) EXPECT_EQ(l.m_aResults[a], m.m_aResults[a]) << a;
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(l.m_dIntegral[k], m.m_dIntegral[k]);
    EXPECT_EQ(l.m_dMaximum[k], m.m_dMaximum[k]);
  }
  for (int f = 0; f < 8; ++f) EXPECT_EQ(l.m_aFourier[f], m.m_aFourier[f]);
  // Storing the loaded magnet again must give the same bytes, which also covers the fields not
  // compared one by one above.
  EXPECT_EQ(Store(l), bytes);

  // Through the document file: type 9 comes back as a Halbach cylinder with its layout.
  const auto loaded = SavedAndOpened("halbach.qlx");
  // This pointer is borrowed from the loaded document and is valid only while `loaded` lives.
  const auto* d = dynamic_cast<const CHalbach*>(loaded->m_pMagnet);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(loaded->m_nMagnetType, 9);
  EXPECT_EQ(loaded->m_nPathPoints, 40u);
  EXPECT_EQ(d->m_aResults[4], m.m_aResults[4]);
}

// Storing does not check the values, so a bad record can be made simply by storing a bad magnet;
// the refusal comes on loading. The limits probed are an even pole count from 2 to 120 and, for a
// segmented ring, 1 to 40 segments.
TEST_F(HalbachDocTest, RecordsThatCannotDescribeTheMagnetAreRefused) {
  struct Case {
    const char* name;
    int p;
    int flag;
    double s;
  };
  // clang-format off
  const Case cases[] = {{"odd poles", 3, 1, 1}, {"no poles", 0, 1, 1}, {"122 poles", 122, 1, 1},
                        {"no segments", 4, 1, 0}, {"41 segments", 4, 1, 41},
                        {"NaN segments", 4, 1, NAN}};
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CHalbach& m = Define(4, 1, 1);
    m.m_nPoints = 10;
    m_doc.m_nPathPoints = 40;
    m.ResetResults();
    // The bad values go in after the reset, so the results are still laid out for a valid ring of
    // 4 poles.
    m.m_nPoles = c.p;
    m.m_bSegmented = c.flag;
    // NaN compares false with both limits, so a check written as "below 1 or above 40" would let
    // it through. The loader has to test that the value lies inside the range.
    m.m_dSegmentsPerPole = c.s;
    const std::vector<unsigned char> bytes = Store(m);
    CHalbach l;
    EXPECT_THROW(Load(bytes, l, 1), CArchiveException);
  }
  // A continuous magnet keeps whatever its disabled segment field held.
  CHalbach& m = Define(4, 0, 1);
  // 55 would be refused in a segmented ring. The limit applies only while the flag is set, so
  // loading must neither throw nor change the number.
  m.m_dSegmentsPerPole = 55;
  m.m_nPoints = 10;
  m.ResetResults();
  CHalbach l;
  EXPECT_NO_THROW(Load(Store(m), l, 1));
  EXPECT_EQ(l.m_dSegmentsPerPole, 55.0);
  // A record cut short.
  std::vector<unsigned char> cut = Store(m);
  // 100 bytes end just behind the pole number at 96 to 99, so the archive runs out at the point
  // count.
  cut.resize(100);
  CHalbach l2;
  EXPECT_THROW(Load(cut, l2, 1), CArchiveException);
}

// ---- computation ----------------------------------------------------------------------------

TEST_F(HalbachDocTest, CircularComputationIntegratesOnePitchAndMirrorsTheOthers) {
  // With 4 poles and 40 steps one pole spans indices 0 to 10, 9 degrees a step. Those points are
  // integrated directly and must equal the field function exactly, given the same accuracy. Index
  // 13 lies at 117 degrees in the second pole and is derived by symmetry, so it is compared with a
  // finer direct calculation within a tolerance.
  CHalbach& m = Define(4, 2, 1);
  ProgressRecorder progress;
  ComputeWithoutMessages(m, 40, 10, 1e-6, progress);
  ASSERT_EQ(m.m_aResults[1].GetSize(), 41);
  const HalbachGeometry g = m.Geometry();
  for (long i : {0L, 3L, 10L})
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(m.m_aResults[1 + c][i], HalbachSegmentField(g, 1e-6, c, 5, 2 * kPi * i / 40, 2));
  // Computed directly, a point of the second pole agrees with its mirrored value.
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(m.m_aResults[1 + c][13], HalbachSegmentField(g, 1e-8, c, 5, 2 * kPi * 13 / 40, 2),
                1e-5);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][40], 360.0);
  EXPECT_EQ(progress.m_nUpper, 60);
  // The highest position reported equals the upper limit, so the progress display ends full and is
  // not overrun.
  EXPECT_EQ(*std::max_element(progress.m_positions.begin(), progress.m_positions.end()), 60);
  EXPECT_GT(m.m_dMaximum[3], 0.0);
}

TEST_F(HalbachDocTest, ContinuousMagnetIsComputedWithoutItsSegmentField) {
  CHalbach& m = Define(4, 0, 0);
  m.m_dSegmentsPerPole = 0;  // a new magnet entered with the box clear
  // Six steps over the path from x = -30 to 30 are 10 each, which puts point 1 at x = -20.
  m_doc.m_nPathPoints = 6;
  m_doc.m_nResultCsys = 1;
  m.m_nPoints = 6;
  m.ResetResults();
  ScriptedUi ui;
  ProgressRecorder progress;
  ComputeOnDocumentPath(m_doc);
  // Point 1 lies at x = -20 on the path along x at height 8: azimuth pi, a pole boundary,
  // where only the tangential component is left; at the outer wall's radius above the magnet,
  // on no wall, it is computed where it is.
  const HalbachGeometry g = m.Geometry();
  EXPECT_TRUE(g.bContinuous);
  for (int c = 0; c < 3; ++c)
    EXPECT_EQ(m.m_aResults[1 + c][1], HalbachContinuousField(g, m_doc.m_dAccuracy, c, 20, kPi, 8));
  // Keeps the comparison above from passing merely because both sides are zero.
  EXPECT_GT(std::fabs(m.m_aResults[2][1]), 1e-3);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][6], 60.0);
}

// ---- input command --------------------------------------------------------------------------

struct Entry {
  int id;
  CString text;
};

// Builds a script that fills the dialog and presses OK. The entries are captured by copy because
// the script runs later, when the command opens the dialog. nCheck of -1 leaves the segment box
// alone, 0 clears it and 1 ticks it. The box is set after the texts, so a segment count is entered
// even while its field is still disabled.
ScriptedUi::DialogScript Enter(std::vector<Entry> entries, int nCheck = -1) {
  return [entries, nCheck](DialogSession& s) {
    for (const Entry& e : entries) s.SetText(e.id, e.text);
    if (nCheck >= 0) s.SetCheck(kSegmented, nCheck == 1);
    s.PressOk();
  };
}

// Refused input brings the dialog up again, so a test of a refusal has to queue this second script
// to end the command.
ScriptedUi::DialogScript CancelAgain() {
  return [](DialogSession& s) { s.PressCancel(); };
}

// Entries for the circular dialog. Outer radius 30 and height 10 are fixed, which puts the end
// faces at z = 5 and -5; the defaults give a valid continuous ring of 4 poles.
std::vector<Entry> CircleValues(const char* r, const char* z, const char* p = "4",
                                const char* Ri = "20", const char* Br = "1.2",
                                const char* segs = "0") {
  // clang-format off
  return {{kPoles, p},      {kInnerRadius, Ri}, {kOuterRadius, "30"},   {kHeight, "10"},
          {kRemanence, Br}, {kMeasRadius, r},   {kMeasHeight, z}, {kSegmentsPerPole, segs}};
  // clang-format on
}

// Probes each check just at its limit. At radius 25, between the walls, z = 5 lies on the end face
// and is refused while 5.000001 passes. 36 poles pass silently, 38 only warn. That warning comes
// before the segment check and does not stop it, so 38 poles with 41 segments show both messages.
TEST_F(HalbachDocTest, EveryCircularCheckWithItsMessage) {
  m_doc.m_nPathType = 1;
  // The texts are compared character by character, spelling included. The pole warning of the
  // straight dialog is worded slightly differently, so the two tests cannot share one constant.
  const char* kSegs = "For no. of segements per pole please enter a figure between 1 and 40 !";
  const char* kMany =
      "Attention, with large numper of poles calculations can be slow, use segmented poles in that "
      "case !";
  struct Case {
    const char* name;
    std::vector<Entry> values;
    int nCheck;
    std::vector<CString> messages;  // shown in this order
    bool bAccepted;
  };
  // clang-format off
  const Case cases[] = {
      {"radii", CircleValues("10", "0", "4", "30"), -1,
       {kRadii}, false},
      {"inner wall", CircleValues("20", "0"), -1, {kSurface}, false},
      {"outer wall", CircleValues("30", "4"), -1,
       {kOuterSurface}, false},
      {"end face", CircleValues("25", "5"), -1, {kSurface}, false},
      {"just above the face", CircleValues("25", "5.000001"), -1, {}, true},
      {"odd poles", CircleValues("10", "0", "3"), -1,
       {"Error, magnet must have even and full number of poles !!!"}, false},
      {"remanence", CircleValues("10", "0", "4", "20", "0.0000009"), -1,
       {kRemanenceMessage}, false},
      {"38 poles warn", CircleValues("10", "0", "38"), -1, {kMany}, true},
      {"36 poles", CircleValues("10", "0", "36"), -1, {}, true},
      {"0 segments", CircleValues("10", "0", "4", "20", "1.2", "0"), 1, {kSegs}, false},
      {"41 segments", CircleValues("10", "0", "4", "20", "1.2", "41"), 1, {kSegs}, false},
      {"38 poles, 41 segments", CircleValues("10", "0", "38", "20", "1.2", "41"), 1,
       {kMany, kSegs}, false},
      {"40 segments", CircleValues("10", "0", "4", "20", "1.2", "40"), 1, {}, true},
      {"box clear, 55", CircleValues("10", "0", "4", "20", "1.2", "55"), 0, {}, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a magnet, so a magnet found afterwards can only come from this
    // input.
    m_doc.DeleteContents();
    ScriptedUi ui;
    ui.QueueDialog(Enter(c.values, c.nCheck));
    if (!c.bAccepted) ui.QueueDialog(CancelAgain());
    OnHalbachCylinder(m_doc);
    EXPECT_EQ(ui.MessageTexts(), c.messages);
    EXPECT_EQ(m_doc.m_pMagnet != nullptr, c.bAccepted);
    // An accepted input shows the dialog once, a refused one a second time for the cancel.
    EXPECT_EQ(ui.DialogsShown().size(), c.bAccepted ? 1u : 2u);
  }
}

TEST_F(HalbachDocTest, NewCircularMagnetAndTheFitOfAnExistingOne) {
  m_doc.m_nPathType = 1;
  ScriptedUi ui;
  ui.QueueDialog(Enter(CircleValues("10", "0", "4")));
  OnHalbachCylinder(m_doc);
  // The document keeps ownership. The loop below goes on using this pointer, so the command has to
  // change the existing magnet in place and not replace it.
  auto* m = dynamic_cast<CHalbach*>(m_doc.m_pMagnet);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m_doc.m_nMagnetType, 9);
  EXPECT_EQ(m->m_nPoles, 4);
  // The poles are truncated before the layout: 360 / 4 points per pole.
  EXPECT_EQ(m_doc.m_nPathPoints, 360u);
  EXPECT_EQ(m->m_nPoints, 90u);
  EXPECT_EQ(m->m_bSegmented, 0);
  EXPECT_EQ(m->m_dSegmentsPerPole, 0.0);
  EXPECT_EQ(m->m_aResults[0].GetSize(), 361);
  EXPECT_TRUE(ui.MessageTexts().empty());

  // The point count is fitted to a whole number per pole. 360 / 14 is cut to 25, giving 25 * 14 =
  // 350. 200 points for 120 poles would be cut to 1 per pole, but the result is 2 per pole, 240. A
  // null message means that the count already fits.
  struct Fit {
    const char* poles;
    unsigned before, after;
    const char* message;
  };
  for (const Fit& f :
       {Fit{"14", 360, 350, "Number of field values changed to 350 to fit to pole pattern !"},
        Fit{"120", 200, 240, "Number of field values changed to 240 to fit to pole pattern !"},
        Fit{"4", 360, 360, nullptr}}) {
    SCOPED_TRACE(f.poles);
    // One ScriptedUi serves all the rounds, so messages of the previous one must be dropped first.
    ui.ClearMessages();
    m_doc.m_nPathPoints = f.before;
    ui.QueueDialog([&](DialogSession& s) {
      // Prefilled from the magnet.
      EXPECT_EQ(s.TemplateId(), 114u);
      EXPECT_EQ(s.Caption(), "Halbach Cylinder");
      EXPECT_EQ(s.Text(kInnerRadius), "20");
      s.SetText(kPoles, f.poles);
      s.PressOk();
    });
    OnHalbachCylinder(m_doc);
    EXPECT_EQ(m_doc.m_nPathPoints, f.after);
    EXPECT_EQ(m->m_nPoints, f.after / std::stoul(f.poles));
    // Order matters: the warning about many poles belongs to the checks of the input and comes
    // before the message about the fitted count.
    std::vector<CString> want;
    // clang-format off
    if (std::stoi(f.poles) > 36)
      want.push_back("Attention, with large numper of poles calculations can be slow, use "
                     "segmented poles in that case !");
    // clang-format on
    if (f.message) want.push_back(f.message);
    EXPECT_EQ(ui.MessageTexts(), want);
  }
}

TEST_F(HalbachDocTest, SegmentBoxEnablesTheCountWhateverTheOtherValues) {
  m_doc.m_nPathType = 1;
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    // Asserts that box and count field agree and that nothing was reported. NewMessages returns
    // what has come since it was last asked, so a message that is expected must be taken before
    // this helper is called.
    const auto expectCountFollowsBox = [&](bool bChecked) {
      EXPECT_EQ(s.Checked(kSegmented), bChecked);
      EXPECT_EQ(s.Dialog().IsDlgItemEnabled(kSegmentsPerPole) != FALSE, bChecked);
      EXPECT_EQ(s.NewMessages(), std::vector<CString>{});
    };
    // A first entry: zeros, the box clear and the count disabled.
    EXPECT_EQ(s.Text(kPoles), "0");
    expectCountFollowsBox(false);
    // The box takes a click while the zeros and an empty field would be refused, without a
    // word: it checks no value.
    s.SetText(kInnerRadius, "");
    s.SetCheck(kSegmented, true);
    expectCountFollowsBox(true);
    // OK with zeros: the height is the first value refused in exchange order; box and count
    // stay as they were.
    EXPECT_FALSE(s.PressOk());
    // The focus shows which field was refused, as the message is only counted here.
    EXPECT_EQ(s.Focus(), kHeight);
    EXPECT_EQ(s.NewMessages().size(), 1u);
    expectCountFollowsBox(true);
    s.SetCheck(kSegmented, false);
    expectCountFollowsBox(false);
    for (const Entry& e : CircleValues("10", "0")) s.SetText(e.id, e.text);
    s.SetCheck(kSegmented, true);
    expectCountFollowsBox(true);
    // More poles than a record may hold; the box must still switch without checking them. The
    // valid count is put back before OK.
    s.SetText(kPoles, "500");
    s.SetCheck(kSegmented, false);
    expectCountFollowsBox(false);
    s.SetText(kPoles, "4");
    s.SetCheck(kSegmented, true);
    s.SetText(kSegmentsPerPole, "3");
    EXPECT_TRUE(s.PressOk());
  });
  OnHalbachCylinder(m_doc);
  auto* m = dynamic_cast<CHalbach*>(m_doc.m_pMagnet);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_bSegmented, 1);
  EXPECT_EQ(m->m_dSegmentsPerPole, 3.0);
  // Prefilled again with the box set and the count enabled.
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_TRUE(s.Checked(kSegmented));
    EXPECT_TRUE(s.Dialog().IsDlgItemEnabled(kSegmentsPerPole));
    EXPECT_EQ(s.Text(kSegmentsPerPole), "3");
    s.SetText(kSegmentsPerPole, "x");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a positive integer."});
    s.PressCancel();
  });
  OnHalbachCylinder(m_doc);
  // The text "x" was refused and the dialog then cancelled, so the magnet keeps its earlier count.
  EXPECT_EQ(m->m_dSegmentsPerPole, 3.0);
}

// Entries for the straight dialog from a start and an end point, each of three coordinates. The
// ring has outer radius 10 and height 10, so its end faces lie at z = 5 and -5.
std::vector<Entry> LineValues(const double S[3], const double E[3], const char* p = "4",
                              const char* Ri = "5", const char* segs = "0") {
  auto t = [](double v) { return CString(PointText(v)); };
  return {{kPoles, p},         {kInnerRadius, Ri}, {kOuterRadius, "10"}, {kHeight, "10"},
          {kRemanence, "1.2"}, {kStartX, t(S[0])}, {kStartY, t(S[1])},   {kStartZ, t(S[2])},
          {kEndX, t(E[0])},    {kEndY, t(E[1])},   {kEndZ, t(E[2])},     {kSegmentsPerPole, segs}};
}

// A path may neither cross nor touch a surface of the ring. From the centre to x = 50 it meets the
// inner wall at x = 5 and is refused. At x = 10.5 it passes beside the outer wall, and at x = 10
// it is accepted because z ends at -6, below the lower face at -5. The pole warning again comes
// before a refusal and does not replace it.
TEST_F(HalbachDocTest, EveryStraightCheckWithItsMessage) {
  const char* kMany =
      "Attention, with large number of poles calculations can be slow, use segmented poles in that "
      "case !";
  struct Case {
    const char* name;
    double S[3], E[3];
    const char* p;
    const char* Ri;
    std::vector<CString> messages;
    bool bAccepted;
  };
  // clang-format off
  const Case cases[] = {
      {"radii", {0, 0, -20}, {0, 0, 20}, "4", "10",
       {kRadii}, false},
      {"odd poles", {0, 0, -20}, {0, 0, 20}, "5", "5",
       {"Error, magnet must have even and full number of poles !!!"}, false},
      {"through the bore", {0, 0, -20}, {0, 0, 20}, "4", "5", {}, true},
      {"many poles", {0, 0, -20}, {0, 0, 20}, "40", "5", {kMany}, true},
      {"zero length", {1, 2, 3}, {1, 2, 3}, "4", "5",
       {kZeroLength}, false},
      {"many poles, zero length", {1, 2, 3}, {1, 2, 3}, "40", "5",
       {kMany, kZeroLength}, false},
      {"out through the inner wall", {0, 0, 0}, {50, 0, 0}, "4", "5", {kWall}, false},
      {"in the upper face plane across the ring", {0, 0, 5}, {50, 0, 5}, "4", "5", {kWall}, false},
      {"on the upper face between the walls", {6, 0, 5}, {6, 3, 5}, "4", "5", {kWall}, false},
      {"on the outer wall", {10, 0, -3}, {10, 0, 3}, "4", "5", {kWall}, false},
      {"beside the outer wall", {10.5, 0, -3}, {10.5, 0, 3}, "4", "5", {}, true},
      {"below the magnet", {10, 0, -20}, {10, 0, -6}, "4", "5", {}, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_doc.DeleteContents();
    // Set anew in each round, after the contents are deleted, so the command opens the straight
    // dialog.
    m_doc.m_nPathType = 0;
    ScriptedUi ui;
    ui.QueueDialog(Enter(LineValues(c.S, c.E, c.p, c.Ri)));
    if (!c.bAccepted) ui.QueueDialog(CancelAgain());
    OnHalbachCylinder(m_doc);
    EXPECT_EQ(ui.MessageTexts(), c.messages);
    EXPECT_EQ(m_doc.m_pMagnet != nullptr, c.bAccepted);
    if (!c.bAccepted) {
      // The same straight dialog, 125, comes up again after the refusal; the circular one is 114.
      EXPECT_EQ(ui.DialogsShown(), (std::vector<unsigned>{125, 125}));
    }
  }
  // The segment check on the straight dialog.
  m_doc.DeleteContents();
  ScriptedUi ui;
  const double S[3] = {0, 0, -20}, E[3] = {0, 0, 20};
  ui.QueueDialog(Enter(LineValues(S, E, "4", "5", "41"), 1));
  ui.QueueDialog(CancelAgain());
  OnHalbachCylinder(m_doc);
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{
                "For no. of segements per pole please enter a figure between 1 and 40 !"});
}

// The path along the axis from z = -20 to 20 gives the length of 40, and it runs through the bore
// without meeting the ring. No measuring radius is entered for a straight path, so it stays at 0.
TEST_F(HalbachDocTest, StraightInputMakesANewMagnetOfOneHundredPoints) {
  const double S[3] = {0, 0, -20}, E[3] = {0, 0, 20};
  CHalbach* m = ExpectStraightInputOfOneHundredPoints<CHalbach>(
      m_doc, &OnHalbachCylinder, Enter(LineValues(S, E, "6", "5", "3"), 1), 0, 40.0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_nPoles, 6);
  EXPECT_EQ(m->m_dSegmentsPerPole, 3.0);
  EXPECT_EQ(m->m_dPathLength, 40.0);
  EXPECT_EQ(m->m_dMeasRadius, 0.0);
}

}  // namespace halbach_test
