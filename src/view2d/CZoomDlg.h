// CZoomDlg: "Zoom factor (perc.)", the zoom of the page view or the 3D view in percent (the 3D
// view, which stands on the page view's library, asks it too).
#pragma once

#include "document/OptionTable.h"
#include "platform/CDialog.h"

class CZoomDlg : public CDialog {
 public:
  enum { IDD = 141 };
  static constexpr int kZoom = 1050;

  CZoomDlg() : CDialog(IDD, "Zoom factor (perc.)") { AddEdit(kZoom, "Zoom factor (perc.):"); }

  double m_dZoom = 100.0;  // percent, 25..200

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kZoom, m_dZoom);
    DDV_MinMaxDouble(pDX, m_dZoom, 100.0 * option_table::kZoom.min,
                     100.0 * option_table::kZoom.max);
  }
};
