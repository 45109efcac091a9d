// The menus and toolbars of the application on a real (virtual) display, as the user meets
// them: every command with its text, the toolbars' buttons, the menus word for word with the
// status prompts and tooltips, one table row per command, the keys, and the update rules that
// enable and disable the commands in each document state. The rest of the frame:
// AppGuiTest.cpp.

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"
#include "platform/Cp1252.h"
#include "support/AppGuiFixture.h"

namespace {

// ---- menus and toolbars --------------------------------------------------------------------

// The toolbars as the user sees them, written out here independently of the program's command
// table: the command ids from the left, 0 for a separator.
// clang-format off
const std::vector<unsigned> kToolBarIds[] = {
    {57600, 57601, 57603, 32784, 33014, 57607, 0, 32777, 32844, 0, 32771, 32773, 33029, 32985,
     32988, 32775, 32772, 32972, 33009, 32776, 0, 32983, 32984, 0, 33020, 33023, 33026, 33036, 0,
     32941, 32943, 0, 32778, 32779, 32780, 32829, 0, 32781, 32816, 32783, 32827, 0, 32802, 32801},
    {32852, 0, 32800, 32799, 32937, 32850, 32961, 0, 32948, 32951, 32803, 32939, 32804, 0, 32797, 0,
     32890, 32885, 32889, 0, 32792, 32793, 32794, 0, 32997, 0, 33000, 33004, 33039, 33005},
    {32834, 32835, 32836, 0, 32831, 32832, 32833, 0, 32894, 32895, 32896, 32897, 0, 32924, 32926,
     32927, 32928, 0, 32846, 32847, 32848, 32854, 0, 32953, 0, 33044, 33045, 33046, 0, 33050, 33051,
     33052},
};
// clang-format on

// The commands of the menus (submenus included) and of the toolbars, as the frame shows them,
// in order; the recent files and their placeholder left out.
std::vector<QAction*> MenuCommands(const QMenu& menu) {
  std::vector<QAction*> out;
  for (QAction* a : menu.actions()) {
    if (a->menu() != nullptr) {
      const std::vector<QAction*> sub = MenuCommands(*a->menu());
      out.insert(out.end(), sub.begin(), sub.end());
      continue;
    }
    const unsigned id = a->data().toUInt();
    if (a->isSeparator() || id == 0 ||
        (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + ID_FILE_MRU_COUNT))
      continue;
    out.push_back(a);
  }
  return out;
}

std::vector<QAction*> ShownCommands(const CMainFrame& frame) {
  std::vector<QAction*> out;
  for (const QAction* pTop : frame.menuBar()->actions()) {
    const std::vector<QAction*> menu = MenuCommands(*pTop->menu());
    out.insert(out.end(), menu.begin(), menu.end());
  }
  for (QToolBar* pBar : {frame.ToolBar(), frame.OptionsBar(), frame.EvaluationsBar()})
    for (QAction* a : pBar->actions())
      if (!a->isSeparator()) out.push_back(a);
  return out;
}

TEST_F(AppGuiTest, MenusAndToolbarsHoldEveryCommandWithItsText) {
  Start();
  const QList<QAction*> tops = m_pFrame->menuBar()->actions();
  int nCommands = 0;
  for (const QAction* pTop : tops)
    for (const QAction* a : MenuCommands(*pTop->menu())) {
      EXPECT_FALSE(a->text().isEmpty()) << a->data().toUInt();
      EXPECT_TRUE(theApp.Commands().HasHandler(a->data().toUInt())) << QStringToCp1252(a->text());
      ++nCommands;
    }
  // File 10, Magnets 19, View 38, Graphics 3, Zoom 10, Options 19, Extras 1, Computation 2, Help 2.
  EXPECT_EQ(nCommands, 104);
  // Spot checks of texts that matter.
  EXPECT_EQ(tops[0]->text(), QStringLiteral("&File"));
  EXPECT_EQ(theApp.Commands().ActionOf(ID_FILE_OPEN)->text(), QStringLiteral("&Open...\tCtrl+O"));
  EXPECT_EQ(theApp.Commands().ActionOf(ID_APP_ABOUT)->text(),
            QStringLiteral("&About VX-Quelix..."));
  EXPECT_EQ(theApp.Commands().ActionOf(ID_COLOUR_OF_GRAPHS)->text(),
            QStringLiteral("Colour of Graphs "));

  const QToolBar* bars[] = {m_pFrame->ToolBar(), m_pFrame->OptionsBar(),
                            m_pFrame->EvaluationsBar()};
  for (int b = 0; b < 3; ++b) {
    const QList<QAction*> actions = bars[b]->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(kToolBarIds[b].size()))
        << bars[b]->objectName().toStdString();
    for (qsizetype i = 0; i < actions.size(); ++i) {
      const unsigned id = kToolBarIds[b][static_cast<std::size_t>(i)];
      if (id == 0) {
        EXPECT_TRUE(actions[i]->isSeparator()) << i;
        continue;
      }
      EXPECT_EQ(actions[i]->data().toUInt(), id);
      EXPECT_FALSE(actions[i]->icon().isNull()) << id;
      EXPECT_FALSE(actions[i]->toolTip().isEmpty()) << id;
    }
  }
  EXPECT_EQ(theApp.Commands().ActionOf(ID_START_COMPUTATION)->statusTip(),
            QStringLiteral("Start of the computation procedure "));
  QAction* pStartButton = m_pFrame->ToolBar()->actions().back();
  EXPECT_EQ(pStartButton->toolTip(), QStringLiteral("Start Computation"));
}

