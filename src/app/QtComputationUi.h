// The Qt side of a running computation: the progress dialog's window and the nested message
// pump on Qt's event loop. InstallQtComputationUi installs both for the program.
#pragma once

#include <functional>

// Installs the progress-dialog backend and the message pump. `idle` is the application's idle
// processing (called with 0, 1, 2 ... until it returns false).
void InstallQtComputationUi(std::function<bool(long)> idle);
// Removes them again.
void RemoveQtComputationUi();
// The application received its quit request: from now on the pump answers FALSE.
void NoteQuitRequested();
// Forgets an earlier quit request (at the start of a computation).
void ResetQuitRequested();
