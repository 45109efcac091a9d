// The two input dialogs of the segmented cuboid ("Segmented Cuboid multipolar"): CCubSegDlg for
// the straight path (template 197) and CCubSegCsys1Dlg for the circular path (template 198),
// each with the table of eight poles (start, end, north or south). Data exchange and range checks
// only; the command (CubSegInput.cpp) runs the further checks.
#pragma once

#include "magnets/cuboid/CuboidInputDialog.h"

// What both templates share: poles, width, height, remanence, plates and the pole table.
class CubSegInputDialog : public CuboidInputDialog {
 public:
  enum {
    IDC_POLES = 1300,
    IDC_LENGTH_Y = 1302,
    IDC_LENGTH_Z = 1303,
    IDC_REMANENCE = 1310,
    IDC_PLATE_TOP = 1311,
    IDC_PLATE_BOTTOM = 1312,
    IDC_PLATE_DISTANCE = 1313,
    IDC_POLE_BOUNDS = 1314,  // start of pole i: 1314 + 2(i-1), end: 1315 + 2(i-1)
    IDC_POLARITY = 1330,     // "N" of pole i: 1330 + 2(i-1), "S": 1331 + 2(i-1)
  };

  double m_dPoles = 0.0;
  double m_dLengthY = 0.0, m_dLengthZ = 0.0;
  double m_dRemanence = 0.0;
  double m_dPoleBounds[16] = {};                  // start, end of poles 1..8, mm
  int m_nPolarity[8] = {0, 1, 0, 1, 0, 1, 0, 1};  // 0 N, 1 S

 protected:
  // The fields, OK and Cancel at the places `places` gives them.
  CubSegInputDialog(unsigned nTemplate, int cxDu, int cyDu, const PathControlIds& pathIds,
                    const ColumnTemplate& places);
  // The plates (at `plates`, their distance in the column's next row), then the poles' bands in
  // the right column.
  void DeclarePoles(const PlatePlaces& plates);
  void ExchangeMagnet(CDataExchange* pDX);  // poles, width, height, remanence
  void ExchangePlatesAndPoles(CDataExchange* pDX);
};

class CCubSegDlg : public CubSegInputDialog, public StraightPathValues {
 public:
  enum { IDD = 197 };
  enum {
    IDC_START_X = 1304,
    IDC_START_Y = 1305,
    IDC_START_Z = 1306,
    IDC_END_X = 1307,
    IDC_END_Y = 1308,
    IDC_END_Z = 1309,
  };

  CCubSegDlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class CCubSegCsys1Dlg : public CubSegInputDialog, public CirclePathValues {
 public:
  enum { IDD = 198 };
  enum {
    IDC_MEAS_HEIGHT = 1346,
    IDC_MEAS_RADIUS = 1347,
  };

  CCubSegCsys1Dlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
