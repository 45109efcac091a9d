/*
 * Opens the input dialog that fits the document's path type and hands the segment family's shared
 * input routine what is particular to this magnet: the plates' check and the copying of the plate
 * values between magnet and dialog. The check is written once against the common dialog base, so
 * both dialogs and AxSegInputError use the same one.
 */
#include "magnets/segments/AxSeg/AxSegInput.h"

#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "document/PathChecks.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/AxSeg/CAxSegDlg.h"
#include "magnets/segments/SegmentInput.h"

namespace {

// Templated on the dialog because RunSegmentInput takes a concrete dialog class, while the three
// hooks touch only members of the common base.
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
    // With neither box ticked a distance left in the dialog is dropped: 5 mm typed without a plate
    // is stored as 0.
    m.m_dPlateDistance = (d.m_bPlateTop == 1 || d.m_bPlateBottom == 1) ? d.m_dPlateDistance : 0.0;
  };
  return extras;
}

}  // namespace

const char* AxSegPlateInputError(const AxSegInputDialog& d) {
  const double h = d.m_dHeight, dp = d.m_dPlateDistance;
  if (d.IsCircular()) {
    const double z = d.m_dMeasHeight;
    // Strict comparison: with h = 10 and dp = 2 the planes lie at -7 and 7, so a circle at z = 7
    // passes and one at 7.1 is refused.
    if (d.m_bPlateBottom == 1 && z < -h / 2 - dp) return CheckTexts::kPathInPlate;
    if (d.m_bPlateTop == 1 && z > h / 2 + dp) return CheckTexts::kPathInPlate;
    if (d.m_bPlateTop == 1 && d.m_bPlateBottom == 1) return CheckTexts::kOnePlate;
    return nullptr;
  }
  const PathPoint start{d.m_dStartX, d.m_dStartY, d.m_dStartZ};
  const PathPoint end{d.m_dEndX, d.m_dEndY, d.m_dEndZ};
  if (d.m_bPlateBottom == 1 && StraightPathCrossesPlatePlane(-h / 2 - dp, true, start, end))
    return CheckTexts::kIronWall;
  if (d.m_bPlateTop == 1 && StraightPathCrossesPlatePlane(h / 2 + dp, false, start, end))
    return CheckTexts::kIronWall;
  return nullptr;
}

const char* AxSegInputError(const AxSegInputDialog& d) {
  return SegmentInputError<AxSegInputDialog>(d, AxSegPlateInputError);
}

void OnSegmentsAxiallyMultipolar(CQuelix2EDoc& doc) {
  // Path type 0 is the straight path; every other value gets the circular dialog.
  if (doc.m_nPathType == 0) {
    OnSegmentsAxiallyMultipolarStraight(doc);
    return;
  }
  RunSegmentInput<CAxSeg, CAxSegDlg>(doc, PlateExtras<CAxSegDlg>());
}

void OnSegmentsAxiallyMultipolarStraight(CQuelix2EDoc& doc) {
  RunSegmentInput<CAxSeg, CAxSegCsys0Dlg>(doc, PlateExtras<CAxSegCsys0Dlg>());
}
