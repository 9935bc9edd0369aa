// Tangent and arcsine at and near their poles, the reduction by whole turns, the degree sign.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/Angles.hpp"
#include "astro/Errors.hpp"
#include "astro/MathGuards.hpp"

namespace {

using Angles::HalfPi;
using Angles::Pi;
using Angles::TwoPi;

using MathGuards::GuardedArcSin;
using MathGuards::GuardedTan;
using MathGuards::ReduceFullTurns;

constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real Inf = std::numeric_limits<Real>::infinity();

TEST(GuardedTan, TangentAwayFromThePolesAndTenMillionAtThem) {
    struct Case {
        Real x; // radians
        Real tan;
        Real tolerance;
    };
    const Case cases[] = {
        {0.0L, 0.0L, 0.0L},
        {Pi / 4.0L, 1.0L, 1e-18L},
        {-Pi / 4.0L, -1.0L, 1e-18L},
        {Pi / 3.0L, std::sqrt(3.0L), 1e-17L},
        // cos x is within 1e-7 of 0: the sign of the cosine decides.
        {HalfPi - 5e-8L, 1e7L, 0.0L},
        {HalfPi + 5e-8L, -1e7L, 0.0L},
        {-HalfPi + 5e-8L, 1e7L, 0.0L},
        {3.0L * HalfPi + 5e-8L, 1e7L, 0.0L},
        // Just outside the guard the true tangent, a little above 5e6.
        {HalfPi - 2e-7L, 1.0L / std::tan(2e-7L), 1e-6L},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GuardedTan(c.x), c.tan, c.tolerance) << static_cast<double>(c.x);
    }
    // At the extended π/2 itself the result is one of the two guards, never a huge quotient.
    EXPECT_EQ(std::fabs(GuardedTan(HalfPi)), 1e7L);
    EXPECT_TRUE(std::isnan(GuardedTan(NaN)));
}

TEST(GuardedArcSin, ArcSineWithExactPolesAndSmallArguments) {
    struct Case {
        Real x;
        Real asin; // radians
        Real tolerance;
    };
    const Case cases[] = {
        {1.0L, HalfPi, 0.0L},
        {-1.0L, -HalfPi, 0.0L},
        {0.5L, Pi / 6.0L, 1e-18L},
        {-0.5L, -Pi / 6.0L, 1e-18L},
        {1e-8L, 1e-8L, 0.0L},
        {-1e-7L, -1e-7L, 0.0L},
        {0.0L, 0.0L, 0.0L},
        {std::sin(1.5L), 1.5L, 1e-15L},
        {0.9999999L, std::asin(0.9999999L), 1e-15L},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GuardedArcSin(c.x), c.asin, c.tolerance) << static_cast<double>(c.x);
    }
}

TEST(GuardedArcSin, BeyondOneRaisesAnErrorAndNaNPassesThrough) {
    EXPECT_THROW(GuardedArcSin(1.0L + 1e-18L), astro::InvalidOperation);
    EXPECT_THROW(GuardedArcSin(-2.0L), astro::InvalidOperation);
    EXPECT_THROW(GuardedArcSin(Inf), astro::InvalidOperation);
    EXPECT_TRUE(std::isnan(GuardedArcSin(NaN)));
}

// The reduction the equation of time has always used: one turn off while above one turn.
Real SubtractTurns(Real x) {
    while (x > TwoPi) {
        x = x - TwoPi;
    }
    return x;
}

TEST(ReduceFullTurns, AngleUpToOneTurnStaysAsItIs) {
    for (const Real x : {0.0L, -0.0L, 1.0L, TwoPi, -7.0L, -1e300L, -Inf}) {
        EXPECT_EQ(ReduceFullTurns(x), x) << static_cast<double>(x);
    }
    EXPECT_TRUE(std::isnan(ReduceFullTurns(NaN)));
}

TEST(ReduceFullTurns, EqualsTurnByTurnSubtractionWithinManyTurns) {
    // Bit for bit, including the roundings of each subtraction once the angle has outgrown the
    // binade of 2π.
    for (Real x = TwoPi; x < 200.0L * TwoPi; x += 0.0137L) {
        const Real expected = SubtractTurns(x);
        ASSERT_EQ(ReduceFullTurns(x), expected) << static_cast<double>(x);
    }
    EXPECT_EQ(ReduceFullTurns(std::nextafter(TwoPi, 10.0L)), std::nextafter(TwoPi, 10.0L) - TwoPi);
    // A whole number of turns ends on one turn, not on 0.
    EXPECT_EQ(ReduceFullTurns(2.0L * TwoPi), TwoPi);
}

TEST(ReduceFullTurns, EndsForAnyInputAndLandsInOneTurn) {
    for (const Real x :
         {1e5L * TwoPi + 0.25L, 1e30L, 1e300L, 1e4000L, std::numeric_limits<Real>::max()}) {
        const Real r = ReduceFullTurns(x);
        EXPECT_GT(r, 0.0L) << static_cast<double>(x);
        EXPECT_LE(r, TwoPi) << static_cast<double>(x);
    }
    EXPECT_NEAR(ReduceFullTurns(1e5L * TwoPi + 0.25L), 0.25L, 1e-12L);
    // Exact multiples of 2π far above the stepwise range end on one turn as well.
    EXPECT_EQ(ReduceFullTurns(8192.0L * TwoPi), TwoPi);
    EXPECT_EQ(ReduceFullTurns(0x1p40L * TwoPi), TwoPi);
    EXPECT_TRUE(std::isnan(ReduceFullTurns(Inf)));
}

} // namespace
