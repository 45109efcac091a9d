/*
 * Describes and exchanges the input fields that the ring-segment dialogs share, with the control
 * ids supplied by each type. A derived constructor passes its ids here and then calls
 * DeclareRingAndPath and DeclarePoles, since this constructor declares no fields itself.
 * DoDataExchange later moves the values between those controls and the members and applies the
 * range limits. Comparisons between fields are left to the input command.
 */
#include "magnets/segments/SegmentInputDialog.h"

#include <string>

using namespace input_limits;

SegmentInputDialog::SegmentInputDialog(unsigned nTemplate, const CString& caption, int cxDu,
                                       int cyDu, const SegmentDialogIds& ids, bool bCircular,
                                       const ColumnTemplate& places)
    : MagnetInputDialog(nTemplate, caption, cxDu, cyDu, ids), m_ids(ids), m_bCircular(bCircular) {
  PlaceColumn(places);
}

SegmentDialogIds MakeSegmentDialogIds(const SegmentRingIds& ring, const PathControlIds& path,
                                      const int (&poles)[kMaxSegmentPoles][4]) {
  SegmentDialogIds ids;
  // The casts assign just the base part of ids, so the path and ring ids are filled in without
  // touching the pole arrays.
  static_cast<PathControlIds&>(ids) = path;
  static_cast<SegmentRingIds&>(ids) = ring;
  // Each row holds start, end, N and S in that order; a swapped pair would bind an angle to a
  // radio button.
  for (int k = 0; k < kMaxSegmentPoles; ++k) {
    ids.nPoleStart[k] = poles[k][0];
    ids.nPoleEnd[k] = poles[k][1];
    ids.nNorth[k] = poles[k][2];
    ids.nSouth[k] = poles[k][3];
  }
  return ids;
}

void SegmentInputDialog::DeclareRingAndPath() {
  AddField(m_ids.nPoles, "Number of poles:");
  AddField(m_ids.nInnerRadius, "Inner radius (mm):");
  AddField(m_ids.nOuterRadius, "Outer radius (mm):");
  AddField(m_ids.nHeight, "Axial height (mm):");
  AddField(m_ids.nRemanence, "Remanence (T):");
  if (m_bCircular) {
    DeclareCirclePath();
    return;
  }
  // The start point stands above the end point, although the end point is exchanged first.
  AddField(m_ids.nStartX, "Location of start, x (mm):");
  AddField(m_ids.nStartY, "Location of start, y (mm):");
  AddField(m_ids.nStartZ, "Location of start, z (mm):");
  AddField(m_ids.nEndX, "End location, x (mm):");
  AddField(m_ids.nEndY, "End location, y (mm):");
  AddField(m_ids.nEndZ, "End location, z (mm):");
}

void SegmentInputDialog::DeclarePoles() {
  for (int k = 0; k < kMaxSegmentPoles; ++k) {
    DeclarePoleBand(kSegmentPoleColumn, kSegmentPoleTops[k],
                    {CString("Pole ") + std::to_string(k + 1), m_ids.nNorth[k], m_ids.nSouth[k],
                     m_ids.nPoleStart[k], m_ids.nPoleEnd[k], "Start (\xB0):", "End (\xB0):"});
  }
}

void SegmentInputDialog::ExchangeRing(CDataExchange* pDX) {
  // Each limit check follows its own field's exchange, the MFC order that ties a failed check to
  // the control last exchanged.
  DDX_TextInteger(pDX, m_ids.nPoles, m_dPoles);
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
    ExchangeMeasHeight(pDX, m_dMeasHeight, kSegmentCircle.measHeight);
    return;
  }
  ExchangeEnd(pDX, *this);
  ExchangeStart(pDX, *this);
}

void SegmentInputDialog::ExchangePoles(CDataExchange* pDX) {
  // All eight rows are exchanged and limited even when fewer poles are entered. Start against end
  // is not compared here.
  for (int k = 0; k < kMaxSegmentPoles; ++k) {
    DDX_Text(pDX, m_ids.nPoleStart[k], m_dPoleStart[k]);
    DDV_MinMaxDouble(pDX, m_dPoleStart[k], kSegmentAngle);
    DDX_Text(pDX, m_ids.nPoleEnd[k], m_dPoleEnd[k]);
    DDV_MinMaxDouble(pDX, m_dPoleEnd[k], kSegmentAngle);
  }
  // The N button stands for its pair: value 0 is N and 1 is S, which StoreSegmentValues turns into
  // polarity 1 and -1.
  for (int k = 0; k < kMaxSegmentPoles; ++k) DDX_Radio(pDX, m_ids.nNorth[k], m_nPolarity[k]);
}

void SegmentInputDialog::DoDataExchange(CDataExchange* pDX) {
  ExchangeRing(pDX);
  ExchangePath(pDX);
  ExchangePoles(pDX);
}
