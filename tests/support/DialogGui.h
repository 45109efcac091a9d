// Driving the program's Qt dialogs in GUI tests as a user does: on the laptop screen the dialog
// tests run on, a script run on the next modal dialog once it is on the screen (a failure of
// the test where none comes within a limit or before the test ends), keys pressed in its
// window, fields typed over, buttons clicked, the dialogs of a command answered one after
// another (or driven in turn while a DialogDriver lives), and the Qt dialogs (and file dialogs)
// in place of the scripted ones. Header-only: the programs that use it link QtTest.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "platform/CDialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "support/DialogWatch.h"
#include "support/WaitForEvents.h"

// The screen the dialog tests are meant for; the layout checks mean nothing on another.
inline void ExpectLaptopScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->geometry(), QRect(0, 0, 1366, 768))
      << "run under a 1366x768 screen: xvfb-run -a -s \"-screen 0 1366x768x24\"";
}

// How long a script waits for its dialog before the test fails. Only a guard against a dialog
// that never comes while the test waits in an event loop (a test that passes never waits it
// out), so far longer than a loaded machine takes to show one: on two cores beside a load, a
// print dialog or the print preview took more than 20 s. Short of ctest's time limit of a test
// program (600 s).
inline constexpr int kDialogWaitLimitMs = 120000;

// A script that waits for its modal dialog (WhenDialogShows).
struct DialogScript {
  std::function<void(QDialog&)> drive;  // empty once it has run or was given up
  int nLimitMs = kDialogWaitLimitMs;    // how long it waits for its dialog
  std::source_location where;           // where the test set it
  QElapsedTimer since;
  std::optional<ExpectingDialogs> waiting;  // while it waits: a dialog that shows is expected
};

// The scripts that wait for their dialog, oldest first.
inline std::vector<std::shared_ptr<DialogScript>>& WaitingDialogScripts() {
  static std::vector<std::shared_ptr<DialogScript>> scripts;
  return scripts;
}

// Takes `script` off the list of waiting scripts and drops what it holds of its test.
inline std::function<void(QDialog&)> TakeDialogScript(const std::shared_ptr<DialogScript>& script) {
  std::vector<std::shared_ptr<DialogScript>>& scripts = WaitingDialogScripts();
  std::erase(scripts, script);
  script->waiting.reset();
  return std::exchange(script->drive, nullptr);
}

// Gives up every script still waiting for its dialog, each a failure at the line that set it.
// Runs at the end of every test (DialogScriptsEndWithTheirTest), so that a script whose dialog
// never came fails its own test and never drives a dialog of a later one.
inline void GiveUpDialogScripts() {
  const std::vector<std::shared_ptr<DialogScript>> scripts = WaitingDialogScripts();
  for (const std::shared_ptr<DialogScript>& script : scripts) {
    TakeDialogScript(script);
    ADD_FAILURE_AT(script->where.file_name(), static_cast<int>(script->where.line()))
        << "the test ended before the dialog of this script showed";
  }
}

class DialogScriptsEndWithTheirTest : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { GiveUpDialogScripts(); }
};

// Looks for the script's dialog every 20 ms: the active modal dialog, on the screen.
inline void PollDialogScript(const std::shared_ptr<DialogScript>& script) {
  if (!script->drive) return;  // given up with its test
  auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (w == nullptr || !Exposed(w)) {
    if (script->since.elapsed() < script->nLimitMs) {
      QTimer::singleShot(20, [script] { PollDialogScript(script); });
      return;
    }
    TakeDialogScript(script);
    ADD_FAILURE_AT(script->where.file_name(), static_cast<int>(script->where.line()))
        << "no dialog showed within " << script->nLimitMs << " ms for this script";
    // A modal dialog that never came on the screen would keep DoModal waiting: close it.
    if (w != nullptr) w->reject();
    return;
  }
  const std::function<void(QDialog&)> drive = TakeDialogScript(script);
  QApplication::processEvents();
  const QPointer<QDialog> dialog(w);
  drive(*w);
  // A script that stopped early (a failed assertion) leaves the dialog open, and DoModal would
  // wait for ever: close it, so that the test fails instead of hanging.
  if (dialog && dialog->isVisible()) {
    ADD_FAILURE() << "the dialog is still open after its script";
    dialog->reject();
  }
}

