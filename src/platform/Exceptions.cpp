/*
 * Turns errors into message text and builds file exceptions, which SaveFailure and FileFailure
 * return rather than throw.
 */
#include "platform/Exceptions.h"

CMessageText MessageOf(const std::exception& error) {
  if (const auto* pOwn = dynamic_cast<const CException*>(&error)) return pOwn->Message();
  return CMessageText::Reason(error.what());
}

CMessageText FailureText(const CMessageText& first, const CMessageText& reason) {
  CMessageText text = first;
  if (!reason.Empty()) text += "\n" + reason;
  return text;
}

CFileException SaveFailure(const CMessageText& reason, CFileException::Cause cause) {
  return CFileException(FailureText(kFailedToSaveDocument, reason), cause, reason);
}

CFileException FileFailure(const CMessageText& reason, CFileException::Cause cause) {
  // The reason is passed twice, as message and as m_reason, so it survives under another first
  // line.
  return CFileException(reason, cause, reason);
}
