// CFortschrittDlg: the modeless progress dialog "Computation of fields" that every compute
// operation shows while it fills the result arrays.
//
// Plain C++, so the magnet layers (compiled without Qt) can create and step it. The window
// itself is drawn by a replaceable backend (ProgressDialogBackend): the application installs
// a small Qt dialog with a progress bar, tests install a recorder, and without a backend the
// dialog only keeps its state.
//
// Use by a compute operation:
//   CFortschrittDlg* pDlg = new CFortschrittDlg(NULL);
//   pDlg->Create(CFortschrittDlg::IDD, NULL);          // opens the (visible) window
//   pDlg->m_ctlProgress.SetRange(0, 60);
//   pDlg->m_ctlProgress.SetStep(5);
//   ... pDlg->m_ctlProgress.StepIt(); ...
//   delete pDlg;                                        // closes the window if still open
// When the user closes the window (Esc or the close box) OnCancel runs: here it closes the
// window only (later calls on m_ctlProgress have no effect; the object must still be deleted
// by its owner); the computations' dialog overrides it to cancel the computation as well.
#pragma once

#include "platform/Types.h"

class CWnd;
class CFortschrittDlg;
class CQuelix2EDoc;

// The dialog's progress bar (control 1030). Range, step and position as the common progress
// control keeps them: the position starts at the lower end, StepIt adds the step and wraps
// to the lower end when it passes the upper end.
class CProgressCtrl {
 public:
  // Range nLower..nUpper (the control's defaults are 0..100).
  void SetRange(short nLower, short nUpper);
  // Step added by StepIt (default 10); returns the previous step.
  int SetStep(int nStep);
  // Advances the position by the step; returns the previous position.
  int StepIt();
  // Sets the position (clamped to the range); returns the previous position.
  int SetPos(int nPos);

  int GetPos() const { return m_nPos; }
  int GetLower() const { return m_nLower; }
  int GetUpper() const { return m_nUpper; }
  int GetStep() const { return m_nStep; }

 private:
  friend class CFortschrittDlg;
  // Changes reach the bar only while its dialog's window is open.
  bool IsLive() const;
  void Notify();

  CFortschrittDlg* m_pOwner = nullptr;
  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nStep = 10;
  int m_nPos = 0;
};

class CFortschrittDlg {
 public:
  enum { IDD = 135 };  // dialog resource "Computation of fields"
  static constexpr int kProgressControlId = 1030;
  static constexpr const char* kCaption = "Computation of fields";

  // pParent is accepted for the familiar call form; the dialog never has a parent.
  explicit CFortschrittDlg(CWnd* pParent = nullptr);
  // Closes the window when it is still open.
  virtual ~CFortschrittDlg();

  CFortschrittDlg(const CFortschrittDlg&) = delete;
  CFortschrittDlg& operator=(const CFortschrittDlg&) = delete;

  // Opens the window (visible at once). TRUE when it is open afterwards; a second call
  // while it is open does nothing.
  BOOL Create(unsigned nIDTemplate = IDD, CWnd* pParentWnd = nullptr);
  // Esc or the close box: closes the window only; the object stays alive.
  virtual void OnCancel();
  // Closes the window; FALSE when it was not open.
  BOOL DestroyWindow();
  // TRUE while the window is open.
  BOOL IsWindowOpen() const { return m_bOpen ? TRUE : FALSE; }

  CProgressCtrl m_ctlProgress;

 private:
  bool m_bOpen = false;
};

// The progress dialog of a computation of `doc`: Esc or the close box means Cancel
// Computation, for every magnet type, and closes the window.
class CComputationProgressDlg : public CFortschrittDlg {
 public:
  explicit CComputationProgressDlg(CQuelix2EDoc& doc) : m_doc(doc) {}
  void OnCancel() override;

 private:
  CQuelix2EDoc& m_doc;
};

// Presentation of progress dialogs. The backend is told when a dialog's window opens, when
// its bar changes and when the window closes (by the program or by the user). It may call
// CFortschrittDlg::OnCancel when the user closes the window.
class ProgressDialogBackend {
 public:
  virtual ~ProgressDialogBackend() = default;
  virtual void OnOpen(CFortschrittDlg& dlg) = 0;
  virtual void OnProgress(CFortschrittDlg& dlg) = 0;
  virtual void OnClose(CFortschrittDlg& dlg) = 0;
};

// Installs `pBackend` (not owned; NULL for none) and returns the previous one.
ProgressDialogBackend* SetProgressDialogBackend(ProgressDialogBackend* pBackend);
ProgressDialogBackend* GetProgressDialogBackend();
