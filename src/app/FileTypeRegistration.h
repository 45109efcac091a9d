// Registration of the document file type with the desktop: a freedesktop MIME type for
// "*.qlx" files, a desktop entry that opens them with this program and their icons, written
// into the user's data folder ($XDG_DATA_HOME) at every start (and on request removed).
#pragma once

#include <string>

#include "platform/MessageText.h"

// The MIME type of document files.
inline constexpr const char* kDocumentMimeType = "application/x-quelix-document";

// The first lines of the messages of a registration that could not be made or removed.
inline constexpr const char* kFileTypeNotRegistered = "Failed to register the document file type.";
inline constexpr const char* kFileTypeNotUnregistered =
    "Failed to unregister the document file type.";

// The user's data folder, where the desktop looks for the registration: $XDG_DATA_HOME, else
// ~/.local/share; empty where neither variable names a folder (the toolkit would take the root
// folder for a home that is not set).
std::string DesktopDataFolder();

// Writes (or refreshes) "mime/packages/quelix2e.xml", "applications/quelix2e.desktop" and the
// icons of the program and of the type (icons/hicolor/48x48/...) under `dataFolder`, the
// desktop entry starting `executable`, each as a save writes a file. FALSE when a file could not
// be written, `why` (where given) then saying why: each such file or folder with the system's
// reason, or that no data folder is known. Files that already hold the same content are left
// alone; when one changed, or a database's cache is missing or older than the file it reads,
// the desktop's databases are refreshed with update-mime-database and update-desktop-database
// (and the icon cache), each only when installed, silently.
bool RegisterFileType(const std::string& dataFolder, const std::string& executable,
                      CMessageText* why = nullptr);

// Removes what RegisterFileType wrote and refreshes the databases the same way. FALSE when a
// file could not be removed, `why` as RegisterFileType's.
bool UnregisterFileType(const std::string& dataFolder, CMessageText* why = nullptr);

// The desktop entry's Exec value for `executable`: the path, quoted only where it holds a
// character the desktop-entry format reserves, escaped by the format's rules, then the file
// argument.
std::string DesktopExecLine(const std::string& executable);
