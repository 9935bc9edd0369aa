// The sun's apparent place by the low-accuracy method of the solar coordinates (see the header
// for the reference and the accuracy). Angles are degrees until they meet a sine.

#include "astro/SolarPosition.hpp"

#include <cmath>

#include "astro/Angles.hpp"
#include "astro/Trig.hpp"

namespace SolarPosition {

namespace {

// Longitude of the Moon's mean ascending node, degrees: the argument of the main terms of the
// nutation and of the corrections to the apparent place.
Real NodeLongitudeDeg(Real T) {
    return 125.04L - 1934.136L * T;
}

} // namespace

Real ApparentLongitude(Real T) {
    const Real L0 = 280.46646L + T * (36000.76983L + T * 0.0003032L); // mean longitude
    const Real M = (357.52911L + T * (35999.05029L - T * 0.0001537L)) * Angles::DegToRad;
    // Equation of the centre: the elliptic orbit's advance over the mean motion.
    const Real C = (1.914602L - T * (0.004817L + T * 0.000014L)) * Trig::Sin(M) +
                   (0.019993L - T * 0.000101L) * Trig::Sin(2.0L * M) +
                   0.000289L * Trig::Sin(3.0L * M);
    // −0.00569°: the annual aberration (20.496" / 3600); −0.00478° sin Ω: the nutation in
    // longitude.
    const Real omega = NodeLongitudeDeg(T) * Angles::DegToRad;
    const Real lambdaDeg = L0 + C - 0.00569L - 0.00478L * Trig::Sin(omega);
    Real lambda = real::Fmod(lambdaDeg * Angles::DegToRad, Angles::TwoPi);
    if (lambda < 0.0L) {
        lambda += Angles::TwoPi;
    }
    return lambda;
}

Real ApparentObliquity(Real T) {
    // Mean obliquity 23°26'21.448" less a polynomial in arc seconds, then the main nutation term.
    const Real meanDeg = 23.0L + 26.0L / 60.0L +
                         (21.448L - T * (46.8150L + T * (0.00059L - T * 0.001813L))) / 3600.0L;
    const Real omega = NodeLongitudeDeg(T) * Angles::DegToRad;
    return (meanDeg + 0.00256L * Trig::Cos(omega)) * Angles::DegToRad;
}

Real Declination(Real apparentLongitude, Real obliquity) {
    return Trig::ArcSin(Trig::Sin(obliquity) * Trig::Sin(apparentLongitude));
}

Real ApparentDeclination(Real T) {
    return Declination(ApparentLongitude(T), ApparentObliquity(T));
}

} // namespace SolarPosition
