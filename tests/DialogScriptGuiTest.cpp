// The scripts that drive dialogs in the GUI tests (support/DialogGui.h): a dialog that does not
// come fails the test instead of leaving it waiting, and a script whose test is over never
// drives a dialog of a later test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>

#include "support/DialogGui.h"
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
