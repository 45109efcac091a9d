/*
 * Asks CUPS about a queue before a job and reads CUPS's last error after it, turning either answer
 * into a message that stays empty where no refusal is known.
 */
#include "app/PrintQueue.h"

#include <cups/cups.h>

#include <cstring>

namespace {

// The queue's name without the instance Qt appends to it ("queue/instance").
std::string QueueOf(const std::string& name) { return name.substr(0, name.find('/')); }

CMessageText QueueName(const std::string& name) {
  return CMessageText::Name(FilePath(QueueOf(name)));
}

}  // namespace

CMessageText QueueRefusal(const std::string& name) {
  const std::string queue = QueueOf(name);
  cups_dest_t* pDest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
  if (pDest == nullptr) {
    // Only a definite "not found" counts as a refusal; after another error the queue's state is
    // unknown.
    if (cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) return {};
    return CMessageText("The printer \"%1\" does not exist.").Arg(QueueName(name));
  }
  CMessageText refusal;
  const char* pAccepting =
      cupsGetOption("printer-is-accepting-jobs", pDest->num_options, pDest->options);
  // A queue that doesn't report this option counts as accepting.
  if (pAccepting != nullptr && std::strcmp(pAccepting, "false") == 0) {
    refusal = CMessageText("The printer \"%1\" does not accept jobs.").Arg(QueueName(name));
  }
  cupsFreeDests(1, pDest);
  return refusal;
}

CMessageText JobRefusal(const std::string& name) {
  // IPP's success codes are the lowest, up to this one, so a greater status means the request
  // failed.
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
  return CMessageText("The printer \"%1\" refused the job: ").Arg(QueueName(name)) +
         CMessageText::Utf8Reason(cupsLastErrorString());
}
