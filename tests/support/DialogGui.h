// Driving the program's Qt dialogs in GUI tests as a user does: on the laptop screen the dialog
// tests run on, a script run on the next modal dialog once it is on the screen, keys pressed in
// its window, fields typed over, buttons clicked, the dialogs of a command answered one after
// another, and the Qt dialogs (and file dialogs) in place of the scripted ones. Header-only:
// the programs that use it link QtTest.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

#include "platform/CDialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

// The screen the dialog tests are meant for; the layout checks mean nothing on another.
inline void ExpectLaptopScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->geometry(), QRect(0, 0, 1366, 768))
      << "run under a 1366x768 screen: xvfb-run -a -s \"-screen 0 1366x768x24\"";
}

// Runs `drive` on the next modal dialog once it is shown, then lets DoModal go on.
inline void WhenDialogShows(std::function<void(QDialog&)> drive) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [drive, poll] {
    auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (w == nullptr || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) {
      QTimer::singleShot(20, *poll);
      return;
    }
    QApplication::processEvents();
    const QPointer<QDialog> dialog(w);
    drive(*w);
    // A script that stopped early (a failed assertion) leaves the dialog open, and DoModal would
    // wait for ever: close it, so that the test fails instead of hanging.
    if (dialog && dialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open after its script";
      dialog->reject();
    }
  };
  QTimer::singleShot(20, *poll);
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
inline void AnswerDialogs(std::vector<DialogAnswer> answers, std::size_t i = 0) {
  if (i >= answers.size()) return;
  WhenDialogShows([answers, i](QDialog& w) {
    QObject::connect(&w, &QDialog::finished, [answers, i] { AnswerDialogs(answers, i + 1); });
    answers[i](w);
  });
}

// OK or Cancel, named by their ids.
inline QPushButton* Button(QDialog& w, QDialogButtonBox::StandardButton which) {
  return w.findChild<QPushButton*>(QString::number(which == QDialogButtonBox::Ok ? IDOK : IDCANCEL));
}

// A key pressed in the dialog's window, as the X server hands it over: to the focused widget.
inline void Press(QDialog& w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(w.windowHandle(), key, modifiers);
  QApplication::processEvents();
}

// The name of the focused widget (a control's id), "(none)" without one.
inline QString FocusName() {
  const QWidget* f = QApplication::focusWidget();
  return f ? f->objectName() : QStringLiteral("(none)");
}

// The Qt dialogs instead of the scripted ones, while the object lives.
class RealDialogs {
 public:
  RealDialogs() : m_previous(SetDialogRunner({})) {}
  ~RealDialogs() { SetDialogRunner(m_previous); }
  RealDialogs(const RealDialogs&) = delete;
  RealDialogs& operator=(const RealDialogs&) = delete;

 private:
  DialogRunner m_previous;
};

// Qt's file dialogs instead of the scripted ones, while the object lives.
class RealFileDialogs {
 public:
  RealFileDialogs() : m_previous(SetFileDialogRunner({})) {}
  ~RealFileDialogs() { SetFileDialogRunner(m_previous); }
  RealFileDialogs(const RealFileDialogs&) = delete;
  RealFileDialogs& operator=(const RealFileDialogs&) = delete;

 private:
  FileDialogRunner m_previous;
};

// Qt's message boxes instead of the scripted ones, while the object lives.
class RealMessageBoxes {
 public:
  RealMessageBoxes() : m_previous(SetMessageBoxHandler({})) {}
  ~RealMessageBoxes() { SetMessageBoxHandler(m_previous); }
  RealMessageBoxes(const RealMessageBoxes&) = delete;
  RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

 private:
  MessageBoxHandler m_previous;
};

// A maker of dialog Dlg, for tables of dialogs.
template <class Dlg>
std::function<std::unique_ptr<CDialog>()> Make() {
  return [] { return std::unique_ptr<CDialog>(new Dlg); };
}
