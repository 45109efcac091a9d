// The main frame's menus, toolbars and command prompts as data: the frame builds its QMenus,
// QToolBars and QActions from these tables, and tests walk the same tables.
//
// Texts are the program's own, with "&" marking the mnemonic and "\t" the shortcut text.
#pragma once

#include <string>
#include <vector>

struct MenuNode {
  enum class Kind { command, separator, submenu, recentFiles };
  Kind kind = Kind::command;
  unsigned id = 0;      // command
  std::string text;     // command text or submenu title
  std::vector<MenuNode> children;  // submenu
};

struct TopMenu {
  std::string title;
  std::vector<MenuNode> items;
};

// The menu bar, left to right.
const std::vector<TopMenu>& MainMenuLayout();

// Toolbars: command ids, 0 for a separator.
const std::vector<unsigned>& MainToolBarLayout();
const std::vector<unsigned>& OptionsBarLayout();
const std::vector<unsigned>& EvaluationsBarLayout();

// Status-line prompt and tooltip of a command: the text before and after the line break of
// its prompt string (either may be empty when the command has none).
struct CommandPrompt {
  std::string statusTip;
  std::string toolTip;
};
CommandPrompt PromptOf(unsigned nID);

// The menu text of a command (the first one when it has two), for toolbar buttons that have
// no tooltip; empty when the command is in no menu.
std::string MenuTextOf(unsigned nID);
