// Exact decimal conversions of Extended64 on whole numbers of any size (little-endian 32-bit
// limbs): a value of the format is m · 2^e, and both directions reduce to integer products,
// shifts and one long division, rounded once at the end.

#include "astro/Extended64Text.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Wide = Extended64::Wide;

class Natural {
public:
    explicit Natural(uint64_t value = 0) {
        while (value != 0) {
            limbs_.push_back(static_cast<uint32_t>(value));
            value >>= 32;
        }
    }

    bool IsZero() const { return limbs_.empty(); }

    int BitLength() const {
        if (limbs_.empty()) {
            return 0;
        }
        int top = 32;
        while ((limbs_.back() >> (top - 1)) == 0) {
            --top;
        }
        return static_cast<int>(limbs_.size() - 1) * 32 + top;
    }

    bool Bit(int index) const {
        const size_t limb = static_cast<size_t>(index / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
    }

    // this = this · factor + addend
    void MultiplyAdd(uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (uint32_t& limb : limbs_) {
            const uint64_t product = uint64_t{limb} * factor + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            limbs_.push_back(static_cast<uint32_t>(carry));
        }
        Trim();
    }

    void MultiplyByPowerOfTen(int exponent) {
        for (; exponent >= 9; exponent -= 9) {
            MultiplyAdd(1000000000u, 0);
        }
        uint32_t rest = 1;
        for (; exponent > 0; --exponent) {
            rest *= 10;
        }
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(int bits) {
        if (IsZero() || bits == 0) {
            return;
        }
        const size_t whole = static_cast<size_t>(bits / 32);
        const int part = bits % 32;
        limbs_.insert(limbs_.begin(), whole, 0);
        if (part != 0) {
            uint32_t carry = 0;
            for (size_t i = whole; i < limbs_.size(); ++i) {
                const uint32_t limb = limbs_[i];
                limbs_[i] = (limb << part) | carry;
                carry = limb >> (32 - part);
            }
            if (carry != 0) {
                limbs_.push_back(carry);
            }
        }
    }

    void ShiftRight(int bits) {
        const size_t whole = static_cast<size_t>(bits / 32);
        const int part = bits % 32;
        if (whole >= limbs_.size()) {
            limbs_.clear();
            return;
        }
        limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
        if (part != 0) {
            for (size_t i = 0; i < limbs_.size(); ++i) {
                const uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
                limbs_[i] = (limbs_[i] >> part) | (next << (32 - part));
            }
        }
        Trim();
    }

    // Bits [from, from + count) as a number, count <= 128.
    Wide Bits(int from, int count) const {
        Wide result = 0;
        for (int i = count - 1; i >= 0; --i) {
            result = (result << 1) | (Bit(from + i) ? 1 : 0);
        }
        return result;
    }

    // Whether any bit below `index` is set.
    bool AnyBelow(int index) const {
        const size_t whole = std::min(static_cast<size_t>(index / 32), limbs_.size());
        for (size_t i = 0; i < whole; ++i) {
            if (limbs_[i] != 0) {
                return true;
            }
        }
        const int part = index % 32;
        return part != 0 && whole < limbs_.size() && (limbs_[whole] & ((1u << part) - 1)) != 0;
    }

    friend bool operator>=(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) {
            return a.limbs_.size() > b.limbs_.size();
        }
        for (size_t i = a.limbs_.size(); i > 0; --i) {
            if (a.limbs_[i - 1] != b.limbs_[i - 1]) {
                return a.limbs_[i - 1] > b.limbs_[i - 1];
            }
        }
        return true;
    }

    // this −= other, for this >= other.
    void Subtract(const Natural& other) {
        int64_t borrow = 0;
        for (size_t i = 0; i < limbs_.size(); ++i) {
            int64_t difference = int64_t{limbs_[i]} - borrow -
                                 (i < other.limbs_.size() ? int64_t{other.limbs_[i]} : 0);
            borrow = difference < 0 ? 1 : 0;
            limbs_[i] = static_cast<uint32_t>(difference + (borrow << 32));
        }
        Trim();
    }

    // Divides by `divisor` (nonzero) and returns the remainder.
    uint32_t DivideSmall(uint32_t divisor) {
        uint64_t rest = 0;
        for (size_t i = limbs_.size(); i > 0; --i) {
            const uint64_t current = (rest << 32) | limbs_[i - 1];
            limbs_[i - 1] = static_cast<uint32_t>(current / divisor);
            rest = current % divisor;
        }
        Trim();
        return static_cast<uint32_t>(rest);
    }

    std::string Decimal() const {
        if (IsZero()) {
            return "0";
        }
        Natural rest = *this;
        std::string digits;
        while (!rest.IsZero()) {
            uint32_t chunk = rest.DivideSmall(1000000000u);
            for (int i = 0; i < 9; ++i) {
                digits.push_back(static_cast<char>('0' + chunk % 10));
                chunk /= 10;
            }
        }
        while (digits.size() > 1 && digits.back() == '0') {
            digits.pop_back();
        }
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) {
            limbs_.pop_back();
        }
    }

    std::vector<uint32_t> limbs_;
};

// |value| = significand · 2^exponent for a finite nonzero value.
void Decompose(Extended64 value, uint64_t& significand, int& exponent) {
    const int biased = value.SignExponent() & 0x7fff;
    significand = value.Mantissa();
    exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
}

