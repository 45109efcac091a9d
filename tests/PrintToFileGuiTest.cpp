// Print to File (PDF) on a disk that runs full, in the running program: the PDF is written
// beside the file named and takes its place only when whole, so a failed write says "Failed to
// print document." with the system's reason, as a save says it, and leaves no truncated file,
// and an existing PDF as it was. The disk runs full through the file-size limit, whose refused
// writes the PDF meets as it meets a full disk's ("File too large"), and for real on a small file
// system where one can be mounted (as root: "No space left on device"). The PDF is kept where and
// as it is: through links, with a second name, under the longest path, and where the path led
// when the print began, though a link in it turns meanwhile, and where /proc is not mounted. It
// bears the document's title.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/PageViewWidget.h"
#include "app/PrintFile.h"
#include "support/AppGuiFixture.h"
#include "support/CylinderTestSupport.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/PrintServer.h"
#include "support/QtFileDialogs.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedUi.h"
#include "support/WithoutProc.h"

namespace {

// The message of a print to a file whose write the system refused with `error`.
std::vector<CString> Refused(int error) {
  return {"Failed to print document.\n" + SystemReasonShown(error)};
}
constexpr qint64 k28KiB = 28 * 1024;

QByteArray Bytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the program's check finds `bytes` a whole PDF, fed to it in pieces of `nPiece` bytes
// as they come out of the printer's pipe (0: at once).
bool FedWhole(const QByteArray& bytes, qsizetype nPiece = 0) {
  PdfWholeCheck check;
  const qsizetype nStep = nPiece > 0 ? nPiece : std::max<qsizetype>(bytes.size(), 1);
  for (qsizetype at = 0; at < bytes.size(); at += nStep) {
    const qsizetype n = std::min(nStep, bytes.size() - at);
    check.Feed(bytes.constData() + at, static_cast<std::size_t>(n));
  }
  return check.Whole();
}
bool PdfIsWhole(const std::string& path) { return FedWhole(Bytes(path)); }

void PutBytes(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The names in a folder, hidden ones too, in order.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const QString& name :
       QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System))
    names.push_back(name.toStdString());
  return names;
}
using Names = std::vector<std::string>;

// What a poppler tool (pdftotext, pdfinfo) reads from a PDF; empty without poppler.
std::string Poppler(const char* tool, const std::string& path) {
  const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
  if (program.isEmpty()) return {};
  QProcess p;
  QStringList args{QString::fromStdString(path)};
  if (program.endsWith(QStringLiteral("pdftotext"))) args << QStringLiteral("-");  // to the output
  p.start(program, args);
  p.waitForFinished(30000);
  return p.readAllStandardOutput().toStdString();
}

class PrintToFileTest : public AppFileTest {
 protected:
  void SetUp() override {
    AppFileTest::SetUp();
    Start();
    PutListedRing(*m_pDoc);
    theApp.OnPageCommand(1);
  }
  // File Print with "Print to File (PDF)", `pdf` and the orientation chosen in the print
  // dialog, as the user does it; the messages shown, but for the first File Print's first,
  // which says that no print server can be reached (none runs here).
  std::vector<CString> PrintTo(const std::string& pdf,
                               QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    ScriptedUi ui;
    PagePrinting::s_answerPrintDialog = [pdf, orientation](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf));
      printer.setPageOrientation(orientation);
      return true;
    };
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
    PagePrinting::s_answerPrintDialog = nullptr;
    std::vector<CString> messages = ui.MessageTexts();
    const bool bSaid = !messages.empty() && messages.front() == kNoPrintServerSaid;
    if (bSaid != m_bFirstPrint) {
      ADD_FAILURE() << "File Print did not say at the first print alone that no print server "
                       "can be reached";
      return messages;
    }
    m_bFirstPrint = false;
    return {messages.begin() + (bSaid ? 1 : 0), messages.end()};
  }
  bool m_bFirstPrint = true;
  // Printed with room: no message, and the PDF whole, on A4 paper as chosen, its five pages'
  // footers there to read.
  QByteArray WholePdf(const std::string& pdf,
                      QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    const std::vector<CString> messages = PrintTo(pdf, orientation);
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(PdfIsWhole(pdf));
    const QByteArray bytes = Bytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), k28KiB);
    const std::string text = Poppler("pdftotext", pdf);
    if (!text.empty()) {
      std::size_t nFooters = 0;
      for (std::size_t at = text.find("VX-QUELIX 3.3"); at != std::string::npos;
           at = text.find("VX-QUELIX 3.3", at + 1))
        ++nFooters;
      EXPECT_EQ(nFooters, 5u) << text;
      const std::string info = Poppler("pdfinfo", pdf);
      EXPECT_NE(info.find(orientation == QPageLayout::Portrait ? "595 x 842 pts (A4)"
                                                               : "842 x 595 pts (A4)"),
                std::string::npos)
          << info;
    }
    return bytes;
  }
};

