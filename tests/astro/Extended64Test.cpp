// Extended64 must give, bit for bit, what the x87 unit gives for long double: the same rounding
// of every operation (halfway cases, carries, cancellation, subnormals, overflow), the same
// infinities, signed zeros and integer conversions, and NaN where the unit gives NaN. The native
// long double of this machine is the reference.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Extended64.hpp"

static_assert(std::numeric_limits<long double>::digits == 64, "the reference is x87 long double");

namespace {

uint64_t MantissaOf(long double x) {
    uint64_t m = 0;
    std::memcpy(&m, &x, sizeof m);
    return m;
}

uint16_t SignExponentOf(long double x) {
    uint16_t se = 0;
    std::memcpy(&se, reinterpret_cast<const char*>(&x) + 8, sizeof se);
    return se;
}

Extended64 Soft(long double x) {
    return Extended64::FromBits(MantissaOf(x), SignExponentOf(x));
}

std::string Describe(long double x) {
    std::ostringstream out;
    out << std::hexfloat << x << " [" << std::hex << SignExponentOf(x) << ':' << MantissaOf(x)
        << ']';
    return out.str();
}

std::string Describe(Extended64 x) {
    std::ostringstream out;
    out << std::hexfloat << static_cast<long double>(x) << " [" << std::hex << x.SignExponent()
        << ':' << x.Mantissa() << ']';
    return out.str();
}

// Equal bits; NaN only needs to be NaN on both sides.
::testing::AssertionResult SameValue(Extended64 soft, long double native) {
    if (std::isnan(native) && isnan(soft)) {
        return ::testing::AssertionSuccess();
    }
    if (soft.Mantissa() == MantissaOf(native) && soft.SignExponent() == SignExponentOf(native)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "soft " << Describe(soft) << ", native " << Describe(native);
}

// The operations compared, each once on the soft and once on the native type.
enum class Op { Add, Sub, Mul, Div, Fmod };

long double Native(Op op, long double a, long double b) {
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Sub:
        return a - b;
    case Op::Mul:
        return a * b;
    case Op::Div:
        return a / b;
    case Op::Fmod:
        return std::fmod(a, b);
    }
    return 0.0L;
}

Extended64 SoftOp(Op op, Extended64 a, Extended64 b) {
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Sub:
        return a - b;
    case Op::Mul:
        return a * b;
    case Op::Div:
        return a / b;
    case Op::Fmod:
        return fmod(a, b);
    }
    return {};
}

const char* Name(Op op) {
    constexpr const char* Names[] = {"+", "-", "*", "/", "fmod"};
    return Names[static_cast<int>(op)];
}

constexpr Op AllOps[] = {Op::Add, Op::Sub, Op::Mul, Op::Div, Op::Fmod};

// Compares everything one operand gives alone: conversions, whole values, square root,
// comparisons with zero.
void CheckUnary(long double a) {
    const Extended64 s = Soft(a);
    SCOPED_TRACE(Describe(a));
    EXPECT_TRUE(SameValue(sqrt(s), std::sqrt(a))) << "sqrt";
    EXPECT_TRUE(SameValue(trunc(s), std::trunc(a))) << "trunc";
    EXPECT_TRUE(SameValue(floor(s), std::floor(a))) << "floor";
    EXPECT_TRUE(SameValue(ceil(s), std::ceil(a))) << "ceil";
    EXPECT_TRUE(SameValue(rint(s), std::rint(a))) << "rint";
    EXPECT_TRUE(SameValue(fabs(s), std::fabs(a))) << "fabs";
    EXPECT_TRUE(SameValue(-s, -a)) << "negation";
    EXPECT_EQ(llrint(s), std::llrint(a)) << "llrint";
    EXPECT_EQ(isfinite(s), std::isfinite(a));
    EXPECT_EQ(isnan(s), std::isnan(a));
    EXPECT_EQ(isinf(s), std::isinf(a));
    EXPECT_EQ(signbit(s), std::signbit(a));
    const double d = static_cast<double>(a);
    const double softD = static_cast<double>(s);
    if (!std::isnan(d)) {
        EXPECT_EQ(std::memcmp(&d, &softD, sizeof d), 0) << "to double " << d << " " << softD;
    }
    EXPECT_TRUE(SameValue(Extended64(d), static_cast<long double>(d))) << "from double";
    if (std::isfinite(a) && std::fabs(a) < 0x1p63L) {
        EXPECT_EQ(static_cast<int64_t>(s), static_cast<int64_t>(a)) << "to int64";
        if (std::fabs(a) < 0x1p31L) {
            EXPECT_EQ(static_cast<int32_t>(s), static_cast<int32_t>(a)) << "to int32";
        }
    }
    int softExponent = 0;
    int nativeExponent = 0;
    EXPECT_TRUE(SameValue(frexp(s, &softExponent), std::frexp(a, &nativeExponent))) << "frexp";
    if (std::isfinite(a)) {
        EXPECT_EQ(softExponent, nativeExponent);
    }
    EXPECT_TRUE(SameValue(Extended64(static_cast<long double>(s)), a)) << "round trip";
}

