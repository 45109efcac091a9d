// CPrintInfo: what the print loop and the print preview tell the page view about the job.
//
// The Qt side (src/app/PagePrinting) fills it, runs the print dialog through m_pfnPrintDialog
// and steps m_nCurPage; the page view reads the page number and sets the page range. Plain C++.
#pragma once

#include <functional>

#include "platform/Types.h"

class CPrintInfo {
 public:
  // Page range of the job (1-based, inclusive).
  void SetMinPage(unsigned nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(unsigned nMaxPage) { m_nMaxPage = nMaxPage; }
  unsigned GetMinPage() const { return m_nMinPage; }
  unsigned GetMaxPage() const { return m_nMaxPage; }

  BOOL m_bPreview = FALSE;          // TRUE while the print preview draws
  BOOL m_bDirect = FALSE;           // TRUE for printing without the print dialog
  BOOL m_bContinuePrinting = TRUE;  // the loop stops when this becomes FALSE
  unsigned m_nCurPage = 1;          // the page being printed, from 1
  // The pages the user chose in the print dialog; 0 = all pages of the range.
  unsigned m_nFromPage = 0;
  unsigned m_nToPage = 0;

  // Shows the print dialog for the job (the range is preset from GetMinPage..GetMaxPage);
  // FALSE when the user cancels. Unset: the job runs without a dialog.
  std::function<BOOL(CPrintInfo&)> m_pfnPrintDialog;

 private:
  unsigned m_nMinPage = 1;
  unsigned m_nMaxPage = 1;
};
