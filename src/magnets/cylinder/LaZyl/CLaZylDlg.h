// The two input dialogs of the laterally multipolar cylinder ("Cylinder laterally
// multipolar"): CLaZylDlg for the circular path (template 133), CLaZylCsys0Dlg for the
// straight path (template 183), the cylinder dialogs with the deformation (the polarization
// distortion) last. Data exchange and range checks only; the checks that relate several values
// and the shape confirmation are the input command's (LaZylInput.cpp).
#pragma once

#include "magnets/cylinder/CylinderInputDialog.h"

// Control ids shared by both templates.
namespace lazyl_dlg {
inline constexpr int kPoles = 1020;
inline constexpr int kInnerRadius = 1021;
inline constexpr int kOuterRadius = 1022;
inline constexpr int kHeight = 1023;
inline constexpr int kRemanence = 1024;
inline constexpr int kMeasRadius = 1025;
inline constexpr int kMeasHeight = 1026;
inline constexpr int kStartX = 1138;
inline constexpr int kStartY = 1139;
inline constexpr int kStartZ = 1140;
inline constexpr int kEndX = 1141;
inline constexpr int kEndY = 1142;
inline constexpr int kEndZ = 1143;
inline constexpr int kDeformation = 1539;
}  // namespace lazyl_dlg

// Circular path.
class CLaZylDlg : public DeformedCylinderDialog<CylinderCircleDialog> {
 public:
  enum { IDD = 133 };
  explicit CLaZylDlg(void* pParent = nullptr);
};

// Straight path.
class CLaZylCsys0Dlg : public DeformedCylinderDialog<CylinderStraightDialog> {
 public:
  enum { IDD = 183 };
  explicit CLaZylCsys0Dlg(void* pParent = nullptr);
};
