// CSensDiX: the body of the diametrical sensor magnet (type 14): the sensor body
// (CSensorBodyX.h) with its poles on the mantles.
#pragma once

#include "magnets/sensor/SensDi/CSensDi.h"
#include "view3d/CSensorBodyX.h"

class CSensDiX : public CSensorBodyX {
 public:
  static constexpr int kTypeCode = CSensDi::kTypeCode;  // the magnet it draws
  // 768 vertices per piece (3 to 11 pieces); no mesh for a magnet that is not a CSensDi.
  void BuildMesh(const CMagnet* pMagnet) override;
};
