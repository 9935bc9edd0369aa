// The equation of time with each of its switches and user values, its yearly curve, and
// parameters far outside any sense that must still return.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "astro/Angles.hpp"
#include "astro/AstroCalendar.hpp"
#include "astro/EquationOfTime.hpp"
#include "astro/MathGuards.hpp"

namespace {

using Angles::DegToRad;
using Angles::Pi;
using Angles::TwoPi;

using AstroCalendar::DateRec;
using EotProgram::EquationOfTime;

constexpr long double NaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double Inf = std::numeric_limits<long double>::infinity();

const DateRec StartDate{0, 1, 2002}; // 31 December 2001

// Radians of hour angle to minutes of time.
long double Minutes(long double radians) {
    return radians / TwoPi * 24.0L * 60.0L;
}

class EquationOfTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EotProgram::StartUpEquationState();
        MathGuards::StartUpMathGuards();
    }
    void TearDown() override { EotProgram::StartUpEquationState(); }

    void BothEffects() {
        EotProgram::EccentricityOn = true;
        EotProgram::ObliquityOn = true;
    }

    long double declination = 99.0L; // radians
};

TEST_F(EquationOfTimeTest, StartDateWithEachSwitchAndOverride) {
    struct Case {
        const char* name;
        bool eccentricityOn;
        bool obliquityOn;
        bool userEccentricitySet;
        long double userEccentricity;
        long double phaseShift; // radians
        long double minutes;    // expected, rounded to the last digit given
        long double tolerance;  // minutes: half a unit of that digit
        long double declinationDegrees;
        long double eccentricity; // expected in Eccentricity after the call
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
        EotProgram::StartUpEquationState();
        EotProgram::Eccentricity = 0.0167L; // what the presentation shows before the first call
        EotProgram::EccentricityOn = c.eccentricityOn;
        EotProgram::ObliquityOn = c.obliquityOn;
        EotProgram::UserEccentricitySet = c.userEccentricitySet;
        EotProgram::UserEccentricity = c.userEccentricity;
        EotProgram::PhaseShift = c.phaseShift;

        const long double E = EquationOfTime(StartDate, 0.00L, declination);
        EXPECT_NEAR(Minutes(E), c.minutes, c.tolerance);
        EXPECT_NEAR(declination / DegToRad, c.declinationDegrees, 0.005L);
        EXPECT_NEAR(EotProgram::Eccentricity, c.eccentricity, 5e-8L);
    }
}

TEST_F(EquationOfTimeTest, ObliquityAloneInRadians) {
    EotProgram::ObliquityOn = true;
    EXPECT_NEAR(EquationOfTime(StartDate, 0.00L, declination), -0.0145144L, 5e-8L);
}

TEST_F(EquationOfTimeTest, SwitchedOffEffectIgnoresTheUsersValue) {
    EotProgram::UserEccentricitySet = true;
    EotProgram::UserEccentricity = 0.5L;
    EotProgram::UserObliquitySet = true;
    EotProgram::UserObliquity = 1.0L;
    EotProgram::Eccentricity = 0.0167L;

    EXPECT_EQ(EquationOfTime(StartDate, 0.00L, declination), 0.0L);
    EXPECT_EQ(declination, 0.0L);
    EXPECT_EQ(EotProgram::Eccentricity, 0.0L);
}

