#pragma once
// Extended64: a binary real with a 64-bit mantissa (explicit leading bit) and a 15-bit exponent,
// the x87 extended format, in integer arithmetic. Every operation gives the exact result rounded
// once to the nearest value, a half to the even one, as the x87 unit does with its precision set
// to 64 bits: sums, differences, products, quotients and square roots, the conversions from and to
// long double, double and integers, and trunc, floor, ceil, rint, llrint, fmod and frexp.
// Subnormals, infinities, NaN and signed zeros behave as on the x87 unit, except that a NaN
// result carries no payload of its operands beyond which one it was.
//
// The program's reals need that precision wherever long double has another one (WebAssembly's is
// IEEE binary128, 113 bits). Rounding a binary128 result to 64 bits would round twice and miss
// in rare cases; here the significands are whole numbers in unsigned __int128, so each operation
// rounds once. Decimal text in and out (exactly rounded) is in Extended64Text.hpp.

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

class Extended64 {
public:
    __extension__ using Wide = unsigned __int128;

    constexpr Extended64() = default; // +0

    // Exact for every long double of 64 mantissa bits or fewer; a wider one is rounded once.
    constexpr Extended64(long double x) { *this = FromLongDouble(x); }
    constexpr Extended64(double x) { *this = FromLongDouble(static_cast<long double>(x)); }
    template <std::integral I> constexpr Extended64(I n) {
        if constexpr (std::is_signed_v<I>) {
            const bool negative = n < 0;
            const uint64_t magnitude =
                negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
            *this = Round(negative, 0, magnitude, false);
        } else {
            *this = Round(false, 0, static_cast<uint64_t>(n), false);
        }
    }

    // The raw fields: the mantissa with its leading bit, and sign (bit 15) with the exponent
    // biased by 16383, as the x87 unit stores them in memory.
    static constexpr Extended64 FromBits(uint64_t mantissa, uint16_t signExponent) {
        Extended64 x;
        x.mantissa_ = mantissa;
        x.signExponent_ = signExponent;
        return x;
    }
    // (−1)^negative · significand · 2^exponent, a little more if `sticky` (nonzero bits lie below
    // the significand), rounded once: for conversions that produce more bits than the format holds.
    static constexpr Extended64 FromScaled(bool negative, int32_t exponent, Wide significand,
                                           bool sticky) {
        return Round(negative, exponent, significand, sticky);
    }
    constexpr uint64_t Mantissa() const { return mantissa_; }
    constexpr uint16_t SignExponent() const { return signExponent_; }

    constexpr explicit operator long double() const { return ToLongDouble(); }
    constexpr explicit operator double() const { return ToDouble(); }
    // Truncation toward zero. Outside the target's range (and for NaN) the result is the
    // smallest value of a signed type, as the x87 unit's store gives it, and 0 for unsigned ones.
    template <std::integral I> constexpr explicit operator I() const {
        const TruncatedInteger t = Truncated();
        if constexpr (std::is_signed_v<I>) {
            constexpr uint64_t limit =
                static_cast<uint64_t>(std::numeric_limits<I>::max()); // 2^k - 1
            if (!t.valid || t.magnitude > limit + (t.negative ? 1 : 0)) {
                return std::numeric_limits<I>::min();
            }
            if (t.magnitude == 0) {
                return 0;
            }
            return t.negative ? static_cast<I>(-static_cast<int64_t>(t.magnitude - 1) - 1)
                              : static_cast<I>(t.magnitude);
        } else {
            if (!t.valid || (t.negative && t.magnitude != 0) ||
                t.magnitude > static_cast<uint64_t>(std::numeric_limits<I>::max())) {
                return 0;
            }
            return static_cast<I>(t.magnitude);
        }
    }

    constexpr Extended64 operator-() const {
        return FromBits(mantissa_, static_cast<uint16_t>(signExponent_ ^ SignBit));
    }
    constexpr Extended64 operator+() const { return *this; }

    friend constexpr Extended64 operator+(Extended64 a, Extended64 b) { return Add(a, b, false); }
    friend constexpr Extended64 operator-(Extended64 a, Extended64 b) { return Add(a, b, true); }
    friend constexpr Extended64 operator*(Extended64 a, Extended64 b) { return Multiply(a, b); }
    friend constexpr Extended64 operator/(Extended64 a, Extended64 b) { return Divide(a, b); }
    constexpr Extended64& operator+=(Extended64 b) { return *this = *this + b; }
    constexpr Extended64& operator-=(Extended64 b) { return *this = *this - b; }
    constexpr Extended64& operator*=(Extended64 b) { return *this = *this * b; }
    constexpr Extended64& operator/=(Extended64 b) { return *this = *this / b; }

