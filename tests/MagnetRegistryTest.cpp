// One row per type: the type table holds each type's texts as the program shows them, the
// menus, toolbar, prompts, icons and status pane are built from it, and every type code it
// creates a magnet for has a body row in the 3D view and a scene reader that reads its own
// class and no other.
#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "app/CommandTable.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/MagnetTypes.h"
#include "magnets/MagnetScene.h"
#include "magnets/Registry.h"
#include "platform/Profile.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"
#include "view3d/CMagKoerpX.h"
#include "view3d/SceneBodies.h"

namespace {

// The program's own words for every type, in the order of the Magnets menu, written out here
// independently of the table: code, command id, menu text, status-pane text, status prompt
// and tooltip (misspellings and trailing blanks as they stand).
struct RegistryTypeTexts {
  int nCode;
  unsigned nCommandId;
  const char* menu;
  const char* pane;
  const char* status;
  const char* tip;
};
const RegistryTypeTexts kRegistryTypeTexts[] = {
    {1, 32771, "Cylinder diametrical", "Cylinder diametrical",
     "Input of a magnet: Cylinder diametrical", "Cylinder diametrical"},
    {2, 32773, "Cylinder circumferentially multipolar", "Cylinder circumferentially multipolar",
     "Input of a magnet: Cylinder circumferentially multipolar",
     "Cylinder circumferentially multipolar"},
    {17, 33029, "Segments homogenously multipolar", "Homogenously magnetized segements",
     "Input of a magnet: Segments homogenously multipolar", "Segments homogenously multipolar"},
    {8, 32985, "Cylinder radially multipolar", "Cylinder radially multipolar",
     "Input multipolar cylinder magnetized radially alternating at circumference  ",
     "Input cylinder radially multipolar"},
    {12, 32988, "Segments radially multipolar", "Radially magnetized segments",
     "Input of a magnet: Segments radially multipolar", "Segments radially multipolar"},
    {4, 32775, "Cylinder laterally multipolar", "Cylinder laterally multipolar",
     "Input multipolar cylinder magnetized laterally alternating at circumference ",
     "Input cylinder laterally multipolar"},
    {3, 32772, "Cylinder axially multipolar", "Cylinder axially multipolar",
     "Input of a magnet: Cylinder axially multipolar", "Cylinder axially multipolar"},
    {10, 32972, "Segments axially multipolar", "Axially magnetized segments",
     "Input axially multipolar segments ", "Input segments axially multipolar "},
    {13, 33009, "Cylinder axially lateral", "Cylinder axially-laterral",
     "Input axially lateral cylinder ", "Input cylinder axially lateral "},
    {5, 32776, "Cuboid multipolar", "Cuboid multi polar",
     "Input multipolar cuboid magnetized homogeneously in z-direction ", "Input cuboid multipolar"},
    {11, 32983, "Segmented cuboid multipolar", "Segmented cuboid",
     "Input of a magnet: Segmented cuboid multipolar", "Segmented cuboid multipolar"},
    {9, 32984, "Halbach cylinder", "Halbach cylinder ", "Input of inward field Halbach cylinder ",
     "Input Halbach cylinder"},
    {14, 33020, "Sensormagnet diametrical", "Sensormagnet diametrical",
     "Input of general senormagnet diametrical ", "Input of general sensormagnet diametrical"},
    {15, 33023, "Sensormagnet two pole axial", "Sensormagnet axial",
     "Input of general senormagnet two pole axial ",
     "Input of general sensormagnet two pole axial"},
    {16, 33026, "Sensormagnet two pole axial-lateral", "Sensormagnet axially lateral",
     "Input of general senormagnet two pole axial-lateral ",
     "Input of general sensormagnet two pole axial-lateral"},
    {18, 33036, "Cuboid kit", "Cuboid kit", "Input of a magnet: Cuboid kit", "Cuboid kit"},
    {6, 32941, "2D machine circumferentially multipolar", "2D Machine circumferentially multipolar",
     "Input of a magnet: 2D machine circumferentially multipolar",
     "2D machine circumferentially multipolar"},
    {7, 32943, "2D machine radially multipolar", "2D Machine radially multipolar",
     "Input of a magnet: 2D machine radially multipolar", "2D machine radially multipolar"},
};

std::string RegistryLatin1(const QString& s) { return s.toLatin1().toStdString(); }

TEST(MagnetRegistry, RowsHoldEveryTypesOwnTextsInMenuOrder) {
  const auto rows = MagnetTypeRows();
  ASSERT_EQ(rows.size(), std::size(kRegistryTypeTexts));
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kMagnetTypeCount));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RegistryTypeTexts& t = kRegistryTypeTexts[i];
    SCOPED_TRACE(t.menu);
    EXPECT_EQ(rows[i].nCode, t.nCode);
    EXPECT_EQ(rows[i].nCommandId, t.nCommandId);
    EXPECT_EQ(rows[i].menuText, t.menu);
    EXPECT_EQ(rows[i].statusText, t.pane);
    EXPECT_EQ(rows[i].prompt, std::string(t.status) + "\n" + t.tip);
    EXPECT_NE(rows[i].document.layout.group, LayoutGroup::kNone);
    EXPECT_EQ(MagnetTypeRowOf(t.nCode), &rows[i]);
  }
}