// Runs `drive` on the next modal dialog once it is shown, then lets DoModal go on. A dialog that
// does not show within nLimitMs, or before the test ends, fails the test where the script was
// set, and the script is dropped, so that it never drives a dialog of a later test; a modal
// dialog that stays off the screen that long is closed, so that DoModal returns.
inline void WhenDialogShows(std::function<void(QDialog&)> drive, int nLimitMs = kDialogWaitLimitMs,
                            std::source_location where = std::source_location::current()) {
  [[maybe_unused]] static const bool bListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DialogScriptsEndWithTheirTest);
    return true;
  }();
  auto script = std::make_shared<DialogScript>();
  script->drive = std::move(drive);
  script->nLimitMs = nLimitMs;
  script->where = where;
  script->since.start();
  script->waiting.emplace();
  WaitingDialogScripts().push_back(script);
  QTimer::singleShot(20, [script] { PollDialogScript(script); });
}

// What the user does in one dialog, OK or Cancel included.
using DialogAnswer = std::function<void(QDialog&)>;

// The dialog's control of id `id`.
template <class Widget>
Widget* Control(QDialog& w, int id) {
  auto* p = w.findChild<Widget*>(QString::number(id));
  EXPECT_NE(p, nullptr) << "control " << id;
  return p;
}

// The edit's whole text replaced by keys, as a user types over a selected field.
inline void TypeInto(QDialog& w, int id, const char* text) {
  if (auto* edit = Control<QLineEdit>(w, id)) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }
}

// A colour name typed into the combo box's field.
inline void TypeIntoCombo(QDialog& w, int id, const char* text) {
  if (auto* combo = Control<QComboBox>(w, id)) {
    ASSERT_NE(combo->lineEdit(), nullptr);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(text));
  }
}

// A mouse click on a check box or radio button (on its mark at the left: a box without a text
// is only its mark), or on OK and Cancel (by their ids).
inline void ClickOn(QDialog& w, int id) {
  auto* button = Control<QAbstractButton>(w, id);
  if (button == nullptr) return;
  const bool bMark = qobject_cast<QPushButton*>(button) == nullptr;
  const QPoint at = bMark ? QPoint(6, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
}
inline void Ok(QDialog& w) { ClickOn(w, IDOK); }
inline void Cancel(QDialog& w) { ClickOn(w, IDCANCEL); }

// Answers the dialogs the next command shows, one after another in `answers`.
inline void AnswerDialogs(std::vector<DialogAnswer> answers, std::size_t i = 0,
                          std::source_location where = std::source_location::current()) {
  if (i >= answers.size()) return;
  WhenDialogShows(
      [answers, i, where](QDialog& w) {
        QObject::connect(&w, &QDialog::finished,
                         [answers, i, where] { AnswerDialogs(answers, i + 1, where); });
        answers[i](w);
      },
      kDialogWaitLimitMs, where);
}

// OK or Cancel, named by their ids.
inline QPushButton* Button(QDialog& w, QDialogButtonBox::StandardButton which) {
  return w.findChild<QPushButton*>(
      QString::number(which == QDialogButtonBox::Ok ? IDOK : IDCANCEL));
}

// Waits until `w`'s window is the active one, the window the X server hands the keys to, and
// the program has done what the activation set off (a field that takes the focus selects its text
// by a posted call, which would otherwise come after the first key typed). A window manager
// activates a new window only once it has framed it, and may take the activation away for a
// moment (a window shown or closed beside it); on a loaded machine either comes late. Whether
// the window is active; where it does not become so within the limit, the test fails here, once
// for that window: a later wait for it gives up at once, so that a script's further looks at the
// focus fail instead of each waiting the limit again.
inline bool WaitActive(QWidget& w, std::source_location where = std::source_location::current()) {
  static QPointer<QWidget> givenUp;  // the window the last wait gave up on
  QWidget* window = w.window();
  const auto active = [window] { return QApplication::activeWindow() == window; };
  if (!active() && (givenUp == window || !WaitFor(active))) {
    if (givenUp != window) {
      givenUp = window;
      const QWidget* other = QApplication::activeWindow();
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
          << "the window \"" << window->windowTitle().toStdString()
          << "\" did not become the active one within " << kWaitLimitMs << " ms; active: "
          << (other ? "\"" + other->windowTitle().toStdString() + "\"" : std::string("none"));
    }
    return false;
  }
  QCoreApplication::sendPostedEvents();
  return true;
}

// Shows a modal dialog of the test's own over `w` until it is the active window, then closes it:
// `w`'s window loses the activation, as a window manager may take it away for a moment. Whether
// the dialog over it became the active window.
inline bool ShowOneOverAndClose(QWidget& w) {
  QDialog over(&w);
  over.setModal(true);
  over.show();
  return WaitFor([&] { return QApplication::activeWindow() == &over; });
}

// A key pressed in the dialog's window, as the X server hands it over: to the window's focused
// widget, whether or not the window manager has made the window the active one yet or again (a
// test without a window manager has none to do so after a nested dialog closed). Where the
// focus went is read once the window is active (Focused).
inline void Press(QDialog& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(w.windowHandle(), nullptr) << "the dialog is not on the screen";
  QTest::keyClick(w.windowHandle(), key, modifiers);
  QApplication::processEvents();
}

// The focused widget of `w`'s window once that is active (WaitActive): where the keys a user
// types go. Null where the window does not become active or nothing in it has the focus.
inline QWidget* Focused(QWidget& w, std::source_location where = std::source_location::current()) {
  return WaitActive(w, where) ? QApplication::focusWidget() : nullptr;
}

// The name of the focused widget of `w`'s window (a control's id), "(none)" without one.
inline QString FocusName(QWidget& w, std::source_location where = std::source_location::current()) {
  const QWidget* f = Focused(w, where);
  return f ? f->objectName() : QStringLiteral("(none)");
}

// While it lives, the modal dialogs that show are driven in turn: the first by `script`, the
// preview of the magnetisation's shape that types 4, 5 and 13 show after it by Return (its OK);
// any other fails the test and is cancelled, so that nothing waits for ever. (One that shows
// while it drives another is none of its: the watch over dialogs fails it.)
class DialogDriver {
 public:
  explicit DialogDriver(std::function<void(QDialog&)> script) : m_script(std::move(script)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(20);
  }
  bool ScriptRan() const { return !m_script; }

 private:
  void Poll() {
    auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (m_busy || !w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed() ||
        std::find(m_done.begin(), m_done.end(), w) != m_done.end())
      return;
    m_busy = true;
    m_expecting.reset();
    m_done.emplace_back(w);
    const QPointer<QDialog> dialog(w);
    QApplication::processEvents();
    if (w->windowTitle() == QStringLiteral("Shape of Magnetization")) {
      WaitActive(*w);
      Press(*w, Qt::Key_Return);
    } else if (m_script) {
      const auto script = std::move(m_script);
      m_script = nullptr;
      script(*w);
    } else {
      ADD_FAILURE() << "unexpected dialog " << w->windowTitle().toStdString();
    }
    if (dialog && dialog->isVisible()) {
      ADD_FAILURE() << "the dialog " << dialog->windowTitle().toStdString() << " is still open";
      dialog->reject();
    }
    m_expecting.emplace();
    m_busy = false;
  }

  std::function<void(QDialog&)> m_script;
  QTimer m_timer;
  std::vector<QPointer<QDialog>> m_done;  // dialogs driven (null once gone)
  bool m_busy = false;
  std::optional<ExpectingDialogs> m_expecting{std::in_place};  // while it waits for a dialog
};

// Letters typed one key each into `target`, as a keyboard of their script sends them: QTest's key
// clicks carry Latin-1 letters only, and a name or a temporary folder's path may hold any.
inline void TypeLetters(const QString& letters, QWidget* target) {
  ASSERT_NE(target, nullptr);
  for (const QChar letter : letters)
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(letter.toUpper().unicode()),
                        QString(letter), Qt::NoModifier);
  QApplication::processEvents();
}

