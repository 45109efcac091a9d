// CMu2DX: the body of the circumferentially multipolar machine (magnet type 6): its flat
// cross-section in the magnet's x-y plane with the pole sectors, the iron disc inside and the
// iron ring outside (CMagKoerpX::BuildMachineSection).
#pragma once

#include "view3d/CMagKoerpX.h"

class CMu2DX : public CMagKoerpX {
 public:
  void BuildMesh(const CMagnet* pMagnet) override;
};
