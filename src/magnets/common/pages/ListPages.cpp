// The listing pages: parameter page, value tables and Fourier lists of every magnet type.
//
// Frame: row pitch P = (top - bottom) / 38, column width C = (right - left) / 8; row k lies at
// T - k P. On paper T is the top; on the screen everything but the title lies half a pitch
// lower. Value tables flow down four column pairs (R rows each), Fourier lists down two
// groups of four columns.
#include <algorithm>
#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "document/PrintFooter.h"
#include "magnet/CMagnet.h"
#include "magnets/common/pages/PageDetail.h"
#include "magnets/common/pages/PageEngine.h"
#include "platform/CDC.h"

using page_detail::Decimal;
using page_detail::Trunc;

int ListRowsPerColumn(BOOL bPrinting, bool bFourier, int nRows) {
  if (bPrinting) return 22;
  const int nRowsPerColumn = static_cast<int>(std::ceil(nRows * (bFourier ? 0.5 : 0.25)));
  return std::max(nRowsPerColumn, 1);
}

namespace {

// The four fonts of a listing page, made for one call.
struct ListFonts {
  CFont screenTitle;  // nLineHeight, 500 or 800, underlined
  CFont printTitle;   // 1.1 nLineHeight, 900, underlined
  CFont text;         // nLineHeight, 500 or 800
  CFont value;        // 0.9 nLineHeight, 500 or 800

  explicit ListFonts(int nLineHeight) {
    using page_detail::PageLogFont;
    const int nWeight = 500 + 300 * page_detail::CharactersOption();
    LOGFONT lf = PageLogFont(nLineHeight, nWeight, true);
    screenTitle.CreateFontIndirect(&lf);
    lf = PageLogFont(Trunc(1.1 * nLineHeight), 900, true);
    printTitle.CreateFontIndirect(&lf);
    lf = PageLogFont(nLineHeight, nWeight, false);
    text.CreateFontIndirect(&lf);
    lf = PageLogFont(Trunc(0.9 * nLineHeight), nWeight, false);
    value.CreateFontIndirect(&lf);
  }
  ~ListFonts() {
    screenTitle.DeleteObject();
    printTitle.DeleteObject();
    text.DeleteObject();
    value.DeleteObject();
  }
};

// One listing call: its frame and the values it reads.
class ListPage {
 public:
  ListPage(CDC* pDC, const CMagnet& magnet, const ListPageDescriptor& d, const ListPageArgs& a)
      : m_pDC(pDC), m_magnet(magnet), m_d(d), m_a(a), m_fonts(a.nLineHeight) {
    m_bDcPrinting = pDC->IsPrinting() != FALSE;
    m_nP = (a.nTop - a.nBottom) / 38;
    m_nC = (a.nRight - a.nLeft) / 8;
    m_nT = m_bDcPrinting ? a.nTop : Trunc(a.nTop - 0.5 * m_nP);
    m_nT0 = m_nT;
    m_bCylindrical = magnet.m_nResultCsys != 0;
  }

  void Draw() {
    if (m_a.nKind == 0) {
      DrawParameterPage();
      return;
    }
    const ListKindText* pKind = FindKind();
    DrawHeader(pKind && IsListFourierList(m_a.nKind));
    if (!pKind) return;
    if (IsListValueTable(m_a.nKind))
      DrawValueTable(*pKind);
    else if (IsListFourierList(m_a.nKind))
      DrawFourierList(*pKind);
  }

 private:
  int X(const PageX& x) const { return m_a.nLeft + x.Offset(m_nC, m_a.nPageWidth); }
  int XUnits(double f) const { return m_a.nLeft + Trunc(f * m_nC); }
  int Row(double dRow) const { return m_nT - Trunc(dRow * m_nP); }

  const ListKindText* FindKind() const {
    for (const ListKindText& k : m_d.kinds)
      if (k.nKind == m_a.nKind) return &k;
    return nullptr;
  }

