// The application and its files on a real (virtual) display: a document named on the command
// line or dropped, printing from the command line and interactively, where the file dialogs
// start, a FIFO or device refused, a save beyond the file-size limit, and the question before
// New.

#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>  // qt_sendShortcutOverrideEvent: offers a key to the shortcuts first

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CSplashWnd.h"
#include "app/CommandIds.h"
#include "app/PageViewWidget.h"
#include "app/View3D.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/MagnetTypes.h"
#include "magnets/Registry.h"
#include "platform/CDC.h"
#include "platform/Cp1252.h"
#include "platform/FileDialog.h"
#include "platform/Profile.h"
#include "support/AppGuiFixture.h"
#include "support/ComputingTestMagnet.h"
#include "support/DialogGui.h"
#include "support/DocumentSaveSupport.h"
#include "support/DocumentTestSupport.h"
#include "support/PathBytes.h"
#include "support/PrintServer.h"
#include "support/QtFileDialogs.h"
#include "support/ScriptedUi.h"
#include "support/SftpShare.h"
#include "support/ShownPath.h"
#include "support/WaitForEvents.h"
#include "view2d/CQuelix2EView.h"

namespace {

TEST_F(AppFileTest, FileNamedOnTheCommandLineIsOpened) {
  const std::string path = SaveSample("cmdline.qlx");
  Start({"Quelix2E", "-Embedding", path});
  EXPECT_EQ(m_pDoc->m_nMagnetType, 2);
  EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("cmdline.qlx - VX-Quelix 3.3"));
  ASSERT_GE(theApp.RecentFiles().GetCount(), 1);
  EXPECT_EQ(theApp.RecentFiles()[0].Bytes(), path);
}

// A relative name on the command line is opened and listed as the absolute path; a name
// beyond ASCII shows as such in the title.
TEST_F(AppFileTest, RelativeCommandLineNameIsListedAbsolute) {
  const std::string path = SaveSample("M\xC3\xBCller\xC2\xB0.qlx");  // "Müller°.qlx"
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(TempPath(""))));
  Start({"Quelix2E", "-Embedding", "./sub/../M\xC3\xBCller\xC2\xB0.qlx"});
  QDir::setCurrent(previous);
  EXPECT_EQ(m_pDoc->m_nMagnetType, 2);
  ASSERT_GE(theApp.RecentFiles().GetCount(), 1);
  EXPECT_EQ(theApp.RecentFiles()[0].Bytes(), path);
  EXPECT_EQ(m_pDoc->GetPathName().Bytes(), path);
  EXPECT_EQ(m_pFrame->windowTitle(),
            QString::fromUtf8("M\xC3\xBCller\xC2\xB0.qlx - VX-Quelix 3.3"));
}

// A name through a link on the command line opens the file the shell names: "link/../x.qlx",
// with the link leading to real/deep/proj, is real/deep/x.qlx, not the x.qlx beside the link.
TEST_F(AppFileTest, CommandLineNameThroughALinkOpensWhatTheShellNames) {
  ScriptedUi ui;
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(TempPath("real/deep/proj"))));
  const std::string path = SaveSample("real/deep/x.qlx");
  WriteText(TempPath("x.qlx"), "not this one");
  ASSERT_EQ(::symlink("real/deep/proj", TempPath("link").c_str()), 0);
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(TempPath(""))));
  Start({"Quelix2E", "-Embedding", "link/../x.qlx"});
  QDir::setCurrent(previous);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(m_pDoc->m_nMagnetType, 2);
  EXPECT_EQ(m_pDoc->GetPathName().Bytes(), std::filesystem::canonical(path).string());
}

