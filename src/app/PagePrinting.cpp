#include "app/PagePrinting.h"

#include <QChildEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "document/CQuelix2EDoc.h"
#include "platform/CPainterDC.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PrintQueue.h"
#include "view2d/CPrintInfo.h"
#include "view2d/CQuelix2EView.h"

PagePrinting::PagePrinting(CQuelix2EView* pView, QWidget* pWindow)
    : m_pView(pView), m_pWindow(pWindow) {}

PagePrinting::~PagePrinting() = default;

QPrinter& PagePrinting::Printer() {
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_pPrinter;
}

namespace {

// The margins Qt's PDF writer gives a page of its own accord, in points.
QMarginsF PdfWriterMargins() {
  static const QMarginsF margins = QPdfWriter(QString()).pageLayout().margins(QPageLayout::Point);
  return margins;
}

}  // namespace

bool PagePrinting::PrintPages(QPrinter& printer, bool bPreview, CMessageText* pReason) {
  CPrintInfo info;
  info.m_bPreview = bPreview ? TRUE : FALSE;
  if (!m_pView->OnPreparePrinting(&info)) return true;
  // A PDF file is put in the place of the file named only once whole (PrintFile.h).
  PrintFileReplacement file(printer, m_proposal.FileOf(printer.outputFileName()));
  if (!file.Ready()) return false;
  // A printer's queue is asked first whether it takes the job, and after it whether it took it.
  const bool bQueue =
      printer.outputFormat() == QPrinter::NativeFormat && !IsPreviewDrawing(printer);
  const std::string queue = printer.printerName().toStdString();
  const auto refused = [pReason](const CMessageText& reason) {
    if (pReason != nullptr) *pReason = reason;
    return false;
  };
  if (bQueue) {
    const CMessageText refusal = QueueRefusal(queue);
    if (!refusal.Empty()) return refused(refusal);
    // The job is named after the document, as the window's title names it.
    const CQuelix2EDoc* pDoc = m_pView->GetDocument();
    if (pDoc != nullptr) printer.setDocName(QString::fromStdString(pDoc->GetTitle().Shown()));
  }
  // A PDF has the margins of the PDF writer, whatever printer the print dialog passed on its
  // way to Print to File: a dialog opened on a PDF printer passes through the system's default
  // printer first, whose printable area Qt keeps as the PDF's margins (the page then shrinks,
  // from the second print of a session on).
  // (The layout is made anew: the one kept holds that printable area as its least margins.)
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QPageLayout kept = printer.pageLayout();
    printer.setPageLayout(QPageLayout(kept.pageSize(), kept.orientation(), PdfWriterMargins()));
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  unsigned nFrom = info.GetMinPage(), nTo = info.GetMaxPage();
  if (!bPreview && printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    nFrom = std::max<unsigned>(nFrom, static_cast<unsigned>(printer.fromPage()));
    nTo = std::min<unsigned>(nTo, static_cast<unsigned>(printer.toPage()));
  }
  {
    CPainterDC dc(&painter, TRUE);
    m_pView->OnBeginPrinting(&dc, &info);
    for (unsigned nPage = nFrom; nPage <= nTo && info.m_bContinuePrinting; ++nPage) {
      if (nPage != nFrom) printer.newPage();
      info.m_nCurPage = nPage;
      m_pView->OnPrepareDC(&dc, &info);
      m_pView->OnPrint(&dc, &info);
    }
    m_pView->OnEndPrinting(&dc, &info);
  }
  if (!painter.end() || !file.Commit()) return false;
  const CMessageText refusal = bQueue ? JobRefusal(queue) : CMessageText();
  return refusal.Empty() || refused(refusal);
}

std::function<void(QPrinter&)> PagePrinting::s_adjustDirectPrinter;
std::function<bool(QPrinter&)> PagePrinting::s_answerPrintDialog;

namespace {
constexpr const char* kPrintFailedText = "Failed to print document.";

// "Failed to print document." with the reason, where one is known, on a second line.
CMessageText PrintFailure(const CMessageText& reason) {
  CMessageText text(kPrintFailedText);
  if (!reason.Empty()) text += CMessageText("\n") + reason;
  return text;
}

// Qt asks the print server without a time limit, from the printer's construction on: a server
// that does not answer within its own time limit is not asked while the result lives, and
// Qt's dialogs offer Print to File alone; where `bSay`, a message says so first.
std::unique_ptr<PrintServerOff> KeepASilentServerOff(bool bSay) {
  if (AskPrintServer() != PrintServerState::Silent) return nullptr;
  if (bSay)
    AfxMessageBox(PrintFailure(PrintServerReason(PrintServerState::Silent)) +
                      CMessageText("\nThe print dialog offers Print to File alone."),
                  MB_OK | MB_ICONEXCLAMATION);
  return std::make_unique<PrintServerOff>();
}

// The print preview opens a print dialog of its own from its Print button: it gets the proposal
// too, once it is built (when it is first shown).
class PrintDialogProposal : public QObject {
 public:
  explicit PrintDialogProposal(PrintFileProposal proposal) : m_proposal(std::move(proposal)) {}
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::ChildPolished)
      if (auto* pDialog = qobject_cast<QPrintDialog*>(static_cast<QChildEvent*>(pEvent)->child()))
        ProposePrintFileIn(*pDialog, m_proposal);
    return QObject::eventFilter(pWatched, pEvent);
  }

 private:
  PrintFileProposal m_proposal;
};

}  // namespace

