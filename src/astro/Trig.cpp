#include "astro/Trig.hpp"

#include <cmath>

namespace Trig {

namespace {

// π/2 = P1 + P2 + P3: P1 and P2 hold 32 significant bits each, so n × P1 and n × P2 are exact
// for every quadrant count n below 2^32; P3 holds the next 64 bits.
constexpr long double P1 = 0xc.90fdaa2p-3L;
constexpr long double P2 = 0x8.5a308d3p-37L;
constexpr long double P3 = 0x9.8cc51701b8p-72L;
constexpr long double TwoOverPi = 0.636619772367581343075535053490057448L;
constexpr long double QuarterPi = 0.785398163397448309615660845819875721L;
// Beyond this the three-part reduction loses accuracy; the library takes over.
constexpr long double ReductionLimit = 1048576.0L; // 2^20 rad

// x less the nearest whole multiple n of π/2 (radians), and n modulo 4.
long double ReduceQuarterTurns(long double x, int& quadrant) {
    const long long count = std::llrint(x * TwoOverPi);
    const long double n = static_cast<long double>(count);
    quadrant = static_cast<int>(count & 3);
    return ((x - n * P1) - n * P2) - n * P3;
}

// sin(r + quadrant · π/2) for |r| <= π/4.
long double SineInQuadrant(long double r, int quadrant) {
    switch (quadrant & 3) {
    case 0:
        return std::sin(r);
    case 1:
        return std::cos(r);
    case 2:
        return -std::sin(r);
    default:
        return -std::cos(r);
    }
}

} // namespace

long double Sin(long double x) {
    if (!(std::fabs(x) > QuarterPi && std::fabs(x) <= ReductionLimit)) {
        return std::sin(x); // small, huge, infinite or NaN
    }
    int quadrant = 0;
    const long double r = ReduceQuarterTurns(x, quadrant);
    return SineInQuadrant(r, quadrant);
}

long double Cos(long double x) {
    if (!(std::fabs(x) > QuarterPi && std::fabs(x) <= ReductionLimit)) {
        return std::cos(x);
    }
    int quadrant = 0;
    const long double r = ReduceQuarterTurns(x, quadrant);
    return SineInQuadrant(r, quadrant + 1); // cos x = sin(x + π/2)
}

} // namespace Trig
