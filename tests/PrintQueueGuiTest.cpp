// Printing to real print queues, on a print server of the test's own (support/PrintServer.h):
// from the command line (the program run as the user runs it) and through Qt's print dialog, as
// a user prints. A queue that refuses the job, a printer that does not exist and no default
// printer each say so, and nothing reaches a printer; the command line prints on the printer's
// own paper; each print starts at all pages in one copy; Print to File gives every PDF of a
// session one layout. Skipped where no print server (cupsd) is installed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/PageViewWidget.h"
#include "support/AppGuiFixture.h"
#include "support/CylinderTestSupport.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/PrintServer.h"
#include "support/QtFileDialogs.h"
#include "support/ScriptedUi.h"

namespace {

using Paper = TestPrintServer::Paper;

// What a poppler tool says of a file (pdfinfo, or pdftotext -bbox for the words' places).
std::string PopplerOf(const QString& tool, const QStringList& args) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(tool), args);
  p.waitForFinished(60000);
  return p.readAllStandardOutput().toStdString();
}

// The paper of a PDF's first page, as pdfinfo names it ("612 x 792 pts (letter)").
std::string PaperOf(const std::string& pdf) {
  const std::string info = PopplerOf(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  const std::size_t at = info.find("Page size:");
  if (at == std::string::npos) return "(no page size) " + info;
  const std::size_t from = info.find_first_not_of(' ', at + 10);
  return info.substr(from, info.find('\n', from) - from);
}

int PagesOf(const std::string& pdf) {
  const std::string info = PopplerOf(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

constexpr const char* kLetter = "612 x 792 pts (letter)";
constexpr const char* kA4 = "595 x 842 pts (A4)";

// ---- the command line ------------------------------------------------------------------------

struct Ended {
  int nStatus;
  std::string errors;
};

// The program run as `Quelix2E args...` for each of `args`, side by side, with a profile of its
// own, until each ends.
std::vector<Ended> RunPrograms(const TempFolder& home, const std::vector<QStringList>& args) {
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../Quelix2E");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.File("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.File("data")));
  std::vector<std::unique_ptr<QProcess>> children;
  for (const QStringList& a : args) {
    children.push_back(std::make_unique<QProcess>());
    children.back()->setProcessEnvironment(env);
    children.back()->start(program, a);
  }
  std::vector<Ended> ended;
  for (const auto& child : children) {
    if (!child->waitForFinished(120000)) {
      child->kill();
      child->waitForFinished();
      ended.push_back({-1, "the program did not end"});
      continue;
    }
    ended.push_back({child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1,
                     QString::fromLocal8Bit(child->readAllStandardError()).toStdString()});
  }
  return ended;
}

// "-pt FILE PRINTER" and "-p FILE" (the default printer): a queue that refuses jobs, a printer
// that does not exist and no default printer end with a status other than 0 and the reason on
// standard error, and no job reaches the server; a Letter queue gets Letter pages and an A4
// queue A4, each its own paper, from either switch, and nothing is said. The runs under one
// default printer run side by side (each start of the program pauses two seconds for its splash
// window, printing or not).
TEST(PrintQueueProgram, PrintsOnTheQueuesPaperOrSaysWhyNot) {
  TestPrintServer server;
  if (!server.Missing().empty()) GTEST_SKIP() << server.Missing();
  ASSERT_TRUE(server.AddQueue("Letter", Paper::Letter));
  ASSERT_TRUE(server.AddQueue("A4", Paper::A4));
  ASSERT_TRUE(server.AddQueue("Refusing", Paper::A4, false));
  const TempFolder home;
  const std::string path = home.File("rotor.qlx");
  std::filesystem::copy_file(SeedDocumentFolder() / "type1-circle.qlx", path);
  const QString doc = QString::fromStdString(path);
  const QString p = QStringLiteral("-p"), pt = QStringLiteral("-pt");

  struct Case {
    const char* label;
    std::string defaultPrinter;  // set before (none: empty)
    QStringList args;
    std::string reason;  // on standard error after "Failed to print document." (none: printed)
  };
  const Case cases[] = {
      {"-p, no default printer", "", {p, doc}, "No default printer is set."},
      {"-pt, a printer that does not exist",
       "",
       {pt, doc, QStringLiteral("Nowhere")},
       "The printer \"Nowhere\" does not exist."},
      {"-pt, a queue that refuses jobs",
       "",
       {pt, doc, QStringLiteral("Refusing")},
       "The printer \"Refusing\" does not accept jobs."},
      {"-pt, a Letter queue", "", {pt, doc, QStringLiteral("Letter")}, ""},
      {"-pt, an A4 queue", "", {pt, doc, QStringLiteral("A4")}, ""},
      {"-p, the default queue refuses jobs",
       "Refusing",
       {p, doc},
       "The printer \"Refusing\" does not accept jobs."},
      {"-p, a Letter queue the default", "Letter", {p, doc}, ""},
      {"-p, an A4 queue the default", "A4", {p, doc}, ""},
  };
  for (const std::string defaultPrinter : {"", "Refusing", "Letter", "A4"}) {
    if (!defaultPrinter.empty()) {
      ASSERT_TRUE(server.SetDefault(defaultPrinter));
    }
    std::vector<const Case*> runs;
    std::vector<QStringList> args;
    for (const Case& c : cases)
      if (c.defaultPrinter == defaultPrinter) {
        runs.push_back(&c);
        args.push_back(c.args);
      }
    const std::vector<Ended> ended = RunPrograms(home, args);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      SCOPED_TRACE(runs[i]->label);
      const bool bRefused = !runs[i]->reason.empty();
      EXPECT_EQ(ended[i].nStatus, bRefused ? 1 : 0);
      EXPECT_EQ(ended[i].errors,
                bRefused ? "Failed to print document.\n" + runs[i]->reason + "\n" : std::string());
    }
  }
  // Two jobs reached each accepting queue, each on that queue's paper.
  std::map<std::string, std::vector<std::string>> papers;
  for (const TestPrintServer::KeptJob& job : server.KeptJobs())
    papers[job.queue].push_back(PaperOf(job.file));
  using Papers = std::vector<std::string>;
  EXPECT_EQ(papers, (std::map<std::string, Papers>{{"A4", Papers{kA4, kA4}},
                                                   {"Letter", Papers{kLetter, kLetter}}}));
}

