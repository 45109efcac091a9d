// The two input dialogs of the radially multipolar cylinder ("Cylinder radially multipolar"):
// CRadZylDlg for the circular path (template 174), CRadZylCsys0Dlg for the straight path
// (template 185). Data exchange and range checks only; the checks that relate several values
// are the input command's (RadZylInput.cpp). The circular dialog takes any height from -1e6 to
// 1e6 mm and at most 256 poles; the straight one a height of at least 1e-6 mm and up to 1e6
// poles.
#pragma once

#include "magnets/cylinder/CylinderInputDialog.h"

// Control ids shared by both templates.
namespace radzyl_dlg {
inline constexpr int kPoles = 1119;
inline constexpr int kInnerRadius = 1120;
inline constexpr int kOuterRadius = 1121;
inline constexpr int kHeight = 1122;
inline constexpr int kRemanence = 1123;
inline constexpr int kMeasRadius = 1124;
inline constexpr int kMeasHeight = 1125;
inline constexpr int kStartX = 1153;
inline constexpr int kStartY = 1154;
inline constexpr int kStartZ = 1155;
inline constexpr int kEndX = 1156;
inline constexpr int kEndY = 1157;
inline constexpr int kEndZ = 1158;
}  // namespace radzyl_dlg

// Circular path: read in the order height, measuring height, measuring radius, poles, outer
// radius, remanence, inner radius.
class CRadZylDlg : public CylinderCircleDialog {
 public:
  enum { IDD = 174 };
  explicit CRadZylDlg(void* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Straight path.
class CRadZylCsys0Dlg : public CylinderStraightDialog {
 public:
  enum { IDD = 185 };
  explicit CRadZylCsys0Dlg(void* pParent = nullptr);
};
