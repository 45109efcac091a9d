// Input commands of the axial (type 15), the axial-lateral (type 16) and the diametrical
// (type 14) sensor magnets: both dialogs of each, every check in its order with its message, the
// path against every wall and face of the recessed body (touching, inside, in a face plane), the
// unticked recesses cleared, and the layout of a new or refilled magnet.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAl/SensAlInput.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensAx/SensAxInput.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "magnets/sensor/SensDi/SensDiInput.h"
#include "support/DialogEntry.h"
#include "support/MessageTexts.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"

namespace {

using namespace message_texts;

// The control ids of one type's templates.
struct Ids {
  // The type selects the command to run and is the value expected in the document's m_nMagnetType
  // after an accepted entry. The two template numbers are compared with the dialogs actually
  // shown.
  int type, circleTemplate, straightTemplate;
  // R, H, Br and the recess ids serve both dialogs of a type, so each template has to use the same
  // ids for them. The arrays vol, r and h are indexed by recess, 0 to 3 for Volume 1 to 4; start
  // and end are in the order x, y, z.
  int R, H, Br, measR, measH, vol[4], r[4], h[4], start[3], end[3];
};
// clang-format off
const Ids kAx = {15, 205, 206, 1434, 1435, 1436, 1437, 1438, {1439, 1440, 1441, 1442},
                 {1443, 1444, 1445, 1446}, {1447, 1448, 1449, 1450}, {1451, 1452, 1453},
                 {1454, 1455, 1456}};
// Here the radius and height ids of the recesses alternate (1466 and 1467 for Volume 1), while the
// axial table has them in two separate runs.
const Ids kAl = {16, 207, 208, 1457, 1458, 1459, 1460, 1461, {1462, 1463, 1464, 1465},
                 {1466, 1468, 1470, 1472}, {1467, 1469, 1471, 1473}, {1474, 1475, 1476},
                 {1477, 1478, 1479}};
// The ids do not rise evenly with the volume: the first tick box is 1199, and the radius of Volume
// 3 (1423) comes after that of Volume 4 (1421). They have to be listed one by one, not computed
// from a first id.
const Ids kDi = {14, 203, 204, 1412, 1413, 1414, 1415, 1416, {1199, 1425, 1426, 1427},
                 {1417, 1419, 1423, 1421}, {1418, 1420, 1422, 1424}, {1428, 1429, 1430},
                 {1431, 1432, 1433}};
// clang-format on

// A change of the valid magnet R 5, H 4, Br 1: its recess k ticked with (r, h) ...
struct Recess {
  // Zero-based, so k = 0 is the recess that the messages call Volume 1.
  int k;
  // Values are kept as text because they are typed into the dialog, which lets a case choose the
  // exact spelling, such as "5e-07".
  const char* r;
  const char* h;
};
// ... and the path (circle r, z or straight start and end).
struct Entry {
  const char* R = "5";
  const char* H = "4";
  const char* Br = "1";
  std::vector<Recess> recesses;
  // The default circle, radius 8 at z = 0, runs 3 mm outside the mantle of the R 5 body, so a case
  // that changes only the magnet is not refused for its path. A straight path uses 0 to 2 as the
  // start and 3 to 5 as the end.
  const char* path[6] = {"8", "0", "", "", "", ""};
};

Entry Recesses(std::vector<Recess> recesses) {
  Entry e;
  e.recesses = std::move(recesses);
  return e;
}
Entry Height(const char* H) {
  Entry e;
  e.H = H;
  return e;
}
Entry Remanence(const char* Br) {
  Entry e;
  e.Br = Br;
  return e;
}
// Overwrites the path from its first element on and leaves the rest at the defaults. At most six
// values may be given, because path has six elements and the loop does not check.
Entry Path(std::vector<Recess> recesses, std::vector<const char*> path) {
  Entry e = Recesses(std::move(recesses));
  for (std::size_t i = 0; i < path.size(); ++i) e.path[i] = path[i];
  return e;
}

// Gives only the texts of the dialog. The tick boxes of the recesses are not fields and have to be
// set separately, as Enter does.
Fields CircleFields(const Ids& ids, const Entry& e) {
  // clang-format off
  Fields f = {{ids.R, e.R}, {ids.H, e.H}, {ids.Br, e.Br}, {ids.measR, e.path[0]},
              {ids.measH, e.path[1]}};
  // clang-format on
  for (const Recess& v : e.recesses) f.insert(f.end(), {{ids.r[v.k], v.r}, {ids.h[v.k], v.h}});
  return f;
}

// Start and end are interleaved by axis: {"8", "0", "-5", "8", "0", "5"} enters x 8 and 8, y 0 and
// 0, z -5 and 5, a line parallel to the axis.
Fields LineFields(const Ids& ids, const Entry& e) {
  Fields f = {{ids.R, e.R}, {ids.H, e.H}, {ids.Br, e.Br}};
  for (int i = 0; i < 3; ++i)
    f.insert(f.end(), {{ids.start[i], e.path[i]}, {ids.end[i], e.path[3 + i]}});
  for (const Recess& v : e.recesses) f.insert(f.end(), {{ids.r[v.k], v.r}, {ids.h[v.k], v.h}});
  return f;
}

// Each TEST_P below runs once for every Ids table, so an expectation here has to hold for all
// three magnet types.
class SensorInput : public InputDocTest, public ::testing::WithParamInterface<Ids> {
 protected:
  // Any type other than 15 and 16 ends in the diametrical command, so a further Ids table needs
  // its own branch here.
  void Command() {
    if (GetParam().type == 15)
      OnSensormagnetTwoPoleAxial(doc);
    else if (GetParam().type == 16)
      OnSensormagnetTwoPoleAxialLateral(doc);
    else
      OnSensormagnetDiametrical(doc);
  }

