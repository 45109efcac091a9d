// The boxes that the texts of a recorded page cover on a real device: each text recorded by a
// CRecordingDC measured again through a CPainterDC, with the same fonts and font metrics that
// draw the page on the screen and on paper, and the pairs of texts whose boxes come too close.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/CRecordingDC.h"

class PageTextMeter;

// A recording context whose texts have the extents the painter gives them at dDpi pixels per
// inch (Liberation Sans for "arial"; a UTF-8 text in its own characters, as the painter draws
// it), so that a page that measures its texts while it draws lays them out as it does on that
// screen or printer.
class MeasuringRecordingDC : public CRecordingDC {
 public:
  MeasuringRecordingDC(BOOL bPrinting, double dDpi);
  ~MeasuringRecordingDC() override;

  CSize GetTextExtent(const CString& str) const override;
  CSize GetTextExtentUtf8(const std::string& utf8) const override;
  // DT_CALCRECT measures as the painter lays the text out; the rest is recorded.
  int DrawText(const CString& str, CRect* lpRect, unsigned nFormat) override;
  using CRecordingDC::DrawText;

 private:
  std::unique_ptr<PageTextMeter> m_meter;
};

// One text's box in the page's logical units (0.1 mm, y up: top > bottom).
struct PageTextBox {
  CString text;      // in the single-byte code page
  std::string utf8;  // a text drawn as UTF-8 (a file name) as drawn; empty for the others
  int left = 0, right = 0, top = 0, bottom = 0;
  int cellHeight = 0;  // of its font
  int blank = 0;       // the width of a blank in its font
  int fontWidth = 0;   // the average character width its font sets (lfWidth; 0: the face's own)
  int fontHeight = 0;  // its font's lfHeight
  // A text drawn in a rectangle (DrawText, clipped): how far its lines, blanks and line breaks
  // at its end aside, reach below the rectangle's foot, where they are cut off (0: none).
  int cutBelow = 0;
};

// The boxes of the recorded texts (TextOut and DrawText; empty texts left out), measured by a
// painter context at dDpi pixels per inch, printing or not, each as drawn (a UTF-8 text in its
// own characters). A text's trailing blanks cover
// nothing; a text turned by 90 degrees stands upwards from its reference point; a DrawText
// box is clipped to its rectangle unless told otherwise, with what is cut off below it noted.
std::vector<PageTextBox> MeasuredTextBoxes(const CRecordingDC& dc, double dDpi);

// Two boxes share a line when their cells overlap by more than a quarter of the smaller cell:
// cells of neighbouring rows may meet within their leading.
bool BoxesShareLine(const PageTextBox& a, const PageTextBox& b);

// The pairs of boxes that overlap, or stand side by side on common rows closer than
// dMinGapCells of the smaller cell height. One line per pair, for failure messages.
std::vector<std::string> CrowdedTexts(const std::vector<PageTextBox>& boxes, double dMinGapCells);

// The boxes that reach beyond the sheet of nWidth x nHeight units (top edge at y 0, y up),
// one line each, for failure messages.
std::vector<std::string> TextsOffTheSheet(const std::vector<PageTextBox>& boxes, int nWidth,
                                          int nHeight);
