// The two input dialogs of the axially multipolar segments ("Segments axially multipolar"):
// CAxSegDlg for the circular path (template 195), CAxSegCsys0Dlg for the straight path
// (template 196). The segment family's values (SegmentInputDialog.h) with the soft magnetic
// plates between the path and the poles; data exchange and range checks only, the further
// checks are the input command's (AxSegInput.cpp).
#pragma once

#include "magnets/segments/SegmentInputDialog.h"

// What both templates declare: the family's values and the plates.
class AxSegInputDialog : public SegmentInputDialog {
 public:
  int m_bPlateTop = 0;            // 0 or 1
  int m_bPlateBottom = 0;         // 0 or 1
  double m_dPlateDistance = 0.0;  // mm, 0 .. 1e6

 protected:
  AxSegInputDialog(unsigned nTemplate, const SegmentDialogIds& ids, bool bCircular);
  // Ring, path, plates, poles.
  void DoDataExchange(CDataExchange* pDX) override;
};

// Circular path.
class CAxSegDlg : public AxSegInputDialog {
 public:
  enum { IDD = 195 };
  explicit CAxSegDlg(void* pParent = nullptr);
};

// Straight path.
class CAxSegCsys0Dlg : public AxSegInputDialog {
 public:
  enum { IDD = 196 };
  explicit CAxSegCsys0Dlg(void* pParent = nullptr);
};

// Control ids shared by both templates.
namespace axseg_dlg {
inline constexpr int kPlateTop = 1235;
inline constexpr int kPlateBottom = 1236;
inline constexpr int kPlateDistance = 1237;
// The ids of a template: the circular one's path edits, or the straight one's.
SegmentDialogIds Ids(bool bCircular);
}  // namespace axseg_dlg
