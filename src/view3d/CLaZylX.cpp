#include "view3d/CLaZylX.h"

#include <sstream>

#include "magnets/cylinder/LaZyl/CLaZyl.h"

void CLaZylX::BuildMesh(const CMagnet* pMagnet) {
  if (!BuildCylinderRing(pMagnet, CLaZyl::kTypeCode, "Cylinder Laterally Multipolar \n", true))
    return;
  std::ostringstream line;
  line << "Polarization distortion: " << m_dDistortion << "\n";
  m_strDescription += line.str();
}
