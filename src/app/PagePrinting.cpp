#include "app/PagePrinting.h"

#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMetaObject>
#include <QPointer>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <tuple>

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
  const auto refused = [pReason](const CMessageText& reason) {
    if (pReason != nullptr) *pReason = reason;
    return false;
  };
  if (!file.Ready()) return refused(file.Reason());
  // A printer's queue is asked first whether it takes the job, and after it whether it took it.
  const bool bQueue =
      printer.outputFormat() == QPrinter::NativeFormat && !IsPreviewDrawing(printer);
  const std::string queue = printer.printerName().toStdString();
  if (bQueue) {
    const CMessageText refusal = QueueRefusal(queue);
    if (!refusal.Empty()) return refused(refusal);
    // The job is named after the document, as the window's title names it.
    const CQuelix2EDoc* pDoc = m_pView->GetDocument();
    if (pDoc != nullptr) printer.setDocName(QString::fromStdString(pDoc->GetTitle().Shown()));
  }
  TakeMargins(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  unsigned nFrom = info.GetMinPage(), nTo = info.GetMaxPage();
  // The pages the print dialog chose, File Print's or the preview's own; the preview shows all.
  if (!IsPreviewDrawing(printer) && printer.printRange() == QPrinter::PageRange &&
      printer.fromPage() > 0) {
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
  if (!painter.end()) return false;
  if (!file.Commit()) return refused(file.Reason());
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

// Opens a print dialog on Print to File. Qt's dialog opens on a printer's queue, the one the
// printer names, else the default one, even where the printer prints to a file, and lists Print to
// File last once it is shown.
class OpenOnPrintToFile : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Show) {
      pWatched->removeEventFilter(this);
      if (auto* pList = pWatched->findChild<QComboBox*>(QStringLiteral("printers")))
        pList->setCurrentIndex(pList->count() - 1);
    }
    return QObject::eventFilter(pWatched, pEvent);
  }
};

// The margins a page setup shows (a print dialog's Properties page, Print Setup), in its units,
// on the printer's paper.
QPageLayout MarginsShown(const QWidget& page, const QPrinter& printer) {
  const auto* pUnits = page.findChild<QComboBox*>(QStringLiteral("unitCombo"));
  QMarginsF margins;
  for (const auto& [name, set] :
       {std::pair{"leftMargin", &QMarginsF::setLeft}, std::pair{"topMargin", &QMarginsF::setTop},
        std::pair{"rightMargin", &QMarginsF::setRight},
        std::pair{"bottomMargin", &QMarginsF::setBottom}})
    if (const auto* pField = page.findChild<QDoubleSpinBox*>(QString::fromLatin1(name)))
      (margins.*set)(pField->value());
  const QPageLayout kept = printer.pageLayout();
  return QPageLayout(kept.pageSize(), kept.orientation(), margins,
                     pUnits ? pUnits->currentData().value<QPageLayout::Unit>() : kept.units());
}

// Qt's page setup (Print Setup) knows nothing of a queue's printable area on this system: its
// margins fields open at 0 whatever the printer's margins, and on OK the printer refuses a page
// whose margins reach into the area the queue cannot print, the paper with it, so that a margin
// changed there was dropped without a word. The fields show the printer's margins instead, in
// the dialog's units, none below its printable area (a PDF printer's is the whole sheet).
void ShowMarginsIn(QPageSetupDialog& dialog, const QPrinter& printer) {
  const auto* pUnits = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo"));
  if (pUnits == nullptr) return;
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(pUnits->currentData().value<QPageLayout::Unit>());
  const QMarginsF margins = layout.margins(), least = layout.minimumMargins();
  const std::tuple<const char*, double, double> fields[] = {
      {"leftMargin", margins.left(), least.left()},
      {"topMargin", margins.top(), least.top()},
      {"rightMargin", margins.right(), least.right()},
      {"bottomMargin", margins.bottom(), least.bottom()}};
  for (const auto& [name, value, min] : fields)
    if (auto* pField = dialog.findChild<QDoubleSpinBox*>(QString::fromLatin1(name))) {
      pField->setMinimum(min);
      pField->setValue(value);
    }
}

// The margins set in a print dialog's Properties page (Qt's QPrintPropertiesDialog), which the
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
      if (pPage != nullptr && pPage->inherits("QPrintPropertiesDialog")) {
        pPage->installEventFilter(this);
        QObject::connect(pPage, &QDialog::accepted, this, [this, pPage] { m_pAccepted = pPage; });
      }
    } else if (pEvent->type() == QEvent::Show && pWatched != parent() && pWatched != m_pShown) {
      m_pShown = qobject_cast<QWidget*>(pWatched);
      if (m_pShown)
        m_shown = MarginsShown(*m_pShown, *static_cast<QPrintDialog*>(parent())->printer());
    }
    return QObject::eventFilter(pWatched, pEvent);
  }

 private:
  QPointer<QDialog> m_pAccepted;  // the page left by OK
  QPointer<QWidget> m_pShown;     // the page whose margins m_shown holds
  QPageLayout m_shown;
};

