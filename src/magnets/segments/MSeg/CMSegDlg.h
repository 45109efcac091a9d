// The two input dialogs of the homogeneously multipolar segments ("Segments homogenously
// multipolar"): CMSegDlg for the circular path (template 209), CMSegCsys0Dlg for the straight path
// (template 210). The segment family's values (SegmentInputDialog.h) with this type's control ids;
// the checks are the input command's.
#pragma once

#include "magnets/segments/SegmentInputDialog.h"

// Circular path.
class CMSegDlg : public SegmentInputDialog {
 public:
  enum { IDD = 209 };
  explicit CMSegDlg(void* pParent = nullptr);
};

// Straight path.
class CMSegCsys0Dlg : public SegmentInputDialog {
 public:
  enum { IDD = 210 };
  explicit CMSegCsys0Dlg(void* pParent = nullptr);
};

namespace mseg_dlg {
// The ids of a template: the circular one's path edits, or the straight one's.
SegmentDialogIds Ids(bool bCircular);
}  // namespace mseg_dlg
