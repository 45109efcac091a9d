// What the 3D view reads of the document's magnet, through the scene reader of its type's
// registry row (magnets/Registry.h, magnets/MagnetScene.h): the view itself knows no magnet
// class, so a new type needs no change here.
#pragma once

#include <vector>

#include "magnets/MagnetScene.h"

class CMagnet;

// The blocks of a cuboid kit of type nType; false while the type has no blocks or pMagnet is
// not of its class.
bool GetCuboidKitBlocks(const CMagnet* pMagnet, int nType, std::vector<CuboidBlock>& out);
// True when the magnet of type nType is a kit of blocks (its row reads blocks): the scene can
// show their magnetisation arrows.
bool HasCuboidKitBlocks(int nType);

// Fills `out` from a magnet of type nType whose parameters have the cylinder form; false
// when the type has no such form, its class is not available or pMagnet is not of it.
bool GetCylinderParams(const CMagnet* pMagnet, int nType, CylinderParams& out);

// The cross-section of a two-dimensional machine of type nType; false when the type has none
// or pMagnet is not of its class.
bool GetMachineParams(const CMagnet* pMagnet, int nType, MachineParams& out);

// The block and pole row of a cuboid type nType; false when the type has none or pMagnet is
// not of its class.
bool GetCuboidParams(const CMagnet* pMagnet, int nType, CuboidParams& out);

// The field path of a magnet of type nType; false when it cannot be read.
bool GetFieldPath(const CMagnet* pMagnet, int nType, SceneFieldPath& out);

// The scene size of a magnet of type nType (mm): 57.5 for the empty scene (type 0), else its
// type's size (the cylindrical types: 5 x max(outer radius, height)). A magnet that cannot be
// read gives the empty scene's size, so the camera always has a sane distance.
float GetSceneSize(const CMagnet* pMagnet, int nType);
