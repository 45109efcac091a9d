// Path-versus-magnet checks: the wall tests of the sensor magnets and the ring-segment test,
// as tables of cases, with the messages of the document's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "document/CQuelix2EDoc.h"
#include "document/PathChecks.h"
#include "support/ScriptedUi.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct WallCase {
  const char* name;
  double a, b, c, d;
  PathPoint p0, p1;
  bool bMeets;
};

TEST(PathChecks, StraightPathAgainstOneWall) {
  const WallCase cases[] = {
      // Cylinder surface r = 5 between z = -5 and 5.
      {"on the axis, mantle r = 5", 5, 0, -5, 5, {0, 0, -20}, {0, 0, 20}, false},
      {"on the axis, wall of radius 0", 0, 0, -5, 5, {0, 0, -20}, {0, 0, 20}, false},
      {"along the surface", 5, 0, -5, 5, {5, 0, -20}, {5, 0, 20}, true},
      {"along the surface, downwards", 5, 0, -5, 5, {5, 0, 20}, {5, 0, -20}, true},
      {"along the surface, above it", 5, 0, -5, 5, {5, 0, 6}, {5, 0, 20}, false},
      {"along the surface, ends on its rim", 5, 0, -5, 5, {5, 0, 5}, {5, 0, 20}, true},
      {"parallel, just inside", 5, 0, -5, 5, {4.999, 0, -20}, {4.999, 0, 20}, false},
      {"across at z = 0", 5, 0, -5, 5, {-20, 0, 0}, {20, 0, 0}, true},
      {"across at z = 6", 5, 0, -5, 5, {-20, 0, 6}, {20, 0, 6}, false},
      {"heights given top first", 5, 0, 5, -5, {-20, 0, 0}, {20, 0, 0}, true},
      {"ends before the surface", 5, 0, -5, 5, {-20, 0, 0}, {-6, 0, 0}, false},
      {"inside the bore", 5, 0, -5, 5, {-3, 0, 0}, {3, 0, 1}, false},
      {"from inside out", 5, 0, -5, 5, {0, 0, 0}, {8, 8, 0}, true},
      {"tangent", 5, 0, -5, 5, {-20, 5, 0}, {20, 5, 0}, true},
      {"inclined through the mantle", 5, 0, -5, 5, {0, 0, -4}, {10, 0, 10}, true},
      // Flat annulus 2..5 in z = 5.
      {"through the face at r = 3", 2, 5, 5, 5, {3, 0, 0}, {3, 0, 10}, true},
      {"through the face downwards", 2, 5, 5, 5, {3, 0, 10}, {3, 0, 0}, true},
      {"through the plane at r = 6", 2, 5, 5, 5, {6, 0, 0}, {6, 0, 10}, false},
      {"through the hole", 2, 5, 5, 5, {1, 0, 0}, {1, 0, 10}, false},
      {"stops below the plane", 2, 5, 5, 5, {3, 0, 0}, {3, 0, 4}, false},
      {"in the plane, inner to outer", 2, 5, 5, 5, {0, 0, 5}, {8, 0, 5}, true},
      {"in the plane, across the face, ends outside", 2, 5, 5, 5, {-20, 0, 5}, {20, 0, 5}, true},
      {"in the plane, chord missing the face", 2, 5, 5, 5, {-20, 6, 5}, {20, 6, 5}, false},
      {"in the plane, chord through the face only", 2, 5, 5, 5, {-20, 4, 5}, {20, 4, 5}, true},
      {"in the plane, inside the hole", 2, 5, 5, 5, {-1, 0, 5}, {1, 0, 5}, false},
      {"in the plane, within the face", 2, 5, 5, 5, {3, 0, 5}, {4, 0, 5}, true},
      {"in a parallel plane", 2, 5, 5, 5, {-20, 0, 4}, {20, 0, 4}, false},
  };
  for (const WallCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StraightPathMeetsWall(c.a, c.b, c.c, c.d, c.p0, c.p1), c.bMeets);
  }
}

TEST(PathChecks, DocumentWallChecksShowTheirMessages) {
  ScriptedUi ui;
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  EXPECT_TRUE(doc.PathCrossesCylinderWall(5, 0, -5, 5, -20, 0, 0, 20, 0, 0));
  EXPECT_FALSE(doc.PathCrossesCylinderWall(5, 0, -5, 5, -20, 0, 6, 20, 0, 6));
  EXPECT_TRUE(doc.PathTouchesWall(5, 0, -5, 5, 5.0005, 0));
  EXPECT_FALSE(doc.PathTouchesWall(5, 0, -5, 5, 5.002, 0));
  EXPECT_EQ(ui.MessageTexts(), (std::vector<CString>{"Error, path crosses or touches magnets wall !!!",
                                                     "Error, path tourches magnet wall !!!"}));
  EXPECT_EQ(ui.Messages()[0].type & MB_TYPEMASK, MB_OK);
}

