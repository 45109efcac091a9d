// The two input dialogs of the axially multipolar cylinder ("Cylinder axially multipolar"):
// CAxZylDlg for the circular path (template 132), CAxZylCsys0Dlg for the straight path
// (template 175). Data exchange and range checks only; the checks of the geometry and the
// storing are the input command's (AxZylInput.cpp).
#pragma once

#include "magnets/cylinder/CylinderInputDialog.h"

// Control ids shared by both templates.
namespace axzyl_dlg {
inline constexpr int kPoles = 1013;
inline constexpr int kInnerRadius = 1014;
inline constexpr int kOuterRadius = 1015;
inline constexpr int kHeight = 1016;
inline constexpr int kRemanence = 1017;
inline constexpr int kMeasRadius = 1018;
inline constexpr int kMeasHeight = 1019;
inline constexpr int kStartX = 1126;
inline constexpr int kStartY = 1127;
inline constexpr int kStartZ = 1128;
inline constexpr int kEndX = 1129;
inline constexpr int kEndY = 1130;
inline constexpr int kEndZ = 1131;
inline constexpr int kPlateTop = 1098;
inline constexpr int kPlateBottom = 1099;
inline constexpr int kPlateDistance = 1100;
inline constexpr int kBearingTop = 1101;
inline constexpr int kBearingBottom = 1102;
inline constexpr int kMutualDistance = 1103;
}  // namespace axzyl_dlg

// The soft magnetic plates and the counter-magnet (bearing) both templates hold.
struct AxZylChoices {
  int m_bPlateTop = 0;
  int m_bPlateBottom = 0;
  int m_bBearingBottom = 0;
  int m_bBearingTop = 0;
  double m_dPlateDistance = 0.0;   // mm
  double m_dMutualDistance = 0.0;  // mm
};

// What both templates declare: the cylinder's and the path's fields first, the plate and
// counter-magnet choices last.
template <class Base>
class AxZylInputDialog : public Base, public AxZylChoices {
 protected:
  explicit AxZylInputDialog(const CylinderTemplate& t);
};

// Circular path.
class CAxZylDlg : public AxZylInputDialog<CylinderCircleDialog> {
 public:
  enum { IDD = 132 };
  explicit CAxZylDlg(void* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Straight path.
class CAxZylCsys0Dlg : public AxZylInputDialog<CylinderStraightDialog> {
 public:
  enum { IDD = 175 };
  explicit CAxZylCsys0Dlg(void* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
