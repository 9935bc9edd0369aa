// Reading a real number from a typed text, whatever the process locale says, and the one rule
// for the numbers that the user types: blanks around them ignored, a decimal comma or point.

#include "text/Numbers.hpp"

#include "astro/Extended64Text.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace text {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The index of the first character from `i` on that is no digit.
size_t AfterDigits(const std::string& text, size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

// The parts of a number as typed, or the 0-based index where the form fails (the length where
// the text ends too early).
struct NumberForm {
    bool negative = false;
    std::string whole;    // digits
    std::string fraction; // digits
    std::string exponent; // digits, a sign before them if one was typed
    std::optional<size_t> failsAt;
};

NumberForm ScanNumber(const std::string& text) {
    NumberForm form;
    const size_t length = text.size();
    const auto failAt = [&form](size_t index) {
        form.failsAt = index;
        return form;
    };
    size_t i = 0;
    while (i < length && text[i] == ' ') {
        ++i;
    }
    if (i == length) {
        return failAt(length);
    }
    if (text[i] == '+' || text[i] == '-') {
        form.negative = text[i] == '-';
        if (++i == length) {
            return failAt(length);
        }
    }
    size_t end = AfterDigits(text, i);
    form.whole = text.substr(i, end - i);
    i = end;
    if (i < length && text[i] == '.') {
        end = AfterDigits(text, ++i);
        form.fraction = text.substr(i, end - i);
        i = end;
    }
    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            form.exponent.push_back(text[i]);
            ++i;
        }
        if (i == length) {
            return failAt(length);
        }
        if (!IsDigit(text[i])) {
            return failAt(i);
        }
        end = AfterDigits(text, i);
        form.exponent += text.substr(i, end - i);
        i = end;
    }
    if (i < length) {
        return failAt(i);
    }
    return form;
}

// The value of a well-formed number, nothing beyond the range of Real. Read exactly (as strtold
// does, but with a point whatever the locale says, and the same on every platform).
std::optional<Real> ValueOf(const NumberForm& form) {
    if (form.whole.empty() && form.fraction.empty()) {
        return form.negative ? -0.0L : 0.0L;
    }
    std::string canonical = form.negative ? "-" : "";
    canonical += form.whole.empty() ? "0" : form.whole;
    canonical += '.';
    canonical += form.fraction.empty() ? "0" : form.fraction;
    if (!form.exponent.empty()) {
        canonical += 'e';
        canonical += form.exponent;
    }
    Extended64 value;
    ParseDecimal(canonical, value);
    if (isinf(value)) {
        return std::nullopt;
    }
    return static_cast<Real>(value);
}

} // namespace

// Reads [blanks] [sign] [digits] [. [digits]] [(E|e) [sign] digits], nothing after it. The text
// must not end after the blanks or after the sign. A form without digits before the exponent
// reads as 0. A number beyond the range of Real is an error at the position after the text.
void ParseReal(const std::string& Text, Real& Value, int32_t& ErrorPos) {
    Value = 0.0L;
    ErrorPos = 0;
    const NumberForm form = ScanNumber(Text);
    if (form.failsAt) {
        ErrorPos = static_cast<int32_t>(*form.failsAt + 1);
        return;
    }
    const std::optional<Real> value = ValueOf(form);
    if (!value) {
        ErrorPos = static_cast<int32_t>(Text.size() + 1);
        return;
    }
    Value = *value;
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
