// The checks that keep the texts of a page readable where the program draws them: on the screen
// as the page view lays it out, and on the sheets of the printer of Print to File and of a
// generic printer's queue (their printable area and resolution). Each page is drawn twice: once
// measured as the device measures it, and once with texts of no width, where the placement rule
// moves no text, so that every text's place on the page is known and the texts the rule moved can
// be told apart.
#pragma once

#include <string>
#include <vector>

#include "support/PageTextBoxes.h"
#include "view2d/CQuelix2EView.h"

class QPrinter;

// The printable area and resolution of a printer as the program's device context on it reports
// them.
struct PrinterSheet {
  int nHorzRes = 0, nVertRes = 0;    // pixels
  int nDpiX = 0, nDpiY = 0;          // pixels per inch
  int nHorzSize = 0, nVertSize = 0;  // whole millimetres

  // The printable area in whole logical units (0.1 mm).
  int WidthUnits() const { return static_cast<int>(1LL * nHorzRes * 254 / nDpiX); }
  int HeightUnits() const { return static_cast<int>(1LL * nVertRes * 254 / nDpiY); }
};

// The sheet of `printer` (a printer that has a page to print on: a PDF file or a queue).
PrinterSheet SheetOfPrinter(QPrinter& printer);

// The sheet of the PDF printer that File > Print to File prints on (A4 with the toolkit's
// default margins, high resolution), upright or across.
const PrinterSheet& PdfPrinterSheet(bool bLandscape);

// A recording context of a printer with that sheet's capabilities, whose texts are as wide as
// the printer draws them.
class SheetRecordingDC : public MeasuringRecordingDC {
 public:
  explicit SheetRecordingDC(const PrinterSheet& sheet);
};

// Where a page is drawn: on the screen at the view's layout, on the PDF printer's sheet, or on
// the A4 sheet of a generic printer's queue, whose printable area leaves 18 pt at the sides and
// 36 pt at the top and bottom, upright, as it prints or with side margins of 40 mm set in
// Print Setup (a printable area 130 mm wide).
enum class PageDevice { kScreen, kPortrait, kLandscape, kQueueA4, kQueueA4WideMargins };
constexpr PageDevice kPrintedPageDevices[] = {PageDevice::kPortrait, PageDevice::kLandscape,
                                              PageDevice::kQueueA4,
                                              PageDevice::kQueueA4WideMargins};
// "screen", "PDF upright" ..., for failure messages.
const char* DeviceName(PageDevice device);

// The printable area and resolution of the printer of a printing device.
const PrinterSheet& SheetOf(PageDevice device);

// One drawn page (a printed page or the screen's page): each text as measured, and the x the
// page gives it (where it stands when no text moves).
struct DrawnPageTexts {
  std::vector<PageTextBox> boxes;
  std::vector<int> xPage;  // of each box, as its reference point's x
  std::vector<int> x;      // the reference point's x as drawn
};

// The faults of the texts of the view's page kind nKind on the device, one line each, for
// failure messages (empty: none): two texts that overlap or come closer than a tenth of their
// cell, a text over a graph's plot area, a text off the screen's page (its scroll extent) or off
// the printable area, a text the rule moved that stands less than a blank of its font after the
// text before it, a printed text moved left of the page's left margin (view.m_nLeft while
// printing) where its page does not put it so, the rows of a pole grid ("Pole k " and
// "Pole k+4 ") not starting at one x on paper, the motor page's legend (four blocks of a
// curve's name with its "min:" and "max:" rows, one table) with its names and labels, or its
// values, not all starting at one x, and a text drawn in a box (the description) whose lines
// run on below the box's foot, where they are clipped through a line or left out.
// Every printed page is drawn with its footer, which shows an engineer's personal data where
// the document has none; pPages, when given, receives the drawn pages.
std::vector<std::string> PageTextFaults(CQuelix2EView& view, int nKind, PageDevice device,
                                        std::vector<DrawnPageTexts>* pPages = nullptr);