// The frame shows the rows: the Magnets menu, the magnet buttons of the main toolbar with a
// separator after each group, their prompts and icons, and the status pane. (The frame is
// built on its own here, with no application around it.)
TEST(MagnetRegistry, MenuToolbarPromptsIconsAndPaneAreBuiltFromTheRows) {
  CSplashWnd::EnableSplashScreen(FALSE);
  CommandTable commands;
  const CRecentFileList recentFiles(4);
  CMainFrame frame(commands, AppCommandRows(), recentFiles, 0);
  ASSERT_EQ(frame.OnCreate(), 0);
  CSplashWnd::EnableSplashScreen(TRUE);

  const auto rows = MagnetTypeRows();
  const QAction* pMagnets = frame.menuBar()->actions().value(1);
  ASSERT_NE(pMagnets, nullptr);
  EXPECT_EQ(pMagnets->text(), QStringLiteral("Magnets"));
  const QList<QAction*> items = pMagnets->menu()->actions();
  ASSERT_EQ(items.size(),
            static_cast<qsizetype>(rows.size() + 2));  // and a separator, the description
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QAction* a = items[static_cast<qsizetype>(i)];
    EXPECT_EQ(a->data().toUInt(), rows[i].nCommandId);
    EXPECT_EQ(RegistryLatin1(a->text()), rows[i].menuText);
  }
  EXPECT_TRUE(items[static_cast<qsizetype>(rows.size())]->isSeparator());

  // The main toolbar: the types in the rows' order from the first one on, a separator before
  // them and after each group: 10 + 2 + 4 + 2 buttons.
  std::vector<unsigned> bar;
  std::map<unsigned, const QAction*> buttons;
  for (const QAction* a : frame.ToolBar()->actions()) {
    bar.push_back(a->isSeparator() ? 0u : a->data().toUInt());
    buttons[bar.back()] = a;
  }
  auto it = std::find(bar.begin(), bar.end(), rows[0].nCommandId);
  ASSERT_NE(it, bar.end());
  ASSERT_NE(it, bar.begin());
  EXPECT_EQ(*(it - 1), 0u);
  std::vector<unsigned> expected;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    expected.push_back(rows[i].nCommandId);
    if (i + 1 == rows.size() || rows[i + 1].nToolBarGroup != rows[i].nToolBarGroup)
      expected.push_back(0);
  }
  ASSERT_LE(expected.size(), static_cast<std::size_t>(bar.end() - it));
  EXPECT_EQ(std::vector<unsigned>(it, it + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(std::count(expected.begin(), expected.end(), 0u), 4);

  std::set<QByteArray> pictures;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MagnetTypeRow& row = rows[i];
    SCOPED_TRACE(row.menuText);
    const QAction* pButton = buttons[row.nCommandId];
    EXPECT_EQ(RegistryLatin1(pButton->statusTip() + QStringLiteral("\n") + pButton->toolTip()),
              row.prompt);
    EXPECT_EQ(RegistryLatin1(items[static_cast<qsizetype>(i)]->statusTip() + QStringLiteral("\n") +
                             pButton->toolTip()),
              row.prompt);
    EXPECT_EQ(RegistryLatin1(pButton->text()), row.menuText);
    EXPECT_EQ(RegistryLatin1(CMainFrame::MagnetPaneText(row.nCode)), row.statusText);
    ASSERT_FALSE(pButton->icon().isNull());
    const QImage image = pButton->icon().pixmap(32, 30).toImage();
    pictures.insert(
        QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  // Every type draws a picture of its own.
  EXPECT_EQ(pictures.size(), rows.size());
  EXPECT_EQ(RegistryLatin1(CMainFrame::MagnetPaneText(0)), "No magnet defined");
  EXPECT_TRUE(CMainFrame::MagnetPaneText(19).isEmpty());
  EXPECT_TRUE(CMainFrame::MagnetPaneText(-1).isEmpty());
}

// The document runs each type's own input command by its code: the dialogs of the circular and
// the straight path (template ids, written out in support/RegisteredTypes.h, which the tables of
// dialogs read) of that type and no other.
TEST(MagnetRegistry, DocumentRunsTheInputCommandOfEachTypeCode) {
  using registered_types::InputDialogs;
  using registered_types::kInputDialogs;
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(kInputDialogs, &InputDialogs::nCode)));
  for (const InputDialogs& d : kInputDialogs) {
    for (int nPathType : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "type " << d.nCode << ", path type " << nPathType);
      CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
      ScopedActiveDocument active(&doc);
      doc.m_nPathType = nPathType;
      ScriptedUi ui;
      ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
      doc.OnMagnetInput(d.nCode);
      EXPECT_EQ(ui.DialogsShown(), std::vector<unsigned>{nPathType == 1 ? d.nCircle : d.nStraight});
      EXPECT_EQ(doc.m_nMagnetType, 0);
      EXPECT_EQ(doc.m_pMagnet, nullptr);
    }
  }
  // A code without a row runs nothing.
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScriptedUi ui;
  for (int nCode : {-1, 0, 19}) doc.OnMagnetInput(nCode);
  EXPECT_TRUE(ui.DialogsShown().empty());
}

