// A listing and a graph page of a computed cylinder printed through the page view's print loop
// onto a PDF printer: the content, the page count and the footer are read back from the PDF,
// and the page font is the metric-compatible face that "arial" resolves to; and the Fourier
// pages of the straight path of every family, read back as the sheet shows them: their texts
// around the graph, none over it; and the parameter page's description that runs past its box,
// ended at a whole line, with "..." within the box, and words wider than the box broken across
// its lines with every letter shown.
// The PDFs stay in $QUELIX_BINARY_DIR/page-prints for inspection when that is set.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/PageViewWidget.h"
#include "document/CBeschreibungDlg.h"
#include "magnet/NumberText.h"
#include "support/MagnetPageBench.h"
#include "support/PageTextChecks.h"
#include "support/PdfWords.h"
#include "support/WidestMagnets.h"
#include "view2d/CPrintInfo.h"

namespace {

// Output of a command; empty when it cannot run.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

bool HaveTool(const char* name) { return !RunCommand(std::string("command -v ") + name).empty(); }

std::string OutputFolder() {
  const char* dir = std::getenv("QUELIX_BINARY_DIR");
  const QString path = dir ? QString::fromLocal8Bit(dir) + QStringLiteral("/page-prints")
                           : QDir::tempPath() + QStringLiteral("/quelix-page-prints");
  QDir().mkpath(path);
  return path.toStdString();
}

// A PDF printer of A4 sheets into `file`.
void SetUpPdfPrinter(QPrinter& printer, const std::string& file) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(QString::fromStdString(file));
}

// Prints the view's current page kind to `file` through the page view's print loop.
void PrintToPdf(MagnetPageBench& bench, int nKind, const std::string& file) {
  PageViewWidget widget(&bench.View());
  bench.View().m_nPageKind = nKind;
  QPrinter printer(QPrinter::HighResolution);
  SetUpPdfPrinter(printer, file);
  widget.Printing().PrintPages(printer);
}

int Pages(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\f';
  return n;
}

TEST(MuZylPagesPrint, ListingAndGraphPagesOfARealComputationPrintToPdf) {
  if (!HaveTool("pdftotext") || !HaveTool("pdffonts")) GTEST_SKIP() << "poppler tools missing";
  MagnetPageBench bench;
  CMuZyl& m = bench.MakeMagnet(false, 1, 4, 45);  // 181 points: three printed pages
  ASSERT_GT(m.m_dMaximum[0], 0.0);
  const std::string folder = OutputFolder();

  const std::string list = folder + "/listing-radial-field.pdf";
  PrintToPdf(bench, 1, list);
  const std::string listText = RunCommand("pdftotext -layout '" + list + "' -");
  EXPECT_EQ(Pages(listText), 3) << listText.substr(0, 2000);
  EXPECT_NE(listText.find("CYLINDER CIRCUMFERENTIALLY MULTIPOLAR, RADIAL FIELD"),
            std::string::npos);
  EXPECT_NE(listText.find("Brad[T]"), std::string::npos);
  EXPECT_NE(listText.find("Inner radius [mm]:"), std::string::npos);
  EXPECT_NE(listText.find(GcvtText(m.m_aResults[1][1], 4)), std::string::npos);
  EXPECT_NE(listText.find("180."), std::string::npos);  // the last point, on page 3
  // Footer on every page.
  std::size_t n = 0;
  for (std::size_t at = 0; (at = listText.find("VX-QUELIX 3.3", at)) != std::string::npos; ++at)
    ++n;
  EXPECT_EQ(n, 3u);
  EXPECT_NE(listText.find("File: /home/engineer/cylinder.qlx"), std::string::npos);
  EXPECT_NE(listText.find("Phone:"), std::string::npos);

  const std::string graph = folder + "/graph-radial-field.pdf";
  PrintToPdf(bench, 4, graph);
  const std::string graphText = RunCommand("pdftotext -layout '" + graph + "' -");
  EXPECT_EQ(Pages(graphText), 1);
  EXPECT_NE(graphText.find("CYLINDER CIRCUMFERENTIALLY MULTIPOLAR:"), std::string::npos);
  EXPECT_NE(graphText.find("Radial field [T] * 10^"), std::string::npos);
  EXPECT_NE(graphText.find("Angle [deg] * 10^ 1"), std::string::npos);
  EXPECT_NE(graphText.find("Bmax-rad [T]:"), std::string::npos);
  EXPECT_NE(graphText.find(GcvtText(m.m_dMaximum[0], 4)), std::string::npos);
  EXPECT_NE(graphText.find("Soft magnetic plate:"), std::string::npos);
  EXPECT_NE(graphText.find("VX-QUELIX 3.3"), std::string::npos);
  EXPECT_NE(graphText.find("File: /home/engineer/cylinder.qlx"), std::string::npos);

  for (const std::string& file : {list, graph}) {
    const std::string fonts = RunCommand("pdffonts '" + file + "'");
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  }
}

