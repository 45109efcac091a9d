// A file path (UTF-8, as the system keeps file names, or any bytes it holds) shortened to the
// room it is given: the "Filename:" rows of the screen's pages, the "File:" line of the printed
// footer and the File menu's recent files. A shortened text never cuts a character.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

class CDC;

// The first nKeep and the last nKeep characters of a UTF-8 text with "..." between them (the
// whole text when it is no longer).
std::string ElidedUtf8(const std::string& s, std::size_t nKeep);

// The ElidedUtf8 of s that keeps the most characters of both ends for which `fits` holds ("..."
// alone when none does); s itself where it is no longer.
std::string ElidedUtf8ToFit(const std::string& s,
                            const std::function<bool(const std::string&)>& fits);

// The one rule by which a file path is shortened wherever it is shown (the pages, the printed
// footer, the File menu's recent files): the whole path where `fits` holds for it. Else the first
// folder (to the separator after the root), "..." and the folders that hold the file as far up
// from it as fit, with the file's name whole ("/home/.../project/type1-circle.qlx"); where even
// the first folder, "..." and the name do not fit, "..." and the name; where the name alone does
// not, the most characters of both ends of the path. `fits` measures a text as it is drawn, on
// which a text with characters less (a shortening that keeps less, a text's beginning) never
// takes more room: so the first shortening that fits is found without trying each in turn, and
// a text that does not fit is measured only as far as the room reaches. The texts measured are
// together some ten times as long as the room (a few dozen at most), however long the path; a
// path that fits, twice its length.
std::string FilePathToFit(const std::string& utf8,
                          const std::function<bool(const std::string&)>& fits);

// A file path as a screen page's row shows it in nRoom logical units: FilePathToFit, measured in
// the font selected into dc as the device draws it (CDC::GetTextExtentUtf8).
std::string FilePathInRoom(const CDC& dc, const std::string& utf8, int nRoom);
