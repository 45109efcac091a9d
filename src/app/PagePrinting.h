// PagePrinting: the print jobs of the page view. File Print, Print Preview and Print Setup with
// Qt's dialogs, and the printer kept between jobs (PagePrinting.cpp); the job itself
// (PagePrintingJob.cpp): the print loop that draws the view's pages on a printer, the print
// system's word on a queue and a job (print/PrintQueue.h), the PDF file of Print to File
// (app/PrintFile.h), and the messages of a failed print. The margins a print takes are
// app/PrintMargins'; app/PrintServerGuard holds each command to the print server's time limit.
// The page view's window (app/PageViewWidget) owns one and only shows the page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/PrintFile.h"
#include "app/PrintMargins.h"
#include "platform/FilePath.h"
#include "platform/MessageText.h"

class CQuelix2EView;
class QPageSize;
class QPrinter;
class QWidget;

class PagePrinting {
 public:
  // Prints the pages of `pView`; the dialogs belong to the window `pWindow`.
  PagePrinting(CQuelix2EView* pView, QWidget* pWindow);
  ~PagePrinting();
  PagePrinting(const PagePrinting&) = delete;
  PagePrinting& operator=(const PagePrinting&) = delete;

  // File Print, Print Preview and Print Setup. Each asks the print server first, within its
  // time limit: where it does not answer, or too slowly, Qt is kept from asking it (which would
  // hang) and its dialogs offer Print to File alone, which Print and Print Preview say in a
  // message first (File Print also where no server can be reached, once a run), and so do the
  // preview's buttons; all that Qt asks the server meanwhile is held to the same time limit,
  // and each action to its bound, a stall found there said once with what the dialog then
  // offers (app/PrintServerGuard.h), and a print dialog's action after the server fell silent,
  // or was too slow, there asks it again first.
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnFilePrintSetup();
  // What became of a job: printed (or taken by the printer's queue), failed, or handed to the
  // print server, which did not confirm it (it stopped answering once the job's document began
  // to go to it) and may print it when it goes on: not a failure, nor to be printed again.
  enum class Job { Printed, Failed, Unconfirmed };
  // Draws every page of the job on `printer` (the print loop). Failed when the printer could
  // not be opened, a PDF file it prints to could not be written whole (which then leaves
  // the file named as it was: see app/PrintFile.h), or the printer's queue refused the job
  // (print/PrintQueue.h: then nothing reaches it), its reason in `pReason` where one is
  // known; Unconfirmed with what to say of it there; Printed with what to say of it there where
  // the queue took it and holds it (paused), else nothing.
  Job PrintPages(QPrinter& printer, CMessageText* pReason = nullptr);
  // Prints every page without a dialog on the printer named `printerName` (the default
  // printer when empty), on that printer's own paper, as the command line asks, as one action
  // with the bound of one (PrintServerAction). Failed when the print server cannot be reached,
  // does not answer within its time limit or answers too slowly, that printer does not exist,
  // no default printer is set, or it cannot be opened or refuses the job;
  // nobody may be there to answer a message box, so the failure and its reason, or what became
  // of a job unconfirmed or held by its paused queue, are written to standard error.
  Job PrintDirect(const std::string& printerName);
  // Tests point the printer of PrintDirect elsewhere (a PDF file) after it is set up.
  static std::function<void(QPrinter&)> s_adjustDirectPrinter;
  // Tests answer File Print's printer dialog (true: print) instead of the user.
  static std::function<bool(QPrinter&)> s_answerPrintDialog;

 private:
  // The printer kept between jobs, made at the first job.
  QPrinter& Printer();
  // The PDF file that Print to File proposes for the shown document (see the .cpp); empty to
  // leave the print dialog's own proposal.
  PrintFileProposal ProposedPrintFile() const;
  // The job, a PDF file's title and the print preview's title named after the shown document,
  // as the window's title names it.
  void NameAfterTheDocument(QPrinter& printer) const;
  // Takes ProposedPrintFile as the proposal of the dialogs that print or preview on the
  // printer from now on.
  void ProposePrintFile();
  // A printer made while the print server could not be asked prints to a PDF file, which nobody
  // chose (Qt makes it so where it finds no queue): where the server answers now and the user
  // has not printed to a file, the printer is made anew as at the first job, on the default
  // queue, its orientation kept.
  void BackOnAQueue();
  // Print Setup's page setup on the printer, in the window `pParent`: true when accepted.
  bool SetUpPage(QWidget* pParent);
  // Each print starts at all pages in one copy, whatever the last one printed, and a print to a
  // PDF file on `pdfPaper` (the default queue's paper, else the locale's), as a print dialog
  // starts a queue on its own paper; the printer and the orientation chosen before stay. It is
  // named after the shown document from the start (the preview's title).
  void StartAPrint(const QPageSize& pdfPaper);
  // The note of the margins set in a print dialog's Properties page (PrintMargins::Note).
  std::function<void(QPrinter&, const QPageLayout&)> NoteMargins();
  // After a job: a PDF file printed to is noted as the folder last used and where the next
  // Print to File proposes its PDF, for its document that file again; and as the user's choice
  // of Print to File, which the next dialog opens on, where the user chose it in the dialog
  // beside the server's queues (`bChosen`; not where the dialog fell back on it), until a print
  // on a queue.
  void NotePrintFile(bool bChosen);

  CQuelix2EView* m_pView;
  QWidget* m_pWindow;
  std::unique_ptr<QPrinter> m_pPrinter;  // keeps the print setup between jobs
  PrintFileProposal m_proposal;          // what the print dialogs propose for Print to File
  FilePath m_lastPrintFile;              // the PDF file last printed to (in this run) ...
  FilePath m_lastPrintDocument;   // ... and the path of the document printed (empty: untitled)
  bool m_bPrintedToFile = false;  // the user chose to print to a PDF file
  bool m_bNoServerSaid = false;   // File Print said that no print server can be reached
  PrintMargins m_margins;         // the margins the user set
};
