// PageViewWidget: the window of the page view. A scroll area that forwards painting,
// resizing and scrolling to the plain CQuelix2EView, supplies the screen's metrics
// (PageViewHost), and runs the print loop and the print preview of the page view.
#pragma once

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <string>

#include "app/PrintFile.h"
#include "platform/FilePath.h"
#include "platform/MessageText.h"
#include "view2d/CQuelix2EView.h"

class QPrinter;

class PageViewWidget : public QAbstractScrollArea, public PageViewHost {
 public:
  explicit PageViewWidget(CQuelix2EView* pView, QWidget* pParent = nullptr);
  ~PageViewWidget() override;

  CQuelix2EView* View() const { return m_pView; }

  // PageViewHost.
  int ScreenHeightMm() const override;
  double MainWindowFactor() const override;
  void InvalidatePage() override;
  void ScrollSizesChanged(CSize total) override;

  // File Print, Print Preview and Print Setup.
  void OnFilePrint();
  void OnFilePrintPreview();
  void OnFilePrintSetup();
  // Draws every page of the job on `printer` (the print loop). FALSE when the printer could
  // not be opened, a PDF file it prints to could not be written whole (which then leaves
  // the file named as it was: see app/PrintFile.h), or the printer's queue refused the job
  // (app/PrintQueue.h: then nothing reaches it), its reason in `pReason` where one is known.
  bool PrintPages(QPrinter& printer, bool bPreview, CMessageText* pReason = nullptr);
  // Prints every page without a dialog on the printer named `printerName` (the default
  // printer when empty), on that printer's own paper, as the command line asks. FALSE when
  // that printer does not exist, no default printer is set, or it cannot be opened or refuses
  // the job; nobody may be there to answer a message box, so the failure and its reason are
  // written to standard error.
  bool PrintDirect(const std::string& printerName);
  // Tests point the printer of PrintDirect elsewhere (a PDF file) after it is set up.
  static std::function<void(QPrinter&)> s_adjustDirectPrinter;
  // Tests answer File Print's printer dialog (true: print) instead of the user.
  static std::function<bool(QPrinter&)> s_answerPrintDialog;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // Pixels per 0.1 mm on this screen.
  double PixelsPerUnitX() const;
  double PixelsPerUnitY() const;
  void UpdateScrollBars();

  // The PDF file that Print to File proposes for the shown document (see the .cpp); empty to
  // leave the print dialog's own proposal.
  PrintFileProposal ProposedPrintFile() const;
  // Takes ProposedPrintFile as the proposal of the dialogs that print or preview on the
  // printer from now on.
  void ProposePrintFile();
  // Each print starts at all pages in one copy, whatever the last one printed; the printer,
  // its paper and the orientation chosen before stay.
  void StartAtAllPages();
  // After a job: a PDF file printed to is noted as the folder last used and, for its
  // document, as the name to propose again.
  void NotePrintFile();

  CQuelix2EView* m_pView;
  CSize m_total;  // scroll extent, 0.1 mm
  std::unique_ptr<QPrinter> m_pPrinter;  // keeps the print setup between jobs
  PrintFileProposal m_proposal;     // what the print dialogs propose for Print to File
  FilePath m_lastPrintFile;         // the PDF file last printed to ...
  FilePath m_lastPrintDocument;     // ... and the path of the document printed (empty: untitled)
};