void CheckBinary(long double a, long double b) {
    const Extended64 sa = Soft(a);
    const Extended64 sb = Soft(b);
    for (const Op op : AllOps) {
        EXPECT_TRUE(SameValue(SoftOp(op, sa, sb), Native(op, a, b)))
            << Describe(a) << ' ' << Name(op) << ' ' << Describe(b);
    }
    EXPECT_EQ(sa == sb, a == b) << Describe(a) << " == " << Describe(b);
    EXPECT_EQ(sa < sb, a < b) << Describe(a) << " < " << Describe(b);
    EXPECT_EQ(sa <= sb, a <= b) << Describe(a) << " <= " << Describe(b);
    EXPECT_EQ(sa > sb, a > b) << Describe(a) << " > " << Describe(b);
    EXPECT_EQ(sa != sb, a != b) << Describe(a) << " != " << Describe(b);
}

constexpr long double Inf = std::numeric_limits<long double>::infinity();
constexpr long double Max = std::numeric_limits<long double>::max();
constexpr long double MinNormal = std::numeric_limits<long double>::min();
constexpr long double Tiny = std::numeric_limits<long double>::denorm_min();
constexpr long double Eps = std::numeric_limits<long double>::epsilon();

// Operands where rounding, carrying and the special values are decided.
std::vector<long double> EdgeOperands() {
    return {0.0L,
            -0.0L,
            1.0L,
            -1.0L,
            0.5L,
            1.5L,
            2.5L,
            -2.5L,
            3.0L,
            0.1L,
            1.0L + Eps,
            1.0L - Eps / 2,
            2.0L - Eps,
            1.0L + 2 * Eps,
            1.0L + 3 * Eps,
            0x1p63L,
            0x1p63L - 0.5L,
            0x1p64L,
            -0x1p63L,
            0x1p63L + 1.0L,
            4503599627370496.5L, // 2^52 + ½
            9007199254740993.0L, // 2^53 + 1: a halfway case for double
            Max,
            -Max,
            Max / 2,
            MinNormal,
            MinNormal * (1.0L + Eps),
            MinNormal - Tiny,
            Tiny,
            -Tiny,
            3 * Tiny,
            Tiny * 0x1p40L,
            Inf,
            -Inf,
            std::numeric_limits<long double>::quiet_NaN(),
            3.14159265358979323846264338327950288L,
            6.28318530717958647692528676655900577L,
            2451545.0L,
            1e-4932L,
            1e4932L,
            0x1.fffffffffffffffep-1L};
}

TEST(Extended64, EveryEdgeOperandAloneAndInPairsMatchesTheNativeUnit) {
    const std::vector<long double> operands = EdgeOperands();
    for (const long double a : operands) {
        CheckUnary(a);
        for (const long double b : operands) {
            CheckBinary(a, b);
        }
    }
}

