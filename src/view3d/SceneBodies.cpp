/*
 * Maps a magnet type code to the class that draws it and to the camera preset for it. One constant
 * table holds a creating function and a preset per type, and all three public functions look their
 * row up through Find, so a type is added in a single place. Unlisted types get fallbacks instead
 * of errors.
 */
#include "view3d/SceneBodies.h"

#include <array>

#include "view3d/CAlZylX.h"
#include "view3d/CAxSegX.h"
#include "view3d/CMSegX.h"
#include "view3d/CRadSegX.h"
#include "view3d/CAxZylX.h"
#include "view3d/CCubKitX.h"
#include "view3d/CCubSegX.h"
#include "view3d/CDiZylX.h"
#include "view3d/CHalbachX.h"
#include "view3d/CLaZylX.h"
#include "view3d/CLinSysX.h"
#include "view3d/CMagKoerpX.h"
#include "view3d/CMu2DX.h"
#include "view3d/CMuZylX.h"
#include "view3d/CNullZylX.h"
#include "view3d/CRad2DX.h"
#include "view3d/CRadZylX.h"
#include "view3d/CSensAlX.h"
#include "view3d/CSensAxX.h"
#include "view3d/CSensDiX.h"

namespace {

using BodyFactory = CMagKoerpX* (*)();

// A plain function per class, whose address can be stored in the constant table. The object comes
// from new, so the caller has to delete it.
template <class T>
CMagKoerpX* Make() {
  return new T;
}

struct BodyRow {
  int nType;  // the document's m_nMagnetType; 0 the empty scene
  BodyFactory create;
  SceneCamera camera;
};

// The row of the body class Body, keyed by the type code of the magnet it draws.
template <class Body>
constexpr BodyRow Row(SceneCamera camera) {
  return {Body::kTypeCode, &Make<Body>, camera};
}

using enum SceneCamera;

// Add one line per magnet type: Row<CBodyX>(camera), with the body's header above.
constexpr std::array kBodies{
    BodyRow{0, &Make<CNullZylX>, kEmpty},
    Row<CDiZylX>(kOblique),
    Row<CMuZylX>(kOblique),
    Row<CAxZylX>(kSteep),
    Row<CLaZylX>(kOblique),
    Row<CLinSysX>(kSteep),
    Row<CMu2DX>(kPlane),
    Row<CRad2DX>(kPlane),
    Row<CRadZylX>(kOblique),
    Row<CHalbachX>(kOblique),
    Row<CAxSegX>(kSteep),
    Row<CCubSegX>(kSteep),
    Row<CRadSegX>(kSteep),
    Row<CAlZylX>(kSteep),
    Row<CMSegX>(kSteep),
    Row<CCubKitX>(kSteep),
    Row<CSensDiX>(kOblique),
    Row<CSensAxX>(kOblique),
    Row<CSensAlX>(kOblique),
};

// Compares codes instead of indexing, so the order of the rows does not matter; if two rows had
// the same code, the first would win.
const BodyRow* Find(int nType) {
  for (const BodyRow& row : kBodies)
    if (row.nType == nType) return &row;
  return nullptr;
}

}  // namespace

// The result is never null: a type without a row gets a plain CMagKoerpX. HasSceneBody tells the
// two cases apart.
CMagKoerpX* CreateSceneBody(int nType) {
  const BodyRow* row = Find(nType);
  return row ? row->create() : new CMagKoerpX;
}

bool HasSceneBody(int nType) { return Find(nType) != nullptr; }

SceneCamera SceneCameraOf(int nType) {
  const BodyRow* row = Find(nType);
  return row ? row->camera : SceneCamera::kOblique;
}