TEST_F(EquationOfTimeTest, UserObliquityReplacesTheComputedOne) {
    BothEffects();
    const long double computed = EquationOfTime(StartDate, 0.00L, declination);
    const long double computedDeclination = declination;

    // The obliquity of the date itself, typed in: the same result to the last bit.
    long double eps = 0.0L;
    long double sinEps = 0.0L;
    long double cosEps = 0.0L;
    AstroCalendar::Obliquity(
        AstroCalendar::JulianCenturies(AstroCalendar::JulianDay(StartDate, 0.00L)), eps, sinEps,
        cosEps);
    EotProgram::UserObliquitySet = true;
    EotProgram::UserObliquity = eps;
    EXPECT_EQ(EquationOfTime(StartDate, 0.00L, declination), computed);
    EXPECT_EQ(declination, computedDeclination);

    // An obliquity of 0 leaves the eccentricity curve.
    EotProgram::UserObliquity = 0.0L;
    const long double flat = EquationOfTime(StartDate, 0.00L, declination);
    EXPECT_EQ(declination, 0.0L);
    EotProgram::UserObliquitySet = false;
    EotProgram::ObliquityOn = false;
    EXPECT_EQ(EquationOfTime(StartDate, 0.00L, declination), flat);

    // A larger tilt gives a larger obliquity effect and a larger declination in winter.
    EotProgram::ObliquityOn = true;
    EotProgram::EccentricityOn = false;
    EotProgram::UserObliquitySet = true;
    EotProgram::UserObliquity = 30.0L * DegToRad;
    const long double tilted = EquationOfTime(StartDate, 0.00L, declination);
    EXPECT_LT(tilted, -0.0145144L);
    EXPECT_LT(declination, -23.2L * DegToRad);
}

TEST_F(EquationOfTimeTest, PhaseShiftLeavesTheDeclination) {
    BothEffects();
    EquationOfTime(StartDate, 0.00L, declination);
    const long double unshifted = declination;
    EotProgram::PhaseShift = 1.0L;
    EquationOfTime(StartDate, 0.00L, declination);
    EXPECT_EQ(declination, unshifted);
}

TEST_F(EquationOfTimeTest, DeclinationAtTheSolstice) {
    BothEffects();
    EquationOfTime({21, 6, 2002}, 0.00L, declination);
    EXPECT_NEAR(declination / DegToRad, 23.44L, 0.005L);
}

TEST_F(EquationOfTimeTest, YearlyCurvePeaksInNovemberAndFebruary) {
    // The animation's own steps: three days at a time from the start date, each turned back
    // into a date and clock time.
    BothEffects();
    const long double startJD = AstroCalendar::JulianDay(StartDate, 0.00L);
    long double highest = -Inf;
    long double lowest = Inf;
    int highestDay = -1;
    int lowestDay = -1;
    for (int day = 0; day <= 365; day += 3) {
        DateRec date{};
        long double time = 0.0L;
        AstroCalendar::CalendarDate(startJD + day, date, time);
        const long double minutes = Minutes(EquationOfTime(date, time, declination));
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
    long double userEccentricity;
    bool userObliquitySet;
    long double userObliquity; // radians
    long double phaseShift;    // radians
    bool finite;               // the result must be a number
};

class AbsurdParameters : public EquationOfTimeTest, public ::testing::WithParamInterface<Absurd> {};

TEST_P(AbsurdParameters, ReturnsWithinOneTurn) {
    const Absurd& p = GetParam();
    BothEffects();
    EotProgram::UserEccentricitySet = p.userEccentricitySet;
    EotProgram::UserEccentricity = p.userEccentricity;
    EotProgram::UserObliquitySet = p.userObliquitySet;
    EotProgram::UserObliquity = p.userObliquity;
    EotProgram::PhaseShift = p.phaseShift;

    for (const DateRec& date : {StartDate, DateRec{21, 6, 2002}, DateRec{15, 10, 2002}}) {
        const long double E = EquationOfTime(date, 0.00L, declination);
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
    EotProgram::EccentricityOn = true;
    EotProgram::UserEccentricitySet = true;
    const long double tiny = 1e-12L;
    EotProgram::UserEccentricity = tiny;
    const long double sinM0 = EquationOfTime(StartDate, 0.00L, declination) / (-2.0L * tiny);
    EotProgram::PhaseShift = Pi / 2.0L;
    const long double cosM0 = EquationOfTime(StartDate, 0.00L, declination) / (-2.0L * tiny);
    EotProgram::PhaseShift = -Pi / 2.0L - std::atan2(sinM0, cosM0);

    for (const long double e : {1.0L, 3.5L, 5.0L, 10.0L, 30.0L}) {
        EotProgram::UserEccentricity = e;
        const long double sum = 2.0L * e; // radians
        EXPECT_NEAR(EquationOfTime(StartDate, 0.00L, declination), std::fmod(sum, TwoPi), 1e-8L)
            << "e " << static_cast<double>(e);
    }
}

} // namespace
