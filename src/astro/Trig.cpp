#include "astro/Trig.hpp"

#include <cmath>

namespace Trig {

namespace {

// π/2 = P1 + P2 + P3: P1 and P2 hold 32 significant bits each, so n × P1 and n × P2 are exact
// for every quadrant count n below 2^32; P3 holds the next 64 bits.
constexpr Real P1 = 0xc.90fdaa2p-3L;
constexpr Real P2 = 0x8.5a308d3p-37L;
constexpr Real P3 = 0x9.8cc51701b8p-72L;
constexpr Real TwoOverPi = 0.636619772367581343075535053490057448L;
constexpr Real QuarterPi = 0.785398163397448309615660845819875721L;
// Beyond this the three-part reduction loses accuracy; the library takes over.
constexpr Real ReductionLimit = 1048576.0L; // 2^20 rad

// x less the nearest whole multiple n of π/2 (radians), and n modulo 4.
Real ReduceQuarterTurns(Real x, int& quadrant) {
    const long long count = real::LlRint(x * TwoOverPi);
    const Real n = static_cast<Real>(count);
    quadrant = static_cast<int>(count & 3);
    return ((x - n * P1) - n * P2) - n * P3;
}

// sin(r + quadrant · π/2) for |r| <= π/4.
Real SineInQuadrant(Real r, int quadrant) {
    switch (quadrant & 3) {
    case 0:
        return real::Sin(r);
    case 1:
        return real::Cos(r);
    case 2:
        return -real::Sin(r);
    default:
        return -real::Cos(r);
    }
}

} // namespace

Real Sin(Real x) {
    if (!(real::Fabs(x) > QuarterPi && real::Fabs(x) <= ReductionLimit)) {
        return real::Sin(x); // small, huge, infinite or NaN
    }
    int quadrant = 0;
    const Real r = ReduceQuarterTurns(x, quadrant);
    return SineInQuadrant(r, quadrant);
}

Real Cos(Real x) {
    if (!(real::Fabs(x) > QuarterPi && real::Fabs(x) <= ReductionLimit)) {
        return real::Cos(x);
    }
    int quadrant = 0;
    const Real r = ReduceQuarterTurns(x, quadrant);
    return SineInQuadrant(r, quadrant + 1); // cos x = sin(x + π/2)
}

} // namespace Trig
