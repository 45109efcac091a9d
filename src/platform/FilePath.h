// A file's path as the system holds it: its bytes, UTF-8 as a rule, though a name from an older
// system or a share may hold bytes that are no UTF-8 (a Latin-1 "Messung_\xE4.qlx"). Files are
// opened by those bytes; the path is shown as UTF-8, a byte that is no UTF-8 as U+FFFD (the
// window title, the pages' file rows, the file dialogs and the messages show it so).
//
// A path converts to nothing by itself: made from the system's bytes, handed to a system call,
// shown as text or put into a message, each by a call of its own, so that a path handed to a
// single-byte (code page 1252) text shows in review. Plain C++.
#pragma once

#include <compare>
#include <string>

class QString;

class FilePath {
 public:
  FilePath() = default;
  // The path whose bytes the system gives: an argument, a folder's listing, a URL's percent-
  // encoded bytes, the UTF-8 of a path the toolkit holds as text.
  explicit FilePath(std::string bytes) : m_bytes(std::move(bytes)) {}
  // The path the toolkit holds as `text` (a dialog's answer, a printer's file name): the text's
  // UTF-8 bytes. (Declared without Qt; callers include <QString>.)
  static FilePath OfText(const QString& text);

  // The bytes as the system holds them (for the system's own calls, and where bytes are kept:
  // the recent list, the pages' UTF-8 drawing, which shows a foreign byte as U+FFFD itself).
  const std::string& Bytes() const { return m_bytes; }
  // The same as a C string for a system call (open, stat, rename).
  const char* CStr() const { return m_bytes.c_str(); }
  // As text: UTF-8, each byte that is no UTF-8 as U+FFFD.
  std::string Shown() const;
  // Whether the text shown is the path itself (its bytes are UTF-8): the toolkit's dialogs and
  // printer, which hold paths as text, can name it.
  bool IsText() const;

  bool Empty() const { return m_bytes.empty(); }
  void Clear() { m_bytes.clear(); }

  // All before the last '/' ("/" for a file in the root); empty for a name without a folder.
  FilePath Folder() const;
  // All after the last '/' (the whole for a name without a folder).
  FilePath Name() const;
  // `name` in this folder.
  FilePath Joined(const FilePath& name) const;

  friend bool operator==(const FilePath&, const FilePath&) = default;
  friend std::strong_ordering operator<=>(const FilePath&, const FilePath&) = default;

 private:
  std::string m_bytes;
};