// The graph's plot area as the sheet shows it, in points: the grey (200, 200, 200) that fills it
// between its grid lines, read from the page rendered at 72 dpi (one pixel a point). Its rows
// are those with more than a hundred grey pixels; its ends the median of theirs, which the
// curves and grid lines that cross a row do not move.
QRectF PlotArea(const std::string& file) {
  const std::string ppm = file + ".ppm";
  RunCommand("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + file + "' '" + file + "'");
  const QImage image = QImage(QString::fromStdString(ppm)).convertToFormat(QImage::Format_RGB32);
  std::vector<int> lefts, rights;
  int top = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::vector<int> grey;
    for (int x = 0; x < image.width(); ++x)
      if (line[x] == qRgb(200, 200, 200)) grey.push_back(x);
    if (grey.size() <= 100) continue;
    if (top < 0) top = y;
    bottom = y + 1;
    lefts.push_back(grey.front());
    rights.push_back(grey.back() + 1);
  }
  if (lefts.empty()) return {};
  std::nth_element(lefts.begin(), lefts.begin() + lefts.size() / 2, lefts.end());
  std::nth_element(rights.begin(), rights.begin() + rights.size() / 2, rights.end());
  return QRectF(QPointF(lefts[lefts.size() / 2], top), QPointF(rights[rights.size() / 2], bottom));
}

// The first word of the row that starts with the words `first` and `second`, or none.
const PdfWord* RowStart(const std::vector<PdfWord>& words, const char* first, const char* second) {
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i].text == QLatin1String(first) && words[i + 1].text == QLatin1String(second))
      return &words[i];
  return nullptr;
}

