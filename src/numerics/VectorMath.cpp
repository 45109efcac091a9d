#include "numerics/VectorMath.h"

#include <cmath>
#include <cstring>

#include "numerics/Lanes.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VECMATH_X86 1
#include <immintrin.h>

// The vector variants of the C library's vector math (libmvec, reached through libm): SSE2 two
// doubles, AVX2 four, AVX-512 eight.
extern "C" {
__m128d _ZGVbN2v_atan(__m128d);
__m128d _ZGVbN2v_log(__m128d);
VECTOR_FOUR_LANES __m256d _ZGVdN4v_atan(__m256d);
VECTOR_FOUR_LANES __m256d _ZGVdN4v_log(__m256d);
VECTOR_EIGHT_LANES __m512d _ZGVeN8v_atan(__m512d);
VECTOR_EIGHT_LANES __m512d _ZGVeN8v_log(__m512d);
__m128d _ZGVbN2v_acos(__m128d);
VECTOR_FOUR_LANES __m256d _ZGVdN4v_acos(__m256d);
VECTOR_EIGHT_LANES __m512d _ZGVeN8v_acos(__m512d);
}
#endif

namespace vecmath {

namespace {

using ArrayFunction = void (*)(const double*, double*, std::size_t);

#ifdef VECMATH_X86

// One array function per vector function and width: whole vectors, then the rest in a vector
// padded with a harmless argument (so an element's bits never depend on its place).
#define VECMATH_APPLY(NAME, TARGET, VEC, WIDTH, LOAD, STORE, SET1, FN, PAD) \
  TARGET void NAME(const double* x, double* y, std::size_t n) {             \
    std::size_t i = 0;                                                      \
    for (; i + WIDTH <= n; i += WIDTH) STORE(y + i, FN(LOAD(x + i)));       \
    if (i < n) {                                                            \
      double buf[WIDTH];                                                    \
      STORE(buf, SET1(PAD));                                                \
      std::memcpy(buf, x + i, (n - i) * sizeof(double));                    \
      STORE(buf, FN(LOAD(buf)));                                            \
      std::memcpy(y + i, buf, (n - i) * sizeof(double));                    \
    }                                                                       \
  }

// The columns of an instruction set: its target attribute, width, load, store and broadcast.
#define VECMATH_SSE2(NAME, FN, PAD) \
  VECMATH_APPLY(NAME, , __m128d, 2, _mm_loadu_pd, _mm_storeu_pd, _mm_set1_pd, FN, PAD)
#define VECMATH_AVX2(NAME, FN, PAD)                                                     \
  VECMATH_APPLY(NAME, VECTOR_FOUR_LANES, __m256d, 4, _mm256_loadu_pd, _mm256_storeu_pd, \
                _mm256_set1_pd, FN, PAD)
#define VECMATH_AVX512(NAME, FN, PAD)                                                    \
  VECMATH_APPLY(NAME, VECTOR_EIGHT_LANES, __m512d, 8, _mm512_loadu_pd, _mm512_storeu_pd, \
                _mm512_set1_pd, FN, PAD)

// Array function, vector function, padding argument.
VECMATH_SSE2(AtanSse2, _ZGVbN2v_atan, 0.0)
VECMATH_AVX2(AtanAvx2, _ZGVdN4v_atan, 0.0)
VECMATH_AVX512(AtanAvx512, _ZGVeN8v_atan, 0.0)
VECMATH_SSE2(LogSse2, _ZGVbN2v_log, 1.0)
VECMATH_AVX2(LogAvx2, _ZGVdN4v_log, 1.0)
VECMATH_AVX512(LogAvx512, _ZGVeN8v_log, 1.0)
VECMATH_SSE2(AcosSse2, _ZGVbN2v_acos, 1.0)
VECMATH_AVX2(AcosAvx2, _ZGVdN4v_acos, 1.0)
VECMATH_AVX512(AcosAvx512, _ZGVeN8v_acos, 1.0)

#undef VECMATH_APPLY
#undef VECMATH_SSE2
#undef VECMATH_AVX2
#undef VECMATH_AVX512

// The widths the vector policy allows on this processor (numerics/Lanes.h).
bool RunsWidth(int nWidth) {
  return (nWidth == 2 || nWidth == 4 || nWidth == 8) && nWidth <= numerics::LanesWidth();
}

ArrayFunction AtanFor(int nWidth) {
  return nWidth == 8 ? AtanAvx512 : (nWidth == 4 ? AtanAvx2 : AtanSse2);
}
ArrayFunction LogFor(int nWidth) {
  return nWidth == 8 ? LogAvx512 : (nWidth == 4 ? LogAvx2 : LogSse2);
}
ArrayFunction AcosFor(int nWidth) {
  return nWidth == 8 ? AcosAvx512 : (nWidth == 4 ? AcosAvx2 : AcosSse2);
}

int WidestRun() { return numerics::LanesWidth(); }

#else  // elsewhere the scalar functions

void AtanScalar(const double* x, double* y, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) y[i] = std::atan(x[i]);
}
void LogScalar(const double* x, double* y, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) y[i] = std::log(x[i]);
}
void AcosScalar(const double* x, double* y, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) y[i] = std::acos(x[i]);
}
bool RunsWidth(int nWidth) { return nWidth == 2; }
ArrayFunction AtanFor(int) { return AtanScalar; }
ArrayFunction LogFor(int) { return LogScalar; }
ArrayFunction AcosFor(int) { return AcosScalar; }
int WidestRun() { return 2; }

#endif

// Chosen once, at the first use.
struct Chosen {
  int nWidth = WidestRun();
  ArrayFunction atan = AtanFor(nWidth), log = LogFor(nWidth), acos = AcosFor(nWidth);
};
const Chosen& Choice() {
  static const Chosen chosen;
  return chosen;
}

}  // namespace

void Atan(const double* x, double* y, std::size_t n) { Choice().atan(x, y, n); }
void Log(const double* x, double* y, std::size_t n) { Choice().log(x, y, n); }
void Acos(const double* x, double* y, std::size_t n) { Choice().acos(x, y, n); }
int Width() { return Choice().nWidth; }
bool Supports(int nWidth) { return RunsWidth(nWidth); }
void AtanOfWidth(int nWidth, const double* x, double* y, std::size_t n) {
  AtanFor(RunsWidth(nWidth) ? nWidth : 2)(x, y, n);
}
void LogOfWidth(int nWidth, const double* x, double* y, std::size_t n) {
  LogFor(RunsWidth(nWidth) ? nWidth : 2)(x, y, n);
}
void AcosOfWidth(int nWidth, const double* x, double* y, std::size_t n) {
  AcosFor(RunsWidth(nWidth) ? nWidth : 2)(x, y, n);
}

}  // namespace vecmath

#undef VECMATH_X86
