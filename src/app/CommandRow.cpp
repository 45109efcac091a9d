// The menu bar and the toolbars laid out from the rows of the commands.
#include "app/CommandRow.h"

#include <map>
#include <utility>

#include "magnets/Registry.h"

namespace {

MenuEntry Separator() { return {MenuEntry::Kind::kSeparator}; }

// The entries of one menu: in the Magnets menu the magnet types first, then the submenus and
// commands placed in it, by their order, each after what stands before it.
std::vector<MenuEntry> EntriesOf(const CommandRows& rows, Menu menu) {
  std::vector<MenuEntry> out;
  if (menu == Menu::kMagnets)
    for (const MagnetTypeRow& row : MagnetTypeRows())
      out.push_back(
          {MenuEntry::Kind::kCommand, row.nCommandId, Menu::kNoMenu, row.menuText, row.prompt});
  std::multimap<int, std::pair<Before, MenuEntry>> placed;
  for (const MenuRow& m : rows.menus)
    if (m.place.menu == menu) {
      MenuEntry submenu{MenuEntry::Kind::kSubmenu, 0, m.menu, m.title};
      submenu.entries = EntriesOf(rows, m.menu);
      placed.insert({m.place.nOrder, {m.place.before, std::move(submenu)}});
    }
  // clang-format off
  for (const CommandRow& row : rows.commands)
    for (const MenuPlace* place : {&row.menu, &row.alsoIn})
      if (place->menu == menu && menu != Menu::kNoMenu)
        placed.insert({place->nOrder,
                       {place->before, {MenuEntry::Kind::kCommand, row.nID, Menu::kNoMenu,
                                        place->text, row.prompt}}});
  // clang-format on
  for (auto& [nOrder, entry] : placed) {
    switch (entry.first) {
      case Before::kNothing: break;
      case Before::kSeparator: out.push_back(Separator()); break;
      case Before::kRecentFiles:
        out.push_back(Separator());
        out.push_back({MenuEntry::Kind::kRecentFiles});
        out.push_back(Separator());
        break;
    }
    out.push_back(std::move(entry.second));
  }
  return out;
}

}  // namespace

std::vector<MenuEntry> MenuBarLayout(const CommandRows& rows) {
  return EntriesOf(rows, Menu::kMenuBar);
}

std::vector<ToolButton> ToolBarLayout(const CommandRows& rows, Bar bar) {
  // The groups of the bar by number, each in its order.
  std::map<int, std::map<int, ToolButton>> groups;
  for (const CommandRow& row : rows.commands)
    if (row.tool.bar == bar && bar != Bar::kNoBar)
      groups[row.tool.nGroup][row.tool.nOrder] = {row.nID, row.menu.text, row.prompt, row.icon};
  std::vector<std::vector<ToolButton>> ordered;
  for (const auto& [nGroup, buttons] : groups) {
    ordered.emplace_back();
    for (const auto& [nOrder, button] : buttons) ordered.back().push_back(button);
    if (bar != Bar::kMainBar || nGroup != kMagnetGroupsAfter) continue;
    // The magnet types in their table's order, a group where their group changes.
    int nMagnetGroup = -1;
    for (const MagnetTypeRow& row : MagnetTypeRows()) {
      if (row.nToolBarGroup != nMagnetGroup) ordered.emplace_back();
      nMagnetGroup = row.nToolBarGroup;
      // clang-format off
      ordered.back().push_back({row.nCommandId, row.menuText, row.prompt,
                                {CommandIconRecipe::Shape::kMagnet, {}, {}, row.icon}});
      // clang-format on
    }
  }
  std::vector<ToolButton> out;
  for (const std::vector<ToolButton>& group : ordered) {
    if (!out.empty()) out.push_back({});
    out.insert(out.end(), group.begin(), group.end());
  }
  return out;
}

PromptTexts SplitPrompt(std::string_view prompt) {
  const std::size_t nl = prompt.find('\n');
  if (nl == std::string_view::npos) return {prompt, {}};
  return {prompt.substr(0, nl), prompt.substr(nl + 1)};
}
