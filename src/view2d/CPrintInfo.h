// CPrintInfo: what the print loop and the print preview tell the page view about the job.
//
// The Qt side (src/app/PagePrinting) fills it and steps m_nCurPage; the page view reads the page
// number and sets the page range. Plain C++.
#pragma once

class CPrintInfo {
 public:
  // Page range of the job (1-based, inclusive).
  void SetMinPage(unsigned nMinPage) { m_nMinPage = nMinPage; }
  void SetMaxPage(unsigned nMaxPage) { m_nMaxPage = nMaxPage; }
  unsigned GetMinPage() const { return m_nMinPage; }
  unsigned GetMaxPage() const { return m_nMaxPage; }

  unsigned m_nCurPage = 1;  // the page being printed, from 1

 private:
  unsigned m_nMinPage = 1;
  unsigned m_nMaxPage = 1;
};
