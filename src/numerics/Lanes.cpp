#include "numerics/Lanes.h"

namespace numerics {

int LanesWidth() {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
  // The test that picks a VECTOR_CLONES build: every feature of the level.
  static const int width = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("x86-64-v4")) return 8;
    return __builtin_cpu_supports("x86-64-v3") ? 4 : 2;
  }();
  return width;
#elif defined(__x86_64__) && defined(__clang__)
  // Clang builds no clones; its vector math takes the features the wider functions need.
  static const int width = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512cd"))
      return 8;
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") ? 4 : 2;
  }();
  return width;
#else
  return 2;
#endif
}

}  // namespace numerics
