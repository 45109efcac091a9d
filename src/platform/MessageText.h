// The text of a message box as the box shows it: UTF-8. A message is made of three kinds of
// text, each converted once, from its own encoding, as it joins the message:
//   - the system's own texts (every message the program states): single-byte, code page 1252;
//   - names (a file's path or name, FilePath): the path shown, a byte that is no UTF-8 as U+FFFD;
//   - the system's reasons (strerror, an error text of the C or C++ library): in the encoding of
//     the user's locale (nl_langinfo(CODESET): UTF-8 in de_DE.UTF-8, ISO-8859-1 in de_DE), or in
//     UTF-8 where the system gives them so whatever the locale (the print system's answers).
// A text of one kind cannot pass for another: the system's own texts convert by themselves, a
// name and a reason each take a call of their own. Plain C++.
#pragma once

#include <string>

#include "platform/FilePath.h"
#include "platform/Types.h"

class CMessageText {
 public:
  CMessageText() = default;
  // The system's own text (code page 1252).
  CMessageText(const char* text);
  CMessageText(const CString& text);

  // A name, as FilePath::Shown shows it.
  static CMessageText Name(const FilePath& name);
  // The system's reason, a text in the locale's encoding (a byte it cannot convert as U+FFFD).
  static CMessageText Reason(const std::string& text);
  // The system's reason for an error number (errno): "No space left on device", in German
  // "Auf dem Gerät ist kein Speicherplatz mehr verfügbar".
  static CMessageText ReasonOf(int error);
  // A reason given in UTF-8 whatever the locale (the print system's texts), a byte that is no
  // UTF-8 as U+FFFD.
  static CMessageText Utf8Reason(const std::string& text);

  // The text with its first "%1" replaced by `arg`.
  CMessageText Arg(const CMessageText& arg) const;
  CMessageText& operator+=(const CMessageText& more);
  friend CMessageText operator+(CMessageText text, const CMessageText& more) {
    return text += more;
  }

  // As the box shows it.
  const std::string& Utf8() const { return m_utf8; }
  bool Empty() const { return m_utf8.empty(); }
  friend bool operator==(const CMessageText&, const CMessageText&) = default;

 private:
  std::string m_utf8;
};