  // Adds the cells of a block at rows below T, placed by the block's columns for this context.
  void AddCells(PageTextColumns& cols, const PageBlock& b) {
    page_detail::AddBlockCells(
        cols, &m_fonts.text, b, m_bDcPrinting, [&](const PageX& x) { return X(x); },
        [&](const PageCell& cell) {
          return Row(m_bDcPrinting && cell.dRowPrint >= 0.0 ? cell.dRowPrint : cell.dRow);
        });
  }

  // The header block above every table; on a Fourier list with the row under the title, which
  // shares the header's columns and is drawn after the title (DrawFourierList).
  void DrawHeader(bool bFourierHead) {
    FontScope font(m_pDC, &m_fonts.text);
    AddCells(m_header, m_d.header);
    m_nHeaderTexts = m_header.Size();
    if (bFourierHead) {
      const int nT = m_nT;
      m_nT = TopAfterTitle();
      AddCells(m_header, m_d.fourierHead);
      m_nT = nT;
    }
    m_header.Place();
    m_header.Draw(0, m_nHeaderTexts);
  }

  // The top line of the rows after the title: on the screen the title stands half a pitch above
  // them, which the truncation of the half pitches may put a unit higher (unless the rows stay
  // on the header's line).
  int TopAfterTitle() const {
    if (m_bDcPrinting || m_d.bRowsOnHeaderTop) return m_nT;
    return Trunc(Trunc(m_nT + 0.5 * m_nP) - 0.5 * m_nP);
  }

  // The title at the top; on the screen half a pitch above the rows, which keep their place.
  void DrawTitle(const CString& strTitle) {
    const int y = m_bDcPrinting ? m_nT : Trunc(m_nT + 0.5 * m_nP);
    PageTextColumns::DrawAlone(m_pDC, m_a.nLeft,
                               m_a.bPrinting ? &m_fonts.printTitle : &m_fonts.screenTitle,
                               m_a.nLeft, y, strTitle);
    if (!m_bDcPrinting) m_nT = TopAfterTitle();
  }

  // The rows of a printed column (group) whose values start on row nFirstRow: the type's
  // nPerColumn, as far as their cells end above the footer's first line, which the page view
  // prints under the text area; at least one.
  int PrintedRows(int nPerColumn, int nFirstRow) const {
    const int nFooterTop = PrintFooterTop(m_a.nBottom);
    const int nCell = Trunc(0.9 * m_a.nLineHeight);  // the value font's height
    int nRows = 0;
    while (nRows < nPerColumn && Row(nFirstRow + nRows) - nCell > nFooterTop) ++nRows;
    return std::max(nRows, 1);
  }

  CString KindTitle(const ListKindText& k) const {
    CString strWord = m_d.strTitleWord;
    for (const ListPageDescriptor::KindTitleWord& w : m_d.kindTitleWords)
      if (w.nKind == k.nKind && w.bCylindrical == m_bCylindrical) strWord = w.szWord;
    return strWord + ", " + (m_bCylindrical ? k.szTitleCylindrical : k.szTitleCartesian);
  }

  // The index range [first, last] kept inside arrays of `nSize` entries.
  void Clamp(long nSize, long& nFirst, long& nLast) const {
    nFirst = std::max<long>(m_a.nFirst, 0);
    nLast = std::min<long>(m_a.nLast, nSize - 1);
  }