  // The body of the document's sensor magnet.
  SensorBody Body() const {
    // A pointer cast gives null for another class, so the classes are tried in turn. The last one
    // is a reference cast, which throws std::bad_cast if the magnet is none of the three. Call
    // this only once a magnet exists, since that last line dereferences the pointer.
    if (const auto* m = dynamic_cast<const CSensAx*>(doc.m_pMagnet)) return m->Body();
    if (const auto* m = dynamic_cast<const CSensAl*>(doc.m_pMagnet)) return m->Body();
    return dynamic_cast<const CSensDi&>(*doc.m_pMagnet).Body();
  }

  // Enters the values, ticks the recesses, presses OK; returns the messages shown. A refused
  // entry (bRefused) brings the dialog back, which is then cancelled.
  std::vector<CString> Enter(const Entry& e, bool bCircle, bool bRefused = false) {
    const Ids& ids = GetParam();
    const Fields fields = bCircle ? CircleFields(ids, e) : LineFields(ids, e);
    // A script of its own for each entry: the second dialog is left unused when accepted.
    ScriptedUi ui;
    // The lambda holds references to locals of this function. That works because the dialog runs
    // inside Command(), before they go out of scope.
    ui.QueueDialog([&](DialogSession& s) {
      EnterFields(s, fields);
      for (const Recess& v : e.recesses) s.SetCheck(ids.vol[v.k], true);
      s.PressOk();
    });
    if (bRefused) ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });  // shown again
    // Has to be set before the command runs, since it decides whether the circle or the straight
    // dialog opens, and the fields were chosen to match.
    doc.m_nPathType = bCircle ? 1 : 0;
    Command();
    return ui.MessageTexts();
  }
};

// The messages are compared as whole strings, so the spelling here has to stay exactly what the
// command shows.
const CString kTouches = "Error, path tourches magnet wall !!!";
const CString kCrosses = message_texts::kWall;

}  // namespace

TEST_P(SensorInput, NewMagnetOnEitherPath) {
  // A value other than 0, so that the check for 0 further down proves the command reset the page
  // kind.
  view.m_nPageKind = 12;
  EXPECT_TRUE(Enter(Recesses({{0, "1.5", "1"}}), true).empty());
  ASSERT_EQ(doc.m_nMagnetType, GetParam().type);
  EXPECT_EQ(doc.m_nPathPoints, 360u);
  // A circle stores a quarter of the document's count, 360 / 4 = 90, while the result arrays hold
  // one value more than the full count, 361.
  EXPECT_EQ(doc.m_pMagnet->m_nPoints, 90u);
  EXPECT_EQ(doc.m_pMagnet->m_nPoles, 2);
  EXPECT_EQ(doc.m_pMagnet->m_aResults[0].GetSize(), 361);
  EXPECT_EQ(view.m_nPageKind, 0);
  EXPECT_TRUE(doc.IsModified());
  const SensorBody b = Body();
  EXPECT_EQ(b.bVol[0], 1);
  EXPECT_EQ(b.dVolRadius[0], 1.5);
  // A refill keeps the document's count: 1000 values give N = 250; the straight path N = n.
  doc.m_nPathPoints = 1000;
  EXPECT_TRUE(Enter({}, true).empty());
  EXPECT_EQ(doc.m_pMagnet->m_nPoints, 250u);
  EXPECT_EQ(doc.m_pMagnet->m_aResults[0].GetSize(), 1001);
  EXPECT_TRUE(Enter(Path({}, {"8", "0", "-5", "8", "0", "5"}), false).empty());
  EXPECT_EQ(doc.m_pMagnet->m_nPoints, 1000u);
}

