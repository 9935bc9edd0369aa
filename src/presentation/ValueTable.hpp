#pragma once
// The year 2002 in numbers: for every day at 12:00 of the program's clock time (one hour ahead of
// Universal Time) the three equation-of-time curves, the declination and the day length, as a
// CSV table that German spreadsheet programs open directly.

#include <optional>
#include <string>
#include <vector>

#include "astro/AstroCalendar.hpp"
#include "astro/EquationOfTime.hpp"
#include "astro/Real.hpp"

namespace ValueTable {

struct DayValues {
    AstroCalendar::DateRec Date;
    Real EccentricityOnly = 0.0L; // minutes, equation of time with the eccentricity alone
    Real ObliquityOnly = 0.0L;    // minutes, with the obliquity alone
    Real Combined = 0.0L;         // minutes, both effects
    Real Declination = 0.0L;      // degrees, the sun's apparent declination
    Real DayLength = 0.0L;        // seconds, day length − 24 h: the combined curve's fall since
                                  // the day before, the sign of the animation's day-length curve
};

// 365 days, 1 January to 31 December 2002, computed with the presentation's equation of time
// with the user's values of `given` (its switches are set here for each curve).
std::vector<DayValues> YearValues(const EotProgram::EquationParameters& given);

// The table: header line and one line per day, fields separated by ";", decimal comma, UTF-8
// with a byte-order mark, lines ended by CR LF. With a longitude (degrees east) a last column
// tells the sundial's correction in minutes: −(equation of time) + 4 × (15 − longitude).
std::string CsvText(const std::vector<DayValues>& days, std::optional<Real> longitude);

// `value` with `decimals` decimals and a decimal comma, whatever the process locale; a value
// that rounds to zero has no sign.
std::string DecimalComma(Real value, int decimals);

} // namespace ValueTable
