#include "app/PageViewWidget.h"

#include <QApplication>
#include <QChildEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cmath>

#include "app/PrintFile.h"
#include "app/PrintQueue.h"
#include "document/CQuelix2EDoc.h"
#include "platform/CPainterDC.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "view2d/CPrintInfo.h"

PageViewWidget::PageViewWidget(CQuelix2EView* pView, QWidget* pParent)
    : QAbstractScrollArea(pParent), m_pView(pView) {
  setObjectName(QStringLiteral("PageView"));
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  m_pView->SetHost(this);
}

PageViewWidget::~PageViewWidget() {
  if (m_pView != nullptr && m_pView->GetHost() == this) m_pView->SetHost(nullptr);
}

int PageViewWidget::ScreenHeightMm() const {
  // In the same measure as the drawing: the screen's height in logical pixels at the logical
  // resolution. The physical size would not shrink with a scale factor while the logical
  // pixels do, and the page would be drawn that many times too large.
  const QScreen* pScreen = screen() ? screen() : QGuiApplication::primaryScreen();
  if (pScreen == nullptr || logicalDpiY() <= 0) return CQuelix2EView::kDefaultScreenHeightMm;
  const int nMm =
      static_cast<int>(std::lround(pScreen->geometry().height() * 25.4 / logicalDpiY()));
  return nMm > 0 ? nMm : CQuelix2EView::kDefaultScreenHeightMm;
}

double PageViewWidget::MainWindowFactor() const {
  const QWidget* pTop = window();
  if (pTop == nullptr || pTop->isMaximized() || pTop->isMinimized() || pTop->isFullScreen())
    return 1.0;
  const QScreen* pScreen = pTop->screen();
  if (pScreen == nullptr) return 1.0;
  const int nWorkBottom = pScreen->availableGeometry().bottom() + 1;
  if (nWorkBottom <= 0) return 1.0;
  return static_cast<double>(pTop->frameGeometry().height()) / nWorkBottom;
}

void PageViewWidget::InvalidatePage() { viewport()->update(); }

void PageViewWidget::ScrollSizesChanged(CSize total) {
  m_total = total;
  UpdateScrollBars();
}

double PageViewWidget::PixelsPerUnitX() const { return logicalDpiX() / 254.0; }
double PageViewWidget::PixelsPerUnitY() const { return logicalDpiY() / 254.0; }

void PageViewWidget::UpdateScrollBars() {
  const int nWidth = static_cast<int>(std::ceil(m_total.cx * PixelsPerUnitX()));
  const int nHeight = static_cast<int>(std::ceil(m_total.cy * PixelsPerUnitY()));
  const QSize vp = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, nWidth - vp.width()));
  horizontalScrollBar()->setPageStep(vp.width());
  horizontalScrollBar()->setSingleStep(std::max(1, vp.width() / 20));
  verticalScrollBar()->setRange(0, std::max(0, nHeight - vp.height()));
  verticalScrollBar()->setPageStep(vp.height());
  verticalScrollBar()->setSingleStep(std::max(1, vp.height() / 20));
}

void PageViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  CPainterDC dc(&painter, FALSE);
  dc.SetMapMode(MM_TEXT);
  m_pView->OnEraseBkgnd(&dc, CRect(0, 0, viewport()->width(), viewport()->height()));
  m_pView->OnPrepareDC(&dc);
  dc.SetViewportOrg(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  m_pView->OnDraw(&dc);
}

void PageViewWidget::resizeEvent(QResizeEvent* pEvent) {
  QAbstractScrollArea::resizeEvent(pEvent);
  m_pView->OnSize();
  UpdateScrollBars();
}

void PageViewWidget::scrollContentsBy(int, int) { viewport()->update(); }

namespace {

// The margins Qt's PDF writer gives a page of its own accord, in points.
QMarginsF PdfWriterMargins() {
  static const QMarginsF margins = QPdfWriter(QString()).pageLayout().margins(QPageLayout::Point);
  return margins;
}

}  // namespace