// On paper the straight path's harmonic and Fourier transform pages keep their graph free: no
// text of the page stands over the plot area; the path type and the result coordinates stand in
// two rows of their own (with their values) under the header's rows and above the graph, at one
// x for every family. The types are one of each family and the three segment types, whose rows
// stood three rows lower, over the graph's top right corner.
TEST(FourierPagesPrint, TheStraightPathsPathRowsStandUnderTheHeaderAndNoTextOverTheGraph) {
  if (!HaveTool("pdftotext") || !HaveTool("pdftoppm")) GTEST_SKIP() << "poppler tools missing";
  const std::string folder = OutputFolder();
  std::vector<double> rowX;
  for (const widest_magnets::Row& row : widest_magnets::Rows(widest_magnets::kMiddle)) {
    if (row.nType != 3 && row.nType != 10 && row.nType != 11 && row.nType != 12 &&
        row.nType != 14 && row.nType != 6 && row.nType != 17 && row.nType != 18)
      continue;
    MagnetPageBench bench;
    CQuelix2EView& view = bench.View();
    widest_magnets::PutWidest(bench.Doc(), row, true, 1);
    view.m_nPathType = bench.Doc().m_nPathType;
    view.m_nResultCsys = 1;
    view.m_dAccuracy = bench.Doc().m_dAccuracy;
    for (int nKind : {15, 26}) {
      const std::string file = folder + "/fourier-type" + std::to_string(row.nType) + "-" +
                               row.configuration + "-kind" + std::to_string(nKind) + ".pdf";
      SCOPED_TRACE(file);
      PrintToPdf(bench, nKind, file);
      const std::vector<PdfWord> words = PdfWords(file);
      const QRectF plot = PlotArea(file);
      ASSERT_GT(plot.width(), 200.0);
      ASSERT_GT(plot.height(), 150.0);
      for (const PdfWord& w : words)
        EXPECT_FALSE(w.Meets(plot)) << "\"" << w.text.toStdString() << "\" at " << w.left << ", "
                                    << w.top << " over the plot area " << plot.left() << ".."
                                    << plot.right() << " x " << plot.top() << ".." << plot.bottom();
      const PdfWord* path = RowStart(words, "Path", "type:");
      const PdfWord* coordinates = RowStart(words, "Result", "coordinates:");
      ASSERT_NE(path, nullptr);
      ASSERT_NE(coordinates, nullptr);
      EXPECT_NEAR(path->left, coordinates->left, 0.5);
      EXPECT_GT(coordinates->top, path->bottom - 1.0);
      EXPECT_LT(coordinates->bottom, plot.top());
      rowX.push_back(path->left);
      // Under the header: its labels above them, none on their lines or under them.
      const auto top =
          std::min_element(words.begin(), words.end(),
                           [](const PdfWord& a, const PdfWord& b) { return a.top < b.top; });
      const auto header = std::count_if(words.begin(), words.end(), [&](const PdfWord& w) {
        return w.top > top->bottom && w.bottom < path->top && w.text.endsWith(QLatin1Char(':'));
      });
      for (const PdfWord& w : words) {
        if (w.top > path->top - 2.0 && w.top < plot.top() && &w != path + 1 &&
            &w != coordinates + 1) {
          EXPECT_FALSE(w.text.endsWith(QLatin1Char(':')))
              << "\"" << w.text.toStdString() << "\" beside or under the path rows";
        }
      }
      EXPECT_GE(header, 8) << "the header's labels above the path rows";
    }
  }
  ASSERT_FALSE(rowX.empty());
  EXPECT_NEAR(*std::min_element(rowX.begin(), rowX.end()),
              *std::max_element(rowX.begin(), rowX.end()), 0.5);
}

}  // namespace