// The menus as the user reads them, written out here independently of the program's own
// layout table: every text as it stands, "&" marking the mnemonic, "-" a separator (adjacent
// ones shown as one), "name>" ... "<" a submenu. A fresh profile has no recent files.
// clang-format off
const std::vector<std::pair<const char*, std::vector<const char*>>> kMenuTexts = {
    {"&File",
     {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As\tCtrl+A", "Export Fields",
      "Export Angles", "-", "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "-",
      "Recent File", "-", "E&xit"}},
    {"Magnets",
     {"Cylinder diametrical", "Cylinder circumferentially multipolar",
      "Segments homogenously multipolar", "Cylinder radially multipolar",
      "Segments radially multipolar", "Cylinder laterally multipolar",
      "Cylinder axially multipolar", "Segments axially multipolar", "Cylinder axially lateral",
      "Cuboid multipolar", "Segmented cuboid multipolar", "Halbach cylinder",
      "Sensormagnet diametrical", "Sensormagnet two pole axial",
      "Sensormagnet two pole axial-lateral", "Cuboid kit",
      "2D machine circumferentially multipolar", "2D machine radially multipolar", "-",
      "Description of Analysis"}},
    {"View",
     {"&Toolbar", "Options Bar", "Evaluations", "&Status Bar", "Parameters",
      "Motor Characteristics", "Br (Bx)", "Bphi (By)", "Bz", "Bsum", "Graph Br (Bx)",
      "Graph Bphi (By)", "Graph Bz", "Graph Bsum", "Alpha", "Beta", "Gamma", "Graph Alpha",
      "Graph Beta", "Graph Gamma", "List Fourier coefficients Br (Bx)",
      "List Fourier coefficients Bphi (By)", "List Fourier coefficients Bz",
      "List Fourier coefficients Bsum", "Graph Fourier coefficients Br (Bx)",
      "Graph Fourier coefficients Bphi (By)", "Graph Fourier coefficients Bz",
      "Graph Fourier coefficients Bsum", "Graph harmonic approx. Br (Bx)",
      "Graph harmonic approx. Bphi (By)", "Graph harmonic approx. Bz",
      "Graph harmonic approx. Bsum", "List Bxy", "List Bxz", "List Byz", "Graph Bxy", "Graph Bxz",
      "Graph Byz"}},
    {"Graphics", {"Standard", "3D-View", "Switch"}},
    {"Zoom",
     {"200%", "150%", "125%", "100%", "75%", "50%", "25%", "Zoom Fact.", "+ Plus", "- Minus"}},
    {"Options",
     {"View Options>", "Angular Width", "Path Length", "Colour of Graphs ",
      "Fourier Curve Selection", "Wave no. Limits", "Zoom Factor", "Output Options", "<",
      "Computational Options>", "Path type", "Result coordinate system", "No. of Path Points",
      "Accuracy", "Force discretization", "<", "3D-Options>", "Coordinate System",
      "Transparency", "Arrows", "Default3D", "<", "Save Options", "Load Options", "Defaults"}},
    {"Extras", {"Personal Data"}},
    {"Computation", {"Start Computation", "Cancel Computation"}},
    {"&Help", {"&Help Topics", "-", "&About VX-Quelix..."}},
};
// clang-format on

