// The one vector policy of the program: the vectors the field kernels compute in, and how their
// width is chosen for the processor.
//
// Three levels of x86-64: the baseline (SSE2, two doubles to a register), x86-64-v3 (AVX2 with
// FMA, four) and x86-64-v4 (AVX-512, eight). Two kinds of code use them, both chosen by the same
// test of the processor, once per process, so every thread runs the same instructions and gets
// the same bits:
//
// - A function whose loops the compiler turns into vector instructions is built once per level
//   it gains from, VECTOR_CLONES in front of it; the program's loader picks the build the
//   processor runs. The list lives here only.
// - Code that picks its width at run time (the vector math of VectorMath.h, the cuboid's blocks
//   four or two at a time) asks LanesWidth(), which answers by the very test the loader makes;
//   a function it calls only where LanesWidth() >= 4 is built for that level alone
//   (VECTOR_FOUR_LANES; VECTOR_EIGHT_LANES where LanesWidth() is 8).
//
// Lanes<W> is the compiler's vector of W doubles: arithmetic, comparisons (a lane -1 where true)
// and selections (c ? a : b) lane by lane, one instruction where the level's registers are that
// wide, several narrower ones elsewhere. A Lanes wider than the baseline's registers passes by
// value only into functions that are always inlined (the compiler refuses to build one it cannot
// inline), so the helpers below are, and others take them by reference.
//
// Square roots: LaneSqrt takes them as vector instructions. The compiler emits those only when a
// square root need not set errno, and so the libraries that include this header compile with
// -fno-math-errno (the top CMakeLists.txt); nothing in the program reads a math function's errno.
#pragma once

#include <cmath>
#include <cstring>

// The levels a vectorised function is built for besides the baseline (GCC on x86-64). Clang
// (the sanitizer builds) builds no clones; its four-lane functions take the features its
// LanesWidth() asks for.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#define VECTOR_FOUR_LANES __attribute__((target("arch=x86-64-v3")))
#define VECTOR_EIGHT_LANES __attribute__((target("arch=x86-64-v4")))
#elif defined(__x86_64__) && defined(__clang__)
#define VECTOR_CLONES
#define VECTOR_FOUR_LANES __attribute__((target("avx2,fma")))
#define VECTOR_EIGHT_LANES __attribute__((target("avx512f")))
#else
#define VECTOR_CLONES
#define VECTOR_FOUR_LANES
#define VECTOR_EIGHT_LANES
#endif

namespace numerics {

// The widest vectors of doubles the processor runs: 8 (x86-64-v4), 4 (x86-64-v3) or 2; the
// level whose build of a VECTOR_CLONES function the loader picks.
int LanesWidth();

// (Spelled out per width: GCC drops a vector_size that depends on an alias template's argument.)
template <int W>
struct LanesBuiltin;
template <>
struct LanesBuiltin<2> {
  typedef double type __attribute__((vector_size(2 * sizeof(double))));
};
template <>
struct LanesBuiltin<4> {
  typedef double type __attribute__((vector_size(4 * sizeof(double))));
};
template <>
struct LanesBuiltin<8> {
  typedef double type __attribute__((vector_size(8 * sizeof(double))));
};
template <int W>
using Lanes = typename LanesBuiltin<W>::type;

// The number of doubles in a Lanes type.
template <class V>
inline constexpr int kLanesOf = static_cast<int>(sizeof(V) / sizeof(double));

template <class V>
[[gnu::always_inline]] inline V LoadLanes(const double* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class V>
[[gnu::always_inline]] inline void StoreLanes(double* p, V v) {
  std::memcpy(p, &v, sizeof v);
}
template <class V>
[[gnu::always_inline]] inline V LaneSqrt(V x) {
  V r;
  for (int l = 0; l < kLanesOf<V>; ++l) r[l] = std::sqrt(x[l]);
  return r;
}
template <class V>
[[gnu::always_inline]] inline V LaneAbs(V x) {
  return x < 0.0 ? -x : x;
}

}  // namespace numerics
