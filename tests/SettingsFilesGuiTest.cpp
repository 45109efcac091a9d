// The program's own files through the user's commands: Personal Data cancelled leaves the file
// as it is; personal data and options on a share mounted after the start are shown as the
// share holds them and kept but for what the user changes; the recent-file list that could not
// be read at the start is said and keeps its stored entries, and one that cannot be written is
// said once; a recent entry whose file is gone says which and why as it leaves the list; Save
// As of a document whose folder is gone starts in the home folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QtTest/QTest>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "platform/Profile.h"
#include "support/AppGuiFixture.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/PathBytes.h"
#include "support/QtFileDialogs.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"
#include "view2d/COutputOptionsDlg.h"
#include "view2d/OptionsFile.h"

namespace {

namespace fs = std::filesystem;

// The recent files as the profile stores them.
std::vector<std::string> StoredRecentFiles() {
  CRecentFileList stored(4);
  EXPECT_TRUE(stored.ReadList());
  return BytesOf(stored.Paths());
}

// The File menu opened by Alt+F, as a user opens it.
QMenu* OpenFileMenuByKeys(CMainFrame& frame) {
  QMenu* pFile = frame.RecentFilesMenuAnchor();
  WaitActive(frame);
  QTest::keyClick(&frame, Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(WaitFor([&] { return Exposed(pFile); }));
  return pFile;
}

// Extras > Personal Data clicked as a user clicks it, its dialog answered by `answer`.
void ClickPersonalData(CMainFrame& frame, const std::function<void(QDialog&)>& answer) {
  QMenuBar* pBar = frame.menuBar();
  QMenu* pExtras = nullptr;
  for (QAction* a : pBar->actions())
    if (a->text() == QStringLiteral("Extras")) pExtras = a->menu();
  ASSERT_NE(pExtras, nullptr);
  QAction* pEntry = nullptr;
  for (QAction* a : theApp.Commands().ActionsOf(ID_PERSONAL_DATA))
    if (pExtras->actions().contains(a)) pEntry = a;
  ASSERT_NE(pEntry, nullptr);
  ASSERT_TRUE(WaitActive(frame));
  QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->actionGeometry(pExtras->menuAction()).center());
  ASSERT_TRUE(WaitFor([&] { return Exposed(pExtras); }));
  RealDialogs real;
  bool bShown = false;
  WhenDialogShows([&](QDialog& w) {
    bShown = true;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Input and saving of personal data"));
    answer(w);
  });
  QTest::mouseClick(pExtras, Qt::LeftButton, {}, pExtras->actionGeometry(pEntry).center());
  ASSERT_TRUE(WaitFor([&] { return bShown && QApplication::activeModalWidget() == nullptr; }));
}

// A share mounted on the settings folder after the start, holding `files` (name, content): what
// the start wrote there is hidden behind it.
void MountShareOn(const std::string& folder,
                  const std::vector<std::pair<std::string, std::string>>& files) {
  fs::rename(folder, folder + ".under-the-share");
  fs::create_directory(folder);
  for (const auto& [name, content] : files) WriteText(folder + "/" + name, content);
}

// The File menu opened by keys lists `paths` as its recent entries, the newest first.
void ExpectRecentEntries(CMainFrame& frame, const std::vector<std::string>& paths) {
  QMenu* pFile = OpenFileMenuByKeys(frame);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    QAction* pEntry = theApp.Commands().ActionOf(ID_FILE_MRU_FILE1 + static_cast<unsigned>(i));
    ASSERT_TRUE(pEntry != nullptr && pFile->actions().contains(pEntry)) << i;
    // The menu shortens a long folder in the middle: the entry ends with the file's name.
    const std::string name = fs::path(paths[i]).filename().string();
    EXPECT_TRUE(pEntry->text().endsWith(QString::fromStdString("/" + name)))
        << pEntry->text().toStdString();
  }
  pFile->close();
}

using SettingsFilesGui = AppFileTest;

