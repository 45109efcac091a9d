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

// Circular path.
class CRadZylDlg : public CylinderInputDialog {
 public:
  enum { IDD = 174 };
  explicit CRadZylDlg(void* pParent = nullptr);

  double m_dHeight = 0.0;       // mm
  double m_dMeasHeight = 0.0;   // mm
  double m_dMeasRadius = 0.0;   // mm
  double m_dPoles = 0.0;        // number of poles, as entered
  double m_dOuterRadius = 0.0;  // mm
  double m_dRemanence = 0.0;    // T
  double m_dInnerRadius = 0.0;  // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Straight path.
class CRadZylCsys0Dlg : public CylinderInputDialog {
 public:
  enum { IDD = 185 };
  explicit CRadZylCsys0Dlg(void* pParent = nullptr);

  double m_dEndX = 0.0, m_dEndY = 0.0, m_dEndZ = 0.0;        // mm
  double m_dHeight = 0.0;                                    // mm
  double m_dPoles = 0.0;                                     // number of poles, as entered
  double m_dOuterRadius = 0.0;                               // mm
  double m_dRemanence = 0.0;                                 // T
  double m_dInnerRadius = 0.0;                               // mm
  double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;  // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