void CollectMenuTexts(const QMenu& menu, std::vector<std::string>& out) {
  for (const QAction* a : menu.actions()) {
    if (!a->isVisible()) continue;
    if (a->isSeparator()) {
      if (out.empty() || out.back() != "-") out.push_back("-");
    } else if (a->menu() != nullptr) {
      out.push_back(QStringToCp1252(a->text()) + ">");
      CollectMenuTexts(*a->menu(), out);
      out.push_back("<");
    } else {
      out.push_back(QStringToCp1252(a->text()));
    }
  }
}

TEST_F(AppGuiTest, MenuTextsAreTheProgramsOwnWordForWord) {
  Start();
  const QList<QAction*> tops = m_pFrame->menuBar()->actions();
  ASSERT_EQ(tops.size(), static_cast<qsizetype>(kMenuTexts.size()));
  for (std::size_t m = 0; m < kMenuTexts.size(); ++m) {
    QAction* pTop = tops[static_cast<qsizetype>(m)];
    EXPECT_EQ(QStringToCp1252(pTop->text()), kMenuTexts[m].first);
    ASSERT_NE(pTop->menu(), nullptr);
    std::vector<std::string> texts;
    CollectMenuTexts(*pTop->menu(), texts);
    EXPECT_EQ(texts,
              std::vector<std::string>(kMenuTexts[m].second.begin(), kMenuTexts[m].second.end()))
        << kMenuTexts[m].first;
  }
  // Status prompts and tooltips of the program's commands (the text before and after the
  // line break of each command's prompt, blanks as they stand).
  struct Prompt {
    unsigned id;
    const char* status;
    const char* tip;
  };
  const Prompt prompts[] = {
      {32784, "ASCII export of field results ", "ASCII export of field results"},
      {33014, "ASCII export of field angles ", "ASCII export of field angles"},
      {32797, "Input of personal user data ", "Input of name, company etc."},
      {32801, "Start of the computation procedure ", "Start Computation"},
      {32802, "Cancel running computation ", "Cancel Computation"},
      {32803, "Number of path points ", "Number of path points"},
      {32804, "Accuracy of field values", "Accuracy"},
      {32844, "Input of a description text for current analysis ", "Description text of analyis "},
      {32939, "Discretization for attraction force ", "Force discretization"},
      {32948, "Path type ", "Path type"},
      {32951, "Result coordinate system ", "Result coordinate system"},
      {32997, "Switches between 2D display and 3D graphics ",
       " Switches between standard display and 3D models of magnets"},
      {32852, "Selection of Curves for Fourier Analysis ", "Fourier Curve Selection"},
      {32850, "Colour of Graphs ", "Graph Colour"},
      {32800, "Angular width of path diagrams ", "Angular Width"},
      {32799, "Length of path diagrams  ", "Path Length"},
      {32937, "Wave number selection for display of Fourier coefficients ",
       "Wave no. limits for graph of Fourier coefficients"},
      {32961, "Output adjustments for diagrams and listings ",
       "Output adjustments for diagrams and listings"},
      {32792, "Adjustable view size ", "Adjustable Zoom"},
      {32793, "Increase of view size stepwise ", "Increase of Zoom"},
      {32794, "Decrease of view size stepwise ", "Decrease of Zoom"},
      {32827, "Graphical distribution of field sum ", "Diagram Bsum"},
      {32781, "Gaphical distribution of r- or x-component ", "Diagram Br or Bx"},
      {32831, "Graph of  field angle with r- or x-axis in the r-phi or x-y plane  ",
       "Graph of angle Alpha"},
      {32847, "Graph of harmonic approximation Bphi (By)",
       "Graph of harmonic approximation Bphi (By)"},
      {32928, "Graphics of distribution of Fouriercoefficients Bsum",
       "Graphics of Fouriercoefficients Bsum "},
      {33052, "Graph Byz or Btz ", "Graph Byz or Btz"},
      // Magnet commands whose prompts are their own.
      {32775, "Input multipolar cylinder magnetized laterally alternating at circumference ",
       "Input cylinder laterally multipolar"},
      {32985, "Input multipolar cylinder magnetized radially alternating at circumference  ",
       "Input cylinder radially multipolar"},
      {32984, "Input of inward field Halbach cylinder ", "Input Halbach cylinder"},
      {33009, "Input axially lateral cylinder ", "Input cylinder axially lateral "},
  };
  for (const Prompt& p : prompts) {
    // The button on a bar carries both texts; its menu entry the status prompt.
    QAction* pButton = nullptr;
    for (QToolBar* pBar : {m_pFrame->ToolBar(), m_pFrame->OptionsBar(), m_pFrame->EvaluationsBar()})
      for (QAction* a : pBar->actions())
        if (a->data().toUInt() == p.id) pButton = a;
    ASSERT_NE(pButton, nullptr) << p.id;
    EXPECT_EQ(QStringToCp1252(pButton->statusTip()), p.status) << p.id;
    EXPECT_EQ(QStringToCp1252(pButton->toolTip()), p.tip) << p.id;
    EXPECT_EQ(QStringToCp1252(theApp.Commands().ActionOf(p.id)->statusTip()), p.status) << p.id;
  }
}

