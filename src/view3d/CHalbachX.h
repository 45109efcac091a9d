// CHalbachX: the body of the Halbach cylinder (magnet type 9): the ring of p pole sectors of
// the circumferentially multipolar cylinder's body, with its own title line. It shows whole
// poles, neither the segments nor the direction of the magnetisation.
#pragma once

#include "magnets/cylinder/Halbach/CHalbach.h"
#include "view3d/CMagKoerpX.h"

class CHalbachX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CHalbach::kTypeCode;  // the magnet it draws
  void BuildMesh(const CMagnet* pMagnet) override;
};
