// CSensAxX: the body of the axial sensor magnet (type 15): the sensor body (CSensorBodyX.h)
// with its poles on the faces.
#pragma once

#include "magnets/sensor/SensAx/CSensAx.h"
#include "view3d/CSensorBodyX.h"

class CSensAxX : public CSensorBodyX {
 public:
  static constexpr int kTypeCode = CSensAx::kTypeCode;  // the magnet it draws
  // 768 vertices per piece (3 to 11 pieces); no mesh for a magnet that is not a CSensAx.
  void BuildMesh(const CMagnet* pMagnet) override;
};