// Letters typed so into the focused widget of the dialog, once it is active.
inline void TypeLetters(QDialog& w, const QString& letters,
                        std::source_location where = std::source_location::current()) {
  QWidget* focus = Focused(w, where);
  if (focus == nullptr) {
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "no focused widget to type \"" << letters.toStdString() << "\" into";
    return;
  }
  TypeLetters(letters, focus);
}

// Qt's own dialogs, file dialogs or message boxes instead of the scripted ones while the object
// lives: the runner that Install sets emptied, the previous one put back after.
template <class Runner, Runner (*Install)(Runner)>
class RealRunner {
 public:
  RealRunner() : m_previous(Install({})) {}
  ~RealRunner() { Install(m_previous); }
  RealRunner(const RealRunner&) = delete;
  RealRunner& operator=(const RealRunner&) = delete;

 private:
  Runner m_previous;
};

using RealDialogs = RealRunner<DialogRunner, SetDialogRunner>;
using RealFileDialogs = RealRunner<FileDialogRunner, SetFileDialogRunner>;
using RealMessageBoxes = RealRunner<MessageBoxHandler, SetMessageBoxHandler>;

// A maker of dialog Dlg, for tables of dialogs.
template <class Dlg>
std::function<std::unique_ptr<CDialog>()> Make() {
  return [] { return std::unique_ptr<CDialog>(new Dlg); };
}

// What a dialog of class Dlg holds, as `read` gives it, for tables of dialogs.
template <class Dlg, class F>
std::function<std::string(CDialog&)> Held(F read) {
  return [read](CDialog& d) { return read(dynamic_cast<Dlg&>(d)); };
}
