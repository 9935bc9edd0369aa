// Reading a real number from a typed text, whatever the process locale says, and the one rule
// for the numbers that the user types: blanks around them ignored, a decimal comma or point.

#include "text/Numbers.hpp"

#include "astro/Extended64Text.hpp"

#include <algorithm>
#include <cmath>

namespace text {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Reads [blanks] [sign] [digits] [. [digits]] [(E|e) [sign] digits], nothing after it. The text
// must not end after the blanks or after the sign. A form without digits before the exponent
// reads as 0. A number beyond the range of Real is an error at the position after the text.
void ParseReal(const std::string& Text, Real& Value, int32_t& ErrorPos) {
    Value = 0.0L;
    ErrorPos = 0;
    const size_t length = Text.size();
    const auto failAt = [&](size_t index) {
        ErrorPos = static_cast<int32_t>(index + 1);
        Value = 0.0L;
    };

    size_t i = 0;
    while (i < length && Text[i] == ' ') {
        ++i;
    }
    if (i == length) {
        failAt(length);
        return;
    }
    bool negative = false;
    if (Text[i] == '+' || Text[i] == '-') {
        negative = Text[i] == '-';
        ++i;
        if (i == length) {
            failAt(length);
            return;
        }
    }
    const size_t wholeStart = i;
    while (i < length && IsDigit(Text[i])) {
        ++i;
    }
    const std::string whole = Text.substr(wholeStart, i - wholeStart);
    std::string fraction;
    if (i < length && Text[i] == '.') {
        const size_t fractionStart = ++i;
        while (i < length && IsDigit(Text[i])) {
            ++i;
        }
        fraction = Text.substr(fractionStart, i - fractionStart);
    }
    std::string exponent;
    if (i < length && (Text[i] == 'E' || Text[i] == 'e')) {
        ++i;
        if (i < length && (Text[i] == '+' || Text[i] == '-')) {
            exponent.push_back(Text[i]);
            ++i;
        }
        if (i == length) {
            failAt(length);
            return;
        }
        if (!IsDigit(Text[i])) {
            failAt(i);
            return;
        }
        while (i < length && IsDigit(Text[i])) {
            exponent.push_back(Text[i]);
            ++i;
        }
    }
    if (i < length) {
        failAt(i);
        return;
    }

    if (whole.empty() && fraction.empty()) {
        Value = negative ? -0.0L : 0.0L;
        return;
    }
    std::string canonical = negative ? "-" : "";
    canonical += whole.empty() ? "0" : whole;
    canonical += '.';
    canonical += fraction.empty() ? "0" : fraction;
    if (!exponent.empty()) {
        canonical += 'e';
        canonical += exponent;
    }
    // Read exactly (as strtold does, but with a point whatever the locale says, and the same on
    // every platform).
    Extended64 value;
    ParseDecimal(canonical, value);
    if (isinf(value)) {
        failAt(length);
        return;
    }
    Value = static_cast<Real>(value);
}

std::string WithoutOuterBlanks(const std::string& typed) {
    const size_t first = typed.find_first_not_of(Blanks);
    if (first == std::string::npos) {
        return {};
    }
    return typed.substr(first, typed.find_last_not_of(Blanks) - first + 1);
}

bool ReadDecimal(const std::string& typed, Real& value) {
    std::string number = WithoutOuterBlanks(typed);
    std::replace(number.begin(), number.end(), ',', '.');
    Real parsed = 0.0L;
    int32_t errorPos = 0;
    ParseReal(number, parsed, errorPos);
    if (errorPos != 0) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace text