bool PageViewWidget::PrintPages(QPrinter& printer, bool bPreview, CMessageText* pReason) {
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

std::function<void(QPrinter&)> PageViewWidget::s_adjustDirectPrinter;
std::function<bool(QPrinter&)> PageViewWidget::s_answerPrintDialog;

namespace {
constexpr const char* kPrintFailedText = "Failed to print document.";

// "Failed to print document." with the reason, where one is known, on a second line.
CMessageText PrintFailure(const CMessageText& reason) {
  CMessageText text(kPrintFailedText);
  if (!reason.Empty()) text += CMessageText("\n") + reason;
  return text;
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
PrintFileProposal PageViewWidget::ProposedPrintFile() const {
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

void PageViewWidget::ProposePrintFile() {
  m_proposal = ProposedPrintFile();
  // A printer set to print to a file takes the name itself: the print dialog shows it, and the
  // preview's Print button asks for the file starting from it.
  if (m_pPrinter->outputFormat() == QPrinter::PdfFormat && !m_proposal.shown.isEmpty())
    m_pPrinter->setOutputFileName(m_proposal.shown);
}

void PageViewWidget::NotePrintFile() {
  if (m_pPrinter->outputFormat() != QPrinter::PdfFormat || m_pPrinter->outputFileName().isEmpty())
    return;
  m_lastPrintFile = m_proposal.FileOf(m_pPrinter->outputFileName());
  const CQuelix2EDoc* pDoc = m_pView->GetDocument();
  m_lastPrintDocument = pDoc ? pDoc->GetPathName() : FilePath();
  NoteFileFolder(m_lastPrintFile);
}

bool PageViewWidget::PrintDirect(const std::string& printerName) {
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
    reason = printerName.empty() ? CMessageText("No default printer is set.")
                                 : CMessageText("The printer \"%1\" does not exist.")
                                       .Arg(CMessageText::Name(FilePath(printerName)));
  } else if (PrintPages(printer, false, &reason)) {
    return true;
  }
  std::fprintf(stderr, "%s\n", PrintFailure(reason).Utf8().c_str());
  return false;
}

void PageViewWidget::StartAtAllPages() {
  m_pPrinter->setPrintRange(QPrinter::AllPages);
  m_pPrinter->setFromTo(0, 0);
  m_pPrinter->setCopyCount(1);
}

void PageViewWidget::OnFilePrint() {
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  CPrintInfo info;
  if (!m_pView->OnPreparePrinting(&info)) return;
  ProposePrintFile();
  StartAtAllPages();
  if (s_answerPrintDialog) {
    if (!s_answerPrintDialog(*m_pPrinter)) return;
  } else {
    QPrintDialog dialog(m_pPrinter.get(), this);
    dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
    ProposePrintFileIn(dialog, m_proposal);
    if (dialog.exec() != QDialog::Accepted) return;
  }
  NotePrintFile();
  CMessageText reason;
  if (!PrintPages(*m_pPrinter, false, &reason))
    AfxMessageBox(PrintFailure(reason), MB_OK | MB_ICONEXCLAMATION);
}

void PageViewWidget::OnFilePrintPreview() {
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  ProposePrintFile();
  StartAtAllPages();
  QPrintPreviewDialog preview(m_pPrinter.get(), this);
  PrintDialogProposal proposal(m_proposal);
  preview.installEventFilter(&proposal);
  // As large as the main window, so the page is readable at once.
  if (const QWidget* pTop = window()) preview.resize(pTop->size());
  // The preview draws its pages through the printer, and its Print button prints them so.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* pPrinter) {
    const bool bPrinting = !IsPreviewDrawing(*pPrinter);
    CMessageText reason;
    if (!PrintPages(*pPrinter, true, &reason) && bPrinting)
      AfxMessageBox(PrintFailure(reason), MB_OK | MB_ICONEXCLAMATION);
  });
  if (preview.exec() == QDialog::Accepted) NotePrintFile();  // accepted: printed from it
}

void PageViewWidget::OnFilePrintSetup() {
  if (!m_pPrinter) m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPageSetupDialog dialog(m_pPrinter.get(), this);
  dialog.exec();
}
