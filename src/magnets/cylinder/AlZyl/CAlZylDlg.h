// The two input dialogs of the axially lateral cylinder ("Cylinder axially lateral"):
// CAlZylDlg for the circular path (template 201), CAlZylCsys0Dlg for the straight path
// (template 202), the cylinder dialogs with the deformation last. Data exchange and range
// checks only; the checks of the geometry and the storing are the input command's
// (AlZylInput.cpp).
#pragma once

#include "magnets/cylinder/CylinderInputDialog.h"

namespace alzyl_dlg {
inline constexpr int kPoles = 1393;
inline constexpr int kInnerRadius = 1394;
inline constexpr int kOuterRadius = 1395;
inline constexpr int kHeight = 1396;
inline constexpr int kRemanence = 1397;
inline constexpr int kMeasRadius = 1398;
inline constexpr int kMeasHeight = 1399;
inline constexpr int kStartX = 1400;
inline constexpr int kStartY = 1401;
inline constexpr int kStartZ = 1402;
inline constexpr int kEndX = 1403;
inline constexpr int kEndY = 1404;
inline constexpr int kEndZ = 1405;
inline constexpr int kDeformation = 1539;
}  // namespace alzyl_dlg

// Circular path.
class CAlZylDlg : public DeformedCylinderDialog<CylinderCircleDialog> {
 public:
  enum { IDD = 201 };
  explicit CAlZylDlg(void* pParent = nullptr);
};

// Straight path.
class CAlZylCsys0Dlg : public DeformedCylinderDialog<CylinderStraightDialog> {
 public:
  enum { IDD = 202 };
  explicit CAlZylCsys0Dlg(void* pParent = nullptr);
};
