// Reals as text by a w.d code: the field width and the decimals of the classic Pascal-style
// format, written with a decimal point whatever the process locale says.

#include "text/Numbers.hpp"

#include "astro/Extended64Text.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace text {

namespace {

// No field is padded wider than this many characters; the program's fields are at most 6.
constexpr Real WidestField = 255.0L;

// A finite value in fixed-point notation with `places` decimals, rounded exactly; written with a
// "." whatever the process locale says (under de_DE.UTF-8 snprintf would write ","), and with
// the same digits on every platform (the browser's library has no std::to_chars for reals).
std::string Fixed(Real value, int places) {
    return FixedDecimal(Extended64(value), places);
}

// The exact decimal expansion of a finite value with at least `decimals` decimals: enough that
// no rounding takes place. A Real is an integer M times 2^(e-64) with
// 0.5 <= |M / 2^64| < 1, so it has at most 64 - e binary and as many decimal places.
std::string ExactDecimal(Real value, int decimals) {
    int exponent = 0;
    real::Frexp(value, &exponent);
    return Fixed(value, std::max(decimals, 64 - exponent));
}

// |value| with `decimals` decimals, a half (on the exact value) going away from zero; no sign.
std::string MagnitudeRoundedHalfAway(Real value, int decimals) {
    const Real magnitude = real::Fabs(value);
    int exponent = 0;
    real::Frexp(magnitude, &exponent);
    // Below 2^-(4·decimals + 8) the value lies under a tenth of the last decimal (2^-4 < 1/10):
    // it rounds to zero, and its long expansion need not be written.
    if (magnitude == 0.0L || exponent < -(4 * decimals + 8)) {
        return "0." + std::string(static_cast<size_t>(decimals), '0');
    }
    std::string exact = ExactDecimal(magnitude, decimals + 1);
    const size_t point = exact.find('.');
    const size_t keep = point + 1 + static_cast<size_t>(decimals); // characters kept
    const bool roundUp = exact[keep] >= '5'; // the first dropped digit decides: 5 and up
    exact.erase(keep);
    if (roundUp) {
        size_t i = exact.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (exact[i] == '.') {
                continue;
            }
            if (exact[i] == '9') {
                exact[i] = '0';
            } else {
                ++exact[i];
                carry = false;
            }
        }
        if (carry) {
            exact.insert(exact.begin(), '1');
        }
    }
    return exact;
}

std::string RightAligned(const std::string& text, Real field) {
    const Real width = std::min(field, WidestField);
    if (width > static_cast<Real>(text.size())) {
        return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
    }
    return text;
}
// What stands in the field for a value that is not a finite number.
std::string NonFiniteText(Real value) {
    if (real::IsNaN(value)) {
        return "NAN";
    }
    return value < 0 ? "-INF" : "INF";
}

} // namespace

std::string FormatReal(Real Value, Real Code) {
    // w: the integer part of the code; d: its first decimal, (Code - w) × 10 rounded.
    Real w = 0.0L;
    Real d = 0.0L;
    if (real::IsFinite(Code)) {
        w = real::Trunc(Code);
        d = real::Rint((Code - w) * 10.0L);
    }

    if (d < 1.0L) {
        // The nearest integer, a half going to the even neighbour; field of w characters.
        std::string text;
        if (!real::IsFinite(Value)) {
            text = NonFiniteText(Value);
        } else {
            const Real nearest = real::Rint(Value);
            if (nearest == 0.0L) {
                text = "0"; // no "-0"
            } else if (real::Fabs(nearest) < 1e18L) {
                text = std::to_string(static_cast<long long>(nearest)); // labels and dates: quick
            } else {
                text = Fixed(nearest, 0);
            }
        }
        return RightAligned(text, w);
    }

    // d decimals, a half going away from zero; field of w + d + 2 characters.
    const int decimals = static_cast<int>(d);
    std::string text;
    if (!real::IsFinite(Value)) {
        text = NonFiniteText(Value);
    } else {
        // A negative value keeps its sign even when it rounds to zero.
        if (Value < 0.0L) {
            text = "-";
        }
        text += MagnitudeRoundedHalfAway(Value, decimals);
    }
    return RightAligned(text, w + d + 2.0L);
}

} // namespace text
