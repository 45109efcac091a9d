/*
 * Holds the process-wide application hooks, created on first use, and brackets a call with the
 * release and return of the 3D view's mouse.
 */
#include "document/DocumentEnvironment.h"

DocumentEnvironment& GetDocumentEnvironment() {
  static DocumentEnvironment environment;
  return environment;
}

void WithMouseReleased(const std::function<void()>& f) {
  const DocumentEnvironment& env = GetDocumentEnvironment();
  // Asked once, before f: the mouse is taken back according to this answer even if f changes the
  // shown view.
  const bool bRelease = env.is3DShown && env.is3DShown();
  if (bRelease && env.unacquireMouse) env.unacquireMouse();
  struct Reacquire {
    bool bActive;
    ~Reacquire() {
      const DocumentEnvironment& e = GetDocumentEnvironment();
      if (bActive && e.acquireMouse) e.acquireMouse();
    }
  } reacquire{bRelease};
  f();
}
