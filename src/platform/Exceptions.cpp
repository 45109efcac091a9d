#include "platform/Exceptions.h"

CMessageText MessageOf(const std::exception& error) {
  if (const auto* pOwn = dynamic_cast<const CException*>(&error)) return pOwn->Message();
  return CMessageText::Reason(error.what());
}

CFileException SaveFailure(const CMessageText& reason, CFileException::Cause cause) {
  CMessageText text = kFailedToSaveDocument;
  if (!reason.Empty()) text += "\n" + reason;
  return CFileException(text, cause);
}
