#include "magnets/segments/SegmentInputDialog.h"

#include <string>

using namespace input_limits;

SegmentInputDialog::SegmentInputDialog(unsigned nTemplate, const CString& caption, int cxDu,
                                       int cyDu, const SegmentDialogIds& ids, bool bCircular)
    : MagnetInputDialog(nTemplate, caption, cxDu, cyDu, ids),
      m_ids(ids),
      m_bCircular(bCircular) {}

SegmentDialogIds MakeSegmentDialogIds(const SegmentRingIds& ring, const PathControlIds& path,
                                      const int (&poles)[kMaxSegmentPoles][4]) {
  SegmentDialogIds ids;
  static_cast<PathControlIds&>(ids) = path;
  static_cast<SegmentRingIds&>(ids) = ring;
  for (int k = 0; k < kMaxSegmentPoles; ++k) {
    ids.nPoleStart[k] = poles[k][0];
    ids.nPoleEnd[k] = poles[k][1];
    ids.nNorth[k] = poles[k][2];
    ids.nSouth[k] = poles[k][3];
  }
  return ids;
}

void SegmentInputDialog::DeclareRingAndPath() {
  AddEdit(m_ids.nPoles, "Number of poles:");
  AddEdit(m_ids.nInnerRadius, "Inner radius (mm):");
  AddEdit(m_ids.nOuterRadius, "Outer radius (mm):");
  AddEdit(m_ids.nHeight, "Axial height (mm):");
  AddEdit(m_ids.nRemanence, "Remanence (T):");
  if (m_bCircular) {
    DeclareCirclePath();
    return;
  }
  // The start point stands above the end point, although the end point is exchanged first.
  AddEdit(m_ids.nStartX, "Location of start, x (mm):");
  AddEdit(m_ids.nStartY, "Location of start, y (mm):");
  AddEdit(m_ids.nStartZ, "Location of start, z (mm):");
  AddEdit(m_ids.nEndX, "End location, x (mm):");
  AddEdit(m_ids.nEndY, "End location, y (mm):");
  AddEdit(m_ids.nEndZ, "End location, z (mm):");
}

void SegmentInputDialog::DeclarePoles() {
  for (int k = 0; k < kMaxSegmentPoles; ++k) {
    BeginGroupBox(CString("Pole ") + std::to_string(k + 1));
    AddRadio(m_ids.nNorth[k], "N", /*groupStart=*/true);
    AddRadio(m_ids.nSouth[k], "S");
    AddEdit(m_ids.nPoleStart[k], "Start (\xB0):");
    AddEdit(m_ids.nPoleEnd[k], "End (\xB0):");
    EndGroupBox();
  }
}

void SegmentInputDialog::ExchangeRing(CDataExchange* pDX) {
  DDX_Text(pDX, m_ids.nPoles, m_dPoles);
  DDV_MinMaxDouble(pDX, m_dPoles, kSegmentPoleCount);
  DDX_Text(pDX, m_ids.nInnerRadius, m_dInnerRadius);
  DDV_MinMaxDouble(pDX, m_dInnerRadius, kLengthOrZero);
  DDX_Text(pDX, m_ids.nOuterRadius, m_dOuterRadius);
  DDV_MinMaxDouble(pDX, m_dOuterRadius, kLength);
  DDX_Text(pDX, m_ids.nHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, kLength);
  DDX_Text(pDX, m_ids.nRemanence, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, kRemanence);
}

void SegmentInputDialog::ExchangePath(CDataExchange* pDX) {
  if (m_bCircular) {
    ExchangeMeasRadius(pDX, m_dMeasRadius, kSegmentCircle.measRadius);
    ExchangeMeasHeight(pDX, m_dMeasHeight);
    DDV_MinMaxDouble(pDX, m_dMeasHeight, kSegmentCircle.measHeight);
    return;
  }
  ExchangeEnd(pDX, *this);
  ExchangeStart(pDX, *this);
}

void SegmentInputDialog::ExchangePoles(CDataExchange* pDX) {
  for (int k = 0; k < kMaxSegmentPoles; ++k) {
    DDX_Text(pDX, m_ids.nPoleStart[k], m_dPoleStart[k]);
    DDV_MinMaxDouble(pDX, m_dPoleStart[k], kSegmentAngle);
    DDX_Text(pDX, m_ids.nPoleEnd[k], m_dPoleEnd[k]);
    DDV_MinMaxDouble(pDX, m_dPoleEnd[k], kSegmentAngle);
  }
  for (int k = 0; k < kMaxSegmentPoles; ++k) DDX_Radio(pDX, m_ids.nNorth[k], m_nPolarity[k]);
}

void SegmentInputDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeRing(pDX);
  ExchangePath(pDX);
  ExchangePoles(pDX);
}