// "-p FILE" prints the file's page without a dialog and ends the program: here on a PDF
// printer, whose text shows the page's footer with the file name.
TEST_F(AppFileTest, PrintSwitchPrintsAndEnds) {
  const std::string path = SaveSample("M\xC3\xBCller\xC2\xB0.qlx");
  const QString pdf = QString::fromStdString(TempPath("printed-from-command-line.pdf"));
  QFile::remove(pdf);
  PagePrinting::s_adjustDirectPrinter = [pdf](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
  };
  EXPECT_FALSE(theApp.InitInstance({"Quelix2E", "-p", path}));
  PagePrinting::s_adjustDirectPrinter = nullptr;
  EXPECT_EQ(theApp.ExitCode(), 0);
  EXPECT_EQ(theApp.GetMainFrame(), nullptr);  // the program ends
  ASSERT_TRUE(QFile::exists(pdf));
  FILE* p = popen(("pdftotext -layout '" + pdf.toStdString() + "' -").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string text;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  pclose(p);
  EXPECT_NE(text.find("File: " + path), std::string::npos) << text;
  EXPECT_NE(text.find("VX-QUELIX 3.3"), std::string::npos);
}

// Printing from the command line is unattended: a printer that does not exist, or no printer
// at all, ends the program with exit code 1 and the failure on standard error, without a
// message box that nobody could answer.
TEST_F(AppFileTest, CommandLinePrintWithoutAPrinterFailsOnStandardError) {
  const std::string path = SaveSample("printto.qlx");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  std::vector<Case> cases = {
      {"named printer unknown", {"Quelix2E", "-pt", path, "no-such-printer"}}};
  if (QPrinterInfo::defaultPrinter().isNull())
    cases.push_back({"no default printer", {"Quelix2E", "-p", path}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi ui;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(theApp.InitInstance(c.args));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(theApp.ExitCode(), 1);
    EXPECT_EQ(theApp.GetMainFrame(), nullptr);
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_NE(err.find("Failed to print document."), std::string::npos) << err;
  }
}

// File Print in the running program keeps its message when the printer cannot be opened, with
// the system's reason where Print to File's folder is missing (after the one that no print
// server answers).
TEST_F(AppFileTest, InteractivePrintFailureShowsItsMessage) {
  ScriptedUi ui;
  Start();
  Define(2);
  auto* pWidget = dynamic_cast<PageViewWidget*>(PageWidget());
  ASSERT_NE(pWidget, nullptr);
  PagePrinting::s_answerPrintDialog = [](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::tempPath() + QStringLiteral("/no/such/folder/page.pdf"));
    return true;
  };
  pWidget->Printing().OnFilePrint();
  PagePrinting::s_answerPrintDialog = nullptr;
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{kNoPrintServerSaid,
                                  "Failed to print document.\n" + SystemReasonShown(ENOENT)}));
}

// The PDF file that File Print's dialog proposes for "Print to File", the dialog then cancelled.
std::string PrintFileProposed(PageViewWidget& widget) {
  QString proposed;
  WhenDialogShows([&](QDialog& w) {
    proposed = PrintFileShown(w);
    w.reject();
  });
  widget.Printing().OnFilePrint();
  return proposed.toStdString();
}

// Every file dialog starts in the shown document's folder, wherever the folder last used is:
// after a document is opened from another folder, Open, Save As, Export Fields and Export Angles
// start there with their names as before, and Print to File (from File Print and from the print
// preview's Print button) proposes the document's name there. An untitled document's dialogs
// start in the folder last used.
TEST_F(AppFileTest, FileDialogsStartInTheShownDocumentsFolder) {
  QTemporaryDir dir;
  const QString base = dir.path();
  const std::string elsewhere = (base + QStringLiteral("/elsewhere")).toStdString();
  const std::string projects = (base + QStringLiteral("/projects")).toStdString();
  const std::string exports = (base + QStringLiteral("/exports")).toStdString();
  for (const std::string& folder : {elsewhere, projects, exports})
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
  const std::string path = projects + "/rotor.qlx";
  ASSERT_TRUE(
      QFile::rename(QString::fromStdString(SaveSample("rotor.qlx")), QString::fromStdString(path)));
  NoteFileFolder(FilePath(elsewhere + "/earlier.txt"));
  Start();
  ScriptedUi ui;
  ui.QueueFile(path);
  theApp.Commands().Execute(ID_FILE_OPEN);
  ASSERT_EQ(m_pDoc->GetPathName().Bytes(), path);
  ui.QueueFile(exports + "/fields.txt");  // written there: the folder last used from now on
  theApp.Commands().Execute(ID_EXPORT_FIELDS);
  for (unsigned nID : {ID_EXPORT_ANGLES, ID_FILE_SAVE_AS, ID_FILE_OPEN}) {
    ui.QueueFile(std::nullopt);
    theApp.Commands().Execute(nID);
  }
  const std::vector<FileDialogRequest>& requests = ui.FileDialogs();
  ASSERT_EQ(requests.size(), 5u);
  EXPECT_EQ(requests[0].folder.Bytes(), elsewhere);  // Open from the untitled document
  for (std::size_t i = 1; i < requests.size(); ++i) {
    SCOPED_TRACE(requests[i].title);
    EXPECT_EQ(requests[i].folder.Bytes(), projects);
    EXPECT_EQ(requests[i].fileName.Bytes(),
              i == 3 ? path : std::string());  // Save As proposes the file
  }
  EXPECT_EQ(LastFileFolder().Bytes(), exports);
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();

  // Qt's file dialog of Export Fields shows that folder.
  {
    RealFileDialogs real;
    bool shown = false;
    WhenDialogShows([&](QDialog& w) {
      shown = true;
      auto* pFiles = qobject_cast<QFileDialog*>(&w);
      ASSERT_NE(pFiles, nullptr) << w.metaObject()->className();
      EXPECT_EQ(pFiles->directory().absolutePath().toStdString(), projects);
      w.reject();
    });
    theApp.Commands().Execute(ID_EXPORT_FIELDS);
    EXPECT_TRUE(shown);
  }

  // Print to File: File Print's dialog, and the one the print preview's Print button opens.
  auto* pWidget = dynamic_cast<PageViewWidget*>(PageWidget());
  ASSERT_NE(pWidget, nullptr);
  const std::string pdf = projects + "/rotor.pdf";
  EXPECT_EQ(PrintFileProposed(*pWidget), pdf);
  QString proposed;
  WhenDialogShows([&](QDialog& preview) {
    QAction* pPrint = PreviewPrintAction(preview);
    ASSERT_NE(pPrint, nullptr);
    WhenDialogShows([&](QDialog& w) {
      EXPECT_NE(qobject_cast<QPrintDialog*>(&w), nullptr);
      proposed = PrintFileShown(w);
      w.reject();
    });
    pPrint->trigger();  // returns when its print dialog is closed
    preview.reject();
  });
  pWidget->Printing().OnFilePrintPreview();
  EXPECT_EQ(proposed.toStdString(), pdf);

  // An untitled document: the folder last used.
  theApp.Commands().Execute(ID_FILE_NEW);
  ui.QueueFile(std::nullopt);
  theApp.Commands().Execute(ID_FILE_OPEN);
  ASSERT_EQ(ui.FileDialogs().size(), 6u);
  EXPECT_EQ(ui.FileDialogs()[5].folder.Bytes(), exports);
  Define(2);
  EXPECT_EQ(PrintFileProposed(*pWidget), exports + "/print.pdf");
  // (The first File Print says first that no print server can be reached.)
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNoPrintServerSaid});
}

