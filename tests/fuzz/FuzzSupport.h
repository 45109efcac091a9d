// What the fuzz targets share: a private settings folder for the run (the readers look for
// their files there) and writing an input into a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "magnet/CTools.h"
#include "support/RemovedAtEnd.h"

// Points $XDG_DATA_HOME at a fresh temporary folder (once, in $TMPDIR or /tmp) and returns
// the settings folder below it, created. The folder is removed as the run exits normally
// (libFuzzer ends its runs by exit()), and after a crash, a time limit or an interruption,
// which end it without exit(), as soon as it has ended.
inline std::string FuzzSettingsFolder() {
  static const std::string folder = [] {
    static std::string base;
    const char* tmp = std::getenv("TMPDIR");
    base = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quelix-fuzz-XXXXXX";
    if (::mkdtemp(base.data()) == nullptr) std::abort();
    RemoveAtProcessEnd({base});
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(base, ignored);
    });
    ::setenv("XDG_DATA_HOME", base.c_str(), 1);
    CTools tools;
    tools.CreateSettingsFolder();
    return std::string(tools.GetSettingsFolder());
  }();
  return folder;
}

inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
