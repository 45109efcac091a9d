// CSensAlX: the body of the axial-lateral sensor magnet (type 16): the sensor body
// (CSensorBodyX.h) with its poles on the faces.
#pragma once

#include "magnets/sensor/SensAl/CSensAl.h"
#include "view3d/CSensorBodyX.h"

class CSensAlX : public CSensorBodyX {
 public:
  static constexpr int kTypeCode = CSensAl::kTypeCode;  // the magnet it draws
  // No mesh for a magnet that is not a CSensAl.
  void BuildMesh(const CMagnet* pMagnet) override;
};