// The print dialog's Print asks the print server first, within its time limit: Qt sets the
// printer up for the queue chosen there, asking the server without one, so that a server that
// stopped answering while the dialog was open would hold the program. Where it does not answer,
// the queue is not printed on: the dialog closes and a message says why. Print to File is set up
// without a word to the server, which it does not need.
void AskServerBeforePrint(QPrintDialog& dialog) {
  auto* pButtons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
  if (pButtons == nullptr) return;
  QObject::disconnect(pButtons, &QDialogButtonBox::accepted, &dialog, nullptr);
  QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, [&dialog] {
    const auto* pPrinters = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (pPrinters != nullptr && pPrinters->currentIndex() == pPrinters->count() - 1) {
      const PrintServerOff off;  // Print to File, listed last
      dialog.accept();
      return;
    }
    if (AskPrintServer() != PrintServerState::Silent) {
      dialog.accept();
      return;
    }
    dialog.reject();
    AfxMessageBox(PrintFailure(PrintServerReason(PrintServerState::Silent)),
                  MB_OK | MB_ICONEXCLAMATION);
  });
}

// What a print dialog offers as the user meets it: the job's pages, the PDF file proposed, and
// Print to File chosen where the last print went to a file (`bToFile`); the margins set in its
// Properties page go to `note`.
void PrepareDialog(QPrintDialog& dialog, const CPrintInfo& info, const PrintFileProposal& proposal,
                   bool bToFile, PropertiesMargins::Note note) {
  dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
  ProposePrintFileIn(dialog, proposal);
  if (bToFile) dialog.installEventFilter(new OpenOnPrintToFile(&dialog));
  new PropertiesMargins(dialog, std::move(note));
  AskServerBeforePrint(dialog);
}

// The preview after its page setup: drawn anew, its orientation buttons as the printer's
// orientation (each sets it and draws the preview).
void ShowPageSetUp(QPrintPreviewDialog& preview) {
  const bool bLandscape = preview.printer()->pageLayout().orientation() == QPageLayout::Landscape;
  const QString orientation = QCoreApplication::translate(
      "QPrintPreviewDialog", bLandscape ? "Landscape" : "Portrait");
  for (QAction* pAction : preview.findChildren<QAction*>())
    if (pAction->isCheckable() && pAction->text() == orientation) return pAction->trigger();
  if (auto* pView = preview.findChild<QPrintPreviewWidget*>()) pView->updatePreview();
}

// The preview's Print and Page setup buttons ask the print server first, as File Print and Print
// Setup do: the preview may have been open long since the server was asked, and Qt's dialogs
// they open ask it without a time limit. Print goes on to Qt's own handler (called by name);
// Page setup is Print Setup's (`setUpPage`, true when accepted), whose margins Qt's handler
// would leave to the next print to replace, after which the preview is drawn anew.
void AskServerBeforePreviewDialogs(QPrintPreviewDialog& preview,
                                   const std::function<bool()>& setUpPage) {
  for (QAction* pAction : preview.findChildren<QAction*>()) {
    if (QObject::disconnect(pAction, SIGNAL(triggered(bool)), &preview, SLOT(_q_print()))) {
      QObject::connect(pAction, &QAction::triggered, &preview, [&preview] {
        const auto off = KeepASilentServerOff(true);
        QMetaObject::invokeMethod(&preview, "_q_print");
      });
    } else if (QObject::disconnect(pAction, SIGNAL(triggered(bool)), &preview,
                                   SLOT(_q_pageSetup()))) {
      QObject::connect(pAction, &QAction::triggered, &preview, [&preview, setUpPage] {
        const auto off = KeepASilentServerOff(false);
        if (setUpPage()) ShowPageSetUp(preview);
      });
    }
  }
}
// The print preview opens a print dialog of its own from its Print button: it is prepared as
// File Print's, once it is built (when it is first shown).
class PreviewPrintDialog : public QObject {
 public:
  PreviewPrintDialog(const CPrintInfo& info, PrintFileProposal proposal, bool bToFile,
                     PropertiesMargins::Note note)
      : m_info(info),
        m_proposal(std::move(proposal)),
        m_bToFile(bToFile),
        m_note(std::move(note)) {}
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::ChildPolished)
      if (auto* pDialog = qobject_cast<QPrintDialog*>(static_cast<QChildEvent*>(pEvent)->child()))
        PrepareDialog(*pDialog, m_info, m_proposal, m_bToFile, m_note);
    return QObject::eventFilter(pWatched, pEvent);
  }

 private:
  CPrintInfo m_info;
  PrintFileProposal m_proposal;
  bool m_bToFile;
  PropertiesMargins::Note m_note;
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
  m_bPrintedToFile = true;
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