TEST(PathChecks, CircularPathOnAWall) {
  struct Case {
    const char* name;
    double a, b, c, d, r, z;
    bool bOn;
  };
  const Case cases[] = {
      {"on the mantle", 5, 0, -5, 5, 5.0005, 0, true},
      {"off the mantle", 5, 0, -5, 5, 5.002, 0, false},
      {"mantle radius, above it", 5, 0, -5, 5, 5, 6, false},
      {"on the face", 2, 5, 5, 5, 3, 5.0009, true},
      {"face height, outside the annulus", 2, 5, 5, 5, 6, 5, false},
      {"above the face", 2, 5, 5, 5, 3, 5.01, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CirclePathOnWall(c.a, c.b, c.c, c.d, c.r, c.z), c.bOn);
  }
}

TEST(PathChecks, StraightPathAgainstRingSegments) {
  // Pole tables are read from index 1.
  const double oneStart[] = {0, kPi / 2}, oneEnd[] = {0, kPi};
  const double ringStart[] = {0, 0, kPi / 2, kPi, 3 * kPi / 2};
  const double ringEnd[] = {0, kPi / 2, kPi, 3 * kPi / 2, 2 * kPi};
  const double twoStart[] = {0, 0.0, kPi}, twoEnd[] = {0, kPi / 4, 5 * kPi / 4};
  struct Case {
    const char* name;
    int n;
    const double* start;
    const double* end;
    PathPoint p0, p1;
    bool bHit;
  };
  // A1 = 10, A2 = 20, h = 10 throughout.
  const Case cases[] = {
      {"crosses the outer wall in the pole", 1, oneStart, oneEnd, {-30, 15, 0}, {-5, 15, 0}, true},
      {"mirror image below the axis", 1, oneStart, oneEnd, {-30, -15, 0}, {-5, -15, 0}, false},
      {"stops before the outer wall", 1, oneStart, oneEnd, {-40, 15, 0}, {-25, 15, 0}, false},
      {"line would reach the pole beyond the end", 1, oneStart, oneEnd, {-40, 15, 0}, {-30, 15, 0}, false},
      {"beside the pole, heads away", 1, oneStart, oneEnd, {5, 15, 0}, {30, 15, 0}, false},
      {"starts on the side face, heads away", 1, oneStart, oneEnd, {0, 15, 0}, {30, 15, 0}, true},
      {"line crosses the other side's circles only", 1, oneStart, oneEnd, {5, -15, 0}, {30, -15, 0}, false},
      {"radial edge on the far side of the axis", 1, oneStart, oneEnd, {15, -3, 0}, {15, 3, 0}, false},
      {"crosses the side face at 90 deg", 1, oneStart, oneEnd, {5, 15, 0}, {-5, 15, 0}, true},
      {"inside the pole", 1, oneStart, oneEnd, {-12, 12, -1}, {-11, 13, 1}, true},
      {"down through the top face", 1, oneStart, oneEnd, {-10, 10, 20}, {-10, 10, -20}, true},
      {"up through the bottom face", 1, oneStart, oneEnd, {-10, 10, -20}, {-10, 10, 0}, true},
      {"parallel to the axis in the bore", 1, oneStart, oneEnd, {-5, 5, -20}, {-5, 5, 20}, false},
      {"down along the outer wall at the pole's end", 1, oneStart, oneEnd, {-20, 0, 20}, {-20, 0, -20}, true},
      {"down along the inner wall at the pole's start", 1, oneStart, oneEnd, {0, 10, 20}, {0, 10, -20}, true},
      {"down beside the outer wall", 1, oneStart, oneEnd, {-20.001, 0, 20}, {-20.001, 0, -20}, false},
      {"above the magnet", 1, oneStart, oneEnd, {-30, 15, 6}, {-5, 15, 6}, false},
      {"on the top face plane", 1, oneStart, oneEnd, {-30, 15, 5}, {-5, 15, 5}, true},
      {"ends on the outer wall", 1, oneStart, oneEnd, {-30, 15, 0}, {-std::sqrt(175.0), 15, 0}, true},
      {"inclined, through the top face", 1, oneStart, oneEnd, {-15, 2, 30}, {-15, 10, 0}, true},
      {"in the bore of a full ring", 4, ringStart, ringEnd, {-5, 0, 0}, {5, 0, 0}, false},
      {"through a full ring", 4, ringStart, ringEnd, {-30, 0, 0}, {30, 0, 0}, true},
      {"along a shared side face of a full ring", 4, ringStart, ringEnd, {0, 12, 0}, {0, 18, 0}, true},
      {"through the gap between two poles", 2, twoStart, twoEnd, {0, 30, 0}, {0, 15, 0}, false},
      {"through the second of two poles", 2, twoStart, twoEnd, {-30, -5, 0}, {-5, -5, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StraightPathMeetsRingSegment(10, 20, 10, c.p0, c.p1, c.n, c.start, c.end), c.bHit);
  }
  // The document's check takes the pole count as a double and shows no message.
  ScriptedUi ui;
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  EXPECT_TRUE(doc.PathCrossesRingSegment(10, 20, 10, -30, 15, 0, -5, 15, 0, 1.0, oneStart, oneEnd));
  EXPECT_FALSE(doc.PathCrossesRingSegment(10, 20, 10, -30, -15, 0, -5, -15, 0, 1.0, oneStart, oneEnd));
  EXPECT_TRUE(ui.MessageTexts().empty());
}

}  // namespace
