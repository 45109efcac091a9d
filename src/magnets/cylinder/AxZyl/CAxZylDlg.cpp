/*
 * Builds the two input dialogs, one per path type, and moves values between their controls and
 * members. Both constructors pass a layout taken from one shared table to a common template
 * constructor, which appends the plate and counter-magnet groups after the base class has been set
 * up. Each dialog then has its own exchange: the circular one extends its base's, while the
 * straight one lists its path fields itself.
 */
#include "magnets/cylinder/AxZyl/CAxZylDlg.h"

#include "magnets/common/DialogFields.h"

using namespace axzyl_dlg;

namespace {

// The distances of the plate and of the counter-magnet.
constexpr ValueRange kDistance = input_limits::kLengthOrZero;
using input_limits::kPathCoordinate;

// Caption, ids, sizes (circle, line), the numbers of poles and the places of the fields.
constexpr CylinderTemplates kTemplates{"Cylinder axially multipolar",
                                       {kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence},
                                       CirclePathIds(kMeasRadius, kMeasHeight),
                                       LinePathIds(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ),
                                       178,
                                       309,
                                       177,
                                       371,
                                       cylinder_limits::kAxZylPoles,
                                       {kCylinderCircleColumn,
                                        {{7, 27, 46, 67, 87, 107, 128}, 7},
                                        ButtonAt(20, 287),
                                        ButtonAt(77, 286)},
                                       {kCylinderLineColumn, EveryRow(5, kCylinderRowPitch, 11),
                                        ButtonAt(32, 354), ButtonAt(94, 354)}};

// The places of the plates' and the counter-magnets' controls: each group's label, its two
// boxes with their labels "Top:" and "Bottom:" left of them, its distance with its label.
struct ChoiceGroupPlaces {
  // Each label comes before its control here, whereas Place() below takes the control's rectangle
  // first and the label's second. The initialisers are positional, so swapping two entries still
  // compiles and only misplaces the controls.
  DuRect title, topLabel, top, bottomLabel, bottom, distanceLabel, distance;
};
struct ChoicePlaces {
  ChoiceGroupPlaces plates, bearing;
};
// clang-format off
constexpr ChoicePlaces kCirclePlaces{
    {{6, 158, 67, 8}, {15, 173, 16, 8}, {39, 174, 16, 8}, {66, 174, 25, 8}, {102, 174, 16, 8},
     {17, 192, 64, 8}, {91, 190, 55, 15}},
    {{7, 220, 64, 9}, {19, 236, 16, 8}, {42, 237, 16, 8}, {70, 236, 25, 8}, {104, 237, 16, 8},
     {8, 255, 81, 8}, {93, 251, 55, 15}}};
// The lower group has to end above the buttons: its distance field starts at 325 and is 15 high,
// so it ends at 340, and the buttons start at 354.
constexpr ChoicePlaces kLinePlaces{
    {{5, 235, 67, 8}, {5, 250, 16, 8}, {30, 250, 16, 8}, {75, 250, 25, 8}, {105, 250, 16, 8},
     {5, 270, 64, 8}, {99, 268, 55, 15}},
    {{5, 294, 64, 9}, {17, 310, 16, 8}, {40, 311, 16, 8}, {68, 310, 25, 8}, {102, 311, 16, 8},
     {6, 329, 81, 8}, {102, 325, 55, 15}}};
// clang-format on

}  // namespace

