// The two input dialogs of the circumferentially multipolar cylinder ("Cylinder
// circumferentially multipolar"): CMuZylDlg for the circular path (template 131) here,
// CMuZylCsys0Dlg for the straight path (template 184) in CMuZylCsys0Dlg.h. Data exchange and
// range checks only; the command (MuZylInput.cpp) runs the further checks.
#pragma once

#include "magnets/cylinder/CylinderInputDialog.h"

// What both templates declare: the cylinder's control ids and edits.
class MuZylInputDialog : public CylinderInputDialog {
 public:
  // Control ids of the cylinder's values, the same in both templates.
  enum {
    IDC_INNER_RADIUS = 1006,
    IDC_POLES = 1007,
    IDC_HEIGHT = 1008,
    IDC_OUTER_RADIUS = 1009,
    IDC_REMANENCE = 1010,
  };

 protected:
  // pathIds: the ids of the template's path edits.
  MuZylInputDialog(unsigned nTemplate, int cxDu, int cyDu, const PathControlIds& pathIds);
};

// Circular path: poles, radii, height, remanence, measuring radius and height.
class CMuZylDlg : public MuZylInputDialog {
 public:
  enum { IDD = 131 };
  enum {
    IDC_MEAS_RADIUS = 1011,
    IDC_MEAS_HEIGHT = 1012,
  };

  CMuZylDlg();

  double m_dHeight = 0.0;       // mm
  double m_dMeasHeight = 0.0;   // mm
  double m_dPoles = 0.0;        // number of poles, as entered
  double m_dOuterRadius = 0.0;  // mm
  double m_dRemanence = 0.0;    // T
  double m_dInnerRadius = 0.0;  // mm
  double m_dMeasRadius = 0.0;   // mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
