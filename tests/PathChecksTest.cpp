// Path-versus-magnet checks: walls, rings, ring segments, boxes, blocks, the segmented cuboid
// and plates, as tables of cases with the messages of the document's checks, and each shape
// cross-checked on random paths against a brute-force test written here (the path sampled
// densely, each sample's distance from the body computed directly).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "document/PathChecks.h"
#include "support/MessageTexts.h"
#include "support/ScriptedUi.h"
#include "support/TestMath.h"

namespace {

using namespace message_texts;

constexpr double kTwoPi = 2 * kPi;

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
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{kWall, "Error, path tourches magnet wall !!!"}));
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
      {"line would reach the pole beyond the end",
       1,
       oneStart,
       oneEnd,
       {-40, 15, 0},
       {-30, 15, 0},
       false},
      {"beside the pole, heads away", 1, oneStart, oneEnd, {5, 15, 0}, {30, 15, 0}, false},
      {"starts on the side face, heads away", 1, oneStart, oneEnd, {0, 15, 0}, {30, 15, 0}, true},
      {"line crosses the other side's circles only",
       1,
       oneStart,
       oneEnd,
       {5, -15, 0},
       {30, -15, 0},
       false},
      {"radial edge on the far side of the axis",
       1,
       oneStart,
       oneEnd,
       {15, -3, 0},
       {15, 3, 0},
       false},
      {"crosses the side face at 90 deg", 1, oneStart, oneEnd, {5, 15, 0}, {-5, 15, 0}, true},
      {"inside the pole", 1, oneStart, oneEnd, {-12, 12, -1}, {-11, 13, 1}, true},
      {"down through the top face", 1, oneStart, oneEnd, {-10, 10, 20}, {-10, 10, -20}, true},
      {"up through the bottom face", 1, oneStart, oneEnd, {-10, 10, -20}, {-10, 10, 0}, true},
      {"parallel to the axis in the bore", 1, oneStart, oneEnd, {-5, 5, -20}, {-5, 5, 20}, false},
      {"down along the outer wall at the pole's end",
       1,
       oneStart,
       oneEnd,
       {-20, 0, 20},
       {-20, 0, -20},
       true},
      {"down along the inner wall at the pole's start",
       1,
       oneStart,
       oneEnd,
       {0, 10, 20},
       {0, 10, -20},
       true},
      {"down beside the outer wall",
       1,
       oneStart,
       oneEnd,
       {-20.001, 0, 20},
       {-20.001, 0, -20},
       false},
      {"above the magnet", 1, oneStart, oneEnd, {-30, 15, 6}, {-5, 15, 6}, false},
      {"on the top face plane", 1, oneStart, oneEnd, {-30, 15, 5}, {-5, 15, 5}, true},
      {"ends on the outer wall",
       1,
       oneStart,
       oneEnd,
       {-30, 15, 0},
       {-std::sqrt(175.0), 15, 0},
       true},
      {"inclined, through the top face", 1, oneStart, oneEnd, {-15, 2, 30}, {-15, 10, 0}, true},
      {"in the bore of a full ring", 4, ringStart, ringEnd, {-5, 0, 0}, {5, 0, 0}, false},
      {"through a full ring", 4, ringStart, ringEnd, {-30, 0, 0}, {30, 0, 0}, true},
      {"along a shared side face of a full ring",
       4,
       ringStart,
       ringEnd,
       {0, 12, 0},
       {0, 18, 0},
       true},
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
  EXPECT_FALSE(
      doc.PathCrossesRingSegment(10, 20, 10, -30, -15, 0, -5, -15, 0, 1.0, oneStart, oneEnd));
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// ---- straight path against the surface of a ring (the cylinder types' check) ----

