/*
 * Shared steps for bodies made of coloured boxes. For a row of poles, DescribeCuboid reads the
 * magnet into members and text, and BuildRow then uses the stored plate flags, plate distance and
 * z length, so it must run second. The caller supplies the pole boxes in between, and a RowStyle
 * carries what differs between bodies.
 */
#include "view3d/CCuboidBodyX.h"

#include "magnet/CMagnet.h"
#include "view3d/SceneMagnetParams.h"

namespace {

constexpr std::uint32_t kBoxVertices = 24;
constexpr std::uint32_t kBoxTriangles = 12;

}  // namespace

void CCuboidBodyX::AppendCodedBox(const float lo[3], const float hi[3], const int codes[6]) {
  // The codes index this table, so its order has to match the values of kSide, kNorth and kSouth.
  const Material* materials[3] = {&kSideMaterial, &kNorthMaterial, &kSouthMaterial};
  const Material* faces[6];
  for (int f = 0; f < 6; ++f) faces[f] = materials[codes[f]];
  AppendBox(lo, hi, faces);
}

bool CCuboidBodyX::DescribeCuboid(const CMagnet* pMagnet, const RowStyle& style, CuboidParams& c,
                                  std::ostream& text) {
  SceneFieldPath path;
  // Both reads come before any member or text is touched, so a failure leaves the body's earlier
  // values standing.
  if (!GetCuboidParams(pMagnet, style.nType, c) || !GetFieldPath(pMagnet, style.nType, path))
    return false;
  m_nPoles = pMagnet->m_nPoles;
  m_fRemanence = static_cast<float>(pMagnet->m_dRemanence);
  m_nPathType = pMagnet->m_nPathType;
  // Without an x length in the style, m_fLengthX keeps its former value and gets no line in the
  // text.
  if (style.bLengthX) m_fLengthX = static_cast<float>(c.dLengthX);
  m_fLengthY = static_cast<float>(c.dLengthY);
  m_fLengthZ = static_cast<float>(c.dLengthZ);
  m_bPlateBottom = c.bPlateBottom;
  m_bPlateTop = c.bPlateTop;
  m_fPlateDistance = static_cast<float>(c.dPlateDistance);

  const char* const axes[3] = {"x", "y", "z"};
  const char* orientation = c.nDirection >= 1 && c.nDirection <= 3 ? axes[c.nDirection - 1] : "-";
  text << style.title;
  text << "\n";
  if (style.bLengthX) text << "Length-x (mm): " << m_fLengthX << "\n";
  text << "Length-y (mm): " << m_fLengthY << "\n";
  text << "Length-z (mm): " << m_fLengthZ << "\n";
  text << "Remanence (T): " << m_fRemanence << "\n";
  text << "Number of poles: " << m_nPoles << "\n";
  text << "Orientation M: " << orientation << "\n";
  text << "\n";
  WritePathLines(text, m_nPathType == 1, path.dMeasRadius, path.dMeasHeight,
                 {path.dStartX, path.dStartY, path.dStartZ, path.dEndX, path.dEndY, path.dEndZ});
  WritePlateLines(text);
  return true;
}

void CCuboidBodyX::BuildRow(const std::vector<PoleBox>& poles, int nDirection,
                            const RowStyle& style, float m) {
  const bool bPlate = m_bPlateBottom == 1 || m_bPlateTop == 1;
  // The plate counts as one more box, even when both plate flags are set.
  const auto nBoxes = static_cast<std::uint32_t>(poles.size()) + (bPlate ? 1u : 0u);
  AllocateMesh(kBoxVertices * nBoxes, kBoxTriangles * nBoxes);
  int positive[6];
  style.positiveFaces(nDirection, positive);
  for (const PoleBox& pole : poles) {
    int codes[6];
    for (int f = 0; f < 6; ++f) {
      codes[f] = positive[f];
      // A negative pole swaps north and south; side faces stay as they are.
      if (!pole.bPositive && codes[f] != kSide) codes[f] = codes[f] == kNorth ? kSouth : kNorth;
    }
    AppendCodedBox(pole.lo, pole.hi, codes);
  }
  if (!bPlate) return;
  const float d = m_fPlateDistance, lz = m_fLengthZ;
  // The slab's size depends on how near it lies: with m = 20 and factors 2.5 and 3, distance 5
  // gives 50 and distance 12 gives 60.
  const float w = m * 0.5f > d ? style.fNearPlate * m : style.fFarPlate * m;
  const float t = lz * 0.25f;
  // The bottom flag wins over the top one. With lz = 8 and d = 1 the slab is 2 thick and spans
  // -7..-5 below or 5..7 above.
  const float centre = m_bPlateBottom == 1 ? -lz / 2.0f - d - t / 2.0f : lz / 2.0f + d + t / 2.0f;
  AppendPlateSlab(centre - t / 2.0f, centre + t / 2.0f, w);
}
