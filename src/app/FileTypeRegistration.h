// Registration of the document file type with the desktop: a freedesktop MIME type for
// "*.qlx" files and a desktop entry that opens them with this program, written into the
// user's data folder ($XDG_DATA_HOME) at every start.
#pragma once

#include <string>

// The MIME type of document files.
inline constexpr const char* kDocumentMimeType = "application/x-quelix-document";

// Writes (or refreshes) "mime/packages/quelix2e.xml" and "applications/quelix2e.desktop"
// under `dataFolder`, the desktop entry starting `executable`. FALSE when a file could not be
// written. Files that already hold the same text are left alone.
bool RegisterFileType(const std::string& dataFolder, const std::string& executable);

// The desktop entry's Exec value for `executable`: the path quoted and escaped by the rules of
// the desktop-entry format, then the file argument.
std::string DesktopExecLine(const std::string& executable);