namespace {

// Two words of a sheet that cover each other: their boxes meet by more than a third of the
// lower one's height (the rows of a block may touch within their leading) and by any width.
bool Overlap(const PdfWord& a, const PdfWord& b) {
  const double h = std::min(a.bottom - a.top, b.bottom - b.top);
  const double tall = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  const double wide = std::min(a.right, b.right) - std::max(a.left, b.left);
  return tall > h / 3.0 && wide > 0.0;
}

// The first word `text`, or none.
const PdfWord* Word(const std::vector<PdfWord>& words, const char* text) {
  for (const PdfWord& w : words)
    if (w.text == QLatin1String(text)) return &w;
  return nullptr;
}

// Prints the circle's harmonic approximation (kind 15) and coefficients (kind 26) of the
// middle-sized magnet of each type named, in cylindrical results, with `personal` in the footer
// (none: empty), into "<stem>-type<n>-kind<k>.pdf" in the output folder, and hands each page's
// words to `check` (within the file's trace). Returns the number of pages printed.
int CheckCirclePrints(std::initializer_list<int> types, const std::string& stem,
                      const std::vector<std::string>& personal,
                      const std::function<void(const std::vector<PdfWord>&)>& check) {
  const std::string folder = OutputFolder();
  int nPages = 0;
  for (const widest_magnets::Row& row : widest_magnets::Rows(widest_magnets::kMiddle)) {
    if (std::find(types.begin(), types.end(), row.nType) == types.end()) continue;
    MagnetPageBench bench;
    CQuelix2EView& view = bench.View();
    widest_magnets::PutWidest(bench.Doc(), row, false, 1);
    for (std::size_t i = 0; i < personal.size(); ++i)
      bench.Doc().m_strPersonalData[i] = personal[i];
    view.m_nPathType = bench.Doc().m_nPathType;
    view.m_nResultCsys = 1;
    view.m_dAccuracy = bench.Doc().m_dAccuracy;
    for (int nKind : {15, 26}) {
      const std::string file = folder + "/" + stem + "-type" + std::to_string(row.nType) + "-kind" +
                               std::to_string(nKind) + ".pdf";
      SCOPED_TRACE(file);
      PrintToPdf(bench, nKind, file);
      ++nPages;
      check(PdfWords(file));
    }
  }
  return nPages;
}

// On paper the circle's coefficient pages of the three segment types, the segmented cuboid and
// the kit, whose pole or block rows push the results three rows down onto the row above the
// coefficients, with an engineer's name in the footer: no word over another; the heading "Real
// Fourier coefficients:" and the harmonic distortion stand under the results' last row and
// over the coefficients' second row (on the row of a0, right of it), the distortion under
// "Omega:".
TEST(FourierPagesPrint, TheCirclesCoefficientHeadingStandsOverItsTableClearOfTheFooter) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler tools missing";
  const std::vector<std::string> engineer = {
      "Dr.-Ing.",       "Annelise",         "Bergmann-Hoffmann", "Magnetic Systems Ltd",
      "Field Analysis", "12 Mill Road",     "D-45127",           "Essen",
      "Germany",        "+49 201 555 0101", "+49 201 555 0102",  "a.bergmann@example.test"};
  const int nPages = CheckCirclePrints(
      {10, 11, 12, 17, 18}, "coefficients", engineer, [](const std::vector<PdfWord>& words) {
        for (std::size_t i = 0; i < words.size(); ++i)
          for (std::size_t j = i + 1; j < words.size(); ++j)
            EXPECT_FALSE(Overlap(words[i], words[j]))
                << "\"" << words[i].text.toStdString() << "\" and \"" << words[j].text.toStdString()
                << "\" at " << words[i].left << ", " << words[i].top << " and " << words[j].left
                << ", " << words[j].top;
        const PdfWord* results = Word(words, "Bmax-sum");
        const PdfWord* a1 = Word(words, "a1:");
        const PdfWord* omega = Word(words, "Omega:");
        const PdfWord* heading = RowStart(words, "Real", "Fourier");
        const PdfWord* distortion = RowStart(words, "Harm.", "distortion");
        const PdfWord* name = Word(words, "Dr.-Ing.");
        ASSERT_TRUE(results && a1 && omega && heading && distortion && name);
        for (const PdfWord* w : {heading, distortion}) {
          EXPECT_GT(w->top, results->bottom - 1.0) << w->text.toStdString() << " over the results";
          EXPECT_LT(w->bottom, a1->top + 1.0) << w->text.toStdString() << " under the a1 row";
        }
        EXPECT_NEAR(distortion->left, omega->left, 0.5);
        EXPECT_GT(distortion->top, omega->bottom - 1.0);
        EXPECT_GT(name->top, a1->bottom);
      });
  EXPECT_EQ(nPages, 10);
}

// On paper the circle's harmonic and coefficient pages stand their path rows ("Path type:",
// "Result coordinates:") a free row under the header (whose last row holds the measuring
// radius), as the reference cylinder's: the header of the cuboid family (the multipolar cuboid,
// the segmented cuboid and the kit) and of the two-dimensional machines has a row more, with a
// value at the x of the path rows, under which they read as its continuation.
TEST(FourierPagesPrint, TheCirclesPathRowsStandAFreeRowUnderTheHeader) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler tools missing";
  const int nPages = CheckCirclePrints(
      {2, 5, 6, 7, 11, 18}, "path-rows", {}, [](const std::vector<PdfWord>& words) {
        const PdfWord* radius = RowStart(words, "Meas.", "radius");
        const PdfWord* path = RowStart(words, "Path", "type:");
        const PdfWord* coordinates = RowStart(words, "Result", "coordinates:");
        ASSERT_TRUE(radius && path && coordinates);
        EXPECT_GT(path->top - radius->bottom, 0.5 * (radius->bottom - radius->top))
            << "no free row between the header and the path rows";
        EXPECT_NEAR(path->left, coordinates->left, 0.5);
        EXPECT_GT(coordinates->top, path->bottom - 1.0);
      });
  EXPECT_EQ(nPages, 12);
}

