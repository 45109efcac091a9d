// A listing and a graph page of a computed cylinder printed through the page view's print loop
// onto a PDF printer: the content, the page count and the footer are read back from the PDF,
// and the page font is the metric-compatible face that "arial" resolves to.
// The PDFs stay in $QUELIX_BINARY_DIR/page-prints for inspection when that is set.
#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <cstdio>
#include <string>

#include "app/PageViewWidget.h"
#include "magnet/NumberText.h"
#include "support/MagnetPageBench.h"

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

// Prints the view's current page kind to `file` through the page view's print loop.
void PrintToPdf(MagnetPageBench& bench, int nKind, const std::string& file) {
  PageViewWidget widget(&bench.View());
  bench.View().m_nPageKind = nKind;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(QString::fromStdString(file));
  widget.PrintPages(printer, false);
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

}  // namespace