// Through the file-size limit (ulimit -f): a PDF that may grow to 28 KiB, to none, or to all
// but its last byte, new and over an existing PDF; and an existing PDF without write permission.
// Each time the message (for the PDF without write permission with the system's reason), no
// file but the existing one, that one byte for byte as it was, and nothing beside it. With room
// the PDF is whole, before and after.
TEST_F(PrintToFileTest, AFullDiskLeavesNoTruncatedFileAndTheExistingPdfAsItWas) {
  const std::string first = TempPath("first.pdf");
  const QByteArray whole = WholePdf(first);
  const qint64 nWhole = whole.size();
  struct Case {
    const char* label;
    std::optional<qint64> limit;  // the file-size limit; none: no limit
    bool bExisting;               // over an existing PDF
    mode_t mode;                  // of the existing PDF
  };
  const Case cases[] = {
      {"28 KiB", k28KiB, false, 0},
      {"none", 0, false, 0},
      {"all but the last byte", nWhole - 1, false, 0},
      {"over an existing PDF, 28 KiB", k28KiB, true, 0644},
      {"over an existing PDF, none", 0, true, 0644},
      {"over a read-only PDF, with room", std::nullopt, true, 0444},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string folder = TempPath(("case" + std::to_string(++n)).c_str());
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string pdf = folder + "/rotor.pdf";
    if (c.bExisting) {
      PutBytes(pdf, whole);
      ASSERT_EQ(::chmod(pdf.c_str(), c.mode), 0);
    }
    std::vector<CString> messages;
    if (c.limit) {
      ScopedFileSizeLimit limit(static_cast<rlim_t>(*c.limit));
      messages = PrintTo(pdf);
    } else {
      messages = PrintTo(pdf);
    }
    // A PDF the replacement refuses, and one the file-size limit cut short, says why.
    EXPECT_EQ(messages, Refused(c.mode == 0444 ? EACCES : EFBIG));
    EXPECT_EQ(Entries(folder), c.bExisting ? Names{"rotor.pdf"} : Names{});
    if (c.bExisting) {
      EXPECT_TRUE(Bytes(pdf) == whole);
    }
  }
  // With room again, over the first PDF, across the sheet: whole, and nothing left beside it.
  const QByteArray again = WholePdf(first, QPageLayout::Landscape);
  EXPECT_GT(again.size(), k28KiB);
  EXPECT_EQ(Entries(TempPath("")), Names{"first.pdf"});
}