    // NaN is unordered: every comparison with it is false except !=.
    friend constexpr bool operator==(Extended64 a, Extended64 b) {
        return Compare(a, b) == std::partial_ordering::equivalent;
    }
    friend constexpr std::partial_ordering operator<=>(Extended64 a, Extended64 b) {
        return Compare(a, b);
    }

    friend constexpr bool isnan(Extended64 x) { return x.IsNaN(); }
    friend constexpr bool isinf(Extended64 x) {
        return x.Exponent() == MaxExponent && x.mantissa_ == LeadingBit;
    }
    friend constexpr bool isfinite(Extended64 x) { return x.IsFinite(); }
    friend constexpr bool signbit(Extended64 x) { return x.Negative(); }
    friend constexpr Extended64 fabs(Extended64 x) {
        return FromBits(x.mantissa_, static_cast<uint16_t>(x.signExponent_ & ~SignBit));
    }
    friend constexpr Extended64 copysign(Extended64 x, Extended64 sign) {
        return x.Negative() == sign.Negative() ? x : -x;
    }

    friend constexpr Extended64 sqrt(Extended64 x) { return SquareRoot(x); }
    // The exact remainder x − n·y with n = trunc(x / y); it has the sign of x.
    friend constexpr Extended64 fmod(Extended64 x, Extended64 y) { return Remainder(x, y); }
    // x = m · 2^exponent with 0.5 <= |m| < 1 (m = x and exponent 0 for zero, infinity and NaN).
    friend constexpr Extended64 frexp(Extended64 x, int* exponent) { return Fraction(x, exponent); }
    friend constexpr Extended64 ldexp(Extended64 x, int exponent) { return Scaled(x, exponent); }

    // Whole values: toward zero, down, up, to nearest (a half to even).
    friend constexpr Extended64 trunc(Extended64 x) { return Integral(x, Direction::TowardZero); }
    friend constexpr Extended64 floor(Extended64 x) { return Integral(x, Direction::Down); }
    friend constexpr Extended64 ceil(Extended64 x) { return Integral(x, Direction::Up); }
    friend constexpr Extended64 rint(Extended64 x) { return Integral(x, Direction::Nearest); }
    friend constexpr Extended64 nearbyint(Extended64 x) { return rint(x); }
    // The nearest integer (a half to even); NaN and values outside the range of long long give
    // the smallest long long, as the x87 unit's integer store does.
    friend constexpr long long llrint(Extended64 x) {
        return static_cast<long long>(Integral(x, Direction::Nearest));
    }

private:
    static constexpr uint16_t SignBit = 0x8000;
    static constexpr int32_t Bias = 16383;
    static constexpr int32_t MaxExponent = 0x7fff; // infinities and NaN
    static constexpr uint64_t LeadingBit = uint64_t{1} << 63;
    static constexpr uint64_t QuietBit = uint64_t{1} << 62;
    // The exponent of the lowest mantissa bit of a subnormal (2^-16445).
    static constexpr int32_t SubnormalUnit = 1 - Bias - 63;

    enum class Direction { TowardZero, Down, Up, Nearest };

    // A finite nonzero value as |x| = significand · 2^exponent with the significand's bit 63 set.
    struct Unpacked {
        uint64_t significand;
        int32_t exponent;
    };
    struct TruncatedInteger {
        bool valid;
        bool negative;
        uint64_t magnitude;
    };

    uint64_t mantissa_ = 0;
    uint16_t signExponent_ = 0;

    constexpr int32_t Exponent() const { return signExponent_ & 0x7fff; }
    constexpr bool Negative() const { return (signExponent_ & SignBit) != 0; }
    constexpr bool IsNaN() const { return Exponent() == MaxExponent && mantissa_ != LeadingBit; }
    constexpr bool IsFinite() const { return Exponent() != MaxExponent; }
    constexpr bool IsZero() const { return Exponent() == 0 && mantissa_ == 0; }

