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
};

// Add one line per magnet type: {code, &Make<CBodyX>}, with the body's header above.
constexpr std::array kBodies{
    BodyRow{0, &Make<CNullZylX>},
    BodyRow{1, &Make<CDiZylX>},
    BodyRow{2, &Make<CMuZylX>},
    BodyRow{3, &Make<CAxZylX>},
    BodyRow{4, &Make<CLaZylX>},
    BodyRow{5, &Make<CLinSysX>},
    BodyRow{6, &Make<CMu2DX>},
    BodyRow{7, &Make<CRad2DX>},
    BodyRow{8, &Make<CRadZylX>},
    BodyRow{9, &Make<CHalbachX>},
    BodyRow{10, &Make<CAxSegX>},
    BodyRow{11, &Make<CCubSegX>},
    BodyRow{12, &Make<CRadSegX>},
    BodyRow{13, &Make<CAlZylX>},
    BodyRow{17, &Make<CMSegX>},
    BodyRow{18, &Make<CCubKitX>},
    BodyRow{14, &Make<CSensDiX>},
    BodyRow{15, &Make<CSensAxX>},
    BodyRow{16, &Make<CSensAlX>},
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
