/*
 * Builds the shared pole ring and, once the magnet has been read, appends a distortion line to its
 * description.
 */
#include "view3d/CLaZylX.h"

#include <sstream>

void CLaZylX::BuildMesh(const CMagnet* pMagnet) {
  if (!BuildCylinderRing(pMagnet, kTypeCode, "Cylinder Laterally Multipolar \n", true)) return;
  std::ostringstream line;
  line << "Polarization distortion: " << m_dDistortion << "\n";
  m_strDescription += line.str();
}