// The print preview's Print button prints through the same printer, into the PDF last printed:
// where it cannot grow, it says so and the existing PDF stays as it was; with room it is whole.
TEST_F(PrintToFileTest, PrintFromThePreviewKeepsThePdfOnAFullDisk) {
  const std::string pdf = TempPath("rotor.pdf");
  const QByteArray whole = WholePdf(pdf);
  auto* pWidget = dynamic_cast<PageViewWidget*>(PageWidget());
  ASSERT_NE(pWidget, nullptr);
  for (const bool bFull : {true, false}) {
    SCOPED_TRACE(bFull ? "full" : "room");
    ScriptedUi ui;
    bool bPrinted = false;
    WhenDialogShows([&](QDialog& preview) {
      QAction* pPrint = PreviewPrintAction(preview);
      ASSERT_NE(pPrint, nullptr);
      WhenDialogShows([&](QDialog& w) {
        ASSERT_NE(qobject_cast<QPrintDialog*>(&w), nullptr);
        ChoosePrintToFile(w);
        bPrinted = true;
        w.accept();
      });
      std::optional<ScopedFileSizeLimit> limit;
      if (bFull) limit.emplace(static_cast<rlim_t>(k28KiB));
      pPrint->trigger();
    });
    pWidget->Printing().OnFilePrintPreview();
    EXPECT_TRUE(bPrinted);
    EXPECT_EQ(ui.MessageTexts(), bFull ? Refused(EFBIG) : std::vector<CString>{});
    if (bFull) {
      EXPECT_TRUE(Bytes(pdf) == whole);
    } else {
      EXPECT_TRUE(PdfIsWhole(pdf));
      EXPECT_GT(Bytes(pdf).size(), k28KiB);
    }
    EXPECT_EQ(Entries(TempPath("")), Names{"rotor.pdf"});
  }
}

