// The body model of each magnet type: the one place where a magnet type's body joins the
// 3D view, one row per type. Types whose body is not built yet get an empty body (the scene
// then shows the field path and the axes only).
#pragma once

class CMagKoerpX;

// A new, unbuilt body for magnet type nType (0 = the empty scene); never NULL.
CMagKoerpX* CreateSceneBody(int nType);

// True when type nType has a row of its own (the empty scene's type 0 included).
bool HasSceneBody(int nType);
