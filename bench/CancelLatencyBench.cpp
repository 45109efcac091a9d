// How soon Start Computation returns after Cancel Computation, for every magnet type on each
// path at the largest pole, segment or block count its dialog accepts (tests/support/
// LargestMagnets.h): the time from the cancel (pressed in a run of the message pump) to the
// return, and the longest time the window went without a run of the pump from the cancel on.
// Each row cancels at the first run of the pump and 0.05, 0.2 and 0.5 s after the start, three
// times each, and shows the worst of them ("-" where every computation ended before its cancel),
// how many of the twelve computations the cancel reached, and the longest of those it did not
// reach, in seconds: a computation that ends before the cancel bounds how long a point of it
// can take to stop.
//
// Arguments: the accuracy in T (default 1e-6; the finest the dialog accepts is 1e-8), the
// number of worker threads ("threads=N", default one per core), and type codes to run only
// those rows.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"
#include "magnets/common/PathComputation.h"
#include "support/LargestMagnets.h"

int main(int argc, char** argv) {
  using namespace largest_magnets;
  InstallMagnetTypeTable();
  double accuracy = 1e-6;
  std::vector<int> types;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.rfind("threads=", 0) == 0)
      SetComputeThreads(std::atoi(word.c_str() + 8));
    else if (word.find_first_of(".e") != std::string::npos)
      accuracy = std::atof(word.c_str());
    else
      types.push_back(std::atoi(word.c_str()));
  }
  // clang-format off
  std::printf("Cancel Computation at %g T on %d workers: seconds from the cancel to the return of "
              "Start Computation, and the longest time without a run of the message pump\n\n",
              accuracy, ComputeThreadCount());
  std::printf("%-4s %-32s %-6s %10s %10s %10s %10s\n", "type", "configuration", "path",
              "latency", "gap", "cancelled", "done in");
  // clang-format on
  const double delays[] = {0.0, 0.05, 0.2, 0.5};
  for (const Row& row : Rows()) {
    if (!types.empty() && std::find(types.begin(), types.end(), row.nType) == types.end()) continue;
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&doc);
    double latency = -1.0, gap = -1.0, done = -1.0;
    int nCancelled = 0, nRuns = 0;
    for (double delay : delays) {
      for (int run = 0; run < 3; ++run) {
        PutRow(doc, row, accuracy);
        const CancelTiming t = StartAndCancel(doc, delay);
        ++nRuns;
        if (!t.bCancelled) {
          done = std::max(done, t.dDuration);
          continue;
        }
        ++nCancelled;
        latency = std::max(latency, t.dLatency);
        gap = std::max(gap, t.dLongestGap);
      }
    }
    char cancelled[32], figures[3][16];
    std::snprintf(cancelled, sizeof cancelled, "%d/%d", nCancelled, nRuns);
    const double values[3] = {latency, gap, done};
    for (int k = 0; k < 3; ++k) {
      if (values[k] < 0.0)
        std::snprintf(figures[k], sizeof figures[k], "-");
      else
        std::snprintf(figures[k], sizeof figures[k], "%.4f", values[k]);
    }
    std::printf("%-4d %-32s %-6s %10s %10s %10s %10s\n", row.nType, row.configuration,
                row.nPathType != 0 ? "circle" : "line", figures[0], figures[1], cancelled,
                figures[2]);
    std::fflush(stdout);
  }
  return 0;
}
