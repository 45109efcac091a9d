/*
 * Fills the results with a cosine, a sine and a constant while driving the progress dialog and the
 * active document's message pumping. A cancelled run resets its results; otherwise they are
 * evaluated by path type. ProgressRecorder is the dialog backend while it lives and keeps what the
 * dialogs report.
 */
#include "support/ComputingTestMagnet.h"

#include <cmath>
#include <memory>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "platform/MessageBox.h"

void ComputingTestMagnet::Run(bool bCircular) {
  ++m_nComputeCalls;
  m_nPointsComputed = 0;
  CQuelix2EDoc* pDoc = GetActiveDocument();
  // Closed and deleted on every way out, a point that throws included.
  auto pDlg = std::make_unique<CComputationProgressDlg>(*pDoc);
  pDlg->Create(CFortschrittDlg::IDD, nullptr);
  pDlg->m_ctlProgress.SetRange(0, 60);
  pDlg->m_ctlProgress.SetStep(5);
  CDoubleArray& x = m_aResults[kAbscissa];
  const long n = x.GetSize();
  for (long i = 0; i < n; ++i) {
    if (m_fnAtPoint) m_fnAtPoint(i);
    if (pDoc->m_bIdle != 0) {
      pDlg.reset();
      ResetResults();
      AfxMessageBox("Attention, computation being canceld !");
      return;
    }
    // Unlike a cancel, this keeps and evaluates the points done so far.
    if (!pDoc->PumpMessages()) break;
    // With 4 poles, x = 90 degrees gives t = pi, so B1 is minus the remanence.
    const double t = bCircular ? x[i] * M_PI / 180.0 * m_nPoles / 2.0
                               : (m_dPathLength > 0 ? 2.0 * M_PI * x[i] / m_dPathLength : 0.0);
    m_aResults[kB1][i] = m_dRemanence * std::cos(t);
    m_aResults[kB2][i] = m_dRemanence * std::sin(t);
    m_aResults[kB3][i] = m_dRemanence / 10.0;
    ++m_nPointsComputed;
    // n = 10 steps after points 2, 4, 6, 8 and 10; below 4 the divisor would be 0.
    if (n >= 4 && (i + 1) % (n / 4) == 0) pDlg->m_ctlProgress.StepIt();
  }
  pDlg.reset();
  if (bCircular)
    EvaluateCircular();
  else
    EvaluateLinear();
}

ProgressRecorder::ProgressRecorder() : m_pPrevious(SetProgressDialogBackend(this)) {}
ProgressRecorder::~ProgressRecorder() { SetProgressDialogBackend(m_pPrevious); }

void ProgressRecorder::OnOpen(CFortschrittDlg& dlg) {
  ++m_nOpened;
  m_pOpen = &dlg;
}

void ProgressRecorder::OnProgress(CFortschrittDlg& dlg) {
  m_nLower = dlg.m_ctlProgress.GetLower();
  m_nUpper = dlg.m_ctlProgress.GetUpper();
  m_nStep = dlg.m_ctlProgress.GetStep();
  m_positions.push_back(dlg.m_ctlProgress.GetPos());
}

void ProgressRecorder::OnClose(CFortschrittDlg& dlg) {
  ++m_nClosed;
  // Closing an older dialog leaves a newer one recorded as open.
  if (m_pOpen == &dlg) m_pOpen = nullptr;
}
