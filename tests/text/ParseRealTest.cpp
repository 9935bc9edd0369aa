// Reading a real number from a typed text: the accepted form, the error positions, the value.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "text/Numbers.hpp"

namespace {

// Each case gives a typed text and the error position ParseReal must report. 0 means the text
// reads as a number. Otherwise the value is the 1-based position of the first character that
// breaks the form, or the text's length plus one when the text ends too soon. For example, "7.5 "
// gives 4 for its blank, "5ex" gives 3 for the x, and "5e" and "   " give 3 and 4 because both
// stop before an exponent digit or any digit.
struct ParseCase {
    const char* name;
    std::string text;
    int32_t errorPos;
    Real value; // only looked at when errorPos is 0
};

// A tab, a NUL byte, a comma, a second sign or a second point each stops the reading. Forms with
// no digit at all (".", "-.", "e5", "+.E-3") read without error and give 0; the table fixes this
// as the accepted behaviour.
const ParseCase ParseCases[] = {
    {"Integer", "42", 0, 42.0L},
    {"Fraction", "0.0167", 0, 0.0167L},
    {"LeadingBlanks", "   7.5", 0, 7.5L},
    {"TrailingBlank", "7.5 ", 4, 0.0L},
    {"BlankInside", "7 5", 2, 0.0L},
    {"Empty", "", 1, 0.0L},
    {"BlanksOnly", "   ", 4, 0.0L},
    {"LoneMinus", "-", 2, 0.0L},
    {"LonePlus", "+", 2, 0.0L},
    {"SignAfterBlanks", "  -", 4, 0.0L},
    {"SignThenBlank", "- 5", 2, 0.0L},
    {"TwoSigns", "+-5", 2, 0.0L},
    {"ExponentLetterAtEnd", "5e", 3, 0.0L},
    {"ExponentSignAtEnd", "5e-", 4, 0.0L},
    {"ExponentWithoutDigit", "5ex", 3, 0.0L},
    {"ExponentSignWithoutDigit", "5E+x", 4, 0.0L},
    {"LonePoint", ".", 0, 0.0L},
    {"SignedPoint", "-.", 0, 0.0L},
    {"OnlyExponent", "e5", 0, 0.0L},
    {"PointAndExponent", "+.E-3", 0, 0.0L},
    {"Thousand", "1e3", 0, 1000.0L},
    {"NegativeExponent", "-2.5E-1", 0, -0.25L},
    {"PositiveExponent", "+1.5e+2", 0, 150.0L},
    {"TrailingPoint", "12.", 0, 12.0L},
    {"LeadingPoint", ".5", 0, 0.5L},
    {"SecondPoint", "1.2.3", 4, 0.0L},
    {"Comma", "0,5", 2, 0.0L},
    {"Letter", "abc", 1, 0.0L},
    {"TabIsNoBlank", "\t1", 1, 0.0L},
    {"NulByte", std::string("1\0", 2), 2, 0.0L},
    {"Hexadecimal", "0x10", 2, 0.0L},
    {"Infinity", "inf", 1, 0.0L},
    {"NotANumber", "nan", 1, 0.0L},
    {"DigitAfterExponentThenGarbage", "1e5x", 4, 0.0L},
    {"LargestFinite", "1.18e4932", 0, 1.18e4932L},
    {"Underflow", "1e-5000", 0, 0.0L},
    {"Denormal", "1e-4940", 0, 1e-4940L},
    {"ZeroWithHugeExponent", "0e99999999999999999999", 0, 0.0L},
};

class ParseRealTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseRealTest, FormErrorPositionAndValue) {
    const ParseCase& c = GetParam();
    // Both outputs start at values no case expects, so a call that leaves either unwritten fails.
    // The value is compared only when the position is 0, so what a refused text leaves in it is
    // not pinned.
    Real value = 123.0L;
    int32_t errorPos = -1;
    text::ParseReal(c.text, value, errorPos);
    EXPECT_EQ(errorPos, c.errorPos);
    if (c.errorPos == 0) {
        EXPECT_EQ(value, c.value);
    }
}

