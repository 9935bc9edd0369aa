#pragma once
// The equation of time from the eccentricity of the Earth's orbit and the obliquity of the
// ecliptic, each of which can be switched off or replaced by a value of one's own: a pure
// function of its arguments.

#include "astro/Angles.hpp"
#include "astro/AstroCalendar.hpp"
#include "astro/Real.hpp"

namespace EotProgram {

// Which effects enter, and the values that replace the computed ones.
struct EquationParameters {
    bool EccentricityOn = false;      // else the eccentricity is taken as 0
    bool ObliquityOn = false;         // else the obliquity is taken as 0
    bool UserEccentricitySet = false; // use UserEccentricity instead of the computed value
    bool UserObliquitySet = false;    // use UserObliquity instead of the computed value
    Real UserEccentricity = 0.0L;     // dimensionless
    Real UserObliquity = 0.0L;        // radians
    Real PhaseShift = 0.0L;           // radians, added to the mean anomaly, whatever the flags
};

struct SolarTerms {
    Real Equation = 0.0L;     // radians of hour angle (2π = 24 h), apparent − mean time
    Real Declination = 0.0L;  // radians, of a sun at the mean longitude
    Real Eccentricity = 0.0L; // the eccentricity used, dimensionless (0 when switched off)
};

// EquationOfTime -- the equation of time and the sun's declination.
//
// Given:
//   date        calendar date (astronomical year numbering; Day 0 is the last day of the
//               month before)
//   time        zone clock time in h.mm form, one hour ahead of Universal Time (13.30 is
//               half past one)
//   parameters  the effects that enter, and values of one's own (see EquationParameters)
//
// Returned:
//   Equation     apparent minus mean solar time in radians of hour angle, 2π = 24 h
//                (× 24 × 60 / 2π gives minutes); positive when a sundial is ahead of the clock
//   Declination  radians
//   Eccentricity the eccentricity used
//
// Notes:
//   1. The series is Smart's (Meeus, eq. 28.3):
//        E = y sin 2L0 − 2e sin M + 4ey sin M cos 2L0 − ½y² sin 4L0 − (5/4)e² sin 2M,
//      y = tan²(ε/2), with the sun's mean longitude L0 (eq. 25.2), mean anomaly M (eq. 25.3),
//      the eccentricity e of the orbit (eq. 25.4) and the mean obliquity ε (Obliquity, eq. 22.2).
//      With e = 0 only the obliquity terms remain, with y = 0 only the eccentricity terms: the
//      two partial curves of the presentation. The phase shift is added to M after its
//      polynomial is turned into radians; it does not enter the declination.
//   2. Accuracy, both effects and no values of one's own: within 3.0 s of the equation of time
//      from the sun's apparent right ascension (Meeus, eq. 28.1, with the solar coordinates of
//      ch. 25 and the nutation of ch. 22) at 12:00 of every day of 2002 (measured by
//      tests/astro/EquationOfTimeTest.cpp); Meeus's example 28.b gives 13 min 42.7 s for
//      1992 October 13.0 TD. Terrestrial and Universal Time are taken as equal (ΔT is about
//      64 s in 2002, 0.03 s of the equation of time).
//   3. The declination is that of a sun at the mean longitude, asin(sin L0 sin ε), not the
//      true one: within 0.8° of the apparent declination over 2002. It is 0 when the obliquity
//      is switched off.
//   4. Meant for dates within a few centuries of 2000, where the polynomials of ch. 22 and 25
//      hold. Any parameters give a result: a sum above 2π (absurd values only, such as an
//      eccentricity far above 1) loses whole turns into (0, 2π]; NaN and infinite values of
//      one's own give NaN.
//   5. Reals are x87 extended and the order of the operations is fixed: the pictures depend on
//      the last bit.
//
// Reference:
//   Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell 1998, ch. 22, 25 and 28.
SolarTerms EquationOfTime(const AstroCalendar::DateRec& date, Real time,
                          const EquationParameters& parameters);

// The equation of time in radians of hour angle (2π = 24 h) as minutes of time.
inline Real MinutesOfTime(Real radians) {
    return radians / Angles::TwoPi * 24 * 60;
}

} // namespace EotProgram