// Exact halfway cases: an operand pair whose exact result lies midway between two neighbours
// and one just above or below the middle, where a rounding with a second step could go wrong.
TEST(Extended64, HalfwayResultsRoundToEven) {
    const long double cases[][2] = {
        {1.0L, Eps / 2},                 // 1 + half an ulp: stays 1
        {1.0L + Eps, Eps / 2},           // odd mantissa: goes up
        {1.0L, Eps / 2 + Eps / 0x1p40L}, // just over the middle
        {1.0L, -Eps / 4},                // the lower neighbour is half as far
        {0x1p64L, -0.5L},                // carry across the power of two
        {0x1p64L - 1.0L, 0.5L},          // the middle between 2^64 − 2 and 2^64
        {-1.0L - Eps, -Eps / 2},         // negative halfway
        {0x1.0000000000000001p0L, 0x1p-64L},
        {MinNormal, -Tiny / 2}, // subnormal range: no rounding happens
        {Max, Max * Eps / 4},   // half an ulp below overflow: stays Max
        {Max, Max * Eps / 2},   // exactly halfway: overflows
    };
    for (const auto& c : cases) {
        CheckBinary(c[0], c[1]);
    }
    // Products and quotients with a tie: (2^32 + 1)² needs 65 bits; (2^64 − 1) / 2 as well.
    CheckBinary(0x1.00000001p32L, 0x1.00000001p32L);
    CheckBinary(0x1.fffffffffffffffep63L, 2.0L);
    CheckBinary(0x1.fffffffffffffffep63L, 0x1.8p0L);
    CheckBinary(1.0L, 3.0L);
    CheckBinary(2.0L, 3.0L);
    // A subnormal product and quotient rounded where the format has fewer bits.
    CheckBinary(MinNormal * 1.5L, 0.5L + Eps);
    CheckBinary(MinNormal * 3.0L, 1e5L);
    CheckBinary(Tiny * 3.0L, 0.5L);
    CheckBinary(Tiny * 5.0L, 4.0L);
}

// Integer conversions in and out, including the extremes of 64 bits.
TEST(Extended64, IntegerConversionsAreExact) {
    const int64_t values[] = {0,
                              1,
                              -1,
                              42,
                              2451545,
                              INT32_MAX,
                              INT32_MIN,
                              INT64_MAX,
                              INT64_MIN,
                              INT64_MIN + 1,
                              (int64_t{1} << 53) + 1};
    for (const int64_t v : values) {
        EXPECT_TRUE(SameValue(Extended64(v), static_cast<long double>(v))) << v;
        EXPECT_EQ(static_cast<int64_t>(Extended64(v)), v);
    }
    EXPECT_TRUE(SameValue(Extended64(UINT64_MAX), static_cast<long double>(UINT64_MAX)));
    EXPECT_EQ(static_cast<uint64_t>(Extended64(UINT64_MAX)), UINT64_MAX);
    // Outside the range, and NaN, a signed conversion gives the smallest value, as fistp does.
    EXPECT_EQ(static_cast<int64_t>(Extended64(0x1p63L)), INT64_MIN);
    EXPECT_EQ(static_cast<int32_t>(Extended64(-3e9L)), INT32_MIN);
    // Read at run time: the compiler may fold these library calls to other values.
    volatile long double huge = 1e30L;
    volatile long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_EQ(llrint(Extended64(huge)), std::llrint(huge));
    EXPECT_EQ(llrint(Extended64(nan)), std::llrint(nan));
    EXPECT_EQ(static_cast<int>(Extended64(-0.75L)), 0);
}

