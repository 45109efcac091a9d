// What the fuzz targets share: a private settings folder for the run (the readers look for
// their files there) and writing an input into a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "magnet/CTools.h"

// Points $XDG_DATA_HOME at a fresh temporary folder (once) and returns the settings folder
// below it, created.
inline std::string FuzzSettingsFolder() {
  static const std::string folder = [] {
    char base[] = "/tmp/quelix-fuzz-XXXXXX";
    if (::mkdtemp(base) == nullptr) std::abort();
    ::setenv("XDG_DATA_HOME", base, 1);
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