// A small file system (tmpfs) that runs full for real: 28 KiB free, none free, and an existing
// PDF on it with 28 KiB and none free, each said "No space left on device", in a German session
// "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"; then with room the PDF is whole there.
// Skipped where no file system can be mounted (not root, or a container that forbids it).
TEST_F(PrintToFileTest, OnASmallFileSystemThatRunsFull) {
  const std::string fs = TempPath("fs");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(fs)));
  if (::mount("tmpfs", fs.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=256k") != 0)
    GTEST_SKIP() << "no file system can be mounted here (" << std::strerror(errno)
                 << "); the file-size limit shows the same";
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{fs};
  const auto freeBytes = [&] {
    struct statvfs st {};
    return ::statvfs(fs.c_str(), &st) == 0
               ? static_cast<qint64>(st.f_bavail) * static_cast<qint64>(st.f_frsize)
               : -1;
  };
  const std::string pdf = fs + "/rotor.pdf";
  const std::string filler = fs + "/filler";
  const QByteArray whole = WholePdf(pdf);
  ASSERT_TRUE(QFile::remove(QString::fromStdString(pdf)));
  const std::string noSpace = "Failed to print document.\n" + SystemReasonShown(ENOSPC);
  const std::string german =
      "Failed to print document.\nAuf dem Ger\xC3\xA4t ist kein Speicherplatz mehr "
      "verf\xC3\xBCgbar";
  struct Case {
    const char* label;
    qint64 nFree;
    bool bExisting;
    const char* locale;  // the session's (nullptr: the test's)
    std::string message;
  };
  const Case cases[] = {{"28 KiB free", k28KiB, false, nullptr, noSpace},
                        {"none free", 0, false, nullptr, noSpace},
                        {"an existing PDF, 28 KiB free", k28KiB, true, nullptr, noSpace},
                        {"an existing PDF, none free", 0, true, nullptr, noSpace},
                        {"in a German session", k28KiB, true, "de_DE.UTF-8", german}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::optional<ScopedLocale> locale;
    if (c.locale != nullptr && !locale.emplace(c.locale).IsSet()) continue;  // not on the system
    for (const std::string& name : Entries(fs))
      QFile::remove(QString::fromStdString(fs + "/" + name));
    if (c.bExisting) PutBytes(pdf, whole);
    PutBytes(filler, QByteArray(freeBytes() - c.nFree, 'x'));
    ASSERT_EQ(freeBytes(), c.nFree);
    EXPECT_EQ(PrintTo(pdf), std::vector<CString>{c.message});
    EXPECT_EQ(Entries(fs), c.bExisting ? (Names{"filler", "rotor.pdf"}) : Names{"filler"});
    if (c.bExisting) {
      EXPECT_TRUE(Bytes(pdf) == whole);
    }
    EXPECT_EQ(freeBytes(), c.nFree);
  }
  // Room again: over the existing PDF, whole.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(filler)));
  EXPECT_EQ(WholePdf(pdf).size(), whole.size());
  EXPECT_EQ(Entries(fs), Names{"rotor.pdf"});
}

// Print to File keeps the PDF where and as it is, as a save keeps a document: through links it
// writes the file the system opens for the name (a link's target taken from the link's folder),
// the links and a PDF of the same name elsewhere untouched; a PDF with a second name (a hard link)
// is written in place and shows the print under both, or, on a full disk, its old content under
// both, nothing left beside it; a PDF whose path is 4,090 bytes long is written whole.
TEST_F(PrintToFileTest, ThePdfStaysWhereAndAsItIs) {
  const std::string w = TempPath("w");
  for (const char* f : {"w/real/deep/proj", "w/real/deep/data", "w/data"})
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(TempPath(f))));
  ASSERT_EQ(::symlink("real/deep/proj", (w + "/link").c_str()), 0);
  ASSERT_EQ(::symlink("../data/rotor.pdf", (w + "/real/deep/proj/rotor.pdf").c_str()), 0);
  PutBytes(w + "/data/rotor.pdf", "unrelated");
  const QByteArray whole = WholePdf(w + "/link/rotor.pdf");
  EXPECT_TRUE(Bytes(w + "/real/deep/data/rotor.pdf") == whole);
  EXPECT_TRUE(Bytes(w + "/data/rotor.pdf") == "unrelated");
  EXPECT_EQ(std::filesystem::read_symlink(w + "/link"), "real/deep/proj");
  EXPECT_EQ(std::filesystem::read_symlink(w + "/real/deep/proj/rotor.pdf"), "../data/rotor.pdf");
  EXPECT_EQ(Entries(w + "/real/deep/data"), Names{"rotor.pdf"});

  const std::string folder = TempPath("linked");
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
  const std::string pdf = folder + "/rotor.pdf", second = folder + "/second.pdf";
  PutBytes(pdf, "old");
  ASSERT_EQ(::link(pdf.c_str(), second.c_str()), 0);
  {
    ScopedFileSizeLimit limit(static_cast<rlim_t>(k28KiB));
    EXPECT_EQ(PrintTo(pdf), Refused(EFBIG));
  }
  EXPECT_TRUE(Bytes(pdf) == "old");
  EXPECT_TRUE(Bytes(second) == "old");
  EXPECT_EQ(Entries(folder), (Names{"rotor.pdf", "second.pdf"}));
  EXPECT_GT(WholePdf(pdf).size(), k28KiB);
  EXPECT_TRUE(Bytes(second) == Bytes(pdf));
  struct stat st {};
  ASSERT_EQ(::stat(second.c_str(), &st), 0);
  EXPECT_EQ(st.st_nlink, 2u);
  EXPECT_EQ(Entries(folder), (Names{"rotor.pdf", "second.pdf"}));

  const std::string longest = PathOfLength(TempPath("long"), 4090, "rotor.pdf");
  ASSERT_EQ(longest.size(), 4090u);
  WholePdf(longest);
}

