// The hash with which a benchmark shows that two builds gave the same bits: FNV-1a over the
// bytes of double values.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/CArray.h"

struct BitsHash {
  std::uint64_t h = 14695981039346656037ull;
  void Add(double v) {
    unsigned char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    for (unsigned char c : b) h = (h ^ c) * 1099511628211ull;
  }
  void Add(const CDoubleArray& a) {
    for (long i = 0; i < a.GetSize(); ++i) Add(a[i]);
  }
};
