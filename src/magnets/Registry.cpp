#include "magnets/Registry.h"

#include <array>

#include "magnet/CMagnet.h"
#include "magnet/MagnetTypes.h"
#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/AxSeg/CAxSeg.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/CubKit/CubKitScene.h"
#include "magnets/CubSeg/CCubSeg.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/Halbach/CHalbach.h"
#include "magnets/LaZyl/CLaZyl.h"
#include "magnets/LinSys/CLinSys.h"
#include "magnets/MSeg/CMSeg.h"
#include "magnets/Mu2D/CMu2D.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/RadSeg/CRadSeg.h"
#include "magnets/RadZyl/CRadZyl.h"
#include "magnets/Rad2D/CRad2D.h"
#include "magnets/SensAl/CSensAl.h"
#include "magnets/SensAx/CSensAx.h"
#include "magnets/SensDi/CSensDi.h"
#include "magnets/cuboid/CuboidScene.h"
#include "magnets/cylinder/CylinderScene.h"
#include "magnets/machine2d/MachineScene.h"

namespace {

using MagnetFactory = CMagnet* (*)();

template <class T>
CMagnet* Make() {
  return new T;
}

struct RegistryEntry {
  int nCode;                // m_nMagnetType
  MagnetFactory create;     // default constructor of the class
  MagnetSceneReader scene;  // what the 3D view reads of the class
};

// Add one line per magnet type: {code, &Make<CClass>, its family's scene reader}, with the
// class's header above.
constexpr std::array kRegistry{
    RegistryEntry{CDiZyl::kTypeCode, &Make<CDiZyl>, CylinderSceneReader<CDiZyl>()},
    RegistryEntry{CMuZyl::kTypeCode, &Make<CMuZyl>, CylinderSceneReader<CMuZyl>()},
    RegistryEntry{CAxZyl::kTypeCode, &Make<CAxZyl>, CylinderSceneReader<CAxZyl>()},
    RegistryEntry{CLaZyl::kTypeCode, &Make<CLaZyl>, CylinderSceneReader<CLaZyl>()},
    RegistryEntry{CRadZyl::kTypeCode, &Make<CRadZyl>, CylinderSceneReader<CRadZyl>()},
    RegistryEntry{CHalbach::kTypeCode, &Make<CHalbach>, CylinderSceneReader<CHalbach>()},
    RegistryEntry{CAlZyl::kTypeCode, &Make<CAlZyl>, CylinderSceneReader<CAlZyl>()},
    RegistryEntry{CLinSys::kTypeCode, &Make<CLinSys>, CuboidSceneReader<CLinSys>()},
    RegistryEntry{CMu2D::kTypeCode, &Make<CMu2D>, MachineSceneReader<CMu2D>()},
    RegistryEntry{CRad2D::kTypeCode, &Make<CRad2D>, MachineSceneReader<CRad2D>()},
    RegistryEntry{CCubSeg::kTypeCode, &Make<CCubSeg>, CuboidSceneReader<CCubSeg>()},
    RegistryEntry{CCubKit::kTypeCode, &Make<CCubKit>, CubKitSceneReader()},
    RegistryEntry{CAxSeg::kTypeCode, &Make<CAxSeg>, CylinderSceneReader<CAxSeg>()},
    RegistryEntry{CSensDi::kTypeCode, &Make<CSensDi>, CylinderSceneReader<CSensDi>()},
    RegistryEntry{CSensAx::kTypeCode, &Make<CSensAx>, CylinderSceneReader<CSensAx>()},
    RegistryEntry{CRadSeg::kTypeCode, &Make<CRadSeg>, CylinderSceneReader<CRadSeg>()},
    RegistryEntry{CMSeg::kTypeCode, &Make<CMSeg>, CylinderSceneReader<CMSeg>()},
    RegistryEntry{CSensAl::kTypeCode, &Make<CSensAl>, CylinderSceneReader<CSensAl>()},
};

const RegistryEntry* Find(int nCode) {
  for (const RegistryEntry& e : kRegistry)
    if (e.nCode == nCode && IsMagnetTypeCode(nCode)) return &e;
  return nullptr;
}

}  // namespace

CMagnet* CreateMagnetOfType(int nCode) {
  const RegistryEntry* e = Find(nCode);
  return e ? e->create() : nullptr;
}

bool IsRegisteredMagnetType(int nCode) { return Find(nCode) != nullptr; }

std::vector<int> RegisteredMagnetTypes() {
  std::vector<int> codes;
  for (const RegistryEntry& e : kRegistry) codes.push_back(e.nCode);
  return codes;
}

const MagnetSceneReader* SceneReaderOfType(int nCode) {
  const RegistryEntry* e = Find(nCode);
  return e ? &e->scene : nullptr;
}
