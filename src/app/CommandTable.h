// CommandTable: the program's command routing. Maps every command id to its handler and its
// update rule, and binds both to the QActions of the menus and toolbars.
//
// As in the framework the system was written for, a command without a handler is disabled,
// a command without an update rule is enabled, and the update rules run whenever the menus
// open and at idle time. Execute runs a handler only while its command is enabled, so a
// command that its rule disables (for example during a computation) is refused even when it
// arrives by a shortcut or a script. Exceptions of the platform family end the command with
// their message ("Encountered an improper argument." ...).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "document/CCmdUI.h"

class QAction;
class QObject;
class QString;

class CommandTable {
 public:
  using Handler = std::function<void()>;
  using UpdateRule = std::function<void(CCmdUI&)>;

  // Sets (or replaces) the handler and the update rule of a command.
  void Add(unsigned nID, Handler handler, UpdateRule rule = {});
  bool HasHandler(unsigned nID) const;

  // A new QAction for the command (a command may sit in several places, each with its own
  // text); triggering it executes the command.
  QAction* CreateAction(unsigned nID, const QString& text, QObject* parent);
  // Every action of a command (empty when it has none).
  std::vector<QAction*> ActionsOf(unsigned nID) const;
  // The first action of a command, NULL when it has none.
  QAction* ActionOf(unsigned nID) const;
  // Every command id that has actions.
  std::vector<unsigned> CommandIds() const;

  // What the update rule says now: enabled, check, text.
  CCmdUI Query(unsigned nID) const;
  bool IsEnabled(unsigned nID) const { return Query(nID).m_bEnabled; }
  // Runs every rule and applies the answers to the actions.
  void UpdateAll();
  // Runs the command when it is enabled; false when it was refused.
  bool Execute(unsigned nID);

 private:
  struct Entry {
    Handler handler;
    UpdateRule rule;
    std::vector<QAction*> actions;
  };
  void Apply(const CCmdUI& ui, const std::vector<QAction*>& actions) const;

  std::map<unsigned, Entry> m_entries;
};