// Print to File onto a folder of the user's, its PDF typed into the print dialog's line, is where
// the next Print to File proposes its PDF: for the document printed, that PDF (where the user
// printed last), for the document of File > Open, and the untitled one of File > New, its own name
// there; and the print preview is titled after the document shown, whatever was printed or
// previewed before. (Before, the PDF's name in the shown document's folder, a team folder, where a
// Print as before wrote a stray PDF; then the document's name in its own folder, after File > New
// in the folder last used; and the preview after File > New was titled after the document last
// previewed, the first preview of a run after none.)
TEST_F(AppFileTest, PrintToFileProposesWhereTheUserPrintedLast) {
  const std::string team = TempPath("Team"), others = TempPath("Andere"),
                    mine = TempPath("Ausdrucke");
  for (const std::string& folder : {team, others, mine})
    ASSERT_TRUE(std::filesystem::create_directory(folder));
  // clang-format off
  const std::string title = "Teamquader Pr\xC3\xBC" "fung (Version Neuling)";
  // clang-format on
  const std::string document = team + "/" + title + ".qlx", rotor = others + "/rotor.qlx";
  std::filesystem::copy_file(SaveSample("sample.qlx"), document);
  std::filesystem::copy_file(SaveSample("sample.qlx"), rotor);
  Start();
  ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(document)));
  Define(2);
  theApp.OnPageCommand(1);
  ScriptedUi ui;  // (the first File Print says first that no print server can be reached)
  // File Print, `drive` doing in its dialog what the user does there.
  const auto filePrint = [](const std::function<void(QDialog&)>& drive) {
    bool bShown = false;
    WhenDialogShows([&](QDialog& w) {
      bShown = true;
      drive(w);
    });
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT));
    EXPECT_TRUE(bShown);
  };
  // The PDF File Print proposes, and the title of File Print Preview.
  const auto proposed = [&] {
    QString pdf;
    filePrint([&](QDialog& w) {
      pdf = PrintFileShown(w);
      w.reject();
    });
    return pdf.toStdString();
  };
  const auto previewTitle = [] {
    QString shown;
    WhenDialogShows([&](QDialog& w) {
      shown = w.windowTitle();
      w.reject();
    });
    EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_PRINT_PREVIEW));
    return shown.toStdString();
  };

  EXPECT_EQ(previewTitle(), "Print Preview: " + title + ".qlx");  // nothing printed yet
  EXPECT_EQ(proposed(), team + "/" + title + ".pdf");
  const std::string pdf = mine + "/Quader.pdf";
  filePrint([&](QDialog& w) {
    ChoosePrintToFile(w, QString::fromStdString(pdf));
    Press(w, Qt::Key_Return);
  });
  std::string head(5, '\0');
  std::ifstream(pdf).read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_EQ(proposed(), pdf);
  EXPECT_EQ(previewTitle(), "Print Preview: " + title + ".qlx");

  ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(rotor)));
  Define(2);
  EXPECT_EQ(proposed(), mine + "/rotor.pdf");
  EXPECT_EQ(previewTitle(), "Print Preview: rotor.qlx");

  EXPECT_TRUE(theApp.Commands().Execute(ID_FILE_NEW));
  Define(2);
  theApp.OnPageCommand(1);
  EXPECT_EQ(previewTitle(), "Print Preview: Untitled");
  EXPECT_EQ(proposed(), mine + "/print.pdf");
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNoPrintServerSaid});
}