// The generator turns each case's name into the test's suffix, so the names must be distinct and
// usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Texts, ParseRealTest, ::testing::ValuesIn(ParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A number beyond the range of Real is refused at the position after the text, so that
// the question is asked again instead of going on with infinity.
TEST(ParseRealRange, BeyondTheExtendedRangeIsAnError) {
    // The texts are just above the largest finite Real (about 1.19e4932, while "1.18e4932" still
    // reads), far beyond it, an exponent with more digits than any integer holds, and a mantissa
    // of 5000 nines.
    const std::string texts[] = {"1.2e4932", "-1e5000", "1e99999999999999999999",
                                 std::string(5000, '9')};
    for (const std::string& text : texts) {
        Real value = 0.0L;
        int32_t errorPos = 0;
        text::ParseReal(text, value, errorPos);
        // Overflow reports the same position as a text that ended too soon.
        EXPECT_EQ(errorPos, static_cast<int32_t>(text.size()) + 1) << text.substr(0, 30);
    }
}

TEST(ParseRealRange, NegativeValuesAndSignedZero) {
    Real value = 1.0L;
    int32_t errorPos = -1;
    // EXPECT_EQ finds -0 and +0 equal, so the sign of this zero is not checked.
    text::ParseReal("-.", value, errorPos);
    EXPECT_EQ(errorPos, 0);
    EXPECT_EQ(value, 0.0L);
    // errorPos is not reset between calls, so each successful call must write 0 itself.
    text::ParseReal(" -0.0167", value, errorPos);
    EXPECT_EQ(errorPos, 0);
    EXPECT_EQ(value, -0.0167L);
    // The full 64-bit mantissa: the nearest Real, not the nearest double.
    text::ParseReal("0.1", value, errorPos);
    EXPECT_EQ(value, 0.1L);
    // The double 0.1 widened to Real differs from 0.1L in its low mantissa bits, so reading
    // through a double fails here.
    EXPECT_NE(value, static_cast<Real>(0.1));
}

// The one reading of a typed number, for the dialog and the command line alike.
struct TypedCase {
    const char* name;
    std::string typed;
    bool reads;
    Real value; // only looked at when it reads
};

// ReadDecimal accepts a decimal comma and outer tabs, CR and LF, which ParseReal's table refuses.
// A comma together with a point, or two commas, is refused. The "\xA0" literal is split so that
// "5" is not read as part of the hex escape.
const TypedCase TypedCases[] = {
    {"DecimalComma", "0,05", true, 0.05L},
    {"DecimalPoint", "23.44", true, 23.44L},
    {"SpacesAround", "  10  ", true, 10.0L},
    {"TabsAndLineEndsAround", "\t-2,5\r\n", true, -2.5L},
    {"BlankInside", "1 0", false, 0.0L},
    {"TwoCommas", "1,2,3", false, 0.0L},
    {"CommaAndPoint", "1,2.3", false, 0.0L},
    {"BlanksOnly", " \t ", false, 0.0L},
    {"Empty", "", false, 0.0L},
    {"NoBreakSpaceIsNoBlank",
     "\xA0"
     "5",
     false, 0.0L},
};

class ReadDecimalTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(ReadDecimalTest, BlanksAroundAndADecimalComma) {
    const TypedCase& c = GetParam();
    // Starting at 99 lets the check confirm that a refused text leaves the value unchanged.
    Real value = 99.0L;
    EXPECT_EQ(text::ReadDecimal(c.typed, value), c.reads);
    EXPECT_EQ(value, c.reads ? c.value : 99.0L) << "a failed reading leaves the value alone";
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadDecimalTest, ::testing::ValuesIn(TypedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WithoutOuterBlanks, KeepsWhatStandsBetween) {
    // Tabs and line ends count as outer blanks, and the inner blank between "0,05" and "x" stays.
    EXPECT_EQ(text::WithoutOuterBlanks(" \t0,05 x \n"), "0,05 x");
    EXPECT_EQ(text::WithoutOuterBlanks(" \t "), "");
}

} // namespace
