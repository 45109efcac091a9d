// Arc tangents, arc cosines and natural logarithms of arrays, several at a time: the vector math
// functions of the GNU C library (libmvec, within an ulp of the scalar ones) at the widest vector
// the processor runs, chosen once per process, so every thread gets the same bits for the same
// argument. Closed forms that take many of them per field point gather their arguments first and
// call these once.
#pragma once

#include <cstddef>

namespace vecmath {

// y[i] = atan(x[i]) for i < n; y may be x.
void Atan(const double* x, double* y, std::size_t n);
// y[i] = log(x[i]) for i < n; y may be x.
void Log(const double* x, double* y, std::size_t n);
// y[i] = acos(x[i]) for i < n; y may be x.
void Acos(const double* x, double* y, std::size_t n);

// The vector width (doubles) that Atan and Log use on this processor: 2, 4 or 8, the widest the
// vector policy allows (numerics::LanesWidth).
int Width();
// The same with a given width (2, 4 or 8; one the processor runs, see Supports), for tests.
void AtanOfWidth(int nWidth, const double* x, double* y, std::size_t n);
void LogOfWidth(int nWidth, const double* x, double* y, std::size_t n);
void AcosOfWidth(int nWidth, const double* x, double* y, std::size_t n);
// Whether the processor runs vectors of nWidth doubles (4: x86-64-v3; 8: x86-64-v4).
bool Supports(int nWidth);

}  // namespace vecmath
