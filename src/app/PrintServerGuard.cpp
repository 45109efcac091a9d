#include "app/PrintServerGuard.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewDialog>

#include "app/PrintDialogInternals.h"
#include "platform/MessageBox.h"

std::unique_ptr<PrintServerOff> KeepASilentServerOff(PrintServerGuard::Say say,
                                                     PrintServerState* pState) {
  using Say = PrintServerGuard::Say;
  const PrintServerState state = AskPrintServer();
  if (pState != nullptr) *pState = state;
  if (state == PrintServerState::Answers) return nullptr;
  if (say == Say::WhereNoQueue || (say == Say::WhereSilent && state == PrintServerState::Silent))
    AfxMessageBox(
        PrintServerReason(state) + CMessageText("\nThe print dialog offers Print to File alone."),
        MB_OK | MB_ICONEXCLAMATION);
  if (state != PrintServerState::Silent) return nullptr;
  return std::make_unique<PrintServerOff>();
}

PrintServerGuard::PrintServerGuard(Say say)
    : m_pOff(KeepASilentServerOff(say, &m_state)), m_watch([this] {
        m_bStalled = true;
        // Said while one of Qt's dialogs is open; where one just closed on Print (the print
        // preview's stays open), the print's failure says it.
        const QWidget* pDialog = QApplication::activeModalWidget();
        if (m_bSilenceSaid || pDialog == nullptr ||
            qobject_cast<const QPrintPreviewDialog*>(pDialog))
          return;
        m_bSilenceSaid = true;
        AfxMessageBox(PrintServerReason(PrintServerState::Silent), MB_OK | MB_ICONEXCLAMATION);
      }) {}

void PrintServerGuard::Saying(const CMessageText& reason) {
  if (reason == PrintServerReason(PrintServerState::Silent)) m_bSilenceSaid = true;
}

void PrintServerGuard::AskAgainAfterAStall() {
  if (!m_bStalled || !PrintServerFellSilent()) return;
  m_bStalled = AskPrintServer() != PrintServerState::Answers;
  if (!m_bStalled) m_bSilenceSaid = false;
}

void AskServerBeforePreviewDialogs(QPrintPreviewDialog& preview,
                                   const std::function<void()>& pageSetup) {
  const PreviewButtons buttons = TakeOverPreviewButtons(preview);
  if (buttons.pPrint != nullptr)
    QObject::connect(buttons.pPrint, &QAction::triggered, &preview, [&preview] {
      const auto off = KeepASilentServerOff(PrintServerGuard::Say::WhereSilent);
      RunPreviewPrint(preview);
    });
  if (buttons.pPageSetup != nullptr)
    QObject::connect(buttons.pPageSetup, &QAction::triggered, &preview, [pageSetup] {
      const auto off = KeepASilentServerOff(PrintServerGuard::Say::Nothing);
      pageSetup();
    });
}
