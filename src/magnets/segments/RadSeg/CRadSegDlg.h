// The two input dialogs of the radially multipolar segments ("Segments radially multipolar"):
// CRadSegDlg for the circular path (template 199), CRadSegCsys0Dlg for the straight path (template
// 200). The segment family's values (SegmentInputDialog.h) with this type's control ids; the checks
// are the input command's.
#pragma once

#include "magnets/segments/SegmentInputDialog.h"

// Circular path.
class CRadSegDlg : public SegmentInputDialog {
 public:
  enum { IDD = 199 };
  explicit CRadSegDlg(void* pParent = nullptr);
};

// Straight path.
class CRadSegCsys0Dlg : public SegmentInputDialog {
 public:
  enum { IDD = 200 };
  explicit CRadSegCsys0Dlg(void* pParent = nullptr);
};

namespace radseg_dlg {
// The ids of a template: the circular one's path edits, or the straight one's.
SegmentDialogIds Ids(bool bCircular);
}  // namespace radseg_dlg