    static constexpr uint16_t SignField(bool negative) { return negative ? SignBit : 0; }
    static constexpr Extended64 Zero(bool negative) { return FromBits(0, SignField(negative)); }
    static constexpr Extended64 Infinity(bool negative) {
        return FromBits(LeadingBit, static_cast<uint16_t>(SignField(negative) | MaxExponent));
    }
    // The x87 unit's answer to an invalid operation (0/0, ∞ − ∞, √−1): the negative quiet NaN.
    static constexpr Extended64 DefaultNaN() {
        return FromBits(LeadingBit | QuietBit, static_cast<uint16_t>(SignBit | MaxExponent));
    }
    // A NaN operand comes through quiet; of two, the one with the larger mantissa.
    static constexpr Extended64 PropagateNaN(Extended64 a, Extended64 b) {
        Extended64 chosen = a;
        if (!a.IsNaN() || (b.IsNaN() && b.mantissa_ > a.mantissa_)) {
            chosen = b;
        }
        chosen.mantissa_ |= QuietBit;
        return chosen;
    }

    static constexpr int BitLength(Wide value) {
        const uint64_t high = static_cast<uint64_t>(value >> 64);
        if (high != 0) {
            return 128 - std::countl_zero(high);
        }
        return 64 - std::countl_zero(static_cast<uint64_t>(value));
    }

    constexpr Unpacked Unpack() const {
        if (Exponent() != 0) {
            return {mantissa_, Exponent() - Bias - 63};
        }
        const int shift = std::countl_zero(mantissa_); // a subnormal: normalise it
        return {mantissa_ << shift, SubnormalUnit - shift};
    }

    // value >> shift rounded to nearest, a half to even; `sticky` says that nonzero bits lie
    // below `value` itself.
    static constexpr Wide ShiftRounded(Wide value, int shift, bool sticky) {
        if (shift <= 0) {
            return value << -shift; // callers keep this within 128 bits
        }
        if (shift > 128) {
            return 0; // below half of the unit
        }
        const Wide kept = shift == 128 ? 0 : value >> shift;
        const Wide dropped = shift == 128 ? value : value & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        const bool up = dropped > half || (dropped == half && (sticky || (kept & 1) != 0));
        return kept + (up ? 1 : 0);
    }

    // The value (−1)^negative · significand · 2^exponent, plus a little more if `sticky`,
    // rounded once to the format: normal, subnormal, zero or infinity.
    static constexpr Extended64 Round(bool negative, int32_t exponent, Wide significand,
                                      bool sticky) {
        if (significand == 0) {
            return Zero(negative);
        }
        const int length = BitLength(significand);
        const int32_t leading = exponent + length - 1; // exponent of the leading bit
        int32_t biased = leading + Bias;
        const int shift =
            biased >= 1
                ? length - 64
                : static_cast<int>(SubnormalUnit - exponent > 200 ? 200 : SubnormalUnit - exponent);
        Wide rounded = ShiftRounded(significand, shift, sticky);
        if (biased >= 1) {
            if (rounded >> 64 != 0) { // rounded up to the next power of two
                rounded >>= 1;
                ++biased;
            }
        } else {
            biased = (rounded >> 63) != 0 ? 1 : 0; // a carry into bit 63 makes it normal
        }
        if (biased >= MaxExponent) {
            return Infinity(negative);
        }
        return FromBits(static_cast<uint64_t>(rounded),
                        static_cast<uint16_t>(SignField(negative) | biased));
    }

    static constexpr Extended64 Add(Extended64 a, Extended64 b, bool subtract) {
        if (subtract) {
            b = -b;
        }
        if (a.IsNaN() || b.IsNaN()) {
            return PropagateNaN(a, b);
        }
        if (!a.IsFinite() || !b.IsFinite()) {
            if (!a.IsFinite() && !b.IsFinite() && a.Negative() != b.Negative()) {
                return DefaultNaN(); // ∞ − ∞
            }
            return a.IsFinite() ? b : a;
        }
        if (a.IsZero() || b.IsZero()) {
            if (a.IsZero() && b.IsZero()) {
                return Zero(a.Negative() && b.Negative()); // −0 only for −0 + −0
            }
            return a.IsZero() ? b : a;
        }
        Unpacked x = a.Unpack();
        Unpacked y = b.Unpack();
        bool xNegative = a.Negative();
        bool yNegative = b.Negative();
        if (x.exponent < y.exponent ||
            (x.exponent == y.exponent && x.significand < y.significand)) {
            std::swap(x, y);
            std::swap(xNegative, yNegative);
        }
        // 62 guard bits; what drops off the smaller operand is kept as one sticky low bit, which
        // leaves the rounding, 60 bits higher up, as that of the exact sum.
        const Wide big = Wide{x.significand} << 62;
        Wide small = Wide{y.significand} << 62;
        const int distance = x.exponent - y.exponent;
        if (distance >= 127) {
            small = 1;
        } else if (distance > 0) {
            const bool lost = (small & ((Wide{1} << distance) - 1)) != 0;
            small = (small >> distance) | (lost ? 1 : 0);
        }
        const Wide sum = xNegative == yNegative ? big + small : big - small;
        if (sum == 0) {
            return Zero(false); // x − x is +0 when rounding to nearest
        }
        return Round(xNegative, x.exponent - 62, sum, false);
    }