// Clearing is tested on both ways out of the dialog: Volume 2 has values without a tick when the
// entry is refused, Volume 3 has a radius without a tick when it is accepted. The dialogs are
// scripted by hand because Enter ticks every recess it fills in.
TEST_P(SensorInput, UntickedRecessesAreClearedAndStoredAsZero) {
  const Ids& ids = GetParam();
  ui.QueueDialog([&](DialogSession& s) {
    EnterFields(s, CircleFields(ids, {}));
    s.SetText(ids.r[1], "2"), s.SetText(ids.h[1], "1");  // values, box not ticked
    s.SetText(ids.Br, "0");                              // refused: the dialog comes back
    s.PressOk();
  });
  ui.QueueDialog([&](DialogSession& s) {
    // The zeros are read from the dialog as it comes back, so the clearing must have happened even
    // though the entry was refused.
    EXPECT_EQ(s.Text(ids.r[1]), "0");
    EXPECT_EQ(s.Text(ids.h[1]), "0");
    s.SetText(ids.Br, "1");
    s.SetText(ids.r[2], "3");
    s.PressOk();
  });
  doc.m_nPathType = 1;
  Command();
  ASSERT_EQ(doc.m_nMagnetType, ids.type);
  const SensorBody b = Body();
  for (int k = 0; k < 4; ++k) EXPECT_EQ(b.dVolRadius[k] + b.dVolHeight[k], 0.0) << k;
}

