// The footer block of every printed page: the user's personal data, the date, the document's
// file path and the program title.
//
//   row 0  title first-name surname
//   row 1  company                     (rows r apart, from nYHigh downwards;
//   row 2  department                   columns c = (nRight - nLeft) / 8 wide)
//   row 3  road
//   row 4  zip city
//   row 5  country                               VX-QUELIX 3.3   (at 5.5 c, title font)
//   row 6  Phone: ...      Fax: ... (at 2.5 c)
//   row 7  Email: ...                            weekday, month, day, year (at 5.5 c)
//   row 9  File: path      (file font)
#include <ctime>

#include "document/CQuelix2EDoc.h"
#include "platform/CDC.h"

namespace {

LOGFONT FooterFont(int nHeight, int nWidth, int nWeight) {
  LOGFONT lf;
  lf.lfHeight = nHeight;
  lf.lfWidth = nWidth;
  lf.lfWeight = nWeight;
  lf.lfFaceName = "arial";
  return lf;
}

}  // namespace

void CQuelix2EDoc::DrawPrintFooter(CDC* pDC, int bWithPersonalData, int nLeft, int nRight,
                                   int nYLow, int nYHigh, int nLineHeight) {
  if (pDC == nullptr) return;
  const int r = (nYHigh - nYLow) / 11;
  const int c = (nRight - nLeft) / 8;
  auto row = [&](int k) { return nYHigh - k * r; };
  const CString* pd = m_strPersonalData;

  const LOGFONT textLog = FooterFont(nLineHeight, 0, 500);
  const LOGFONT fileLog = FooterFont(static_cast<int>(nLineHeight * 0.75), 0, 500);
  const LOGFONT titleLog = FooterFont(r * 160 / 100, static_cast<int>(c * 15.0 / 100.0), 1000);
  CFont textFont, fileFont, titleFont;
  textFont.CreateFontIndirect(&textLog);
  fileFont.CreateFontIndirect(&fileLog);
  titleFont.CreateFontIndirect(&titleLog);
  CFont* pOldFont = pDC->SelectObject(&textFont);

  if (bWithPersonalData == 1) {
    const CString name = pd[0].empty() ? pd[1] + " " + pd[2] : pd[0] + " " + pd[1] + " " + pd[2];
    pDC->TextOut(nLeft, row(0), name);
    pDC->TextOut(nLeft, row(1), pd[3]);
    pDC->TextOut(nLeft, row(2), pd[4]);
    pDC->TextOut(nLeft, row(3), pd[5]);
    pDC->TextOut(nLeft, row(4), pd[6] + " " + pd[7]);
    pDC->TextOut(nLeft, row(5), pd[8]);
    pDC->TextOut(nLeft, row(6), "Phone: " + pd[9]);
    pDC->TextOut(nLeft + static_cast<int>(2.5 * c), row(6), "Fax: " + pd[10]);
    pDC->TextOut(nLeft, row(7), "Email: " + pd[11]);
    pDC->TextOut(nLeft + static_cast<int>(5.5 * c), row(7),
                 FormatFileDate(static_cast<std::int64_t>(std::time(nullptr))));
  }

  pDC->SelectObject(&fileFont);
  pDC->TextOutUtf8(nLeft, row(9), "File: " + m_strFilePath);  // a file name is UTF-8

  pDC->SelectObject(&titleFont);
  pDC->TextOut(nLeft + static_cast<int>(5.5 * c), row(5), "VX-QUELIX 3.3");

  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
}
