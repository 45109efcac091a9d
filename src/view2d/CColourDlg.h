// CColourDlg: "Graph Colours", the names of the eleven curve colours.
#pragma once

#include "platform/CDialog.h"

class CColourDlg : public CDialog {
 public:
  enum { IDD = 147 };
  static constexpr int kColours = 11;
  // Combo box of each colour index: B1, B2, B3, Bsum, Alpha, Beta, Gamma, Fourier 1 to 4.
  static constexpr int kComboIds[kColours] = {1058, 1077, 1078, 1079, 1070, 1075,
                                              1076, 1071, 1072, 1073, 1074};

  CColourDlg();

  CString m_strColours[kColours];  // colour names by colour index

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