    static constexpr Extended64 Multiply(Extended64 a, Extended64 b) {
        const bool negative = a.Negative() != b.Negative();
        if (a.IsNaN() || b.IsNaN()) {
            return PropagateNaN(a, b);
        }
        if (!a.IsFinite() || !b.IsFinite()) {
            if (a.IsZero() || b.IsZero()) {
                return DefaultNaN(); // 0 · ∞
            }
            return Infinity(negative);
        }
        if (a.IsZero() || b.IsZero()) {
            return Zero(negative);
        }
        const Unpacked x = a.Unpack();
        const Unpacked y = b.Unpack();
        return Round(negative, x.exponent + y.exponent, Wide{x.significand} * y.significand, false);
    }

    static constexpr Extended64 Divide(Extended64 a, Extended64 b) {
        const bool negative = a.Negative() != b.Negative();
        if (a.IsNaN() || b.IsNaN()) {
            return PropagateNaN(a, b);
        }
        if (!a.IsFinite()) {
            return b.IsFinite() ? Infinity(negative) : DefaultNaN();
        }
        if (!b.IsFinite()) {
            return Zero(negative);
        }
        if (b.IsZero()) {
            return a.IsZero() ? DefaultNaN() : Infinity(negative);
        }
        if (a.IsZero()) {
            return Zero(negative);
        }
        const Unpacked x = a.Unpack();
        const Unpacked y = b.Unpack();
        // 65 or 66 quotient bits, then two more from the remainder, and whether anything is left.
        const Wide numerator = Wide{x.significand} << 64;
        const Wide quotient = numerator / y.significand;
        const Wide remainder = (numerator % y.significand) << 2;
        const Wide extra = remainder / y.significand;
        const bool sticky = remainder % y.significand != 0;
        return Round(negative, x.exponent - y.exponent - 66, (quotient << 2) | extra, sticky);
    }

    // The largest s with s² <= n, bit by bit.
    static constexpr uint64_t IntegerRoot(Wide n, Wide& remainder) {
        Wide root = 0;
        Wide rest = n;
        for (int bit = 63; bit >= 0; --bit) {
            const Wide trial = (root << (bit + 1)) + (Wide{1} << (2 * bit)); // (r + 2^bit)² − r²
            if (rest >= trial) {
                rest -= trial;
                root |= Wide{1} << bit;
            }
        }
        remainder = rest;
        return static_cast<uint64_t>(root);
    }

    static constexpr Extended64 SquareRoot(Extended64 x) {
        if (x.IsNaN()) {
            return PropagateNaN(x, x);
        }
        if (x.IsZero()) {
            return x; // √−0 is −0
        }
        if (x.Negative()) {
            return DefaultNaN();
        }
        if (!x.IsFinite()) {
            return x;
        }
        const Unpacked u = x.Unpack();
        // n = significand · 2^k with an even exponent left over and 128 bits at most.
        const int k = (u.exponent & 1) == 0 ? 64 : 63;
        Wide remainder = 0;
        const uint64_t root = IntegerRoot(Wide{u.significand} << k, remainder);
        // √n lies at or above root + ½ exactly when the remainder exceeds the root (an exact
        // half cannot occur); the rounding bit and a sticky bit say so.
        const Wide twice = (Wide{root} << 1) | (remainder > root ? 1 : 0);
        return Round(false, (u.exponent - k) / 2 - 1, twice, remainder != 0);
    }

