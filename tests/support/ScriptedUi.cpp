/*
 * Runs modal dialogs, message boxes and file dialogs from queues filled in advance, so code that
 * asks the user can run unattended. The constructor hooks the three entry points, and each request
 * is logged before its queue is consulted, oldest answer first. For a dialog, a DialogSession is
 * handed to the queued script, whose presses may raise message boxes; these land in the shared
 * message log, which the session reads from its own position. Queues must be filled before the
 * code under test asks.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// The view of a scripted session: nothing to show; the focus is read from the dialog.
class ScriptView : public DialogView {
 public:
  void ControlChanged(int) override {}
  void FocusControl(int) override {}
};

// The mask drops icon and default-button bits, so MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 still
// gives IDYES. MB_OK and MB_OKCANCEL both reach the default.
int FirstButton(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

}  // namespace

// ---- DialogSession ----------------------------------------------------------------------------

DialogSession::DialogSession(CDialog& dlg, ScriptedUi& ui)
    : m_dlg(dlg), m_ui(ui), m_seenMessages(ui.m_messages.size()) {}

bool DialogSession::Press(int id) {
  if (!IsOpen()) {
    ADD_FAILURE() << "button " << id << " pressed on a dialog that has ended";
    return true;
  }
  m_dlg.UserPressButton(id);
  // Focus is sampled only here, so Focus() reports the state after the last press, not after a
  // later SetText.
  m_focus = m_dlg.GetFocusControl();
  return !IsOpen();
}

// With 2 messages logged before the session and 1 raised by a press, the loop starts at index 2,
// returns that one text and moves the mark to 3.
std::vector<std::string> DialogSession::NewMessages() {
  std::vector<std::string> texts;
  for (std::size_t i = m_seenMessages; i < m_ui.m_messages.size(); ++i)
    texts.push_back(m_ui.m_messages[i].text);
  m_seenMessages = m_ui.m_messages.size();
  return texts;
}

// ---- ScriptedUi -------------------------------------------------------------------------------

ScriptedUi::ScriptedUi() {
  // The handlers capture this, so the object must stay at its address while they are installed.
  m_prevMessage = SetMessageBoxHandler(
      [this](const CMessageText& text, unsigned type) { return OnMessage(text, type); });
  m_prevDialog = SetDialogRunner([this](CDialog& dlg) { return OnDialog(dlg); });
  m_prevFile = SetFileDialogRunner([this](const FileDialogRequest& r) { return OnFileDialog(r); });
}

ScriptedUi::~ScriptedUi() {
  SetMessageBoxHandler(std::move(m_prevMessage));
  SetDialogRunner(std::move(m_prevDialog));
  SetFileDialogRunner(std::move(m_prevFile));
  EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " message-box answer(s) never used";
  EXPECT_TRUE(m_scripts.empty()) << m_scripts.size() << " dialog script(s) never used";
  EXPECT_TRUE(m_files.empty()) << m_files.size() << " file-dialog answer(s) never used";
}

void ScriptedUi::QueueAnswer(int answer) { m_answers.push_back(answer); }

std::vector<std::string> ScriptedUi::MessageTexts() const {
  std::vector<std::string> texts;
  for (const Message& m : m_messages) texts.push_back(m.text);
  return texts;
}

int ScriptedUi::OnMessage(const CMessageText& text, unsigned type) {
  m_messages.push_back({text.Utf8(), type});
  // An unanswered box is not a failure, unlike an unscripted dialog.
  if (m_answers.empty()) return FirstButton(type);
  const int answer = m_answers.front();
  m_answers.erase(m_answers.begin());
  return answer;
}

void ScriptedUi::QueueDialog(DialogScript script) { m_scripts.push_back(std::move(script)); }

ScriptedUi::DialogScript ScriptedUi::FillAndOk(std::vector<std::pair<int, CString>> texts) {
  return [texts = std::move(texts)](DialogSession& s) {
    for (const auto& [id, text] : texts) s.SetText(id, text);
    EXPECT_TRUE(s.PressOk()) << "dialog " << s.TemplateId() << " did not close on OK";
  };
}

ScriptedUi::DialogScript ScriptedUi::Cancel() {
  return [](DialogSession& s) { s.PressCancel(); };
}

int ScriptedUi::OnDialog(CDialog& dlg) {
  m_dialogsShown.push_back(dlg.GetTemplateId());
  DialogSession session(dlg, *this);
  ScriptView view;
  dlg.BeginModalSession(&view);
  // A dialog may already have ended while starting; its script then stays queued for the next
  // dialog.
  if (!dlg.IsSessionEnded()) {
    if (m_scripts.empty()) {
      ADD_FAILURE() << "dialog " << dlg.GetTemplateId() << " \"" << dlg.GetCaption()
                    << "\" shown without a script";
    } else {
      // Taken off the queue before it runs, since the script may open a nested dialog that
      // re-enters here and must get the following script.
      const DialogScript script = std::move(m_scripts.front());
      m_scripts.erase(m_scripts.begin());
      script(session);
      if (!dlg.IsSessionEnded()) {
        ADD_FAILURE() << "dialog " << dlg.GetTemplateId() << " \"" << dlg.GetCaption()
                      << "\" still open after its script";
      }
    }
    // Covers both failures above, so the caller gets IDCANCEL instead of an open session.
    if (!dlg.IsSessionEnded()) dlg.EndDialog(IDCANCEL);
  }
  dlg.EndModalSession();
  return dlg.GetModalResult();
}

void ScriptedUi::QueueFile(std::optional<std::string> path) { m_files.push_back(std::move(path)); }

std::optional<FilePath> ScriptedUi::OnFileDialog(const FileDialogRequest& request) {
  m_fileDialogs.push_back(request);
  if (m_files.empty()) {
    if (!m_bCancelUnanswered) ADD_FAILURE() << "file dialog shown without an answer";
    return std::nullopt;
  }
  const std::optional<std::string> answer = std::move(m_files.front());
  m_files.erase(m_files.begin());
  // A queued empty optional is a deliberate cancel and never fails the test, whereas an empty
  // queue does unless m_bCancelUnanswered is set.
  if (!answer) return std::nullopt;
  return FilePath(*answer);
}
