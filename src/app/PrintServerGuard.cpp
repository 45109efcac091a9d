#include "app/PrintServerGuard.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include "app/PrintDialogInternals.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

namespace {

// "Failed to print document." with the reason the server gives none.
CMessageText SilentServerText() {
  return FailureText(kFailedToPrintDocument, PrintServerReason(PrintServerState::Silent));
}

}  // namespace

std::unique_ptr<PrintServerOff> KeepASilentServerOff(bool bSay) {
  if (AskPrintServer() != PrintServerState::Silent) return nullptr;
  if (bSay)
    AfxMessageBox(
        SilentServerText() + CMessageText("\nThe print dialog offers Print to File alone."),
        MB_OK | MB_ICONEXCLAMATION);
  return std::make_unique<PrintServerOff>();
}

void AskServerBeforePrint(QPrintDialog& dialog) {
  QDialogButtonBox* pButtons = PrintDialogButtons(dialog);
  if (pButtons == nullptr) return;
  QObject::disconnect(pButtons, &QDialogButtonBox::accepted, &dialog, nullptr);
  QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, [&dialog] {
    if (PrintToFileChosen(dialog)) {
      const PrintServerOff off;
      dialog.accept();
      return;
    }
    if (AskPrintServer() != PrintServerState::Silent) {
      dialog.accept();
      return;
    }
    dialog.reject();
    AfxMessageBox(SilentServerText(), MB_OK | MB_ICONEXCLAMATION);
  });
}

void AskServerBeforePreviewDialogs(QPrintPreviewDialog& preview,
                                   const std::function<void()>& pageSetup) {
  const PreviewButtons buttons = TakeOverPreviewButtons(preview);
  if (buttons.pPrint != nullptr)
    QObject::connect(buttons.pPrint, &QAction::triggered, &preview, [&preview] {
      const auto off = KeepASilentServerOff(true);
      RunPreviewPrint(preview);
    });
  if (buttons.pPageSetup != nullptr)
    QObject::connect(buttons.pPageSetup, &QAction::triggered, &preview, [pageSetup] {
      const auto off = KeepASilentServerOff(false);
      pageSetup();
    });
}