// The entries of a menu as the user counts them: its commands and submenus, without the
// separators and the recent-file list.
std::vector<const QAction*> CountedEntries(const QMenu& menu) {
  std::vector<const QAction*> out;
  for (const QAction* a : menu.actions()) {
    const unsigned id = a->data().toUInt();
    if (a->isSeparator() || (a->menu() == nullptr && id == 0) ||
        (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + ID_FILE_MRU_COUNT))
      continue;
    out.push_back(a);
  }
  return out;
}

// A toolbar's command ids in their groups (between separators).
std::vector<std::vector<unsigned>> ButtonGroups(const QToolBar& bar) {
  std::vector<std::vector<unsigned>> groups(1);
  for (const QAction* a : bar.actions()) {
    if (a->isSeparator())
      groups.emplace_back();
    else
      groups.back().push_back(a->data().toUInt());
  }
  return groups;
}

// One row says all of a command: each command in the menus and on the bars (and each key of
// its own) is the command of exactly one row, of the application's command table or of the
// magnet types' table; and each row that names a menu place or a toolbar slot stands there.
TEST_F(AppGuiTest, EveryCommandOfTheMenusAndBarsHasExactlyOneRow) {
  Start();
  const CommandRows rows = AppCommandRows();
  const auto magnets = MagnetTypeRows();
  auto RowsOf = [&](unsigned id) {
    return std::count_if(rows.commands.begin(), rows.commands.end(),
                         [id](const CommandRow& r) { return r.nID == id; }) +
           std::count_if(magnets.begin(), magnets.end(),
                         [id](const MagnetTypeRow& r) { return r.nCommandId == id; });
  };
  // A recent file, so that its entry is shown too.
  theApp.RecentFiles().Add(FilePath(QUELIX_TEST_DATA "/some.qlx"));
  m_pFrame->UpdateRecentFileMenu();
  std::vector<QAction*> shown = ShownCommands(*m_pFrame);
  ASSERT_NE(theApp.Commands().ActionOf(ID_FILE_MRU_FILE1), nullptr);
  shown.push_back(theApp.Commands().ActionOf(ID_FILE_MRU_FILE1));
  for (QAction* a : m_pFrame->actions()) shown.push_back(a);  // keys without a menu entry
  ASSERT_GT(shown.size(), 150u);
  for (const QAction* a : shown)
    EXPECT_EQ(RowsOf(a->data().toUInt()), 1) << QStringToCp1252(a->text());

  // The menus of the rows: each at its place in the menu bar or in its parent menu.
  const QList<QAction*> tops = m_pFrame->menuBar()->actions();
  std::map<Menu, const QMenu*> menus;
  for (const MenuRow& m : rows.menus) {
    const std::vector<const QAction*> parent =
        m.place.menu == Menu::kMenuBar ? std::vector<const QAction*>(tops.begin(), tops.end())
                                       : CountedEntries(*menus.at(m.place.menu));
    ASSERT_LE(m.place.nOrder, static_cast<int>(parent.size())) << m.title;
    const QAction* a = parent[static_cast<std::size_t>(m.place.nOrder - 1)];
    EXPECT_EQ(QStringToCp1252(a->text()), m.title);
    ASSERT_NE(a->menu(), nullptr) << m.title;
    menus[m.menu] = a->menu();
  }
  // The magnet types open the Magnets menu and make groups of their own on the main toolbar.
  const std::vector<const QAction*> magnetEntries = CountedEntries(*menus.at(Menu::kMagnets));
  std::vector<std::vector<unsigned>> magnetGroups;
  for (std::size_t i = 0; i < magnets.size(); ++i) {
    EXPECT_EQ(magnetEntries[i]->data().toUInt(), magnets[i].nCommandId);
    if (i == 0 || magnets[i].nToolBarGroup != magnets[i - 1].nToolBarGroup)
      magnetGroups.emplace_back();
    magnetGroups.back().push_back(magnets[i].nCommandId);
  }
  std::vector<std::vector<unsigned>> mainGroups = ButtonGroups(*m_pFrame->ToolBar());
  ASSERT_GT(mainGroups.size(), kMagnetGroupsAfter + magnetGroups.size());
  EXPECT_EQ(
      std::vector(mainGroups.begin() + kMagnetGroupsAfter,
                  mainGroups.begin() + kMagnetGroupsAfter + static_cast<long>(magnetGroups.size())),
      magnetGroups);
  mainGroups.erase(
      mainGroups.begin() + kMagnetGroupsAfter,
      mainGroups.begin() + kMagnetGroupsAfter + static_cast<long>(magnetGroups.size()));
  const std::map<Bar, std::vector<std::vector<unsigned>>> bars = {
      {Bar::kMainBar, mainGroups},
      {Bar::kOptionsBar, ButtonGroups(*m_pFrame->OptionsBar())},
      {Bar::kEvaluationsBar, ButtonGroups(*m_pFrame->EvaluationsBar())}};

  int nPlaced = 0;
  for (const CommandRow& row : rows.commands) {
    for (const MenuPlace& place : {row.menu, row.alsoIn}) {
      if (place.menu == Menu::kNoMenu) continue;
      const std::vector<const QAction*> entries = CountedEntries(*menus.at(place.menu));
      const std::size_t i = static_cast<std::size_t>(place.nOrder - 1) +
                            (place.menu == Menu::kMagnets ? magnets.size() : 0);
      ASSERT_LT(i, entries.size()) << place.text;
      EXPECT_EQ(entries[i]->data().toUInt(), row.nID) << place.text;
      EXPECT_EQ(QStringToCp1252(entries[i]->text()), place.text);
      EXPECT_EQ(QStringToCp1252(entries[i]->statusTip()), SplitPrompt(row.prompt).statusTip);
      ++nPlaced;
    }
    if (row.tool.bar != Bar::kNoBar) {
      const auto& groups = bars.at(row.tool.bar);
      ASSERT_LE(row.tool.nGroup, static_cast<int>(groups.size())) << row.nID;
      const std::vector<unsigned>& group = groups[static_cast<std::size_t>(row.tool.nGroup - 1)];
      ASSERT_LE(row.tool.nOrder, static_cast<int>(group.size())) << row.nID;
      EXPECT_EQ(group[static_cast<std::size_t>(row.tool.nOrder - 1)], row.nID);
      ++nPlaced;
    }
  }
  // 86 menu places of the application's commands, 66 buttons.
  EXPECT_EQ(nPlaced, 86 + 66);
}