TEST(MagnetRegistry, CreatesExactlyTheListedTypes) {
  const std::vector<int> codes = RegisteredMagnetTypes();
  ASSERT_FALSE(codes.empty());
  for (int code = -1; code <= 19; ++code) {
    const bool bListed = std::find(codes.begin(), codes.end(), code) != codes.end();
    EXPECT_EQ(IsRegisteredMagnetType(code), bListed) << code;
    EXPECT_EQ(SceneReaderOfType(code) != nullptr, bListed) << code;
    std::unique_ptr<CMagnet> m(CreateMagnetOfType(code));
    EXPECT_EQ(m != nullptr, bListed) << code;
  }
}

TEST(MagnetRegistry, EveryTypeHasABodyRowAndASceneReaderOfItsOwnClass) {
  const std::vector<int> codes = RegisteredMagnetTypes();
  EXPECT_TRUE(HasSceneBody(0));  // the empty scene
  for (int code : codes) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(HasSceneBody(code));
    const MagnetSceneReader* reader = SceneReaderOfType(code);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->sceneSize, nullptr);
    ASSERT_NE(reader->fieldPath, nullptr);
    for (int other : codes) {
      SCOPED_TRACE(other);
      std::unique_ptr<CMagnet> m(CreateMagnetOfType(other));
      const bool bOwn = other == code;
      float fSize = -1.0f;
      SceneFieldPath path;
      EXPECT_EQ(reader->sceneSize(*m, fSize), bOwn);
      EXPECT_EQ(reader->fieldPath(*m, path), bOwn);
      // The body of `code` describes a magnet of its own class only.
      std::unique_ptr<CMagKoerpX> body(CreateSceneBody(code));
      body->BuildMesh(m.get());
      EXPECT_EQ(!body->m_strDescription.empty(), bOwn);
    }
  }
}

}  // namespace
