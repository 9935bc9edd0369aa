// Prints the numbers of a whole run with the default parameters, as the animation computes them
// step by step: for each of the three curves and each step the Julian day, the calendar date and
// clock time the label shows, the equation of time and the declination, each real as its x87
// fields in hex and the label as text; then a few typed answers as the program reads them and
// writes them back. Built for the desktop and for the browser: the two outputs must be equal.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "astro/AstroCalendar.hpp"
#include "astro/EquationOfTime.hpp"
#include "astro/Extended64.hpp"
#include "astro/Real.hpp"
#include "text/Numbers.hpp"

namespace {

// The real's fields as the x87 unit stores them: sign and exponent, mantissa.
std::string Hex(Real x) {
    const Extended64 fields = x; // the same bits where Real is the x87 long double
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, fields.SignExponent(), fields.Mantissa());
    return text;
}

} // namespace

int main() {
    constexpr AstroCalendar::DateRec start{0, 1, 2002};
    constexpr int LastCurveDay = 363;
    constexpr int DaysPerStep = 3;
    const Real startJD = AstroCalendar::JulianDay(start, 0.0L);
    std::printf("start %s\n", Hex(startJD).c_str());
    const bool curves[3][2] = {{true, false}, {false, true}, {true, true}};
    for (const auto& curve : curves) {
        for (int day = 0; day <= LastCurveDay; day += DaysPerStep) {
            const Real jd = startJD + Real(day);
            AstroCalendar::DateRec date{};
            Real time = 0.0L;
            AstroCalendar::CalendarDate(jd, date, time);
            const EotProgram::SolarTerms terms =
                EotProgram::EquationOfTime(date, time, {curve[0], curve[1], false, false, 0, 0, 0});
            std::printf("%d %s %s.%s.%d %s %s %s %s\n", day, Hex(jd).c_str(),
                        text::FormatReal(date.Day, 2.0L).c_str(),
                        text::FormatReal(date.Month, 2.0L).c_str(), date.Year,
                        text::FormatReal(time, 5.2L).c_str(), Hex(time).c_str(),
                        Hex(terms.Equation).c_str(), Hex(terms.Declination).c_str());
        }
    }
    for (const char* typed : {"0,05", "23,44", " 10 ", "1e-4950", "0.1", "-7.25e3", "abc"}) {
        Real value = 0.0L;
        const bool read = text::ReadDecimal(typed, value);
        std::printf("typed '%s' %d %s %s\n", typed, read, Hex(value).c_str(),
                    text::FormatReal(value, 12.6L).c_str());
    }
    return 0;
}