  void DrawValueTable(const ListKindText& k) {
    CFont* pEntry = m_pDC->SelectObject(&m_fonts.text);
    DrawTitle(KindTitle(k));
    m_pDC->SelectObject(&m_fonts.text);
    const CString strLabel = m_bCylindrical ? k.szLabelCylindrical : k.szLabelCartesian;
    // The column heads and the values as a table: the abscissas in the even columns.
    PageTextColumns cols(m_pDC, m_a.nLeft, true);
    const int yHeader = Row(m_d.nColumnHeaderRow);
    for (int g = 0; g < 4; ++g) {
      cols.Add(&m_fonts.text, m_a.nLeft + 2 * g * m_nC, yHeader,
               g == 0 ? m_d.strAbscissaFirst : m_d.strAbscissaOther);
      cols.Add(&m_fonts.text, XUnits(Decimal(2 * g + m_d.dValueOffset)), yHeader, strLabel);
    }
    const CDoubleArray& abscissa = m_magnet.m_aResults[CMagnet::kAbscissa];
    const CDoubleArray& values = m_magnet.m_aResults[k.nSource];
    long nFirst = 0, nLast = -1;
    Clamp(std::min(abscissa.GetSize(), values.GetSize()), nFirst, nLast);
    const int nR = m_a.bPrinting
                       ? PrintedRows(m_d.nPrintRowsPerColumn, m_d.nValueRow)
                       : ListRowsPerColumn(FALSE, false, static_cast<int>(nLast - nFirst + 1));
    int r = 0, c = 0;
    for (long i = nFirst; i <= nLast; ++i) {
      const int y = m_nT - (r + m_d.nValueRow) * m_nP;
      cols.Add(&m_fonts.value, m_a.nLeft + 2 * c * m_nC, y, PageNumber(abscissa[i]));
      cols.Add(&m_fonts.value, m_a.nLeft + Trunc((2 * c + m_d.dValueOffset) * m_nC), y,
               PageNumber(values[i], k.nDigits));
      if (++r == nR) {
        r = 0;
        ++c;
      }
    }
    cols.Place();
    cols.Draw();
    if (pEntry) m_pDC->SelectObject(pEntry);
  }

  void DrawFourierList(const ListKindText& k) {
    CFont* pEntry = m_pDC->SelectObject(&m_fonts.text);
    DrawTitle(KindTitle(k));
    m_header.Draw(m_nHeaderTexts);
    // The column heads and the orders and coefficients as a table.
    PageTextColumns cols(m_pDC, m_a.nLeft, true);
    const int yHeader = Row(m_d.nFourierHeaderRow);
    for (int g = 0; g < 2; ++g) {
      cols.Add(&m_fonts.text, m_a.nLeft + 4 * g * m_nC, yHeader, "Order");
      cols.Add(&m_fonts.text, XUnits(Decimal(4 * g + 0.7)), yHeader, m_d.strFourierA);
      cols.Add(&m_fonts.text, m_a.nLeft + (4 * g + 2) * m_nC, yHeader, "Order");
      cols.Add(&m_fonts.text, XUnits(Decimal(4 * g + 2.7)), yHeader, m_d.strFourierB);
    }
    if (m_d.pFourier && k.nSource >= 0 && k.nSource < 4) {
      const CDoubleArray& a = m_d.pFourier[2 * k.nSource];
      const CDoubleArray& b = m_d.pFourier[2 * k.nSource + 1];
      long nFirst = 0, nLast = -1;
      Clamp(std::min(a.GetSize(), b.GetSize()), nFirst, nLast);
      const int nRows = static_cast<int>(nLast - nFirst + 1);
      const int nR = m_a.bPrinting
                         ? PrintedRows(m_d.nPrintFourierRowsPerGroup, m_d.nFourierValueRow)
                         : ListRowsPerColumn(FALSE, true, nRows);
      int r = 0, g = 0;
      for (long i = nFirst; i <= nLast; ++i) {
        const int y = m_nT - (r + m_d.nFourierValueRow) * m_nP;
        const CString strOrder = PageNumber(static_cast<double>(i));
        cols.Add(&m_fonts.value, m_a.nLeft + 4 * g * m_nC, y, strOrder);
        cols.Add(&m_fonts.value, m_a.nLeft + (4 * g + 2) * m_nC, y, strOrder);
        cols.Add(&m_fonts.value, m_a.nLeft + Trunc((4 * g + 0.7) * m_nC), y,
                 PageNumber(a[i], k.nDigits));
        cols.Add(&m_fonts.value, m_a.nLeft + Trunc((4 * g + 2.7) * m_nC), y,
                 PageNumber(b[i], k.nDigits));
        if (++r == nR) {
          r = 0;
          ++g;
        }
      }
    }
    cols.Place();
    cols.Draw();
    if (pEntry) m_pDC->SelectObject(pEntry);
  }

