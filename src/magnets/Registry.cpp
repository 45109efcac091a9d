#include "magnets/Registry.h"

#include <array>

#include "magnet/CMagnet.h"
#include "magnet/MagnetTypes.h"
#include "magnets/AlZyl/CAlZyl.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/CubSeg/CCubSeg.h"
#include "magnets/Halbach/CHalbach.h"
#include "magnets/DiZyl/CDiZyl.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/Mu2D/CMu2D.h"
#include "magnets/LaZyl/CLaZyl.h"
#include "magnets/LinSys/CLinSys.h"
#include "magnets/RadZyl/CRadZyl.h"
#include "magnets/Rad2D/CRad2D.h"

namespace {

using MagnetFactory = CMagnet* (*)();

template <class T>
CMagnet* Make() {
  return new T;
}

struct RegistryEntry {
  int nCode;              // m_nMagnetType
  MagnetFactory create;   // default constructor of the class
};

// Add one line per magnet type: {code, &Make<CClass>}, with the class's header above.
constexpr std::array kRegistry{
    RegistryEntry{CDiZyl::kTypeCode, &Make<CDiZyl>},
    RegistryEntry{CMuZyl::kTypeCode, &Make<CMuZyl>},
    RegistryEntry{CAxZyl::kTypeCode, &Make<CAxZyl>},
    RegistryEntry{CLaZyl::kTypeCode, &Make<CLaZyl>},
    RegistryEntry{CRadZyl::kTypeCode, &Make<CRadZyl>},
    RegistryEntry{CHalbach::kTypeCode, &Make<CHalbach>},
    RegistryEntry{CAlZyl::kTypeCode, &Make<CAlZyl>},
    RegistryEntry{CLinSys::kTypeCode, &Make<CLinSys>},
    RegistryEntry{CMu2D::kTypeCode, &Make<CMu2D>},
    RegistryEntry{CRad2D::kTypeCode, &Make<CRad2D>},
    RegistryEntry{CCubSeg::kTypeCode, &Make<CCubSeg>},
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
