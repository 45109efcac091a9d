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
//
// The texts stand at these places unless a long field reaches the next text of its line, and
// stay on the sheet, by the placement the pages follow (PageTextColumns). The title keeps its
// place and font beside rows 5 and 6; no field stands left of its place, and a line too long
// is condensed on its own.
#include <ctime>
#include <string>

#include "document/CQuelix2EDoc.h"
#include "document/FilePathText.h"
#include "document/PageTextColumns.h"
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
  FontScope scope(pDC, &textFont);

  // On paper the file line is condensed as far as it must to end on the sheet (by the placement
  // below), but no further than half its characters' average width, which still reads; a path
  // too long for even that is shortened by the rule every shown path follows (FilePathToFit), the
  // file's name whole wherever the name alone fits. Measured as drawn: a UTF-8 text in its own
  // characters.
  const std::string strFileLabel = "File: ";
  // The path's bytes, drawn as UTF-8 (a byte that is no UTF-8 as U+FFFD).
  std::string strFile = strFileLabel + m_strFilePath.Bytes();
  if (pDC->IsPrinting()) {
    const int nSheet = PageTextColumns::SheetRight(*pDC);
    LOGFONT narrowestLog = fileLog;
    narrowestLog.lfWidth = (PageTextColumns::AverageCharWidth(fileLog) + 1) / 2;
    CFont narrowest;
    narrowest.CreateFontIndirect(&narrowestLog);
    FontScope narrowestScope(pDC, &narrowest);
    strFile = strFileLabel + FilePathToFit(m_strFilePath.Bytes(), [&](const std::string& s) {
                return nLeft + PageTextColumns::Extent(*pDC, strFileLabel + s, true).cx <= nSheet;
              });
  }

  // The title at its place in its font (kept on the sheet). Its cell spans rows 5 and 6, whose
  // texts end a blank of its font before it.
  PageTextColumns title(pDC, PageTextColumns::kOwnPlaces);
  title.Add(&titleFont, nLeft + static_cast<int>(5.5 * c), row(5), "VX-QUELIX 3.3");
  title.Place();
  int nTitleBlank = 0;
  {
    FontScope titleScope(pDC, &titleFont);
    nTitleBlank = pDC->GetTextExtent(" ").cx;
  }

  // The other texts at their places, placed by the pages' rule: a long field moves the text
  // after it on its line, and a line too long for the sheet (or for the room beside the title)
  // is pulled back towards its place and condensed; no text is pulled left of its place, and
  // only texts that meet move and condense together.
  PageTextColumns cols(pDC, PageTextColumns::kOwnPlaces);
  PageTextColumns beside(pDC, PageTextColumns::kOwnPlaces);
  beside.SetRightEdge(title.X(0) - nTitleBlank);
  if (bWithPersonalData == 1) {
    const CString name = pd[0].empty() ? pd[1] + " " + pd[2] : pd[0] + " " + pd[1] + " " + pd[2];
    cols.Add(&textFont, nLeft, row(0), name);
    cols.Add(&textFont, nLeft, row(1), pd[3]);
    cols.Add(&textFont, nLeft, row(2), pd[4]);
    cols.Add(&textFont, nLeft, row(3), pd[5]);
    cols.Add(&textFont, nLeft, row(4), pd[6] + " " + pd[7]);
    beside.Add(&textFont, nLeft, row(5), pd[8]);
    beside.Add(&textFont, nLeft, row(6), "Phone: " + pd[9]);
    beside.Add(&textFont, nLeft + static_cast<int>(2.5 * c), row(6), "Fax: " + pd[10]);
    cols.Add(&textFont, nLeft, row(7), "Email: " + pd[11]);
    cols.Add(&textFont, nLeft + static_cast<int>(5.5 * c), row(7),
             FormatFileDate(static_cast<std::int64_t>(std::time(nullptr))));
  }
  cols.AddUtf8(&fileFont, nLeft, row(9), strFile);
  cols.Place();
  beside.Place();
  cols.Draw();
  beside.Draw();
  title.Draw();
}