    static constexpr std::partial_ordering Compare(Extended64 a, Extended64 b) {
        if (a.IsNaN() || b.IsNaN()) {
            return std::partial_ordering::unordered;
        }
        if (a.IsZero() && b.IsZero()) {
            return std::partial_ordering::equivalent;
        }
        if (a.Negative() != b.Negative()) {
            return a.Negative() ? std::partial_ordering::less : std::partial_ordering::greater;
        }
        // Same sign: the fields order the magnitudes (infinity above everything finite).
        const auto magnitude = [](Extended64 v) {
            return (Wide{static_cast<uint16_t>(v.signExponent_ & 0x7fff)} << 64) | v.mantissa_;
        };
        const Wide ma = magnitude(a);
        const Wide mb = magnitude(b);
        if (ma == mb) {
            return std::partial_ordering::equivalent;
        }
        return (ma < mb) != a.Negative() ? std::partial_ordering::less
                                         : std::partial_ordering::greater;
    }

    // The whole part of a finite value, cut toward zero, if it fits 64 bits.
    constexpr TruncatedInteger Truncated() const {
        if (!IsFinite()) {
            return {false, Negative(), 0};
        }
        if (IsZero() || Exponent() == 0) {
            return {true, Negative(), 0};
        }
        const int32_t leading = Exponent() - Bias;
        if (leading < 0) {
            return {true, Negative(), 0};
        }
        if (leading > 63) {
            return {false, Negative(), 0};
        }
        return {true, Negative(), mantissa_ >> (63 - leading)};
    }

    static constexpr Extended64 Integral(Extended64 x, Direction direction) {
        if (!x.IsFinite() || x.IsZero()) {
            return x;
        }
        const int32_t leading = x.Exponent() - Bias;
        if (leading >= 63) {
            return x; // already whole
        }
        const Unpacked u = x.Unpack();
        const int dropped = -u.exponent; // fraction bits, 1 to 64 and beyond for tiny values
        const Wide significand = u.significand;
        Wide whole = dropped >= 128 ? 0 : significand >> dropped;
        const Wide fraction = dropped >= 128 ? significand : significand - (whole << dropped);
        if (fraction != 0) {
            bool up = false;
            switch (direction) {
            case Direction::TowardZero:
                break;
            case Direction::Down:
                up = x.Negative();
                break;
            case Direction::Up:
                up = !x.Negative();
                break;
            case Direction::Nearest: {
                const bool beyondHalf =
                    dropped > 127 ? false : fraction > (Wide{1} << (dropped - 1));
                const bool atHalf = dropped > 127 ? false : fraction == (Wide{1} << (dropped - 1));
                up = beyondHalf || (atHalf && (whole & 1) != 0);
                break;
            }
            }
            whole += up ? 1 : 0;
        }
        if (whole == 0) {
            return Zero(x.Negative()); // a zero result keeps the sign
        }
        return Round(x.Negative(), 0, whole, false);
    }

    static constexpr Extended64 Remainder(Extended64 x, Extended64 y) {
        if (x.IsNaN() || y.IsNaN()) {
            return PropagateNaN(x, y);
        }
        if (!x.IsFinite() || y.IsZero()) {
            return DefaultNaN();
        }
        if (!y.IsFinite() || x.IsZero()) {
            return x;
        }
        const Unpacked a = x.Unpack();
        const Unpacked b = y.Unpack();
        if (a.exponent < b.exponent ||
            (a.exponent == b.exponent && a.significand < b.significand)) {
            return x; // |x| < |y|
        }
        // Long division on the significands, up to 63 exponent steps at a time; only the
        // remainder is kept, so nothing is rounded.
        Wide rest = Wide{a.significand} % b.significand;
        int32_t steps = a.exponent - b.exponent;
        while (steps > 0) {
            const int chunk = steps > 63 ? 63 : steps;
            rest = (rest << chunk) % b.significand;
            steps -= chunk;
        }
        if (rest == 0) {
            return Zero(x.Negative());
        }
        return Round(x.Negative(), b.exponent, rest, false); // exact: fits the format
    }

    static constexpr Extended64 Fraction(Extended64 x, int* exponent) {
        if (!x.IsFinite() || x.IsZero()) {
            *exponent = 0;
            return x;
        }
        const Unpacked u = x.Unpack();
        *exponent = u.exponent + 64;
        return Round(x.Negative(), -64, u.significand, false);
    }