TEST_F(AppFileTest, DroppedFileIsOpenedAndListedAsRecent) {
  const std::string path = SaveSample("dropped.qlx");
  Start();
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Delivered straight to the window (without a drag in progress the application object
  // would not route it).
  static_cast<QObject*>(m_pFrame)->event(&drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(m_pDoc->m_nMagnetType, 2);
  EXPECT_EQ(m_pFrame->windowTitle(), QStringLiteral("dropped.qlx - VX-Quelix 3.3"));
  theApp.UpdateCommandUI();
  QAction* pRecent = theApp.Commands().ActionOf(ID_FILE_MRU_FILE1);
  ASSERT_NE(pRecent, nullptr);
  // Numbered, the path whole where it fits the menu's width (60 average characters of its font,
  // no more than half the screen's), else shortened to it, its name whole.
  QString entry = pRecent->text();
  ASSERT_TRUE(entry.startsWith(QStringLiteral("&1 "))) << entry.toStdString();
  entry = entry.mid(3).replace(QStringLiteral("&&"), QStringLiteral("&"));
  const QFontMetrics metrics = m_pFrame->RecentFilesMenuAnchor()->fontMetrics();
  ASSERT_NE(m_pFrame->screen(), nullptr);
  const int nMenuWidth = std::min(60 * metrics.averageCharWidth(),
                                  m_pFrame->screen()->availableGeometry().width() / 2);
  const auto fitsTheMenu = [&](const std::string& s) {
    return metrics.horizontalAdvance(QString::fromStdString(s)) <= nMenuWidth;
  };
  EXPECT_TRUE(IsPathAsShown(entry.toStdString(), path, fitsTheMenu)) << entry.toStdString();
  EXPECT_TRUE(pRecent->isEnabled());
}

// A file whose name's bytes are no UTF-8 (a Latin-1 name, as older systems and shares write
// them) is taken by those bytes wherever its path arrives: named on the command line, dropped
// (its URL percent-encodes the bytes), and chosen from the recent files, which keep the bytes in
// the profile and show them as U+FFFD; saved, it replaces itself under its own name.
TEST_F(AppFileTest, ALatin1NamedFileOpensByItsBytesFromEveryRoute) {
  const std::string latin1 = SaveSample("Messung_\xE4\xF6\xFC.qlx");
  const std::string other = SaveSample("other.qlx");
  Start({"Quelix2E", "-Embedding", latin1});
  EXPECT_EQ(m_pDoc->GetPathName().Bytes(), latin1);
  EXPECT_EQ(m_pDoc->m_nMagnetType, 2);

  ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(other)));
  QMimeData data;
  data.setUrls({QUrl::fromEncoded(
      "file://" + QByteArray::fromStdString(latin1).toPercentEncoding(QByteArrayLiteral("/")))});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject*>(m_pFrame)->event(&drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(m_pDoc->GetPathName().Bytes(), latin1);
  CRecentFileList stored(4);
  stored.ReadList();
  EXPECT_EQ(BytesOf(stored.Paths()), (std::vector<std::string>{latin1, other}));

  ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(other)));
  QAction* pRecent = theApp.Commands().ActionOf(ID_FILE_MRU_FILE1 + 1);
  ASSERT_NE(pRecent, nullptr);
  EXPECT_TRUE(pRecent->text().endsWith(QStringLiteral("/Messung_\uFFFD\uFFFD\uFFFD.qlx")))
      << pRecent->text().toStdString();
  theApp.Commands().Execute(ID_FILE_MRU_FILE1 + 1);
  EXPECT_EQ(m_pDoc->GetPathName().Bytes(), latin1);

  m_pDoc->SetModifiedFlag(TRUE);
  theApp.Commands().Execute(ID_FILE_SAVE);
  EXPECT_FALSE(m_pDoc->IsModified());
  // By their bytes (the toolkit's listing leaves such names out).
  EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{"Messung_\xE4\xF6\xFC.qlx", "other.qlx"}));
}

