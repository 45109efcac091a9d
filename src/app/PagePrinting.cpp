#include "app/PagePrinting.h"

#include <langinfo.h>

#include <QAction>
#include <QChildEvent>
#include <QComboBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "app/PrintDialogInternals.h"
#include "app/PrintServerGuard.h"
#include "document/CQuelix2EDoc.h"
#include "platform/Exceptions.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "view2d/CPrintInfo.h"
#include "view2d/CQuelix2EView.h"

PagePrinting::PagePrinting(CQuelix2EView* pView, QWidget* pWindow)
    : m_pView(pView), m_pWindow(pWindow) {}

PagePrinting::~PagePrinting() = default;

QPrinter& PagePrinting::Printer() {
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *m_pPrinter;
}

std::function<bool(QPrinter&)> PagePrinting::s_answerPrintDialog;

namespace {

// The paper of the locale (LC_PAPER), invalid where it names none.
QPageSize LocalePaper() {
  const auto mm = [](nl_item item) {
    return static_cast<double>(
        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(nl_langinfo(item))));
  };
  const QSizeF size(mm(_NL_PAPER_WIDTH), mm(_NL_PAPER_HEIGHT));
  if (size.isEmpty()) return {};
  return QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
}

// The paper a print to a PDF file takes: the default queue's, else the locale's, else A4; named
// as the toolkit names it (see WhenPrinterChosen).
QPageSize PdfPaper() {
  QPageSize paper = QPrinterInfo::defaultPrinter().defaultPageSize();
  if (!paper.isValid()) paper = LocalePaper();
  if (!paper.isValid()) return QPageSize(QPageSize::A4);
  return paper.id() != QPageSize::Custom ? QPageSize(paper.id()) : paper;
}

// Opens a print dialog on Print to File. Qt's dialog opens on a printer's queue, the one the
// printer names, else the default one, even where the printer prints to a file, and lists Print to
// File last once it is shown.
class OpenOnPrintToFile : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Show) {
      pWatched->removeEventFilter(this);
      ChoosePrintToFile(*static_cast<QWidget*>(pWatched));
    }
    return QObject::eventFilter(pWatched, pEvent);
  }
};

// The margins set in a print dialog's Properties page (PrintDialogInternals.h), which the
// dialog prints with unless another printer is chosen after it (the dialog then drops the
// page): once the dialog is accepted, `note` gets the printer and the margins the page showed
// first, where the user left the page by OK.
class PropertiesMargins : public QObject {
 public:
  using Note = std::function<void(QPrinter&, const QPageLayout&)>;
  PropertiesMargins(QPrintDialog& dialog, Note note) : QObject(&dialog) {
    dialog.installEventFilter(this);
    QObject::connect(&dialog, &QDialog::accepted, this, [this, &dialog, note] {
      if (m_pAccepted) note(*dialog.printer(), m_shown);
    });
  }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::ChildPolished && pWatched == parent()) {
      auto* pPage = qobject_cast<QDialog*>(static_cast<QChildEvent*>(pEvent)->child());
      if (pPage != nullptr && IsPrintPropertiesPage(*pPage)) {
        pPage->installEventFilter(this);
        QObject::connect(pPage, &QDialog::accepted, this, [this, pPage] { m_pAccepted = pPage; });
      }
    } else if (pEvent->type() == QEvent::Show && pWatched != parent() && pWatched != m_pShown) {
      m_pShown = qobject_cast<QWidget*>(pWatched);
      if (m_pShown)
        m_shown = MarginsShownIn(*m_pShown, *static_cast<QPrintDialog*>(parent())->printer());
    }
    return QObject::eventFilter(pWatched, pEvent);
  }

 private:
  QPointer<QDialog> m_pAccepted;  // the page left by OK
  QPointer<QWidget> m_pShown;     // the page whose margins m_shown holds
  QPageLayout m_shown;
};

// Notes in `*pChosen` whether the user's last choice in a print dialog's list of printers (by
// keys or the mouse) was Print to File beside the server's queues: not where the dialog chose it
// itself, for want of a queue or of the server's default queue.
void NoteChoiceOfPrintToFile(QPrintDialog& dialog, bool* pChosen) {
  if (QComboBox* pList = PrinterList(dialog))
    QObject::connect(pList, &QComboBox::activated, pList, [&dialog, pChosen](int) {
      *pChosen = PrintToFileChosen(dialog) && !OffersPrintToFileAlone(dialog);
    });
}

