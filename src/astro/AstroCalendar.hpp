#pragma once
// Calendar date and clock time to Julian day and back, clock times in h.mm form, Julian
// centuries, and the obliquity of the ecliptic. Reals have a 64-bit mantissa (astro/Real.hpp); the
// order of the operations is part of the result, down to the last bit.

#include <cstdint>
#include <limits>

#include "astro/Real.hpp"

namespace AstroCalendar {

// Astronomical year numbering (1 BC is year 0); Day 0 is the last day of the previous month,
// and days or months beyond their range name the same instant as the carried-over date.
struct DateRec {
    int32_t Day;
    int32_t Month;
    int32_t Year;
};

// Decimal hours to h.mm form (13.75 h gives 13.45), sign kept. Raises astro::InvalidOperation for NaN
// and for |hours| of 2^63 and more.
Real HoursToHMM(Real hours);

// Julian centuries of 36525 days since J2000.0 (2000 January 1, 12 h, JD 2451545.0).
Real JulianCenturies(Real jd);

// JulianDay -- the Julian day of a calendar date and a zone clock time.
//
// Given:
//   date  calendar date; the Julian calendar before 1582 October 15, the Gregorian from it on
//   time  zone clock time in h.mm form (13.30 is half past one), one hour ahead of Universal
//         Time
// Returned:
//   the Julian day (days since −4712 January 1, 12 h UT), fractions included
//
// Notes:
//   1. Meeus's eq. 7.1, JD = INT(365.25 (Y + 4716)) + INT(30.6001 (M + 1)) + D + B − 1524.5, with
//      January and February as months 13 and 14 of the year before, and
//      B = 2 − A + INT(A/4), A = INT(Y/100) in the Gregorian calendar, B = 0 in the Julian.
//      Here the year is counted from −4712 (y = Y + 4712): INT(365.25 (y + 4)) is
//      INT(365.25 y) + 1461, so the constant becomes 1461 − 1524.5 = −63.5. A is taken from
//      y + 88 = Y + 4800, which is positive for every year after −4800, so the integer division
//      rounds down; 4800 being a multiple of 400, the pattern of leap centuries stays, and
//      −48 + INT(48/4) = −36 is added back: 2 + 36 = +38. 30.6001 instead of 30.6 keeps
//      INT(30.6 × 14) = 428 from falling to 427 by binary rounding (Meeus).
//   2. The hour the zone clock runs ahead is subtracted last.
//   3. Raises astro::InvalidOperation where a truncation leaves the 64-bit integers (NaN, or times and
//      years far beyond any calendar).
//
// Reference: Meeus, J., Astronomical Algorithms, 2nd ed., 1998, ch. 7.
Real JulianDay(const DateRec& date, Real time);

// CalendarDate -- the calendar date and zone clock time of a Julian day; the inverse of
// JulianDay.
//
// Given:
//   jd    Julian day
// Returned:
//   date  the calendar date (Gregorian from JD 2299161, 1582 October 15, on)
//   time  zone clock time in h.mm form; an instant in the last hour of a UT day reads 24.00 or
//         more only at 24.00 exactly, later ones move to the next date
//
// Notes:
//   1. Meeus's method (ch. 7): Z = INT(JD + 0.5), F its fraction;
//      α = INT((Z − 1867216.25) / 36524.25), A = Z + 1 + α − INT(α/4) from the Gregorian change
//      on; B = A + 1524, C = INT((B − 122.1) / 365.25), D = INT(365.25 C),
//      E = INT((B − D) / 30.6001); day B − D − INT(30.6001 E) + F, month E − 1 or E − 13, year
//      C − 4716 or C − 4715.
//   2. The constants: 36524.25 days is a Gregorian century, and 1867216.25 lies within a day
//      of 400 March 1 (JD 1867216.5), the start of a 400-year cycle, from which α counts the
//      centuries; A is the day number the Julian calendar would give. The months are counted from
//      March as E = 4 (INT(30.6001 × 4) = 122 days before it in that count), so that the leap
//      day ends the year; the 0.1 of 122.1 and the 0.0001 of 30.6001 keep the quotients clear
//      of their boundaries.
//   3. Raises astro::InvalidOperation where a day count leaves 32 bits or a truncation the 64-bit
//      integers.
//
// Reference: Meeus, J., Astronomical Algorithms, 2nd ed., 1998, ch. 7.
void CalendarDate(Real jd, DateRec& date, Real& time);

// Obliquity -- the mean obliquity of the ecliptic.
//
// Given:
//   T       Julian centuries since J2000.0 (JulianCenturies)
// Returned:
//   eps     mean obliquity, radians
//   sinEps  its sine
//   cosEps  its cosine
//
// Notes:
//   1. The IAU 1980 polynomial (Lieske et al. 1977; Meeus, eq. 22.2):
//        ε0 = 23°26'21.448" − 46.8150" T − 0.00059" T² + 0.001813" T³,
//      evaluated from the inside out, with 23°26'21.448" as 23.43929111°.
//   2. Accuracy: its error reaches 1" 2000 years and 10" 4000 years from J2000 (Meeus, after
//      Laskar). Meeus's example 22.a, 23°26'27.407" for 1987 April 10, 0 h TD, comes out within
//      0.0005" (tests/astro/AstroCalendarTest.cpp). Nutation (up to 9") is not included: this is
//      the mean, not the true obliquity.
//
// Reference: Meeus, J., Astronomical Algorithms, 2nd ed., 1998, ch. 22.
void Obliquity(Real T, Real& eps, Real& sinEps, Real& cosEps);

} // namespace AstroCalendar
