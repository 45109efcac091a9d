#include "app/PrintServerGuard.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPrintPreviewDialog>

#include "app/PrintDialogInternals.h"
#include "platform/MessageBox.h"

std::unique_ptr<PrintServerOff> KeepASilentServerOff(PrintServerGuard::Say say,
                                                     PrintServerState* pState) {
  using Say = PrintServerGuard::Say;
  const PrintServerState state = AskPrintServer();
  if (pState != nullptr) *pState = state;
  const auto saying = [](const CMessageText& reason) {
    AfxMessageBox(reason + CMessageText("\nThe print dialog offers Print to File alone."),
                  MB_OK | MB_ICONEXCLAMATION);
  };
  if (state == PrintServerState::Answers) {
    // Where the relay does not run, the toolkit asks no server.
    const CMessageText refusal = PrintRelayRefusal();
    if (!refusal.Empty() && say != Say::Nothing) saying(refusal);
    return nullptr;
  }
  const bool bStalled = Stalled(state);
  if (say == Say::WhereNoQueue || (say == Say::WhereSilent && bStalled))
    saying(PrintServerReason(state));
  if (!bStalled) return nullptr;
  return std::make_unique<PrintServerOff>();
}

// Ends the print action under way where a dialog shows (the command's own, its Properties page,
// a message): the window waits for the user from then on, and no bound counts until the
// dialog's next action that asks the print server.
class PrintServerGuard::ActionEnd : public QObject {
 public:
  ActionEnd() { QCoreApplication::instance()->installEventFilter(this); }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Show && qobject_cast<QDialog*>(pWatched) != nullptr)
      EndPrintServerAction();
    return QObject::eventFilter(pWatched, pEvent);
  }
};

PrintServerGuard::PrintServerGuard(Say say)
    : m_pActionEnd(std::make_unique<ActionEnd>()),
      m_pOff(KeepASilentServerOff(say, &m_state)),
      m_watch([this](PrintServerState found) {
        m_bStalled = true;
        // Said while one of Qt's dialogs is open; where one just closed on Print (the print
        // preview's stays open), the print's failure says it.
        const QWidget* pDialog = QApplication::activeModalWidget();
        if (m_bStallSaid || pDialog == nullptr || qobject_cast<const QPrintPreviewDialog*>(pDialog))
          return;
        m_bStallSaid = true;
        AfxMessageBox(PrintServerReason(found), MB_OK | MB_ICONEXCLAMATION);
      }) {}

PrintServerGuard::~PrintServerGuard() = default;

void PrintServerGuard::BeginAction() {
  BeginPrintServerAction();
  if (!m_bStalled || PrintServerStall() == PrintServerState::Answers) return;
  m_bStalled = AskPrintServer() != PrintServerState::Answers;
  if (!m_bStalled) m_bStallSaid = false;
}

void AskServerBeforePreviewDialogs(QPrintPreviewDialog& preview,
                                   const std::function<void()>& pageSetup) {
  const PreviewButtons buttons = TakeOverPreviewButtons(preview);
  if (buttons.pPrint != nullptr)
    QObject::connect(buttons.pPrint, &QAction::triggered, &preview, [&preview] {
      BeginPrintServerAction();
      const auto off = KeepASilentServerOff(PrintServerGuard::Say::WhereSilent);
      RunPreviewPrint(preview);
    });
  if (buttons.pPageSetup != nullptr)
    QObject::connect(buttons.pPageSetup, &QAction::triggered, &preview, [pageSetup] {
      BeginPrintServerAction();
      const auto off = KeepASilentServerOff(PrintServerGuard::Say::Nothing);
      pageSetup();
    });
}