// Extras > Personal Data, clicked, and the dialog left by Escape: the file keeps what another
// instance wrote into it since the start.
TEST_F(SettingsFilesGui, PersonalDataCancelledLeavesTheFile) {
  ScopedDataHome home;
  Start();
  const std::string file = home.SettingsFolder() + "/PDaten33.txt";
  ASSERT_EQ(ReadText(file), "||||||||||||");
  const std::string other = "Prof.|Charles|Babbage|||||||||cb@example.org|";
  WriteText(file, other);
  ClickPersonalData(*m_pFrame, [](QDialog& w) { Press(w, Qt::Key_Escape); });
  EXPECT_EQ(ReadText(file), other);
}

// The home on a share mounted after the start, which made an empty file beneath it: Personal
// Data shows the twelve fields the share's file holds, and "Dr." typed into Title, then OK,
// keeps the eleven others.
TEST_F(SettingsFilesGui, PersonalDataOnAShareMountedAfterTheStartAreShownAndKept) {
  ScopedDataHome home;
  Start();
  const std::string file = home.SettingsFolder() + "/PDaten33.txt";
  ASSERT_EQ(ReadText(file), "||||||||||||");
  const std::string stored =
      "|Ada|Lovelace|Engines|Research|12 St James's Square|SW1Y 4JH|London|United Kingdom|"
      "+44 20 7946 0000|+44 20 7946 0001|ada@example.org|";
  MountShareOn(home.SettingsFolder(), {{"PDaten33.txt", stored}});

  constexpr int kIds[] = {1038, 1039, 1040, 1041, 1005, 1043, 1044, 1045, 1046, 1047, 1048, 1049};
  std::string shown;
  ClickPersonalData(*m_pFrame, [&](QDialog& w) {
    for (int id : kIds)
      if (auto* edit = Control<QLineEdit>(w, id)) shown += edit->text().toStdString() + "|";
    TypeInto(w, 1038, "Dr.");
    Ok(w);
  });
  EXPECT_EQ(shown, stored);
  EXPECT_EQ(ReadText(file), "Dr." + stored);
  EXPECT_EQ(m_pDoc->m_strPersonalData[2], "Lovelace");
}

// The same for the options: on the share mounted after the start, Output Options shows the
// share's options (no grid, standard characters, medium curves), and the axes made bold there
// and Save Options keep every other option the share's file holds; the page view draws with
// them (its zoom the file's).
TEST_F(SettingsFilesGui, OptionsOnAShareMountedAfterTheStartAreShownAndKept) {
  ScopedDataHome home;
  Start();
  const std::string file = home.SettingsFolder() + "/Options33.txt";
  ASSERT_TRUE(fs::exists(file));
  OptionsFields stored;
  stored.colourNames = {"Black", "Grey", "Cyan",  "Blue",    "Red",   "Red",
                        "Red",   "Red",  "Green", "Magenta", "Yellow"};
  stored.curveFlags = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  stored.dAccuracy = 1e-5;
  stored.dZoom = 1.5;
  stored.nGrid = 0;
  stored.nAxes = 0;
  stored.nCharacters = 0;
  stored.nCurveThickness = 1;
  MountShareOn(home.SettingsFolder(), {{"Options33.txt", FormatOptionsText(stored)}});

  std::vector<int> checked;
  RealDialogs real;
  AnswerDialogs({[&](QDialog& w) {
    for (int id = 1201; id <= 1233; ++id)
      if (auto* button = w.findChild<QAbstractButton*>(QString::number(id));
          button != nullptr && button->isChecked())
        checked.push_back(id);
    ClickOn(w, COutputOptionsDlg::kAxes + 1);
    Ok(w);
  }});
  ASSERT_TRUE(theApp.Commands().Execute(ID_OUTPUT_OPTIONS));
  EXPECT_EQ(checked, (std::vector<int>{1201, 1211, 1221, 1232}));
  AnswerDialogs({Ok});
  ASSERT_TRUE(theApp.Commands().Execute(ID_SAVE_OPTIONS));
  OptionsFields saved = stored;
  saved.nAxes = 1;
  EXPECT_EQ(ReadText(file), FormatOptionsText(saved));
  EXPECT_EQ(theApp.m_pViewStd->m_dZoom, 1.5);
  EXPECT_EQ(m_pDoc->m_dAccuracy, 1e-5);
}

