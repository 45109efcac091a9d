/*
 * Builds the list and graph pages of the segment magnet from the pages of the cylinder family.
 * Both entry points fill one set of page values from the magnet, replace the title word and the
 * plate rows, and leave the layout to the cylinder functions.
 */
#include "magnets/AxSeg/AxSegPages.h"

#include "magnets/AxSeg/CAxSeg.h"
#include "magnets/cylinder/CylinderPages.h"

namespace {

constexpr const char* kTitleWord = "SEGMENTED MAGNET AXIALLY MULTIPOLAR";

CylinderPageValues ValuesOf(const CAxSeg& m) {
  CylinderPageValues v = CylinderPageValuesOf(m);
  v.strTitleWord = kTitleWord;
  const bool bPlate = m.m_bPlateTop == 1 || m.m_bPlateBottom == 1;
  // The bottom plate names the side when both are set.
  CString strSide = "-";
  if (m.m_bPlateTop == 1) strSide = "Top";
  if (m.m_bPlateBottom == 1) strSide = "Bottom";
  v.plateRow = {"Soft magnetic plate:", strSide};
  v.distanceRow = {"Plate distance [mm]:", bPlate ? PageNumber(m.m_dPlateDistance) : CString("-")};
  // Copies the two rows above, so they must be set first.
  v.panelRows = {v.plateRow, v.distanceRow,
                 {"Attracting force [N]:", bPlate ? PageNumber(m.m_dForce) : CString("-")}};
  return v;
}

}  // namespace

ListPageDescriptor AxSegListPages(const CAxSeg& m, bool bLinear) {
  return CylinderListPages(ValuesOf(m), bLinear);
}

GraphPageDescriptor AxSegGraphPages(const CAxSeg& m, bool bLinear, int nKind) {
  return CylinderGraphPages(ValuesOf(m), bLinear, nKind);
}
