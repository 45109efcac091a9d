// The program run as a user runs it from a shell or a script: its own process, with a profile
// and settings folder of its own, until it ends.
#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/DocumentTestSupport.h"
#include "support/OrdinaryUser.h"

class QProcess;

struct Ended {
  int nStatus;         // the exit status; -1 where it did not end by itself or crashed
  std::string errors;  // what it wrote to standard error
};

// What a run changes of the tests' own environment and user.
struct RunSettings {
  QStringList unset = {};                 // variables taken out of the program's environment
  QStringList set = {};                   // "NAME=value": variables given that value there
  std::optional<OrdinaryUser> user = {};  // the user it runs as (the tests' own where none)
  // Done in the program's process before the program runs (before it becomes the user), by
  // system calls alone (the test program has threads); false: the program does not run.
  std::function<bool()> prepare = {};
};

// The program (built beside the tests' folder) started as `Quelix2E args...` as RunPrograms
// starts each, not waited for.
std::unique_ptr<QProcess> StartProgram(const TempFolder& home, const QStringList& args,
                                       const RunSettings& settings = {});

// Waits for each of `children` (StartProgram's) to end; one that has not ended `nLimitMs` after
// the wait began is ended, status -1.
std::vector<Ended> EndsOf(const std::vector<std::unique_ptr<QProcess>>& children, int nLimitMs);

// The program (built beside the tests' folder) run as `Quelix2E args...` for each of `args`,
// side by side, with $XDG_CONFIG_HOME at `home`/config and $XDG_DATA_HOME at `home`/data (and,
// as another user, $XDG_RUNTIME_DIR at `home`/runtime), then `settings` applied, until each
// ends; one that has not ended after `nLimitMs` is ended, status -1. Another user whom a folder
// above the build keeps from it (a checkout in a private folder) runs a copy in `home`/program.
std::vector<Ended> RunPrograms(const TempFolder& home, const std::vector<QStringList>& args,
                               int nLimitMs = 120000, const RunSettings& settings = {});
