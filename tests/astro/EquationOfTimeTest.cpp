// The equation of time with each of its switches and user values, its yearly curve, and
// parameters far outside any sense that must still return.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "astro/Angles.hpp"
#include "astro/AstroCalendar.hpp"
#include "astro/EquationOfTime.hpp"

namespace {

using Angles::DegToRad;
using Angles::Pi;
using Angles::TwoPi;

using AstroCalendar::DateRec;
using EotProgram::EquationOfTime;

constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real Inf = std::numeric_limits<Real>::infinity();

const DateRec StartDate{0, 1, 2002}; // 31 December 2001

// Radians of hour angle to minutes of time.
Real Minutes(Real radians) {
    return radians / TwoPi * 24.0L * 60.0L;
}

class EquationOfTimeTest : public ::testing::Test {
protected:
    void BothEffects() {
        parameters.EccentricityOn = true;
        parameters.ObliquityOn = true;
    }

    // The equation of time in radians with `parameters`; keeps the other two results.
    Real Eot(const DateRec& date, Real time) {
        const EotProgram::SolarTerms terms = EquationOfTime(date, time, parameters);
        declination = terms.Declination;
        eccentricity = terms.Eccentricity;
        return terms.Equation;
    }

    EotProgram::EquationParameters parameters;
    Real declination = 99.0L; // radians
    Real eccentricity = 99.0L;
};

TEST_F(EquationOfTimeTest, StartDateWithEachSwitchAndOverride) {
    struct Case {
        const char* name;
        bool eccentricityOn;
        bool obliquityOn;
        bool userEccentricitySet;
        Real userEccentricity;
        Real phaseShift; // radians
        Real minutes;    // expected, rounded to the last digit given
        Real tolerance;  // minutes: half a unit of that digit
        Real declinationDegrees;
        Real eccentricity; // expected in Eccentricity after the call
    };
    const Case cases[] = {
        {"neither", false, false, false, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L},
        {"eccentricity", true, false, false, 0.0L, 0.0L, 0.4795L, 5e-5L, 0.0L, 0.0167078L},
        {"obliquity", false, true, false, 0.0L, 0.0L, -3.326L, 5e-4L, -23.10L, 0.0L},
        {"both", true, true, false, 0.0L, 0.0L, -2.809L, 5e-4L, -23.10L, 0.0167078L},
        {"user eccentricity", true, true, true, 0.0167L, 0.0L, -2.809L, 5e-4L, -23.10L, 0.0167L},
        {"phase", true, true, false, 0.0L, Pi / 2.0L, -11.602L, 5e-4L, -23.10L, 0.0167078L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parameters = {};
        eccentricity = 0.0167L; // what the presentation shows before the first call
        parameters.EccentricityOn = c.eccentricityOn;
        parameters.ObliquityOn = c.obliquityOn;
        parameters.UserEccentricitySet = c.userEccentricitySet;
        parameters.UserEccentricity = c.userEccentricity;
        parameters.PhaseShift = c.phaseShift;

        const Real E = Eot(StartDate, 0.00L);
        EXPECT_NEAR(Minutes(E), c.minutes, c.tolerance);
        EXPECT_NEAR(declination / DegToRad, c.declinationDegrees, 0.005L);
        EXPECT_NEAR(eccentricity, c.eccentricity, 5e-8L);
    }
}

TEST_F(EquationOfTimeTest, ObliquityAloneInRadians) {
    parameters.ObliquityOn = true;
    EXPECT_NEAR(Eot(StartDate, 0.00L), -0.0145144L, 5e-8L);
}

TEST_F(EquationOfTimeTest, SwitchedOffEffectIgnoresTheUsersValue) {
    parameters.UserEccentricitySet = true;
    parameters.UserEccentricity = 0.5L;
    parameters.UserObliquitySet = true;
    parameters.UserObliquity = 1.0L;
    eccentricity = 0.0167L;

    EXPECT_EQ(Eot(StartDate, 0.00L), 0.0L);
    EXPECT_EQ(declination, 0.0L);
    EXPECT_EQ(eccentricity, 0.0L);
}

TEST_F(EquationOfTimeTest, UserObliquityReplacesTheComputedOne) {
    BothEffects();
    const Real computed = Eot(StartDate, 0.00L);
    const Real computedDeclination = declination;

    // The obliquity of the date itself, typed in: the same result to the last bit.
    Real eps = 0.0L;
    Real sinEps = 0.0L;
    Real cosEps = 0.0L;
    AstroCalendar::Obliquity(
        AstroCalendar::JulianCenturies(AstroCalendar::JulianDay(StartDate, 0.00L)), eps, sinEps,
        cosEps);
    parameters.UserObliquitySet = true;
    parameters.UserObliquity = eps;
    EXPECT_EQ(Eot(StartDate, 0.00L), computed);
    EXPECT_EQ(declination, computedDeclination);

    // An obliquity of 0 leaves the eccentricity curve.
    parameters.UserObliquity = 0.0L;
    const Real flat = Eot(StartDate, 0.00L);
    EXPECT_EQ(declination, 0.0L);
    parameters.UserObliquitySet = false;
    parameters.ObliquityOn = false;
    EXPECT_EQ(Eot(StartDate, 0.00L), flat);

    // A larger tilt gives a larger obliquity effect and a larger declination in winter.
    parameters.ObliquityOn = true;
    parameters.EccentricityOn = false;
    parameters.UserObliquitySet = true;
    parameters.UserObliquity = 30.0L * DegToRad;
    const Real tilted = Eot(StartDate, 0.00L);
    EXPECT_LT(tilted, -0.0145144L);
    EXPECT_LT(declination, -23.2L * DegToRad);
}

TEST_F(EquationOfTimeTest, PhaseShiftLeavesTheDeclination) {
    BothEffects();
    Eot(StartDate, 0.00L);
    const Real unshifted = declination;
    parameters.PhaseShift = 1.0L;
    Eot(StartDate, 0.00L);
    EXPECT_EQ(declination, unshifted);
}

TEST_F(EquationOfTimeTest, DeclinationAtTheSolstice) {
    BothEffects();
    Eot({21, 6, 2002}, 0.00L);
    EXPECT_NEAR(declination / DegToRad, 23.44L, 0.005L);
}

TEST_F(EquationOfTimeTest, YearlyCurvePeaksInNovemberAndFebruary) {
    // The animation's own steps: three days at a time from the start date, each turned back
    // into a date and clock time.
    BothEffects();
    const Real startJD = AstroCalendar::JulianDay(StartDate, 0.00L);
    Real highest = -Inf;
    Real lowest = Inf;
    int highestDay = -1;
    int lowestDay = -1;
    for (int day = 0; day <= 365; day += 3) {
        DateRec date{};
        Real time = 0.0L;
        AstroCalendar::CalendarDate(startJD + day, date, time);
        const Real minutes = Minutes(Eot(date, time));
        if (minutes > highest) {
            highest = minutes;
            highestDay = day;
        }
        if (minutes < lowest) {
            lowest = minutes;
            lowestDay = day;
        }
    }
    EXPECT_NEAR(highest, 16.46L, 0.005L);
    EXPECT_EQ(highestDay, 306);
    EXPECT_NEAR(lowest, -14.27L, 0.005L);
    EXPECT_EQ(lowestDay, 42);
}

// ---------------------------------------------------------------------------------------------
// Parameters no sensible user types, but a user may: each call must return, with a result of
// at most one turn (or NaN where the input is NaN or infinite).

struct Absurd {
    const char* name;
    bool userEccentricitySet;
    Real userEccentricity;
    bool userObliquitySet;
    Real userObliquity; // radians
    Real phaseShift;    // radians
    bool finite;        // the result must be a number
};

class AbsurdParameters : public EquationOfTimeTest, public ::testing::WithParamInterface<Absurd> {};

TEST_P(AbsurdParameters, ReturnsWithinOneTurn) {
    const Absurd& p = GetParam();
    BothEffects();
    parameters.UserEccentricitySet = p.userEccentricitySet;
    parameters.UserEccentricity = p.userEccentricity;
    parameters.UserObliquitySet = p.userObliquitySet;
    parameters.UserObliquity = p.userObliquity;
    parameters.PhaseShift = p.phaseShift;

    for (const DateRec& date : {StartDate, DateRec{21, 6, 2002}, DateRec{15, 10, 2002}}) {
        const Real E = Eot(date, 0.00L);
        if (p.finite) {
            EXPECT_TRUE(std::isfinite(E));
            EXPECT_TRUE(std::isfinite(declination));
        }
        EXPECT_TRUE(std::isnan(E) || E <= TwoPi) << static_cast<double>(E);
        EXPECT_TRUE(std::isnan(declination) || std::fabs(declination) <= Pi / 2.0L);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EquationOfTime, AbsurdParameters,
    ::testing::Values(
        Absurd{"Eccentricity10", true, 10.0L, false, 0.0L, 0.0L, true},
        Absurd{"Eccentricity1e300", true, 1e300L, false, 0.0L, 0.0L, true},
        Absurd{"Eccentricity1e3000", true, 1e3000L, false, 0.0L, 0.0L, false},
        Absurd{"NegativeEccentricity", true, -1e300L, false, 0.0L, 0.0L, true},
        Absurd{"EccentricityInf", true, Inf, false, 0.0L, 0.0L, false},
        Absurd{"EccentricityNaN", true, NaN, false, 0.0L, 0.0L, false},
        Absurd{"Obliquity179Degrees", false, 0.0L, true, 179.0L * DegToRad, 0.0L, true},
        Absurd{"ObliquityJustBelow180Degrees", false, 0.0L, true, Pi - 1e-9L, 0.0L, true},
        Absurd{"Obliquity180Degrees", false, 0.0L, true, Pi, 0.0L, true},
        Absurd{"ObliquityInf", false, 0.0L, true, Inf, 0.0L, false},
        Absurd{"ObliquityNaN", false, 0.0L, true, NaN, 0.0L, false},
        Absurd{"Phase1e30", false, 0.0L, false, 0.0L, 1e30L, true},
        Absurd{"PhaseInf", false, 0.0L, false, 0.0L, -Inf, false},
        Absurd{"PhaseNaN", false, 0.0L, false, 0.0L, NaN, false},
        Absurd{"AllAtOnce", true, 1e300L, true, Pi - 1e-9L, 1e30L, true}),
    [](const ::testing::TestParamInfo<Absurd>& info) { return std::string(info.param.name); });

TEST_F(EquationOfTimeTest, SumAboveOneTurnLosesWholeTurns) {
    // With the obliquity off the sum is -2e sin M - 1.25e² sin 2M. Find the mean anomaly M0 of
    // the start date from two calls with a tiny eccentricity, then shift the phase so that
    // sin M = -1 and sin 2M = 0: the sum is 2e, several turns for a large e.
    parameters.EccentricityOn = true;
    parameters.UserEccentricitySet = true;
    const Real tiny = 1e-12L;
    parameters.UserEccentricity = tiny;
    const Real sinM0 = Eot(StartDate, 0.00L) / (-2.0L * tiny);
    parameters.PhaseShift = Pi / 2.0L;
    const Real cosM0 = Eot(StartDate, 0.00L) / (-2.0L * tiny);
    parameters.PhaseShift = -Pi / 2.0L - std::atan2(sinM0, cosM0);

    for (const Real e : {1.0L, 3.5L, 5.0L, 10.0L, 30.0L}) {
        parameters.UserEccentricity = e;
        const Real sum = 2.0L * e; // radians
        EXPECT_NEAR(Eot(StartDate, 0.00L), std::fmod(sum, TwoPi), 1e-8L)
            << "e " << static_cast<double>(e);
    }
}

// ---------------------------------------------------------------------------------------------
// Against published values and an independent computation.

// The equation of time from the sun's apparent right ascension (Meeus, Astronomical Algorithms,
// 2nd ed., eq. 28.1) with the solar coordinates of ch. 25 (eq. 25.2 to 25.8) and the nutation in
// longitude of ch. 22 (its four largest terms): E = L0 − 0.0057183° − α + Δψ cos ε. Degrees and
// the apparent declination; a computation that shares nothing with the series under test but
// the mean longitude.
struct ApparentSun {
    Real equationDegrees;
    Real rightAscensionDegrees; // -180 to 180
    Real declinationDegrees;
};

ApparentSun FromRightAscension(Real jd) {
    const Real T = AstroCalendar::JulianCenturies(jd);
    const auto rad = [](Real degrees) { return degrees * DegToRad; };
    const Real L0 = 280.46646L + 36000.76983L * T + 0.0003032L * T * T;
    const Real M = 357.52911L + 35999.05029L * T - 0.0001537L * T * T;
    const Real C = (1.914602L - 0.004817L * T - 0.000014L * T * T) * std::sin(rad(M)) +
                   (0.019993L - 0.000101L * T) * std::sin(rad(2 * M)) +
                   0.000289L * std::sin(rad(3 * M));
    const Real omega = 125.04L - 1934.136L * T;
    const Real lambda = L0 + C - 0.00569L - 0.00478L * std::sin(rad(omega));
    const Real eps0 =
        23.43929111L - (46.8150L * T + 0.00059L * T * T - 0.001813L * T * T * T) / 3600.0L;
    const Real eps = eps0 + 0.00256L * std::cos(rad(omega));
    const Real alpha =
        std::atan2(std::cos(rad(eps)) * std::sin(rad(lambda)), std::cos(rad(lambda))) / DegToRad;
    const Real L = 280.4665L + 36000.7698L * T;
    const Real Lmoon = 218.3165L + 481267.8813L * T;
    const Real dPsi = (-17.20L * std::sin(rad(omega)) - 1.32L * std::sin(rad(2 * L)) -
                       0.23L * std::sin(rad(2 * Lmoon)) + 0.21L * std::sin(rad(2 * omega))) /
                      3600.0L;
    Real E = L0 - 0.0057183L - alpha + dPsi * std::cos(rad(eps0));
    E = std::remainder(E, 360.0L); // into [-180, 180]
    const Real delta = std::asin(std::sin(rad(eps)) * std::sin(rad(lambda))) / DegToRad;
    return {E, alpha, delta};
}

TEST_F(EquationOfTimeTest, PublishedValues) {
    BothEffects();
    // Meeus, example 25.a, 1992 October 13.0 TD: e = 0.016711668 (eq. 25.4); the apparent right
    // ascension 198.38083° and declination -7.78507° check the reference computation.
    const DateRec october1992{13, 10, 1992};
    const Real minutes = Minutes(Eot(october1992, 1.00L)); // 0 h UT is 1.00 on the clock
    EXPECT_NEAR(eccentricity, 0.016711668L, 5e-10L);
    const ApparentSun sun = FromRightAscension(2448908.5L);
    EXPECT_NEAR(sun.rightAscensionDegrees + 360.0L, 198.38083L, 5e-5L);
    EXPECT_NEAR(sun.declinationDegrees, -7.78507L, 5e-5L);
    // Example 28.b: eq. 28.3 gives 13 min 42.7 s for that instant. Example 28.a, from the right
    // ascension of the full solar theory, 13 min 42.6 s; the reference's lower-accuracy
    // coordinates (about 0.003° here) take 0.7 s of it.
    EXPECT_NEAR(minutes * 60.0L, 13.0L * 60.0L + 42.7L, 0.1L);
    EXPECT_NEAR(sun.equationDegrees * 240.0L, 13.0L * 60.0L + 42.6L, 1.0L);
}

TEST_F(EquationOfTimeTest, WithinThreeSecondsOfTheRightAscensionAtNoonAllOf2002) {
    BothEffects();
    Real worstSeconds = 0.0L;
    Real worstDeclination = 0.0L;
    for (int day = 1; day <= 365; ++day) {
        const DateRec date{day, 1, 2002}; // day 32 of January is 1 February
        const Real jd = AstroCalendar::JulianDay(date, 12.00L);
        const ApparentSun sun = FromRightAscension(jd);
        const Real seconds = Minutes(Eot(date, 12.00L)) * 60.0L;
        worstSeconds = std::max(worstSeconds, std::fabs(seconds - sun.equationDegrees * 240.0L));
        worstDeclination =
            std::max(worstDeclination, std::fabs(declination / DegToRad - sun.declinationDegrees));
    }
    EXPECT_LT(worstSeconds, 3.0L);     // 2.83 s, in mid-January
    EXPECT_LT(worstDeclination, 0.8L); // 0.76°: the declination of the mean sun
}

TEST_F(EquationOfTimeTest, KeepsNoStateBetweenCalls) {
    // The same call gives the same results whatever calls with other parameters came between.
    BothEffects();
    const DateRec date{3, 11, 2002};
    const Real first = Eot(date, 12.00L);
    const Real firstDeclination = declination;
    EotProgram::EquationParameters other;
    other.EccentricityOn = true;
    other.UserEccentricitySet = true;
    other.UserEccentricity = 0.3L;
    other.PhaseShift = 2.0L;
    EquationOfTime({1, 1, 1900}, 7.30L, other);
    EXPECT_EQ(Eot(date, 12.00L), first);
    EXPECT_EQ(declination, firstDeclination);
    EXPECT_NEAR(eccentricity, 0.0167L, 1e-4L);
}

} // namespace