// The toolkit's file dialog holds its paths as text, which shows a byte that is no UTF-8 as
// U+FFFD and cannot open a folder whose path holds one. Save As of a Latin-1-named document
// shows its name so; kept as shown, it saves the document under its own name, after asking
// whether to replace that file (which the dialog cannot see), and shows the dialog again where
// the answer is no. A document in a folder whose path holds such bytes: Save As (with the
// document's name), Export Fields, Open and Print to File start in the nearest folder above it.
TEST_F(AppFileTest, SaveAsKeepsTheBytesOfANameTheFileDialogShowsAsText) {
  const std::string name = "Messung_\xE4\xF6\xFC.qlx";
  const std::string latin1 = SaveSample(name.c_str());
  Start({"Quelix2E", "-Embedding", latin1});
  ASSERT_EQ(m_pDoc->GetPathName().Bytes(), latin1);
  const std::vector<unsigned char> before = ReadBytes(latin1);
  m_pDoc->m_pMagnet->m_strDescription = "changed";
  m_pDoc->SetModifiedFlag(TRUE);
  const QString shown = QStringLiteral("Messung_\uFFFD\uFFFD\uFFFD.qlx");
  // The name as shown, each byte that is no UTF-8 as U+FFFD.
  const std::string question =
      "Messung_\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.qlx already exists.\nDo you want to replace "
      "it?";
  {
    ScriptedUi ui;
    RealFileDialogs real;
    // Kept as shown, the question answered no: the dialog again, cancelled.
    ui.QueueAnswer(IDNO);
    std::vector<std::string> folders;
    QStringList names;
    AnswerDialogs({[&](QDialog& w) {
                     folders.push_back(FileDialogFolderShown(w));
                     names << FileDialogName(w);
                     AcceptTheNameShown(w);
                   },
                   [&](QDialog& w) {
                     names << FileDialogName(w);
                     w.reject();
                   }});
    theApp.Commands().Execute(ID_FILE_SAVE_AS);
    EXPECT_EQ(folders, std::vector<std::string>{m_dir.Path()});
    EXPECT_EQ(names, (QStringList{shown, shown}));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{question});
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(ReadBytes(latin1), before);
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{name});

    // The question answered yes: saved under its own name.
    ui.ClearMessages();
    ui.QueueAnswer(IDYES);
    AnswerDialogs({AcceptTheNameShown});
    theApp.Commands().Execute(ID_FILE_SAVE_AS);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{question});
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->GetPathName().Bytes(), latin1);
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{name});
    CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(back.OnOpenDocument(FilePath(latin1)));
    EXPECT_EQ(back.m_pMagnet->m_strDescription, "changed");

    // The name as shown, a folder below typed before it, which holds such a file too: asked
    // there, the answer no shows the dialog again in that folder, as Qt's own question leaves it.
    const std::string below = m_dir.File("below");
    ASSERT_TRUE(std::filesystem::create_directory(below));
    std::filesystem::copy_file(SeedDocumentFolder() / "type6-circle.qlx", below + "/" + name);
    const std::vector<unsigned char> belowBefore = ReadBytes(below + "/" + name);
    ui.ClearMessages();
    ui.QueueAnswer(IDNO);
    std::vector<std::string> again;
    AnswerDialogs({[&](QDialog& w) {
                     auto* pEdit = w.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                     ASSERT_NE(pEdit, nullptr);
                     pEdit->setFocus();
                     QTest::keyClick(pEdit, Qt::Key_Home);
                     QTest::keyClicks(pEdit, QStringLiteral("below/"));
                     QTest::keyClick(pEdit, Qt::Key_Return);
                   },
                   [&](QDialog& w) {
                     again.push_back(FileDialogFolderShown(w));
                     w.reject();
                   }});
    theApp.Commands().Execute(ID_FILE_SAVE_AS);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{question});
    EXPECT_EQ(again, std::vector<std::string>{below});
    EXPECT_EQ(ReadBytes(below + "/" + name), belowBefore);
    EXPECT_EQ(m_pDoc->GetPathName().Bytes(), latin1);
  }

  // A folder whose path holds such bytes.
  const std::string folder = m_dir.File("Archiv_\xC4\xD6");
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string rotor = folder + "/rotor.qlx";
  std::filesystem::copy_file(latin1, rotor);
  ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(rotor)));
  {
    ScriptedUi ui;
    RealFileDialogs real;
    std::vector<std::string> folders;
    QStringList names;
    const DialogAnswer look = [&](QDialog& w) {
      folders.push_back(FileDialogFolderShown(w));
      names << FileDialogName(w);
      w.reject();
    };
    for (unsigned nID : {ID_FILE_SAVE_AS, ID_EXPORT_FIELDS, ID_FILE_OPEN}) {
      AnswerDialogs({look});
      theApp.Commands().Execute(nID);
    }
    EXPECT_EQ(folders, std::vector<std::string>(3, m_dir.Path()));
    EXPECT_EQ(names, (QStringList{QStringLiteral("rotor.qlx"), QString(), QString()}));
    EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
  }
  // Print to File proposes its PDF there; a document's name that is no UTF-8 gives the PDF's
  // name with U+FFFD (a new file, named as it is shown).
  auto* pWidget = dynamic_cast<PageViewWidget*>(PageWidget());
  ASSERT_NE(pWidget, nullptr);
  ScriptedUi ui;  // (the first File Print says first that no print server can be reached)
  for (const auto& [document, pdf] :
       {std::pair{rotor, m_dir.File("rotor.pdf")},
        std::pair{latin1, m_dir.File("Messung_\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.pdf")}}) {
    ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(document)));
    EXPECT_EQ(PrintFileProposed(*pWidget), pdf);
  }
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNoPrintServerSaid});
}

