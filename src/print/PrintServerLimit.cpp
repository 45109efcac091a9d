#include "print/PrintServerLimit.h"

#include <cstdlib>

namespace {

// The positive milliseconds the environment variable `name` gives, else `ms`.
int MsOr(const char* name, int ms) {
  const char* value = std::getenv(name);
  const int nMs = value != nullptr ? std::atoi(value) : 0;
  return nMs > 0 ? nMs : ms;
}

}  // namespace

int PrintServerAnswerMs() { return MsOr("QUELIX_PRINT_SERVER_MS", kPrintServerAnswerMs); }

int PrintServerActionMs() { return MsOr("QUELIX_PRINT_ACTION_MS", kPrintActionMs); }
