// Speed of the compute skeleton on the circumferentially multipolar cylinder's 360-point circle
// (8 poles, 45 points per pole) at 1e-6 T:
//   BM_CircleThreads/1 and /0   bare (no window, no pump): one worker thread against one per core;
//   BM_CircleInProgram/1 and /0 the computation in the program as a user runs it: main window,
//                               progress dialog and the message pump with its idle passes, on
//                               one worker and on one per core (the views' update after the run
//                               not included).
// Run under a display (xvfb-run) for the in-program case; HOME and the XDG folders point at a
// temporary folder so the program's settings are not touched.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

#include "app/CQuelix2EApp.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/common/PathComputation.h"
#include "platform/MessageBox.h"

namespace {

// The ring of the shared cylinder set-up (CylinderPathBench.h: 8 poles, Ri 5, Ro 10, h 8 mm,
// Br 1.2 T) on its circle (radius 11 mm, height 1 mm, 45 points per pole) at 1e-6 T.
CMuZyl* PutRing(CQuelix2EDoc& doc) {
  auto* m = new CMuZyl;
  m->m_dInnerRadius = 5;
  m->m_dOuterRadius = 10;
  m->m_dHeight = 8;
  m->m_dRemanence = 1.2;
  m->m_dMeasRadius = 11;
  m->m_dMeasHeight = 1;
  m->m_nPoles = 8;
  m->m_nPoints = 45;
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = CMuZyl::kTypeCode;
  doc.m_nPathType = 1;
  doc.m_nPathPoints = 8 * 45;
  doc.m_dAccuracy = 1e-6;
  m->ResetResults();
  return m;
}

// (The shared cylinder set-up runs on one worker by design, so the ring is set up here.)
void BM_CircleThreads(benchmark::State& state) {
  const int previous = SetComputeThreads(static_cast<int>(state.range(0)));
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  CMuZyl* m = PutRing(doc);
  for (auto _ : state) {
    doc.OnStartComputation();
    benchmark::DoNotOptimize(m->m_aResults[1][1]);
  }
  state.counters["threads"] = ComputeThreadCount();
  SetComputeThreads(previous);
}

void BM_CircleInProgram(benchmark::State& state) {
  const int previous = SetComputeThreads(static_cast<int>(state.range(0)));
  if (!theApp.InitInstance({"Quelix2E", "-Embedding"})) {
    state.SkipWithError("the program did not start");
    return;
  }
  CQuelix2EDoc* pDoc = theApp.GetDocument();
  CMuZyl* m = PutRing(*pDoc);
  pDoc->UpdateAllViews(nullptr);
  // The computation as Start Computation runs it, without the update of the views after it.
  // One run first: the first window the program shows costs a second on a virtual display.
  pDoc->m_bIdle = 0;
  m->ComputeCircular();
  pDoc->m_bIdle = 1;
  for (auto _ : state) {
    pDoc->m_bIdle = 0;
    m->ComputeCircular();
    pDoc->m_bIdle = 1;
    benchmark::DoNotOptimize(m->m_aResults[1][1]);
  }
  state.counters["threads"] = ComputeThreadCount();
  pDoc->SetModifiedFlag(FALSE);
  theApp.ExitInstance();
  SetComputeThreads(previous);
}

}  // namespace

// The argument is the number of worker threads; 0 means one per core.
BENCHMARK(BM_CircleThreads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CircleInProgram)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(20);

int main(int argc, char** argv) {
  QTemporaryDir home;
  const QByteArray root = home.path().toLocal8Bit();
  for (const char* sub : {"/.config", "/.local/share", "/.cache"})
    QDir().mkpath(home.path() + QString::fromLatin1(sub));
  setenv("HOME", root.constData(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
  setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
  setenv("XDG_CACHE_HOME", (root + "/.cache").constData(), 1);
  QApplication app(argc, argv);
  // No message box waits for a user: each is answered with its first button.
  SetMessageBoxHandler([](const CString&, unsigned) { return IDOK; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
