// CMu2DX: the body of the circumferentially multipolar machine (magnet type 6): its flat
// cross-section in the magnet's x-y plane with the pole sectors, the iron disc inside and the
// iron ring outside (CMagKoerpX::BuildMachineSection).
#pragma once

#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "view3d/CMagKoerpX.h"

class CMu2DX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CMu2D::kTypeCode;  // the magnet it draws
  void BuildMesh(const CMagnet* pMagnet) override;
};
