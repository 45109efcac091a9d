// The job of PagePrinting: the print loop on a printer, and the print without a dialog that the
// command line asks for.
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/PagePrinting.h"
#include "app/PrintDialogInternals.h"
#include "platform/CPainterDC.h"
#include "platform/Exceptions.h"
#include "print/PrintFolder.h"
#include "print/PrintQueue.h"
#include "print/PrintServerRelay.h"
#include "view2d/CPrintInfo.h"
#include "view2d/CQuelix2EView.h"

PagePrinting::Job PagePrinting::PrintPages(QPrinter& printer, CMessageText* pReason) {
  CPrintInfo info;
  if (!m_pView->OnPreparePrinting(&info)) return Job::Printed;
  // A PDF file is put in the place of the file named only once whole (PrintFile.h).
  PrintFileReplacement file(printer, m_proposal.FileOf(printer.outputFileName()));
  const auto refused = [pReason](const CMessageText& reason, Job job = Job::Failed) {
    if (pReason != nullptr) *pReason = reason;
    return job;
  };
  if (!file.Ready()) return refused(file.Reason());
  // A printer's queue is asked first whether it takes the job, and after it whether it took it.
  const bool bQueue =
      printer.outputFormat() == QPrinter::NativeFormat && !IsPreviewDrawing(printer);
  const std::string queue = printer.printerName().toStdString();
  CMessageText paused;  // where the queue holds the jobs it takes
  if (bQueue) {
    const CMessageText refusal = QueueRefusal(queue, &paused);
    if (!refusal.Empty()) return refused(refusal);
    // The toolkit spools the job to a file first, and fails without a word where it cannot.
    const CMessageText spool = PrintSpoolRefusal();
    if (!spool.Empty()) return refused(spool);
  }
  NameAfterTheDocument(printer);
  TakeMargins(printer, m_margins);
  // Where the print server stopped answering, or answered too slowly, or went away, after the
  // printer was chosen, or the relay failed, the toolkit finds no printer to begin or end a job
  // on: that is why.
  const auto failed = [&refused] {
    const CMessageText hindrance = PrintCallsHindrance();
    return hindrance.Empty() ? Job::Failed : refused(hindrance);
  };
  // A printer that prints to neither a queue nor a file (the toolkit leaves it so where it finds
  // the printer chosen no more) has no job to begin: the toolkit would say so on standard error
  // beside the print's own reason.
  const bool bNowhere = printer.outputFormat() == QPrinter::PdfFormat &&
                        printer.outputFileName().isEmpty() && !IsPreviewDrawing(printer);
  // The job's document goes to the server from here on.
  const PrintServerHandover handover;
  QPainter painter;
  if (bNowhere || !painter.begin(&printer)) return failed();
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
    for (unsigned nPage = nFrom; nPage <= nTo; ++nPage) {
      if (nPage != nFrom) printer.newPage();
      info.m_nCurPage = nPage;
      m_pView->OnPrepareDC(&dc, &info);
      m_pView->OnPrint(&dc, &info);
    }
    m_pView->OnEndPrinting(&dc, &info);
  }
  const bool bEnded = painter.end();
  // A document that began to go to the server, which did not confirm it, is not a failure,
  // whatever the toolkit made of the missing answer: the server may print it when it goes on.
  if (const std::optional<PrintServerJob> job = bQueue ? handover.Unconfirmed() : std::nullopt)
    return refused(UnconfirmedJobText(*job, queue), Job::Unconfirmed);
  if (!bEnded) return failed();
  if (!file.Commit()) return refused(file.Reason());
  const CMessageText refusal = bQueue ? JobRefusal(queue) : CMessageText();
  if (!refusal.Empty()) return refused(refusal);
  // The queue took it: printed, but where it holds it, the user is told why it waits.
  return paused.Empty() ? Job::Printed : refused(paused, Job::Printed);
}

std::function<void(QPrinter&)> PagePrinting::s_adjustDirectPrinter;

PagePrinting::Job PagePrinting::PrintDirect(const std::string& printerName) {
  // Qt asks the print server without a time limit: what it asks goes through the relay, which
  // holds it to the time limit and the whole print to an action's bound, and one that does not
  // answer, or too slowly, is not asked.
  const PrintServerRelayed relayed;
  const PrintServerAction action;
  CMessageText why;
  const PrintServerState server = AskPrintServer(&why);
  // (Where the relay does not run, the toolkit asks no server.)
  const CMessageText stop = PrintServerHindrance(server, why);
  if (!stop.Empty()) {
    std::fprintf(stderr, "%s\n", FailureText(kFailedToPrintDocument, stop).Utf8().c_str());
    return Job::Failed;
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
  Job job = Job::Failed;
  if (target.isNull() && !bPdf) {
    // Where no server can be reached, or it stopped answering, answered too slowly or went away,
    // no printer can be found either. Else the server is asked what the toolkit did not find, so
    // that one that did not answer the toolkit (a server on another machine, not relayed) is
    // never said to have no such printer.
    reason = PrintCallsHindrance(server, why);
    if (reason.Empty()) reason = why;
    if (reason.Empty() && printerName.empty()) {
      if (AskPrintServer(&reason) == PrintServerState::Answers)
        reason = CMessageText("No default printer is set.");
    } else if (reason.Empty()) {
      reason = QueueRefusal(printerName);
      // (Where the server says it takes jobs there, the toolkit's questions went unanswered.)
      if (reason.Empty()) reason = PrintServerReason(PrintServerState::Silent);
    }
  } else {
    job = PrintPages(printer, &reason);
  }
  if (job == Job::Failed) reason = FailureText(kFailedToPrintDocument, reason);
  if (!reason.Empty()) std::fprintf(stderr, "%s\n", reason.Utf8().c_str());
  return job;
}
