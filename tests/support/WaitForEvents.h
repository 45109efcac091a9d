// Waiting in GUI tests: on a condition with a generous limit, never on a fixed time alone, so
// that a loaded machine (tests running in parallel, software OpenGL) only makes them slower.
// A wait sleeps in the event loop until an event comes (or, to look at its condition again, a
// few milliseconds pass) instead of spinning: the test programs that run beside it on the same
// cores get the processor meanwhile.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// How long a test waits for an event before it fails: far longer than anything takes on a
// loaded machine, short of ctest's limit.
inline constexpr int kWaitLimitMs = 20000;

// Processes events until `done` holds, at most `ms` milliseconds; whether it came to hold.
template <class F>
bool WaitFor(F done, int ms = kWaitLimitMs) {
  QElapsedTimer t;
  t.start();
  QTimer wake;  // wakes the loop to look at `done` again when no event comes
  wake.start(5);
  while (!done() && t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  return done();
}

// Processes events for `ms` milliseconds: for a span in which nothing may happen (no frame
// drawn, no second window shown), or for the window system to settle where no event says that
// it has (a new geometry, a view switched back and forth).
inline void ProcessEventsFor(int ms) {
  QElapsedTimer t;
  t.start();
  QTimer wake;  // ends the last wait for events on time
  wake.start(5);
  while (t.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Whether the window `w` is on the display: shown, and exposed by the X server. A widget window
// draws what it holds as its expose event is handled, so once exposed it is drawn too.
inline bool Exposed(const QWidget* w) {
  return w->isVisible() && w->windowHandle() != nullptr && w->windowHandle()->isExposed();
}

// Whether the window `w` paints again once asked to: the program serves its events.
inline bool Repaints(QWidget& w) {
  class Paints : public QObject {
   public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* pEvent) override {
      n += pEvent->type() == QEvent::Paint;
      return false;
    }
  } paints;
  w.installEventFilter(&paints);
  w.update();
  const bool bPainted = WaitFor([&] { return paints.n > 0; });
  w.removeEventFilter(&paints);
  return bPainted;
}