// The keys of the commands, written out independently of the program's command table.
TEST_F(AppGuiTest, EachKeyIsOnItsCommandAndNoOtherCommandHasOne) {
  Start();
  const std::pair<unsigned, QKeySequence> keys[] = {
      {ID_FILE_NEW, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {ID_FILE_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {ID_FILE_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {ID_FILE_PRINT, QKeySequence(Qt::CTRL | Qt::Key_P)},
      {ID_HELP, QKeySequence(Qt::Key_F1)},
      {ID_CONTEXT_HELP, QKeySequence(Qt::SHIFT | Qt::Key_F1)}};
  std::set<QString> all;
  for (const unsigned id : theApp.Commands().CommandIds())
    for (const QAction* a : theApp.Commands().ActionsOf(id))
      if (!a->shortcut().isEmpty()) all.insert(a->shortcut().toString());
  EXPECT_EQ(all.size(), std::size(keys));  // no other command has a key
  for (const auto& [id, key] : keys) {
    ASSERT_NE(theApp.Commands().ActionOf(id), nullptr) << id;
    EXPECT_EQ(theApp.Commands().ActionOf(id)->shortcut(), key) << id;
  }
}

// ---- update rules ----------------------------------------------------------------------------

// The document states of the table below.
enum State {
  kNone,
  kCylinder,
  kMachine,
  kMachineMotor,
  kKit,
  kStraight,
  kComputing,
  kPages,
  kStates
};

struct RuleRow {
  unsigned id;
  const char* what;
  bool enabled[kStates];  // in the order of State
};

// Enabled (1) or disabled (0) per state:        None Cyl Mach Mot Kit Str Comp Pages
const RuleRow kRules[] = {
    {ID_FILE_NEW, "New", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_FILE_OPEN, "Open", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_FILE_MRU_FILE1, "recent file (list empty)", {0, 0, 0, 0, 0, 0, 0, 0}},
    {ID_FILE_SAVE, "Save", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_FILE_SAVE_AS, "Save As", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_EXPORT_FIELDS, "Export fields", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_EXPORT_ANGLES, "Export angles", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_FILE_PRINT, "Print", {0, 0, 0, 0, 0, 0, 0, 1}},
    {ID_FILE_PRINT_PREVIEW, "Print Preview", {0, 0, 0, 0, 0, 0, 0, 1}},
    {ID_FILE_PRINT_SETUP, "Print Setup", {1, 1, 1, 1, 1, 1, 1, 1}},
    {32771, "Cylinder diametrical", {1, 0, 0, 0, 0, 0, 0, 0}},
    {32773, "Cylinder circumferentially multipolar", {1, 1, 0, 0, 0, 1, 0, 1}},
    {32941, "2D machine circumferentially multipolar", {1, 0, 1, 1, 0, 0, 0, 0}},
    {33036, "Cuboid kit", {1, 0, 0, 0, 1, 0, 0, 0}},
    {ID_DESCRIPTION, "Description of Analysis", {1, 1, 1, 1, 1, 1, 1, 1}},
    {32777, "Parameters", {1, 1, 1, 1, 1, 1, 1, 1}},
    {32780, "Bz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {32783, "Graph Bz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {32835, "Beta", {1, 1, 0, 0, 1, 1, 1, 1}},
    {32832, "Graph Beta", {1, 1, 0, 0, 1, 1, 1, 1}},
    {32836, "Gamma", {1, 1, 0, 0, 1, 1, 1, 1}},
    {32833, "Graph Gamma", {1, 1, 0, 0, 1, 1, 1, 1}},
    {32896, "List Fourier coefficients Bz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {32927, "Graph Fourier coefficients Bz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {32848, "Graph harmonic approx. Bz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {33044, "List Bxy", {1, 1, 1, 1, 1, 1, 1, 1}},
    {33045, "List Bxz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {33046, "List Byz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {33051, "Graph Bxz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {33052, "Graph Byz", {1, 1, 0, 0, 1, 1, 1, 1}},
    {ID_MOTOR_CHARACTERISTICS, "Motor Characteristics", {0, 0, 0, 1, 0, 0, 0, 0}},
    {ID_GRAPHICS_SWITCH, "Switch", {1, 1, 1, 1, 1, 1, 1, 1}},
    {ID_ZOOM_50, "50%", {1, 1, 1, 1, 1, 1, 1, 1}},
    {ID_ANGULAR_WIDTH, "Angular Width", {1, 1, 1, 1, 1, 0, 1, 1}},
    {ID_PATH_LENGTH, "Path Length", {0, 0, 0, 0, 0, 1, 0, 0}},
    {ID_COLOUR_OF_GRAPHS, "Colour of Graphs ", {1, 1, 1, 1, 1, 1, 1, 1}},
    {ID_PATH_TYPE, "Path type", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_RESULT_CSYS, "Result coordinate system", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_PATH_POINTS, "No. of Path Points", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_ACCURACY, "Accuracy", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_FORCE_DISCRETIZATION, "Force discretization", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_START_COMPUTATION, "Start Computation", {1, 1, 1, 1, 1, 1, 0, 1}},
    {ID_CANCEL_COMPUTATION, "Cancel Computation", {1, 1, 1, 1, 1, 1, 1, 1}},
    {ID_3D_COORDINATE_SYSTEM, "Coordinate System", {1, 1, 1, 1, 1, 1, 1, 0}},
    {ID_3D_TRANSPARENCY, "Transparency", {1, 1, 1, 1, 1, 1, 1, 0}},
    {ID_3D_ARROWS, "Arrows", {0, 0, 0, 0, 1, 0, 0, 0}},
    {ID_3D_DEFAULT, "Default3D", {1, 1, 1, 1, 1, 1, 1, 0}},
    {ID_SAVE_OPTIONS, "Save Options", {1, 1, 1, 1, 1, 1, 1, 1}},
    {ID_PERSONAL_DATA, "Personal Data", {1, 1, 1, 1, 1, 1, 1, 1}},
    {ID_APP_ABOUT, "About", {1, 1, 1, 1, 1, 1, 1, 1}},
};

TEST_F(AppGuiTest, UpdateRulesFollowTheDocumentState) {
  Start();
  // The commands of the menus and bars that the rules above do not name.
  std::map<unsigned, std::string> unruled;  // with a text of each
  for (const QAction* a : ShownCommands(*m_pFrame))
    unruled.emplace(a->data().toUInt(), QStringToCp1252(a->text()));
  for (const RuleRow& row : kRules) unruled.erase(row.id);
  for (const MagnetTypeRow& row : MagnetTypeRows()) unruled.erase(row.nCommandId);
  ASSERT_GE(unruled.size(), 40u);  // bars, pages, zooms, display options, help ...
  const char* kNames[kStates] = {"no magnet",  "cylinder", "machine",   "machine with motor",
                                 "cuboid kit", "straight", "computing", "page view shown"};
  for (int state = 0; state < kStates; ++state) {
    // Each state from the start state: 3D view shown, idle, circular path, no magnet.
    if (theApp.m_b3DShown == 0) theApp.OnView3D();
    m_pDoc->m_bIdle = 1;
    m_pDoc->m_nPathType = 1;
    delete m_pDoc->m_pMagnet;
    m_pDoc->m_pMagnet = nullptr;
    m_pDoc->m_nMagnetType = 0;
    switch (state) {
      case kNone: break;
      case kCylinder: Define(2); break;
      case kMachine: Define(6); break;
      // clang-format off
      case kMachineMotor: Define(7)->m_bMotor = 1; m_pDoc->m_nMagnetType = 6; break;
      // clang-format on
      case kKit: Define(18); break;
      // clang-format off
      case kStraight: m_pDoc->m_nPathType = 0; Define(2); break;
      case kComputing: Define(2); m_pDoc->m_bIdle = 0; break;
      case kPages: Define(2); theApp.OnViewStandard(); break;
        // clang-format on
    }
    for (const RuleRow& row : kRules)
      EXPECT_EQ(Enabled(row.id), row.enabled[state]) << row.what << ", " << kNames[state];
    // Each magnet input while there is no magnet or one of its own type, never during a run.
    for (const MagnetTypeRow& row : MagnetTypeRows()) {
      const bool bOwn = m_pDoc->m_nMagnetType == 0 || m_pDoc->m_nMagnetType == row.nCode;
      EXPECT_EQ(Enabled(row.nCommandId), bOwn && state != kComputing)
          << row.menuText << ", " << kNames[state];
    }
    // Every other command of the menus and bars has no rule: enabled in every state.
    for (const auto& [id, text] : unruled)
      EXPECT_TRUE(Enabled(id)) << text << ", " << kNames[state];
    // A disabled command is refused even when it arrives by a shortcut.
    if (state == kComputing) {
      EXPECT_FALSE(theApp.Commands().Execute(ID_FILE_NEW));
    }
  }
  m_pDoc->m_bIdle = 1;

  // Bars are checked while visible.
  theApp.UpdateCommandUI();
  EXPECT_TRUE(theApp.Commands().ActionOf(ID_VIEW_OPTIONS_BAR)->isChecked());
  theApp.Commands().Execute(ID_VIEW_OPTIONS_BAR);
  theApp.UpdateCommandUI();
  EXPECT_FALSE(m_pFrame->OptionsBar()->isVisible());
  EXPECT_FALSE(theApp.Commands().ActionOf(ID_VIEW_OPTIONS_BAR)->isChecked());
}

}  // namespace
