// Julian day and calendar date, h.mm clock times, Julian centuries and the obliquity.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>

#include "astro/AstroCalendar.hpp"
#include "astro/Errors.hpp"

namespace {

using AstroCalendar::CalendarDate;
using AstroCalendar::DateRec;
using AstroCalendar::HoursToHMM;
using AstroCalendar::JulianCenturies;
using AstroCalendar::JulianDay;

constexpr Real DegToRad = 0.017453292519943295769236907684886127134L;
constexpr Real NaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real Inf = std::numeric_limits<Real>::infinity();

bool SameDate(const DateRec& a, const DateRec& b) {
    return a.Day == b.Day && a.Month == b.Month && a.Year == b.Year;
}

std::string Show(const DateRec& d) {
    return std::to_string(d.Day) + "." + std::to_string(d.Month) + "." + std::to_string(d.Year);
}

bool IsGregorian(const DateRec& d) {
    return std::tuple(d.Year, d.Month, d.Day) >= std::tuple(1582, 10, 15);
}

// Day number (the Julian day at noon UT) of a proper calendar date, by integer arithmetic:
// Julian calendar before 15 October 1582, Gregorian from then on. Years from -4800 on.
int64_t RefDayNumber(const DateRec& d) {
    const int64_t a = (14 - d.Month) / 12;
    const int64_t yy = d.Year + 4800 - a;
    const int64_t mm = d.Month + 12 * a - 3;
    const int64_t base = d.Day + (153 * mm + 2) / 5 + 365 * yy + yy / 4;
    return IsGregorian(d) ? base - yy / 100 + yy / 400 - 32045 : base - 32083;
}

int32_t DaysInMonth(int32_t year, int32_t month) {
    static const int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month != 2) {
        return days[month - 1];
    }
    const bool leap = year % 4 == 0 && (year <= 1582 || year % 100 != 0 || year % 400 == 0);
    return leap ? 29 : 28;
}

// A date that CalendarDate may produce: a real day of a real month, not one of the ten days
// that the calendar switch left out.
bool IsCalendarDate(const DateRec& d) {
    if (d.Month < 1 || d.Month > 12 || d.Day < 1 || d.Day > DaysInMonth(d.Year, d.Month)) {
        return false;
    }
    return !(d.Year == 1582 && d.Month == 10 && d.Day > 4 && d.Day < 15);
}

// The instant of a date and a zone clock time (h.mm, one hour ahead of UT) in minutes since
// noon UT of the day number 0, without going through a Julian day as a real.
Real RefMinutes(const DateRec& d, Real time) {
    const Real hours = std::trunc(time);
    const Real minutes = (time - hours) * 100.0L;
    return static_cast<Real>(RefDayNumber(d) * 1440 - 720) + (hours - 1.0L) * 60.0L + minutes;
}

// ---------------------------------------------------------------------------------------------

TEST(HoursToHMM, ConvertsDecimalHoursKeepingTheSign) {
    struct Case {
        Real hours;
        Real hmm;
    };
    const Case cases[] = {
        {13.75L, 13.45L}, {-1.5L, -1.30L},  {0.999L, 0.5994L},  {0.0L, 0.0L},
        {24.0L, 24.0L},   {-0.25L, -0.15L}, {23.99L, 23.5940L}, {100.5L, 100.30L},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(HoursToHMM(c.hours), c.hmm, 1e-15L) << "hours " << static_cast<double>(c.hours);
    }
}

TEST(HoursToHMM, ValuesBeyondAnIntegerRaiseAnError) {
    EXPECT_THROW(HoursToHMM(NaN), astro::InvalidOperation);
    EXPECT_THROW(HoursToHMM(1e19L), astro::InvalidOperation);
    EXPECT_THROW(HoursToHMM(-Inf), astro::InvalidOperation);
}