// The words of a text, as blanks and line breaks part them.
std::vector<QString> WordsOf(const std::string& text) {
  std::vector<QString> words;
  for (const QString& w : QString::fromLatin1(text).split(
           QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    words.push_back(w);
  return words;
}

// The parameter page of the middle-sized type 4 with `description`, on the straight path or the
// circle, recorded on dc with its sheet's measures: the text drawn in the description's box
// (nullptr, a failure added, where the page draws none or more than one).
const DcRecord* RecordDescriptionBox(MagnetPageBench& bench, SheetRecordingDC& dc,
                                     const std::string& description, bool bLinear) {
  const std::vector<widest_magnets::Row> rows = widest_magnets::Rows(widest_magnets::kMiddle);
  const auto row = std::find_if(rows.begin(), rows.end(),
                                [](const widest_magnets::Row& r) { return r.nType == 4; });
  if (row == rows.end()) {
    ADD_FAILURE() << "no type 4";
    return nullptr;
  }
  CQuelix2EView& view = bench.View();
  widest_magnets::PutWidest(bench.Doc(), *row, bLinear, 0).m_strDescription = description;
  view.m_nPathType = bench.Doc().m_nPathType;
  view.m_dAccuracy = bench.Doc().m_dAccuracy;
  view.m_nPageKind = 0;
  CPrintInfo info;
  view.OnPreparePrinting(&info);
  view.OnPrepareDC(&dc, &info);
  view.OnPrint(&dc, &info);
  view.OnEndPrinting(nullptr, &info);
  const auto boxes = dc.OfType(DcRecord::Type::drawText);
  if (boxes.size() != 1u) {
    ADD_FAILURE() << boxes.size() << " texts drawn in a box";
    return nullptr;
  }
  return boxes[0];
}

// The parameter page of the middle-sized type 4 with `description`, printed on the straight
// path or the circle into `file`: the sheet's words under "Description:" and the box the page
// gives the description on that sheet, in points from the sheet's top left (recorded with the
// sheet's measures).
struct PrintedDescription {
  std::vector<PdfWord> words;
  QRectF box;
};
PrintedDescription PrintDescription(const std::string& description, bool bLinear,
                                    const std::string& file) {
  PrintedDescription printed;
  MagnetPageBench bench;
  QPrinter sheetPrinter(QPrinter::HighResolution);
  SetUpPdfPrinter(sheetPrinter, file);
  SheetRecordingDC dc(SheetOfPrinter(sheetPrinter));
  const DcRecord* pBox = RecordDescriptionBox(bench, dc, description, bLinear);
  if (pBox == nullptr) return printed;
  // Logical units of 0.1 mm, y up, from the printable area's top left.
  const CRect& r = pBox->rect;
  const QRectF paint = sheetPrinter.pageLayout().paintRectPoints();
  const auto x = [&](int n) { return paint.left() + n * 72.0 / 254.0; };
  const auto y = [&](int n) { return paint.top() - n * 72.0 / 254.0; };
  printed.box = QRectF(QPointF(x(std::min(r.left, r.right)), y(std::max(r.top, r.bottom))),
                       QPointF(x(std::max(r.left, r.right)), y(std::min(r.top, r.bottom))));

  PrintToPdf(bench, 0, file);
  const std::vector<PdfWord> words = PdfWords(file, 1);
  const PdfWord* label = Word(words, "Description:");
  if (label == nullptr) {
    ADD_FAILURE() << "no \"Description:\" on the sheet";
    return printed;
  }
  for (const PdfWord& w : words)
    if (w.top > label->bottom - 1.0) printed.words.push_back(w);
  return printed;
}

// On paper the parameter page ends the widest description at a whole line, with "..." after
// the last word that fits: printed on the straight path (where its box is the smallest) and on
// the circle, the sheet's words under "Description:" are the description's first words in order,
// the last of them with "..." after it, and none stands below the foot of the box the page gives
// the description on that sheet (recorded with the sheet's measures).
TEST(ParameterPagePrint, TheDescriptionEndsAtAWholeLineWithAnEllipsis) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler tools missing";
  const std::string folder = OutputFolder();
  const std::vector<QString> description = WordsOf(widest_magnets::WidestDescription());
  for (bool bLinear : {true, false}) {
    const std::string file = folder + "/parameters-type4-" + (bLinear ? "line" : "circle") + ".pdf";
    SCOPED_TRACE(file);
    const PrintedDescription printed =
        PrintDescription(widest_magnets::WidestDescription(), bLinear, file);
    std::vector<PdfWord> shown;  // the description's words on the sheet
    for (const PdfWord& w : printed.words)
      if (std::find(description.begin(), description.end(),
                    w.text.endsWith(QStringLiteral("...")) ? w.text.chopped(3) : w.text) !=
          description.end())
        shown.push_back(w);
    ASSERT_GT(shown.size(), 20u);
    ASSERT_LT(shown.size(), description.size());
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
      EXPECT_EQ(shown[i].text.toStdString(), description[i].toStdString());
    const std::string last = description[shown.size() - 1].toStdString() + "...";
    EXPECT_EQ(shown.back().text.toStdString(), last);
    const double dFoot = printed.box.bottom();
    for (const PdfWord& w : shown)
      EXPECT_LT(w.bottom, dFoot + 1.0) << testing::PrintToString(w) << " under " << dFoot;
  }
}

// On paper a description of checksums of 128 hex digits, each wider than the box on a line of
// its own, a blank line between them, that runs past its box shows every digit within the box
// up to the "..." where it ends: the words in the box after the heading, read in order, are the
// checksums' digits from the first on, broken across the box's lines where its right edge ends
// them, and "..." after the last; each within the box's right edge and above its foot, with
// less room below the last than two lines (printed on the straight path, where the box is the
// smallest). The words are read from the sheet's text, which holds what
// the box clips away as well: within the box is where a word is seen.
TEST(ParameterPagePrint, ChecksumsWiderThanTheBoxShowEveryDigitUpToTheEllipsis) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler tools missing";
  const std::string heading = "SHA-512 of the field maps:";
  const std::size_t nHeadingWords = WordsOf(heading).size();
  std::string description = heading;
  QString digits;  // of every checksum, one after the other
  int nSums = 0;
  while (description.size() + 4 + 128 <= static_cast<std::size_t>(CBeschreibungDlg::kMaxChars)) {
    const QByteArray map = "field map " + QByteArray::number(nSums++);
    const QString sum =
        QString::fromLatin1(QCryptographicHash::hash(map, QCryptographicHash::Sha512).toHex());
    description += "\r\n\r\n" + sum.toStdString();
    digits += sum;
  }
  ASSERT_EQ(nSums, 11);
  const std::string file = OutputFolder() + "/parameters-type4-checksums.pdf";
  SCOPED_TRACE(file);
  const PrintedDescription printed = PrintDescription(description, true, file);
  std::vector<PdfWord> shown;  // the words in the box
  for (const PdfWord& w : printed.words)
    if (w.top > printed.box.top() - 1.0 && w.top < printed.box.bottom()) shown.push_back(w);
  ASSERT_GT(shown.size(), nHeadingWords + 2);
  QString read;
  for (std::size_t i = nHeadingWords; i < shown.size(); ++i) {
    const PdfWord& w = shown[i];
    read += w.text;
    EXPECT_LE(w.right, printed.box.right() + 0.5)
        << testing::PrintToString(w) << " beyond " << printed.box.right();
    EXPECT_LT(w.bottom, printed.box.bottom() + 1.0)
        << testing::PrintToString(w) << " under " << printed.box.bottom();
  }
  ASSERT_TRUE(read.endsWith(QStringLiteral("..."))) << read.toStdString();
  read.chop(3);
  EXPECT_TRUE(digits.startsWith(read)) << read.toStdString();
  EXPECT_GT(read.size(), 2 * 128) << "fewer than two checksums shown";
  EXPECT_LT(read.size(), digits.size()) << "the checksums fit the box";
  // A blank line and a line of the next checksum's first digits do not fit below the last.
  const double dPitch = shown[nHeadingWords + 1].top - shown[nHeadingWords].top;
  EXPECT_LT(printed.box.bottom() - shown.back().bottom, 2 * dPitch) << "lines left empty";
}