// The profile on a share that is not there yet at the start (the link to it leads nowhere): the
// recent list is empty for the start. Once the share is there with its list of three, File
// Open puts the file opened before them and keeps them, stored and in the menu.
TEST_F(SettingsFilesGui, RecentFilesStoredWhereTheStartCouldNotReadThemAreKept) {
  const std::vector<std::string> three = {SaveSample("a.qlx"), SaveSample("b.qlx"),
                                          SaveSample("c.qlx")};
  const std::string opened = SaveSample("opened.qlx");
  const QString profile = QString::fromStdString(GetProfileFilePath());
  ASSERT_TRUE(QDir().mkpath(QFileInfo(profile).path()));
  const QString share = QString::fromStdString(TempPath("share"));
  const QString stored = share + QStringLiteral("/Quelix2E.ini");
  ASSERT_TRUE(QFile::link(stored, profile));
  Start();
  EXPECT_EQ(theApp.RecentFiles().GetCount(), 0);

  ASSERT_TRUE(QDir().mkpath(share));
  {
    QSettings list(stored, QSettings::IniFormat);
    for (int i = 0; i < 3; ++i)
      list.setValue(QStringLiteral("Recent File List/File%1").arg(i + 1),
                    QString::fromStdString(three[static_cast<std::size_t>(i)]));
  }
  ScriptedUi ui;
  ui.QueueFile(opened);
  theApp.Commands().Execute(ID_FILE_OPEN);
  ASSERT_EQ(m_pDoc->GetPathName().Bytes(), opened);
  const std::vector<std::string> four = {opened, three[0], three[1], three[2]};
  EXPECT_EQ(StoredRecentFiles(), four);
  EXPECT_EQ(BytesOf(theApp.RecentFiles().Paths()), four);
  ExpectRecentEntries(*m_pFrame, four);
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
}

// A folder at the profile's name at the start: the recent list is said once, with the file's
// name and the reason, and left as it is, also by the File Open that follows. Once a list of
// two stands there, the next File Open puts its file before them.
TEST_F(SettingsFilesGui, ARecentListThatCannotBeReadIsSaidOnceAndKept) {
  const std::string profile = GetProfileFilePath();
  struct Removed {
    std::string path;
    ~Removed() { fs::remove_all(path); }
  } removed{profile};
  fs::create_directories(profile);
  const std::string first = SaveSample("first.qlx");
  const std::string second = SaveSample("second.qlx");
  ScriptedUi ui;
  Start();
  const std::vector<std::string> said = {"Failed to read the recent file list.\n" + profile + ": " +
                                         SystemReasonShown(EISDIR)};
  EXPECT_EQ(ui.MessageTexts(), said);
  ui.QueueFile(first);
  theApp.Commands().Execute(ID_FILE_OPEN);
  ASSERT_EQ(m_pDoc->GetPathName().Bytes(), first);
  EXPECT_TRUE(fs::is_directory(profile));
  EXPECT_EQ(ui.MessageTexts(), said);

  fs::remove_all(profile);
  const std::vector<std::string> two = {SaveSample("a.qlx"), SaveSample("b.qlx")};
  CRecentFileList stored(4);
  for (auto it = two.rbegin(); it != two.rend(); ++it) stored.Add(FilePath(*it));
  ASSERT_TRUE(stored.WriteList());
  ui.QueueFile(second);
  theApp.Commands().Execute(ID_FILE_OPEN);
  ASSERT_EQ(m_pDoc->GetPathName().Bytes(), second);
  const std::vector<std::string> three = {second, two[0], two[1]};
  EXPECT_EQ(StoredRecentFiles(), three);
  EXPECT_EQ(BytesOf(theApp.RecentFiles().Paths()), three);
  EXPECT_EQ(ui.MessageTexts(), said);
}