// The program itself opens such a document named on its command line, by the bytes the system
// passes it: started to print it on a printer that does not exist, it says that it could not
// print; a document it cannot open (a name whose bytes it had changed) would stop it with a
// message that it could not open it instead.
TEST(AppProgram, OpensALatin1NamedDocumentNamedOnItsCommandLine) {
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../Quelix2E");
  ASSERT_TRUE(QFileInfo::exists(program)) << "the program is built beside the tests' folder";
  const TempFolder home;  // removed by its names' bytes
  const std::string path = home.File("Messung_\xE4\xF6\xFC.qlx");
  std::filesystem::copy_file(SeedDocumentFolder() / "type1-circle.qlx", path);
  // The arguments of a process started from here are text, which cannot hold the name's bytes:
  // the shell writes them from octal escapes.
  QString octal;
  for (const char b : path) octal += QString::asprintf("\\%03o", static_cast<unsigned char>(b));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.File("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.File("data")));
  QProcess child;
  child.setProcessEnvironment(env);
  const QString command =
      QStringLiteral("exec \"$0\" -pt \"$(printf '%1')\" quelix-no-such-printer").arg(octal);
  child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command, program});
  ASSERT_TRUE(child.waitForFinished(120000)) << "the program did not end";
  const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
  EXPECT_EQ(child.exitCode(), 1) << errors.toStdString();
  EXPECT_TRUE(errors.contains(QStringLiteral("Failed to print document."))) << errors.toStdString();
  EXPECT_FALSE(errors.contains(QStringLiteral("Failed to open document."))) << errors.toStdString();
}

// A FIFO or a device is never read, whether named on the command line or dropped: a FIFO
// would wait for a writer for ever and /dev/zero never ends. The message, naming the file,
// comes at once and the shown analysis stays.
TEST_F(AppFileTest, FifoOrDeviceNamedOrDroppedIsRefusedAtOnce) {
  const auto refused = [](const std::string& path) {
    return "Failed to open document.\n" + path + ": Not a regular file";
  };
  QTemporaryDir dir;
  const std::string fifo = dir.filePath(QStringLiteral("waiting.qlx")).toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  {
    ScriptedUi ui;
    EXPECT_FALSE(theApp.InitInstance({"Quelix2E", "-Embedding", fifo}));
    EXPECT_EQ(theApp.ExitCode(), 1);
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{refused(fifo)});
  }
  const std::string path = SaveSample("shown.qlx");
  Start({"Quelix2E", "-Embedding", path});
  for (const std::string& dropped : {fifo, std::string("/dev/zero")}) {
    SCOPED_TRACE(dropped);
    ScriptedUi ui;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    static_cast<QObject*>(m_pFrame)->event(&drop);
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{refused(dropped)});
    EXPECT_EQ(m_pDoc->m_nMagnetType, 2);
    EXPECT_EQ(m_pDoc->GetPathName().Bytes(), path);
  }
}

