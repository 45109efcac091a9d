// The table of magnet classes by type code: the only place a magnet type is added.
//
// One row per type: its code, its factory and how the 3D view reads its magnet (the scene
// reader of MagnetScene.h). The document creates the magnet of a file's type code here; a
// code without a row is a file the program cannot read. Type codes, class names and menu
// texts are in magnet/MagnetTypes.h; the 3D view's bodies have their own row per type in
// view3d/SceneBodies.cpp.
#pragma once

#include <vector>

class CMagnet;
struct MagnetSceneReader;

// A new magnet of the class of `nCode` (default-constructed), or NULL when the program has no
// class for that code (0, above 18, or a type not yet in the table).
CMagnet* CreateMagnetOfType(int nCode);

// True when CreateMagnetOfType(nCode) makes a magnet.
bool IsRegisteredMagnetType(int nCode);

// The type codes that have a row, in the table's order.
std::vector<int> RegisteredMagnetTypes();

// How the 3D view reads a magnet of type nCode; NULL for a code without a row.
const MagnetSceneReader* SceneReaderOfType(int nCode);