TEST(JulianDay, WorkedValues) {
    struct Case {
        DateRec date;
        Real time;
        Real jd;
    };
    const Case cases[] = {
        {{1, 1, 2000}, 13.00L, 2451545.0L},
        {{0, 1, 2002}, 0.00L, 2452274.0L + 11.0L / 24.0L},
        {{31, 12, 2001}, 0.00L, 2452274.0L + 11.0L / 24.0L},
        // The last Julian-calendar day and the first Gregorian day are consecutive.
        {{4, 10, 1582}, 0.00L, 2299159.0L + 11.0L / 24.0L},
        {{15, 10, 1582}, 0.00L, 2299160.0L + 11.0L / 24.0L},
        // The calendar key includes the clock time: 14 October 1582 at 23.30 is read in the
        // Julian calendar, ten days after the 4th.
        {{14, 10, 1582}, 23.30L, 2299170.4375L},
        // Before 1 March -4712 the truncations toward zero give one day too many.
        {{1, 1, -4712}, 12.00L, 0.0L + 23.0L / 24.0L},
        {{1, 3, -4712}, 13.00L, 60.0L},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(JulianDay(c.date, c.time), c.jd, 1e-9L)
            << Show(c.date) << " " << static_cast<double>(c.time);
    }
    EXPECT_EQ(JulianDay({1, 1, 2000}, 13.00L), 2451545.0L);
}

TEST(JulianDay, OutOfRangeFieldsNameTheSameInstant) {
    struct Case {
        DateRec a;
        Real timeA;
        DateRec b;
        Real timeB;
    };
    const Case cases[] = {
        {{32, 1, 2000}, 0.00L, {1, 2, 2000}, 0.00L},    // day past the month's end
        {{0, 3, 2000}, 0.00L, {29, 2, 2000}, 0.00L},    // day 0 of a leap March
        {{0, 3, 1900}, 0.00L, {28, 2, 1900}, 0.00L},    // 1900 is no Gregorian leap year
        {{1, 13, 2000}, 0.00L, {1, 1, 2001}, 0.00L},    // month 13
        {{1, 0, 2000}, 0.00L, {1, 12, 1999}, 0.00L},    // month 0
        {{1, 1, 2000}, 10.75L, {1, 1, 2000}, 11.15L},   // 75 minutes
        {{1, 1, 2000}, -1.30L, {31, 12, 1999}, 22.30L}, // before midnight
        {{1, 1, 2000}, 25.00L, {2, 1, 2000}, 1.00L},    // past 24 hours
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JulianDay(c.a, c.timeA), JulianDay(c.b, c.timeB))
            << Show(c.a) << " " << static_cast<double>(c.timeA);
    }
}

TEST(JulianDay, TimesBeyondAnIntegerRaiseAnError) {
    EXPECT_THROW(JulianDay({1, 1, 2000}, NaN), astro::InvalidOperation);
    EXPECT_THROW(JulianDay({1, 1, 2000}, Inf), astro::InvalidOperation);
    EXPECT_THROW(JulianDay({1, 1, 2000}, -1e19L), astro::InvalidOperation);
}

TEST(JulianCenturies, CountsFromTheEpoch2000) {
    EXPECT_EQ(JulianCenturies(2451545.0L), 0.0L);
    EXPECT_EQ(JulianCenturies(2451545.0L - 36525.0L), -1.0L);
    EXPECT_NEAR(JulianCenturies(JulianDay({0, 1, 2002}, 0.00L)), 0.0199714807L, 1e-10L);
}

TEST(CalendarDate, WorkedValues) {
    struct Case {
        Real jd;
        DateRec date;
        Real time;
    };
    const Case cases[] = {
        {2451545.0L, {1, 1, 2000}, 13.00L},
        {2299160.0L, {4, 10, 1582}, 13.00L}, // Julian calendar
        {2299160.5L, {15, 10, 1582}, 1.00L}, // Gregorian from this midnight UT on
        {0.0L, {1, 1, -4712}, 13.00L},
        {2299170.4375L, {24, 10, 1582}, 23.30L},
        {2452276.0L, {1, 1, 2002}, 13.00L},
        {2451603.5L, {29, 2, 2000}, 1.00L}, // Gregorian leap day
        {2415079.5L, {1, 3, 1900}, 1.00L},  // no 29 February 1900
        {2305506.5L, {29, 2, 1600}, 1.00L},
        {1721116.5L, {29, 2, 0}, 1.00L}, // year 0 is a Julian leap year
    };
    for (const Case& c : cases) {
        DateRec date{};
        Real time = 0.0L;
        CalendarDate(c.jd, date, time);
        EXPECT_TRUE(SameDate(date, c.date)) << static_cast<double>(c.jd) << " gave " << Show(date);
        EXPECT_NEAR(time, c.time, 1e-12L) << static_cast<double>(c.jd);
    }
}

