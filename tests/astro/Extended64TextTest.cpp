// Decimal text of Extended64 must equal what std::to_chars (fixed, with a precision) writes and
// what strtold reads for the x87 long double: ties, carries into a new digit, signs of zero,
// subnormals, overflow, and seeded random values and texts.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "astro/Extended64Text.hpp"

namespace {

// Sizes the buffer for the longest text the tests ask for: the largest long double has 4933
// integer digits, and a sign, a point and at most 70 places bring it to about 5005 characters,
// under 6000.
std::string NativeFixed(long double value, int places) {
    std::string text(6000, '\0');
    const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value,
                                                   std::chars_format::fixed, places);
    // std::to_chars writes no terminating zero and leaves the rest of the buffer as it was, so the
    // string is cut to end.ptr to hold only the written characters.
    text.resize(static_cast<size_t>(end.ptr - text.data()));
    return text;
}

// Builds the digits by repeated division by 10, putting each remainder at the front, so 120 gives
// "0", then "20", then "120". The do-while makes a zero input give "0" instead of an empty string.
std::string Decimal(Extended64::Wide n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

// Compares the two 16-bit and 64-bit fields rather than using ==, so -0 and +0 count as different
// and the signed zero that a parse yields is checked too.
bool SameBits(Extended64 soft, long double native) {
    const Extended64 expected = native;
    return soft.Mantissa() == expected.Mantissa() && soft.SignExponent() == expected.SignExponent();
}

TEST(FixedDecimal, EqualsToCharsForEdgeValues) {
    // Binary ties such as 0.125 at 2 places and 2.5 at 0 places, carries such as 9.995 and 99.9996
    // that can add a digit, -0.0004 that rounds to zero at few places, the top of the 64-bit
    // mantissa (2^63), and the largest, smallest normal and smallest subnormal values.
    const long double values[] = {0.0L,
                                  -0.0L,
                                  0.125L,
                                  0.375L,
                                  -0.125L,
                                  2.5L,
                                  0.0625L,
                                  9.995L,
                                  99.9996L,
                                  -0.0004L,
                                  1e-30L,
                                  1e30L,
                                  0.1L,
                                  2451545.5L,
                                  0x1p63L,
                                  1.0L / 3.0L,
                                  std::numeric_limits<long double>::max(),
                                  std::numeric_limits<long double>::denorm_min(),
                                  std::numeric_limits<long double>::min()};
    for (const long double v : values) {
        // Zero places shows how the integer part alone is rounded, and 70 places reaches past the
        // point where the digits of the small values end.
        for (const int places : {0, 1, 2, 3, 6, 20, 70}) {
            EXPECT_EQ(FixedDecimal(v, places), NativeFixed(v, places))
                << static_cast<double>(v) << " with " << places;
        }
    }
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FixedDecimal(inf, 3), NativeFixed(inf, 3));
    EXPECT_EQ(FixedDecimal(-inf, 3), NativeFixed(-inf, 3));
    // NaN is checked against the fixed text "nan" and not against std::to_chars.
    EXPECT_EQ(FixedDecimal(std::numeric_limits<long double>::quiet_NaN(), 3), "nan");
}

TEST(FixedDecimal, EqualsToCharsForRandomValues) {
    // A fixed seed makes every run test the same 20000 cases, so a failure can be repeated.
    std::mt19937_64 random(31122001);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-80, 80);
    std::uniform_int_distribution<int> places(0, 25);
    for (int i = 0; i < 20000; ++i) {
        // The first draw gives 53 bits. The second, scaled by 2^-53, fills the lower bits that a
        // double cannot hold, so the 64-bit mantissa is used in full. ldexp then scales the sum by
        // 2^-80 to 2^80.
        const long double v = std::ldexp(
            static_cast<long double>(unit(random)) + unit(random) * 0x1p-53L, exponent(random));
        const int p = places(random);
        // ASSERT stops at the first mismatch so that one fault does not print thousands of lines.
        ASSERT_EQ(FixedDecimal(v, p), NativeFixed(v, p)) << static_cast<double>(v) << ' ' << p;
    }
}

