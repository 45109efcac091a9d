// A stored record with some of its byte ranges left out: the layout of an older format made
// from the newest one, where the older format lacks whole fields.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

// `bytes` without the bytes [from, to) of each of `cuts`.
inline std::vector<unsigned char> BytesWithout(
    const std::vector<unsigned char>& bytes,
    std::initializer_list<std::pair<std::size_t, std::size_t>> cuts) {
  std::vector<unsigned char> kept;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bool cut = false;
    for (const auto& [from, to] : cuts) cut = cut || (i >= from && i < to);
    if (!cut) kept.push_back(bytes[i]);
  }
  return kept;
}
