// Registration of the document file type with the desktop: a freedesktop MIME type for
// "*.qlx" files, a desktop entry that opens them with this program and their icons, written
// into the user's data folder ($XDG_DATA_HOME) at every start (and on request removed).
#pragma once

#include <string>

// The MIME type of document files.
inline constexpr const char* kDocumentMimeType = "application/x-quelix-document";

// Writes (or refreshes) "mime/packages/quelix2e.xml", "applications/quelix2e.desktop" and the
// icons of the program and of the type (icons/hicolor/48x48/...) under `dataFolder`, the
// desktop entry starting `executable`. FALSE when a file could not be written. Files that
// already hold the same content are left alone; when one changed, or a database's cache is
// missing or older than the file it reads, the desktop's databases are refreshed with
// update-mime-database and update-desktop-database (and the icon cache), each only when
// installed, silently.
bool RegisterFileType(const std::string& dataFolder, const std::string& executable);

// Removes what RegisterFileType wrote and refreshes the databases the same way. FALSE when a
// file could not be removed.
bool UnregisterFileType(const std::string& dataFolder);

// The desktop entry's Exec value for `executable`: the path, quoted only where it holds a
// character the desktop-entry format reserves, escaped by the format's rules, then the file
// argument.
std::string DesktopExecLine(const std::string& executable);
