// The entry of the benchmarks that run the program's windows: HOME and the XDG folders pointed
// at a temporary folder (the user's settings and profile are not touched), the application
// object, no message box waiting for a user (each is answered with its first button), then the
// benchmark's own set-up and its benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

#include "platform/MessageBox.h"

inline int RunProgramBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {}) {
  QTemporaryDir home;
  const QByteArray root = home.path().toLocal8Bit();
  for (const char* sub : {"/.config", "/.local/share", "/.cache"})
    QDir().mkpath(home.path() + QString::fromLatin1(sub));
  setenv("HOME", root.constData(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/.config").constData(), 1);
  setenv("XDG_DATA_HOME", (root + "/.local/share").constData(), 1);
  setenv("XDG_CACHE_HOME", (root + "/.cache").constData(), 1);
  QApplication app(argc, argv);
  SetMessageBoxHandler([](const CMessageText&, unsigned) { return IDOK; });
  if (setUp) setUp();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
