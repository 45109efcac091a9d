// The plain part of the progress dialog: bar state and window lifetime; the backend draws.
#include "document/CFortschrittDlg.h"

#include <algorithm>

#include "document/CQuelix2EDoc.h"

namespace {
ProgressDialogBackend* g_pBackend = nullptr;
}  // namespace

ProgressDialogBackend* SetProgressDialogBackend(ProgressDialogBackend* pBackend) {
  ProgressDialogBackend* pPrevious = g_pBackend;
  g_pBackend = pBackend;
  return pPrevious;
}

ProgressDialogBackend* GetProgressDialogBackend() { return g_pBackend; }

bool CProgressCtrl::IsLive() const { return m_pOwner != nullptr && m_pOwner->IsWindowOpen(); }

void CProgressCtrl::Notify() {
  if (g_pBackend != nullptr && m_pOwner != nullptr) g_pBackend->OnProgress(*m_pOwner);
}

void CProgressCtrl::SetRange(short nLower, short nUpper) {
  if (!IsLive()) return;
  m_nLower = nLower;
  m_nUpper = nUpper;
  // Pulls the old position into the new range: 80 becomes 60 under 0..60. std::clamp needs ordered
  // bounds, hence min and max for a reversed range.
  m_nPos = std::clamp(m_nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
  Notify();
}

int CProgressCtrl::SetStep(int nStep) {
  const int nPrevious = m_nStep;
  if (!IsLive()) return 0;
  m_nStep = nStep;
  Notify();
  return nPrevious;
}

int CProgressCtrl::StepIt() {
  const int nPrevious = m_nPos;
  // With the window closed the result is 0, not the previous position.
  if (!IsLive()) return 0;
  // With range 0..60 and step 5, the twelfth call from 0 reaches 60 and stays there; the
  // thirteenth gives 65 and wraps to 0.
  m_nPos += m_nStep;
  // The common control starts over at the lower end once the position passes the upper end.
  if (m_nPos > m_nUpper || m_nPos < m_nLower) m_nPos = m_nLower;
  Notify();
  return nPrevious;
}

int CProgressCtrl::SetPos(int nPos) {
  const int nPrevious = m_nPos;
  if (!IsLive()) return 0;
  m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
  Notify();
  return nPrevious;
}

// Without this back pointer IsLive stays false and the bar ignores every change.
CFortschrittDlg::CFortschrittDlg(CWnd* /*pParent*/) { m_ctlProgress.m_pOwner = this; }

// A derived part is already destroyed here, so OnClose receives the plain base dialog.
CFortschrittDlg::~CFortschrittDlg() { DestroyWindow(); }

BOOL CFortschrittDlg::Create(unsigned /*nIDTemplate*/, CWnd* /*pParentWnd*/) {
  if (m_bOpen) return TRUE;
  m_bOpen = true;
  if (g_pBackend != nullptr) g_pBackend->OnOpen(*this);
  return TRUE;
}

void CFortschrittDlg::OnCancel() { DestroyWindow(); }

BOOL CFortschrittDlg::DestroyWindow() {
  if (!m_bOpen) return FALSE;
  // Cleared before OnClose, so a backend that calls OnCancel from there returns at the check above
  // instead of recursing.
  m_bOpen = false;
  if (g_pBackend != nullptr) g_pBackend->OnClose(*this);
  return TRUE;
}

void CComputationProgressDlg::OnCancel() {
  m_doc.OnCancelComputation();
  CFortschrittDlg::OnCancel();
}