// A recent list that cannot be written (every write here fails as on a full disk, as the
// toolkit's writes fail in a read-only home): the first File Open says so, naming the profile,
// and no later one; the File menu lists the files as the user opened them, the stored list
// stays as it was.
TEST_F(SettingsFilesGui, ARecentListThatCannotBeWrittenIsSaidOnce) {
  const std::vector<std::string> two = {SaveSample("a.qlx"), SaveSample("b.qlx")};
  const std::string first = SaveSample("first.qlx");
  const std::string second = SaveSample("second.qlx");
  CRecentFileList list(4);
  for (auto it = two.rbegin(); it != two.rend(); ++it) list.Add(FilePath(*it));
  ASSERT_TRUE(list.WriteList());
  const std::string stored = ReadText(GetProfileFilePath());
  Start();
  ScriptedUi ui;
  {
    ScopedFileSizeLimit limit(0);
    for (const std::string& path : {first, second}) {
      ui.QueueFile(path);
      theApp.Commands().Execute(ID_FILE_OPEN);
      ASSERT_EQ(m_pDoc->GetPathName().Bytes(), path);
    }
  }
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{"Failed to save the recent file list.\n" + GetProfileFilePath()});
  EXPECT_EQ(ReadText(GetProfileFilePath()), stored);
  const std::vector<std::string> shown = {second, first, two[0], two[1]};
  EXPECT_EQ(BytesOf(theApp.RecentFiles().Paths()), shown);
  ExpectRecentEntries(*m_pFrame, shown);
}

// A recent entry whose file is gone, chosen by its number in the File menu: the message names
// the file and the reason, and the entry leaves the list, stored and shown; the others stay.
TEST_F(SettingsFilesGui, ARecentEntryWhoseFileIsGoneSaysWhichAndWhy) {
  const std::string first = SaveSample("first.qlx");
  const std::string gone = SaveSample("gone.qlx");
  const std::string last = SaveSample("last.qlx");
  CRecentFileList list(4);
  for (const std::string& path : {last, gone, first}) list.Add(FilePath(path));
  ASSERT_TRUE(list.WriteList());
  ASSERT_TRUE(fs::remove(gone));
  Start();
  ScriptedUi ui;
  QMenu* pFile = OpenFileMenuByKeys(*m_pFrame);
  QTest::keyClick(pFile, Qt::Key_2);
  ASSERT_TRUE(WaitFor([&] { return !ui.MessageTexts().empty(); }));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Failed to open document.\n" + gone + ": " +
                                                    SystemReasonShown(ENOENT)});
  EXPECT_EQ(StoredRecentFiles(), (std::vector<std::string>{first, last}));
  EXPECT_EQ(BytesOf(theApp.RecentFiles().Paths()), (std::vector<std::string>{first, last}));
  QAction* pSecond = theApp.Commands().ActionOf(ID_FILE_MRU_FILE2);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_TRUE(pSecond->text().endsWith(QStringLiteral("/last.qlx")));
  EXPECT_EQ(theApp.Commands().ActionOf(ID_FILE_MRU_FILE1 + 2), nullptr);
}

// Save As of a document whose folder was removed after it was opened: Qt's file dialog starts
// in the home folder with the document's name, not in the root folder.
TEST_F(SettingsFilesGui, SaveAsOfADocumentWhoseFolderIsGoneStartsAtHome) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(TempPath("gone"))));
  const std::string path = SaveSample("gone/rotor.qlx");
  Start({"Quelix2E", "-Embedding", path});
  ASSERT_EQ(m_pDoc->GetPathName().Bytes(), path);
  fs::remove_all(TempPath("gone"));
  ScriptedUi ui;
  RealFileDialogs real;
  std::string folder;
  QString name;
  WhenDialogShows([&](QDialog& w) {
    folder = FileDialogFolderShown(w);
    name = FileDialogName(w);
    w.reject();
  });
  theApp.Commands().Execute(ID_FILE_SAVE_AS);
  EXPECT_EQ(folder, QDir::homePath().toStdString());
  EXPECT_EQ(name, QStringLiteral("rotor.qlx"));
}

}  // namespace