  void DrawParameterPage() {
    CFont* pEntry = m_pDC->SelectObject(&m_fonts.text);
    DrawTitle(m_d.strParameterTitle.empty() ? m_d.strTitleWord : m_d.strParameterTitle);
    m_pDC->SelectObject(&m_fonts.text);
    // The parameters and, on the screen, the file rows as one block.
    PageTextColumns cols(m_pDC, m_a.nLeft);
    AddCells(cols, m_d.parameters);
    if (!m_bDcPrinting && m_d.nFileColumn >= 0 &&
        m_d.nFileColumn < static_cast<int>(m_d.parameters.columns.size())) {
      const PageDocumentTexts doc = CurrentPageDocumentTexts();
      const int x = X(m_d.parameters.columns[m_d.nFileColumn].labelScreen);
      cols.Add(&m_fonts.text, x, Row(m_d.nFileRow), "Filename:");
      cols.AddFilePath(&m_fonts.text, x, Row(m_d.nFileRow + 1), doc.strFilePath, doc.nScreenRight);
      cols.Add(&m_fonts.text, x, Row(m_d.nFileRow + 2), "Last change:");
      cols.Add(&m_fonts.text, x, Row(m_d.nFileRow + 3), doc.strFileDate);
    }
    cols.Place();
    cols.Draw();
    const int nDescriptionRow = m_bDcPrinting && m_d.nDescriptionRowPrint >= 0
                                    ? m_d.nDescriptionRowPrint
                                    : m_d.nDescriptionRow;
    m_pDC->SelectObject(&m_fonts.screenTitle);
    const int yLabel = Row(nDescriptionRow);
    m_pDC->TextOut(m_a.nLeft, yLabel, "Description:");
    const int nLabelBottom = yLabel - m_pDC->GetTextExtent("Description:").cy;
    m_pDC->SelectObject(&m_fonts.text);
    // The box hangs from the first top line, one row under "Description:" unless told, and
    // never higher than the label's foot.
    int nBoxRow = m_bDcPrinting ? m_d.nDescriptionBoxRowPrint : m_d.nDescriptionBoxRow;
    if (nBoxRow < 0) nBoxRow = nDescriptionRow + 1;
    int nBoxTop = m_nT0 - nBoxRow * m_nP;
    if (!m_bDcPrinting && m_d.dDescriptionBoxTopRows >= 0.0)
      nBoxTop = m_a.nTop - Trunc(m_d.dDescriptionBoxTopRows * m_nP);
    nBoxTop = std::min(nBoxTop, nLabelBottom);
    // As many of its lines as the box holds whole, "..." after the last where it goes on.
    const CRect box(m_a.nLeft, nBoxTop, m_a.nRight, Trunc(0.8 * m_a.nBottom));
    m_pDC->DrawTextWholeLines(m_magnet.m_strDescription, box, DT_WORDBREAK);
    if (pEntry) m_pDC->SelectObject(pEntry);
  }

  CDC* m_pDC;
  const CMagnet& m_magnet;
  const ListPageDescriptor& m_d;
  const ListPageArgs& m_a;
  ListFonts m_fonts;
  bool m_bDcPrinting = false;
  bool m_bCylindrical = false;
  int m_nP = 0;   // row pitch
  int m_nC = 0;   // column width
  int m_nT = 0;   // top line (moves with the screen title)
  int m_nT0 = 0;  // top line at the start
  // The header block (with a Fourier list's row under the title from m_nHeaderTexts on).
  PageTextColumns m_header{m_pDC, m_a.nLeft};
  int m_nHeaderTexts = 0;
};

}  // namespace

void DrawListPage(CDC* pDC, const CMagnet& magnet, const ListPageDescriptor& d,
                  const ListPageArgs& a) {
  if (!pDC) return;
  ListPage page(pDC, magnet, d, a);
  page.Draw();
}
