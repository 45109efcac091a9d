// The application's own commands as rows: each row is one command's whole description, its id,
// where it stands in the menus and on the toolbars, its texts, its icon, its handler and its
// update rule. The table of rows is app/AppCommands.cpp; the program installs it in the
// application object at start (CQuelix2EApp::SetCommandRows), which routes every row's command
// through its command table and gives the rows to the main frame, which lays out its menu bar
// and toolbars from them with the functions below.
//
// The magnet types' input commands are rows of the type table (magnets/Registry.h): they open
// the Magnets menu, in that table's order, and stand on the main toolbar in groups of their
// own; the layout puts them there.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "app/ToolIcons.h"

class CCmdUI;
class CQuelix2EApp;

// The menus of the menu bar and the submenus of the Options menu.
enum class Menu {
  kNoMenu,   // in no menu
  kMenuBar,  // the menu bar itself
  kFile,
  kMagnets,
  kView,
  kGraphics,
  kZoom,
  kOptions,
  kViewOptions,
  kComputationalOptions,
  k3DOptions,
  kExtras,
  kComputation,
  kHelp,
};

// What stands before an entry in its menu.
enum class Before {
  kNothing,
  kSeparator,
  kRecentFiles,  // the recent-file list, between separators
};

// A place in a menu: the n-th entry of the menu (from 1; in the Magnets menu counted after the
// magnet types), with the entry's text: "&" marks the mnemonic, "\t" the shortcut text.
struct MenuPlace {
  Menu menu = Menu::kNoMenu;
  int nOrder = 0;
  std::string_view text{};
  Before before = Before::kNothing;
};

// A menu's title and its place in the menu bar or in its parent menu.
struct MenuRow {
  Menu menu;
  std::string_view title;
  MenuPlace place;  // the text of the place is not used: the title is the text
};

enum class Bar { kNoBar, kMainBar, kOptionsBar, kEvaluationsBar };

// A button's slot: its group on the bar (from 1, a separator between groups) and its place in
// the group (from 1).
struct ToolSlot {
  Bar bar = Bar::kNoBar;
  int nGroup = 0;
  int nOrder = 0;
};
// On the main toolbar the magnet types' groups follow this group.
inline constexpr int kMagnetGroupsAfter = 2;

struct CommandRow {
  unsigned nID = 0;
  MenuPlace menu{};           // Menu::kNoMenu: in no menu
  std::string_view prompt{};  // the status prompt, a line break, the tooltip (either may be "")
  ToolSlot tool{};            // Bar::kNoBar: no button
  CommandIconRecipe icon{};   // its button's picture
  void (*handler)(CQuelix2EApp&) = nullptr;
  void (*rule)(CQuelix2EApp&, CCmdUI&) = nullptr;  // NULL: always enabled
  std::string_view shortcut{};  // key sequence in portable text ("Ctrl+N"), or empty
  MenuPlace alsoIn{};           // a second place in the menus, with a text of its own
};

// What the program installs: its menus and its commands.
struct CommandRows {
  std::span<const MenuRow> menus;
  std::span<const CommandRow> commands;
};

// ---- the menu bar and toolbars laid out from the rows ---------------------------------------

struct MenuEntry {
  enum class Kind { kCommand, kSeparator, kSubmenu, kRecentFiles };
  Kind kind = Kind::kCommand;
  unsigned nID = 0;                  // a command's id
  Menu menu = Menu::kNoMenu;         // a submenu's menu
  std::string_view text{};           // a command's text or a submenu's title
  std::string_view prompt{};         // a command's prompt
  std::vector<MenuEntry> entries{};  // a submenu's entries
};

// The menus of the menu bar, left to right, each a submenu entry.
std::vector<MenuEntry> MenuBarLayout(const CommandRows& rows);

struct ToolButton {
  unsigned nID = 0;         // 0: a separator
  std::string_view text{};  // the command's first menu text
  std::string_view prompt{};
  CommandIconRecipe icon{};
};

// A toolbar's buttons and separators, left to right.
std::vector<ToolButton> ToolBarLayout(const CommandRows& rows, Bar bar);

// A prompt's two parts: the text before and after its line break (the tooltip is empty
// without one).
struct PromptTexts {
  std::string_view statusTip;
  std::string_view toolTip;
};
PromptTexts SplitPrompt(std::string_view prompt);
