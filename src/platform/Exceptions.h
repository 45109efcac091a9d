// The small family of errors the platform layer raises. Command handlers catch CException
// and show its message; the messages are built here, in one place.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/MessageText.h"

// what() holds the message as the box shows it (UTF-8).
class CException : public std::runtime_error {
 public:
  explicit CException(const CMessageText& message)
      : std::runtime_error(message.Utf8()), m_message(message) {}
  const CMessageText& Message() const { return m_message; }

 private:
  CMessageText m_message;
};

// The message of an error as the box shows it: a CException's message; the text of any other
// (the C or C++ library's, which may carry the system's reason) taken as a system's reason.
CMessageText MessageOf(const std::exception& error);

// An index outside a growable array, or another improper argument to a platform service.
// The command that hits it ends with this text.
class CInvalidArgException : public CException {
 public:
  CInvalidArgException() : CException("Encountered an improper argument.") {}
};

// The message of a document file that cannot be read.
inline constexpr const char* kUnexpectedFileFormat = "Unexpected file format.";

// A document file that cannot be read: an unknown format number (badSchema), a file that
// ends early (endOfFile) or inconsistent content (generic).
class CArchiveException : public CException {
 public:
  enum Cause { none = 0, generic = 1, badSchema = 6, endOfFile = 8 };
  explicit CArchiveException(Cause cause, const CMessageText& what = kUnexpectedFileFormat)
      : CException(what), m_cause(cause) {}
  Cause m_cause;
};

// The messages of a document file that cannot be read or written at all.
inline constexpr const char* kFailedToOpenDocument = "Failed to open document.";
inline constexpr const char* kFailedToSaveDocument = "Failed to save document.";
// The message of a print that failed.
inline constexpr const char* kFailedToPrintDocument = "Failed to print document.";

// A file that could not be opened, written or renamed. `m_cause` tells a refusal for want of
// permission (a read-only file, folder or file system: another name may do) from the rest.
class CFileException : public CException {
 public:
  enum Cause { generic = 0, accessDenied = 1 };
  explicit CFileException(const CMessageText& what, Cause cause = generic,
                          const CMessageText& reason = {})
      : CException(what), m_cause(cause), m_reason(reason) {}
  Cause m_cause;
  // The reason below the message's first line ("No space left on device"), for a message of
  // another first line (an export's); empty where there is none.
  CMessageText m_reason;
};

// `first` with `reason` on a second line (none when empty).
CMessageText FailureText(const CMessageText& first, const CMessageText& reason);

// A file the platform's file service could not write: its message the reason alone, which the
// caller shows under its own first line (FailureText).
CFileException FileFailure(const CMessageText& reason,
                           CFileException::Cause cause = CFileException::generic);

// "Failed to save document." with the reason on a second line (none when empty).
CFileException SaveFailure(const CMessageText& reason,
                           CFileException::Cause cause = CFileException::generic);
