// The program's own sine, cosine, arctangent and arcsine must agree with the library's within two
// units in the last place over the arguments of the solar series, including those next to whole
// quarter turns, and treat small, huge and special arguments as documented.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "astro/Angles.hpp"
#include "astro/Trig.hpp"

namespace {

// |a − b| in units of the last place of b (64-bit mantissa).
long double UlpsApart(long double a, long double b) {
    if (a == b) {
        return 0.0L;
    }
    const long double ulp = std::ldexp(1.0L, std::ilogb(b) - 63);
    return std::fabs(a - b) / ulp;
}

TEST(Trig, AgreesWithLibraryWithinTwoUlpsOverTheSolarRange) {
    std::mt19937_64 random(20021231);
    std::uniform_real_distribution<double> whole(-120.0, 120.0);
    std::uniform_real_distribution<double> fine(0.0, 1.0);
    for (int i = 0; i < 200000; ++i) {
        const long double x = whole(random) + fine(random) * 1e-9L;
        ASSERT_LE(UlpsApart(Trig::Sin(x), std::sin(x)), 2.0L) << "sin " << static_cast<double>(x);
        ASSERT_LE(UlpsApart(Trig::Cos(x), std::cos(x)), 2.0L) << "cos " << static_cast<double>(x);
    }
}

TEST(Trig, AgreesNextToWholeQuarterTurns) {
    // Where the reduced argument is tiny the reduction's own error would show first.
    for (int quarter = -80; quarter <= 80; ++quarter) {
        const long double near = quarter * Angles::HalfPi;
        for (const long double offset : {-1e-12L, -1e-7L, 0.0L, 1e-7L, 1e-12L}) {
            const long double x = near + offset;
            if (std::fabs(std::sin(x)) > 1e-15L) {
                EXPECT_LE(UlpsApart(Trig::Sin(x), std::sin(x)), 2.0L) << quarter << " " << offset;
            }
            if (std::fabs(std::cos(x)) > 1e-15L) {
                EXPECT_LE(UlpsApart(Trig::Cos(x), std::cos(x)), 2.0L) << quarter << " " << offset;
            }
        }
    }
}

TEST(Trig, SmallArgumentsKeepTheirBitsAndSpecialOnesGiveNaN) {
    const long double inf = std::numeric_limits<long double>::infinity();
    for (const long double x : {0.0L, -0.0L, 1e-30L, -1e-300L, 0x1p-16440L}) {
        EXPECT_EQ(Trig::Sin(x), x) << static_cast<double>(x);
        EXPECT_EQ(std::signbit(Trig::Sin(x)), std::signbit(x));
        EXPECT_EQ(Trig::Cos(x), 1.0L);
    }
    for (const long double x : {0.5L, -0.78L, 0.785L}) {
        EXPECT_LE(UlpsApart(Trig::Sin(x), std::sin(x)), 1.0L) << static_cast<double>(x);
        EXPECT_LE(UlpsApart(Trig::Cos(x), std::cos(x)), 1.0L) << static_cast<double>(x);
    }
    EXPECT_TRUE(std::isnan(Trig::Sin(inf)));
    EXPECT_TRUE(std::isnan(Trig::Cos(-inf)));
    EXPECT_TRUE(std::isnan(Trig::Sin(std::numeric_limits<long double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(Trig::Atan(std::numeric_limits<long double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(Trig::ArcSin(1.5L)));
}

// Beyond 2^20 rad the argument is first reduced by the exact remainder of the extended 2π: the
// result is the sine of that remainder, and for moderately large arguments still close to the
// library's.
TEST(Trig, HugeArgumentsAreReducedByWholeTurns) {
    for (const long double x : {2e6L, -3.5e7L, 1e12L, -1e300L, 1e4000L}) {
        const long double rest = std::fmod(x, Angles::TwoPi);
        EXPECT_EQ(Trig::Sin(x), Trig::Sin(rest)) << static_cast<double>(x);
        EXPECT_EQ(Trig::Cos(x), Trig::Cos(rest)) << static_cast<double>(x);
    }
    EXPECT_NEAR(Trig::Sin(2e6L), std::sin(2e6L), 1e-12L);
    EXPECT_NEAR(Trig::Cos(-3.5e7L), std::cos(-3.5e7L), 1e-11L);
}

TEST(Trig, ArcTangentAndArcSineAgreeWithTheLibraryWithinTwoAndThreeUlps) {
    std::mt19937_64 random(1582);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 200000; ++i) {
        const long double wide = unit(random) * std::exp2(exponent(random));
        ASSERT_LE(UlpsApart(Trig::Atan(wide), std::atan(wide)), 2.0L) << static_cast<double>(wide);
        const long double s = unit(random) * 0.999L; // the solar declination stays below 0.41
        ASSERT_LE(UlpsApart(Trig::ArcSin(s), std::asin(s)), 3.0L) << static_cast<double>(s);
    }
    // The ends of the table, the poles and the signs.
    for (const long double x : {0.0625L, 0.0625001L, 0.9375L, 1.0L, 1.0000001L, 8.0L, 1e30L}) {
        EXPECT_LE(UlpsApart(Trig::Atan(x), std::atan(x)), 2.0L) << static_cast<double>(x);
        EXPECT_EQ(Trig::Atan(-x), -Trig::Atan(x));
    }
    EXPECT_EQ(Trig::Atan(std::numeric_limits<long double>::infinity()), Angles::HalfPi);
    EXPECT_EQ(Trig::ArcSin(-1.0L), -Angles::HalfPi);
    EXPECT_TRUE(std::signbit(Trig::Atan(-0.0L)));
}

} // namespace
