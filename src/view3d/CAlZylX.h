// CAlZylX: the body of the axially lateral cylinder (magnet type 13): the ring of p pole
// sectors whose flat end faces carry the poles (north on top for the sector at angle 0 unless
// the remanence is negative), alternating from sector to sector, mantles and sector faces in
// the side material. Its text adds the (absent) soft-magnetic plate and the polarization
// distortion; the mesh shows no distortion.
#pragma once

#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "view3d/CMagKoerpX.h"

class CAlZylX : public CMagKoerpX {
 public:
  static constexpr int kTypeCode = CAlZyl::kTypeCode;  // the magnet it draws
  // 2304 vertices and 1152 triangles per pole; no mesh for a magnet that is not a CAlZyl or a
  // pole count outside 1..256.
  void BuildMesh(const CMagnet* pMagnet) override;
};
