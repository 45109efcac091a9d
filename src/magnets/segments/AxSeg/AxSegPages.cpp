#include "magnets/segments/AxSeg/AxSegPages.h"

#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/SegmentPages.h"

namespace {

constexpr const char* kTitleWord = "SEGMENTED MAGNET AXIALLY MULTIPOLAR";

// The circular listing of B2 in Cartesian results spells its title word so.
constexpr ListPageDescriptor::KindTitleWord kCircularTitleWords[] = {
    {2, false, "SEGMENTED MAGNER AXIALLY MULTIPOLAR"}};

SegmentPageValues ValuesOf(const CAxSeg& m, bool bLinear) {
  SegmentPageValues v = SegmentPageValuesOf(m);
  v.strTitleWord = kTitleWord;
  if (!bLinear) v.listTitleWords = kCircularTitleWords;
  const bool bPlate = m.m_bPlateTop == 1 || m.m_bPlateBottom == 1;
  // The bottom plate names the side when both are set.
  CString strSide = "-";
  if (m.m_bPlateTop == 1) strSide = "Top";
  if (m.m_bPlateBottom == 1) strSide = "Bottom";
  v.plateRow = {"Soft magnetic plate:", strSide};
  v.distanceRow = {"Plate distance [mm]:", bPlate ? PageNumber(m.m_dPlateDistance) : CString("-")};
  // clang-format off
  v.panelRows = {v.plateRow, v.distanceRow,
                 {"Attracting force [N]:", bPlate ? PageNumber(m.m_dForce) : CString("-")}};
  // clang-format on
  return v;
}

}  // namespace

ListPageDescriptor AxSegListPages(const CAxSeg& m, bool bLinear) {
  ListPageDescriptor d = SegmentListPages(ValuesOf(m, bLinear), bLinear);
  // On the straight path the description box hangs 18 rows under the page top as given, on the
  // screen half a row above where the rows under the title would place it.
  if (bLinear) d.dDescriptionBoxTopRows = 18;
  return d;
}

GraphPageDescriptor AxSegGraphPages(const CAxSeg& m, bool bLinear, int nKind) {
  GraphPageDescriptor d = SegmentGraphPages(ValuesOf(m, bLinear), bLinear, nKind);
  // On the line the field curve of B2 is "phi-Field" in cylindrical results.
  if (bLinear) d.harmonicKinds = LinearHarmonicKindsPhiField();
  return d;
}