void PagePrinting::BackOnAQueue() {
  if (!m_pPrinter || m_bPrintedToFile || m_pPrinter->outputFormat() != QPrinter::PdfFormat) return;
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return;
  const QPageLayout::Orientation orientation = m_pPrinter->pageLayout().orientation();
  m_pPrinter.reset();
  Printer().setPageOrientation(orientation);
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
  if (!off) BackOnAQueue();
  ProposePrintFile();
  StartAtAllPages();
  if (s_answerPrintDialog) {
    if (!s_answerPrintDialog(Printer())) return;
  } else {
    // (Asked before the dialog is made: making it sets the printer to a queue.)
    const bool bToFile = Printer().outputFormat() == QPrinter::PdfFormat;
    QPrintDialog dialog(&Printer(), m_pWindow);
    PrepareDialog(dialog, info, m_proposal, bToFile, NoteMargins());
    if (dialog.exec() != QDialog::Accepted) return;
  }
  NotePrintFile();
  CMessageText reason;
  if (!PrintPages(Printer(), false, &reason))
    AfxMessageBox(PrintFailure(reason), MB_OK | MB_ICONEXCLAMATION);
}

void PagePrinting::OnFilePrintPreview() {
  CPrintInfo info;
  info.m_bPreview = TRUE;
  if (!m_pView->OnPreparePrinting(&info)) return;
  const auto off = KeepASilentServerOff(true);
  if (!off) BackOnAQueue();
  ProposePrintFile();
  StartAtAllPages();
  QPrintPreviewDialog preview(&Printer(), m_pWindow);
  PreviewPrintDialog printDialog(info, m_proposal, Printer().outputFormat() == QPrinter::PdfFormat,
                                 NoteMargins());
  preview.installEventFilter(&printDialog);
  AskServerBeforePreviewDialogs(preview, [this, &preview] { return SetUpPage(&preview); });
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
  if (!off) BackOnAQueue();
  SetUpPage(m_pWindow);
}

bool PagePrinting::SetUpPage(QWidget* pParent) {
  QPrinter& printer = Printer();
  TakeMargins(printer);
  const QPageLayout shown = printer.pageLayout();
  QPageSetupDialog dialog(&printer, pParent);
  ShowMarginsIn(dialog, printer);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The margins are those of the fields, which the printer may have refused (see ShowMarginsIn).
  NoteUserMargins(printer, shown, MarginsShown(dialog, printer));
  return true;
}

namespace {

// The margins of `layout` in `units`, converted as Qt's page layout converts them (to hundredths
// of a unit, to whole points).
QMarginsF MarginsIn(QPageLayout layout, QPageLayout::Unit units) {
  layout.setUnits(units);
  return layout.margins();
}

// Margins alike but for less than half the last place a dialog shows.
bool SameMargins(const QMarginsF& a, const QMarginsF& b) {
  constexpr double kPlace = 0.005;
  return std::abs(a.left() - b.left()) < kPlace && std::abs(a.top() - b.top()) < kPlace &&
         std::abs(a.right() - b.right()) < kPlace && std::abs(a.bottom() - b.bottom()) < kPlace;
}

}  // namespace

QPageLayout PagePrinting::OwnLayout(QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    const QPageLayout kept = printer.pageLayout();
    return QPageLayout(kept.pageSize(), kept.orientation(), PdfWriterMargins());
  }
  // Setting the paper anew takes the queue's printable area for it as the least margins.
  printer.setPageSize(printer.pageLayout().pageSize());
  QPageLayout layout = printer.pageLayout();
  layout.setMargins(layout.minimumMargins());
  return layout;
}

void PagePrinting::TakeMargins(QPrinter& printer) const {
  QPageLayout layout = OwnLayout(printer);
  if (m_userMargins) {
    layout.setUnits(m_userMargins->units);
    const QMarginsF& user = m_userMargins->margins;
    const QMarginsF least = layout.minimumMargins();  // a queue prints nothing outside its area
    layout.setMargins(QMarginsF(
        std::max(user.left(), least.left()), std::max(user.top(), least.top()),
        std::max(user.right(), least.right()), std::max(user.bottom(), least.bottom())));
  }
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    // The whole layout anew: the one kept may hold a queue's printable area as least margins.
    printer.setPageLayout(layout);
  } else {
    // The margins alone: a queue's layout must keep its least margins, which setting it whole
    // checks against the queue's printable area in whole points, refusing it where they round
    // below.
    printer.setPageMargins(layout.margins(), layout.units());
  }
}

std::function<void(QPrinter&, const QPageLayout&)> PagePrinting::NoteMargins() {
  return [this](QPrinter& printer, const QPageLayout& shown) {
    NoteUserMargins(printer, shown, printer.pageLayout());
  };
}

void PagePrinting::NoteUserMargins(QPrinter& printer, const QPageLayout& shown,
                                   const QPageLayout& set) {
  if (SameMargins(set.margins(), MarginsIn(shown, set.units()))) return;
  // Set to the printer's own: the next printer's own again.
  if (SameMargins(set.margins(), MarginsIn(OwnLayout(printer), set.units())))
    m_userMargins.reset();
  else
    m_userMargins = UserMargins{set.margins(), set.units()};
}
