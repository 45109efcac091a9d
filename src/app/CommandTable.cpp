/*
 * Keeps one entry per command id: Add puts in the handler and rule, CreateAction the menu and
 * toolbar actions, in either order. Query turns an entry into a fresh state of enabled, check and
 * text. UpdateAll pushes that state to the actions, while Execute asks for it again at the
 * trigger, so an action still showing an outdated state does not run a disabled command.
 */
#include "app/CommandTable.h"

#include <QAction>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>

#include "platform/Cp1252.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

void CommandTable::Add(unsigned nID, Handler handler, UpdateRule rule) {
  // Replaces the handler and rule only; actions already made for the id stay bound, since their
  // slot holds the id and not the handler.
  Entry& e = m_entries[nID];
  e.handler = std::move(handler);
  e.rule = std::move(rule);
}

bool CommandTable::HasHandler(unsigned nID) const {
  const auto it = m_entries.find(nID);
  return it != m_entries.end() && static_cast<bool>(it->second.handler);
}

QAction* CommandTable::CreateAction(unsigned nID, const QString& text, QObject* parent) {
  auto* pAction = new QAction(text, parent);
  pAction->setData(nID);
  m_entries[nID].actions.push_back(pAction);
  QObject::connect(pAction, &QAction::triggered, pAction, [this, nID] { Execute(nID); });
  // A deleted action leaves the list; its pointer is only compared here, not followed. Both slots
  // use this table, so it must outlive its actions.
  QObject::connect(pAction, &QObject::destroyed, [this, nID, pAction] {
    auto it = m_entries.find(nID);
    if (it == m_entries.end()) return;
    auto& v = it->second.actions;
    std::erase(v, pAction);
  });
  return pAction;
}

std::vector<QAction*> CommandTable::ActionsOf(unsigned nID) const {
  const auto it = m_entries.find(nID);
  return it == m_entries.end() ? std::vector<QAction*>() : it->second.actions;
}

QAction* CommandTable::ActionOf(unsigned nID) const {
  const auto v = ActionsOf(nID);
  return v.empty() ? nullptr : v.front();
}

std::vector<unsigned> CommandTable::CommandIds() const {
  std::vector<unsigned> ids;
  for (const auto& [id, e] : m_entries)
    if (!e.actions.empty()) ids.push_back(id);
  return ids;
}

CCmdUI CommandTable::Query(unsigned nID) const {
  CCmdUI ui(nID);
  const auto it = m_entries.find(nID);
  if (it == m_entries.end() || !it->second.handler) {
    ui.m_bEnabled = false;  // nobody handles it
    return ui;
  }
  if (it->second.rule) it->second.rule(ui);
  return ui;
}

void CommandTable::Apply(const CCmdUI& ui, const std::vector<QAction*>& actions) const {
  for (QAction* a : actions) {
    if (a->isEnabled() != ui.m_bEnabled) a->setEnabled(ui.m_bEnabled);
    // Without a check from the rule the check state stays as it is. setChecked does not emit
    // triggered, so this does not start the command.
    if (ui.m_nCheck) {
      if (!a->isCheckable()) a->setCheckable(true);
      if (a->isChecked() != (*ui.m_nCheck != 0)) a->setChecked(*ui.m_nCheck != 0);
    }
    if (ui.m_text) a->setText(Cp1252ToQString(*ui.m_text));
  }
}

void CommandTable::UpdateAll() {
  for (const auto& [id, e] : m_entries)
    if (!e.actions.empty()) Apply(Query(id), e.actions);
}

bool CommandTable::Execute(unsigned nID) {
  if (!IsEnabled(nID)) return false;
  // The handler may replace the table entry (it is a copy that runs).
  const Handler handler = m_entries[nID].handler;
  try {
    handler();
  } catch (const std::bad_alloc&) {
    AfxMessageBox("Out of memory.", MB_ICONEXCLAMATION);
  } catch (const std::exception& e) {
    // Anything else ends the command with its text rather than the program.
    AfxMessageBox(MessageOf(e), MB_ICONEXCLAMATION);
  }
  // True also when the handler threw: the command was accepted.
  return true;
}
