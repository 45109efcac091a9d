/*
 * Builds the two input dialogs of the Halbach cylinder, one for the circular and one for the
 * straight path, from a common base. The base constructor sets the column layout first, then each
 * dialog's constructor declares the ring, the path and the segment controls in that order.
 * DoDataExchange moves the values between controls and members in an order of its own.
 */
#include "magnets/cylinder/Halbach/CHalbachDlg.h"

#include "magnets/cylinder/CylinderInputDialog.h"

using namespace halbach_dlg;

using namespace cylinder_limits;

HalbachInputDialog::HalbachInputDialog(unsigned nTemplate, int cxDu, int cyDu,
                                       const PathControlIds& pathIds, const ColumnTemplate& t)
    : MagnetInputDialog(nTemplate, "Halbach Cylinder", cxDu, cyDu, pathIds) {
  PlaceColumn(t);
}

void HalbachInputDialog::DeclareRing() {
  AddField(kPoles, "Number of poles:");
  AddField(kInnerRadius, "Inner radius (mm):");
  AddField(kOuterRadius, "Outer radius (mm):");
  AddField(kHeight, "Axial height (mm):");
  AddField(kRemanence, "Remanence (T):");
}

// The check box and its "Yes" get explicit places beside the column; the count field gets none and
// takes the column's extra last row.
void HalbachInputDialog::DeclareSegments(const SegmentBoxPlaces& places, const char* szCountLabel) {
  AddCheck(kSegmented, "segmented ?");
  Place(places.box, places.label);
  AddStatic("Yes");
  Place(places.yes);
  AddField(kSegmentsPerPole, szCountLabel);
  EnableWhileChecked(kSegmented, {kSegmentsPerPole});
}

void HalbachInputDialog::ExchangeHeight(CDataExchange* pDX) {
  DDX_Text(pDX, kHeight, m_dHeight);
  DDV_MinMaxDouble(pDX, m_dHeight, kHalbachLength);
}

// Each DDV follows its own DDX because, by MFC's convention, a failed check returns the focus to
// the control exchanged last.
void HalbachInputDialog::ExchangeRing(CDataExchange* pDX) {
  DDX_TextInteger(pDX, kPoles, m_dPoles);
  DDV_MinMaxDouble(pDX, m_dPoles, kHalbachPoles);
  DDX_Text(pDX, kOuterRadius, m_dOuterRadius);
  DDV_MinMaxDouble(pDX, m_dOuterRadius, kHalbachLength);
  DDX_Text(pDX, kRemanence, m_dRemanence);
  DDV_MinMaxDouble(pDX, m_dRemanence, kHalbachRemanence);
  DDX_Text(pDX, kInnerRadius, m_dInnerRadius);
  DDV_MinMaxDouble(pDX, m_dInnerRadius, kHalbachLength);
}

// The count is exchanged even while the box is clear and its field disabled.
void HalbachInputDialog::ExchangeSegments(CDataExchange* pDX) {
  DDX_Text(pDX, kSegmentsPerPole, m_nSegmentsPerPole);
  DDX_Check(pDX, kSegmented, m_bSegmented);
}

// The seven evenly spaced rows hold five ring fields and two path fields; the row at 170 is left
// for the segment count, below the check box at 150.
CHalbachDlg::CHalbachDlg()
    : HalbachInputDialog(IDD, 205, 225, CirclePathIds(kMeasRadius, kMeasHeight),
                         {kCylinderCircleColumn, AndRowAt(EveryRow(7, kCylinderRowPitch, 7), 170),
                          ButtonAt(42, 200), ButtonAt(110, 200)}) {
  DeclareRing();
  DeclareCirclePath();
  DeclareSegments({{7, 150, 94, 10}, {103, 150, 12, 10}, {117, 151, 20, 8}},
                  "No. of segments per pole:");
}

// This order decides which bad value is met first: with both the axial height and the pole count
// out of range, the height is checked first.
void CHalbachDlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeMeasHeight(pDX, m_dMeasHeight, kHalbachCircle.measHeight);
  ExchangeHeight(pDX);
  ExchangeRing(pDX);
  ExchangeMeasRadius(pDX, m_dMeasRadius, kHalbachCircle.measRadius);
  ExchangeSegments(pDX);
}

// Here the even rows number eleven, five for the ring and six for the path's coordinates, with the
// count's row at 250.
CHalbachCsys0Dlg::CHalbachCsys0Dlg()
    : HalbachInputDialog(IDD, 214, 305, LinePathIds(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ),
                         {kCylinderLineColumn, AndRowAt(EveryRow(7, kCylinderRowPitch, 11), 250),
                          ButtonAt(47, 280), ButtonAt(115, 280)}) {
  DeclareRing();
  DeclareStraightPath();
  DeclareSegments({{5, 230, 103, 10}, {110, 230, 12, 10}, {124, 231, 20, 8}},
                  "No. of segments per pole :");
}

void CHalbachCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  ExchangeEnd(pDX, *this);
  ExchangeHeight(pDX);
  ExchangeRing(pDX);
  ExchangeStart(pDX, *this);
  ExchangeSegments(pDX);
}
