// The table of the year 2002: its shape and formats, and values checked against what is known of
// the equation of time and of the day length that year.

#include <charconv>
#include <clocale>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CommandLine.hpp"
#include "presentation/ValueTable.hpp"

namespace {

using ValueTable::DayValues;

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// A field of the table as a number.
// A field's number, read without the process locale (the test also runs under a German one).
Real Number(std::string field) {
    for (char& c : field) {
        c = c == ',' ? '.' : c;
    }
    Real value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    EXPECT_TRUE(error == std::errc() && end == field.data() + field.size()) << field;
    return value;
}

// The table's lines, without the byte-order mark and the empty rest after the last CR LF.
std::vector<std::string> Lines(const std::string& csv) {
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::string> lines = Split(csv.substr(3), "\r\n");
    EXPECT_EQ(lines.back(), "");
    lines.pop_back();
    return lines;
}

const DayValues& Day(const std::vector<DayValues>& days, int day, int month) {
    for (const DayValues& values : days) {
        if (values.Date.Day == day && values.Date.Month == month) {
            return values;
        }
    }
    throw std::out_of_range("no such day");
}

TEST(ValueTableTest, HasAHeaderAndOneLineOfFormattedFieldsForEveryDayOf2002) {
    const std::vector<std::string> lines =
        Lines(ValueTable::CsvText(ValueTable::YearValues(EotProgram::EquationParameters{}), 15.0L));
    ASSERT_EQ(lines.size(), 1u + 365u);
    EXPECT_EQ(lines[0], "Datum;nur Exzentrizität (min);nur Achsneigung (min);Zeitgleichung (min);"
                        "Deklination (°);Tageslänge - 24 h (s);Korrektur der Sonnenuhr (min)");
    const std::regex line(R"(\d\d\.\d\d\.2002(;-?\d+,\d{3}){3};-?\d+,\d{2};-?\d+,\d;-?\d+,\d{3})");
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(std::regex_match(lines[i], line)) << lines[i];
    }
    EXPECT_EQ(lines[1].substr(0, 11), "01.01.2002;");
    EXPECT_EQ(lines[59].substr(0, 11), "28.02.2002;");
    EXPECT_EQ(lines[60].substr(0, 11), "01.03.2002;");
    EXPECT_EQ(lines[365].substr(0, 11), "31.12.2002;");
}

TEST(ValueTableTest, WithoutLongitudeHasNoSundialColumn) {
    const std::vector<std::string> lines = Lines(ValueTable::CsvText(
        ValueTable::YearValues(EotProgram::EquationParameters{}), std::nullopt));
    EXPECT_EQ(Split(lines[0], ";").size(), 6u);
    EXPECT_EQ(Split(lines[100], ";").size(), 6u);
}

// Known values of 2002: the largest equation of time +16 min 26 s on 3 November, the smallest
// −14 min 14 s on 11 February; the longest solar days, about 24 h + 30 s, around 22 December, the
// shortest, about 24 h − 21 s, in mid-September.
TEST(ValueTableTest, MatchesTheExtremesOf2002) {
    const std::vector<DayValues> days = ValueTable::YearValues(EotProgram::EquationParameters{});
    const DayValues* highest = &days.front();
    const DayValues* lowest = &days.front();
    const DayValues* shortestDay = &days.front();
    for (const DayValues& day : days) {
        highest = day.Combined > highest->Combined ? &day : highest;
        lowest = day.Combined < lowest->Combined ? &day : lowest;
        shortestDay = day.DayLength < shortestDay->DayLength ? &day : shortestDay;
    }
    EXPECT_EQ(highest->Date.Day, 3);
    EXPECT_EQ(highest->Date.Month, 11);
    EXPECT_NEAR(highest->Combined * 60, 16 * 60 + 26, 5.0L);
    EXPECT_EQ(lowest->Date.Day, 11);
    EXPECT_EQ(lowest->Date.Month, 2);
    EXPECT_NEAR(lowest->Combined * 60, -(14 * 60 + 14), 5.0L);
    for (int day = 19; day <= 25; ++day) {
        EXPECT_GE(Day(days, day, 12).DayLength, 29.0L) << day << ".12.";
        EXPECT_LE(Day(days, day, 12).DayLength, 31.0L) << day << ".12.";
    }
    EXPECT_EQ(shortestDay->Date.Month, 9);
    EXPECT_NEAR(shortestDay->DayLength, -21.3L, 1.0L);
    EXPECT_NEAR(Day(days, 21, 6).Declination, 23.44L, 0.1L);
    EXPECT_NEAR(Day(days, 22, 12).Declination, -23.44L, 0.1L);
    // The table's day length is the day before's combined value minus the day's, in seconds.
    EXPECT_NEAR(Day(days, 2, 1).DayLength,
                (Day(days, 1, 1).Combined - Day(days, 2, 1).Combined) * 60, 1e-9L);
}

// The sun's apparent declination, degrees, by the low-precision formulae of The Astronomical
// Almanac (section C, "Sun, low-precision formulas"; 0.01° from 1950 to 2050), for a Julian day.
Real AlmanacDeclination(Real jd) {
    const Real n = jd - 2451545.0L;
    const Real deg = 3.14159265358979323846L / 180;
    const Real L = 280.460L + 0.9856474L * n;
    const Real g = (357.528L + 0.9856003L * n) * deg;
    const Real lambda = (L + 1.915L * std::sin(g) + 0.020L * std::sin(2 * g)) * deg;
    const Real epsilon = (23.439L - 0.0000004L * n) * deg;
    return std::asin(std::sin(epsilon) * std::sin(lambda)) / deg;
}