// What a print dialog offers as the user meets it: the job's pages, the PDF file proposed on
// `paper`, and Print to File chosen where the last print went to a file (`bToFile`); the margins
// set in its Properties page go to `note`, and whether the user chose Print to File there to
// `*pFileChosen` (NoteChoiceOfPrintToFile). Each of its actions that asks the print server (a
// printer chosen, Properties, Print; not where Print to File is chosen, which needs no server) is
// an action of its own, and asks it again first where the relay found it silent or too slow in
// the dialog (`askAgain`, the command's BeginAction), which the relay would refuse until then.
// Its Print checks the PDF file as Qt's dialog does (whether to overwrite one that exists; a
// folder or a file that cannot be written refused).
void PrepareDialog(QPrintDialog& dialog, const CPrintInfo& info, const PrintFileProposal& proposal,
                   const QPageSize& paper, bool bToFile, PropertiesMargins::Note note,
                   std::function<void()> askAgain, bool* pFileChosen) {
  dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
  BeforeServerActions(dialog, [&dialog, askAgain] {
    if (!PrintToFileChosen(dialog)) askAgain();
  });
  ProposePrintFileIn(dialog, proposal);
  WhenPrinterChosen(dialog, [&dialog, paper] {
    if (PrintToFileChosen(dialog)) dialog.printer()->setPageSize(paper);
  });
  if (bToFile) dialog.installEventFilter(new OpenOnPrintToFile(&dialog));
  new PropertiesMargins(dialog, std::move(note));
  NoteChoiceOfPrintToFile(dialog, pFileChosen);
}

// The preview after its page setup: drawn anew, its orientation buttons as the printer's
// orientation (each sets it and draws the preview).
void ShowPageSetUp(QPrintPreviewDialog& preview) {
  const QPageLayout::Orientation orientation = preview.printer()->pageLayout().orientation();
  if (QAction* pButton = PreviewOrientationButton(preview, orientation)) return pButton->trigger();
  if (QPrintPreviewWidget* pPages = PreviewPages(preview)) pPages->updatePreview();
}

// The print preview opens a print dialog of its own from its Print button: it is prepared as
// File Print's, once it is built (when it is first shown).
class PreviewPrintDialog : public QObject {
 public:
  PreviewPrintDialog(const CPrintInfo& info, PrintFileProposal proposal, QPageSize paper,
                     bool bToFile, PropertiesMargins::Note note, std::function<void()> askAgain)
      : m_info(info),
        m_proposal(std::move(proposal)),
        m_paper(std::move(paper)),
        m_bToFile(bToFile),
        m_note(std::move(note)),
        m_askAgain(std::move(askAgain)) {}
  // Whether the user chose Print to File in the dialog (NoteChoiceOfPrintToFile).
  bool FileChosen() const { return m_bFileChosen; }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::ChildPolished)
      if (auto* pDialog = qobject_cast<QPrintDialog*>(static_cast<QChildEvent*>(pEvent)->child()))
        PrepareDialog(*pDialog, m_info, m_proposal, m_paper, m_bToFile, m_note, m_askAgain,
                      &m_bFileChosen);
    return QObject::eventFilter(pWatched, pEvent);
  }

 private:
  CPrintInfo m_info;
  PrintFileProposal m_proposal;
  QPageSize m_paper;
  bool m_bToFile;
  PropertiesMargins::Note m_note;
  std::function<void()> m_askAgain;
  bool m_bFileChosen = false;
};

