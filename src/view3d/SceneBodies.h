// The body model of each magnet type: the one place where a magnet type's body joins the
// 3D view. Types whose body is not built yet get an empty body (the scene then shows the
// field path and the axes only).
#pragma once

class CMagKoerpX;

// A new, unbuilt body for magnet type nType (0 = the empty scene); never NULL.
CMagKoerpX* CreateSceneBody(int nType);
