#include "magnets/cylinder/AxZyl/CAxZylDlg.h"

#include "magnets/common/DialogFields.h"

using namespace axzyl_dlg;

namespace {

// The distances of the plate and of the counter-magnet.
constexpr ValueRange kDistance = input_limits::kLengthOrZero;

// Caption, ids, sizes (circle, line) and the numbers of poles.
constexpr CylinderTemplates kTemplates{
    "Cylinder axially multipolar", {kPoles, kInnerRadius, kOuterRadius, kHeight, kRemanence},
    CirclePathIds(kMeasRadius, kMeasHeight),
    LinePathIds(kStartX, kStartY, kStartZ, kEndX, kEndY, kEndZ), 178, 309, 177, 371,
    cylinder_limits::kAxZylPoles};

}  // namespace

template <class Base>
AxZylInputDialog<Base>::AxZylInputDialog(const CylinderTemplate& t) : Base(t) {
  this->BeginGroupBox("Soft magnetic plates:");
  this->AddCheck(kPlateTop, "Top:");
  this->AddCheck(kPlateBottom, "Bottom:");
  this->AddEdit(kPlateDistance, "Plate distance (mm):");
  this->EndGroupBox();
  this->BeginGroupBox("Magnetic bearing:");
  this->AddCheck(kBearingTop, "Top:");
  this->AddCheck(kBearingBottom, "Bottom:");
  this->AddEdit(kMutualDistance, "Mutual distance (mm):");
  this->EndGroupBox();
}

CAxZylDlg::CAxZylDlg(void*) : AxZylInputDialog(kTemplates.Circle(IDD)) {}

void CAxZylDlg::DoDataExchange(CDataExchange* pDX) {
  using F = DialogField<CAxZylDlg>;
  static constexpr F kChoices[] = {
      F::Flag(kPlateTop, &CAxZylDlg::m_bPlateTop),
      F::Flag(kPlateBottom, &CAxZylDlg::m_bPlateBottom),
      F::Flag(kBearingTop, &CAxZylDlg::m_bBearingTop),
      F::Flag(kBearingBottom, &CAxZylDlg::m_bBearingBottom),
      F::Number(kPlateDistance, &CAxZylDlg::m_dPlateDistance, kDistance),
      F::Number(kMutualDistance, &CAxZylDlg::m_dMutualDistance, kDistance)};
  CylinderCircleDialog::DoDataExchange(pDX);
  ExchangeFields(pDX, *this, kChoices);
}

CAxZylCsys0Dlg::CAxZylCsys0Dlg(void*) : AxZylInputDialog(kTemplates.Line(IDD)) {}

void CAxZylCsys0Dlg::DoDataExchange(CDataExchange* pDX) {
  using F = DialogField<CAxZylCsys0Dlg>;
  static constexpr F kPlateDistanceField[] = {
      F::Number(kPlateDistance, &CAxZylCsys0Dlg::m_dPlateDistance, kDistance)};
  static constexpr F kRest[] = {
      F::Flag(kPlateBottom, &CAxZylCsys0Dlg::m_bPlateBottom),
      F::Flag(kPlateTop, &CAxZylCsys0Dlg::m_bPlateTop),
      F::Number(kEndX, &CAxZylCsys0Dlg::m_dEndX),
      F::Number(kEndY, &CAxZylCsys0Dlg::m_dEndY),
      F::Number(kEndZ, &CAxZylCsys0Dlg::m_dEndZ),
      F::Number(kStartX, &CAxZylCsys0Dlg::m_dStartX),
      F::Number(kStartY, &CAxZylCsys0Dlg::m_dStartY),
      F::Number(kStartZ, &CAxZylCsys0Dlg::m_dStartZ),
      F::Flag(kBearingTop, &CAxZylCsys0Dlg::m_bBearingTop),
      F::Flag(kBearingBottom, &CAxZylCsys0Dlg::m_bBearingBottom),
      F::Number(kMutualDistance, &CAxZylCsys0Dlg::m_dMutualDistance, kDistance)};
  ExchangeFields(pDX, *this, kPlateDistanceField);
  ExchangeHeight(pDX, m_dHeight);
  ExchangeCylinder(pDX, m_dPoles, m_dOuterRadius, m_dRemanence, m_dInnerRadius);
  ExchangeFields(pDX, *this, kRest);
}
