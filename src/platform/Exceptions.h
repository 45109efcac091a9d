// The small family of errors the platform layer raises. Command handlers catch CException
// and show its text; the texts are built here, in one place.
#pragma once

#include <stdexcept>
#include <string>

class CException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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
  explicit CArchiveException(Cause cause, const std::string& what = kUnexpectedFileFormat)
      : CException(what), m_cause(cause) {}
  Cause m_cause;
};

// The messages of a document file that cannot be read or written at all.
inline constexpr const char* kFailedToOpenDocument = "Failed to open document.";
inline constexpr const char* kFailedToSaveDocument = "Failed to save document.";

// A file that could not be opened, written or renamed. `m_cause` tells a refusal for want of
// permission (a read-only file, folder or file system: another name may do) from the rest.
class CFileException : public CException {
 public:
  enum Cause { generic = 0, accessDenied = 1 };
  explicit CFileException(const std::string& what, Cause cause = generic)
      : CException(what), m_cause(cause) {}
  Cause m_cause;
};

// The system's text for an error number (errno), e.g. "No space left on device".
std::string SystemErrorText(int error);

// "Failed to save document." with the system's reason on a second line (none when empty).
CFileException SaveFailure(const std::string& reason,
                           CFileException::Cause cause = CFileException::generic);