TEST(ParseDecimal, EqualsStrtoldForEdgeTexts) {
    const char* texts[] = {"0",
                           "-0",
                           "0.0",
                           "1",
                           "23.44",
                           "-0.016708634",
                           "0.1",
                           "30.6001",
                           "2451545.0",
                           "1e4932",
                           "1.18973149535723176502e4932", // the largest value
                           "1.18973149535723176505e4932", // beyond it: infinity
                           "1e4933",
                           "-1e99999999999999999999",
                           "3.6451995318824746025e-4951", // the smallest subnormal
                           "1.8e-4951",                   // rounds up to it
                           "1.82e-4951",
                           "1e-5000",
                           "18446744073709551615", // 2^64 − 1: rounds to 2^64
                           "18446744073709551617", // 2^64 + 1: exact half, to even
                           "9223372036854775808.5",
                           "0.000000000000000000000000000000000000001",
                           "123456789012345678901234567890.123456789e-10",
                           // more digits than a 128-bit quotient holds, with a small divisor
                           "20000000000000000000002000000000000000000002.5000",
                           "1234567890123456789012345678901234567890123456789012345678901.5",
                           "4.5",
                           ".5",
                           "5.",
                           "+7e+2"};
    // Every text in this list is well formed, so a refused parse is a failure in its own right
    // before the bits are compared.
    for (const char* text : texts) {
        Extended64 value;
        ASSERT_TRUE(ParseDecimal(text, value)) << text;
        // strtold gives infinity or zero for texts beyond the range, and SameBits then requires
        // the parse to give the same.
        const long double native = std::strtold(text, nullptr);
        // The 30-place text in the message shows the parsed value when the bits differ.
        EXPECT_TRUE(SameBits(value, native)) << text << ": " << FixedDecimal(value, 30);
    }
}

TEST(ParseDecimal, RefusesMalformedTexts) {
    for (const char* text :
         {"", "-", ".", "e5", "1e", "1e+", "1.2.3", "1 ", " 1", "0x10", "1,5", "inf", "nan"}) {
        // The value starts as 42 so that a refused text must leave the output as it was. A partial
        // write would show up in the second check.
        Extended64 value = 42;
        EXPECT_FALSE(ParseDecimal(text, value)) << '"' << text << '"';
        EXPECT_TRUE(value == 42);
    }
}

// Texts of 1 to 80 digits with decimal exponents across the range, near-halfway ones among them
// (the exact decimal expansion of a value between two neighbours).
TEST(ParseDecimal, EqualsStrtoldForRandomTexts) {
    // Fixed seed, as in the random value test.
    std::mt19937_64 random(15101582);
    std::uniform_int_distribution<int> length(1, 80);
    std::uniform_int_distribution<int> exponent(-4960, 4940);
    std::uniform_int_distribution<int> nearExponent(-30, 30);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (i % 5 == 0) {
            // Halfway between the neighbours 2^64 + 2k and 2^64 + 2k + 2, exactly or a hair off.
            const char* tails[] = {"", ".0000000000000000000001", ".9999999999999999999999"};
            // Above 2^64 the long double steps by 2, so an odd integer 2^64 + 2k + 1 lies exactly
            // halfway between two neighbours. random() >> 2 keeps k below 2^62, so the sum stays
            // below 2^65, where the step is still 2.
            const Extended64::Wide middle =
                (Extended64::Wide{1} << 64) + 2 * Extended64::Wide{random() >> 2} + 1;
            // i is a multiple of 5 here, and 5 and 3 share no factor, so i % 3 runs through 0, 1
            // and 2: i = 0 gives the exact tie, 10 the tail just above it, and 5 the tail just
            // below the next integer.
            text = Decimal(middle) + tails[i % 3];
        } else {
            const int n = length(random);
            for (int d = 0; d < n; ++d) {
                text.push_back(static_cast<char>('0' + digit(random)));
            }
            // Even i draws an exponent near 0 and odd i one across the whole range. Leading zeros
            // in the digits are allowed, so both the scaling and the digit count are tested.
            text += 'e' + std::to_string(i % 2 == 0 ? nearExponent(random) : exponent(random));
        }
        Extended64 value;
        ASSERT_TRUE(ParseDecimal(text, value)) << text;
        const long double native = std::strtold(text.c_str(), nullptr);
        ASSERT_TRUE(SameBits(value, native)) << text;
    }
}

} // namespace
