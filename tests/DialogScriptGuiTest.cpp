// The scripts that drive dialogs in the GUI tests (support/DialogGui.h): a dialog that does not
// come fails the test instead of leaving it waiting, a script whose test is over never drives a
// dialog of a later test, a dialog that no script waits for fails the test at once instead of
// waiting for an answer (support/DialogWatch.h), and a script that reads the focus or types
// into it waits for its dialog to be the active window.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "platform/CDialog.h"
#include "support/DialogGui.h"
#include "support/QtFileDialogs.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"

TEST(DialogScript, ADialogThatDoesNotShowFailsTheScriptInsteadOfWaiting) {
  // No dialog at all; a modal dialog that never comes on the screen, whose DoModal would wait
  // for ever: the script gives up at its limit (here 200 ms) with a failure, and the dialog is
  // closed.
  for (const bool bOffScreen : {false, true}) {
    SCOPED_TRACE(bOffScreen ? "a modal dialog off the screen" : "no dialog");
    bool bRan = false;
    const auto run = [&] {
      WhenDialogShows([&](QDialog&) { bRan = true; }, 200);
      if (bOffScreen) {
        QDialog dialog;
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
      } else {
        EXPECT_TRUE(WaitFor([] { return WaitingDialogScripts().empty(); }));
      }
    };
    EXPECT_NONFATAL_FAILURE(run(), "no dialog showed within 200 ms for this script");
    EXPECT_FALSE(bRan);
    EXPECT_TRUE(WaitingDialogScripts().empty());
  }
}

TEST(DialogScript, AScriptLeftOverFromItsTestNeverDrivesALaterDialog) {
  // A script still waiting as its test ends is given up there, a failure of that test (as here,
  // where the test's end is called directly); a dialog shown after that is driven by its own
  // script only, though the script left over would have looked for it first.
  bool bLeftOverRan = false;
  WhenDialogShows([&](QDialog& w) {
    bLeftOverRan = true;
    w.reject();
  });
  EXPECT_NONFATAL_FAILURE(GiveUpDialogScripts(),
                          "the test ended before the dialog of this script showed");
  QDialog dialog;
  dialog.setModal(true);
  dialog.show();
  ASSERT_TRUE(WaitFor([&] { return Exposed(&dialog); }));
  bool bRan = false;
  WhenDialogShows([&](QDialog& w) {
    bRan = true;
    w.reject();
  });
  EXPECT_TRUE(WaitFor([&] { return bRan; }));
  EXPECT_FALSE(bLeftOverRan);
  EXPECT_TRUE(WaitingDialogScripts().empty());
}

TEST(DialogScript, ADialogNoScriptWaitsForFailsTheTestAtOnceAndIsClosed) {
  // A script drives its dialog, where a question comes up (as Qt's print dialog asks before it
  // replaces a file): where no script waits for it, the test fails at once, the question named,
  // and it is answered as its window's close button answers it (No); where one waits, the
  // script answers it. A dialog that shows with no script at all fails the same way.
  const QString question = QStringLiteral("out.pdf already exists.\nDo you want to overwrite it?");
  for (const bool bWaitedFor : {true, false}) {
    SCOPED_TRACE(bWaitedFor ? "a script waits for the question" : "no script waits for it");
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    const auto run = [&] {
      WhenDialogShows([&](QDialog& w) {
        if (bWaitedFor)
          WhenDialogShows([](QDialog& box) { AnswerMessageBox(box, QMessageBox::Yes); });
        answer = QMessageBox::question(&w, QStringLiteral("Print"), question);
        w.accept();
      });
      QDialog dialog;
      EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    };
    if (bWaitedFor) {
      run();
    } else {
      EXPECT_NONFATAL_FAILURE(run(), "\"Print\" (QMessageBox): out.pdf already exists.");
    }
    EXPECT_EQ(answer, bWaitedFor ? QMessageBox::Yes : QMessageBox::No);
    EXPECT_TRUE(WaitingDialogScripts().empty());
  }
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("Unasked"));
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(dialog.exec(), QDialog::Rejected), "\"Unasked\" (QDialog)");
}

TEST(DialogScript, TheFocusIsReadAndTypedIntoOnceTheDialogIsActiveAgain) {
  // The dialog loses the activation for a moment, as a window manager may take it on a loaded
  // machine (here to a dialog of its own shown over it and closed, after which no window is
  // active until a timer activates the dialog again, there being no window manager to do so):
  // meanwhile the program has no focused widget, and the keys of a script that typed into "the
  // focused widget" had no target (QTest aborted the test program). The script's look at the
  // focus waits until the dialog is active again, and its letters go whole into the field,
  // over its text as the dialog's start selected it.
  class NameDlg : public CDialog {
   public:
    NameDlg() : CDialog(902, "Name") { AddEdit(1001, "Name:"); }
    CString m_strName = "old";

   protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1001, m_strName); }
  };
  ScriptedUi ui;
  RealDialogs real;
  NameDlg dlg;
  bool bDriven = false;
  WhenDialogShows([&](QDialog& w) {
    bDriven = true;
    ASSERT_TRUE(WaitActive(w));
    ASSERT_TRUE(ShowOneOverAndClose(w));
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    QTimer::singleShot(200, &w, [&w] { w.activateWindow(); });
    EXPECT_EQ(FocusName(w), QStringLiteral("1001"));
    TypeLetters(w, QStringLiteral("A"));
    TypeLetters(w, QStringLiteral("da"));
    auto* edit = Control<QLineEdit>(w, 1001);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Ada"));
    Press(w, Qt::Key_Return);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(bDriven);
  EXPECT_EQ(dlg.m_strName, "Ada");
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
}
