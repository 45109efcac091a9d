// What the document needs of the application around it, as replaceable functions.
//
// The document layer is plain C++ and cannot reach the 3D view or the recent-file list
// itself (file dialogs go through platform/FileDialog.h). The application fills these in at
// start-up; tests leave them empty or script them. Every member may be empty: an empty one means
// "no such thing" (no 3D view, no recent-file list). The 3D view's zoom is the document's own
// (m_fZoom3D).
#pragma once

#include <functional>

#include "platform/FilePath.h"
#include "platform/Types.h"

struct DocumentEnvironment {
  // True while the 3D view is the shown view (the application's m_b3DShown).
  std::function<bool()> is3DShown;
  // Release and take back the 3D view's mouse around a file dialog.
  std::function<void()> unacquireMouse;
  std::function<void()> acquireMouse;
  // Adds a path to the recent-file list.
  std::function<void(const FilePath& path)> addToRecentFileList;
};

// The environment in use (a process-wide object the application fills in).
DocumentEnvironment& GetDocumentEnvironment();

// Runs `f` with the 3D view's mouse released while the 3D view is shown, and takes the mouse
// back afterwards, also when `f` throws.
void WithMouseReleased(const std::function<void()>& f);
