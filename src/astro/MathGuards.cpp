// Tangent and arcsine that stay finite at their poles, the reduction of an angle by whole turns,
// and the degree sign of the plot legends.

#include "astro/MathGuards.hpp"

#include "astro/Angles.hpp"
#include "astro/Errors.hpp"
#include "astro/Trig.hpp"

#include <cmath>

namespace MathGuards {

namespace {

using Angles::HalfPi;
using Angles::TwoPi;

// Up to this many turns an angle is reduced one turn at a time, so that each step rounds as a
// single subtraction does; beyond, one exact remainder does it in a bounded time.
constexpr Real StepwiseLimit = 4096.0L * TwoPi;

} // namespace

Real GuardedTan(Real x) {
    const Real c = Trig::Cos(x);
    if (real::Fabs(c) < 1e-7L) {
        return c >= 0.0L ? 1e7L : -1e7L;
    }
    return Trig::Sin(x) / c;
}

Real GuardedArcSin(Real x) {
    if (real::Fabs(x) == 1.0L) {
        return x * HalfPi;
    }
    if (real::Fabs(x) <= 1e-7L) {
        return x;
    }
    if (real::Fabs(x) > 1.0L) {
        // Beyond ±1 the square root below has no real value: an invalid operation.
        throw astro::InvalidOperation();
    }
    return Trig::Atan(x / real::Sqrt(1.0L - x * x));
}

Real ReduceFullTurns(Real x) {
    if (x > StepwiseLimit) {
        // Exact remainder in [0, 2π); a whole multiple ends on 2π as the stepwise loop does.
        // Infinity gives NaN.
        x = real::Fmod(x, TwoPi);
        return x == 0.0L ? TwoPi : x;
    }
    while (x > TwoPi) {
        x = x - TwoPi;
    }
    return x;
}

} // namespace MathGuards