    static constexpr Extended64 Scaled(Extended64 x, int exponent) {
        if (!x.IsFinite() || x.IsZero()) {
            return x;
        }
        const Unpacked u = x.Unpack();
        constexpr int Limit = 40000; // beyond every overflow and underflow
        const int32_t step = exponent > Limit ? Limit : (exponent < -Limit ? -Limit : exponent);
        return Round(x.Negative(), u.exponent + step, u.significand, false);
    }

    // From a long double. The x87 format is copied and IEEE binary128 decoded (either way
    // exactly, or rounded once for a binary128 of more than 64 significant bits); any other
    // format is scaled into [2^63, 2^64) by exact powers of two and its whole part taken, with
    // two more bits and a sticky bit from the fraction, so that it too is rounded once.
    static constexpr Extended64 FromLongDouble(long double x) {
        constexpr int Digits = std::numeric_limits<long double>::digits;
        if constexpr (Digits == 64) {
            if (!std::is_constant_evaluated()) {
                uint64_t mantissa = 0;
                uint16_t signExponent = 0;
                std::memcpy(&mantissa, &x, sizeof mantissa);
                std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8,
                            sizeof signExponent);
                return FromBits(mantissa, signExponent);
            }
        } else if constexpr (Digits == 113) {
            const Wide bits = __builtin_bit_cast(Wide, x);
            const bool negative = (bits >> 127) != 0;
            const int32_t biased = static_cast<int32_t>(bits >> 112) & 0x7fff;
            const Wide fraction = bits & ((Wide{1} << 112) - 1);
            if (biased == MaxExponent) {
                if (fraction == 0) {
                    return Infinity(negative);
                }
                const uint64_t payload = static_cast<uint64_t>(fraction >> 49); // top 63 bits
                return FromBits(LeadingBit | QuietBit | payload,
                                static_cast<uint16_t>(SignField(negative) | MaxExponent));
            }
            if (biased == 0) {
                return Round(negative, 1 - Bias - 112, fraction, false);
            }
            return Round(negative, biased - Bias - 112, fraction | (Wide{1} << 112), false);
        }
        const bool negative = __builtin_copysignl(1.0L, x) < 0.0L;
        if (x != x) {
            return FromBits(LeadingBit | QuietBit,
                            static_cast<uint16_t>(SignField(negative) | MaxExponent));
        }
        if (x == 0.0L) {
            return Zero(negative);
        }
        long double a = negative ? -x : x;
        if (a > std::numeric_limits<long double>::max()) {
            return Infinity(negative);
        }
        int32_t exponent = 0; // |x| = a · 2^exponent
        constexpr int Steps[] = {8192, 1024, 128, 16, 1};
        for (const int step : Steps) {
            const long double up = PowerOfTwo(step);
            while (a * up < 0x1p64L) {
                a *= up;
                exponent -= step;
            }
            while (a / up >= 0x1p63L) {
                a /= up;
                exponent += step;
            }
        }
        const uint64_t whole = static_cast<uint64_t>(a);
        const long double quarters = (a - static_cast<long double>(whole)) * 4.0L;
        const uint64_t extra = static_cast<uint64_t>(quarters);
        const bool sticky = quarters != static_cast<long double>(extra);
        return Round(negative, exponent - 2, (Wide{whole} << 2) | extra, sticky);
    }

    // 2^n for 0 <= n <= 8192, by squaring.
    static constexpr long double PowerOfTwo(int n) {
        long double result = 1.0L;
        long double base = 2.0L;
        while (n > 0) {
            if ((n & 1) != 0) {
                result *= base;
            }
            n >>= 1;
            if (n > 0) {
                base *= base;
            }
        }
        return result;
    }

    constexpr long double ToLongDouble() const {
        constexpr int Digits = std::numeric_limits<long double>::digits;
        if constexpr (Digits == 64) {
            if (!std::is_constant_evaluated()) {
                long double x = 0.0L;
                std::memcpy(&x, &mantissa_, sizeof mantissa_);
                std::memcpy(reinterpret_cast<char*>(&x) + 8, &signExponent_, sizeof signExponent_);
                return x;
            }
        } else if constexpr (Digits == 113) {
            // Same exponent range and bias; the 63 bits after the leading one go to the top of
            // the 112-bit fraction. A subnormal here is a normal or subnormal binary128.
            const Wide sign = Negative() ? Wide{1} << 127 : 0;
            Wide bits = sign;
            if (Exponent() == MaxExponent) {
                bits |= (Wide{MaxExponent} << 112) | (Wide{mantissa_ & ~LeadingBit} << 49);
            } else if (!IsZero()) {
                const Unpacked u = Unpack();
                const int32_t biased = u.exponent + 63 + Bias;
                const Wide fraction = Wide{u.significand & ~LeadingBit} << 49;
                if (biased >= 1) {
                    bits |= (Wide{static_cast<uint32_t>(biased)} << 112) | fraction;
                } else {
                    bits |= (Wide{u.significand} << 49) >> (1 - biased);
                }
            }
            return __builtin_bit_cast(long double, bits);
        }
        const long double sign = Negative() ? -1.0L : 1.0L;
        if (IsNaN()) {
            return __builtin_copysignl(__builtin_nanl(""), sign);
        }
        if (!IsFinite()) {
            return sign * __builtin_huge_vall();
        }
        if (IsZero()) {
            return sign * 0.0L;
        }
        // Every value of this format is exact in a long double at least as wide; the scaling
        // toward it passes only through exact values.
        const Unpacked u = Unpack();
        long double a = static_cast<long double>(u.significand);
        int32_t exponent = u.exponent;
        while (exponent > 0) {
            const int step = exponent > 1024 ? 1024 : exponent;
            a *= PowerOfTwo(step);
            exponent -= step;
        }
        while (exponent < 0) {
            const int step = -exponent > 1024 ? 1024 : -exponent;
            a /= PowerOfTwo(step);
            exponent += step;
        }
        return sign * a;
    }

    // Rounded once to double: 53 bits, or fewer in double's subnormal range.
    constexpr double ToDouble() const {
        const uint64_t sign = Negative() ? uint64_t{1} << 63 : 0;
        uint64_t bits = 0;
        if (IsNaN()) {
            bits = sign | 0x7ff8000000000000u | ((mantissa_ & ~(LeadingBit | QuietBit)) >> 11);
        } else if (!IsFinite()) {
            bits = sign | 0x7ff0000000000000u;
        } else if (IsZero()) {
            bits = sign;
        } else {
            const Unpacked u = Unpack();
            const int32_t leading = u.exponent + 63;
            int32_t biased = leading + 1023;
            const int shift = biased >= 1 ? 11 : (11 + 1 - biased > 100 ? 100 : 11 + 1 - biased);
            Wide rounded = ShiftRounded(u.significand, shift, false);
            if (biased >= 1) {
                if (rounded >> 53 != 0) {
                    rounded >>= 1;
                    ++biased;
                }
                bits = biased >= 0x7ff
                           ? sign | 0x7ff0000000000000u
                           : sign | (uint64_t(biased) << 52) |
                                 (static_cast<uint64_t>(rounded) & ((uint64_t{1} << 52) - 1));
            } else {
                bits = sign | static_cast<uint64_t>(rounded); // a carry makes it normal by itself
            }
        }
        return __builtin_bit_cast(double, bits);
    }
};

