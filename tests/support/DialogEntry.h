// Entering values into a magnet type's input dialog, as the input-command tests of the cuboid
// types and the kit do: the entry as (control id, text) pairs, a valid entry changed by a few,
// and a fixture that runs the type's command on such an entry.
//
//   class CubSegInput : public InputCommandTest<&OnSegmentedCuboidMultipolar> {};
//   TEST_F(CubSegInput, ...) { ExpectEntered(Line({{D::IDC_LENGTH_Y, "0"}}), 0, kVolume); }
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"

using Fields = std::vector<std::pair<int, CString>>;
using Messages = std::vector<CString>;

// `f` with the texts of `changes` put in; a control that `f` does not name is added at the end.
Fields With(Fields f, const Fields& changes);

// Enters `f` into the dialog: a control that `isButton` names is checked ("1") or unchecked
// (any other text), every other one takes the text.
void EnterFields(DialogSession& s, const Fields& f, const std::function<bool(int)>& isButton = {});

// A row of an input-check table: an entry (or the changes to a valid one) and the message it
// must give (empty: accepted).
struct EntryCase {
  const char* name;
  Fields fields;
  CString message;
};

// A windowless document with a view, the active document while the fixture lives, and a
// scripted user.
class InputDocTest : public ::testing::Test {
 protected:
  InputDocTest() : active(&doc) { doc.AddView(&view); }
  ~InputDocTest() override { doc.RemoveView(&view); }

  // The messages of `command` run on `first` entered with OK. Refused, the dialog has closed
  // for the checks and comes back with the values as entered; it is cancelled then.
  Messages RefusedAndShownAgain(void (*command)(CQuelix2EDoc&), const Fields& first) {
    ui.QueueDialog([&](DialogSession& s) {
      EnterFields(s, first);
      s.PressOk();
      ASSERT_FALSE(s.IsOpen());
    });
    ui.QueueDialog([&](DialogSession& s) {
      for (const auto& [id, text] : first) EXPECT_EQ(s.Text(id), text) << id;
      s.PressCancel();
    });
    command(doc);
    const Messages messages = ui.MessageTexts();
    ui.ClearMessages();
    return messages;
  }

  // Every row's fields (made a whole entry by `entry`) refused by `command` as
  // RefusedAndShownAgain has it, with the row's message alone and no magnet made.
  void ExpectRowsRefused(void (*command)(CQuelix2EDoc&), const std::vector<EntryCase>& rows,
                         const std::function<Fields(const Fields&)>& entry) {
    for (const EntryCase& c : rows) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(RefusedAndShownAgain(command, entry(c.fields)), Messages{c.message});
      EXPECT_EQ(doc.m_nMagnetType, 0);
    }
  }

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active;
  CQuelix2EView view;
  ScriptedUi ui;
};

// ... and `Command`, the magnet type's input command, run on entries.
template <void (*Command)(CQuelix2EDoc&)>
class InputCommandTest : public InputDocTest {
 protected:
  // The input command on the path (0 straight, 1 circular).
  void Run(int nPathType) {
    doc.m_nPathType = nPathType;
    Command(doc);
  }

  // Enters `f` and presses OK; accepted when the dialog does not come back.
  bool Accepted(const Fields& f, int nPathType) {
    ui.QueueDialog([this, f](DialogSession& s) {
      EnterFields(s, f, m_isButton);
      s.PressOk();
    });
    const std::size_t before = ui.DialogsShown().size();
    ui.QueueDialog(ScriptedUi::Cancel());  // shown only when refused
    Run(nPathType);
    const bool accepted = ui.DialogsShown().size() == before + 1;
    if (accepted) Run(nPathType);  // the refill dialog takes the unused Cancel
    return accepted;
  }

  // The messages of entering `f` and pressing OK, then Cancel on the dialog shown again.
  Messages Refused(const Fields& f, int nPathType) {
    ui.ClearMessages();
    ui.QueueDialog([this, f](DialogSession& s) {
      EnterFields(s, f, m_isButton);
      s.PressOk();
    });
    ui.QueueDialog(ScriptedUi::Cancel());
    Run(nPathType);
    const Messages m = ui.MessageTexts();
    ui.ClearMessages();
    return m;
  }

  // `f` entered on the path is accepted without a message (`message` empty), or refused with
  // `message` alone and the dialog shown again.
  void ExpectEntered(const Fields& f, int nPathType, const CString& message) {
    if (message.empty()) {
      ui.ClearMessages();
      EXPECT_TRUE(Accepted(f, nPathType));
      EXPECT_EQ(ui.MessageTexts(), Messages{});
      ui.ClearMessages();
    } else {
      EXPECT_EQ(Refused(f, nPathType), Messages{message});
    }
  }

  // Every row of the table on the path: its fields (made a whole entry by `entry`, if given)
  // accepted or refused as ExpectEntered has it.
  void ExpectEntries(const std::vector<EntryCase>& cases, int nPathType,
                     const std::function<Fields(const Fields&)>& entry = {}) {
    for (const EntryCase& c : cases) {
      SCOPED_TRACE(c.name);
      ExpectEntered(entry ? entry(c.fields) : c.fields, nPathType, c.message);
    }
  }

  // The check boxes and radio buttons of the type's dialogs (none: every control takes text).
  std::function<bool(int)> m_isButton;
};
