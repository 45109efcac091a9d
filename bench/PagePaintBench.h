// Shared set-up of the benchmarks that time a screen page as the program's window paints it: the
// program's set-up before the benchmarks run, and the parameter page of a computed ring in a
// window.
#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPixmap>

#include <functional>

#include "StartComputationBench.h"
#include "app/AppCommands.h"
#include "app/PageViewWidget.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "support/ExampleMagnets.h"
#include "support/WaitForEvents.h"
#include "view3d/CDirXView.h"

// What the program sets up before its windows open: the magnet types, the commands and the 3D
// view's shader program, beside the program in the build folder.
inline void SetUpProgramWindows() {
  CDirXView::SetEffectFolder(
      (QCoreApplication::applicationDirPath() + QStringLiteral("/..")).toStdString());
  InstallMagnetTypeTable();
  InstallApplicationCommands();
}

// The parameter page of a computed ring of four poles on its circle, painted in a window of
// 1400 x 1000 pixels once an iteration; `adapt` changes the document before the page comes up.
inline void TimeParameterPagePaints(benchmark::State& state,
                                    const std::function<void(CQuelix2EDoc&)>& adapt) {
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active(&doc);
  PutBenchMagnet(doc, example_magnets::Ring<CMuZyl>(4), CMuZyl::kTypeCode, 1, 1e-6, 360, 90);
  doc.OnStartComputation();
  adapt(doc);
  CQuelix2EView view;
  view.m_nPathType = 1;
  view.m_dZoom = 1.0;
  doc.AddView(&view);
  {
    PageViewWidget widget(&view);
    widget.resize(1400, 1000);
    view.OnParameters();
    widget.show();
    if (!WaitFor([&] { return Exposed(&widget); })) state.SkipWithError("the page did not come up");
    for (auto _ : state) benchmark::DoNotOptimize(widget.viewport()->grab());
  }
  doc.RemoveView(&view);
}
