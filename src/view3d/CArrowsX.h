// CArrowsX: the magnetisation arrows of the cuboid kit (magnet type 18): inside every block
// a dark-blue arrow along the block's magnetisation, centred on the block's centre and as
// long as half the block's chord through the centre in that direction, so it always fits
// inside. Shown through the transparent body when the view's arrows switch is on.
#pragma once

#include "view3d/CCoordSysX.h"

class CMagnet;

class CArrowsX : public CCoordSysX {
 public:
  static constexpr int kMaxBlocks = 9;

  // Reads the kit's blocks and builds the arrows; a type whose magnet has no blocks builds
  // nothing.
  void BuildArrows(SceneDevice* pDevice, const CMagnet* pMagnet, int nType);
  // The distance from each block's centre to its surface along its magnetisation.
  void ComputeArrowLengths();
  // The mesh of the m_nBlocks arrows from the tables (no GPU): 1536 vertices per block.
  void BuildArrowMesh();
  // One indexed draw of all arrows (nothing before BuildArrows made the buffers).
  void Draw() override;

  // Block i at position i - 1; magnet coordinates, mm and radians.
  double m_dCornerX[kMaxBlocks] = {}, m_dCornerY[kMaxBlocks] = {}, m_dCornerZ[kMaxBlocks] = {};
  double m_dLengthX[kMaxBlocks] = {}, m_dLengthY[kMaxBlocks] = {}, m_dLengthZ[kMaxBlocks] = {};
  double m_dAlpha[kMaxBlocks] = {};  // azimuth from +x towards +y
  double m_dGamma[kMaxBlocks] = {};  // polar angle from +z
  double m_dCentreX[kMaxBlocks] = {}, m_dCentreY[kMaxBlocks] = {}, m_dCentreZ[kMaxBlocks] = {};
  int m_nBlocks = 0;
  double m_dArrowLength[kMaxBlocks] = {};
  double m_dHeadFraction = 0.6;  // share of the arrow's forward half taken by the head
};