TEST(CalendarDate, AnInstantJustBelowAWholeHourStaysOnItsDate) {
    // The start date at 0.00 comes out a third of a unit in the last place below its exact
    // Julian day, and so does every whole number of days after it: each reads as 23.59.99…
    // of the previous date, which does not exceed 24.00 and so does not roll over.
    const DateRec start{0, 1, 2002};
    const Real startJD = JulianDay(start, 0.00L);
    for (int day = 0; day <= 366; ++day) {
        DateRec date{};
        Real time = 0.0L;
        CalendarDate(startJD + day, date, time);
        EXPECT_EQ(RefDayNumber(date), RefDayNumber({31, 12, 2001}) + day - 1)
            << "day " << day << " gave " << Show(date);
        EXPECT_NEAR(time, 23.5999999999989L, 1e-13L) << "day " << day;
    }

    DateRec date{};
    Real time = 0.0L;
    CalendarDate(JulianDay({1, 1, 2000}, 12.00L), date, time);
    EXPECT_TRUE(SameDate(date, {1, 1, 2000}));
    EXPECT_NEAR(time, 11.5999999999989L, 1e-13L);

    // These two come back exactly.
    for (const Real t : {13.00L, 23.30L}) {
        CalendarDate(JulianDay({1, 1, 2000}, t), date, time);
        EXPECT_TRUE(SameDate(date, {1, 1, 2000}));
        EXPECT_EQ(time, t);
    }
}

TEST(CalendarDate, RollsOverToTheNextDateOnlyPastTwentyFour) {
    DateRec date{};
    Real time = 0.0L;

    // 23.33 h UT on 1 January 2000 is 0.33 of 2 January on the zone clock.
    CalendarDate(2451545.48125L, date, time);
    EXPECT_TRUE(SameDate(date, {2, 1, 2000})) << Show(date);
    EXPECT_NEAR(time, 0.3300000000017L, 5e-14L);

    // 11/24 of day 0 reads exactly 24.00, which stays on its date ...
    const Real exact24 = 11.0L / 24.0L;
    CalendarDate(exact24, date, time);
    EXPECT_TRUE(SameDate(date, {1, 1, -4712})) << Show(date);
    EXPECT_EQ(time, 24.0L);

    // ... while half an hour later in the same UT day it belongs to the next date.
    CalendarDate(exact24 + 1.0L / 48.0L, date, time);
    EXPECT_TRUE(SameDate(date, {2, 1, -4712})) << Show(date);
    EXPECT_NEAR(time, 0.30L, 1e-12L);

    // The zone clock's first hour of 15 October 1582 is the last UT hour of 4 October.
    // A Julian day near 2.3e6 carries the hour to about 1e-11.
    CalendarDate(JulianDay({15, 10, 1582}, 0.30L), date, time);
    EXPECT_TRUE(SameDate(date, {15, 10, 1582})) << Show(date);
    EXPECT_NEAR(time, 0.30L, 1e-11L);
}

TEST(CalendarDate, DayNumbersBeyondItsIntegersRaiseAnError) {
    DateRec date{};
    Real time = 0.0L;
    for (const Real jd : {NaN, Inf, -Inf, 1e30L, 3e9L, -3e9L}) {
        EXPECT_THROW(CalendarDate(jd, date, time), astro::InvalidOperation) << static_cast<double>(jd);
    }
}

// ---------------------------------------------------------------------------------------------
// Both directions against integer calendar arithmetic, over every kind of year from 1 March
// -4712 (where the truncations toward zero stop agreeing with rounding down) to 9999.

class CalendarRoundTrip : public ::testing::Test {
protected:
    // Both errors are measured in minutes. The largest seen is 4.7e-10 min, the last place of
    // a count of minutes near 2^32; 1e-8 min (0.6 µs) leaves room for that and is still far
    // below the smallest real mistake, a whole minute.
    static constexpr Real ToleranceMinutes = 1e-8L;

