// The body model of each magnet type: the one place where a magnet type's body joins the
// 3D view, one row per type: its body and where the camera looks at it from. Types whose body
// is not built yet get an empty body (the scene then shows the field path and the axes only).
#pragma once

class CMagKoerpX;

// Where the camera stands for a body, and how the scene is lit.
enum class SceneCamera {
  kEmpty,    // the empty scene
  kOblique,  // from the side and above
  kSteep,    // steeply from above, lit from the top (bodies seen best on their faces)
  kPlane,    // above the plane of a two-dimensional machine, lit from the top; it does not turn
};

// A new, unbuilt body for magnet type nType (0 = the empty scene); never NULL.
CMagKoerpX* CreateSceneBody(int nType);

// True when type nType has a row of its own (the empty scene's type 0 included).
bool HasSceneBody(int nType);

// The camera of type nType's row; kOblique for a type without a row.
SceneCamera SceneCameraOf(int nType);
