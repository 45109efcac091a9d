// Waiting in GUI tests: on a condition with a generous limit, never on a fixed time alone, so
// that a loaded machine (tests running in parallel, software OpenGL) only makes them slower.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Processes events until `done` holds, at most `ms` milliseconds; whether it came to hold.
template <class F>
bool WaitFor(F done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// Processes events for `ms` milliseconds: for what has no condition to wait on (a repaint, a
// window settling).
inline void ProcessEventsFor(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
