// The File menu's recent files on the laptop screen (1366 x 768, under a window manager; ctest
// runs this program as it runs the dialog layout test): a long path is listed shortened in the
// middle, its number, first folder and file name kept, so the menu stays on the screen, and the
// entry still opens the file.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "support/AppGuiFixture.h"
#include "support/DialogGui.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"

namespace {

const QString kEllipsis = QStringLiteral("...");

// A path of `nLength` characters under `base`: folders of at most `nFolder` (at least two)
// characters, then `name`. A folder takes two characters at least ("/" and a letter), so none
// leaves room for one character alone; where `base` itself leaves that, the name takes it
// (a letter before its extension).
QString PathOfLength(const QString& base, int nLength, int nFolder, QString name) {
  QString path = base;
  if (nLength - path.size() - 1 - name.size() == 1)
    name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1Char('x'));
  char c = 'a';
  while (path.size() + 1 + name.size() < nLength) {
    const qsizetype nRoom = nLength - path.size() - 1 - name.size() - 1;
    qsizetype n = std::min<qsizetype>(nFolder, nRoom);
    if (nRoom - n == 1) --n;
    path += QLatin1Char('/') + QString(n, QLatin1Char(c));
    c = c == 'z' ? 'a' : static_cast<char>(c + 1);
  }
  return path + QLatin1Char('/') + name;
}