template <> class std::numeric_limits<Extended64> {
public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr std::float_denorm_style has_denorm = std::denorm_present;
    static constexpr bool has_denorm_loss = false;
    static constexpr std::float_round_style round_style = std::round_to_nearest;
    static constexpr bool is_iec559 = true;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = false;

    static constexpr Extended64 min() noexcept { return Extended64::FromBits(1ull << 63, 1); }
    static constexpr Extended64 max() noexcept { return Extended64::FromBits(~0ull, 0x7ffe); }
    static constexpr Extended64 lowest() noexcept { return -max(); }
    static constexpr Extended64 epsilon() noexcept {
        return Extended64::FromBits(1ull << 63, 16383 - 63);
    }
    static constexpr Extended64 round_error() noexcept {
        return Extended64::FromBits(1ull << 63, 16383 - 1);
    }
    static constexpr Extended64 infinity() noexcept {
        return Extended64::FromBits(1ull << 63, 0x7fff);
    }
    static constexpr Extended64 quiet_NaN() noexcept {
        return Extended64::FromBits(3ull << 62, 0x7fff);
    }
    static constexpr Extended64 signaling_NaN() noexcept {
        return Extended64::FromBits((1ull << 63) | 1, 0x7fff);
    }
    static constexpr Extended64 denorm_min() noexcept { return Extended64::FromBits(1, 0); }
};
