// The year's values from the presentation's own equation of time, and their CSV text.

#include "cli/ValueTable.hpp"

#include <cstdio>

#include <QDate>

#include "astro/Angles.hpp"
#include "astro/EquationOfTime.hpp"
#include "astro/Extended64Text.hpp"
#include "astro/SolarPosition.hpp"

namespace ValueTable {

namespace {

constexpr int TableYear = 2002;
constexpr Real Noon = 12.00L; // h.mm, the program's clock time

// The parameters of the equation of time as the parameter entry leaves them for these answers.
EotProgram::EquationParameters Parameters(const CommandLine::RunParameters& run) {
    EotProgram::EquationParameters parameters;
    parameters.UserEccentricitySet = run.Eccentricity.has_value();
    parameters.UserEccentricity = run.Eccentricity ? run.Eccentricity->Value : 0;
    parameters.UserObliquitySet = run.Obliquity.has_value();
    parameters.UserObliquity = run.Obliquity ? run.Obliquity->Value * Angles::DegToRad : 0;
    parameters.PhaseShift = run.Phase ? run.Phase->Value * Angles::DegToRad : 0;
    return parameters;
}

// The sun's apparent declination in degrees at the date's noon of the program's clock, for sundials
// and worksheets: from the apparent longitude, not from the mean longitude of the animation's
// analemma (up to 0.76° off). A user's obliquity replaces the true one, so a steeper axis shows in
// this column too.
Real TableDeclination(const AstroCalendar::DateRec& date,
                      const CommandLine::RunParameters& parameters) {
    const Real T = AstroCalendar::JulianCenturies(AstroCalendar::JulianDay(date, Noon));
    const Real obliquity = parameters.Obliquity ? parameters.Obliquity->Value * Angles::DegToRad
                                                : SolarPosition::ApparentObliquity(T);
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

} // namespace

std::vector<DayValues> YearValues(const CommandLine::RunParameters& parameters) {
    const EotProgram::EquationParameters given = Parameters(parameters);
    Real previous =
        EotProgram::MinutesOfTime(TermsWith(true, true, given, {31, 12, TableYear - 1}).Equation);
    std::vector<DayValues> days;
    for (QDate day(TableYear, 1, 1); day.year() == TableYear; day = day.addDays(1)) {
        DayValues values;
        values.Date = {day.day(), day.month(), TableYear};
        values.EccentricityOnly =
            EotProgram::MinutesOfTime(TermsWith(true, false, given, values.Date).Equation);
        values.ObliquityOnly =
            EotProgram::MinutesOfTime(TermsWith(false, true, given, values.Date).Equation);
        values.Combined =
            EotProgram::MinutesOfTime(TermsWith(true, true, given, values.Date).Equation);
        values.Declination = TableDeclination(values.Date, parameters);
        // As the animation's (LastEoT − E) × 60 ÷ 3 for its three days, here for one day.
        values.DayLength = (previous - values.Combined) * 60;
        previous = values.Combined;
        days.push_back(values);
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
