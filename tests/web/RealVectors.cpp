// Prints the results of a seeded series of operations on the program's extended real, one line
// each, as the x87 memory fields (sign and exponent, mantissa) in hex. Built for the desktop with
// long double and for the browser with Extended64, the two outputs must be equal line for line.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

#if __LDBL_MANT_DIG__ == 64
#include <cmath>
using Real = long double;
namespace {
void Fields(Real x, uint16_t& signExponent, uint64_t& mantissa) {
    std::memcpy(&mantissa, &x, sizeof mantissa);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signExponent);
}
Real FromFields(uint16_t signExponent, uint64_t mantissa) {
    Real x = 0.0L;
    std::memcpy(&x, &mantissa, sizeof mantissa);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &signExponent, sizeof signExponent);
    return x;
}
using std::fmod;
using std::isnan;
using std::llrint;
using std::rint;
using std::sqrt;
using std::trunc;
} // namespace
#else
#include "astro/Extended64.hpp"
using Real = Extended64;
namespace {
void Fields(Real x, uint16_t& signExponent, uint64_t& mantissa) {
    signExponent = x.SignExponent();
    mantissa = x.Mantissa();
}
Real FromFields(uint16_t signExponent, uint64_t mantissa) {
    return Extended64::FromBits(mantissa, signExponent);
}
} // namespace
#endif

namespace {

void Print(char op, Real x) {
    uint16_t signExponent = 0;
    uint64_t mantissa = 0;
    Fields(x, signExponent, mantissa);
    if (isnan(x)) {
        signExponent = 0x7fff; // NaN: only that it is one
        mantissa = 0;
    }
    std::printf("%c %04x %016" PRIx64 "\n", op, signExponent, mantissa);
}

Real RandomReal(std::mt19937_64& random, int lowExponent, int highExponent) {
    const int exponent =
        lowExponent + static_cast<int>(random() % (highExponent - lowExponent + 1));
    uint64_t mantissa = random() | (uint64_t{1} << 63);
    if (random() % 3 == 0) {
        mantissa |= (uint64_t{1} << (random() % 64)) - 1; // runs of ones: carries and ties
    }
    const uint16_t sign = (random() & 1) != 0 ? 0x8000 : 0;
    return FromFields(static_cast<uint16_t>(sign | exponent), mantissa);
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 100000;
    std::mt19937_64 random(20011230);
    for (long i = 0; i < count; ++i) {
        const bool nearby = i % 2 == 0;
        const Real a = RandomReal(random, nearby ? 16383 - 64 : 1, nearby ? 16383 + 64 : 0x7ffe);
        const Real b =
            nearby ? RandomReal(random, 16383 - 64, 16383 + 64) : RandomReal(random, 1, 0x7ffe);
        Print('+', a + b);
        Print('-', a - b);
        Print('*', a * b);
        Print('/', a / b);
        Print('r', sqrt(a < 0 ? -a : a));
        Print('i', rint(a));
        Print('t', trunc(b));
        if (nearby) {
            Print('%', fmod(a, b));
            std::printf("l %lld\n", static_cast<long long>(llrint(a)));
        }
        std::printf("c %d%d%d\n", a < b, a == b, a >= b);
    }
    // Constants as the compiler reads them from decimal literals.
    Print('k', 3.14159265358979323846264338327950288L);
    Print('k', 0.0174532925199432957692369076848861271L);
    Print('k', 30.6001L);
    Print('k', 0.1L);
    Print('k', 1e-4940L);
    return 0;
}
