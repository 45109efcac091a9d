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

template <class T>
CMagKoerpX* Make() {
  return new T;
}

struct BodyRow {
  int nType;  // the document's m_nMagnetType; 0 the empty scene
  BodyFactory create;
  SceneCamera camera;
};

using enum SceneCamera;

// Add one line per magnet type: {code, &Make<CBodyX>, camera}, with the body's header above.
constexpr std::array kBodies{
    BodyRow{0, &Make<CNullZylX>, kEmpty},
    BodyRow{1, &Make<CDiZylX>, kOblique},
    BodyRow{2, &Make<CMuZylX>, kOblique},
    BodyRow{3, &Make<CAxZylX>, kSteep},
    BodyRow{4, &Make<CLaZylX>, kOblique},
    BodyRow{5, &Make<CLinSysX>, kSteep},
    BodyRow{6, &Make<CMu2DX>, kPlane},
    BodyRow{7, &Make<CRad2DX>, kPlane},
    BodyRow{8, &Make<CRadZylX>, kOblique},
    BodyRow{9, &Make<CHalbachX>, kOblique},
    BodyRow{10, &Make<CAxSegX>, kSteep},
    BodyRow{11, &Make<CCubSegX>, kSteep},
    BodyRow{12, &Make<CRadSegX>, kSteep},
    BodyRow{13, &Make<CAlZylX>, kSteep},
    BodyRow{17, &Make<CMSegX>, kSteep},
    BodyRow{18, &Make<CCubKitX>, kSteep},
    BodyRow{14, &Make<CSensDiX>, kOblique},
    BodyRow{15, &Make<CSensAxX>, kOblique},
    BodyRow{16, &Make<CSensAlX>, kOblique},
};

const BodyRow* Find(int nType) {
  for (const BodyRow& row : kBodies)
    if (row.nType == nType) return &row;
  return nullptr;
}

}  // namespace

CMagKoerpX* CreateSceneBody(int nType) {
  const BodyRow* row = Find(nType);
  return row ? row->create() : new CMagKoerpX;
}

bool HasSceneBody(int nType) { return Find(nType) != nullptr; }

SceneCamera SceneCameraOf(int nType) {
  const BodyRow* row = Find(nType);
  return row ? row->camera : SceneCamera::kOblique;
}