// Save under a file-size limit smaller than the document (ulimit -f): the program's start-up
// has it ignore the limit's signal, so the write fails with the reason instead of ending the
// program and the analysis. The old file stays as it was; once the limit no longer binds,
// Save As to another file keeps the analysis.
TEST_F(AppFileTest, SaveBeyondTheFileSizeLimitFailsWithTheReason) {
  ScriptedUi ui;
  const std::string path = SaveSample("limited.qlx");
  Start({"Quelix2E", "-Embedding", path});
  const std::vector<unsigned char> before = ReadBytes(path);
  m_pDoc->m_pMagnet->m_strDescription = "changed";
  m_pDoc->SetModifiedFlag(TRUE);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limit = previous;
  limit.rlim_cur = before.size() / 2;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  theApp.Commands().Execute(ID_FILE_SAVE);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &previous), 0);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{SaveRefusedText(EFBIG)});
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_TRUE(m_pDoc->IsModified());

  ui.ClearMessages();
  const std::string other = TempPath("elsewhere.qlx");
  ui.QueueFile(other);
  theApp.Commands().Execute(ID_FILE_SAVE_AS);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_EQ(m_pDoc->GetPathName().Bytes(), other);
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(back.OnOpenDocument(FilePath(other)));
  EXPECT_EQ(back.m_pMagnet->m_strDescription, "changed");
  EXPECT_EQ(ReadBytes(path), before);
}

// This process acting as the user `uid` with `groups` (its effective ids, in every thread) while
// it lives, as root; whether it does in Acting().
class ActingAs {
 public:
  ActingAs(uid_t uid, const std::vector<gid_t>& groups) : m_groups(64) {
    const int n = ::getgroups(static_cast<int>(m_groups.size()), m_groups.data());
    m_groups.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
    m_bActing = n >= 0 && ::setgroups(groups.size(), groups.data()) == 0 &&
                ::setegid(groups[0]) == 0 && ::seteuid(uid) == 0;
  }
  ~ActingAs() {
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
    EXPECT_EQ(::setgroups(m_groups.size(), m_groups.data()), 0);
  }
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;
  bool Acting() const { return m_bActing; }

 private:
  std::vector<gid_t> m_groups;
  bool m_bActing = false;
};

// The profile (the recent-file list, the window's placement) in the folder `folder` while it
// lives, where the toolkit and the program look for it; then where it was.
class ScopedProfileFolder {
 public:
  explicit ScopedProfileFolder(const std::string& folder)
      : m_previous(qEnvironmentVariable("XDG_CONFIG_HOME")) {
    Use(QString::fromStdString(folder));
  }
  ~ScopedProfileFolder() { Use(m_previous); }
  ScopedProfileFolder(const ScopedProfileFolder&) = delete;
  ScopedProfileFolder& operator=(const ScopedProfileFolder&) = delete;

 private:
  static void Use(const QString& folder) {
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
  }
  QString m_previous;
};

