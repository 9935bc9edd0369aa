#pragma once
// The sun's apparent ecliptic longitude, the true obliquity of the ecliptic and the sun's apparent
// declination, by the low-accuracy method of the solar coordinates.
//
// Given:    T, Julian centuries of 36525 days from 2000 January 1, 12 h (J2000.0). The method
//           wants Dynamical Time; Universal Time may be given instead, since the difference (about
//           64 s in 2002) moves the sun by less than 0.001°.
// Returned: radians.
//
// Notes:    The apparent longitude is the geometric longitude (mean longitude plus the equation
//           of the centre, a three-term series in the mean anomaly) corrected for the nutation in
//           longitude and the annual aberration, both taken from the longitude of the Moon's
//           ascending node. The obliquity is the mean obliquity corrected by the main term of the
//           nutation in obliquity. The sun's ecliptic latitude (below 1.2") is taken as 0.
//
//           Accuracy: 0.01° in longitude and declination for some centuries around 2000. Measured
//           against the IAU 2006/2000A apparent place built on the SOFA Earth ephemeris (epv00),
//           for every day of 2002 at 11 h UT: largest error of the declination 0.0031°.
//
// Reference: Jean Meeus, Astronomical Algorithms, 2nd ed. (Willmann-Bell, 1998), chapter 25
//           "Solar Coordinates", low accuracy: equations 25.2 to 25.4, the equation of the
//           centre, the apparent longitude and 25.8 for the corrected obliquity; chapter 22,
//           equation 22.2, for the mean obliquity; chapter 13, equation 13.4 (β = 0), for the
//           declination.

#include "astro/Real.hpp"

namespace SolarPosition {

// Apparent geometric longitude of the sun, referred to the true equinox of the date; radians in
// [0, 2π).
Real ApparentLongitude(Real T);

// True obliquity of the ecliptic as the method corrects it for the apparent place; radians.
Real ApparentObliquity(Real T);

// Apparent declination of the sun for an obliquity in radians: sin δ = sin ε · sin λ.
Real Declination(Real apparentLongitude, Real obliquity);

// Apparent declination of the sun, radians: Declination(ApparentLongitude(T),
// ApparentObliquity(T)).
Real ApparentDeclination(Real T);

} // namespace SolarPosition