// On an A5 sheet with margins of 40 mm the box is narrower than a SHA-256 checksum with "..."
// after it, though not narrower than the checksum itself (for most checksums): a description of
// such checksums, each after a short name on a line of its own, that runs past its box keeps
// each checksum it shows whole and ends with "..." after the name before the first that goes on
// past the box, never within a checksum (recorded with the sheet's measures, on the straight
// path).
TEST(ParameterPagePrint, ChecksumsThatFitAcrossTheBoxStayWholeBeforeTheEllipsis) {
  const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Portrait,
                       QMarginsF(40.0, 40.0, 40.0, 40.0), QPageLayout::Millimeter);
  QPrinter sheetPrinter(QPrinter::HighResolution);
  SetUpPdfPrinter(sheetPrinter, OutputFolder() + "/sheet-a5.pdf");
  sheetPrinter.setPageLayout(a5);
  const PrinterSheet sheet = SheetOfPrinter(sheetPrinter);
  // The box's width and font, then checksums of field maps that fit across it but not with
  // "..." after them.
  MagnetPageBench bench;
  SheetRecordingDC measure(sheet);
  const DcRecord* pBox = RecordDescriptionBox(bench, measure, "A description.", true);
  ASSERT_NE(pBox, nullptr);
  const int nWidth = std::abs(pBox->rect.Width());
  CFont font;
  font.CreateFontIndirect(&pBox->font);
  measure.SelectObject(&font);
  std::string description = "SHA-256 of the field maps:";
  int nSums = 0;
  for (int i = 0; i < 1000 && nSums < 40; ++i) {
    const QByteArray map = "field map " + QByteArray::number(i);
    const std::string sum =
        QCryptographicHash::hash(map, QCryptographicHash::Sha256).toHex().toStdString();
    if (measure.GetTextExtent(sum).cx > nWidth || measure.GetTextExtent(sum + "...").cx <= nWidth)
      continue;
    description += "\r\nmap " + std::to_string(nSums++) + ": " + sum;
  }
  ASSERT_EQ(nSums, 40);
  SheetRecordingDC dc(sheet);
  pBox = RecordDescriptionBox(bench, dc, description, true);
  ASSERT_NE(pBox, nullptr);
  const std::string drawn = pBox->text;
  ASSERT_GT(drawn.size(), 3u);
  ASSERT_EQ(drawn.substr(drawn.size() - 4), ":...") << drawn;
  const std::string shown = drawn.substr(0, drawn.size() - 3);
  EXPECT_EQ(description.substr(0, shown.size() + 1), shown + " ") << drawn;
  std::size_t nShown = 0;
  for (std::size_t at = shown.find("\r\nmap "); at != std::string::npos;
       at = shown.find("\r\nmap ", at + 1))
    ++nShown;
  EXPECT_GT(nShown, 2u) << drawn;
}

}  // namespace