struct EphemerisDay {
    int day;
    int month;
    Real declination; // degrees, at 11 h UT (12:00 of the program's clock)
};

// The declination column is within 0.02° of an ephemeris on every day (the mean longitude was
// 0.76° off around 1 October). Every day is compared with the Almanac's formulae, to within their
// own 0.01°; twelve days with an ephemeris computed for this test with the SOFA/ERFA library:
// Earth ephemeris epv00, annual aberration, IAU 2006/2000A precession and nutation, TT − UT of
// 64.3 s (the same chain gives the VSOP87 result of Meeus's example 25.a to 0.00001°).
TEST(ValueTableTest, DeclinationIsTheSunsApparentOne) {
    const std::vector<DayValues> days = ValueTable::YearValues(EotProgram::EquationParameters{});
    ASSERT_EQ(days.size(), 365U);
    const Real firstNoon = 2452275.5L + 11.0L / 24; // 1 January 2002, 11 h UT
    for (size_t i = 0; i < days.size(); ++i) {
        EXPECT_NEAR(days[i].Declination, AlmanacDeclination(firstNoon + i), 0.01L)
            << days[i].Date.Day << "." << days[i].Date.Month << ".";
    }
    const EphemerisDay ephemeris[] = {
        {1, 1, -22.9955L}, {15, 2, -12.6542L},  {20, 3, -0.1362L},   {10, 4, 7.9687L},
        {5, 5, 16.2694L},  {21, 6, 23.4394L},   {1, 8, 17.9997L},    {23, 9, -0.0987L},
        {1, 10, -3.2109L}, {15, 11, -18.4987L}, {22, 12, -23.4389L}, {31, 12, -23.0934L},
    };
    for (const EphemerisDay& e : ephemeris) {
        EXPECT_NEAR(Day(days, e.day, e.month).Declination, e.declination, 0.02L)
            << e.day << "." << e.month << ".";
    }

    // A user's obliquity sets the turning points of the declination.
    CommandLine::RunParameters steep;
    steep.Obliquity = CommandLine::Parameter{"35", 35.0L};
    EXPECT_NEAR(Day(ValueTable::YearValues(CommandLine::EquationValues(steep)), 21, 6).Declination,
                35.0L, 0.01L);
}

// The sundial's correction turns its reading into zone time: at 15° E it is the equation of time
// with the sign reversed; each degree further west adds four minutes.
TEST(ValueTableTest, SundialCorrectionFollowsTheLongitude) {
    const std::vector<DayValues> days = ValueTable::YearValues(EotProgram::EquationParameters{});
    const std::vector<std::string> at15 = Split(Lines(ValueTable::CsvText(days, 15.0L))[307], ";");
    const std::vector<std::string> at7 = Split(Lines(ValueTable::CsvText(days, 7.0L))[307], ";");
    ASSERT_EQ(at15[0], "03.11.2002");
    EXPECT_EQ(at15[6], "-" + at15[3]);
    EXPECT_NEAR(Number(at7[6]) - Number(at15[6]), 32.0L, 0.0015L);
}

// The user's parameters act as in the parameter entry: an eccentricity or obliquity of 0 leaves
// nothing of that effect, and a phase shift moves the eccentricity curve.
TEST(ValueTableTest, UsesTheGivenParameters) {
    CommandLine::RunParameters none;
    none.Eccentricity = CommandLine::Parameter{"0", 0.0L};
    none.Obliquity = CommandLine::Parameter{"0,0", 0.0L};
    const std::vector<std::string> lines = Lines(ValueTable::CsvText(
        ValueTable::YearValues(CommandLine::EquationValues(none)), std::nullopt));
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Split(lines[i], ";");
        EXPECT_EQ(fields[1], "0,000") << lines[i];
        EXPECT_EQ(fields[2], "0,000") << lines[i];
        EXPECT_EQ(fields[4], "0,00") << lines[i];
    }

    CommandLine::RunParameters shifted;
    shifted.Phase = CommandLine::Parameter{"180", 180.0L};
    const DayValues plain = Day(ValueTable::YearValues(EotProgram::EquationParameters{}), 1, 4);
    const DayValues turned =
        Day(ValueTable::YearValues(CommandLine::EquationValues(shifted)), 1, 4);
    EXPECT_NEAR(turned.EccentricityOnly, -plain.EccentricityOnly, 0.1L);
    EXPECT_NEAR(turned.ObliquityOnly, plain.ObliquityOnly, 1e-9L);
}

struct FormatCase {
    Real value;
    int decimals;
    const char* text;
};

// Numbers carry a decimal comma whatever the process locale says; the test runs again under a
// German locale (the CTest test locale_de), where the C library itself would write a comma.
TEST(ValueTableTest, WritesADecimalCommaWithoutTheLocale) {
    const FormatCase cases[] = {
        {16.4712L, 3, "16,471"},
        {-14.2725L, 3, "-14,273"},
        {-0.0004L, 3, "0,000"},
        {-0.04L, 1, "0,0"},
        {29.75L, 1, "29,8"},
        {-23.4449L, 2, "-23,44"},
        {1e20L, 1, "100000000000000000000,0"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(ValueTable::DecimalComma(c.value, c.decimals), c.text)
            << "under the locale " << std::setlocale(LC_NUMERIC, nullptr);
    }
}

} // namespace