// After a print on `server`'s command: why it failed, or that its job went to the server, which
// did not confirm it (`said` as the job said it; no failure); the guard adds nothing of the
// server after it (a job failed where the relay found the server silent, too slow or gone
// failed for that reason: PrintPages). A job its queue took is said only where the queue holds
// it (paused).
void SayWhatBecameOf(PrintServerGuard& server, PagePrinting::Job job, const CMessageText& said) {
  server.SaysNoMore();
  if (job == PagePrinting::Job::Printed) {
    if (!said.Empty()) AfxMessageBox(said, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (job == PagePrinting::Job::Unconfirmed) {
    AfxMessageBox(said, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  AfxMessageBox(FailureText(kFailedToPrintDocument, said), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// Where the user printed to a file last: the PDF printed from the shown document there, or in
// that folder the document's name with ".pdf" in place of its extension, else "print.pdf".
// Before the first print to a file, that name in the shown document's folder (the folder last
// used for an untitled one). Shown in the nearest folder the printer can name (ShownFolder), a
// byte of the name that is no UTF-8 as U+FFFD.
PrintFileProposal PagePrinting::ProposedPrintFile() const {
  const CQuelix2EDoc* pDoc = m_pView->GetDocument();
  const FilePath document = pDoc ? pDoc->GetPathName() : FilePath();
  const FilePath printed = m_lastPrintFile.Folder();
  const FilePath folder = printed.Empty() ? FileDialogFolder(document) : printed;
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

void PagePrinting::NameAfterTheDocument(QPrinter& printer) const {
  if (const CQuelix2EDoc* pDoc = m_pView->GetDocument())
    printer.setDocName(QString::fromStdString(pDoc->GetTitle().Shown()));
}

void PagePrinting::NotePrintFile(bool bChosen) {
  if (Printer().outputFormat() != QPrinter::PdfFormat) {
    m_bPrintedToFile = false;
    return;
  }
  if (Printer().outputFileName().isEmpty()) return;
  m_bPrintedToFile = m_bPrintedToFile || bChosen;
  m_lastPrintFile = m_proposal.FileOf(Printer().outputFileName());
  const CQuelix2EDoc* pDoc = m_pView->GetDocument();
  m_lastPrintDocument = pDoc ? pDoc->GetPathName() : FilePath();
  NoteFileFolder(m_lastPrintFile);
}

void PagePrinting::BackOnAQueue() {
  if (!m_pPrinter || m_bPrintedToFile || m_pPrinter->outputFormat() != QPrinter::PdfFormat) return;
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return;
  const QPageLayout::Orientation orientation = m_pPrinter->pageLayout().orientation();
  m_pPrinter.reset();
  Printer().setPageOrientation(orientation);
}

void PagePrinting::StartAPrint(const QPageSize& pdfPaper) {
  NameAfterTheDocument(Printer());
  Printer().setPrintRange(QPrinter::AllPages);
  Printer().setFromTo(0, 0);
  Printer().setCopyCount(1);
  if (Printer().outputFormat() == QPrinter::PdfFormat) Printer().setPageSize(pdfPaper);
}

void PagePrinting::OnFilePrint() {
  CPrintInfo info;
  if (!m_pView->OnPreparePrinting(&info)) return;
  // That no print server can be reached is said once a run: a desktop may have none at all.
  PrintServerGuard server(m_bNoServerSaid ? PrintServerGuard::Say::WhereKeptOff
                                          : PrintServerGuard::Say::WhereNoQueue);
  m_bNoServerSaid = m_bNoServerSaid || server.State() == PrintServerState::Unreachable;
  if (server.Answered()) BackOnAQueue();
  ProposePrintFile();
  const QPageSize pdfPaper = PdfPaper();
  StartAPrint(pdfPaper);
  bool bFileChosen = false;
  if (s_answerPrintDialog) {
    if (!s_answerPrintDialog(Printer())) return;
    // (A test's answer stands for the user's where the server's queues are listed.)
    bFileChosen = server.Answered();
  } else {
    // (Asked before the dialog is made: making it sets the printer to a queue.)
    const bool bToFile = Printer().outputFormat() == QPrinter::PdfFormat;
    const auto askAgain = [&server] { server.BeginAction(); };
    QPrintDialog dialog(&Printer(), m_pWindow);
    PrepareDialog(dialog, info, m_proposal, pdfPaper, bToFile, NoteMargins(), askAgain,
                  &bFileChosen);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  NotePrintFile(bFileChosen);
  CMessageText said;
  const Job job = PrintPages(Printer(), &said);
  SayWhatBecameOf(server, job, said);
}

void PagePrinting::OnFilePrintPreview() {
  CPrintInfo info;
  if (!m_pView->OnPreparePrinting(&info)) return;
  PrintServerGuard server(PrintServerGuard::Say::WhereKeptOff);
  if (server.Answered()) BackOnAQueue();
  ProposePrintFile();
  const QPageSize pdfPaper = PdfPaper();
  StartAPrint(pdfPaper);
  QPrintPreviewDialog preview(&Printer(), m_pWindow);
  PreviewPrintDialog printDialog(info, m_proposal, pdfPaper,
                                 Printer().outputFormat() == QPrinter::PdfFormat, NoteMargins(),
                                 [&server] { server.BeginAction(); });
  preview.installEventFilter(&printDialog);
  // Its Page setup is Print Setup's, whose margins Qt's own would leave to the next print to
  // replace; the preview is drawn anew after it.
  AskServerBeforePreviewDialogs(preview, [this, &preview] {
    if (SetUpPage(&preview)) ShowPageSetUp(preview);
  });
  // As large as the main window, so the page is readable at once.
  if (const QWidget* pTop = m_pWindow->window()) preview.resize(pTop->size());
  // The preview draws its pages through the printer, and its Print button prints them so.
  const auto draw = [this, &server](QPrinter* pPrinter) {
    const bool bPrinting = !IsPreviewDrawing(*pPrinter);
    CMessageText said;
    const Job job = PrintPages(*pPrinter, &said);
    if (bPrinting) SayWhatBecameOf(server, job, said);
  };
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, m_pWindow, draw);
  // Accepted: printed from it.
  if (preview.exec() == QDialog::Accepted) NotePrintFile(printDialog.FileChosen());
}

void PagePrinting::OnFilePrintSetup() {
  // Where the server is kept off, the page setup offers the papers of Print to File, and a
  // message says why first, as the preview's Page setup does: the user waited for the server.
  const PrintServerGuard server(PrintServerGuard::Say::PageSetupWhereKeptOff);
  if (server.Answered()) BackOnAQueue();
  SetUpPage(m_pWindow);
}

bool PagePrinting::SetUpPage(QWidget* pParent) {
  QPrinter& printer = Printer();
  TakeMargins(printer, m_margins);
  const QPageLayout shown = printer.pageLayout();
  QPageSetupDialog dialog(&printer, pParent);
  ShowPrinterMarginsIn(dialog, printer);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The margins are those of the fields, which the printer may have refused (see
  // PrintDialogInternals.h).
  NoteUserMargins(m_margins, printer, shown, MarginsShownIn(dialog, printer));
  return true;
}

std::function<void(QPrinter&, const QPageLayout&)> PagePrinting::NoteMargins() {
  return [this](QPrinter& printer, const QPageLayout& shown) {
    NoteUserMargins(m_margins, printer, shown, printer.pageLayout());
  };
}
