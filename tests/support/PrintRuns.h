// The program's prints from the command line as the print tests run them: "-pt FILE A4" and
// "-p FILE" of a document of the test's, on the tests' print server.
#pragma once

#include <QString>

#include <string>
#include <utility>
#include <vector>

#include "support/DocumentTestSupport.h"
#include "support/ProgramRuns.h"

// A document to print in `home` ("rotor.qlx", a seed document copied there where it is not).
QString RotorIn(const TempFolder& home);

// "-pt A4" and "-p" (the default printer) of a document in `home`, under each of `cases` (a
// label and what the runs change of the tests' environment), all side by side: each ends within
// 30 s with status 1 and "Failed to print document." and `reason` on standard error.
void ExpectPrintsFail(const TempFolder& home, const std::string& reason,
                      const std::vector<std::pair<const char*, RunSettings>>& cases = {{"", {}}});
