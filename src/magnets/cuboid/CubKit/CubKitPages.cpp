#include "magnets/cuboid/CubKit/CubKitPages.h"

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CuboidPages.h"

namespace {

using page_text::N;

const CString kVarying = "Varying";

// The values with the eight block remanences under the header ("Br block k [T]: " and the
// number, one text); the kit names no remanence, pole count or direction of its own. Its
// lengths are the extents of the blocks in use (no input writes the single cuboid's lengths,
// which stay 0); the blocks are never turned, so their corners span them.
CuboidPageValues ValuesOf(const CCubKit& kit) {
  CuboidPageValues v = CuboidPageValuesOf(kit, "CUBOID KIT");
  const cuboid::MagnetParts blocks = kit.Parts();
  for (int c = 0; c < 3; ++c) v.dLength[c] = PartsExtent(blocks, c).Length();
  v.strRemanence = v.strDirection = v.strLinearDirection = kVarying;
  v.strPoles = "See blocks";
  for (int k = 1; k <= CCubKit::kMaxBlocks; ++k)
    v.rowTexts.push_back("Br block " + std::to_string(k) + " [T]: " + N(kit.m_aBlockBr[k]));
  return v;
}

// The block count in place of the block's lengths in the first row of a header.
void ReplaceLengthRow(PageBlock& h, const char* szLabel, const CCubKit& kit,
                      std::initializer_list<const char*> lengths) {
  for (const char* szLength : lengths) h.Remove(szLength);
  h.Add(1, 0, szLabel, N(kit.m_nPoles));
}

// The kit's single-curve kinds: on the circle the pair magnitudes' cylindrical titles carry no
// blank and take colour 0; on the line they carry one and take colour 1.
std::span<const GraphKindText> CurveKinds(bool bLinear) {
  static const std::vector<GraphKindText> circular = GraphKindsWithTitles(
      ReferenceGraphKinds(),
      {{31, nullptr, "Brt[T]"}, {32, nullptr, "Brz[T]"}, {33, nullptr, "Btz[T]"}});
  static const std::vector<GraphKindText> linear = [] {
    std::vector<GraphKindText> k(ReferenceGraphKinds().begin(), ReferenceGraphKinds().end());
    for (GraphKindText& t : k)
      if (t.nKind >= 31) t.nColour = 1;
    return k;
  }();
  return bLinear ? std::span<const GraphKindText>(linear)
                 : std::span<const GraphKindText>(circular);
}

}  // namespace

ListPageDescriptor CubKitListPages(const CCubKit& kit, bool bLinear) {
  ListPageDescriptor d = CuboidListPages(ValuesOf(kit), bLinear);
  ReplaceLengthRow(d.header, "Number of magnet blocks:", kit,
                   {"Length x-direct. [mm]:", "Length y-direct. [mm]:", "Length z-direct. [mm]:"});
  // The parameter page: the block count first (spelled otherwise on paper), no plate, no
  // direction, the path rows at the top of the second column.
  PageBlock& p = d.parameters;
  p.Remove("Length in x-direction [mm]:");
  p.AddScreenPrint(
      1, 0, "Number of magnet blocks:",
      bLinear ? "Number of blocks magnets:" : "number of magnet blocks:", N(kit.m_nPoles));
  for (const char* szLabel : {"Soft magnetic plate:", "Plate distance [mm]:", "Direction of M:"})
    p.Remove(szLabel);
  p.Move("Path type:", 1);
  p.Move("Result Coordinates:", 2);
  if (bLinear) {
    d.header.Remove("Direction of M:");
    p.Remove("Length in y-direction [mm]:");
    p.Remove("Length in z-direction [mm]:");
  } else {
    // Paper keeps the lengths in y and z (the blocks' extents) and counts the poles.
    p.Find("Length in y-direction [mm]:")->devices = PageDevices::kPaper;
    p.Find("Length in z-direction [mm]:")->devices = PageDevices::kPaper;
    p.Find("Number of poles:")->devices = PageDevices::kScreen;
    p.AddOn(PageDevices::kPaper, 8, 0, "Number of poles:", N(kit.m_nPoles));
  }
  return d;
}

GraphPageDescriptor CubKitGraphPages(const CCubKit& kit, bool bLinear, int nKind) {
  GraphPageDescriptor d = CuboidGraphPages(ValuesOf(kit), bLinear, nKind);
  ReplaceLengthRow(d.header, "Number of block magnets:", kit,
                   {"Length-x [mm]:", "Length-y [mm]:", "Length-z [mm]:"});
  d.curveKinds = CurveKinds(bLinear);
  // On the line the field curve of B2 is "phi-Field" in cylindrical results.
  if (bLinear) d.harmonicKinds = LinearHarmonicKindsPhiField();
  return d;
}
