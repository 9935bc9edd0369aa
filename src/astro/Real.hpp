#pragma once
// The extended real of every computation: a 64-bit mantissa, each operation rounded to nearest
// (ties to even). Dates, legends and table values depend on its last bit, so every platform must
// compute with exactly this precision. Where long double is that type (the x87 format of x86-64)
// Real is long double; where it is not (WebAssembly's long double has a 113-bit mantissa, and
// every date label of a run then moves by a day) Real is the software real Extended64.
//
// Code that calls a function of <cmath> on a Real calls the wrappers below, which both kinds serve:
// std's Real overloads for the one, the functions found by argument-dependent lookup for
// the other. Sines, cosines and arctangents are the program's own (astro/Trig.hpp), the same bits
// on every platform.

#include <cmath>
#include <limits>

#if defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64 && std::numeric_limits<Real>::radix == 2,
              "Real needs a 64-bit mantissa");
#else
#include "astro/Extended64.hpp"
using Real = Extended64;
#endif

namespace real {

inline Real Fabs(Real x) {
    using std::fabs;
    return fabs(x);
}
inline Real Sqrt(Real x) {
    using std::sqrt;
    return sqrt(x);
}
inline Real Fmod(Real x, Real y) {
    using std::fmod;
    return fmod(x, y);
}
inline Real Trunc(Real x) {
    using std::trunc;
    return trunc(x);
}
inline Real Floor(Real x) {
    using std::floor;
    return floor(x);
}
// To the nearest whole number, halves to even (the default rounding mode).
inline Real Rint(Real x) {
    using std::rint;
    return rint(x);
}
inline long long LlRint(Real x) {
    using std::llrint;
    return llrint(x);
}
inline Real Frexp(Real x, int* exponent) {
    using std::frexp;
    return frexp(x, exponent);
}
inline bool IsFinite(Real x) {
    using std::isfinite;
    return isfinite(x);
}
inline bool IsNaN(Real x) {
    using std::isnan;
    return isnan(x);
}
inline bool IsInf(Real x) {
    using std::isinf;
    return isinf(x);
}

} // namespace real