// Each group: its label, its two boxes, its distance.
template <class Base>
AxZylInputDialog<Base>::AxZylInputDialog(const CylinderTemplate& t) : Base(t) {
  // The measuring radius id tells the layouts apart: the circular path is given kMeasRadius
  // (1018), while the straight path's ids are its six end point coordinates.
  const ChoicePlaces& p = t.path.nMeasRadius != 0 ? kCirclePlaces : kLinePlaces;
  // In this lambda top, bottom and distance are control ids, while the members of g with the same
  // names are their rectangles.
  auto group = [this](const char* title, const ChoiceGroupPlaces& g, int top, int bottom,
                      int distance, const char* distanceLabel) {
    // Base depends on the template parameter, so its members are found only through this->.
    // Place() is given no id, so each call must directly follow the Add call of the control it
    // positions.
    this->AddStatic(title);
    this->Place(g.title);
    this->AddCheck(top, "Top:");
    this->Place(g.top, g.topLabel);
    this->AddCheck(bottom, "Bottom:");
    this->Place(g.bottom, g.bottomLabel);
    this->AddEdit(distance, distanceLabel);
    this->Place(g.distance, g.distanceLabel);
  };
  group("Soft magnetic plates:", p.plates, kPlateTop, kPlateBottom, kPlateDistance,
        "Plate distance (mm):");
  group("Magnetic bearing:", p.bearing, kBearingTop, kBearingBottom, kMutualDistance,
        "Mutual distance (mm):");
}

// The template constructor is defined in this file and instantiated by the two dialogs here; a
// dialog in another source file would need an explicit instantiation to link.
CAxZylDlg::CAxZylDlg(void*) : AxZylInputDialog(kTemplates.Circle(IDD)) {}

void CAxZylDlg::DoDataExchange(CDataExchange* pDX) {
  using F = DialogField<CAxZylDlg>;
  // The table holds member pointers and no dialog state, so one static copy serves every instance.
  // The flags are independent: Top and Bottom may both be set, and a distance is exchanged whether
  // or not its box is ticked.
  static constexpr F kChoices[] = {
      F::Flag(kPlateTop, &CAxZylDlg::m_bPlateTop),
      F::Flag(kPlateBottom, &CAxZylDlg::m_bPlateBottom),
      F::Flag(kBearingTop, &CAxZylDlg::m_bBearingTop),
      F::Flag(kBearingBottom, &CAxZylDlg::m_bBearingBottom),
      F::Number(kPlateDistance, &CAxZylDlg::m_dPlateDistance, kDistance),
      F::Number(kMutualDistance, &CAxZylDlg::m_dMutualDistance, kDistance)};
  // The base exchanges the cylinder's and the circular path's fields, so the table holds just the
  // choices.
  CylinderCircleDialog::DoDataExchange(pDX);
  ExchangeFields(pDX, *this, kChoices);
}

CAxZylCsys0Dlg::CAxZylCsys0Dlg(void*) : AxZylInputDialog(kTemplates.Line(IDD)) {}

void CAxZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  using F = DialogField<CAxZylCsys0Dlg>;
  static constexpr F kPlateDistanceField[] = {
      F::Number(kPlateDistance, &CAxZylCsys0Dlg::m_dPlateDistance, kDistance)};
  // The path's end points are listed here because this override does not call a base
  // DoDataExchange; a field missing from these tables and calls would not be exchanged.
  static constexpr F kRest[] = {
      F::Flag(kPlateBottom, &CAxZylCsys0Dlg::m_bPlateBottom),
      F::Flag(kPlateTop, &CAxZylCsys0Dlg::m_bPlateTop),
      F::Number(kEndX, &CAxZylCsys0Dlg::m_dEndX, kPathCoordinate),
      F::Number(kEndY, &CAxZylCsys0Dlg::m_dEndY, kPathCoordinate),
      F::Number(kEndZ, &CAxZylCsys0Dlg::m_dEndZ, kPathCoordinate),
      F::Number(kStartX, &CAxZylCsys0Dlg::m_dStartX, kPathCoordinate),
      F::Number(kStartY, &CAxZylCsys0Dlg::m_dStartY, kPathCoordinate),
      F::Number(kStartZ, &CAxZylCsys0Dlg::m_dStartZ, kPathCoordinate),
      F::Flag(kBearingTop, &CAxZylCsys0Dlg::m_bBearingTop),
      F::Flag(kBearingBottom, &CAxZylCsys0Dlg::m_bBearingBottom),
      F::Number(kMutualDistance, &CAxZylCsys0Dlg::m_dMutualDistance, kDistance)};
  // The plate distance has a table of its own so that it can go ahead of the height and the
  // cylinder's fields.
  ExchangeFields(pDX, *this, kPlateDistanceField);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeFields(pDX, *this, kRest);
}
