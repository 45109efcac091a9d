// The watch over the modal dialogs of every test program (the test entry point installs it): a
// dialog that shows while nothing of the test expects one, and holds the test in its own event
// loop, fails the test at once, named with its text, and is closed as a user closes its window
// (a question answered with its escape button, "No"), so that the test goes on to its end
// instead of waiting for ctest's time limit with no case named. A test expects a dialog while a
// script waits for it (support/DialogGui.h) or while it drives the dialogs itself (an
// ExpectingDialogs of its own). A modal dialog a test shows without its event loop (show())
// holds nothing, and is left to the test.
#pragma once

// While one lives, a modal dialog that shows is expected: the one who holds it drives it.
class ExpectingDialogs {
 public:
  ExpectingDialogs();
  ~ExpectingDialogs();
  ExpectingDialogs(const ExpectingDialogs&) = delete;
  ExpectingDialogs& operator=(const ExpectingDialogs&) = delete;
};

// Installs the watch on the application (once, after the QApplication is made).
void WatchUnexpectedDialogs();
