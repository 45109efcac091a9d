// The three confirmation dialogs of "Save Options", "Load Options" and "Defaults": a line of
// text with OK and Cancel.
#pragma once

#include "platform/CDialog.h"

class CSaveOptionsDlg : public CDialog {
 public:
  CSaveOptionsDlg() : CDialog(155, "Save Options") { AddStatic("Saving options to harddisk ?"); }
};

class CLoadOptionsDlg : public CDialog {
 public:
  CLoadOptionsDlg() : CDialog(160, "Load Options") { AddStatic("Load options from harddisk ?"); }
};

class CInitialDefaultsDlg : public CDialog {
 public:
  CInitialDefaultsDlg() : CDialog(159, "Initial default options") {
    AddStatic("Restore initial default options ?");
  }
};
