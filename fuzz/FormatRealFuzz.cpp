// Any extended value (every bit pattern of the 10 bytes: NaN, infinities, denormals, and the
// encodings the x87 unit refuses) with a format code w.d: one that the program uses or one near
// it, any code of a bounded range with two or one decimals, or any bit pattern. Besides the
// sanitizers' checks the text must be the value rounded to d decimals (d = 0: the nearest integer,
// halves to even) in a field of at least w (d = 0) or w + d + 2 characters, padded on the left.
//
// Input: byte 0 chooses how the code is made, bytes 1-10 are the value, the rest the code.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "text/Numbers.hpp"

namespace {

constexpr size_t kRealBytes = 10; // sign, exponent and 64-bit mantissa of an x87 extended real

// The codes in use, and codes beside them: a decimal more or less, halves of a decimal that
// round up (1.96 gives ten decimals), negative, zero and wide fields.
constexpr Real kCodes[] = {1.3L,  2.1L,  2.0L,  3.0L,   4.0L,   1.0L,   0.0L,   -0.0L, 0.1L,
                           0.5L,  0.9L,  0.95L, 0.05L,  1.1L,   1.2L,   1.4L,   1.25L, 1.35L,
                           1.96L, 1.94L, 2.2L,  3.1L,   3.3L,   5.0L,   6.0L,   9.9L,  10.0L,
                           -1.0L, -1.3L, -2.1L, 254.9L, 255.0L, 256.0L, 300.5L, 1e9L,  -1e9L};

// A Real from up to 10 bytes of `data` (missing bytes are 0), the padding zero.
Real RealFrom(const uint8_t* data, size_t size) {
    unsigned char bytes[sizeof(Real)] = {};
    std::memcpy(bytes, data, std::min(size, kRealBytes));
    Real value = 0.0L;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

int16_t Int16From(const uint8_t* data, size_t size) {
    const auto low = size > 0 ? data[0] : 0u;
    const auto high = size > 1 ? data[1] : 0u;
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

void Check(bool holds, const char* what, Real value, Real code, const std::string& text) {
    if (!holds) {
        std::fprintf(stderr, "FormatReal(%La, %La) = \"%s\": %s\n", value, code, text.c_str(),
                     what);
        std::abort();
    }
}

bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Real Read(const std::string& number) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtold_l(number.c_str(), nullptr, c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 + kRealBytes) {
        return 0;
    }
    const uint8_t mode = data[0];
    const Real value = RealFrom(data + 1, kRealBytes);
    const uint8_t* rest = data + 1 + kRealBytes;
    const size_t restSize = size - 1 - kRealBytes;

    Real code = 0.0L;
    switch (mode % 4) {
    case 0:
        code = kCodes[(restSize > 0 ? rest[0] : 0u) % std::size(kCodes)];
        break;
    case 1:
        code = Int16From(rest, restSize) / 100.0L; // -327.68 to 327.67
        break;
    case 2:
        code = Int16From(rest, restSize) / 10.0L; // -3276.8 to 3276.7
        break;
    default:
        code = RealFrom(rest, restSize);
        break;
    }

    const std::string text = text::FormatReal(value, code);

    // The field: w is the integer part of the code, d its first decimal rounded.
    Real w = 0.0L;
    Real d = 0.0L;
    if (std::isfinite(code)) {
        w = std::trunc(code);
        d = std::rint((code - w) * 10.0L);
    }
    const Real field = std::min(d < 1.0L ? w : w + d + 2.0L, 255.0L);
    const size_t blanks = text.find_first_not_of(' ');
    Check(blanks != std::string::npos, "no text", value, code, text);
    const std::string body = text.substr(blanks);
    Check(static_cast<Real>(text.size()) >= field, "field too narrow", value, code, text);
    Check(blanks == 0 || static_cast<Real>(text.size()) == field, "padded too wide", value, code,
          text);

    if (std::isnan(value)) {
        Check(body == "NAN", "NaN written otherwise", value, code, text);
        return 0;
    }
    if (std::isinf(value)) {
        Check(body == (value < 0 ? "-INF" : "INF"), "infinity written otherwise", value, code,
              text);
        return 0;
    }
    const bool minus = body[0] == '-';
    const std::string digits = minus ? body.substr(1) : body;

    if (d < 1.0L) {
        Check(AllDigits(digits), "not an integer", value, code, text);
        Check(digits.size() == 1 || digits[0] != '0', "leading zero", value, code, text);
        Check(body != "-0", "negative zero", value, code, text);
        Check(Read(body) == std::rint(value), "not the nearest integer", value, code, text);
        return 0;
    }

    const auto decimals = static_cast<size_t>(d);
    const size_t point = digits.find('.');
    Check(point != std::string::npos && point > 0, "no point after the integer part", value, code,
          text);
    const std::string whole = digits.substr(0, point);
    const std::string fraction = digits.substr(point + 1);
    Check(AllDigits(whole) && (whole.size() == 1 || whole[0] != '0'), "bad integer part", value,
          code, text);
    Check(fraction.size() == decimals && AllDigits(fraction), "wrong number of decimals", value,
          code, text);
    Check(minus == (value < 0.0L), "wrong sign", value, code, text);
    // Within half a unit of the last decimal, allowing for the rounding of the text read back.
    const Real read = Read(body);
    const Real tolerance =
        0.5L * std::pow(10.0L, -static_cast<Real>(decimals)) * (1.0L + 0x1p-50L) +
        (std::fabs(value) + 1.0L) * 0x1p-62L;
    Check(std::fabs(read - value) <= tolerance, "not rounded to the decimals", value, code, text);
    return 0;
}
