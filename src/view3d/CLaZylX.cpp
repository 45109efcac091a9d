#include "view3d/CLaZylX.h"

#include <sstream>

#include "magnets/cylinder/LaZyl/CLaZyl.h"

void CLaZylX::BuildMesh(const CMagnet* pMagnet) {
  BuildCylinderRing(pMagnet, CLaZyl::kTypeCode, "Cylinder Laterally Multipolar \n", true);
  const auto* pLaZyl = dynamic_cast<const CLaZyl*>(pMagnet);
  if (pLaZyl == nullptr) return;
  m_dDistortion = pLaZyl->m_dDistortion;
  std::ostringstream line;
  line << "Polarization distortion: " << m_dDistortion << "\n";
  m_strDescription += line.str();
}
