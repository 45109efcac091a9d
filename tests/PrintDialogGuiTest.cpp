// What the print dialogs keep from one print to the next, on a print server of the test's own
// (support/PrintServer.h), driven as a user drives them: the pages chosen in the print
// preview's own print dialog, Print to File chosen as a queue is, each queue's own printable
// area, and the margins set in Print Setup. Skipped where no print server (cupsd) is installed.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest/QTest>

#include <array>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/PagePrinting.h"
#include "app/PrintDialogInternals.h"
#include "app/PrintServerGuard.h"
#include "support/AppGuiFixture.h"
#include "support/CylinderTestSupport.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/PdfWords.h"
#include "support/PrintServer.h"
#include "support/QtFileDialogs.h"
#include "support/ScriptedUi.h"

namespace {

// The words of the first sheet of a PDF.
std::vector<PdfWord> SheetWords(const std::string& pdf) { return PdfWords(pdf, 1); }

// The box round all words of a sheet, in points.
QRectF Extent(const std::vector<PdfWord>& words) {
  QRectF box;
  for (const PdfWord& w : words)
    box = box.united(QRectF(QPointF(w.left, w.top), QPointF(w.right, w.bottom)));
  return box;
}
std::string Shown(const QRectF& r) {
  return "(" + std::to_string(r.left()) + ", " + std::to_string(r.top()) + ")-(" +
         std::to_string(r.right()) + ", " + std::to_string(r.bottom()) + ")";
}

int SheetCount(const std::string& pdf) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {QString::fromStdString(pdf)});
  p.waitForFinished(60000);
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))"))
                                        .match(QString::fromUtf8(p.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

constexpr double kMmPt = 72 / 25.4;

// The running program with a computed four-pole ring listed on five printed pages, and a print
// server of the test's own with an A4 queue, its default.
class PrintDialogTest : public AppFileTest {
 protected:
  void SetUp() override {
    AppFileTest::SetUp();
    m_server.emplace(std::string(), Front());
    if (!m_server->Missing().empty()) GTEST_SKIP() << m_server->Missing();
    ASSERT_TRUE(m_server->AddQueue("A4", TestPrintServer::Paper::A4));
    ASSERT_TRUE(m_server->SetDefault("A4"));
    Start();
    PutListedRing(*m_pDoc);
    theApp.OnPageCommand(1);
  }

  // How a print dialog is accepted: its Print button clicked, Enter, or the print dialog of the
  // print preview's Print.
  enum class Acceptance { Click, Enter, Preview };
  // Print to File's check of its file before it prints (see the tests below that call it).
  void CheckPrintToFileBeforeItPrints(Acceptance way);

  // The command `id` (File > Print, Print Preview, Print Setup), `drive` doing in its dialog
  // what the user does there; no message comes.
  void Run(int id, std::function<void(QDialog&)> drive) {
    ScriptedUi ui;
    bool bShown = false;
    WhenDialogShows([&](QDialog& w) {
      bShown = true;
      drive(w);
    });
    EXPECT_TRUE(theApp.Commands().Execute(id));
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
  }
  // File > Print, `drive` doing in the print dialog what the user does before Enter.
  void Print(std::function<void(QDialog&)> drive) {
    Run(ID_FILE_PRINT, [&](QDialog& w) {
      drive(w);
      Press(w, Qt::Key_Return);
    });
  }
  // File > Print Preview, its Print button clicked; `drive` does in the print dialog that
  // opens what the user does there, Enter or Escape included.
  void PrintFromPreview(std::function<void(QDialog&)> drive) {
    bool bShown = false;
    Run(ID_FILE_PRINT_PREVIEW, [&](QDialog& preview) {
      QAction* pPrint = PreviewPrintAction(preview);
      ASSERT_NE(pPrint, nullptr);
      QToolButton* pButton = nullptr;
      for (QToolButton* p : preview.findChildren<QToolButton*>())
        if (p->defaultAction() == pPrint) pButton = p;
      ASSERT_NE(pButton, nullptr);
      WhenDialogShows([&](QDialog& w) {
        bShown = true;
        drive(w);
      });
      QTest::mouseClick(pButton, Qt::LeftButton);
      if (preview.isVisible()) preview.reject();  // not printed: closed
    });
    EXPECT_TRUE(bShown);
  }

  // Whether a front of the test's own stands between program and server.
  virtual bool Front() const { return false; }

  std::optional<TestPrintServer> m_server;
};

// The printer the print dialog's list shows.
QString PrinterShown(QDialog& w) {
  const QComboBox* pPrinters = PrinterList(w);
  return pPrinters ? pPrinters->currentText() : QStringLiteral("(no list of printers)");
}

// Pages `from` to `to` chosen in the print dialog's options (its Options button unfolds them).
void ChoosePages(QDialog& w, int from, int to) {
  auto* pRange = w.findChild<QRadioButton*>(QStringLiteral("printRange"));
  ASSERT_NE(pRange, nullptr);
  if (!pRange->isVisible())
    for (QPushButton* pButton : w.findChildren<QPushButton*>())
      if (pButton->text().contains(QStringLiteral("Options")) && pButton->isVisible())
        QTest::mouseClick(pButton, Qt::LeftButton);
  ASSERT_TRUE(pRange->isVisible());
  QTest::mouseClick(pRange, Qt::LeftButton);
  for (const auto& [name, n] : {std::pair{"to", to}, std::pair{"from", from}}) {
    auto* pField = w.findChild<QSpinBox*>(QString::fromLatin1(name));
    ASSERT_NE(pField, nullptr);
    pField->setFocus();
    pField->selectAll();
    QTest::keyClicks(pField, QString::number(n));
    ASSERT_EQ(pField->value(), n) << name;
  }
}

// The preview's own print dialog prints the pages chosen there, as File > Print does: pages 2
// to 3 of the five are the two sheets File > Print sends for them. (Before, the preview sent
// all five.)
TEST_F(PrintDialogTest, ThePreviewsPrintSendsThePagesChosen) {
  PrintFromPreview([](QDialog& w) {
    ChoosePages(w, 2, 3);
    Press(w, Qt::Key_Return);
  });
  Print([](QDialog& w) { ChoosePages(w, 2, 3); });
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(SheetCount(jobs[0].file), 2);
  EXPECT_EQ(SheetCount(jobs[1].file), 2);
  EXPECT_EQ(SheetWords(jobs[0].file), SheetWords(jobs[1].file));
}

// After a print to a PDF file the next print dialog, File > Print's and the preview's, opens on
// Print to File with the file printed to, as it opens on the queue last printed on: a second
// PDF made one after the other goes to its file, none to paper. (Before, each opened on the
// default queue.)
TEST_F(PrintDialogTest, AfterAPrintToFileTheNextDialogIsOnPrintToFile) {
  const std::string first = TempPath("first.pdf"), second = TempPath("second.pdf");
  Print([&](QDialog& w) { ChoosePrintToFile(w, QString::fromStdString(first)); });
  ASSERT_TRUE(QFile::exists(QString::fromStdString(first)));
  const QString pdfPrinter = QStringLiteral("Print to File (PDF)");
  PrintFromPreview([&](QDialog& w) {
    EXPECT_EQ(PrinterShown(w), pdfPrinter);
    EXPECT_EQ(PrintFileShown(w), QString::fromStdString(first));
    Press(w, Qt::Key_Escape);
  });
  Print([&](QDialog& w) {
    EXPECT_EQ(PrinterShown(w), pdfPrinter);
    EXPECT_EQ(PrintFileShown(w), QString::fromStdString(first));
    QLineEdit* pLine = PrintFileLine(w);
    ASSERT_NE(pLine, nullptr);
    ASSERT_TRUE(pLine->isEnabled());
    pLine->setFocus();
    pLine->selectAll();
    TypeLetters(QString::fromStdString(second), pLine);
  });
  EXPECT_EQ(SheetCount(second), 5);
  // A queue chosen after it is kept as before.
  Print([](QDialog& w) { ChoosePrinter(w, QStringLiteral("A4")); });
  Print([](QDialog& w) { EXPECT_EQ(PrinterShown(w), QStringLiteral("A4")); });
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(SheetWords(jobs[0].file), SheetWords(jobs[1].file));
  // Print to File chosen in the preview's print dialog is kept so too.
  const std::string third = TempPath("third.pdf");
  PrintFromPreview([&](QDialog& w) {
    ChoosePrintToFile(w, QString::fromStdString(third));
    Press(w, Qt::Key_Return);
  });
  EXPECT_EQ(SheetCount(third), 5);
  Run(ID_FILE_PRINT, [&](QDialog& w) {
    EXPECT_EQ(PrinterShown(w), pdfPrinter);
    Press(w, Qt::Key_Escape);
  });
}

// What a stall found while the print dialog is open says of Print there: where the dialog has
// Print to File chosen among the queues (it opens so where the print server left the toolkit's
// question for its default queue unanswered: every answer half a time limit late, the bound
// reached once the queues were listed), that Print gives a file; on a queue, the reason alone
// where the server does not answer, and nothing where it answers, only too slowly (its Print
// asks it again and prints, or says why not). (Before, the reason alone on Print to File, and a
// user who pressed Print as usual got a file; then "too slowly" on a queue, where Print printed.)
TEST_F(PrintDialogTest, AStallFoundInThePrintDialogSaysWherePrintGivesAFile) {
  const PrintServerTimeLimit limit;
  std::vector<std::string> said;
  Run(ID_FILE_PRINT, [&](QDialog& w) {
    ChoosePrinter(w, QStringLiteral("A4"));
    said.push_back(StallSaid(PrintServerState::TooSlow, w).Utf8());
    said.push_back(StallSaid(PrintServerState::Silent, w).Utf8());
    ChoosePrintToFile(w, QString::fromStdString(TempPath("unused.pdf")));
    said.push_back(StallSaid(PrintServerState::TooSlow, w).Utf8());
    said.push_back(StallSaid(PrintServerState::Silent, w).Utf8());
    Press(w, Qt::Key_Escape);
  });
  const std::string tooSlow = "The print server answers too slowly.";
  const std::string onFile =
      "\nThe print dialog has Print to File chosen: choose a printer to print on paper.";
  EXPECT_EQ(said, (std::vector<std::string>{"", kNoAnswerSaid, tooSlow + onFile,
                                            kNoAnswerSaid + onFile}));
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// Each print takes its queue's own printable area: a print on a queue with wide margins, then
// one on the A4 queue, whose sheet is word for word the A4 queue's first, spread over its
// printable area beyond the wide queue's. The queue is chosen in the print dialog by keys, and,
// where the printer is switched as that dialog switches it (QPrinter::setPrinterName), which
// keeps a layout's margins where they are wider than the new queue's printable area, by a test's
// answer to the dialog. (Before, the A4 queue kept the wide margins there and printed the page
// about a fifth smaller.)
TEST_F(PrintDialogTest, EachQueuePrintsInItsOwnPrintableArea) {
  ASSERT_TRUE(m_server->AddWideMarginQueue("Wide"));
  const auto byKeys = [this](const char* queue) {
    Print([queue](QDialog& w) { ChoosePrinter(w, QString::fromLatin1(queue)); });
  };
  const auto asTheDialogSetsIt = [](const char* queue) {
    PagePrinting::s_answerPrintDialog = [queue](QPrinter& printer) {
      printer.setPrinterName(QString::fromLatin1(queue));
      return true;
    };
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
    PagePrinting::s_answerPrintDialog = nullptr;
  };
  const QRectF a4Area(QPointF(18, 36), QPointF(577, 806));
  const QRectF wideArea(QPointF(72, 108), QPointF(523, 734));
  std::size_t nJobs = 0;
  for (const auto& choose : {std::function<void(const char*)>(byKeys), {asTheDialogSetsIt}}) {
    SCOPED_TRACE(nJobs == 0 ? "in the print dialog" : "as the print dialog sets the printer");
    for (const char* queue : {"A4", "Wide", "A4"}) choose(queue);
    const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
    ASSERT_EQ(jobs.size(), nJobs + 3);
    EXPECT_EQ(jobs[nJobs + 1].queue, "Wide");
    EXPECT_EQ(jobs[nJobs + 2].queue, "A4");
    const std::vector<PdfWord> a4 = SheetWords(jobs[nJobs].file);
    const std::vector<PdfWord> wide = SheetWords(jobs[nJobs + 1].file);
    EXPECT_TRUE(a4Area.contains(Extent(a4))) << Shown(Extent(a4));
    EXPECT_FALSE(wideArea.contains(Extent(a4))) << Shown(Extent(a4));
    EXPECT_TRUE(wideArea.contains(Extent(wide))) << Shown(Extent(wide));
    EXPECT_EQ(SheetWords(jobs[nJobs + 2].file), a4);
    nJobs = jobs.size();
  }
}

struct Margin {
  const char* side;
  int mm;
};
// Left 30 mm, top 40, right 25, bottom 20 (in the order of MarginFields), and the area they
// leave on an A4 sheet, in points.
constexpr Margin kMargins[] = {{"left", 30}, {"top", 40}, {"right", 25}, {"bottom", 20}};
constexpr double kA4Width = 595.28, kA4Height = 841.89;
const QRectF kMarginsArea(QPointF(30 * kMmPt, 40 * kMmPt),
                          QPointF(kA4Width - 25 * kMmPt, kA4Height - 20 * kMmPt));

// The field of the margin `m` (of kMargins) in Qt's page setup (Print Setup, a print dialog's
// Properties).
QDoubleSpinBox* MarginField(QDialog& w, const Margin& m) {
  QDoubleSpinBox* pField = MarginFields(w)[static_cast<std::size_t>(&m - kMargins)];
  EXPECT_NE(pField, nullptr) << "no field of the " << m.side << " margin";
  return pField;
}

// kMargins typed into Qt's page setup in millimetres, as a user types them.
void TypeMargins(QDialog& w) {
  QComboBox* pUnits = UnitsField(w);
  ASSERT_NE(pUnits, nullptr);
  pUnits->setFocus();
  QTest::keyClicks(pUnits, QStringLiteral("Millimeters"));
  for (const Margin& m : kMargins) {
    QDoubleSpinBox* pField = MarginField(w, m);
    ASSERT_NE(pField, nullptr);
    pField->setFocus();
    pField->selectAll();
    QTest::keyClicks(pField, QString::number(m.mm));
    ASSERT_EQ(pField->value(), m.mm) << m.side;
  }
}

// Margins set in Print Setup stay for a print to a PDF file, and the next Print Setup shows
// them: the PDF's words lie within them, the first row and the left column at them. (Before,
// the PDF had the PDF writer's 10 pt, and Print Setup then showed 3.53 mm.)
TEST_F(PrintDialogTest, MarginsSetInPrintSetupStayForAPdf) {
  const std::string plain = TempPath("plain.pdf"), pdf = TempPath("margins.pdf");
  Print([&](QDialog& w) { ChoosePrintToFile(w, QString::fromStdString(plain)); });
  Run(ID_FILE_PRINT_SETUP, [&](QDialog& w) {
    TypeMargins(w);
    Press(w, Qt::Key_Return);
  });
  Print([&](QDialog& w) {
    EXPECT_EQ(PrinterShown(w), QStringLiteral("Print to File (PDF)"));
    ChoosePrintToFile(w, QString::fromStdString(pdf));
  });
  // The sheet's words within the margins set, the page drawn to the width between them: its
  // left column as far from the left margin as on a sheet of the PDF writer's 10 pt margins,
  // in proportion to the widths.
  const QRectF& set = kMarginsArea;
  const QRectF plainBox = Extent(SheetWords(plain)), box = Extent(SheetWords(pdf));
  EXPECT_TRUE(set.contains(box)) << Shown(box) << " in " << Shown(set);
  EXPECT_NEAR(box.left() - set.left(), (plainBox.left() - 10) * set.width() / (kA4Width - 20), 1.0)
      << Shown(box) << ", with 10 pt margins " << Shown(plainBox);
  Run(ID_FILE_PRINT_SETUP, [&](QDialog& w) {
    for (const Margin& m : kMargins) {
      if (QDoubleSpinBox* pField = MarginField(w, m)) {
        EXPECT_NEAR(pField->value(), m.mm, 0.01) << m.side;
      }
    }
    Press(w, Qt::Key_Escape);
  });
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// Print Setup on a queue shows the printer's margins, the queue's printable area at first and
// the margins set after, and keeps a margin changed there alone: the words of each sheet lie
// within the margins set. (Before, its fields showed 0 mm each, and the printer refused a page
// whose margins reached into the area the queue cannot print: the left margin of 50 mm, typed
// beside the three fields at 0, was dropped without a word.)
TEST_F(PrintDialogTest, MarginsSetInPrintSetupStayForAQueue) {
  const auto expectFields = [&](QDialog& w, const std::array<double, 4>& mm) {
    for (std::size_t i = 0; i < mm.size(); ++i)
      if (QDoubleSpinBox* pField = MarginField(w, kMargins[i])) {
        EXPECT_EQ(pField->suffix(), QStringLiteral("mm"));
        EXPECT_NEAR(pField->value(), mm[i], 0.01) << kMargins[i].side;
      }
  };
  // The test queue's printable area leaves 18 pt at the sides, 36 pt at the top and bottom.
  Run(ID_FILE_PRINT_SETUP, [&](QDialog& w) {
    expectFields(w, {18 / kMmPt, 36 / kMmPt, 18 / kMmPt, 36 / kMmPt});
    TypeMargins(w);
    Press(w, Qt::Key_Return);
  });
  Print([](QDialog&) {});
  Run(ID_FILE_PRINT_SETUP, [&](QDialog& w) {
    expectFields(w, {30, 40, 25, 20});
    QDoubleSpinBox* pLeft = MarginField(w, kMargins[0]);
    ASSERT_NE(pLeft, nullptr);
    pLeft->setFocus();
    pLeft->selectAll();
    QTest::keyClicks(pLeft, QStringLiteral("50"));
    Press(w, Qt::Key_Return);
  });
  Print([](QDialog&) {});
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 2u);
  const QRectF first = Extent(SheetWords(jobs[0].file)), second = Extent(SheetWords(jobs[1].file));
  EXPECT_TRUE(kMarginsArea.contains(first)) << Shown(first) << " in " << Shown(kMarginsArea);
  const QRectF wider = kMarginsArea.adjusted(20 * kMmPt, 0, 0, 0);
  EXPECT_TRUE(wider.contains(second)) << Shown(second) << " in " << Shown(wider);
}

// Margins set in the print preview's Page setup are the print's, as Print Setup's: the preview's
// Print sends a sheet whose words lie within them, and Print Setup shows them after. (Before,
// the preview and its print kept the queue's printable area.)
TEST_F(PrintDialogTest, MarginsSetInThePreviewsPageSetupStay) {
  Run(ID_FILE_PRINT_PREVIEW, [&](QDialog& preview) {
    const auto click = [&](const char* text) {
      for (QToolButton* pButton : preview.findChildren<QToolButton*>())
        if (pButton->defaultAction() != nullptr &&
            pButton->defaultAction()->text() == QString::fromLatin1(text))
          return QTest::mouseClick(pButton, Qt::LeftButton);
      ADD_FAILURE() << "no button " << text << " in the print preview";
    };
    WhenDialogShows([](QDialog& w) {
      TypeMargins(w);
      Press(w, Qt::Key_Return);
    });
    click("Page setup");
    WhenDialogShows([](QDialog& w) { Press(w, Qt::Key_Return); });
    click("Print");
  });
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 1u);
  const QRectF box = Extent(SheetWords(jobs[0].file));
  EXPECT_TRUE(kMarginsArea.contains(box)) << Shown(box) << " in " << Shown(kMarginsArea);
  EXPECT_LT(box.left() - kMarginsArea.left(), 40) << Shown(box);
  Run(ID_FILE_PRINT_SETUP, [&](QDialog& w) {
    for (const Margin& m : kMargins)
      if (QDoubleSpinBox* pField = MarginField(w, m)) {
        EXPECT_NEAR(pField->value(), m.mm, 0.01) << m.side;
      }
    Press(w, Qt::Key_Escape);
  });
}

// Margins set in the print dialog's Properties page are the print's, on a queue: the sheet's
// words lie within them, and the next print keeps them. (Before, a print took the queue's
// printable area whatever the page set.)
TEST_F(PrintDialogTest, MarginsSetInThePrintDialogsPropertiesStay) {
  Print([](QDialog& w) {
    QPushButton* pProperties = PropertiesButton(w);
    ASSERT_NE(pProperties, nullptr);
    bool bShown = false;
    WhenPropertiesShow(w, [&](QDialog& page) {
      bShown = true;
      TypeMargins(page);
      auto* pButtons = page.findChild<QDialogButtonBox*>();
      ASSERT_NE(pButtons, nullptr);
      QTest::mouseClick(pButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(pProperties, Qt::LeftButton);
    EXPECT_TRUE(bShown);
    // Enter prints from the list of printers (on the Properties button it opens the page again).
    PrinterList(w)->setFocus();
  });
  Print([](QDialog&) {});
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 2u);
  for (const TestPrintServer::KeptJob& job : jobs) {
    const QRectF box = Extent(SheetWords(job.file));
    EXPECT_TRUE(kMarginsArea.contains(box)) << Shown(box) << " in " << Shown(kMarginsArea);
    EXPECT_LT(box.left() - kMarginsArea.left(), 40) << Shown(box);
  }
}

}  // namespace

namespace {

// File > Print's dialog while the print server stops answering: another printer chosen there,
// then its Properties opened, each gives the window back within two time limits (Qt asks the
// server for the printer's description each time, and waited on it without end), a message says
// that the server does not answer (nothing of Print to File alone: the dialog still lists the
// queues), and again over the Properties page, which lacks the printer's description, that it
// offers the papers of Print to File; no job reaches the server. (Before, the page opened on A4
// for the Letter queue without a word.)
TEST_F(PrintDialogTest, ItsDialogAnswersWhereTheServerStopsAnswering) {
  ASSERT_TRUE(m_server->AddQueue("Letter", TestPrintServer::Paper::Letter));
  const PrintServerTimeLimit limit;
  ScriptedUi ui;
  std::vector<qint64> waits;
  bool bProperties = false;
  WhenDialogShows([&](QDialog& w) {
    m_server->Pause();
    QElapsedTimer since;
    since.start();
    ChoosePrinter(w, QStringLiteral("Letter"));
    waits.push_back(since.restart());
    EXPECT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
    EXPECT_GT(PrintersListed(w).size(), 1);
    EXPECT_TRUE(Repaints(*theApp.GetMainFrame()));
    QPushButton* pProperties = PropertiesButton(w);
    ASSERT_NE(pProperties, nullptr);
    since.restart();
    WhenPropertiesShow(w, [&](QDialog& page) {
      bProperties = true;
      page.reject();
    });
    QTest::mouseClick(pProperties, Qt::LeftButton);
    waits.push_back(since.elapsed());
    EXPECT_TRUE(Repaints(*theApp.GetMainFrame()));
    Press(w, Qt::Key_Escape);
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  m_server->Resume();
  // The server is silent once it left an exchange a time limit and the question after it another
  // one unanswered; libcups waits a second more for its go-ahead to send a request; and a loaded
  // machine takes a few seconds more. Without the time limit each would wait 60 s.
  for (const qint64 ms : waits) EXPECT_LT(ms, 2 * kTestPrintServerMs + 1000 + 3000);
  EXPECT_TRUE(bProperties);
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{kNoAnswerSaid, kNoAnswerSaid + kPropertiesOfferSaid}));
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// The print dialog's Properties opened on a Letter queue while the print server stops answering:
// the page opens without the printer's description, on the papers of Print to File, over a
// message that says that the server does not answer and what the page offers. (Before, the
// message said the reason alone, and the page showed A4 for the Letter queue.)
TEST_F(PrintDialogTest, ItsPropertiesSayWhatTheyOfferWhereTheServerStops) {
  ASSERT_TRUE(m_server->AddQueue("Letter", TestPrintServer::Paper::Letter));
  const PrintServerTimeLimit limit;
  ScriptedUi ui;
  std::vector<CString> atPage;
  WhenDialogShows([&](QDialog& w) {
    ChoosePrinter(w, QStringLiteral("Letter"));
    m_server->Pause();
    WhenPropertiesShow(w, [&](QDialog& page) {
      EXPECT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
      atPage = ui.MessageTexts();
      page.reject();
    });
    QTest::mouseClick(PropertiesButton(w), Qt::LeftButton);
    m_server->Resume();
    Press(w, Qt::Key_Escape);
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  EXPECT_EQ(atPage, std::vector<CString>{kNoAnswerSaid + kPropertiesOfferSaid});
  EXPECT_EQ(ui.MessageTexts(), atPage);
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// A print server behind a front of the test's own, which counts the connections it takes.
class PrintDialogFrontTest : public PrintDialogTest {
 protected:
  bool Front() const override { return true; }
};

// File > Print behind print servers too slow for the dialog's opening, the time limit 1.5 s and
// the bound 4 s: one that answers the short question at once and all else later than the bound,
// one that answers every question a time limit late, and (the bound left long, as the user's
// 30 s are to the 3 s limit) one every question later than two limits. The window comes back
// long before the server's answers would have come (the toolkit asks it some ten questions
// before its dialog shows), with a message that
// says what happened: the server answers too slowly, or (the third, which the program's own
// question gives up) it did not answer within the two limits; and, as the dialog lists no queue
// then, that it offers Print to File alone. (Before, the dialog came after minutes, without a
// word; then the first two said nothing of what the dialog offered, and a user who pressed Print
// as usual got a PDF beside the document and no paper; the third said that the server does not
// answer, though it answers every question.)
TEST_F(PrintDialogFrontTest, FilePrintSaysWhatItsDialogOffersWhereTheServerIsTooSlow) {
  const PrintServerTimeLimit limit;
  const std::string tooSlow = "The print server answers too slowly.";
  // clang-format off
  const struct {
    const char* label;
    std::chrono::milliseconds late;
    std::set<int> spared;
    bool bBound;  // the bound of 4 s
    std::string said;
  } cases[] = {
      {"all but the short question later than the bound", kTooLate, {kCupsGetDefault}, true,
       tooSlow},
      {"every answer a time limit late", std::chrono::milliseconds(kTestPrintServerMs), {}, true,
       tooSlow},
      {"every answer later than two time limits", kTooLate, {}, false, kNoAnswerSaid}};
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::optional<PrintActionBound> bound;
    if (c.bBound) bound.emplace();
    m_server->DelayAnswersBut(c.late, c.spared);
    ScriptedUi ui;
    QElapsedTimer since;
    qint64 nSaidMs = -1;
    QStringList printers;
    WhenDialogShows([&](QDialog& w) {
      if (WaitFor([&] { return !ui.MessageTexts().empty(); })) nSaidMs = since.elapsed();
      printers = PrintersListed(w);
      Press(w, Qt::Key_Escape);
    });
    since.start();
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<CString>{c.said + "\nThe print dialog offers Print to File alone."});
    EXPECT_EQ(printers.size(), 1) << printers.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(nSaidMs, 0);
    EXPECT_LT(nSaidMs, kTestPrintActionMs + 8000);  // less than the late answers' time
  }
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// The File > Print after one whose dialog chose Print to File itself, where Print made a PDF,
// stands on the default queue and prints there: Print to File stays for the next print only where
// the user chose it beside the queues. Two such dialogs: one that offered Print to File alone,
// its opening too slow for the bound behind a print server that answers the program's question
// at once and all else later than the bound (said so), and one that listed the queues and chose
// Print to File itself, as it does where the server left its question for the default queue
// unanswered. (Before, the next dialog listed the queues with Print to File chosen, without a
// word, and its Print made a PDF again.)
TEST_F(PrintDialogFrontTest, TheNextPrintAfterADialogThatChosePrintToFileItselfStandsOnAQueue) {
  const PrintServerTimeLimit limit;
  const std::string tooSlow = "The print server answers too slowly.";
  // clang-format off
  const struct {
    const char* label;
    const char* pdf;
    bool bTooSlow;
    std::vector<CString> said;
  } cases[] = {
      {"offered alone", "alone.pdf", true,
       {tooSlow + "\nThe print dialog offers Print to File alone."}},
      {"chosen by the dialog among the queues", "among.pdf", false, {}}};
  // clang-format on
  std::size_t nJobs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string pdf = TempPath(c.pdf);
    {
      std::optional<PrintActionBound> bound;
      if (c.bTooSlow) {
        bound.emplace();
        m_server->DelayAnswersBut(kTooLate, {kCupsGetDefault});
      }
      ScriptedUi ui;
      WhenDialogShows([&](QDialog& w) {
        if (c.bTooSlow) {
          EXPECT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
          EXPECT_EQ(PrintersListed(w).size(), 1);
        } else {
          QComboBox* pList = PrinterList(w);
          ASSERT_NE(pList, nullptr);
          ASSERT_GT(pList->count(), 1);
          pList->setCurrentIndex(pList->count() - 1);  // as the dialog sets it, not by a user
        }
        QLineEdit* pLine = PrintFileLine(w);
        ASSERT_NE(pLine, nullptr);
        pLine->setFocus();
        pLine->selectAll();
        TypeLetters(QString::fromStdString(pdf), pLine);
        Press(w, Qt::Key_Return);
      });
      EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
      EXPECT_EQ(ui.MessageTexts(), c.said);
    }
    EXPECT_EQ(SheetCount(pdf), 5);
    m_server->DelayAnswersBut(std::chrono::milliseconds(0), {});
    Print([](QDialog& w) { EXPECT_EQ(PrinterShown(w).toStdString(), "A4"); });
    const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
    ASSERT_EQ(jobs.size(), ++nJobs);
    EXPECT_EQ(jobs.back().queue, "A4");
  }
}

// File > Print Preview behind a print server that answers the program's question and then no
// other (the toolkit's questions for the preview's printer, then the question of its Page
// setup): the preview comes with a message that the server does not answer, and its Page setup
// opens after a message that says so and that the page setup offers the papers of Print to
// File. (Before, each held the window two time limits and more without a word.)
TEST_F(PrintDialogFrontTest, ThePreviewSaysWhereTheServerStopsAfterItsQuestion) {
  const PrintServerTimeLimit limit;
  m_server->HoldAfterFirst();
  ScriptedUi ui;
  std::vector<CString> atPreview;
  bool bSetup = false;
  WhenDialogShows([&](QDialog& preview) {
    EXPECT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
    atPreview = ui.MessageTexts();
    WhenDialogShows([&](QDialog& w) {
      bSetup = qobject_cast<QPageSetupDialog*>(&w) != nullptr;
      w.reject();
    });
    if (QAction* pSetup = PreviewAction(preview, QStringLiteral("Page setup")))
      pSetup->trigger();  // returns when its dialog is closed
    preview.reject();
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT_PREVIEW));
  const CString said = kNoAnswerSaid;
  EXPECT_EQ(atPreview, std::vector<CString>{said});
  EXPECT_TRUE(bSetup);
  EXPECT_EQ(ui.MessageTexts(), (std::vector<CString>{said, said + kPageSetupOffersSaid}));
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// Print to File chosen in File > Print's dialog after the print server stopped answering there
// asks the server nothing, neither at the choice nor at Print: no connection reaches it, and the
// pages are printed to the file at once. (Before, each of the two asked the stopped server again
// first, a time limit and a question's more of a dead window each.)
TEST_F(PrintDialogFrontTest, PrintToFileAsksNoServerThatStoppedInTheDialog) {
  ASSERT_TRUE(m_server->AddQueue("Letter", TestPrintServer::Paper::Letter));
  const PrintServerTimeLimit limit;
  const std::string pdf = TempPath("after-a-stop.pdf");
  ScriptedUi ui;
  int nBefore = -1, nAfter = -1;
  WhenDialogShows([&](QDialog& w) {
    m_server->Pause();
    ChoosePrinter(w, QStringLiteral("Letter"));
    EXPECT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
    // The server goes on at the program's answer, so that its stop is judged by the program's
    // wait alone, not by the pages printed to the file, however slow the machine; a question
    // the program asked it from here on would still be a connection that reaches it.
    m_server->Resume();
    nBefore = m_server->Connections();
    ChoosePrintToFile(w, QString::fromStdString(pdf));
    Press(w, Qt::Key_Return);
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  nAfter = m_server->Connections();
  EXPECT_EQ(nAfter, nBefore);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNoAnswerSaid});
  EXPECT_EQ(SheetCount(pdf), 5);
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// The toolkit's messages to standard error (qWarning and kin) while it lives, passed on there.
class ToolkitMessages {
 public:
  ToolkitMessages() : m_before(qInstallMessageHandler(&Note)) {
    const std::lock_guard lock(s_mutex);
    s_pThis = this;
  }
  ~ToolkitMessages() {
    qInstallMessageHandler(m_before);
    const std::lock_guard lock(s_mutex);
    s_pThis = nullptr;
  }
  ToolkitMessages(const ToolkitMessages&) = delete;
  ToolkitMessages& operator=(const ToolkitMessages&) = delete;
  // Those that hold `text`.
  QStringList Holding(const QString& text) const {
    const std::lock_guard lock(s_mutex);
    return m_texts.filter(text);
  }

 private:
  static void Note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const std::lock_guard lock(s_mutex);
    if (s_pThis == nullptr) return;
    s_pThis->m_texts << text;
    if (s_pThis->m_before != nullptr) s_pThis->m_before(type, context, text);
  }

  static inline std::mutex s_mutex;
  static inline ToolkitMessages* s_pThis = nullptr;
  QtMessageHandler m_before;
  QStringList m_texts;
};

// Printing from the dialog once the server stopped answering there says why the print failed,
// that alone (nothing of the toolkit's on standard error), and no job reaches the server when it
// answers again. (Before, "Failed to print document." alone: the toolkit found no printer to
// begin the job on, and no reason was given; and then the toolkit's "QPainter::begin():
// Returned false" beside the reason.)
TEST_F(PrintDialogTest, ItsPrintSaysWhyWhereTheServerStoppedInTheDialog) {
  ASSERT_TRUE(m_server->AddQueue("Letter", TestPrintServer::Paper::Letter));
  const PrintServerTimeLimit limit;
  const ToolkitMessages toolkit;
  ScriptedUi ui;
  WhenDialogShows([&](QDialog& w) {
    m_server->Pause();
    ChoosePrinter(w, QStringLiteral("Letter"));
    EXPECT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
    Press(w, Qt::Key_Return);
  });
  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
  m_server->Resume();
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{kNoAnswerSaid, "Failed to print document.\n" + kNoAnswerSaid}));
  const QStringList painter = toolkit.Holding(QStringLiteral("QPainter"));
  EXPECT_TRUE(painter.isEmpty()) << painter.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// An open print dialog whose print server stopped and came back prints, File > Print's and the
// one of the preview's Print button: a printer chosen while the server was stopped (the dialog
// then said that it does not answer, and lost the printer), Print once it answers again prints
// on that printer, without another word. (Before, the relay refused every connection until the
// next print command asked the server again: the print failed as if the server did not answer,
// until the dialog was closed and opened anew.)
TEST_F(PrintDialogTest, ItsDialogPrintsOnceTheServerComesBack) {
  ASSERT_TRUE(m_server->AddQueue("Letter", TestPrintServer::Paper::Letter));
  const PrintServerTimeLimit limit;
  // Each dialog opens on the printer printed on before, and another is chosen.
  for (const bool bPreview : {false, true}) {
    SCOPED_TRACE(bPreview ? "the preview's print dialog" : "File > Print");
    ScriptedUi ui;
    bool bPrinted = false;
    const DialogAnswer stallThenPrint = [&](QDialog& w) {
      m_server->Pause();
      ChoosePrinter(w, bPreview ? QStringLiteral("A4") : QStringLiteral("Letter"));
      EXPECT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
      m_server->Resume();
      Press(w, Qt::Key_Return);
      bPrinted = !w.isVisible();
    };
    if (bPreview) {
      WhenDialogShows([&](QDialog& preview) {
        QAction* pPrint = PreviewPrintAction(preview);
        ASSERT_NE(pPrint, nullptr);
        WhenDialogShows(stallThenPrint);
        pPrint->trigger();  // returns when its print dialog is closed
        if (preview.isVisible()) preview.reject();
      });
    } else {
      WhenDialogShows(stallThenPrint);
    }
    EXPECT_TRUE(theApp.Commands().Execute(bPreview ? ID_FILE_PRINT_PREVIEW : ID_FILE_PRINT));
    EXPECT_TRUE(bPrinted);
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNoAnswerSaid});
  }
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].queue, "Letter");
  EXPECT_EQ(jobs[1].queue, "A4");
}

}  // namespace

namespace {

// A file holding `text` that the user running the tests may not write, in `folder`: of mode
// 0444 for an ordinary user; for root, who may write any file, on a small file system mounted
// read-only there (unmounted at the end). Its path is empty where none can be made (where root
// may mount none: a container that forbids it).
class UnwritableFile {
 public:
  UnwritableFile(const std::string& folder, const std::string& text) {
    const std::string file = folder + "/locked.pdf";
    if (::geteuid() != 0) {
      WriteText(file, text);
      if (::chmod(file.c_str(), 0444) == 0) m_path = file;
      return;
    }
    constexpr unsigned long kFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;
    if (::mount("tmpfs", folder.c_str(), "tmpfs", kFlags, "size=64k") != 0) return;
    m_mounted = folder;
    WriteText(file, text);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | kFlags, nullptr) == 0)
      m_path = file;
  }
  ~UnwritableFile() {
    if (!m_mounted.empty()) ::umount2(m_mounted.c_str(), MNT_DETACH);
  }
  UnwritableFile(const UnwritableFile&) = delete;
  UnwritableFile& operator=(const UnwritableFile&) = delete;
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path, m_mounted;
};