// The window's Ctrl+S of the owner's 0640 document of the team's group in her own folder (where a
// new file takes her own group) on an SFTP share that refuses setstat, with a content shorter
// than the old: saved without a word, the document holding the new content and keeping its owner,
// group and mode, nothing beside it. The share is mounted for the owner, the program acts as she
// does while the key is pressed. As root.
TEST_F(AppFileTest, CtrlSSavesTheOwnersTeamDocumentOnAShareThatRefusesSetstat) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: acts as another user, mounts a share";
  SftpShare share(TempPath("server"));
  if (!share.WhyNot().empty()) GTEST_SKIP() << share.WhyNot();
  Team t;
  if (const std::string why = ReachTeam(m_dir.Path(), t); !why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::string own = TempPath("own"), at = TempPath("share"), path = own + "/doc.qlx";
  ASSERT_EQ(::mkdir(own.c_str(), 0755), 0);
  ASSERT_EQ(::chown(own.c_str(), t.owner, t.ownerGroup), 0);
  ASSERT_EQ(::mkdir(at.c_str(), 0755), 0);
  {
    CQuelix2EDoc old(CQuelix2EDoc::NoPersonalData{});
    auto* pMagnet = new ComputingTestMagnet(2);
    pMagnet->m_nPathType = 1;
    pMagnet->ResetResults();
    pMagnet->m_strDescription = CString(std::string(300, 'o'));
    old.m_pMagnet = pMagnet;
    old.m_nMagnetType = 2;
    ASSERT_TRUE(old.OnSaveDocument(FilePath(path)));
  }
  ASSERT_EQ(::chown(path.c_str(), t.owner, t.team), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const passwd* owner = ::getpwuid(t.owner);
  ASSERT_NE(owner, nullptr);
  ASSERT_EQ(share.Mount(owner->pw_name, own, at), "");
  // Her profile, which the save's recent-file list reads and writes as she does.
  const std::string config = TempPath("config");
  for (const std::string& made : {config, config + "/" + kProfileOrganisation}) {
    ASSERT_EQ(::mkdir(made.c_str(), 0755), 0);
    ASSERT_EQ(::chown(made.c_str(), t.owner, t.ownerGroup), 0);
  }
  const ScopedProfileFolder profile(config);
  ScriptedUi ui;
  Start({"Quelix2E", "-Embedding", at + "/doc.qlx"});
  ASSERT_NE(m_pDoc, nullptr) << ::testing::PrintToString(ui.MessageTexts());
  // What the program wrote there as it started is hers too.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(config))
    ASSERT_EQ(::lchown(entry.path().c_str(), t.owner, t.ownerGroup), 0);
  m_pDoc->m_pMagnet->m_strDescription = "saved from the window";
  m_pDoc->SetModifiedFlag(TRUE);
  // Ctrl+S reaches the commands of the active window only.
  QApplication::setActiveWindow(m_pFrame);  // as a window manager does
  {
    const ScopedUmask mask(022);
    const ActingAs acting(t.owner, {t.ownerGroup, t.team});
    ASSERT_TRUE(acting.Acting());
    QTest::keyClick(m_pFrame, Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{}) << share.Log();
  EXPECT_FALSE(m_pDoc->IsModified());
  EXPECT_EQ(KeepingOf(path), (Keeping{t.owner, t.team, 0640}));
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(back.OnOpenDocument(FilePath(path)));
  EXPECT_EQ(back.m_pMagnet->m_strDescription, "saved from the window");
  EXPECT_EQ(SettledEntries(own), std::vector<std::string>{"doc.qlx"});
  Stop();
  share.Unmount(at);
}

// The window's Ctrl+S of the owner's team document (0664, the team's group, in the team's 2775
// folder), which the program opened before a colleague saved it: she reads that another program
// changed or replaced the file, his content stays, and her document stays modified (before, her
// Ctrl+S replaced his save without a word). The program acts as she does while the key is
// pressed. As root.
TEST_F(AppFileTest, CtrlSAfterAColleaguesSaveKeepsHisContentAndSaysSo) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: acts as the team's users";
  Team t;
  if (const std::string why = ReachTeam(m_dir.Path(), t); !why.empty()) GTEST_SKIP() << why;
  SCOPED_TRACE(t.names);
  const std::string team = TempPath("team"), path = team + "/doc.qlx";
  ASSERT_EQ(::mkdir(team.c_str(), 0700), 0);
  ASSERT_EQ(::chown(team.c_str(), t.owner, t.team), 0);
  ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
  CQuelix2EDoc other(CQuelix2EDoc::NoPersonalData{});
  auto* pMagnet = new ComputingTestMagnet(2);
  pMagnet->m_nPathType = 1;
  pMagnet->ResetResults();
  pMagnet->m_strDescription = "hers as she opened it";
  other.m_pMagnet = pMagnet;
  other.m_nMagnetType = 2;
  ASSERT_TRUE(other.OnSaveDocument(FilePath(path)));
  ASSERT_EQ(::chown(path.c_str(), t.owner, t.team), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  ScriptedUi ui;
  Start({"Quelix2E", "-Embedding", path});
  ASSERT_NE(m_pDoc, nullptr) << ::testing::PrintToString(ui.MessageTexts());
  pMagnet->m_strDescription = "the colleague's";
  ASSERT_EQ(SaveAs(other, ui, path, t.member, {t.memberGroup, t.team}), "saved");
  m_pDoc->m_pMagnet->m_strDescription = "hers, changed";
  m_pDoc->SetModifiedFlag(TRUE);
  QApplication::setActiveWindow(m_pFrame);  // as a window manager does
  {
    const ScopedUmask mask(022);
    const ActingAs acting(t.owner, {t.ownerGroup, t.team});
    ASSERT_TRUE(acting.Acting());
    QTest::keyClick(m_pFrame, Qt::Key_S, Qt::ControlModifier);
  }
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNotAsSeenText});
  EXPECT_TRUE(m_pDoc->IsModified());
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(back.OnOpenDocument(FilePath(path)));
  EXPECT_EQ(back.m_pMagnet->m_strDescription, "the colleague's");
  EXPECT_EQ(FolderEntries(team), std::vector<std::string>{"doc.qlx"});
  Stop();
}

TEST_F(AppFileTest, ModifiedDocumentAsksBeforeNew) {
  ScriptedUi ui;
  ui.QueueAnswer(IDCANCEL);
  Start();
  Define(2);
  m_pDoc->SetModifiedFlag(TRUE);
  theApp.Commands().Execute(ID_FILE_NEW);
  ASSERT_EQ(ui.MessageTexts().size(), 1u);
  EXPECT_EQ(ui.MessageTexts()[0].rfind("Save changes to ", 0), 0u);
  EXPECT_EQ(m_pDoc->m_nMagnetType, 2);  // cancelled: nothing cleared
}

}  // namespace
