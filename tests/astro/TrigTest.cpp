// The fast sine and cosine must agree with the library's within two units in the last place over
// the arguments of the solar series, including those next to whole quarter turns, and hand
// everything outside their range to the library unchanged.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "astro/Angles.hpp"
#include "astro/Trig.hpp"

namespace {

// |a − b| in units of the last place of b (64-bit mantissa).
Real UlpsApart(Real a, Real b) {
    if (a == b) {
        return 0.0L;
    }
    const Real ulp = std::ldexp(1.0L, std::ilogb(b) - 63);
    return std::fabs(a - b) / ulp;
}

TEST(Trig, AgreesWithLibraryWithinTwoUlpsOverTheSolarRange) {
    std::mt19937_64 random(20021231);
    std::uniform_real_distribution<double> whole(-120.0, 120.0);
    std::uniform_real_distribution<double> fine(0.0, 1.0);
    for (int i = 0; i < 200000; ++i) {
        const Real x = whole(random) + fine(random) * 1e-9L;
        ASSERT_LE(UlpsApart(Trig::Sin(x), std::sin(x)), 2.0L) << "sin " << static_cast<double>(x);
        ASSERT_LE(UlpsApart(Trig::Cos(x), std::cos(x)), 2.0L) << "cos " << static_cast<double>(x);
    }
}

TEST(Trig, AgreesNextToWholeQuarterTurns) {
    // Where the reduced argument is tiny the reduction's own error would show first.
    for (int quarter = -80; quarter <= 80; ++quarter) {
        const Real near = quarter * Angles::HalfPi;
        for (const Real offset : {-1e-12L, -1e-7L, 0.0L, 1e-7L, 1e-12L}) {
            const Real x = near + offset;
            if (std::fabs(std::sin(x)) > 1e-15L) {
                EXPECT_LE(UlpsApart(Trig::Sin(x), std::sin(x)), 2.0L) << quarter << " " << offset;
            }
            if (std::fabs(std::cos(x)) > 1e-15L) {
                EXPECT_LE(UlpsApart(Trig::Cos(x), std::cos(x)), 2.0L) << quarter << " " << offset;
            }
        }
    }
}

TEST(Trig, LeavesSmallHugeAndSpecialArgumentsToTheLibrary) {
    const Real inf = std::numeric_limits<Real>::infinity();
    for (const Real x : {0.0L, -0.0L, 1e-30L, 0.5L, -0.78L, 2e6L, -1e300L, 1e4000L}) {
        EXPECT_EQ(Trig::Sin(x), std::sin(x)) << static_cast<double>(x);
        EXPECT_EQ(Trig::Cos(x), std::cos(x)) << static_cast<double>(x);
    }
    EXPECT_TRUE(std::isnan(Trig::Sin(inf)));
    EXPECT_TRUE(std::isnan(Trig::Cos(-inf)));
    EXPECT_TRUE(std::isnan(Trig::Sin(std::numeric_limits<Real>::quiet_NaN())));
}

} // namespace