// ---- the print dialog ------------------------------------------------------------------------

// The running program with a computed four-pole ring listed on five printed pages, and a print
// server of the test's own.
class PrintQueueTest : public AppFileTest {
 protected:
  void SetUp() override {
    AppFileTest::SetUp();
    m_server.emplace(ServerSettings());
    if (!m_server->Missing().empty()) GTEST_SKIP() << m_server->Missing();
    Start();
    PutListedRing(*m_pDoc);
    theApp.OnPageCommand(1);
  }

  // File > Print, `drive` doing in Qt's print dialog what the user does there before Enter; the
  // messages shown after.
  std::vector<CString> Print(std::function<void(QDialog&)> drive) {
    ScriptedUi ui;
    bool bShown = false;
    WhenDialogShows([&](QDialog& w) {
      bShown = true;
      drive(w);
      Press(w, Qt::Key_Return);
    });
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
    EXPECT_TRUE(bShown);
    return ui.MessageTexts();
  }

  // More lines of the server's configuration (cupsd.conf).
  virtual std::string ServerSettings() const { return {}; }

  std::optional<TestPrintServer> m_server;
};

// The printer chosen in the print dialog's list, by typing its name there.
void ChoosePrinter(QDialog& w, const QString& name) {
  auto* pPrinters = w.findChild<QComboBox*>(QStringLiteral("printers"));
  ASSERT_NE(pPrinters, nullptr);
  pPrinters->setFocus();
  QTest::keyClicks(pPrinters, name);
  ASSERT_EQ(pPrinters->currentText(), name);
}

// A field of the print dialog's options, which its Options button unfolds.
template <class Field>
Field* OptionOf(QDialog& w, const char* name) {
  auto* pField = w.findChild<Field*>(QString::fromLatin1(name));
  if (pField == nullptr) {
    ADD_FAILURE() << "no " << name << " in the print dialog";
    return nullptr;
  }
  if (!pField->isVisible())
    for (QPushButton* pButton : w.findChildren<QPushButton*>())
      if (pButton->text().contains(QStringLiteral("Options")) && pButton->isVisible())
        pButton->click();
  EXPECT_TRUE(pField->isVisible()) << name;
  return pField;
}

// A number typed into a field of the print dialog's options, over what it held.
void TypeInto(QDialog& w, const char* name, int n) {
  QSpinBox* pField = OptionOf<QSpinBox>(w, name);
  if (pField == nullptr) return;
  pField->setFocus();
  pField->selectAll();
  QTest::keyClicks(pField, QString::number(n));
  EXPECT_EQ(pField->value(), n) << name;
}

// Pages `from` to `to` in `copies` copies, as a user sets them in the print dialog's options.
void PagesAndCopies(QDialog& w, int from, int to, int copies) {
  if (QRadioButton* pRange = OptionOf<QRadioButton>(w, "printRange"))
    QTest::mouseClick(pRange, Qt::LeftButton);
  TypeInto(w, "to", to);
  TypeInto(w, "from", from);
  TypeInto(w, "copies", copies);
}

