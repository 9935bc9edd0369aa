// Reals as text by a w.d code: field widths, both rounding rules, and values far off the scale.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "text/Numbers.hpp"

using text::FormatReal;

namespace {

struct Case {
    Real value;
    Real code;
    const char* text;
};

void ExpectAll(const Case* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(FormatReal(c.value, c.code), c.text)
            << "value " << static_cast<double>(c.value) << ", code " << static_cast<double>(c.code);
    }
}

TEST(FormatReal, TheWorkedExamplesLeadingSpacesIncluded) {
    const Case cases[] = {
        {0.0167L, 1.3L, " 0.017"}, {23.5L, 2.1L, " 23.5"},    {0.0L, 2.1L, "  0.0"},
        {-0.04L, 2.1L, " -0.0"},   {0.25L, 1.1L, " 0.3"},     {250.0L, 1.1L, "250.0"},
        {-100.0L, 4.0L, "-100"},   {7.0L, 3.0L, "  7"},       {36.4L, 2.0L, "36"},
        {12.5L, 2.0L, "12"},       {12345.0L, 3.0L, "12345"},
    };
    ExpectAll(cases, std::size(cases));
}

TEST(FormatReal, CodesGivenAsDoublesReadTheSame) {
    // 1.3 as a double lies just below 1.3; (1.3 - 1) × 10 still rounds to 3 decimals.
    EXPECT_EQ(FormatReal(0.0167L, 1.3), " 0.017");
    EXPECT_EQ(FormatReal(23.5L, 2.1), " 23.5");
    EXPECT_EQ(FormatReal(2002.0L, 4.0), "2002");
}

TEST(FormatReal, WithoutDecimalsAHalfGoesToTheEvenNeighbour) {
    const Case cases[] = {
        {2.5L, 1.0L, "2"},    {3.5L, 1.0L, "4"},     {-2.5L, 2.0L, "-2"},  {-3.5L, 2.0L, "-4"},
        {0.5L, 1.0L, "0"},    {1.5L, 1.0L, "2"},     {2.4999L, 1.0L, "2"}, {2.5001L, 1.0L, "3"},
        {-0.4L, 3.0L, "  0"}, {-0.5L, 1.0L, "0"},    {-0.0L, 1.0L, "0"},   {0.0L, 0.0L, "0"},
        {59.5L, 2.0L, "60"},  {-59.5L, 3.0L, "-60"},
    };
    ExpectAll(cases, std::size(cases));
}

TEST(FormatReal, WithDecimalsAHalfOfTheExactValueGoesAwayFromZero) {
    const Case cases[] = {
        // Exact binary halves: the tie really is a tie.
        {0.25L, 1.1L, " 0.3"},
        {-0.25L, 1.1L, "-0.3"},
        {0.125L, 1.2L, " 0.13"},
        {-0.125L, 1.2L, "-0.13"},
        {0.0625L, 1.3L, " 0.063"},
        {2.5L, 1.1L, " 2.5"},
        // 2.675 and 1.005 lie a little below their decimal as long doubles (and as doubles),
        // 1.45 and 0.15 a little above: the exact value decides, not the decimal literal.
        {2.675L, 1.2L, " 2.67"},
        {2.675, 1.2L, " 2.67"},
        {1.005L, 1.2L, " 1.00"},
        {1.45L, 1.1L, " 1.5"},
        {0.15L, 1.1L, " 0.2"},
        {99.95L, 2.1L, " 99.9"},
        // Carries through every digit and widen the number.
        {9.96L, 1.1L, "10.0"},
        {999.96L, 1.1L, "1000.0"},
        {-9.96L, 1.1L, "-10.0"},
        {0.9999L, 1.3L, " 1.000"},
        // Negative values keep their sign when they round to zero; -0 is not negative.
        {-0.04L, 1.1L, "-0.0"},
        {-0.0004L, 1.3L, "-0.000"},
        {-0.0L, 1.1L, " 0.0"},
    };
    ExpectAll(cases, std::size(cases));
}

TEST(FormatReal, TheFieldIsAMinimumAndTheCodeOnlyReadsItsFirstDecimal) {
    const Case cases[] = {
        {3.14159L, 0.2L, "3.14"},              // field 0 + 2 + 2 = 4
        {3.14159L, 6.2L, "      3.14"},        // field 10
        {-123456.789L, 1.1L, "-123456.8"},     // needs more than its field
        {1.0L / 3.0L, 1.96L, " 0.3333333333"}, // (1.96 - 1) × 10 rounds to 10 decimals
        {1.0L / 3.0L, 1.04L, "0"},             // 0.4 rounds to no decimals
        {2.5L, -1.3L, "2"},                    // negative codes: no decimals, no padding
        {7.0L, 0.0L, "7"},
    };
    ExpectAll(cases, std::size(cases));
}

TEST(FormatReal, HugeTinyAndNonFiniteValuesNeverFail) {
    const Real inf = std::numeric_limits<Real>::infinity();
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    const Case cases[] = {
        {inf, 2.1L, "  INF"},
        {-inf, 2.1L, " -INF"},
        {nan, 2.1L, "  NAN"},
        {inf, 4.0L, " INF"},
        {-inf, 1.0L, "-INF"},
        {nan, 0.0L, "NAN"},
        {1e-4000L, 1.3L, " 0.000"},
        {-1e-4000L, 1.3L, "-0.000"},
        {std::numeric_limits<Real>::denorm_min(), 1.9L, " 0.000000000"},
        {0.0000004L, 1.6L, " 0.000000"},
        {0.0000005L, 1.6L, " 0.000001"},
    };
    ExpectAll(cases, std::size(cases));

    // Every digit of a huge value is written, as the exact integer it is.
    const std::string e300 = FormatReal(1e300L, 1.3L);
    EXPECT_EQ(e300.size(), 301u + 4u);
    EXPECT_EQ(e300.substr(0, 12), "100000000000");
    EXPECT_EQ(e300.substr(e300.size() - 4), ".000");
    const std::string e4000 = FormatReal(-1e4000L, 3.0L);
    // The Real nearest 10^4000 lies just below it: 4000 digits.
    EXPECT_EQ(e4000.size(), 4001u);
    EXPECT_EQ(e4000.substr(0, 6), "-99999");
    const std::string largest = FormatReal(std::numeric_limits<Real>::max(), 2.1L);
    EXPECT_EQ(largest.size(), 4933u + 2u);
    EXPECT_EQ(largest.substr(largest.size() - 2), ".0");

    // Codes far off the scale: a field of at most 255 characters, or none.
    EXPECT_EQ(FormatReal(1.0L, 1e30L).size(), 255u);
    EXPECT_EQ(FormatReal(1.0L, -1e30L), "1");
    EXPECT_EQ(FormatReal(1.5L, inf), "2");
    EXPECT_EQ(FormatReal(1.5L, nan), "2");
}

} // namespace
