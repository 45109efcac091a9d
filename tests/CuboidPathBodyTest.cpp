// The field-path bodies of the cuboid types in the 3D view: the circle's ring and the straight
// path's rod take the path and their sizes from the magnet.
#include <gtest/gtest.h>

#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "view3d/CPathCircX.h"
#include "view3d/CPathLinX.h"

TEST(CuboidPathBody, RingAndRodOfTheMultipolarCuboid) {
  CLinSys m;
  m.m_dLengthX = 40, m.m_dLengthY = 12, m.m_dLengthZ = 50;
  m.m_dMeasRadius = 30, m.m_dMeasHeight = 4;
  m.m_dStartX = -10, m.m_dStartY = 2, m.m_dStartZ = 30, m.m_dEndX = 10, m.m_dEndY = -2,
  m.m_dEndZ = 31;
  CPathCircX ring;
  ring.BuildMesh(&m, 5);
  const double w = 0.0012 * 50;  // the largest length
  EXPECT_FLOAT_EQ(ring.m_fInnerRadius, static_cast<float>(30 - w));
  EXPECT_FLOAT_EQ(ring.m_fOuterRadius, static_cast<float>(30 + w));
  EXPECT_FLOAT_EQ(ring.m_fHeight, 4.0f);
  CPathLinX rod;
  rod.BuildMesh(&m, 5);
  EXPECT_FLOAT_EQ(rod.m_fOuterRadius, static_cast<float>(0.0025 * 40));  // larger of x and y
  EXPECT_FLOAT_EQ(rod.m_fStartX, -10.0f);
  EXPECT_FLOAT_EQ(rod.m_fStartY, 30.0f);  // scene y is the magnet's z
  EXPECT_FLOAT_EQ(rod.m_fEndZ, -2.0f);
  // A magnet of another type code draws no cuboid path.
  CPathLinX none;
  none.BuildMesh(&m, 11);
  EXPECT_EQ(none.m_fOuterRadius, 0.0f);
}

TEST(CuboidPathBody, RingAndRodOfTheSegmentedCuboid) {
  CCubSeg m;
  m.m_nPoles = 2;
  m.m_aPoleStart[1] = -20, m.m_aPoleEnd[1] = 0, m.m_aPoleStart[2] = 0, m.m_aPoleEnd[2] = 25;
  m.m_aPoleEnd[3] = 400;  // not in use
  m.m_dMeasRadius = 40, m.m_dMeasHeight = -3;
  m.m_dEndX = 5;
  CPathCircX ring;
  ring.BuildMesh(&m, 11);
  EXPECT_FLOAT_EQ(ring.m_fOuterRadius, static_cast<float>(40 + 0.002 * 25));
  EXPECT_FLOAT_EQ(ring.m_fHeight, -3.0f);
  CPathLinX rod;
  rod.BuildMesh(&m, 11);
  EXPECT_FLOAT_EQ(rod.m_fOuterRadius, static_cast<float>(0.0025 * 45));
}