TEST(PathChecks, StraightPathAgainstTheSurfaceOfARing) {
  struct Case {
    const char* name;
    double Ri;
    PathPoint p0, p1;
    bool bMeets;
  };
  // Ring Ri..10 between z = -5 and 5.
  const Case cases[] = {
      {"across the ring", 4, {-20, 0, 0}, {20, 0, 0}, true},
      {"inside the material", 4, {6, 0, -1}, {8, 0, 1}, false},
      {"in the bore", 4, {-3, 0, -20}, {3, 0, 20}, false},
      {"down the axis of a full cylinder", 0, {0, 0, -20}, {0, 0, 20}, true},
      {"in the bore, ends on the inner wall", 4, {0, 0, 0}, {4, 0, 0}, true},
      {"from the material into the bore", 4, {6, 0, 0}, {2, 0, 0}, true},
      {"in the top face plane over the face", 4, {6, 0, 5}, {8, 0, 5}, true},
      {"in the top face plane over the bore", 4, {-3, 0, 5}, {3, 0, 5}, false},
      {"in the top face plane, chord over the face", 4, {-20, 7, 5}, {20, 7, 5}, true},
      {"above the ring", 4, {-20, 0, 5.001}, {20, 0, 5.001}, false},
      {"down along the outer wall", 4, {10, 0, 20}, {10, 0, -20}, true},
      {"down beside the outer wall", 4, {10.001, 0, 20}, {10.001, 0, -20}, false},
      {"inclined, through the bottom face only", 4, {7, 0, -20}, {7, 1, -4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StraightPathMeetsRing(c.Ri, 10, -5, 5, c.p0, c.p1), c.bMeets);
    // The same verdict as the four walls of the document's check, one by one.
    const bool bWalls = StraightPathMeetsWall(c.Ri, 10, 5, 5, c.p0, c.p1) ||
                        StraightPathMeetsWall(c.Ri, 10, -5, -5, c.p0, c.p1) ||
                        StraightPathMeetsWall(c.Ri, 0, -5, 5, c.p0, c.p1) ||
                        StraightPathMeetsWall(10, 0, -5, 5, c.p0, c.p1);
    EXPECT_EQ(bWalls, c.bMeets);
  }
}

// ---- solid rings (the bodies of revolution: sensor bodies are unions of them) ----

TEST(PathChecks, PathsAgainstASolidRing) {
  struct Case {
    const char* name;
    double rLo, tol;
    PathPoint p0, p1;
    bool bMeets;
  };
  // Solid ring rLo..10 between z = -5 and 5.
  const Case cases[] = {
      {"inside the material", 4, 0, {6, 0, -1}, {8, 0, 1}, true},
      {"in the bore", 4, 0, {-3, 0, -20}, {3, 0, 20}, false},
      {"chord of the bore, touching the inner wall", 4, 0, {-20, 4, 0}, {20, 4, 0}, true},
      {"down the axis of a full cylinder", 0, 0, {0, 0, -20}, {0, 0, 20}, true},
      {"in the top face plane over the face", 4, 0, {6, 0, 5}, {8, 0, 5}, true},
      {"just above the top face", 4, 0, {6, 0, 5.0005}, {8, 0, 5.0005}, false},
      {"just above the top face, within the tolerance",
       4,
       0.001,
       {6, 0, 5.0005},
       {8, 0, 5.0005},
       true},
      {"beside the mantle, within the tolerance",
       4,
       0.001,
       {10.0009, -20, 0},
       {10.0009, 20, 0},
       true},
      {"beside the mantle, beyond the tolerance",
       4,
       0.001,
       {10.002, -20, 0},
       {10.002, 20, 0},
       false},
      {"inclined past the edge of the top face", 4, 0, {12, 0, 4}, {20, 0, 12}, false},
      {"inclined onto the edge of the top face", 4, 0, {5, 0, 10}, {15, 0, 0}, true},
      {"ends before the ring", 4, 0, {-30, 0, 0}, {-10.5, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StraightPathMeetsSolidRing(c.rLo, 10, -5, 5, c.p0, c.p1, c.tol), c.bMeets);
  }
  // Circles: inside, on the faces and walls, in the bore, above; the tolerance grows every side.
  EXPECT_TRUE(CirclePathMeetsSolidRing(4, 10, -5, 5, 7, 0));
  EXPECT_TRUE(CirclePathMeetsSolidRing(4, 10, -5, 5, 7, 5));
  EXPECT_TRUE(CirclePathMeetsSolidRing(4, 10, -5, 5, 4, 0));
  EXPECT_FALSE(CirclePathMeetsSolidRing(4, 10, -5, 5, 3.9, 0));
  EXPECT_FALSE(CirclePathMeetsSolidRing(4, 10, -5, 5, 7, 5.0005));
  EXPECT_TRUE(CirclePathMeetsSolidRing(4, 10, -5, 5, 7, 5.0005, 0.001));
  EXPECT_TRUE(CirclePathMeetsSolidRing(4, 10, -5, 5, 3.9995, 0, 0.001));
  EXPECT_FALSE(CirclePathMeetsSolidRing(4, 10, -5, 5, 10.002, 0, 0.001));
}

// ---- boxes: the multipolar cuboid (centred) and the blocks of the cuboid kit ----

TEST(PathChecks, StraightPathAgainstABox) {
  const PathBox cube{-5, 5, -5, 5, -5, 5};
  struct Case {
    const char* name;
    PathPoint p0, p1;
    bool bMeets;
  };
  const Case cases[] = {
      {"through the cube", {-20, 0, 0}, {20, 0, 0}, true},
      {"in the top face plane", {-20, 0, 5}, {20, 0, 5}, true},
      {"just above the top face", {-20, 0, 5.001}, {20, 0, 5.001}, false},
      {"wholly inside", {-2, 0, 0}, {2, 0, 0}, true},
      {"ends on a face", {-20, 0, 0}, {-5, 0, 0}, true},
      {"ends before a face", {-20, 0, 0}, {-5.001, 0, 0}, false},
      {"along an edge", {-20, 5, 5}, {20, 5, 5}, true},
      {"diagonal through a corner only", {-10, 0, 5}, {0, 10, 5}, true},
      {"diagonal beside a corner", {-10, 0.001, 5}, {0, 10.001, 5}, false},
      {"in the face plane, diagonal missing the face", {-10, 5, 5}, {5, 20, 5}, false},
      {"in the face plane, diagonal across the face", {-10, -8, 5}, {8, 10, 5}, true},
      {"parallel to an axis, beside the cube", {6, 0, -20}, {6, 0, 20}, false},
      {"inclined through two faces", {-20, -3, 30}, {20, 3, -30}, true},
      {"a point inside", {1, 1, 1}, {1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StraightPathMeetsBox(cube, c.p0, c.p1), c.bMeets);
    EXPECT_EQ(StraightPathMeetsBox(cube, c.p1, c.p0), c.bMeets);
  }
  // A box with an empty side meets nothing.
  EXPECT_FALSE(StraightPathMeetsBox({5, -5, -5, 5, -5, 5}, {-20, 0, 0}, {20, 0, 0}));
}

TEST(PathChecks, CircularPathAgainstABox) {
  struct Case {
    const char* name;
    PathBox box;
    double r, z;
    bool bMeets;
  };
  // The centred cuboid 10 x 20 x 10: half widths 5 and 10, farthest corner sqrt(125) = 11.1803.
  const PathBox cuboid{-5, 5, -10, 10, -5, 5};
  const PathBox plate{-10, 10, -10, 10, -1, 1};
  const PathBox beside{-10, 10, 5, 8, -1, 1};   // nearest 5, farthest sqrt(164)
  const PathBox besideY{5, 8, -10, 10, -1, 1};  // the same with x and y exchanged
  const PathBox offAxis{3, 6, 4, 8, 0, 2};      // nearest 5, farthest 10
  const Case cases[] = {
      {"cuboid, inside the cross-section", cuboid, 4.9, 0, true},
      {"cuboid, touches the near side faces", cuboid, 5, 0, true},
      {"cuboid, just inside the corners", cuboid, 11.18, 0, true},
      {"cuboid, beyond the corners", cuboid, 11.2, 0, false},
      {"cuboid, in the top face plane", cuboid, 8, 5, true},
      {"cuboid, in the top face plane within the face", cuboid, 3, 5, true},
      {"cuboid, above the top face", cuboid, 8, 5.1, false},
      {"plate, inside the block", plate, 5, 0, true},
      {"plate, touches the faces", plate, 10, 0, true},
      {"plate, beyond the farthest corner", plate, 14.2, 0, false},
      {"plate, at the height of its lower face", plate, 12, -1, true},
      {"plate, below it", plate, 12, -1.01, false},
      {"block beside the axis, nearest face", beside, 5, 0, true},
      {"block beside the axis, before it", beside, 4.9, 0, false},
      {"block beside the axis, farthest corner", beside, std::sqrt(164.0), 0, true},
      {"block beside the axis, beyond", beside, 12.9, 0, false},
      {"block beside the axis in y, nearest face", besideY, 5, 0, true},
      {"block beside the axis in y, before it", besideY, 4.9, 0, false},
      {"block off the axes, nearest corner", offAxis, 5, 1, true},
      {"block off the axes, before it", offAxis, 4.99, 1, false},
      {"block off the axes, farthest corner", offAxis, 10, 2, true},
      {"block off the axes, beyond", offAxis, 10.01, 2, false},
      {"a circle of radius 0 on the axis inside a block", plate, 0, 0, true},
      {"a circle of radius 0 beside a block", beside, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CirclePathMeetsBox(c.box, c.r, c.z), c.bMeets);
  }
}

TEST(PathChecks, BoxesOverlapOnlyWithACommonInterior) {
  struct Case {
    const char* name;
    PathBox b;
    bool bOverlap;
  };
  const PathBox a{0, 10, 0, 10, 0, 10};
  const Case cases[] = {
      {"sharing a face", {10, 20, 0, 10, 0, 10}, false},
      {"shifted 0.001 into it", {9.999, 19.999, 0, 10, 0, 10}, true},
      {"sharing a face from below", {0, 10, 0, 10, -10, 0}, false},
      {"sharing an edge", {10, 20, 10, 20, 0, 10}, false},
      {"sharing a corner", {10, 20, 10, 20, 10, 20}, false},
      {"inside it", {2, 3, 2, 3, 2, 3}, true},
      {"around it", {-1, 11, -1, 11, -1, 11}, true},
      {"equal", a, true},
      {"overlapping in x and y only", {5, 15, 5, 15, 11, 12}, false},
      {"overlapping from below on every axis", {-5, 1, -5, 1, -5, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoxesOverlap(a, c.b), c.bOverlap);
    EXPECT_EQ(BoxesOverlap(c.b, a), c.bOverlap);
  }
}

TEST(PathChecks, StraightPathAgainstAPlate) {
  // A bottom plate below z = -6 and a top plate above z = 6.
  EXPECT_TRUE(StraightPathMeetsPlate(-6, true, {-20, 0, -6}, {20, 0, -6}));  // on its face
  EXPECT_FALSE(StraightPathMeetsPlate(-6, true, {-20, 0, -5.99}, {20, 0, 0}));
  EXPECT_TRUE(StraightPathMeetsPlate(-6, true, {0, 0, 0}, {0, 0, -7}));   // into it
  EXPECT_TRUE(StraightPathMeetsPlate(-6, true, {0, 0, -8}, {5, 5, -9}));  // wholly inside
  EXPECT_TRUE(StraightPathMeetsPlate(6, false, {0, 0, 8}, {5, 5, 9}));
  EXPECT_FALSE(StraightPathMeetsPlate(6, false, {0, 0, -8}, {5, 5, 5.999}));
  EXPECT_TRUE(StraightPathMeetsPlate(6, false, {-20, 0, 6}, {20, 0, 6}));
}

TEST(PathChecks, StraightPathAgainstAPlatePlane) {
  // The rings' test: a level path on or beyond the plane, or an inclined path crossing it
  // between its ends; an inclined path wholly beyond the plane does not cross it.
  struct Case {
    const char* name;
    double zFace;
    bool bBelow;
    PathPoint p0, p1;
    bool bMeets;
  };
  const Case cases[] = {
      {"level on the bottom plane", -6, true, {-20, 0, -6}, {20, 0, -6}, true},
      {"level beyond the bottom plane", -6, true, {-20, 0, -9}, {20, 0, -9}, true},
      {"level inside the gap", -6, true, {-20, 0, -5.99}, {20, 0, -5.99}, false},
      {"inclined into the bottom plate", -6, true, {0, 0, 0}, {0, 0, -7}, true},
      {"inclined ending on the plane", -6, true, {0, 0, 0}, {3, 0, -6}, true},
      {"inclined, stopping short", -6, true, {0, 0, 0}, {3, 0, -5.99}, false},
      {"inclined wholly beyond", -6, true, {0, 0, -8}, {5, 5, -9}, false},
      {"level on the top plane", 6, false, {-20, 0, 6}, {20, 0, 6}, true},
      {"level below the top plane", 6, false, {-20, 0, 5}, {20, 0, 5}, false},
      {"inclined through the top plane", 6, false, {0, 0, -8}, {5, 5, 7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StraightPathCrossesPlatePlane(c.zFace, c.bBelow, c.p0, c.p1), c.bMeets);
    EXPECT_EQ(StraightPathCrossesPlatePlane(c.zFace, c.bBelow, c.p1, c.p0), c.bMeets);
  }
}

// ---- the segmented cuboid ----

TEST(PathChecks, PathsAgainstTheSegmentedCuboid) {
  // w = h = 10; poles -20..0 and 0..20 (touching); tables read from index 1.
  const double start[] = {0, -20, 0}, end[] = {0, 0, 20};
  struct StraightCase {
    const char* name;
    PathPoint p0, p1;
    bool bMeets;
  };
  const StraightCase straight[] = {
      {"through both poles", {-50, 0, 0}, {50, 0, 0}, true},
      {"above the top face", {-50, 0, 6}, {50, 0, 6}, false},
      {"in the top face plane", {-50, 0, 5}, {50, 0, 5}, true},
      {"in the shared face's plane, outside the body", {0, -20, 0}, {0, -6, 0}, false},
      {"along the shared face inside the body", {0, -3, -3}, {0, 3, 3}, true},
      {"wholly inside a pole", {-10, 0, 0}, {-5, 1, 1}, true},
      {"in a side face's plane, beyond the poles", {21, 5, -20}, {30, 5, 20}, false},
      {"in a side face's plane, over a pole", {-15, 5, -20}, {-10, 5, 20}, true},
      {"in the top face plane, diagonal missing the face", {16, -10, 5}, {31, 5, 5}, false},
      {"ends on the end face of pole 2", {50, 0, 0}, {20, 0, 0}, true},
  };
  for (const StraightCase& c : straight) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StraightPathMeetsSegmentedCuboid(10, 10, c.p0, c.p1, 2, start, end), c.bMeets);
  }

  struct CircleCase {
    const char* name;
    double r, z;
    bool bMeets;
  };
  const CircleCase circles[] = {
      {"beyond the corners", 30, 0, false},
      {"across the side faces", 10, 0, true},
      {"inside the body", 3, 0, true},
      {"in the top face plane over the face", 3, 5, true},
      {"above the body", 10, 6, false},
      {"through the farthest corners", std::hypot(20.0, 5.0), 0, true},
  };
  for (const CircleCase& c : circles) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CirclePathMeetsSegmentedCuboid(10, 10, c.r, c.z, 2, start, end), c.bMeets);
  }

  // Poles at negative x only: the circle meets the side faces y = +-5 at x = -8.66, inside
  // the pole -20..-5, and at x = +8.66, where there is no pole.
  const double leftStart[] = {0, -20}, leftEnd[] = {0, -5};
  EXPECT_TRUE(CirclePathMeetsSegmentedCuboid(10, 10, 10, 0, 1, leftStart, leftEnd));
  // Only the poles up to the count take part; the document's checks use the whole part of
  // their double count and show no message.
  const double threeStart[] = {0, -20, 0, 40}, threeEnd[] = {0, 0, 20, 60};
  ScriptedUi ui;
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  EXPECT_FALSE(doc.PathCutsSegmentedCuboid(10, 10, 30, 0, 0, 70, 0, 0, 2.9, threeStart, threeEnd));
  EXPECT_TRUE(doc.PathCutsSegmentedCuboid(10, 10, 30, 0, 0, 70, 0, 0, 3.0, threeStart, threeEnd));
  EXPECT_FALSE(doc.CircleCutsSegmentedCuboid(10, 10, 50, 0, 2.9, threeStart, threeEnd));
  EXPECT_TRUE(doc.CircleCutsSegmentedCuboid(10, 10, 50, 0, 3.0, threeStart, threeEnd));
  EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST(PathChecks, DocumentBlockChecksTakeTheirArgumentsInTheirOrder) {
  ScriptedUi ui;
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  // Block [0, 10] x [20, 30] x [40, 50]; path arguments sx, ex, sy, ey, sz, ez.
  EXPECT_TRUE(doc.PathCutsBlock(0, 10, 20, 30, 40, 50, -5, 15, 25, 25, 45, 45));
  EXPECT_FALSE(doc.PathCutsBlock(0, 10, 20, 30, 40, 50, -5, 15, 45, 45, 25, 25));
  EXPECT_TRUE(doc.PathCutsBlock(0, 10, 20, 30, 40, 50, 1, 2, 21, 22, 41, 42));  // inside
  // Along the face y = ys, across its x and z range.
  EXPECT_TRUE(doc.PathCutsBlock(0, 10, 20, 30, 40, 50, -5, 15, 20, 20, 35, 55));
  // Circle of radius R at height h; block arguments xs, xe, ys, ye, zs, ze.
  EXPECT_TRUE(doc.CircleCutsBlock(-10, 10, 5, 8, 40, 50, 6, 40));
  EXPECT_FALSE(doc.CircleCutsBlock(-10, 10, 5, 8, 40, 50, 6, 39));
  EXPECT_FALSE(doc.CircleCutsBlock(-10, 10, 5, 8, 40, 50, 4.9, 45));
  EXPECT_TRUE(doc.BlocksOverlap(0, 10, 0, 10, 0, 10, 9.999, 19.999, 0, 10, 0, 10));
  EXPECT_FALSE(doc.BlocksOverlap(0, 10, 0, 10, 0, 10, 10, 20, 0, 10, 0, 10));
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// ---- randomised cross-checks against a brute-force test ----

double Dist1(double v, double lo, double hi) { return std::max({lo - v, v - hi, 0.0}); }

// Distance of a point from a closed box.
double BoxDistance(const PathBox& b, const PathPoint& p) {
  return std::hypot(Dist1(p.x, b.x0, b.x1), Dist1(p.y, b.y0, b.y1), Dist1(p.z, b.z0, b.z1));
}

// Distance of the point (u, v) from the segment (u0, v0)-(u1, v1) in a plane.
double SegmentDistance2D(double u, double v, double u0, double v0, double u1, double v1) {
  const double du = u1 - u0, dv = v1 - v0, l2 = du * du + dv * dv;
  const double t = l2 > 0 ? std::clamp(((u - u0) * du + (v - v0) * dv) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(u - u0 - t * du, v - v0 - t * dv);
}

// Distance of a point from the closed solid ring rLo..rHi, zLo..zHi: by symmetry the distance
// in the point's meridian half-plane from the rectangle.
double SolidRingDistance(double rLo, double rHi, double zLo, double zHi, const PathPoint& p) {
  return std::hypot(Dist1(std::hypot(p.x, p.y), rLo, rHi), Dist1(p.z, zLo, zHi));
}

// Distance of a point from the surface of that ring (no inner wall when rLo is 0).
double RingSurfaceDistance(double rLo, double rHi, double zLo, double zHi, const PathPoint& p) {
  const double r = std::hypot(p.x, p.y), z = p.z;
  double d = std::min({SegmentDistance2D(r, z, rLo, zLo, rHi, zLo),
                       SegmentDistance2D(r, z, rLo, zHi, rHi, zHi),
                       SegmentDistance2D(r, z, rHi, zLo, rHi, zHi)});
  if (rLo > 0) d = std::min(d, SegmentDistance2D(r, z, rLo, zLo, rLo, zHi));
  return d;
}

// The closed annular sector rLo..rHi, angles a..b (0 <= a < b <= 2 pi), extruded over
// zLo..zHi, with the ends of its radial edges.
struct SectorShape {
  // clang-format off
  SectorShape(double rLo_, double rHi_, double a_, double b_, double zLo_, double zHi_)
      : rLo(rLo_), rHi(rHi_), a(a_), b(b_), zLo(zLo_), zHi(zHi_),
        edgeA{rLo * std::cos(a), rLo * std::sin(a), rHi * std::cos(a), rHi * std::sin(a)},
        edgeB{rLo * std::cos(b), rLo * std::sin(b), rHi * std::cos(b), rHi * std::sin(b)} {}
  double rLo, rHi, a, b, zLo, zHi;
  // clang-format on
  double edgeA[4], edgeB[4];  // x, y of the inner end, then of the outer
};

// Distance of a point from the nearest of the sectors: its radius and angle are taken once, the
// sectors' edges once for all points (a brute force takes millions).
double SectorsDistance(const std::vector<SectorShape>& sectors, const PathPoint& p) {
  const double r = std::hypot(p.x, p.y);
  double phi = std::atan2(p.y, p.x);
  if (phi < 0) phi += kTwoPi;
  double d = HUGE_VAL;
  for (const SectorShape& s : sectors) {
    double dxy;
    if (r == 0) {
      dxy = s.rLo;
    } else if ((phi >= s.a && phi <= s.b) || (phi + kTwoPi >= s.a && phi + kTwoPi <= s.b)) {
      dxy = Dist1(r, s.rLo, s.rHi);
    } else {
      // Outside the angles the nearest point lies on one of the two radial edges.
      const double* e = s.edgeA;
      const double* f = s.edgeB;
      dxy = std::min(SegmentDistance2D(p.x, p.y, e[0], e[1], e[2], e[3]),
                     SegmentDistance2D(p.x, p.y, f[0], f[1], f[2], f[3]));
    }
    d = std::min(d, std::hypot(dxy, Dist1(p.z, s.zLo, s.zHi)));
  }
  return d;
}

// Verdict of a densely sampled path: kHit when a sample lies on the body, kMiss when every
// sample keeps more than half the sampling step away from it (then no point between samples
// can reach it), else kUnsure (the path grazes the body; skipped).
enum class Verdict { kHit, kMiss, kUnsure };

Verdict SampledVerdict(const std::vector<PathPoint>& samples, double step,
                       const std::function<double(const PathPoint&)>& distance) {
  double dMin = HUGE_VAL;
  for (const PathPoint& q : samples) {
    const double d = distance(q);
    if (d <= 0) return Verdict::kHit;
    dMin = std::min(dMin, d);
  }
  return dMin > 0.5 * step ? Verdict::kMiss : Verdict::kUnsure;
}

constexpr int kSamples = 4000;

std::vector<PathPoint> SampleSegment(const PathPoint& p0, const PathPoint& p1, double& step) {
  std::vector<PathPoint> out(kSamples + 1);
  for (int i = 0; i <= kSamples; ++i) {
    const double t = double(i) / kSamples;
    out[i] = {p0.x + t * (p1.x - p0.x), p0.y + t * (p1.y - p0.y), p0.z + t * (p1.z - p0.z)};
  }
  step = std::hypot(p1.x - p0.x, p1.y - p0.y, p1.z - p0.z) / kSamples;
  return out;
}

std::vector<PathPoint> SampleCircle(double r, double z, double& step) {
  std::vector<PathPoint> out(kSamples);
  for (int i = 0; i < kSamples; ++i) {
    const double phi = kTwoPi * i / kSamples;
    out[i] = {r * std::cos(phi), r * std::sin(phi), z};
  }
  step = kTwoPi * r / kSamples;
  return out;
}

// Random straight paths in the cube |x|, |y|, |z| <= extent; a share of them lie in a plane
// z = const, run parallel to the axis, or lie in one of the given planes (faces), so that the
// exact cases of the checks are met as well as the general ones.
class PathSource {
 public:
  PathSource(double extent, std::vector<double> zPlanes, std::vector<double> yPlanes)
      : m_u(-extent, extent), m_zPlanes(std::move(zPlanes)), m_yPlanes(std::move(yPlanes)) {}

  void Next(PathPoint& p0, PathPoint& p1) {
    p0 = {m_u(m_gen), m_u(m_gen), m_u(m_gen)};
    p1 = {m_u(m_gen), m_u(m_gen), m_u(m_gen)};
    if (m_scale(m_gen) < 0.5) {  // short paths end inside or near the body more often
      p1 = {p0.x + 0.3 * (p1.x - p0.x), p0.y + 0.3 * (p1.y - p0.y), p0.z + 0.3 * (p1.z - p0.z)};
    }
    switch (std::uniform_int_distribution<int>(0, 5)(m_gen)) {
      case 0: p1.z = p0.z; break;               // horizontal
      case 1: p1.x = p0.x, p1.y = p0.y; break;  // parallel to the axis
      case 2:
        if (!m_zPlanes.empty()) p0.z = p1.z = Pick(m_zPlanes);
        break;
      case 3:
        if (!m_yPlanes.empty()) p0.y = p1.y = Pick(m_yPlanes);
        break;
      default: break;
    }
  }
  double Uniform() { return m_u(m_gen); }

 private:
  double Pick(const std::vector<double>& v) {
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(m_gen)];
  }
  std::mt19937 m_gen{20261212};
  std::uniform_real_distribution<double> m_u;
  std::uniform_real_distribution<double> m_scale{0.0, 1.0};
  std::vector<double> m_zPlanes, m_yPlanes;
};

// Runs nPaths random paths through check and the brute force; every sure verdict must agree,
// and the sure hits and misses must both be common enough to mean something.
void CrossCheckStraight(
    PathSource& source, int nPaths,
    const std::function<bool(const PathPoint&, const PathPoint&)>& check,
    const std::function<Verdict(const std::vector<PathPoint>&, double)>& brute) {
  int nHits = 0, nMisses = 0, nUnsure = 0, nWrong = 0;
  for (int i = 0; i < nPaths; ++i) {
    PathPoint p0, p1;
    source.Next(p0, p1);
    double step = 0;
    const std::vector<PathPoint> samples = SampleSegment(p0, p1, step);
    const Verdict v = brute(samples, step);
    if (v == Verdict::kUnsure) {
      ++nUnsure;
      continue;
    }
    (v == Verdict::kHit ? nHits : nMisses)++;
    if (check(p0, p1) != (v == Verdict::kHit) && ++nWrong <= 5) {
      ADD_FAILURE() << "path (" << p0.x << ", " << p0.y << ", " << p0.z << ") - (" << p1.x << ", "
                    << p1.y << ", " << p1.z << "): brute force says "
                    << (v == Verdict::kHit ? "hit" : "miss");
    }
  }
  EXPECT_EQ(nWrong, 0);
  EXPECT_GT(nHits, nPaths / 5);
  EXPECT_GT(nMisses, nPaths / 5);
  EXPECT_LT(nUnsure, nPaths / 20);
}

constexpr int kRandomPaths = 6000;

TEST(PathChecksCrossCheck, RingSurface) {
  for (double Ri : {4.0, 0.0}) {
    SCOPED_TRACE(Ri);
    PathSource source(16, {-5, 5}, {});
    CrossCheckStraight(
        source, kRandomPaths,
        [Ri](const PathPoint& p0, const PathPoint& p1) {
          return StraightPathMeetsRing(Ri, 10, -5, 5, p0, p1);
        },
        [Ri](const std::vector<PathPoint>& samples, double step) {
          // The path meets the surface when it has samples on it, or inside and outside the
          // solid; it misses when every sample keeps clear of the surface.
          bool bIn = false, bOut = false;
          double dMin = HUGE_VAL;
          for (const PathPoint& q : samples) {
            const double d = RingSurfaceDistance(Ri, 10, -5, 5, q);
            if (d == 0) return Verdict::kHit;
            dMin = std::min(dMin, d);
            (SolidRingDistance(Ri, 10, -5, 5, q) == 0 ? bIn : bOut) = true;
          }
          if (bIn && bOut) return Verdict::kHit;
          return dMin > 0.5 * step ? Verdict::kMiss : Verdict::kUnsure;
        });
  }
}

TEST(PathChecksCrossCheck, SolidRing) {
  PathSource source(16, {-5, 5}, {});
  CrossCheckStraight(
      source, kRandomPaths,
      [](const PathPoint& p0, const PathPoint& p1) {
        return StraightPathMeetsSolidRing(4, 10, -5, 5, p0, p1);
      },
      [](const std::vector<PathPoint>& samples, double step) {
        return SampledVerdict(
            samples, step, [](const PathPoint& q) { return SolidRingDistance(4, 10, -5, 5, q); });
      });
}

TEST(PathChecksCrossCheck, Box) {
  const PathBox box{-3, 7, -5, 2, -4, 4};
  PathSource source(14, {-4, 4}, {-5, 2});
  CrossCheckStraight(
      source, kRandomPaths,
      [&](const PathPoint& p0, const PathPoint& p1) { return StraightPathMeetsBox(box, p0, p1); },
      [&](const std::vector<PathPoint>& samples, double step) {
        return SampledVerdict(samples, step,
                              [&](const PathPoint& q) { return BoxDistance(box, q); });
      });
}

TEST(PathChecksCrossCheck, SegmentedCuboid) {
  // Three poles with a gap after the first: -12..-6, -4..3, 3..9; w = 6, h = 8.
  const double start[] = {0, -12, -4, 3}, end[] = {0, -6, 3, 9};
  PathSource source(15, {-4, 4}, {-3, 3});
  CrossCheckStraight(
      source, kRandomPaths,
      [&](const PathPoint& p0, const PathPoint& p1) {
        return StraightPathMeetsSegmentedCuboid(6, 8, p0, p1, 3, start, end);
      },
      [&](const std::vector<PathPoint>& samples, double step) {
        return SampledVerdict(samples, step, [&](const PathPoint& q) {
          double d = HUGE_VAL;
          for (int j = 1; j <= 3; ++j)
            d = std::min(d, BoxDistance({start[j], end[j], -3, 3, -4, 4}, q));
          return d;
        });
      });
}

TEST(PathChecksCrossCheck, RingSegment) {
  // Three poles of unequal widths and gaps, the last one ending at 2 pi; a ring with a bore
  // and one without (the poles then meet on the axis).
  const double start[] = {0, 0.3, 1.2, 4.0}, end[] = {0, 1.0, 2.9, kTwoPi};
  for (double Ri : {5.0, 0.0}) {
    SCOPED_TRACE(Ri);
    std::vector<SectorShape> sectors;
    for (int j = 1; j <= 3; ++j) sectors.emplace_back(Ri, 10, start[j], end[j], -4, 4);
    PathSource source(14, {-4, 4}, {});
    CrossCheckStraight(
        source, kRandomPaths,
        [&](const PathPoint& p0, const PathPoint& p1) {
          return StraightPathMeetsRingSegment(Ri, 10, 8, p0, p1, 3, start, end);
        },
        [&](const std::vector<PathPoint>& samples, double step) {
          return SampledVerdict(samples, step,
                                [&](const PathPoint& q) { return SectorsDistance(sectors, q); });
        });
  }
}

// Circles against a body: radius 0.2 to 16 at heights over and beside it.
void CrossCheckCircles(const std::function<bool(double, double)>& check,
                       const std::function<double(const PathPoint&)>& distance,
                       const std::vector<double>& zPlanes) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> radius(0.2, 16.0), height(-7.0, 7.0);
  int nHits = 0, nMisses = 0, nUnsure = 0, nWrong = 0;
  for (int i = 0; i < 3000; ++i) {
    const double r = radius(gen);
    const double z = i % 4 == 0 ? zPlanes[i / 4 % zPlanes.size()] : height(gen);
    double step = 0;
    const std::vector<PathPoint> samples = SampleCircle(r, z, step);
    const Verdict v = SampledVerdict(samples, step, distance);
    if (v == Verdict::kUnsure) {
      ++nUnsure;
      continue;
    }
    (v == Verdict::kHit ? nHits : nMisses)++;
    if (check(r, z) != (v == Verdict::kHit) && ++nWrong <= 5)
      ADD_FAILURE() << "circle r = " << r << ", z = " << z;
  }
  EXPECT_EQ(nWrong, 0);
  EXPECT_GT(nHits, 300);
  EXPECT_GT(nMisses, 300);
  EXPECT_LT(nUnsure, 150);
}

TEST(PathChecksCrossCheck, CirclesAgainstBoxesAndTheSegmentedCuboid) {
  for (const PathBox& box :
       {PathBox{-3, 7, -5, 2, -4, 4}, PathBox{2, 9, 1, 5, -4, 4}, PathBox{-9, -2, -5, 5, -4, 4}}) {
    SCOPED_TRACE(box.x0);
    CrossCheckCircles([&](double r, double z) { return CirclePathMeetsBox(box, r, z); },
                      [&](const PathPoint& q) { return BoxDistance(box, q); }, {-4, 4});
  }
  const double start[] = {0, -12, -4, 3}, end[] = {0, -6, 3, 9};
  const double leftStart[] = {0, -12}, leftEnd[] = {0, -6};
  for (int n : {3, 1}) {
    SCOPED_TRACE(n);
    const double* s = n == 3 ? start : leftStart;
    const double* e = n == 3 ? end : leftEnd;
    CrossCheckCircles(
        [&](double r, double z) { return CirclePathMeetsSegmentedCuboid(6, 8, r, z, n, s, e); },
        [&](const PathPoint& q) {
          double d = HUGE_VAL;
          for (int j = 1; j <= n; ++j) d = std::min(d, BoxDistance({s[j], e[j], -3, 3, -4, 4}, q));
          return d;
        },
        {-4, 4});
  }
}

}  // namespace