// Print to File looks the PDF's path up once, and the printer writes what that lookup found:
// where a link in the path is turned to another folder during the print (after the PDF's file
// is made, after the printer has opened it, after the pages, after the printer has ended the
// job), the whole PDF arrives where the path led first, over an earlier PDF there (one with a
// second name too, which is written in place), and nothing lands in the other folder.
TEST_F(PrintToFileTest, ALinkTurnedDuringThePrintLeavesThePdfWhereThePathLedFirst) {
  const std::string w = TempPath("turn");
  for (const char* f : {"turn/first", "turn/other"})
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(TempPath(f))));
  const std::string link = w + "/link", pdf = w + "/link/rotor.pdf";
  const std::string first = w + "/first/rotor.pdf", second = w + "/first/second.pdf";
  enum Moment { kMade, kOpened, kPainted, kEnded };
  enum Earlier { kNone, kPdf, kPdfWithASecondName };
  for (const Moment moment : {kMade, kOpened, kPainted, kEnded}) {
    for (const Earlier earlier : {kNone, kPdf, kPdfWithASecondName}) {
      SCOPED_TRACE(testing::Message()
                   << "link turned at step " << moment << ", earlier PDF " << earlier);
      for (const std::string& folder : {w + "/first", w + "/other"})
        for (const std::string& name : Entries(folder))
          QFile::remove(QString::fromStdString(folder + "/" + name));
      std::filesystem::remove(link);
      ASSERT_EQ(::symlink("first", link.c_str()), 0);
      if (earlier != kNone) PutBytes(first, "earlier PDF");
      if (earlier == kPdfWithASecondName) {
        ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
      }
      const auto turnAt = [&](Moment now) {
        if (now != moment) return;
        std::filesystem::remove(link);
        ASSERT_EQ(::symlink("other", link.c_str()), 0);
      };
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf));
      {
        PrintFileReplacement file(printer, FilePath(pdf));
        ASSERT_TRUE(file.Ready());
        turnAt(kMade);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        turnAt(kOpened);
        for (int nPage = 1; nPage <= 3; ++nPage) {
          if (nPage > 1) {
            ASSERT_TRUE(printer.newPage());
          }
          painter.drawText(QPointF(500, 500), QStringLiteral("page %1").arg(nPage));
        }
        turnAt(kPainted);
        ASSERT_TRUE(painter.end());
        turnAt(kEnded);
        EXPECT_TRUE(file.Commit());
      }
      EXPECT_EQ(printer.outputFileName(), QString::fromStdString(pdf));
      EXPECT_TRUE(PdfIsWhole(first));
      EXPECT_TRUE(Bytes(first).startsWith("%PDF-"));
      if (earlier == kPdfWithASecondName) {
        EXPECT_TRUE(Bytes(second) == Bytes(first));
      }
      EXPECT_EQ(Entries(w + "/first"), earlier == kPdfWithASecondName
                                           ? (Names{"rotor.pdf", "second.pdf"})
                                           : Names{"rotor.pdf"});
      EXPECT_EQ(Entries(w + "/other"), Names{});
    }
  }
}

// The pages of `widget` printed to the PDF file `pdf` by its print loop: "printed", or "failed: "
// and the reason.
std::string PrintedTo(PageViewWidget& widget, const std::string& pdf) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  CMessageText reason;
  return widget.Printing().PrintPages(printer, &reason) == PagePrinting::Job::Printed
             ? "printed"
             : "failed: " + reason.Utf8();
}

