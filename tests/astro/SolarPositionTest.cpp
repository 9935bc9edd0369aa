// The sun's apparent place by the low-accuracy method, checked against the worked example of the
// book it comes from.

#include <gtest/gtest.h>

#include "astro/Angles.hpp"
#include "astro/SolarPosition.hpp"

namespace {

constexpr Real Deg = Angles::DegToRad;

// Jean Meeus, Astronomical Algorithms, 2nd ed., example 25.a: 1992 October 13.0 TD
// (JDE 2448908.5), printed to five decimals of a degree.
TEST(SolarPositionTest, WorkedExampleOfTheBook) {
    const Real T = (2448908.5L - 2451545.0L) / 36525.0L;
    EXPECT_NEAR(SolarPosition::ApparentLongitude(T) / Deg, 199.90895L, 0.00002L);
    EXPECT_NEAR(SolarPosition::ApparentObliquity(T) / Deg, 23.43999L, 0.00002L);
    EXPECT_NEAR(SolarPosition::ApparentDeclination(T) / Deg, -7.78507L, 0.00002L);
}

// The longitude stays in one turn, also where the mean longitude has run through many (the mean
// longitude grows by 36000° a century), and the declination follows the given obliquity.
TEST(SolarPositionTest, LongitudeInOneTurnAndDeclinationByTheObliquity) {
    for (const Real T : {-1.0L, -0.072L, 0.0L, 0.02L, 0.5L, 1.0L}) {
        const Real lambda = SolarPosition::ApparentLongitude(T);
        EXPECT_GE(lambda, 0.0L) << T;
        EXPECT_LT(lambda, Angles::TwoPi) << T;
    }
    EXPECT_NEAR(SolarPosition::Declination(90 * Deg, 23.44L * Deg) / Deg, 23.44L, 1e-12L);
    EXPECT_NEAR(SolarPosition::Declination(270 * Deg, 35 * Deg) / Deg, -35.0L, 1e-12L);
    EXPECT_EQ(SolarPosition::Declination(123 * Deg, 0.0L), 0.0L);
}

} // namespace
