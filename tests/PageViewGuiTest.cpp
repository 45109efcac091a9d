// The page view in a real window: a graph page painted on screen, a list page printed to PDF
// with its footer, and the print preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cmath>
#include <vector>

#include "app/PageViewWidget.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/common/pages/CXYDiagramm.h"
#include "support/DialogGui.h"
#include "support/PageTestSupport.h"
#include "support/WaitForEvents.h"

namespace {

struct GuiFixture {
  GuiFixture() {
    auto* pMagnet = new SineMagnet;
    pMagnet->m_nPathType = 1;
    doc.m_pMagnet = pMagnet;
    doc.m_nMagnetType = 2;
    doc.m_nPathType = view.m_nPathType = 1;
    view.m_dZoom = 1.0;
    doc.AddView(&view);
    widget = std::make_unique<PageViewWidget>(&view);
    widget->resize(900, 700);
  }
  ~GuiFixture() {
    widget.reset();
    doc.RemoveView(&view);
  }
  SineMagnet& Magnet() { return *static_cast<SineMagnet*>(doc.m_pMagnet); }

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  CQuelix2EView view;
  std::unique_ptr<PageViewWidget> widget;
};

QString OutputFolder() {
  const QByteArray dir = qgetenv("QUELIX_BINARY_DIR");
  QString path = dir.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(dir);
  QDir().mkpath(path + QStringLiteral("/test-output"));
  return path + QStringLiteral("/test-output");
}

}  // namespace

TEST(PageViewGui, GraphPageIsPaintedInTheWindow) {
  GuiFixture f;
  f.view.OnGraphBrBx();
  f.widget->show();
  ASSERT_TRUE(WaitFor([&] { return Exposed(f.widget.get()); }));
  const QImage shot = f.widget->viewport()->grab().toImage();
  shot.save(OutputFolder() + QStringLiteral("/page-view.png"));
  ASSERT_FALSE(shot.isNull());

  // Background, the grey plot area and dark lines and texts all appear: the page is not blank.
  int nBackground = 0, nPlotArea = 0, nDark = 0, nCurve = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      const int r = qRed(p), g = qGreen(p), b = qBlue(p);
      if (r == 230 && g == 230 && b == 230) ++nBackground;
      if (r == 200 && g == 200 && b == 200) ++nPlotArea;
      if (r < 80 && g < 80 && b < 80) ++nDark;
      if (b > 180 && r < 100 && g < 100) ++nCurve;  // the blue curve of colour 0
    }
  const int nPixels = shot.width() * shot.height();
  EXPECT_GT(nBackground, nPixels / 20);
  EXPECT_GT(nPlotArea, nPixels / 20);
  EXPECT_GT(nDark, 200);
  EXPECT_GT(nCurve, 200);
  EXPECT_FALSE(f.Magnet().m_calls.empty());
  EXPECT_FALSE(f.Magnet().m_calls.back().bPrinting);
}

// The motor-characteristics page at zoom 100 % in a window of the size the program opens on
// this screen: with the graph at its full width the settings column right of it may lie past
// the window's edge; scrolled to the right, the whole column shows inside the window.
TEST(PageViewGui, MotorPageScrollsToItsSettingsColumnAtZoom100) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  CQuelix2EView view;
  auto* pMachine = new CMu2D;
  pMachine->m_nPoles = 4;
  pMachine->m_nPoints = 90;
  pMachine->m_nPathType = 1;
  pMachine->m_bMotor = 1;
  doc.m_pMagnet = pMachine;
  doc.m_nMagnetType = 6;
  doc.m_nPathType = view.m_nPathType = 1;
  view.m_dZoom = 1.0;
  doc.AddView(&view);
  {
    PageViewWidget widget(&view);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    widget.resize(static_cast<int>(screen.width() / 1.15),
                  static_cast<int>(screen.height() / 1.15));
    view.OnMotorCharacteristics();
    widget.show();
    ASSERT_TRUE(WaitFor([&] { return Exposed(&widget); }));
    widget.horizontalScrollBar()->setValue(widget.horizontalScrollBar()->maximum());
    const QImage shot = widget.viewport()->grab().toImage();
    shot.save(OutputFolder() + QStringLiteral("/motor-page.png"));
    ASSERT_FALSE(shot.isNull());
    // Columns that hold dark (text) pixels.
    std::vector<int> dark(shot.width());
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        if (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80) ++dark[x];
      }
    int rightmost = -1;
    for (int x = 0; x < shot.width(); ++x)
      if (dark[x] > 0) rightmost = x;
    ASSERT_GT(rightmost, shot.width() / 2);  // the right column is drawn
    EXPECT_LT(rightmost, shot.width() - shot.width() / 50) << rightmost << " of " << shot.width();
  }
  doc.RemoveView(&view);
}

