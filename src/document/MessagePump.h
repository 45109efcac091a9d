// The nested message pump that a running computation calls after every point
// (CQuelix2EDoc::PumpMessages goes through it).
//
// The application installs a pump that dispatches the pending events of the Qt event loop
// and runs one idle pass; tests install their own (for example one that presses Cancel
// Computation at a chosen point). Without a pump nothing is dispatched and the computation
// simply runs on.
#pragma once

#include <functional>

#include "platform/Types.h"

// Dispatches what is pending and runs the idle processing; FALSE once the application is
// quitting (and on every later call during the same computation).
using MessagePumpHook = std::function<BOOL()>;

// Installs `hook` and returns the previous one; an empty hook means "nothing to pump".
MessagePumpHook SetMessagePumpHook(MessagePumpHook hook);

// Runs the installed pump; TRUE when none is installed.
BOOL RunMessagePump();
