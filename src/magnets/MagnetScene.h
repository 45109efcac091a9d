// What the 3D view reads of a magnet, as each type's registry row tells it (Registry.h):
// the scene size, the field path, the cylinder form of the body (with its plates,
// counter-magnet, distortion, segments or recesses), the blocks of a kit, the cross-section of
// a machine and the pole row of a cuboid. The view knows no magnet class; a type's row brings
// the readers of its class.
//
// Users: magnets/Registry.cpp (one reader per type, from its family's helpers, e.g.
// magnets/cylinder/CylinderScene.h) and view3d/SceneMagnetParams.h.
#pragma once

#include <vector>

class CMagnet;

// One pole of a segmented ring: its start and end angle (degrees) and its polarity.
struct RingPole {
  double dStartDeg = 0.0, dEndDeg = 0.0;
  int nPolarity = 0;  // 1 north, any other value south
};

// Dimensions of a cylindrical magnet and its field path, mm, and what a type adds to the ring
// (0 or empty where the type has none of it).
struct CylinderParams {
  double dInnerRadius = 0.0;
  double dOuterRadius = 0.0;
  double dHeight = 0.0;      // the magnet spans -h/2 .. h/2 along its axis
  double dMeasRadius = 0.0;  // circular path
  double dMeasHeight = 0.0;
  double dStartX = 0.0, dStartY = 0.0, dStartZ = 0.0;  // straight path, magnet coordinates
  double dEndX = 0.0, dEndY = 0.0, dEndZ = 0.0;
  // A soft-magnetic plate below / above (1), at the distance from the face.
  int bPlateBottom = 0, bPlateTop = 0;
  double dPlateDistance = 0.0;
  // An equal counter-magnet below / above (1), like poles facing, at the distance between the
  // facing faces.
  int bCounterBottom = 0, bCounterTop = 0;
  double dCounterDistance = 0.0;
  // The polarisation distortion (deformation 0 .. 1) of a type that has one.
  double dDistortion = 0.0;
  // The segments' pole table: element k - 1 is pole k (k = 1 .. 8, every pole of the table).
  std::vector<RingPole> segments;
  // The recesses of a sensor magnet: cut (1), radius and depth (mm), in the order Vol1 .. Vol4.
  int bRecess[4] = {0, 0, 0, 0};
  double dRecessRadius[4] = {0, 0, 0, 0};
  double dRecessDepth[4] = {0, 0, 0, 0};
};

// The cross-section of a two-dimensional machine and its field path in the plane, mm.
struct MachineParams {
  double dMagnetRadius = 0.0;    // the magnets' air-gap surface
  double dRotorRadius = 0.0;     // the rotor body under the magnets
  double dArmatureRadius = 0.0;  // the armature across the air gap
  double dFillingFactor = 0.0;   // the share of a pole pitch the magnet covers
  double dMeasRadius = 0.0;      // circular path
  double dStartX = 0.0, dStartY = 0.0, dEndX = 0.0, dEndY = 0.0;  // straight path
};

// The field path as the view draws it, mm, magnet coordinates.
struct SceneFieldPath {
  double dMeasRadius = 0.0, dMeasHeight = 0.0;         // circular path
  double dStartX = 0.0, dStartY = 0.0, dStartZ = 0.0;  // straight path
  double dEndX = 0.0, dEndY = 0.0, dEndZ = 0.0;
  // The sizes the path bodies take from the magnet: the half width of the circle's ring and
  // the radius of the straight path's rod.
  double dRingHalfWidth = 0.0, dRodRadius = 0.0;
};

// One block of the cuboid kit: corner with the smallest coordinates and edge lengths (mm,
// magnet coordinates) and the magnetisation angles (degrees: Alpha from +x towards +y,
// Gamma from +z).
struct CuboidBlock {
  double dX = 0.0, dY = 0.0, dZ = 0.0;
  double dLengthX = 0.0, dLengthY = 0.0, dLengthZ = 0.0;
  double dAlphaDeg = 0.0, dGammaDeg = 0.0;
};

// The block of a cuboid type (a row of poles along x) as its body draws it, mm, magnet
// coordinates. The multipolar cuboid's poles are equal slices of the block (no pole list);
// the segmented cuboid lists its poles with their own x bounds and polarities.
struct CuboidPole {
  double dStartX = 0.0, dEndX = 0.0;
  int nPolarity = 0;  // 1 north, any other value south
};
struct CuboidParams {
  double dLengthX = 0.0, dLengthY = 0.0, dLengthZ = 0.0;
  int nDirection = 0;                   // magnetisation along 1 x, 2 y, 3 z
  int bPlateBottom = 0, bPlateTop = 0;  // 1: a soft-magnetic plate below / above
  double dPlateDistance = 0.0;          // gap between the face and the plate
  int bBowShaped = 0;                   // 1: bow-shaped magnetisation
  double dDeformation = 0.0;
  std::vector<CuboidPole> poles;  // the segmented cuboid's poles 1..n, in order
};

// The readers of one type. Each returns false (and leaves its output as it is) for a magnet
// that is not of the type's class; a NULL reader means the type has no such form.
struct MagnetSceneReader {
  // The scene size (mm) that sets the camera distance and the sizes of axes and path.
  bool (*sceneSize)(const CMagnet& magnet, float& fSize) = nullptr;
  bool (*fieldPath)(const CMagnet& magnet, SceneFieldPath& path) = nullptr;
  bool (*cylinder)(const CMagnet& magnet, CylinderParams& out) = nullptr;
  bool (*blocks)(const CMagnet& magnet, std::vector<CuboidBlock>& out) = nullptr;
  bool (*machine)(const CMagnet& magnet, MachineParams& out) = nullptr;
  bool (*cuboid)(const CMagnet& magnet, CuboidParams& out) = nullptr;
};
