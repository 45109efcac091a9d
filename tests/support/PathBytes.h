// Paths as their bytes, for comparing a list of FilePaths with the bytes a test expects.
#pragma once

#include <string>
#include <vector>

#include "platform/FilePath.h"

inline std::vector<std::string> BytesOf(const std::vector<FilePath>& paths) {
  std::vector<std::string> bytes;
  for (const FilePath& path : paths) bytes.push_back(path.Bytes());
  return bytes;
}
