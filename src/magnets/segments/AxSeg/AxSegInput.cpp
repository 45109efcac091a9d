#include "magnets/segments/AxSeg/AxSegInput.h"

#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/AxSeg/CAxSegDlg.h"
#include "magnets/segments/SegmentInput.h"

namespace {

// The straight path meets the iron beyond the face plane zp: a level path on or beyond it, an
// inclined one whose line meets the plane between start and end.
bool MeetsPlate(double zs, double ze, double zp, bool bBottom) {
  if (ze == zs) return bBottom ? ze <= zp : ze >= zp;
  const double t = (zp - zs) / (ze - zs);
  return t >= 0 && t <= 1;
}

template <class Dlg>
SegmentInputExtras<CAxSeg, Dlg> PlateExtras() {
  SegmentInputExtras<CAxSeg, Dlg> extras;
  extras.ownError = [](const Dlg& d) { return AxSegPlateInputError(d); };
  extras.fill = [](const CAxSeg& m, Dlg& d) {
    d.m_bPlateTop = m.m_bPlateTop;
    d.m_bPlateBottom = m.m_bPlateBottom;
    d.m_dPlateDistance = m.m_dPlateDistance;
  };
  extras.store = [](const Dlg& d, CAxSeg& m) {
    m.m_bPlateTop = d.m_bPlateTop;
    m.m_bPlateBottom = d.m_bPlateBottom;
    m.m_dPlateDistance =
        (d.m_bPlateTop == 1 || d.m_bPlateBottom == 1) ? d.m_dPlateDistance : 0.0;
  };
  return extras;
}

}  // namespace

const char* AxSegPlateInputError(const AxSegInputDialog& d) {
  const double h = d.m_dHeight, dp = d.m_dPlateDistance;
  if (d.IsCircular()) {
    const double z = d.m_dMeasHeight;
    if (d.m_bPlateBottom == 1 && z < -h / 2 - dp) return CheckTexts::kPathInPlate;
    if (d.m_bPlateTop == 1 && z > h / 2 + dp) return CheckTexts::kPathInPlate;
    if (d.m_bPlateTop == 1 && d.m_bPlateBottom == 1) return CheckTexts::kOnePlate;
    return nullptr;
  }
  if (d.m_bPlateBottom == 1 && MeetsPlate(d.m_dStartZ, d.m_dEndZ, -h / 2 - dp, true))
    return CheckTexts::kIronWall;
  if (d.m_bPlateTop == 1 && MeetsPlate(d.m_dStartZ, d.m_dEndZ, h / 2 + dp, false))
    return CheckTexts::kIronWall;
  return nullptr;
}

const char* AxSegInputError(const AxSegInputDialog& d) {
  return SegmentInputError<AxSegInputDialog>(d, AxSegPlateInputError);
}

void OnSegmentsAxiallyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnSegmentsAxiallyMultipolarStraight(doc);
    return;
  }
  RunSegmentInput<CAxSeg, CAxSegDlg>(doc, PlateExtras<CAxSegDlg>());
}

void OnSegmentsAxiallyMultipolarStraight(CQuelix2EDoc& doc) {
  RunSegmentInput<CAxSeg, CAxSegCsys0Dlg>(doc, PlateExtras<CAxSegCsys0Dlg>());
}