// Where /proc is not mounted (a chroot, a sandbox), the printer cannot open its pipe by the
// name /proc gives its end: it writes into a FIFO of the program's own instead. A new PDF, one
// over an earlier PDF and one over a PDF with a second name (written in place, its file open for
// writing alone) are whole, pdftotext reads their pages, and nothing is left beside them or in
// the temporary folder; where the PDF cannot grow (the file-size limit), the print says why and
// the earlier PDF stays as it was. The print loop of File Print and -p, in a child process in a
// mount namespace whose /proc is an empty folder.
TEST_F(PrintToFileTest, WithoutProcThePdfIsWrittenWhole) {
  auto* pWidget = dynamic_cast<PageViewWidget*>(PageWidget());
  ASSERT_NE(pWidget, nullptr);
  const std::string folder = TempPath("pdf"), tmp = TempPath("tmp");
  for (const std::string& f : {folder, tmp}) ASSERT_TRUE(QDir().mkpath(QString::fromStdString(f)));
  const std::string pdf = folder + "/rotor.pdf", second = folder + "/second.pdf";
  struct Case {
    const char* label;
    bool bEarlier;     // over an earlier PDF
    bool bSecondName;  // which has a second name
    bool bFull;        // where it cannot grow beyond 28 KiB
  };
  const Case cases[] = {{"a new PDF", false, false, false},
                        {"over an earlier PDF", true, false, false},
                        {"over a PDF with a second name", true, true, false},
                        {"over an earlier PDF, where it cannot grow", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const std::string& name : Entries(folder))
      QFile::remove(QString::fromStdString(folder + "/" + name));
    if (c.bEarlier) PutBytes(pdf, "earlier PDF");
    if (c.bSecondName) {
      ASSERT_EQ(::link(pdf.c_str(), second.c_str()), 0);
    }
    std::string whyNot;
    const std::optional<std::string> said = TextWithoutProc(
        [&] {
          ::setenv("TMPDIR", tmp.c_str(), 1);
          std::optional<ScopedFileSizeLimit> limit;
          if (c.bFull) limit.emplace(static_cast<rlim_t>(k28KiB));
          return PrintedTo(*pWidget, pdf);
        },
        whyNot);
    if (!whyNot.empty()) GTEST_SKIP() << whyNot;
    ASSERT_TRUE(said.has_value());
    EXPECT_EQ(*said, c.bFull ? "failed: " + SystemReasonShown(EFBIG) : "printed");
    if (c.bFull) {
      EXPECT_TRUE(Bytes(pdf) == "earlier PDF");
    } else {
      EXPECT_TRUE(PdfIsWhole(pdf));
      const std::string text = Poppler("pdftotext", pdf);
      EXPECT_NE(text.find("VX-QUELIX 3.3"), std::string::npos) << text;
    }
    if (c.bSecondName) {
      EXPECT_TRUE(Bytes(second) == Bytes(pdf));
    }
    EXPECT_EQ(Entries(folder),
              c.bSecondName ? (Names{"rotor.pdf", "second.pdf"}) : Names{"rotor.pdf"});
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
  }
}

