// The planes of the cuboids where their poles or blocks meet, as the user meets them: paths
// through a document, with points exactly on the planes and a nanometre off them, computed at
// 1e-4, 1e-6 and 1e-8 T; every value within 2 p times the accuracy of the blocks' field
// written apart from the program (support/SectorReference.h), or its point counted. Where the
// field does not jump (cuboid blocks magnetised along their common face) the point is computed
// where it is; where blocks of the kit meet with a sheet between them, the closed forms give
// the side of larger coordinates, as the box guard moves a point exactly on a block's plane.
#include <gtest/gtest.h>

#include <vector>

#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "support/SidePlaneCases.h"

// A namespace of its own: the test programs compile several files to a unit.
namespace side_plane {

// The lines along x at y 1, z 1 through the body from -x0 to x0 in n intervals, their points on
// the planes where blocks meet, and the same a nanometre along x.
std::vector<NamedPath> LinesThroughTheBlocks(double x0, long n) {
  return {Line("line through the blocks", {-x0, 1, 1}, {x0, 1, 1}, n, 0),
          Line("line through, a nanometre beside the planes", {-x0 + 1e-9, 1, 1},
               {x0 + 1e-9, 1, 1}, n, 0)};
}

// The kit's lines: those through the blocks, and lines along z 5e-7 mm and 1e-9 mm to either
// side of the plane x = 0 where they meet, each point in its own block (a point beside the y
// axis was taken onto the plane, and so into the other block).
std::vector<NamedPath> KitLines() {
  std::vector<NamedPath> lines = LinesThroughTheBlocks(7.5, 6);
  lines.insert(lines.end(),
               {Line("line along z 5e-7 mm before the plane x = 0", {-5e-7, 1, -2.5},
                     {-5e-7, 1, 2.5}, 5, 0),
                Line("line along z 5e-7 mm past the plane x = 0", {5e-7, 1, -2.5}, {5e-7, 1, 2.5},
                     5, 0),
                Line("line along z 1e-9 mm before the plane x = 0", {-1e-9, 1, -2.5},
                     {-1e-9, 1, 2.5}, 5, 0),
                Line("line along z 1e-9 mm past the plane x = 0", {1e-9, 1, -2.5}, {1e-9, 1, 2.5},
                     5, 0)});
  return lines;
}

TEST_F(SidePlane, CuboidBlocksAreComputedWhereThePointIs) {
  // Three poles -15 .. -5, -5 .. 5, 5 .. 15 of a bar 10 wide and 6 high: the line's points at
  // x = -5 and 5 lie on the planes where they meet.
  std::vector<Block> alongY, alongZ;
  for (int k = 0; k < 3; ++k) {
    const double lo = -15 + 10 * k, s = k % 2 ? -kBr : kBr;
    alongY.push_back({{lo, -5, -3}, {lo + 10, 5, 3}, {0, s, 0}});
    alongZ.push_back({{lo, -5, -3}, {lo + 10, 5, 3}, {0, 0, s}});
  }
  const std::vector<Case> cases = {
      {"5 multipolar cuboid, 3 poles along y", 3, Put([] {
         auto* m = new CLinSys;
         m->m_dLengthX = 30, m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr;
         m->m_nPoles = 3, m->m_nDirection = 2;
         return m;
       }),
       BlocksField(alongY), LinesThroughTheBlocks(12.5, 10)},
      {"11 segmented cuboid, 3 poles", 3, Put([] {
         auto* m = new CCubSeg;
         m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr, m->m_nPoles = 3;
         for (int i = 1; i <= 3; ++i)
           m->m_aPoleStart[i] = -15 + 10 * (i - 1), m->m_aPoleEnd[i] = -5 + 10 * (i - 1),
           m->m_aPolarity[i] = i % 2 == 1 ? 1 : -1;
         return m;
       }),
       BlocksField(alongZ), LinesThroughTheBlocks(12.5, 10)},
      // Two blocks magnetised along +x and -x meeting at x = 0, a sheet of 2 Br between them.
      {"18 cuboid kit, blocks meeting face to face", 2, Put([] {
         return example_magnets::KitOf({{-10, -5, -3, 10, 10, 6, kBr, 0, 90},
                                        {0, -5, -3, 10, 10, 6, kBr, 180, 90}});
       }),
       BlocksField({{{-10, -5, -3}, {0, 5, 3}, {kBr, 0, 0}}, {{0, -5, -3}, {10, 5, 3}, {-kBr, 0, 0}}}),
       KitLines()},
  };
  ExpectRightOrTold(cases);
}

}  // namespace side_plane
