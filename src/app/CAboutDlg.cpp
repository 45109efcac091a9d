/*
 * Fills a small dialog with a painted icon area, a version line and an OK button, and paints the
 * area itself.
 */
#include "app/CAboutDlg.h"

#include "platform/CDC.h"

CAboutDlg::CAboutDlg() : CDialog(IDD, "About VX-QUELIX") {
  AddPaintArea(kIcon, 20, 20);
  AddStatic("VX-QUELIX Version 3.3.2");
  SetStandardButtons(true, false);
}

void CAboutDlg::OnPaint(CDC* pDC) {
  // The application's emblem: a magnet of four alternating poles.
  int nWidth = 0, nHeight = 0;
  GetClientRect(&nWidth, &nHeight);
  if (nWidth < 8 || nHeight < 8) return;
  const int nOldMode = pDC->SetMapMode(MM_TEXT);
  CBrush north(RGB(206, 40, 40)), south(RGB(40, 150, 60));
  CBrush* pOld = pDC->SelectObject(&north);
  const int nPole = nWidth / 4;
  for (int i = 0; i < 4; ++i) {
    pDC->SelectObject(i % 2 == 0 ? &north : &south);
    pDC->Rectangle(i * nPole, nHeight / 4, (i + 1) * nPole, nHeight - nHeight / 4);
  }
  // The old brush goes back in before the two local brushes are destroyed at the end of the
  // function.
  pDC->SelectObject(pOld);
  pDC->SetMapMode(nOldMode);
}