TEST_P(SensorInput, ChecksInTheirOrder) {
  struct Case {
    const char* name;
    Entry entry;
    CString message;  // empty: accepted
  };
  // Limits worked out for R = 5, H = 4. Volumes 1 and 2 with r 2 + 3 = 5 already cross, as
  // equality counts. Volumes 2 and 3 need both sums to reach the limit: heights 2 + 2 = 4 are
  // refused, 1.9 + 2 = 3.9 pass. Two bores may meet exactly, 1.5 + 2.5 = 4, but 1.5 + 2.6 = 4.1 is
  // refused. With H = 0 the bore sum 0 > 0 is false, so the Volume 2 check speaks first; with H =
  // -1 the sum 0 > -1 already fails.
  const std::vector<Case> cases = {
      {"r1 = 0", Recesses({{0, "0", "1"}}),
       "Radius of Volume 1 needs to be <= outer magnet radius and >0"},
      {"r1 = R passes the radius check", Recesses({{0, "5", "1"}}), ""},
      {"r3 > R", Recesses({{2, "5.1", "1"}}),
       "Radius of Volume 3 needs to be <= outer magnet radius and >0"},
      {"r2 > R, r1 = 0: Volume 1 first", Recesses({{1, "6", "1"}, {0, "0", "1"}}),
       "Radius of Volume 1 needs to be <= outer magnet radius and >0"},
      {"r2 > R", Recesses({{1, "6", "1"}}),
       "Radius of Volume 2 needs to be <= outer magnet radius and >0"},
      {"r1 + r2 = R", Recesses({{0, "2", "1"}, {1, "3", "1"}}),
       "Volume 1 and Volume 2 are cossing mutually"},
      {"2 and 3 overlap through H", Recesses({{1, "3", "2"}, {2, "2", "2"}}),
       "Volume 2 and Volume 3 are cossing mutually"},
      {"2 and 3 overlap radially only", Recesses({{1, "3", "1.9"}, {2, "2", "2"}}), ""},
      {"r4 = 0", Recesses({{3, "0", "1"}}),
       "Radius of Volume 4 needs to be <= outer magnet radius and >0"},
      {"3 and 4 on one face", Recesses({{2, "3", "1"}, {3, "2", "1"}}),
       "Volume 4 and Volume 3 are cossing mutually"},
      {"4 and 1 overlap through H", Recesses({{0, "3", "3"}, {3, "2", "1"}}),
       "Volume 4 and Volume 1 are cossing mutually"},
      {"2 and 4 add up to H", Recesses({{1, "1", "2"}, {3, "1", "2"}}),
       "Volume 2 and Volume 4 are cossing mutually"},
      {"bores meet: a through-hole", Recesses({{0, "1", "1.5"}, {2, "2", "2.5"}}), ""},
      {"bores overlap", Recesses({{0, "1", "1.5"}, {2, "2", "2.6"}}),
       "Height of Volume 1 + height of Volume 3 are larger than magnet height!"},
      // A single bore deeper than H already fails the sum (the other depth is 0).
      {"h1 > H", Recesses({{0, "1", "4.5"}}),
       "Height of Volume 1 + height of Volume 3 are larger than magnet height!"},
      {"h1 = H", Recesses({{0, "1", "4"}}), ""},
      {"h3 > H", Recesses({{2, "1", "4.5"}}),
       "Height of Volume 1 + height of Volume 3 are larger than magnet height!"},
      {"h2 = H", Recesses({{1, "1", "4"}}),
       "Height of Volume 2 has to be less than that of whole magnet !"},
      {"h4 = H", Recesses({{3, "1", "4"}}),
       "Height of Volume 4 has to be less than that of whole magnet !"},
      {"H = 0", Height("0"), "Height of Volume 2 has to be less than that of whole magnet !"},
      {"H < 0", Height("-1"),
       "Height of Volume 1 + height of Volume 3 are larger than magnet height!"},
      {"h1 = 0", Recesses({{0, "1", "0"}}), "Height of Volume 1 has to be defined > 0 !"},
      {"h2 = 0", Recesses({{1, "1", "0"}}), "Height of Volume 2 has to be defined > 0 !"},
      {"h3 = 0", Recesses({{2, "1", "0"}}), "Height of Volume 3 has to be defined > 0 !"},
      {"h4 = 0", Recesses({{3, "1", "0"}}), "Height of Volume 4 has to be defined > 0 !"},
      {"Br 5e-7", Remanence("5e-07"), kRemanenceMessage},
      {"Br 1e-6", Remanence("1e-06"), ""},
      {"Br -0.5", Remanence("-0.5"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case without a magnet, so that type 0 after a refusal shows that nothing was
    // created, not that an older magnet was left over.
    doc.DeleteContents();
    const std::vector<CString> shown = Enter(c.entry, true, !c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(doc.m_nMagnetType, GetParam().type);
    } else {
      // Exactly one message is expected, so the checks have to stop at the first failure even
      // where an entry breaks several rules.
      EXPECT_EQ(shown, std::vector<CString>{c.message});
      EXPECT_EQ(doc.m_nMagnetType, 0);
    }
  }
}

TEST_P(SensorInput, CircleAgainstEveryWall) {
  // All four recesses: bore 1 (1.5, 1), step 2 (1, 0.8), bore 3 (2, 1.2), step 4 (0.7, 0.4).
  const std::vector<Recess> all = {
      {0, "1.5", "1"}, {1, "1", "0.8"}, {2, "2", "1.2"}, {3, "0.7", "0.4"}};
  struct Case {
    const char* name;
    const char* r;
    const char* z;
    bool refused;
  };
  // The walls follow from R = 5 and faces at z = 2 and -2. Bore 1 is open for r < 1.5 from z = 1
  // up, step 2 for r > 4 from z = 1.2 up, bore 3 for r < 2 below z = -0.8, and step 4 for r > 4.3
  // below z = -1.6. The two rows beside the mantle bracket the tolerance: 0.0005 mm away still
  // counts as touching, 0.002 mm does not.
  const Case cases[] = {
      {"in the top face's plane over it", "3", "2", true},
      {"in the top face's plane beyond the body", "6", "2", false},
      {"in the top face's plane over bore 1", "1", "2", false},
      {"in the bottom face's plane", "3", "-2", true},
      {"on the mantle", "5", "0", true},
      {"0.0005 mm outside the mantle", "5.0005", "0", true},
      {"0.002 mm outside the mantle", "5.002", "0", false},
      {"inside the material", "3", "0", true},
      {"in bore 1", "1", "1.5", false},
      {"on bore 1's wall", "1.5", "1.5", true},
      {"on bore 1's floor", "1", "1", true},
      {"in step 2", "4.5", "1.5", false},
      {"on step 2's inner wall", "4", "1.5", true},
      {"on step 2's floor", "4.5", "1.2", true},
      {"in bore 3", "1", "-1.5", false},
      {"on bore 3's wall", "2", "-1.5", true},
      {"on bore 3's ceiling", "1", "-0.8", true},
      {"in step 4", "4.8", "-1.9", false},
      {"on step 4's ceiling", "4.8", "-1.6", true},
      {"on step 4's inner wall", "4.3", "-1.8", true},
      {"above the body", "3", "2.5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.DeleteContents();
    const Entry e = Path(all, {c.r, c.z});
    const std::vector<CString> shown = Enter(e, true, c.refused);
    // A circle wholly inside the material gives the same touching message as one on a wall; the
    // straight path reports kCrosses for both situations.
    EXPECT_EQ(shown, c.refused ? std::vector<CString>{kTouches} : std::vector<CString>{});
  }
}

TEST_P(SensorInput, StraightPathAgainstTheBody) {
  const std::vector<Recess> all = {
      {0, "1.5", "1"}, {1, "1", "0.8"}, {2, "2", "1.2"}, {3, "0.7", "0.4"}};
  // Equal radii and depths of 1.5 + 2.5 = 4 = H make one smooth hole, the bores meeting at z = 2 -
  // 1.5 = 0.5. The line at x = 1 therefore lies in its wall along the full height.
  const std::vector<Recess> hole = {{0, "1", "1.5"}, {2, "1", "2.5"}};
  struct Case {
    const char* name;
    std::vector<Recess> recesses;
    const char* path[6];
    CString message;
  };
  // The segment wholly inside the material meets no surface at all, so intersections alone would
  // not refuse it. The line at x = 4.5, z = 1.5 comes no nearer to the axis than 4.5, outside step
  // 2's inner wall at r = 4 and above its floor at z = 1.2, so it passes. Moving from x = 4.5 to 3
  // at the same height crosses that wall.
  const std::vector<Case> cases = {
      {"along the axis through the plain body", {}, {"0", "0", "20", "0", "0", "-20"}, kCrosses},
      {"along the axis through a through-hole", hole, {"0", "0", "20", "0", "0", "-20"}, ""},
      {"beside the axis touching the hole's wall",
       hole,
       {"1", "0", "20", "1", "0", "-20"},
       kCrosses},
      {"wholly inside the material", all, {"3", "0", "-0.5", "3", "0", "0.5"}, kCrosses},
      {"in the top face's plane over the face", all, {"-8", "3", "2", "8", "3", "2"}, kCrosses},
      {"in the top face's plane beyond the body", all, {"-8", "6", "2", "8", "6", "2"}, ""},
      {"wholly inside bore 1", all, {"0.5", "0", "1.2", "-0.5", "0", "1.8"}, ""},
      {"from bore 1 into the material", all, {"0", "0", "1.5", "0", "0", "0.5"}, kCrosses},
      {"through step 2's ring without touching", all, {"4.5", "-8", "1.5", "4.5", "8", "1.5"}, ""},
      {"from step 2 through its inner wall", all, {"4.5", "0", "1.5", "3", "0", "1.5"}, kCrosses},
      {"in step 2's ring only", all, {"4.6", "0", "1.5", "4.8", "0", "1.9"}, ""},
      {"zero length", all, {"9", "0", "0", "9", "0", "0"}, kZeroLength},
      {"past the body", all, {"8", "-5", "-5", "8", "5", "5"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.DeleteContents();
    // The inner braces build the vector from a pointer range, the six elements of c.path, not from
    // two strings.
    const Entry e = Path(c.recesses, {c.path, c.path + 6});
    const std::vector<CString> shown = Enter(e, false, !c.message.empty());
    EXPECT_EQ(shown, c.message.empty() ? std::vector<CString>{} : std::vector<CString>{c.message});
  }
}

// The first two entries run on scripts of Enter's own, so their dialogs do not appear in the
// fixture's list, which is expected to hold just the two cancelled ones, circle first.
TEST_P(SensorInput, DialogsOfThePathType) {
  Enter({}, true);
  Enter(Path({}, {"8", "0", "-5", "8", "0", "5"}), false);
  doc.DeleteContents();
  // Each Cancel is queued before its command, because the dialog opens and closes within that
  // call.
  ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
  doc.m_nPathType = 1;
  Command();
  ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
  doc.m_nPathType = 0;
  Command();
  EXPECT_EQ(ui.DialogsShown(),
            (std::vector<unsigned>{static_cast<unsigned>(GetParam().circleTemplate),
                                   static_cast<unsigned>(GetParam().straightTemplate)}));
  EXPECT_EQ(doc.m_nMagnetType, 0);  // Cancel creates nothing
}

// The last argument names the instances by type in place of an index. GoogleTest requires these
// names to be unique, so another table needs its own name here or it would also be called
// Diametrical.
INSTANTIATE_TEST_SUITE_P(Types, SensorInput, ::testing::Values(kAx, kAl, kDi),
                         [](const ::testing::TestParamInfo<Ids>& info) {
                           return info.param.type == 15   ? std::string("Axial")
                                  : info.param.type == 16 ? std::string("AxialLateral")
                                                          : std::string("Diametrical");
                         });
