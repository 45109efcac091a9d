// CRad2DX: the body of the radially multipolar machine (magnet type 7): its flat
// cross-section in the magnet's x-y plane with the pole sectors, the iron disc inside and the
// iron ring outside (CMagKoerpX::BuildMachineSection).
#pragma once

#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "view3d/CMagKoerpX.h"

class CRad2DX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CRad2D::kTypeCode;  // the magnet it draws
  void BuildMesh(const CMagnet* pMagnet) override;
};