// The entry's text as shown: the number and the path, the menu's "&&" as the "&" it shows.
QString Shown(const QString& entry) {
  EXPECT_TRUE(entry.startsWith(QLatin1Char('&')));
  QString s = entry.mid(1);
  return s.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// The rule on a table of paths (the pages' rule, FilePathToFit): a path that fits is listed
// whole; a longer one keeps its first folder and its file name and as many of the last folders
// as fit with "..." for the rest; a file name too long for even that keeps the most characters
// of both ends of the path; every entry fits the width as drawn (folders of wide letters, a name
// whose bytes are no UTF-8, shown as U+FFFD), and an ampersand shows as such.
TEST(LaptopFileMenuGui, LongRecentPathsAreShortenedInTheMiddle) {
  QMenu menu;
  const QFontMetrics fm = menu.fontMetrics();
  const int nMax = 60 * fm.averageCharWidth();
  const QString name = QStringLiteral("rotor analysis.qlx");
  const QString p224 = PathOfLength(QStringLiteral("/home/engineer"), 224, 30, name);
  const QString p250 = PathOfLength(QStringLiteral("/media"), 250, 12, name);
  const QString longName =
      QStringLiteral("/home/") + QString(200, QLatin1Char('n')) + QStringLiteral(".qlx");
  const QString amp =
      QStringLiteral("/R&D/") + QString(90, QLatin1Char('x')) + QStringLiteral("/A&B.qlx");
  // Folders of CJK letters, each as wide as about two average characters.
  const QString cjk = QStringLiteral("/data/") + QString(30, QChar(0x6E2C)) + QLatin1Char('/') +
                      QString(30, QChar(0x5B9A)) + QStringLiteral("/rotor.qlx");
  const std::string latin1 = "/home/" + std::string(100, 'x') + "/Messung_\xE4\xF6\xFC.qlx";
  const QString latin1Name =
      QStringLiteral("/Messung_") + QString(3, QChar(0xFFFD)) + QStringLiteral(".qlx");
  ASSERT_EQ(p224.size(), 224);
  ASSERT_EQ(p250.size(), 250);
  struct Case {
    const char* label;
    std::string path;
    QString head;  // what the shown path starts with
    QString tail;  // and ends with
    bool bWhole;
  };
  const Case cases[] = {
      {"short", "/home/ann/rotor.qlx", QString(), QString(), true},
      {"224 characters, folders of 30", p224.toStdString(),
       QStringLiteral("/home/") + kEllipsis + QLatin1Char('/'), QLatin1Char('/') + name, false},
      {"250 characters, folders of 12", p250.toStdString(),
       QStringLiteral("/media/") + kEllipsis + QLatin1Char('/'), QLatin1Char('/') + name, false},
      {"a file name of 204 characters", longName.toStdString(), QStringLiteral("/home/nn"),
       QStringLiteral("nn.qlx"), false},
      {"ampersands", amp.toStdString(), QStringLiteral("/R&D/") + kEllipsis + QLatin1Char('/'),
       QStringLiteral("/A&B.qlx"), false},
      {"CJK folders", cjk.toStdString(), QStringLiteral("/data/") + kEllipsis + QLatin1Char('/'),
       QStringLiteral("/rotor.qlx"), false},
      {"a name of foreign bytes", latin1, QStringLiteral("/home/") + kEllipsis + QLatin1Char('/'),
       latin1Name, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QString entry = CMainFrame::RecentFileEntryText(3, FilePath(c.path), fm, nMax);
    ASSERT_TRUE(entry.startsWith(QStringLiteral("&3 "))) << entry.toStdString();
    const QString shown = Shown(entry).mid(2);
    EXPECT_LE(fm.horizontalAdvance(shown), nMax) << shown.toStdString();
    const QString path = QString::fromStdString(c.path);
    if (c.bWhole) {
      EXPECT_EQ(shown, path);
      continue;
    }
    EXPECT_TRUE(shown.startsWith(c.head)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(c.tail)) << shown.toStdString();
    EXPECT_EQ(shown.count(kEllipsis), 1) << shown.toStdString();
    // Where whole folders are dropped, the rest is the path's end from a folder on, and one
    // folder more would not fit.
    const qsizetype nAt = shown.indexOf(kEllipsis), nRest = nAt + kEllipsis.size();
    if (shown.at(nRest) == QLatin1Char('/')) {
      const QString rest = shown.mid(nRest);
      ASSERT_TRUE(path.endsWith(rest));
      const qsizetype nFrom = path.size() - rest.size();
      const qsizetype nWider = path.lastIndexOf(QLatin1Char('/'), nFrom - 1);
      if (nWider > path.indexOf(QLatin1Char('/'), 1)) {
        EXPECT_GT(fm.horizontalAdvance(shown.left(nRest) + path.mid(nWider)), nMax);
      }
    }
  }
}

// A 250-character path in the File menu on the 1366 x 768 screen: the menu, opened by a click
// on its title, lies within the screen, and the entry, clicked (and once more chosen by its
// number from the keyboard), opens the file.
TEST_F(AppFileTest, FileMenuWithALongRecentPathFitsTheLaptopScreenAndOpensIt) {
  const QString base = QString::fromStdString(TempPath(""));
  const QString path = PathOfLength(base.chopped(1), 250, 40, QStringLiteral("rotor.qlx"));
  ASSERT_EQ(path.size(), 250);
  ASSERT_TRUE(QDir().mkpath(path.section(QLatin1Char('/'), 0, -2)));
  SaveSample(path.mid(base.size()).toStdString().c_str());
  Start();
  ScriptedUi ui;
  ui.QueueFile(path.toStdString());
  theApp.Commands().Execute(ID_FILE_OPEN);
  ASSERT_EQ(m_pDoc->GetPathName().Bytes(), path.toStdString());
  QAction* pEntry = theApp.Commands().ActionOf(ID_FILE_MRU_FILE1);
  ASSERT_NE(pEntry, nullptr);
  const QString first = QLatin1Char('/') + path.section(QLatin1Char('/'), 1, 1) + QLatin1Char('/');
  EXPECT_TRUE(Shown(pEntry->text()).startsWith(QStringLiteral("1 ") + first + kEllipsis))
      << pEntry->text().toStdString();
  EXPECT_TRUE(pEntry->text().endsWith(QStringLiteral("/rotor.qlx")));

  QMenuBar* pBar = m_pFrame->menuBar();
  QMenu* pFile = m_pFrame->RecentFilesMenuAnchor();
  const QRect screen = m_pFrame->screen()->geometry();
  ASSERT_EQ(screen.width(), 1366);
  for (const bool bByKeys : {false, true}) {
    SCOPED_TRACE(bByKeys ? "by keys" : "by clicks");
    theApp.Commands().Execute(ID_FILE_NEW);
    ASSERT_TRUE(m_pDoc->GetPathName().Empty());
    // Alt+F reaches the menu bar of the active window only: the frame, once the window manager
    // has made it so again after the last pass's menu and file (late on a loaded machine).
    ASSERT_TRUE(WaitActive(*m_pFrame));
    if (bByKeys) {
      QTest::keyClick(m_pFrame, Qt::Key_F, Qt::AltModifier);
    } else {
      QTest::mouseClick(pBar, Qt::LeftButton, {},
                        pBar->actionGeometry(pFile->menuAction()).center());
    }
    ASSERT_TRUE(WaitFor([&] { return Exposed(pFile); }));
    // The recent entries are made anew whenever the list changes (the file the last pass opened
    // went to its top again): the entry the menu holds now.
    pEntry = theApp.Commands().ActionOf(ID_FILE_MRU_FILE1);
    ASSERT_TRUE(pEntry != nullptr && pFile->actions().contains(pEntry));
    // The menu as wide as its entries need (a menu wider than the screen would be cut at its
    // edge), on the screen, and the entry whole within it.
    EXPECT_LE(pFile->sizeHint().width(), screen.width());
    EXPECT_TRUE(screen.contains(pFile->frameGeometry()))
        << pFile->frameGeometry().x() << " " << pFile->frameGeometry().width();
    const QRect entry = pFile->actionGeometry(pEntry);
    EXPECT_TRUE(screen.contains(QRect(pFile->mapToGlobal(entry.topLeft()), entry.size())));
    if (bByKeys)
      QTest::keyClick(pFile, Qt::Key_1);
    else
      QTest::mouseClick(pFile, Qt::LeftButton, {}, pFile->actionGeometry(pEntry).center());
    ASSERT_TRUE(WaitFor([&] { return !m_pDoc->GetPathName().Empty(); }));
    EXPECT_EQ(m_pDoc->GetPathName().Bytes(), path.toStdString());
    EXPECT_EQ(m_pDoc->m_nMagnetType, 2);
    EXPECT_FALSE(pFile->isVisible());
  }
  EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
}

}  // namespace
