// CSensAxX: the body of the axial sensor magnet (type 15): the sensor body (CSensorBodyX.h)
// with its poles on the faces.
#pragma once

#include "view3d/CSensorBodyX.h"

class CSensAxX : public CSensorBodyX {
 public:
  // 768 vertices per piece (3 to 11 pieces); no mesh for a magnet that is not a CSensAx.
  void BuildMesh(const CMagnet* pMagnet) override;
};
