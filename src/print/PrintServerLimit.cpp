#include "print/PrintServerLimit.h"

#include <cstdlib>

int PrintServerAnswerMs() {
  const char* ms = std::getenv("QUELIX_PRINT_SERVER_MS");
  const int nMs = ms != nullptr ? std::atoi(ms) : 0;
  return nMs > 0 ? nMs : kPrintServerAnswerMs;
}
