// The year's values from the presentation's own equation of time, and their CSV text.

#include "presentation/ValueTable.hpp"

#include <cstdio>

#include "astro/Angles.hpp"
#include "astro/Extended64Text.hpp"
#include "astro/SolarPosition.hpp"

namespace ValueTable {

namespace {

constexpr int TableYear = 2002;
constexpr Real Noon = 12.00L; // h.mm, the program's clock time

// The sun's apparent declination in degrees at the date's noon of the program's clock, for sundials
// and worksheets: from the apparent longitude, not from the mean longitude of the animation's
// analemma (up to 0.76° off). A user's obliquity (radians) replaces the true one, so a steeper
// axis shows in this column too.
Real TableDeclination(const AstroCalendar::DateRec& date,
                      const EotProgram::EquationParameters& given) {
    const Real T = AstroCalendar::JulianCenturies(AstroCalendar::JulianDay(date, Noon));
    const Real obliquity =
        given.UserObliquitySet ? given.UserObliquity : SolarPosition::ApparentObliquity(T);
    return SolarPosition::Declination(SolarPosition::ApparentLongitude(T), obliquity) /
           Angles::DegToRad;
}

// The equation of time at noon with the given effects.
EotProgram::SolarTerms TermsWith(bool eccentricity, bool obliquity,
                                 EotProgram::EquationParameters parameters,
                                 const AstroCalendar::DateRec& date) {
    parameters.EccentricityOn = eccentricity;
    parameters.ObliquityOn = obliquity;
    return EotProgram::EquationOfTime(date, Noon, parameters);
}

std::string TwoDigits(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(number));
    return text;
}

// The values of one day; `previous` is the combined curve's value of the day before and becomes
// this day's.
DayValues DayOf(const AstroCalendar::DateRec& date, const EotProgram::EquationParameters& given,
                Real& previous) {
    DayValues values;
    values.Date = date;
    values.EccentricityOnly =
        EotProgram::MinutesOfTime(TermsWith(true, false, given, date).Equation);
    values.ObliquityOnly = EotProgram::MinutesOfTime(TermsWith(false, true, given, date).Equation);
    values.Combined = EotProgram::MinutesOfTime(TermsWith(true, true, given, date).Equation);
    values.Declination = TableDeclination(date, given);
    // As the animation's (LastEoT − E) × 60 ÷ 3 for its three days, here for one day.
    values.DayLength = (previous - values.Combined) * 60;
    previous = values.Combined;
    return values;
}

// Days in each month of the table's year (2002 is no leap year).
constexpr int32_t MonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

} // namespace

std::vector<DayValues> YearValues(const EotProgram::EquationParameters& given) {
    Real previous =
        EotProgram::MinutesOfTime(TermsWith(true, true, given, {31, 12, TableYear - 1}).Equation);
    std::vector<DayValues> days;
    for (int32_t month = 1; month <= 12; ++month) {
        for (int32_t day = 1; day <= MonthLengths[month - 1]; ++day) {
            days.push_back(DayOf({day, month, TableYear}, given, previous));
        }
    }
    return days;
}

std::string DecimalComma(Real value, int decimals) {
    std::string result = FixedDecimal(Extended64(value), decimals);
    if (result.find_first_not_of("-0.") == std::string::npos && result.front() == '-') {
        result.erase(0, 1); // -0,000 is 0,000
    }
    for (char& c : result) {
        if (c == '.') {
            c = ',';
        }
    }
    return result;
}

std::string CsvText(const std::vector<DayValues>& days, std::optional<Real> longitude) {
    std::string text = "\xEF\xBB\xBF" // the byte-order mark tells spreadsheets it is UTF-8
                       "Datum;nur Exzentrizität (min);nur Achsneigung (min);Zeitgleichung (min);"
                       "Deklination (°);Tageslänge - 24 h (s)";
    if (longitude) {
        text += ";Korrektur der Sonnenuhr (min)";
    }
    text += "\r\n";
    for (const DayValues& day : days) {
        text += TwoDigits(day.Date.Day) + "." + TwoDigits(day.Date.Month) + "." +
                std::to_string(day.Date.Year);
        const auto field = [&text](Real value, int decimals) {
            text += ';';
            text += DecimalComma(value, decimals);
        };
        for (const Real minutes : {day.EccentricityOnly, day.ObliquityOnly, day.Combined}) {
            field(minutes, 3);
        }
        field(day.Declination, 2);
        field(day.DayLength, 1);
        if (longitude) {
            // The sundial reads local apparent time; the zone's clock runs on mean time of 15° E,
            // four minutes for every degree.
            field(-day.Combined + 4 * (15 - *longitude), 3);
        }
        text += "\r\n";
    }
    return text;
}

} // namespace ValueTable