    void Check(const DateRec& d, Real time) {
        if (failures > 10) {
            return;
        }
        const Real expectedMinutes = RefMinutes(d, time);
        const Real jd = JulianDay(d, time);
        if (std::fabs(jd * 1440.0L - expectedMinutes) > ToleranceMinutes) {
            ++failures;
            ADD_FAILURE() << "JulianDay of " << Show(d) << " " << static_cast<double>(time)
                          << " is off by " << static_cast<double>(jd * 1440.0L - expectedMinutes)
                          << " min";
        }

        DateRec back{};
        Real backTime = 0.0L;
        CalendarDate(jd, back, backTime);
        const bool inRange = IsCalendarDate(back) && backTime >= 0.0L && backTime <= 24.0L &&
                             (backTime - std::trunc(backTime)) * 100.0L < 60.0L + 1e-7L;
        const Real error = RefMinutes(back, backTime) - expectedMinutes;
        if (!inRange || std::fabs(error) > ToleranceMinutes) {
            ++failures;
            ADD_FAILURE() << Show(d) << " " << static_cast<double>(time) << " came back as "
                          << Show(back) << " " << static_cast<double>(backTime) << ", off by "
                          << static_cast<double>(error) << " min";
        }
    }

    static constexpr Real Times[] = {0.00L,  0.01L,  0.30L,  0.59L,  1.00L,  6.15L,
                                     11.59L, 12.00L, 12.01L, 13.00L, 18.45L, 22.59L,
                                     23.00L, 23.01L, 23.30L, 23.59L};
    int failures = 0;
    size_t next = 0;
    Real NextTime() { return Times[next++ % std::size(Times)]; }
};

TEST_F(CalendarRoundTrip, SpanOfYears) {
    for (int32_t year = -4712; year <= 9999; year += 7) {
        for (int32_t month = year == -4712 ? 3 : 1; month <= 12; ++month) {
            for (const int32_t day : {1, 2, 15, 28, DaysInMonth(year, month)}) {
                Check({day, month, year}, NextTime());
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(CalendarRoundTrip, EveryDayAndTimeOfSelectedYears) {
    // Both calendars' leap rules, the calendar switch, and the years around year 0.
    for (const int32_t year : {-4711, -1, 0, 1, 1582, 1583, 1600, 1700, 1900, 2000, 2002, 2100}) {
        for (int32_t month = 1; month <= 12; ++month) {
            for (int32_t day = 1; day <= DaysInMonth(year, month); ++day) {
                const DateRec date{day, month, year};
                if (!IsCalendarDate(date)) {
                    continue;
                }
                for (const Real time : Times) {
                    Check(date, time);
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

// ---------------------------------------------------------------------------------------------

TEST(Obliquity, PublishedValues) {
    struct Case {
        const char* source;
        Real jd;      // Julian ephemeris day
        Real degrees; // mean obliquity
        Real tolerance;
    };
    const auto dms = [](Real d, Real m, Real s) { return d + m / 60.0L + s / 3600.0L; };
    const Case cases[] = {
        // The IAU 1980 value at the epoch J2000.0.
        {"J2000.0", 2451545.0L, dms(23, 26, 21.448L), 0.0005L / 3600.0L},
        // Meeus, Astronomical Algorithms, example 22.a: 1987 April 10, 0 h TD.
        {"Meeus 22.a", 2446895.5L, dms(23, 26, 27.407L), 0.0005L / 3600.0L},
        // Meeus, example 25.a: 1992 October 13.0 TD.
        {"Meeus 25.a", 2448908.5L, 23.44023L, 0.000005L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Real eps = 0.0L;
        Real sinEps = 0.0L;
        Real cosEps = 0.0L;
        AstroCalendar::Obliquity(AstroCalendar::JulianCenturies(c.jd), eps, sinEps, cosEps);
        EXPECT_NEAR(eps / DegToRad, c.degrees, c.tolerance);
        EXPECT_EQ(sinEps, std::sin(eps));
        EXPECT_EQ(cosEps, std::cos(eps));
    }
}

} // namespace