TEST(PageViewGui, ListPagePrintedToPdfCarriesTheFooter) {
  GuiFixture f;
  f.doc.m_strPersonalData[0] = "Dr.";
  f.doc.m_strPersonalData[1] = "Ada";
  f.doc.m_strPersonalData[2] = "Lovelace";
  f.doc.m_strPersonalData[9] = "555-1";
  f.doc.m_strFilePath = FilePath("/home/ada/rotor.qlx");
  f.view.OnBrBx();  // 90 points per pole on 4 poles: 361 rows, 5 printed pages

  const QString pdf = OutputFolder() + QStringLiteral("/page-view.pdf");
  QFile::remove(pdf);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageSize(QPageSize(QPageSize::A4));
  f.widget->Printing().PrintPages(printer);

  EXPECT_EQ(f.view.m_nPrintPages, 5);
  const auto& calls = f.Magnet().m_calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.back().bPrinting);
  EXPECT_EQ(calls.back().nFirst, 320);
  EXPECT_EQ(calls.back().nLast, 360);
  // The screen layout is back after the job.
  EXPECT_EQ(f.view.m_nPageWidth, static_cast<int>(f.view.m_nPageHeight * 1.7));

  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));

  // Where poppler's tools are installed, the file must open and carry the footer's texts.
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  if (pdftotext.isEmpty() || pdfinfo.isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
  QProcess info;
  info.start(pdfinfo, {pdf});
  ASSERT_TRUE(info.waitForFinished(10000));
  EXPECT_EQ(info.exitCode(), 0);
  const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
  EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\n"))))
      << infoText.toStdString();
  QProcess text;
  text.start(pdftotext, {QStringLiteral("-f"), QStringLiteral("5"), QStringLiteral("-l"),
                         QStringLiteral("5"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(10000));
  const QString page5 = QString::fromUtf8(text.readAllStandardOutput());
  for (const char* s : {"Dr. Ada Lovelace", "Phone: 555-1", "File: /home/ada/rotor.qlx",
                        "VX-QUELIX 3.3", "row 360"})
    EXPECT_TRUE(page5.contains(QString::fromLatin1(s))) << s << "\n" << page5.toStdString();
  EXPECT_FALSE(page5.contains(QStringLiteral("row 319")));
  // Today's date as weekday, month, day, year.
  EXPECT_TRUE(page5.contains(
      QRegularExpression(QStringLiteral("[A-Z][a-z]+day, [A-Z][a-z]+, [0-3][0-9], [0-9]{4}"))))
      << page5.toStdString();
}

TEST(PageViewGui, PrintPreviewOpensAndDrawsAsPrinting) {
  GuiFixture f;
  f.view.OnGraphBsum();
  f.widget->show();
  ASSERT_TRUE(WaitFor([&] { return Exposed(f.widget.get()); }));  // drawn on the screen
  f.Magnet().m_calls.clear();
  bool bSeen = false;
  // The preview, once it has drawn the page, is closed.
  WhenDialogShows([&](QDialog& w) {
    bSeen = qobject_cast<QPrintPreviewDialog*>(&w) != nullptr;
    EXPECT_TRUE(WaitFor([&] { return !f.Magnet().m_calls.empty(); }));
    w.close();
  });
  f.widget->Printing().OnFilePrintPreview();
  EXPECT_TRUE(bSeen);
  ASSERT_FALSE(f.Magnet().m_calls.empty());
  EXPECT_TRUE(f.Magnet().m_calls.front().bPrinting);  // the preview is a printing context
  EXPECT_EQ(f.Magnet().m_calls.front().nKind, 8);
}