// The shown document's folder (the folder last used for an untitled one), and there the name of
// the PDF last printed from this document, else the document's name with ".pdf" in place of its
// extension, else "print.pdf"; shown in the nearest folder the printer can name (ShownFolder),
// a byte of the name that is no UTF-8 as U+FFFD.
PrintFileProposal PagePrinting::ProposedPrintFile() const {
  const CQuelix2EDoc* pDoc = m_pView->GetDocument();
  const FilePath document = pDoc ? pDoc->GetPathName() : FilePath();
  const FilePath folder = FileDialogFolder(document);
  if (folder.Empty()) return {};
  FilePath name("print.pdf");
  if (!m_lastPrintFile.Empty() && m_lastPrintDocument == document) {
    name = m_lastPrintFile.Name();
  } else if (!document.Empty()) {
    const std::string own = document.Name().Bytes();
    name = FilePath(own.substr(0, own.find_last_of('.')) + ".pdf");
  }
  const FilePath shown = ShownFolder(folder).Joined(FilePath(name.Shown()));
  return {QString::fromStdString(shown.Shown()), folder.Joined(name)};
}

void PagePrinting::ProposePrintFile() {
  m_proposal = ProposedPrintFile();
  // A printer set to print to a file takes the name itself: the print dialog shows it, and the
  // preview's Print button asks for the file starting from it.
  if (Printer().outputFormat() == QPrinter::PdfFormat && !m_proposal.shown.isEmpty())
    Printer().setOutputFileName(m_proposal.shown);
}

void PagePrinting::NotePrintFile() {
  if (Printer().outputFormat() != QPrinter::PdfFormat || Printer().outputFileName().isEmpty())
    return;
  m_lastPrintFile = m_proposal.FileOf(Printer().outputFileName());
  const CQuelix2EDoc* pDoc = m_pView->GetDocument();
  m_lastPrintDocument = pDoc ? pDoc->GetPathName() : FilePath();
  NoteFileFolder(m_lastPrintFile);
}

bool PagePrinting::PrintDirect(const std::string& printerName) {
  // Qt asks the print server without a time limit: one that does not answer is not asked.
  const PrintServerState server = AskPrintServer();
  if (server == PrintServerState::Silent) {
    std::fprintf(stderr, "%s\n", PrintFailure(PrintServerReason(server)).Utf8().c_str());
    return false;
  }
  const QPrinterInfo target = printerName.empty()
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(QString::fromStdString(printerName));
  QPrinter printer(QPrinter::HighResolution);
  // On the printer's own paper, as the print dialog takes it when the printer is chosen there.
  if (!target.isNull()) {
    printer.setPrinterName(target.printerName());
    if (target.defaultPageSize().isValid()) printer.setPageSize(target.defaultPageSize());
  }
  if (s_adjustDirectPrinter) s_adjustDirectPrinter(printer);
  const bool bPdf =
      printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
  CMessageText reason;
  if (target.isNull() && !bPdf) {
    // Where no server can be reached, no printer can be found either.
    reason = PrintServerReason(server);
    if (reason.Empty())
      reason = printerName.empty() ? CMessageText("No default printer is set.")
                                   : CMessageText("The printer \"%1\" does not exist.")
                                         .Arg(CMessageText::Name(FilePath(printerName)));
  } else if (PrintPages(printer, false, &reason)) {
    return true;
  }
  std::fprintf(stderr, "%s\n", PrintFailure(reason).Utf8().c_str());
  return false;
}

void PagePrinting::StartAtAllPages() {
  Printer().setPrintRange(QPrinter::AllPages);
  Printer().setFromTo(0, 0);
  Printer().setCopyCount(1);
}

void PagePrinting::OnFilePrint() {
  CPrintInfo info;
  if (!m_pView->OnPreparePrinting(&info)) return;
  const auto off = KeepASilentServerOff(true);
  ProposePrintFile();
  StartAtAllPages();
  if (s_answerPrintDialog) {
    if (!s_answerPrintDialog(Printer())) return;
  } else {
    QPrintDialog dialog(&Printer(), m_pWindow);
    dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
    ProposePrintFileIn(dialog, m_proposal);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  NotePrintFile();
  CMessageText reason;
  if (!PrintPages(Printer(), false, &reason))
    AfxMessageBox(PrintFailure(reason), MB_OK | MB_ICONEXCLAMATION);
}

void PagePrinting::OnFilePrintPreview() {
  const auto off = KeepASilentServerOff(true);
  ProposePrintFile();
  StartAtAllPages();
  QPrintPreviewDialog preview(&Printer(), m_pWindow);
  PrintDialogProposal proposal(m_proposal);
  preview.installEventFilter(&proposal);
  // As large as the main window, so the page is readable at once.
  if (const QWidget* pTop = m_pWindow->window()) preview.resize(pTop->size());
  // The preview draws its pages through the printer, and its Print button prints them so.
  const auto draw = [this](QPrinter* pPrinter) {
    const bool bPrinting = !IsPreviewDrawing(*pPrinter);
    CMessageText reason;
    if (!PrintPages(*pPrinter, true, &reason) && bPrinting)
      AfxMessageBox(PrintFailure(reason), MB_OK | MB_ICONEXCLAMATION);
  };
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, m_pWindow, draw);
  if (preview.exec() == QDialog::Accepted) NotePrintFile();  // accepted: printed from it
}

void PagePrinting::OnFilePrintSetup() {
  // The page setup offers the paper of Print to File then, which needs no word.
  const auto off = KeepASilentServerOff(false);
  QPageSetupDialog dialog(&Printer(), m_pWindow);
  dialog.exec();
}
