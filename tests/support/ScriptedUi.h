// Test doubles for everything that asks the user: message boxes, modal dialogs and file
// dialogs. While a ScriptedUi lives it replaces the three runners; its destructor restores the
// previous ones and reports scripts or answers that were never used.
//
//   ScriptedUi ui;
//   ui.QueueDialog([](DialogSession& s) {
//     s.SetText(1050, "400");
//     EXPECT_FALSE(s.PressOk());                 // range check fails, the dialog stays open
//     EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between 25 and 200."});
//     s.SetText(1050, "150");
//     EXPECT_TRUE(s.PressOk());
//   });
//   runCommand();
//   EXPECT_EQ(ui.MessageTexts(), ...);
//
// Message boxes answer from a queue (QueueAnswer); with the queue empty they answer with the
// first button of their style (IDOK, IDYES, IDABORT, IDRETRY). A dialog shown with no script
// queued fails the test and is cancelled; a script that leaves its dialog open fails the test
// and the dialog is cancelled.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/CDialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

class ScriptedUi;

// One modal session of a dialog, driven by a script as a user would.
class DialogSession {
 public:
  DialogSession(CDialog& dlg, ScriptedUi& ui);

  CDialog& Dialog() { return m_dlg; }
  template <class T>
  T& As() {
    return dynamic_cast<T&>(m_dlg);
  }
  unsigned TemplateId() const { return m_dlg.GetTemplateId(); }
  const CString& Caption() const { return m_dlg.GetCaption(); }

  // Controls, as the user sees and changes them. SetCheck(id, true) on a radio button selects it.
  CString Text(int id) const { return m_dlg.GetDlgItemText(id); }
  void SetText(int id, const CString& text) { m_dlg.UserSetText(id, text); }
  bool Checked(int id) const { return m_dlg.IsDlgButtonChecked(id) != 0; }
  void SetCheck(int id, bool checked) { m_dlg.UserSetCheck(id, checked); }
  void SelectCombo(int id, int index) { m_dlg.UserSelectCombo(id, index); }

  // Presses OK / a button; true when the dialog ended.
  bool PressOk() { return Press(IDOK); }
  bool Press(int id);
  // Presses Cancel (or closes the window).
  void PressCancel() { Press(IDCANCEL); }

  bool IsOpen() const { return !m_dlg.IsSessionEnded(); }
  // The control that has the focus after a failed check (0 none).
  int Focus() const { return m_focus; }
  // Texts of the message boxes shown since the last call (or since the session started), as
  // the boxes show them (UTF-8).
  std::vector<std::string> NewMessages();

 private:
  friend class ScriptedUi;
  CDialog& m_dlg;
  ScriptedUi& m_ui;
  std::size_t m_seenMessages;
  int m_focus = 0;
};

class ScriptedUi {
 public:
  struct Message {
    std::string text;  // as the box shows it (UTF-8)
    unsigned type;
  };
  using DialogScript = std::function<void(DialogSession&)>;

  ScriptedUi();
  ~ScriptedUi();
  ScriptedUi(const ScriptedUi&) = delete;
  ScriptedUi& operator=(const ScriptedUi&) = delete;

  // ---- message boxes -------------------------------------------------------------------
  void QueueAnswer(int answer);
  const std::vector<Message>& Messages() const { return m_messages; }
  std::vector<std::string> MessageTexts() const;
  void ClearMessages() { m_messages.clear(); }

  // ---- dialogs -------------------------------------------------------------------------
  // The script for the next DoModal (in order).
  void QueueDialog(DialogScript script);
  // Scripts for common cases: fill edit texts and press OK (expecting the dialog to close);
  // press Cancel at once.
  static DialogScript FillAndOk(std::vector<std::pair<int, CString>> texts);
  static DialogScript Cancel();
  // Template ids of the dialogs shown so far, in order.
  const std::vector<unsigned>& DialogsShown() const { return m_dialogsShown; }
  // Scripts queued for dialogs not shown yet.
  std::size_t PendingDialogScripts() const { return m_scripts.size(); }

  // ---- file dialogs --------------------------------------------------------------------
  // The answer to the next file dialog: a path's bytes, or nothing (cancelled).
  void QueueFile(std::optional<std::string> path);
  // Where no answer is queued, a file dialog is cancelled (a test that may meet one, as a save
  // that offers Save As where a file it met could not be written) instead of failing the test.
  void CancelUnansweredFileDialogs() { m_bCancelUnanswered = true; }
  const std::vector<FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }

 private:
  friend class DialogSession;
  int OnMessage(const CMessageText& text, unsigned type);
  int OnDialog(CDialog& dlg);
  std::optional<FilePath> OnFileDialog(const FileDialogRequest& request);

  MessageBoxHandler m_prevMessage;
  DialogRunner m_prevDialog;
  FileDialogRunner m_prevFile;
  std::vector<Message> m_messages;
  std::vector<int> m_answers;
  std::vector<DialogScript> m_scripts;
  std::vector<unsigned> m_dialogsShown;
  std::vector<std::optional<std::string>> m_files;
  bool m_bCancelUnanswered = false;
  std::vector<FileDialogRequest> m_fileDialogs;
};
