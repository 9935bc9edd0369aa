// Sine and cosine by Taylor polynomials on [−π/4, π/4] after reducing the argument by quarter
// turns; arctangent by a table of arctan(k/8) and the Taylor series of the small remainder.
// The coefficients are written in hexadecimal with 64 significant bits: exactly the extended
// values, on every platform, with no decimal conversion in between.

#include "astro/Trig.hpp"

#include <cmath>

#include "astro/Angles.hpp"

namespace Trig {

namespace {

// π/2 = P1 + P2 + P3: P1 and P2 hold 32 significant bits each, so n × P1 and n × P2 are exact
// for every quadrant count n below 2^32; P3 holds the next 64 bits.
constexpr Real P1 = 0xc.90fdaa2p-3L;
constexpr Real P2 = 0x8.5a308d3p-37L;
constexpr Real P3 = 0x9.8cc51701b8p-72L;
constexpr Real TwoOverPi = 0xa.2f9836e4e44152ap-4L;
constexpr Real QuarterPi = 0xc.90fdaa22168c235p-4L;
// Beyond this the three-part reduction loses accuracy; the exact remainder of 2π comes first.
constexpr Real ReductionLimit = 0x1p20L; // rad

// (−1)^k / (2k+1)!, k = 1 … 11: the sine's series to x^23, whose next term stays below
// 2e-28 on [−π/4, π/4].
constexpr Real SineTerms[] = {
    -0xa.aaaaaaaaaaaaaabp-6L,  0x8.888888888888889p-10L,  -0xd.00d00d00d00d00dp-16L,
    0xb.8ef1d2ab6399c7dp-22L,  -0xd.7322b3faa271c7fp-29L, 0xb.092309d43684be5p-36L,
    -0xd.73f9f399dc0f88fp-44L, 0xc.a963b81856a5359p-52L,  -0x9.7a4da340a0ab926p-60L,
    0xb.8dc77b6e7ab8c5fp-69L,  -0xb.b0da098b1c0ceccp-78L};
// (−1)^k / (2k)!, k = 2 … 12: the cosine's series past 1 − x²/2, to x^24.
constexpr Real CosineTerms[] = {
    0xa.aaaaaaaaaaaaaabp-8L,   -0xb.60b60b60b60b60bp-13L, 0xd.00d00d00d00d00dp-19L,
    -0x9.3f27dbbc4fae397p-25L, 0x8.f76c77fc6c4bdaap-32L,  -0xc.9cba54603e4e906p-40L,
    0xd.73f9f399dc0f88fp-48L,  -0xb.413c31dcbecbbdep-56L, 0xf.2a15d201011283dp-65L,
    -0x8.671cb6dbfc294a3p-73L, 0xf.96780cb97abbe65p-83L};
// (−1)^n / (2n+1), n = 1 … 10: the arctangent's series to t^21; for |t| <= 1/16 the next term
// is below 2^-92 · |t|.
constexpr Real ArcTanTerms[] = {-0xa.aaaaaaaaaaaaaabp-5L, 0xc.ccccccccccccccdp-6L,
                                       -0x9.249249249249249p-6L, 0xe.38e38e38e38e38ep-7L,
                                       -0xb.a2e8ba2e8ba2e8cp-7L, 0x9.d89d89d89d89d8ap-7L,
                                       -0x8.888888888888889p-7L, 0xf.0f0f0f0f0f0f0f1p-8L,
                                       -0xd.79435e50d79435ep-8L, 0xc.30c30c30c30c30cp-8L};
// arctan(k/8), k = 0 … 8, nearest extended values (Euler's series, exact rationals).
constexpr Real ArcTanOfEighths[] = {0.0L,
                                           0xf.eadd4d5617b6e33p-7L,
                                           0xf.adbafc96406eb15p-6L,
                                           0xb.7b0ca0f26f78474p-5L,
                                           0xe.d63382b0dda7b45p-5L,
                                           0x8.f005d5ef7f59f9bp-4L,
                                           0xa.4bc7d1934f70924p-4L,
                                           0xb.8053e2bc2319e74p-4L,
                                           0xc.90fdaa22168c235p-4L};

// Horner's scheme, highest term last in the table.
template <size_t N> Real Series(const Real (&terms)[N], Real z) {
    Real sum = terms[N - 1];
    for (size_t i = N - 1; i > 0; --i) {
        sum = sum * z + terms[i - 1];
    }
    return sum;
}

// sin r and cos r for |r| <= π/4 (radians).
Real SineKernel(Real r) {
    const Real z = r * r;
    return r + (r * z) * Series(SineTerms, z);
}

Real CosineKernel(Real r) {
    const Real z = r * r;
    const Real half = 0.5L * z;
    const Real w = 1.0L - half;
    // (1 − w) − half is the rounding error of w, exactly; it goes back in with the small terms.
    return w + (((1.0L - w) - half) + (z * z) * Series(CosineTerms, z));
}

// x less the nearest whole multiple n of π/2 (radians), and n modulo 4.
Real ReduceQuarterTurns(Real x, int& quadrant) {
    if (!(real::Fabs(x) <= ReductionLimit)) {
        x = real::Fmod(x, Angles::TwoPi); // exact; infinity and NaN give NaN
    }
    const long long count = real::LlRint(x * TwoOverPi);
    const Real n = static_cast<Real>(count);
    quadrant = static_cast<int>(count & 3);
    return ((x - n * P1) - n * P2) - n * P3;
}

// sin(r + quadrant · π/2) for |r| <= π/4.
Real SineInQuadrant(Real r, int quadrant) {
    switch (quadrant & 3) {
    case 0:
        return SineKernel(r);
    case 1:
        return CosineKernel(r);
    case 2:
        return -SineKernel(r);
    default:
        return -CosineKernel(r);
    }
}

} // namespace

Real Sin(Real x) {
    if (x == 0.0L) {
        return x; // keeps the sign of zero
    }
    if (real::Fabs(x) <= QuarterPi) {
        return SineKernel(x);
    }
    if (x != x || x - x != 0.0L) {
        return x - x; // NaN for NaN and infinity
    }
    int quadrant = 0;
    const Real r = ReduceQuarterTurns(x, quadrant);
    return SineInQuadrant(r, quadrant);
}

Real Cos(Real x) {
    if (real::Fabs(x) <= QuarterPi) {
        return CosineKernel(x);
    }
    if (x != x || x - x != 0.0L) {
        return x - x;
    }
    int quadrant = 0;
    const Real r = ReduceQuarterTurns(x, quadrant);
    return SineInQuadrant(r, quadrant + 1); // cos x = sin(x + π/2)
}

Real Atan(Real x) {
    if (x != x || x == 0.0L) {
        return x;
    }
    const bool negative = x < 0.0L;
    Real a = negative ? -x : x;
    const bool inverted = a > 1.0L; // arctan a = π/2 − arctan(1/a)
    if (inverted) {
        a = 1.0L / a;
    }
    // arctan a = arctan c + arctan((a − c) / (1 + a·c)) with c the nearest k/8: |t| <= 1/16.
    const long long k = real::LlRint(a * 8.0L);
    const Real c = static_cast<Real>(k) / 8.0L;
    const Real t = k == 0 ? a : (a - c) / (1.0L + a * c);
    const Real small = t + (t * (t * t)) * Series(ArcTanTerms, t * t);
    Real result = ArcTanOfEighths[k] + small;
    if (inverted) {
        result = Angles::HalfPi - result;
    }
    return negative ? -result : result;
}

Real ArcSin(Real x) {
    if (real::Fabs(x) == 1.0L) {
        return x * Angles::HalfPi;
    }
    // (1 − x)(1 + x) rather than 1 − x²: near ±1 the first factor is exact.
    return Atan(x / real::Sqrt((1.0L - x) * (1.0L + x))); // NaN beyond ±1
}

} // namespace Trig
