// What a long file path costs where the program shows it, for a path of N one-letter folders
// ("/home/a/a/.../a/rotor.qlx"; N = 0: "/home/user/rotor.qlx"):
//   BM_MainWindowComesUp/N  the program's start until its main window is on the display, with
//                           the path as the one recent file of the profile (the File menu lists
//                           it shortened); without the splash's pause;
//   BM_PagePaints/N         a screen page (the parameters of a computed ring) of a document
//                           whose path it is, painted in a window of 1400 x 1000 pixels (its
//                           "Filename:" row shortened);
//   BM_RecentEntryText/N    the File menu's entry of the path alone (its shortening in the
//                           menu's font).
// A long path should cost about what a short one does: the folder rule measures the texts it
// tries only as far as the room reaches (document/FilePathText.h), however long the path.
// Wall time. Run on a display with a window manager (from the checkout: xvfb-run -a -s "-screen 0
// 1600x1200x24" tests/support/with-window-manager.sh build/bench/ShownPathBench); HOME and the
// XDG folders point at a temporary folder, so the user's profile is not touched.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMenu>
#include <QPixmap>

#include <string>

#include "PagePaintBench.h"
#include "ProgramBenchMain.h"
#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "platform/FilePath.h"
#include "platform/Profile.h"

namespace {

FilePath PathOfFolders(long nFolders) {
  if (nFolders == 0) return FilePath("/home/user/rotor.qlx");
  std::string path = "/home";
  for (long i = 0; i < nFolders; ++i) path += "/a";
  return FilePath(path + "/rotor.qlx");
}

// The program started and ended once, so that each run's first start (fonts, the display's
// first window, the OpenGL driver) falls on none of the figures.
bool StartedOnce() {
  static const bool bStarted = [] {
    if (!theApp.InitInstance({"Quelix2E"})) return false;
    const bool bUp = WaitFor([] { return Exposed(theApp.GetMainFrame()); });
    theApp.GetDocument()->SetModifiedFlag(FALSE);
    theApp.ExitInstance();
    return bUp;
  }();
  return bStarted;
}

void BM_MainWindowComesUp(benchmark::State& state) {
  CQuelix2EApp::s_nStartupPauseMs = 0;
  if (!StartedOnce()) {
    state.SkipWithError("the program did not start");
    return;
  }
  CRecentFileList list(4);
  list.Add(PathOfFolders(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    list.WriteList();
    state.ResumeTiming();
    if (!theApp.InitInstance({"Quelix2E"})) {
      state.SkipWithError("the program did not start");
      return;
    }
    if (!WaitFor([] { return Exposed(theApp.GetMainFrame()); })) {
      state.SkipWithError("the main window did not come up");
      return;
    }
    state.PauseTiming();
    theApp.GetDocument()->SetModifiedFlag(FALSE);
    theApp.ExitInstance();
    state.ResumeTiming();
  }
}

void BM_PagePaints(benchmark::State& state) {
  TimeParameterPagePaints(
      state, [&](CQuelix2EDoc& doc) { doc.m_strFilePath = PathOfFolders(state.range(0)); });
}

void BM_RecentEntryText(benchmark::State& state) {
  const QMenu menu;
  const QFontMetrics metrics = menu.fontMetrics();
  const FilePath path = PathOfFolders(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        CMainFrame::RecentFileEntryText(1, path, metrics, 60 * metrics.averageCharWidth()));
}

}  // namespace

// clang-format off
BENCHMARK(BM_MainWindowComesUp)->Arg(0)->Arg(2020)->Arg(16000)->Arg(50000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_PagePaints)->Arg(0)->Arg(2020)->Arg(16000)->Arg(50000)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecentEntryText)->Arg(0)->Arg(2020)->Arg(16000)->Arg(50000)
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
// clang-format on

int main(int argc, char** argv) { return RunProgramBenchmarks(argc, argv, SetUpProgramWindows); }