// Rounds n / 2^shift to nearest, a half to even.
Natural ShiftRounded(const Natural& n, int shift) {
    if (shift <= 0) {
        Natural result = n;
        result.ShiftLeft(-shift);
        return result;
    }
    Natural result = n;
    result.ShiftRight(shift);
    const bool half = n.Bit(shift - 1);
    const bool rest = n.AnyBelow(shift - 1);
    const bool odd = n.Bit(shift);
    if (half && (rest || odd)) {
        result.MultiplyAdd(1, 1);
    }
    return result;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A decimal number as its significant digits and the power of ten that scales them:
// value = ±digits · 10^scale, the digits without leading or trailing zeros (none for zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    long long scale = 0;
};

// Reads [sign] digits [. digits] [(e|E) [sign] digits], at least one digit before the exponent;
// nothing for any other text.
std::optional<DecimalNumber> ReadDecimalNumber(std::string_view text) {
    DecimalNumber number;
    size_t i = 0;
    number.negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    bool anyDigit = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        anyDigit = true;
        if (!number.digits.empty() || text[i] != '0') {
            number.digits.push_back(text[i]);
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            anyDigit = true;
            if (!number.digits.empty() || text[i] != '0') {
                number.digits.push_back(text[i]);
            }
            --number.scale;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            ++i;
        }
        if (i == text.size() || !IsDigit(text[i])) {
            return std::nullopt;
        }
        long long exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000000LL); // saturates
        }
        number.scale += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    // Trailing zeros of the digits go into the scale.
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
        ++number.scale;
    }
    return number;
}

// The nearest value to ±whole · 10^scale, scale >= 0.
Extended64 RoundedProduct(bool negative, Natural whole, int scale) {
    whole.MultiplyByPowerOfTen(scale);
    // The top 66 bits and whether any further bit is set: enough for one rounding.
    const int length = whole.BitLength();
    const int low = std::max(length - 66, 0);
    return Extended64::FromScaled(negative, low, whole.Bits(low, length - low),
                                  whole.AnyBelow(low));
}

// The nearest value to ±number / 10^places, places > 0: a quotient of 66 to 68 bits by long
// division, the rest sticky. The numerator is shifted to that size either way: left for few
// digits, right (the dropped bits sticky) for many, since floor(floor(n / 2^k) / d) =
// floor(n / (2^k · d)).
Extended64 RoundedQuotient(bool negative, const Natural& number, int places) {
    Natural divisor(1);
    divisor.MultiplyByPowerOfTen(places);
    const int shift = 66 + divisor.BitLength() - number.BitLength() + 1;
    Natural numerator = number;
    bool droppedAny = false;
    if (shift >= 0) {
        numerator.ShiftLeft(shift);
    } else {
        droppedAny = number.AnyBelow(-shift);
        numerator.ShiftRight(-shift);
    }
    // The leading bits of the numerator below the divisor's length give quotient zeros; the
    // division starts with them as the remainder.
    const int length = numerator.BitLength();
    const int start = std::max(length - divisor.BitLength() + 1, 0);
    Natural rest = numerator;
    rest.ShiftRight(start);
    Wide quotient = 0;
    for (int b = start - 1; b >= 0; --b) {
        rest.MultiplyAdd(2, numerator.Bit(b) ? 1 : 0);
        quotient <<= 1;
        if (rest >= divisor) {
            rest.Subtract(divisor);
            quotient |= 1;
        }
    }
    return Extended64::FromScaled(negative, -shift, quotient, droppedAny || !rest.IsZero());
}

} // namespace

std::string FixedDecimal(Extended64 value, int places) {
    const bool negative = signbit(value);
    if (isnan(value)) {
        return negative ? "-nan" : "nan";
    }
    if (isinf(value)) {
        return negative ? "-inf" : "inf";
    }
    places = std::max(places, 0);
    std::string digits = "0";
    if (value != 0) {
        uint64_t significand = 0;
        int exponent = 0;
        Decompose(value, significand, exponent);
        // value · 10^places = significand · 10^places · 2^exponent, rounded to a whole number.
        Natural scaled(significand);
        scaled.MultiplyByPowerOfTen(places);
        digits = ShiftRounded(scaled, -exponent).Decimal();
    }
    if (places > 0) {
        if (digits.size() <= static_cast<size_t>(places)) {
            digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<size_t>(places), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

bool ParseDecimal(std::string_view text, Extended64& value) {
    const std::optional<DecimalNumber> number = ReadDecimalNumber(text);
    if (!number) {
        return false;
    }
    // 10^(magnitude − 1) <= |value| < 10^magnitude
    const long long magnitude = static_cast<long long>(number->digits.size()) + number->scale;
    if (number->digits.empty() || magnitude < -4960) {
        value = number->negative ? -Extended64() : Extended64();
        return true;
    }
    if (magnitude > 4934) {
        value = number->negative ? -std::numeric_limits<Extended64>::infinity()
                                 : std::numeric_limits<Extended64>::infinity();
        return true;
    }
    Natural whole;
    for (const char c : number->digits) {
        whole.MultiplyAdd(10, static_cast<uint32_t>(c - '0'));
    }
    value = number->scale >= 0
                ? RoundedProduct(number->negative, whole, static_cast<int>(number->scale))
                : RoundedQuotient(number->negative, whole, static_cast<int>(-number->scale));
    return true;
}
