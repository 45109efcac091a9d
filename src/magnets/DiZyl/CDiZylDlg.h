// The two input dialogs of the diametrical cylinder ("Cylinder diametrical"): CDiZylDlg for
// the circular path (template 130) and CDiZylCsys0Dlg for the straight path (template 178).
// Data exchange and range checks only; the command (DiZylInput.cpp) runs the further checks.
// The cylinder always has two poles, so neither dialog asks for them.
#pragma once

#include "magnets/cylinder/CylinderInputDialog.h"

// What both templates declare: the cylinder's control ids and edits.
class DiZylInputDialog : public CylinderInputDialog {
 public:
  enum {
    IDC_INNER_RADIUS = 1000,
    IDC_OUTER_RADIUS = 1001,
    IDC_HEIGHT = 1002,
    IDC_REMANENCE = 1003,
  };

 protected:
  DiZylInputDialog(unsigned nTemplate, int cxDu, int cyDu, const PathControlIds& pathIds);
  // No pole edit: the exchange skips it and writes nothing here.
  double m_dNoPoles = 2.0;
};

// Circular path: radii, height, remanence, measuring radius and height.
class CDiZylDlg : public DiZylInputDialog {
 public:
  enum { IDD = 130 };
  enum {
    IDC_MEAS_RADIUS = 1004,
    IDC_MEAS_HEIGHT = 1005,
  };

  CDiZylDlg();

  double m_dInnerRadius = 0.0;  // mm
  double m_dOuterRadius = 0.0;  // mm
  double m_dHeight = 0.0;       // mm
  double m_dRemanence = 0.0;    // T
  double m_dMeasRadius = 0.0;   // mm
  double m_dMeasHeight = 0.0;   // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Straight path: radii, height, remanence, start and end point.
class CDiZylCsys0Dlg : public DiZylInputDialog {
 public:
  enum { IDD = 178 };
  enum {
    IDC_START_X = 1132,
    IDC_START_Y = 1133,
    IDC_START_Z = 1134,
    IDC_END_X = 1135,
    IDC_END_Y = 1136,
    IDC_END_Z = 1137,
  };

  CDiZylCsys0Dlg();

  double m_dInnerRadius = 0.0;                               // mm
  double m_dOuterRadius = 0.0;                               // mm
  double m_dHeight = 0.0;                                    // mm
  double m_dRemanence = 0.0;                                 // T
  double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;  // mm
  double m_dEndX = 0.0, m_dEndY = 0.0, m_dEndZ = 0.0;        // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
