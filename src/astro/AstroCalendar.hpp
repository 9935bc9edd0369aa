#pragma once
// Calendar date and clock time to Julian day and back, clock times in h.mm form, Julian
// centuries, and the obliquity of the ecliptic. Reals are x87 extended (64-bit mantissa); the
// order of the operations is part of the result, down to the last bit.

#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<long double>::digits == 64, "needs x87 extended reals");

namespace AstroCalendar {

// Astronomical year numbering; Day 0 is the last day of the previous month.
struct DateRec {
    int32_t Day;
    int32_t Month;
    int32_t Year;
};

// Decimal hours to h.mm form (13.75 h gives 13.45), sign kept.
long double HoursToHMM(long double hours);
// Julian centuries since 2000 January 1, 12 h UT.
long double JulianCenturies(long double jd);
// Julian day of a date and a zone clock time in h.mm form (one hour ahead of UT).
long double JulianDay(const DateRec& date, long double time);
// Inverse of JulianDay: the date and the zone clock time in h.mm form.
void CalendarDate(long double jd, DateRec& date, long double& time);
// Obliquity of the ecliptic for T in Julian centuries: eps in radians, its sine and cosine.
void Obliquity(long double T, long double& eps, long double& sinEps, long double& cosEps);

} // namespace AstroCalendar
