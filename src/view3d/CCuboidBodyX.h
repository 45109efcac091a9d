// CCuboidBodyX: what the bodies of the cuboid types share: boxes whose six faces each show the
// north, the south or the side material (the cuboid kit CCubKitX colours its blocks so), and
// the row of pole boxes of the multipolar cuboid (CLinSysX) and the segmented cuboid (CCubSegX)
// with its description and its soft-iron plate.
//
// Face order of a box, in scene terms (magnet y is scene z, magnet z scene y): magnet -y, +x,
// +y, -x, -z, +z (CMagKoerpX::AppendBox).
#pragma once

#include <ostream>
#include <vector>

#include "magnets/MagnetScene.h"
#include "view3d/CMagKoerpX.h"

class CCuboidBodyX : public CMagKoerpX {
 public:
  enum FaceCode { kSide = 0, kNorth = 1, kSouth = 2 };

 protected:
  // A box from lo to hi (scene coordinates) whose faces take the materials of their codes.
  void AppendCodedBox(const float lo[3], const float hi[3], const int codes[6]);

  // One pole of a cuboid's row: its box in scene coordinates and its polarity.
  struct PoleBox {
    float lo[3] = {}, hi[3] = {};
    bool bPositive = true;
  };
  // How a cuboid type draws its row.
  struct RowStyle {
    int nType;          // the magnet type code the body reads
    const char* title;  // the description's first line
    bool bLengthX;      // the description shows the length in x
    // The face codes of a positive pole magnetised along nDirection; a negative pole shows
    // north where the positive shows south and vice versa.
    void (*positiveFaces)(int nDirection, int codes[6]);
    // The plate's side is fNearPlate x m while m / 2 exceeds the plate distance, else
    // fFarPlate x m (m: the body's largest extent, as the type measures it).
    float fNearPlate, fFarPlate;
  };

  // Reads the cuboid of style.nType into the body's members (pole count, remanence, lengths,
  // path type, plate flags and distance; the length in x only with style.bLengthX) and writes
  // the description up to and including the plate lines; false (no text, no mesh) when
  // pMagnet cannot be read as the type.
  bool DescribeCuboid(const CMagnet* pMagnet, const RowStyle& style, CuboidParams& c,
                      std::ostream& text);
  // The mesh: one box per pole (24 vertices, 12 triangles each), then, when a plate flag is
  // 1, the plate: a soft-iron slab a quarter of the height thick at the plate distance below
  // the block (bottom flag) or above it (top flag only), square with the side the style
  // gives for the extent m.
  void BuildRow(const std::vector<PoleBox>& poles, int nDirection, const RowStyle& style, float m);
};
