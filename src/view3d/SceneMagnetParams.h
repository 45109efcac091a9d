// What the 3D view reads of the magnet classes, gathered per magnet type, and the scene
// size that sets the camera distance and the sizes of axes and path.
//
// The body models, the field path and the scene size read the magnet's own parameters; the
// classes of the cylindrical types share the meaning of their fields, so they are read into
// one record here. Each magnet type adds its case when its class joins the program.
#pragma once

#include <vector>

class CMagnet;

// Dimensions of a cylindrical magnet and its field path, mm.
struct CylinderParams {
  double dInnerRadius = 0.0;
  double dOuterRadius = 0.0;
  double dHeight = 0.0;       // the magnet spans -h/2 .. h/2 along its axis
  double dMeasRadius = 0.0;   // circular path
  double dMeasHeight = 0.0;
  double dStartX = 0.0, dStartY = 0.0, dStartZ = 0.0;  // straight path, magnet coordinates
  double dEndX = 0.0, dEndY = 0.0, dEndZ = 0.0;
};

// The field path of a cuboid magnet (types 5 and 11) and the sizes its path bodies take from
// the magnet: the half width of the circle's ring and the radius of the straight path's rod, mm.
struct CuboidPathParams {
  double dMeasRadius = 0.0, dMeasHeight = 0.0;
  double dStartX = 0.0, dStartY = 0.0, dStartZ = 0.0;
  double dEndX = 0.0, dEndY = 0.0, dEndZ = 0.0;
  double dRingHalfWidth = 0.0;
  double dRodRadius = 0.0;
};

// false while pMagnet is not a multipolar or segmented cuboid of type nType.
bool GetCuboidPathParams(const CMagnet* pMagnet, int nType, CuboidPathParams& out);

// One block of the cuboid kit: corner with the smallest coordinates and edge lengths (mm,
// magnet coordinates) and the magnetisation angles (degrees: Alpha from +x towards +y,
// Gamma from +z).
struct CuboidBlock {
  double dX = 0.0, dY = 0.0, dZ = 0.0;
  double dLengthX = 0.0, dLengthY = 0.0, dLengthZ = 0.0;
  double dAlphaDeg = 0.0, dGammaDeg = 0.0;
};

// The blocks of a cuboid kit (type 18); false while pMagnet is not a kit the view can read.
bool GetCuboidKitBlocks(const CMagnet* pMagnet, std::vector<CuboidBlock>& out);

// Fills `out` from a magnet of type nType whose parameters have the cylinder form; false
// when the type has no such form, its class is not available or pMagnet is not of it.
bool GetCylinderParams(const CMagnet* pMagnet, int nType, CylinderParams& out);

// The scene size of a magnet of type nType (mm): 57.5 for the empty scene (type 0), for the
// cylindrical types 5 x max(outer radius, height). A magnet that cannot be read gives the
// empty scene's size, so the camera always has a sane distance.
float GetSceneSize(const CMagnet* pMagnet, int nType);
