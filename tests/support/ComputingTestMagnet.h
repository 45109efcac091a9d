// ComputingTestMagnet: a TestMagnet whose compute operations follow the full contract of a
// real magnet type's compute loop: they open the computation's progress dialog (its Esc
// cancels), step its bar, test the document's computing mark before every point (cancel:
// reset, "Attention, computation being canceld !", return), pump messages after the test and
// end the loop when the pump says the application is quitting. The document is found through
// GetActiveDocument().
//
// ProgressRecorder is a progress-dialog backend that records what the dialogs show.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document/CFortschrittDlg.h"
#include "support/TestMagnet.h"

class ComputingTestMagnet : public TestMagnet {
 public:
  using TestMagnet::TestMagnet;

  void ComputeCircular() override { Run(true); }
  void ComputeLinear() override { Run(false); }

  // Called before the cancel test of every point (a test may cancel or quit from here).
  std::function<void(long nPoint)> m_fnAtPoint;
  // Points that were computed in the last run.
  long m_nPointsComputed = 0;

 private:
  void Run(bool bCircular);
};

class ProgressRecorder : public ProgressDialogBackend {
 public:
  ProgressRecorder();
  ~ProgressRecorder() override;

  void OnOpen(CFortschrittDlg& dlg) override;
  void OnProgress(CFortschrittDlg& dlg) override;
  void OnClose(CFortschrittDlg& dlg) override;

  int m_nOpened = 0;
  int m_nClosed = 0;
  std::vector<int> m_positions;  // bar position after every change
  int m_nLower = 0;
  int m_nUpper = 0;
  int m_nStep = 0;
  CFortschrittDlg* m_pOpen = nullptr;  // the dialog whose window is open

 private:
  ProgressDialogBackend* m_pPrevious;
};