TEST(Extended64, ConstantsAreEvaluatedAtCompileTime) {
    constexpr Extended64 third = Extended64(1.0L) / Extended64(3.0L);
    constexpr Extended64 pi = 3.14159265358979323846264338327950288L;
    constexpr Extended64 scaled = pi * 4096.0L;
    constexpr Extended64 negativeZero = -0.0L;
    constexpr Extended64 tiny = std::numeric_limits<long double>::denorm_min();
    constexpr long double back = static_cast<long double>(pi);
    EXPECT_TRUE(SameValue(third, 1.0L / 3.0L));
    EXPECT_TRUE(SameValue(pi, 3.14159265358979323846264338327950288L));
    EXPECT_TRUE(SameValue(scaled, 3.14159265358979323846264338327950288L * 4096.0L));
    EXPECT_TRUE(SameValue(negativeZero, -0.0L));
    EXPECT_TRUE(SameValue(tiny, Tiny));
    EXPECT_EQ(back, 3.14159265358979323846264338327950288L);
    static_assert(Extended64(2.0L) > Extended64(1.0L) && Extended64(1) == 1.0L);
    static_assert(std::numeric_limits<Extended64>::digits == 64);
    EXPECT_TRUE(SameValue(std::numeric_limits<Extended64>::max(), Max));
    EXPECT_TRUE(SameValue(std::numeric_limits<Extended64>::min(), MinNormal));
    EXPECT_TRUE(SameValue(std::numeric_limits<Extended64>::denorm_min(), Tiny));
    EXPECT_TRUE(SameValue(std::numeric_limits<Extended64>::epsilon(), Eps));
    EXPECT_TRUE(SameValue(std::numeric_limits<Extended64>::infinity(), Inf));
    EXPECT_TRUE(isnan(std::numeric_limits<Extended64>::quiet_NaN()));
}

// Random operands from several mixes of exponents: the whole range, near each other (for
// cancellation and carries), and near the subnormal and overflow ends; a few million operations.
TEST(Extended64, MillionsOfRandomOperandsMatchTheNativeUnit) {
    std::mt19937_64 random(0x5eed2001);
    std::uniform_int_distribution<int> anyExponent(1, 0x7ffe);
    std::uniform_int_distribution<int> nearOne(16383 - 70, 16383 + 70);
    std::uniform_int_distribution<int> nearLow(0, 200);
    std::uniform_int_distribution<int> nearHigh(0x7ffe - 100, 0x7ffe);
    std::uniform_int_distribution<int> sameOrNext(-2, 2);
    const auto make = [&](int exponent, bool negative) {
        uint64_t mantissa = random();
        // Mantissas with long runs of ones or zeros find carries and ties.
        switch (random() % 4) {
        case 0:
            mantissa |= (uint64_t{1} << (random() % 64)) - 1;
            break;
        case 1:
            mantissa &= ~((uint64_t{1} << (random() % 64)) - 1);
            break;
        default:
            break;
        }
        if (exponent != 0) {
            mantissa |= uint64_t{1} << 63;
        } else {
            mantissa &= ~(uint64_t{1} << 63);
        }
        long double x = 0.0L;
        std::memcpy(&x, &mantissa, sizeof mantissa);
        const uint16_t se = static_cast<uint16_t>(exponent | (negative ? 0x8000 : 0));
        std::memcpy(reinterpret_cast<char*>(&x) + 8, &se, sizeof se);
        return x;
    };
    long mismatches = 0;
    for (int i = 0; i < 600000 && mismatches < 20; ++i) {
        const int mix = i % 4;
        int ea = 0;
        int eb = 0;
        switch (mix) {
        case 0:
            ea = anyExponent(random);
            eb = anyExponent(random);
            break;
        case 1:
            ea = nearOne(random);
            eb = ea + sameOrNext(random);
            break;
        case 2:
            ea = nearLow(random);
            eb = nearOne(random);
            break;
        default:
            ea = nearHigh(random);
            eb = nearOne(random);
            break;
        }
        const long double a = make(ea, random() & 1);
        const long double b = make(eb, random() & 1);
        for (const auto& [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
            for (const Op op : AllOps) {
                if (op == Op::Fmod && mix == 0) {
                    continue; // exponent differences in the thousands: slow on both sides
                }
                const ::testing::AssertionResult same =
                    SameValue(SoftOp(op, Soft(x), Soft(y)), Native(op, x, y));
                if (!same) {
                    ++mismatches;
                    ADD_FAILURE() << Describe(x) << ' ' << Name(op) << ' ' << Describe(y) << ": "
                                  << same.message();
                }
            }
        }
        const ::testing::AssertionResult root = SameValue(sqrt(Soft(a)), std::sqrt(a));
        const ::testing::AssertionResult whole = SameValue(rint(Soft(a)), std::rint(a));
        if (!root || !whole) {
            ++mismatches;
            ADD_FAILURE() << Describe(a) << ": " << root.message() << whole.message();
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
