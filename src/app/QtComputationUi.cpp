/*
 * Shows a computation's progress dialogs as Qt windows and keeps the program responsive while it
 * runs. The installed backend maps each open dialog to its window, and the pump hook lets Qt
 * handle waiting events, then runs the idle callback. A noted quit request makes the pump answer
 * FALSE until it is reset.
 */
#include "app/QtComputationUi.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

#include <map>

#include "document/CFortschrittDlg.h"
#include "document/MessagePump.h"
#include "platform/Cp1252.h"

namespace {

bool g_bQuitRequested = false;
std::function<bool(long)> g_idle;

// The window of one progress dialog.
class ProgressWindow : public QDialog {
 public:
  explicit ProgressWindow(CFortschrittDlg& dlg) : m_dlg(dlg) {
    setWindowTitle(Cp1252ToQString(CFortschrittDlg::kCaption));
    setObjectName(QStringLiteral("ProgressDialog"));
    setModal(false);
    auto* pLayout = new QVBoxLayout(this);
    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName(QStringLiteral("Progress1030"));
    m_pBar->setTextVisible(false);
    m_pBar->setMinimumWidth(260);
    pLayout->addWidget(m_pBar);
    Follow();
  }
  void Follow() {
    const CProgressCtrl& c = m_dlg.m_ctlProgress;
    m_pBar->setRange(c.GetLower(), c.GetUpper());
    m_pBar->setValue(c.GetPos());
  }
  // Esc and the close box go to the dialog's OnCancel (a computation's dialog cancels it).
  void reject() override {
    QDialog::reject();
    m_dlg.OnCancel();
  }

 private:
  CFortschrittDlg& m_dlg;
  QProgressBar* m_pBar;
};

class QtProgressBackend : public ProgressDialogBackend {
 public:
  void OnOpen(CFortschrittDlg& dlg) override {
    auto* pWindow = new ProgressWindow(dlg);
    pWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_windows[&dlg] = pWindow;
    pWindow->show();
  }
  void OnProgress(CFortschrittDlg& dlg) override {
    const auto it = m_windows.find(&dlg);
    if (it != m_windows.end() && it->second) it->second->Follow();
  }
  void OnClose(CFortschrittDlg& dlg) override {
    const auto it = m_windows.find(&dlg);
    if (it == m_windows.end()) return;
    if (it->second) {
      it->second->hide();
      // Deletion waits for the event loop, so a window whose own reject() is still on the stack
      // stays valid until that returns.
      it->second->deleteLater();
    }
    m_windows.erase(it);
  }

 private:
  // A window destroyed elsewhere leaves a null QPointer, so the callbacks test the pointer as well
  // as the key.
  std::map<CFortschrittDlg*, QPointer<ProgressWindow>> m_windows;
};

QtProgressBackend* g_pBackend = nullptr;

BOOL QtPump() {
  if (g_bQuitRequested) return FALSE;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Handling events can itself deliver the quit request, so the flag is tested again before idle
  // work starts.
  if (g_bQuitRequested) return FALSE;
  if (g_idle)
    for (long n = 0; g_idle(n); ++n) {
    }
  return TRUE;
}

}  // namespace

void InstallQtComputationUi(std::function<bool(long)> idle) {
  g_idle = std::move(idle);
  // The backend is created once and kept after removal, so a later install reuses it.
  if (g_pBackend == nullptr) g_pBackend = new QtProgressBackend;
  SetProgressDialogBackend(g_pBackend);
  SetMessagePumpHook(&QtPump);
}

void RemoveQtComputationUi() {
  if (GetProgressDialogBackend() == g_pBackend) SetProgressDialogBackend(nullptr);
  SetMessagePumpHook({});
  g_idle = nullptr;
}

void NoteQuitRequested() { g_bQuitRequested = true; }
void ResetQuitRequested() { g_bQuitRequested = false; }