// Print to File checks its file in the print dialog before anything is written, as Qt's dialog
// does, however the dialog is accepted (one test for each way, so that the test programs' shards
// share them out): onto an existing PDF it asks, no keeps the dialog open and the file as it
// was, yes replaces it; onto a folder and onto a file that may not be written it says so and
// keeps the dialog open, nothing written. (Before, the print server's guard had taken the
// dialog's acceptance over: the PDF was replaced without a word, and a folder or a file that
// may not be written failed only after the dialog, "Failed to print document." and the reason.)
void PrintDialogTest::CheckPrintToFileBeforeItPrints(Acceptance way) {
  const std::string pdf = TempPath("older.pdf"), folder = TempPath("folder.pdf");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string lockedFolder = TempPath("locked");
  ASSERT_TRUE(std::filesystem::create_directory(lockedFolder));
  const UnwritableFile locked(lockedFolder, "a PDF of another's");
  const auto exists = [](const std::string& file) {
    return file + " already exists.\nDo you want to overwrite it?";
  };
  struct Case {
    const char* label;
    std::string file;
    QMessageBox::StandardButton answer;
    std::string said;  // by Qt's dialog
    bool bPrinted;
  };
  std::vector<Case> cases = {
      {"an existing PDF, no", pdf, QMessageBox::No, exists(pdf), false},
      {"an existing PDF, yes", pdf, QMessageBox::Yes, exists(pdf), true},
      {"a folder", folder, QMessageBox::Ok,
       folder + " is a directory.\nPlease choose a different file name.", false}};
  if (!locked.Path().empty())
    cases.push_back({"a file that may not be written", locked.Path(), QMessageBox::Ok,
                     "File " + locked.Path() +
                         " is not writable.\nPlease choose a different "
                         "file name.",
                     false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteText(pdf, "an older PDF");
    std::string said;
    bool bOpen = false;
    const auto drive = [&](QDialog& w) {
      ChoosePrintToFile(w, QString::fromStdString(c.file));
      WhenDialogShows([&](QDialog& box) { said = AnswerMessageBox(box, c.answer); });
      auto* pButtons = w.findChild<QDialogButtonBox*>();
      ASSERT_NE(pButtons, nullptr);
      if (way == Acceptance::Click)
        QTest::mouseClick(pButtons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      else
        Press(w, Qt::Key_Return);
      bOpen = w.isVisible();
      if (bOpen) w.reject();  // kept open by the check
    };
    if (way == Acceptance::Preview)
      PrintFromPreview(drive);
    else
      Run(ID_FILE_PRINT, drive);
    EXPECT_EQ(said, c.said);
    EXPECT_EQ(bOpen, !c.bPrinted);
    if (c.file == pdf && c.bPrinted) {
      EXPECT_EQ(SheetCount(pdf), 5);
    } else if (c.file == pdf) {
      EXPECT_TRUE(ReadText(pdf) == "an older PDF") << "replaced";
    }
  }
  EXPECT_TRUE(FolderEntries(folder).empty());
  if (!locked.Path().empty()) {
    EXPECT_TRUE(ReadText(locked.Path()) == "a PDF of another's") << "replaced";
  }
  EXPECT_EQ(m_server->JobsTaken(), 0);
  if (locked.Path().empty())
    GTEST_SKIP() << "no file that may not be written: root may mount no file system here";
}

TEST_F(PrintDialogTest, PrintToFileChecksItsFileBeforeItPrintsOnItsPrintButton) {
  CheckPrintToFileBeforeItPrints(Acceptance::Click);
}

TEST_F(PrintDialogTest, PrintToFileChecksItsFileBeforeItPrintsOnEnter) {
  CheckPrintToFileBeforeItPrints(Acceptance::Enter);
}

TEST_F(PrintDialogTest, PrintToFileChecksItsFileBeforeItPrintsInThePreviewsPrint) {
  CheckPrintToFileBeforeItPrints(Acceptance::Preview);
}

}  // namespace