// Where /proc is not mounted and no place counts for Print to File's private folder (another
// user's private /tmp, his /tmp the temporary folder, no runtime folder), the print fails and says
// that no private folder could be made and where the program looked, and no PDF is left. (Before,
// "Permission denied" alone, in the user's language.) As root, who alone can give /tmp to
// another user.
TEST_F(PrintToFileTest, WithoutProcOrAPlaceThePrintSaysWhereItLooked) {
  auto* pWidget = dynamic_cast<PageViewWidget*>(PageWidget());
  ASSERT_NE(pWidget, nullptr);
  std::string whyNot;
  const std::optional<OtherUsersTmp> his = OtherUsersTmp::OfASystemUser(whyNot);
  if (!his) GTEST_SKIP() << whyNot;
  const std::string pdf = TempPath("nowhere.pdf");
  const std::optional<std::string> said = TextWithoutProc(
      [&] {
        ::setenv("TMPDIR", "/tmp", 1);
        ::unsetenv("XDG_RUNTIME_DIR");
        return PrintedTo(*pWidget, pdf);
      },
      whyNot, &*his);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  ASSERT_TRUE(said.has_value());
  EXPECT_EQ(*said, "failed: No private folder for the print could be made in \"/tmp\".");
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Where /proc is not mounted, a run killed while it prints to a file (SIGKILL, a power cut)
// leaves the folder of its FIFO behind; the next print, of any run, removes it, as it removes the
// relay's folder of such a run. (Before, every such folder stayed.)
TEST_F(PrintToFileTest, TheNextPrintRemovesTheFifoFolderOfAKilledRun) {
  // The runtime and the temporary folder, where either kind of folder may be made.
  const QTemporaryDir runtime(QStringLiteral("/tmp/quelix-runtime-XXXXXX"));
  ASSERT_TRUE(runtime.isValid());
  const std::string place = runtime.path().toStdString();
  const ScopedVariable runtimeNamed("XDG_RUNTIME_DIR", place), tmpNamed("TMPDIR", place);
  const auto fifoFolders = [&] {
    Names folders;
    for (const std::string& name : FolderEntries(place))
      if (name.starts_with("quelix-pdf-")) folders.push_back(name);
    return folders;
  };
  const std::string pdf = TempPath("killed.pdf");
  std::string whyNot;
  const std::optional<std::string> said = TextWithoutProc(
      [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        const PrintFileReplacement file(printer, FilePath(pdf));
        ::raise(SIGKILL);  // while the printer would write into the FIFO
        return std::string("not killed");
      },
      whyNot);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  EXPECT_FALSE(said.has_value()) << *said;
  ASSERT_EQ(fifoFolders().size(), 1u) << "the killed run left no folder of its FIFO";
  EXPECT_TRUE(PrintTo(TempPath("next.pdf")).empty());
  EXPECT_EQ(fifoFolders(), Names{});
}

// A PDF bears the document's title, as a queue's job is named after it, also in a session that
// has sent no job to a queue (none here): the untitled document's, then a saved document's name,
// letters beyond ASCII as they are. (Before, a PDF printed before any queue job had no title.)
TEST_F(PrintToFileTest, APdfBearsTheDocumentsTitle) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
  const auto titleOf = [](const std::string& pdf) {
    const std::string info = "\n" + Poppler("pdfinfo", pdf);
    const std::size_t at = info.find("\nTitle:");
    if (at == std::string::npos) return std::string("(no title)");
    const std::size_t from = info.find_first_not_of(' ', at + 7);
    return info.substr(from, info.find('\n', from) - from);
  };
  WholePdf(TempPath("untitled.pdf"));
  EXPECT_EQ(titleOf(TempPath("untitled.pdf")), m_pDoc->GetTitle().Shown());
  EXPECT_FALSE(m_pDoc->GetTitle().Shown().empty());
  m_pDoc->SetPathName(FilePath(TempPath("L\xC3\xA4ufer.qlx")), FALSE);
  WholePdf(TempPath("named.pdf"));
  EXPECT_EQ(titleOf(TempPath("named.pdf")), "L\xC3\xA4ufer.qlx");
}

// The rule that tells a whole PDF: a write lost anywhere shows, at the end or in the middle.
TEST_F(PrintToFileTest, AWholePdfIsToldFromATruncatedOne) {
  const std::string pdf = TempPath("whole.pdf");
  const QByteArray whole = WholePdf(pdf);
  const qint64 n = whole.size();
  QByteArray middleLost = whole;
  middleLost.remove(n / 2, 4096);
  struct Case {
    const char* label;
    QByteArray bytes;
    bool bWhole;
  };
  const Case cases[] = {
      {"whole", whole, true},
      {"its first 28 KiB", whole.left(k28KiB), false},
      {"all but the last byte", whole.left(n - 1), false},
      {"all but its end of file", whole.left(n - 6), false},
      {"4 KiB lost in the middle", middleLost, false},
      {"4 KiB lost before the cross-reference table",
       QByteArray(whole).remove(whole.lastIndexOf("\nxref\n") - 4096, 4096), false},
      {"empty", QByteArray(), false},
  };
  // At once, and in pieces of a byte and of an odd size, so that every "xref" and the trailer
  // come cut somewhere.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const qsizetype nPiece : {0, 1, 4093})
      EXPECT_EQ(FedWhole(c.bytes, nPiece), c.bWhole) << "in pieces of " << nPiece;
  }
}

}  // namespace