// Print to File (PDF) chosen in the print dialog where the print system has a printer: two
// prints in one session lay the page out alike, every word where it was, as without a printer.
// (Before, the first PDF of a session had its rows 12.2 pt apart, every later one 11.3 pt.)
TEST_F(PrintQueueTest, EveryPrintToPdfOfASessionHasOneLayout) {
  ASSERT_TRUE(m_server->AddQueue("Letter", Paper::Letter));
  ASSERT_TRUE(m_server->SetDefault("Letter"));
  std::vector<std::string> words;
  for (const char* name : {"first.pdf", "second.pdf", "third.pdf"}) {
    SCOPED_TRACE(name);
    const QString pdf = QString::fromStdString(TempPath(name));
    EXPECT_TRUE(Print([&](QDialog& w) { ChoosePrintToFile(w, pdf); }).empty());
    const std::string boxes =
        PopplerOf(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                                QStringLiteral("1"), pdf, QStringLiteral("-")});
    words.push_back(boxes.substr(std::min(boxes.size(), boxes.find("<doc>"))));  // not its date
    EXPECT_NE(words.back().find(">VX-QUELIX</word>"), std::string::npos) << boxes;
  }
  EXPECT_EQ(words[0], words[1]);
  EXPECT_EQ(words[0], words[2]);
  EXPECT_EQ(m_server->JobsTaken(), 0);
}

// File > Print to a queue that refuses jobs says so in a message box, and nothing reaches it.
TEST_F(PrintQueueTest, APrintToAQueueThatRefusesJobsSaysSo) {
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->AddQueue("Refusing", Paper::A4, false));
  EXPECT_EQ(Print([](QDialog& w) { ChoosePrinter(w, QStringLiteral("Refusing")); }),
            std::vector<CString>{
                "Failed to print document.\nThe printer \"Refusing\" does not accept jobs."});
  EXPECT_EQ(m_server->JobsTaken(), 0);
  EXPECT_TRUE(m_server->KeptJobs().empty());
}

// A server that takes one copy of a job at most.
class PrintQueueOneCopyTest : public PrintQueueTest {
 protected:
  std::string ServerSettings() const override { return "MaxCopies 1\n"; }
};

// A job the server refuses as it comes (here: two copies where it takes one) says so in a
// message box with the server's reason, and nothing reaches the printer.
TEST_F(PrintQueueOneCopyTest, AJobTheServerRefusesSaysWhy) {
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  const std::vector<CString> messages = Print([](QDialog& w) {
    ChoosePrinter(w, QStringLiteral("A4"));
    PagesAndCopies(w, 1, 5, 2);
  });
  ASSERT_EQ(messages.size(), 1u);
  const std::string text = messages.front();
  EXPECT_EQ(text.rfind("Failed to print document.\nThe printer \"A4\" refused the job: ", 0), 0u)
      << text;
  EXPECT_GT(text.size(), 60u) << text;  // the server's reason follows
  EXPECT_EQ(m_server->JobsTaken(), 0);
  EXPECT_TRUE(m_server->KeptJobs().empty());
}

// After a print of pages 2 to 3 in 2 copies, the next print starts at all pages in one copy, on
// the printer chosen before: the second job holds all five pages of the listing.
TEST_F(PrintQueueTest, EachPrintStartsAtAllPagesInOneCopy) {
  ASSERT_TRUE(m_server->AddQueue("Letter", Paper::Letter));
  ASSERT_TRUE(m_server->AddQueue("A4", Paper::A4));
  ASSERT_TRUE(m_server->SetDefault("Letter"));
  EXPECT_TRUE(Print([](QDialog& w) {
                ChoosePrinter(w, QStringLiteral("A4"));
                PagesAndCopies(w, 2, 3, 2);
              }).empty());
  bool bAllPages = false;
  int nCopies = 0;
  QString printer;
  EXPECT_TRUE(Print([&](QDialog& w) {
                if (auto* pAll = OptionOf<QRadioButton>(w, "printAll"))
                  bAllPages = pAll->isChecked();
                if (auto* pCopies = OptionOf<QSpinBox>(w, "copies")) nCopies = pCopies->value();
                printer = w.findChild<QComboBox*>(QStringLiteral("printers"))->currentText();
              }).empty());
  EXPECT_TRUE(bAllPages);
  EXPECT_EQ(nCopies, 1);
  EXPECT_EQ(printer, QStringLiteral("A4"));
  const std::vector<TestPrintServer::KeptJob> jobs = m_server->KeptJobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(PagesOf(jobs[0].file), 2);
  EXPECT_EQ(PagesOf(jobs[1].file), 5);
  EXPECT_EQ(jobs[1].queue, "A4");
}

}  // namespace
