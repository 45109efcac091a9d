// The two input dialogs of the multipolar cuboid, captioned "Cuboid homogeneously multipolar":
// CLinSysDlg for the straight path (template 134) and CLinSysCsys1Dlg for the circular path
// (template 188). Data exchange and range checks only; the command (LinSysInput.cpp) runs the
// further checks.
#pragma once

#include "magnets/cuboid/CuboidInputDialog.h"

// What both templates hold: poles, lengths, remanence, the bow and the plates.
class LinSysInputDialog : public CuboidInputDialog {
 public:
  // Control ids both templates share.
  enum {
    IDC_POLES = 1027,
    IDC_LENGTH_X = 1028,
    IDC_LENGTH_Y = 1029,
    IDC_LENGTH_Z = 1030,
    IDC_REMANENCE = 1037,
    IDC_PLATE_DISTANCE = 1104,
    IDC_BOW_SHAPED = 1199,
    IDC_DEFORMATION = 1560,
  };

  double m_dPoles = 0.0;
  double m_dLengthX = 0.0, m_dLengthY = 0.0, m_dLengthZ = 0.0;
  double m_dRemanence = 0.0;
  int m_bBowShaped = 0;
  double m_dDeformation = 0.0;

 protected:
  // Declares the number of poles and the three lengths, in the rows of `places`.
  LinSysInputDialog(unsigned nTemplate, int cxDu, int cyDu, const PathControlIds& pathIds,
                    int nPlateTop, int nPlateBottom, const ColumnTemplate& places);
  // The bow box at `bow`, the deformation and the plates (their top box labelled `szTopLabel`).
  void DeclareBowAndPlates(const DuRect& bow, const PlatePlaces& plates, const char* szTopLabel);
};

// Straight path: poles, lengths, start and end point, remanence, bow, plates.
class CLinSysDlg : public LinSysInputDialog, public StraightPathValues {
 public:
  enum { IDD = 134 };
  enum {
    IDC_START_X = 1031,
    IDC_START_Y = 1032,
    IDC_START_Z = 1033,
    IDC_END_X = 1034,
    IDC_END_Y = 1035,
    IDC_END_Z = 1036,
    IDC_PLATE_TOP = 1102,
    IDC_PLATE_BOTTOM = 1103,
  };

  CLinSysDlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

// Circular path: poles, lengths, remanence, measuring radius and height, direction, bow, plates.
class CLinSysCsys1Dlg : public LinSysInputDialog, public CirclePathValues {
 public:
  enum { IDD = 188 };
  enum {
    IDC_MEAS_RADIUS = 1173,
    IDC_MEAS_HEIGHT = 1174,
    IDC_PLATE_TOP = 1175,
    IDC_PLATE_BOTTOM = 1176,
    IDC_DIRECTION_X = 1183,
    IDC_DIRECTION_Y = 1184,
    IDC_DIRECTION_Z = 1185,
  };

  CLinSysCsys1Dlg();

  int m_nDirection = 2;  // 0 x, 1 y, 2 z (-1 none); z preset, as the command offers it

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
