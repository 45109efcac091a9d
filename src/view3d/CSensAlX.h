// CSensAlX: the body of the axial-lateral sensor magnet (type 16): the sensor body
// (CSensorBodyX.h) with its poles on the faces.
#pragma once

#include "view3d/CSensorBodyX.h"

class CSensAlX : public CSensorBodyX {
 public:
  // No mesh for a magnet that is not a CSensAl.
  void BuildMesh(const CMagnet* pMagnet) override;
};
