// The equation of time from the eccentricity of the orbit and the obliquity of the ecliptic,
// each of which can be switched off or replaced by a value of one's own.

#include "astro/EquationOfTime.hpp"

#include <cmath>

#include "astro/Angles.hpp"
#include "astro/AstroCalendar.hpp"
#include "astro/MathGuards.hpp"
#include "astro/Trig.hpp"

namespace EotProgram {

SolarTerms EquationOfTime(const AstroCalendar::DateRec& date, Real time,
                          const EquationParameters& parameters) {
    // date and time: zone clock time in h.mm form. Angles below are radians.
    const Real T = AstroCalendar::JulianCenturies(AstroCalendar::JulianDay(date, time));
    SolarTerms terms;

    Real eps = 0.0L;
    Real sinEps = 0.0L;
    if (parameters.ObliquityOn) {
        if (parameters.UserObliquitySet) {
            eps = parameters.UserObliquity;
            sinEps = Trig::Sin(parameters.UserObliquity);
        } else {
            Real cosEps = 0.0L;
            AstroCalendar::Obliquity(T, eps, sinEps, cosEps);
        }
    }
    Real y = MathGuards::GuardedTan(eps * 0.5L);
    y = y * y; // tan²(ε/2)

    // Mean longitude of the sun (Meeus, eq. 25.2), not reduced to one turn.
    const Real L0 = (280.46645L + T * (36000.76983L + T * 0.0003032L)) * Angles::DegToRad;

    // Eccentricity of the orbit (Meeus, eq. 25.4), dimensionless.
    Real e = 0.0L;
    if (parameters.EccentricityOn) {
        if (parameters.UserEccentricitySet) {
            e = parameters.UserEccentricity;
        } else {
            e = 0.016708634L - T * (0.000042037L + T * 0.0000001236L);
        }
    }
    terms.Eccentricity = e;

    // Declination of a sun at the mean longitude; the phase shift does not enter it.
    terms.Declination = MathGuards::GuardedArcSin(Trig::Sin(L0) * sinEps);

    // Mean anomaly (Meeus, eq. 25.3), with the phase shift added after the conversion to radians.
    const Real M =
        (357.5291L + T * (35999.0503L - T * (0.0001559L + T * 0.00000048L))) * Angles::DegToRad +
        parameters.PhaseShift;

    // Meeus, eq. 28.3, term by term in this order.
    const Real twoL0 = 2.0L * L0;
    const Real sinM = Trig::Sin(M);
    Real E = y * Trig::Sin(twoL0);
    E = E - 2.0L * e * sinM;
    E = E + 4.0L * e * y * sinM * Trig::Cos(twoL0);
    E = E - 0.5L * (y * y) * Trig::Sin(4.0L * L0);
    E = E - 1.25L * (e * e) * Trig::Sin(2.0L * M);

    // Only absurd parameters give a sum above one turn; it is brought back into (0, 2π].
    terms.Equation = MathGuards::ReduceFullTurns(E);
    return terms;
}

} // namespace EotProgram
