// Calendar date and zone clock time to Julian day and back, h.mm clock times, Julian centuries
// and the obliquity of the ecliptic. Every expression keeps its order of evaluation: the dates
// that the animation labels depend on the last bit of these sums.

#include "astro/AstroCalendar.hpp"

#include "astro/Angles.hpp"
#include "astro/Errors.hpp"
#include "astro/Trig.hpp"

#include <cmath>
#include <cstdint>

namespace AstroCalendar {

namespace {

// One hour in days: the zone clock runs one hour ahead of Universal Time.
constexpr Real OneHour = 1.0L / 24.0L;
// First calendar key (year × 10000 + month × 100 + day) of the Gregorian calendar: 15 October
// 1582, 0.00.
constexpr Real GregorianKey = 15821015.0L;
// From this day number on, CalendarDate reads the Gregorian calendar.
constexpr int64_t FirstGregorianDay = 2299161;

// The invalid-operation error of a truncation that leaves the integer range (or of NaN).
[[noreturn]] void InvalidOperation() {
    throw astro::InvalidOperation();
}

// Cuts x toward zero to a 64-bit integer; NaN and values beyond the range raise an error.
int64_t Trunc(Real x) {
    if (!(x >= -0x1p63L && x < 0x1p63L)) {
        InvalidOperation();
    }
    return static_cast<int64_t>(x);
}

// A whole-day count of CalendarDate, which must fit 32 bits.
int32_t DayCount(int64_t value) {
    if (value < INT32_MIN || value > INT32_MAX) {
        InvalidOperation();
    }
    return static_cast<int32_t>(value);
}

// jd: Julian day. Fills the date and the zone clock time in h.mm form; an instant in the last
// hour of a UT day shows a clock time past 24, which moves to the next date when allowed.
void CalendarDateOnce(Real jd, DateRec& date, Real& time, bool mayRollOver) {
    const Real J = jd + 0.5L;
    const int32_t Z = DayCount(Trunc(J));
    const Real Fr = J - static_cast<Real>(Z); // fraction from midnight UT

    // Meeus, ch. 7; the constants are explained with CalendarDate in the header.
    int32_t A = Z;
    if (Z >= FirstGregorianDay) {
        const int64_t alpha = Trunc((static_cast<Real>(Z) - 1867216.25L) / 36524.25L);
        A = DayCount(static_cast<int64_t>(Z) + 1 + alpha - alpha / 4);
    }
    const int32_t B = DayCount(static_cast<int64_t>(A) + 1524);
    const int32_t C = DayCount(Trunc((static_cast<Real>(B) - 122.1L) / 365.25L));
    const int32_t D = DayCount(Trunc(365.25L * static_cast<Real>(C)));
    const int32_t E = DayCount(Trunc(static_cast<Real>(static_cast<int64_t>(B) - D) / 30.6001L));

    const int64_t wholeDay = static_cast<int64_t>(B) - D - Trunc(30.6001L * static_cast<Real>(E));
    const Real dd = static_cast<Real>(wholeDay) + Fr; // day of month, fraction
    const int64_t day = Trunc(dd);
    if (E <= 13) {
        date.Month = E - 1;
        date.Year = DayCount(static_cast<int64_t>(C) - 4716);
    } else {
        date.Month = E - 13;
        date.Year = DayCount(static_cast<int64_t>(C) - 4715);
    }
    date.Day = DayCount(day);

    const Real hours = (dd - static_cast<Real>(day)) * 24.0L; // UT hours
    time = HoursToHMM(hours) + 1.0L;

    // Exactly 24.00 stays on its date; beyond it the instant one hour later gives the next date.
    if (mayRollOver && time > 24.0L) {
        CalendarDateOnce(jd + OneHour, date, time, false);
        time = time - 1.0L;
    }
}

} // namespace

Real HoursToHMM(Real hours) {
    const Real s = hours >= 0.0L ? 1.0L : -1.0L;
    const Real a = real::Fabs(hours);
    const Real h = static_cast<Real>(Trunc(a));
    return s * (h + 0.6L * (a - h));
}

Real JulianCenturies(Real jd) {
    return (jd - 2451545.0L) / 36525.0L;
}

Real JulianDay(const DateRec& date, Real time) {
    // Day with its fraction: the h.mm minutes become hours (0.30 / 0.6 = 0.5 h).
    const Real h = static_cast<Real>(Trunc(time));
    const Real Dd = ((time - h) / 0.6L + h) / 24.0L + static_cast<Real>(date.Day);

    // Calendar key from the record's own fields; 64-bit, so that no year overflows it.
    const Real K = static_cast<Real>(static_cast<int64_t>(date.Year) * 10000 +
                                     static_cast<int64_t>(date.Month) * 100) +
                   Dd;

    // Year and month counted from March.
    int64_t y = static_cast<int64_t>(date.Year) + 4712;
    int64_t m = static_cast<int64_t>(date.Month) + 1;
    if (m <= 3) {
        y = y - 1;
        m = m + 12;
    }

    // Meeus, eq. 7.1 with the year counted from -4712: -63.5 = 1461 - 1524.5, and in the
    // Gregorian calendar A from Y + 4800, +38 = 2 + 36 (see the header).
    Real B = -63.5L;
    if (K >= GregorianKey) {
        const int64_t A = (y + 88) / 100;
        B = (-63.5L + 38.0L) - static_cast<Real>(A) + static_cast<Real>(A / 4);
    }

    const int64_t wholeDays =
        Trunc(365.25L * static_cast<Real>(y)) + Trunc(30.6001L * static_cast<Real>(m));
    return ((static_cast<Real>(wholeDays) + Dd) + B) - OneHour;
}

void CalendarDate(Real jd, DateRec& date, Real& time) {
    CalendarDateOnce(jd, date, time, true);
}

void Obliquity(Real T, Real& eps, Real& sinEps, Real& cosEps) {
    // IAU 1980 (Meeus, eq. 22.2): 23.43929111° less a polynomial in arc seconds, evaluated from
    // the inside out.
    eps = (23.43929111L - T * (46.815L + T * (0.00059L - 0.001813L * T)) / 3600.0L) *
          Angles::DegToRad;
    sinEps = Trig::Sin(eps);
    cosEps = Trig::Cos(eps);
}

} // namespace AstroCalendar
