#include "app/PrintServerGuard.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPrintPreviewDialog>

#include "app/PrintDialogInternals.h"
#include "platform/MessageBox.h"

namespace {

// What each dialog offers after a message that the server cannot be asked.
constexpr const char* kPrintDialogOffers = "\nThe print dialog offers Print to File alone.";
constexpr const char* kPrintDialogOnFile =
    "\nThe print dialog has Print to File chosen: choose a printer to print on paper.";
constexpr const char* kPageSetupOffers = "\nThe page setup offers the papers of Print to File.";
constexpr const char* kPropertiesOffer =
    "\nThe printer's properties offer the papers of Print to File, not the printer's own.";

}  // namespace

std::unique_ptr<PrintServerOff> KeepASilentServerOff(PrintServerGuard::Say say,
                                                     PrintServerState* pState) {
  using Say = PrintServerGuard::Say;
  CMessageText reason;
  const PrintServerState state = AskPrintServer(&reason);
  if (pState != nullptr) *pState = state;
  // Said with what the dialog that follows offers then.
  const auto saying = [say](const CMessageText& why) {
    AfxMessageBox(why + CMessageText(say == Say::PageSetupWhereKeptOff ? kPageSetupOffers
                                                                       : kPrintDialogOffers),
                  MB_OK | MB_ICONEXCLAMATION);
  };
  // (Where the relay does not run, the toolkit asks no server.)
  const CMessageText hindrance = PrintServerHindrance(state, reason);
  if (!hindrance.Empty())
    saying(hindrance);
  else if (say == Say::WhereNoQueue && state != PrintServerState::Answers)
    saying(reason);
  if (!KeptFromQt(state)) return nullptr;
  return std::make_unique<PrintServerOff>();
}

// Ends the print action under way where a dialog shows (the command's own, its Properties page,
// a message): the window waits for the user from then on, and no bound counts until the
// dialog's next action that asks the print server. Tells `shown` of the dialog.
class PrintServerGuard::ActionEnd : public QObject {
 public:
  explicit ActionEnd(std::function<void(QDialog&)> shown) : m_shown(std::move(shown)) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Show)
      if (auto* pDialog = qobject_cast<QDialog*>(pWatched)) {
        EndPrintServerAction();
        m_shown(*pDialog);
      }
    return QObject::eventFilter(pWatched, pEvent);
  }

 private:
  std::function<void(QDialog&)> m_shown;
};

PrintServerGuard::PrintServerGuard(Say say)
    : m_pActionEnd(std::make_unique<ActionEnd>([this](QDialog& shown) { PropertiesShown(shown); })),
      m_pOff(KeepASilentServerOff(say, &m_state)),
      m_watch([this](PrintServerState found) {
        // (A server gone is relayed still: the next action asks it through the relay.)
        if (Stalled(found)) m_bStalled = true;
        // Said while one of Qt's dialogs is open, the print preview among them. Where one just
        // closed on Print, and where the preview's Print runs its job, the print's failure says
        // it (SaysNoMore comes before its message, in whose loop this runs).
        const QWidget* pDialog = QApplication::activeModalWidget();
        if (m_bStallSaid || pDialog == nullptr) return;
        const CMessageText said = StallSaid(found, *pDialog);
        if (said.Empty()) return;
        m_bStallSaid = true;
        AfxMessageBox(said, MB_OK | MB_ICONEXCLAMATION);
      }) {}

PrintServerGuard::~PrintServerGuard() = default;

void PrintServerGuard::PropertiesShown(QDialog& page) {
  // (A stall found while the page was made is said by the watch, after this. The page is told
  // first: a message may show while the guard is made, before m_bStallSaid is.)
  if (!IsPrintPropertiesPage(page) || !m_bStallSaid) return;
  const PrintServerState stall = PrintServerStall();
  if (!Stalled(stall)) return;
  QMetaObject::invokeMethod(
      &page, [stall, &page] { AfxMessageBox(StallSaid(stall, page), MB_OK | MB_ICONEXCLAMATION); },
      Qt::QueuedConnection);
}

void PrintServerGuard::BeginAction() {
  BeginPrintServerAction();
  if (!m_bStalled || PrintServerStall() == PrintServerState::Answers) return;
  m_bStalled = AskPrintServer() != PrintServerState::Answers;
  if (!m_bStalled) m_bStallSaid = false;
}

CMessageText StallSaid(PrintServerState found, const QWidget& dialog) {
  CMessageText said = PrintServerReason(found);
  if (OffersPrintToFileAlone(dialog))
    said += kPrintDialogOffers;
  else if (ChoosesPrintToFileAmongQueues(dialog))
    said += kPrintDialogOnFile;
  else if (IsPrintPropertiesPage(dialog))
    said += kPropertiesOffer;
  else if (found == PrintServerState::TooSlow && StandsOnAQueue(dialog))
    return {};
  return said;
}

void AskServerBeforePreviewDialogs(QPrintPreviewDialog& preview,
                                   const std::function<void()>& pageSetup) {
  const PreviewButtons buttons = TakeOverPreviewButtons(preview);
  if (buttons.pPrint != nullptr)
    QObject::connect(buttons.pPrint, &QAction::triggered, &preview, [&preview] {
      BeginPrintServerAction();
      const auto off = KeepASilentServerOff(PrintServerGuard::Say::WhereKeptOff);
      RunPreviewPrint(preview);
    });
  if (buttons.pPageSetup != nullptr)
    QObject::connect(buttons.pPageSetup, &QAction::triggered, &preview, [pageSetup] {
      BeginPrintServerAction();
      const auto off = KeepASilentServerOff(PrintServerGuard::Say::PageSetupWhereKeptOff);
      pageSetup();
    });
}
