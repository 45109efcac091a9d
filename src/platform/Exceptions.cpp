#include "platform/Exceptions.h"

#include <system_error>

std::string SystemErrorText(int error) { return std::system_category().message(error); }

CFileException SaveFailure(const std::string& reason, CFileException::Cause cause) {
  std::string text = kFailedToSaveDocument;
  if (!reason.empty()) text += "\n" + reason;
  return CFileException(text, cause);
}
