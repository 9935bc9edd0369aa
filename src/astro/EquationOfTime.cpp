// The equation of time from the eccentricity of the orbit and the obliquity of the ecliptic,
// each of which the presentation can switch off or replace by the user's value, and the
// parameter state that selects them.

#include <cmath>

#include "astro/Angles.hpp"
#include "astro/AstroCalendar.hpp"
#include "astro/EquationOfTime.hpp"
#include "astro/MathGuards.hpp"
#include "astro/Trig.hpp"

namespace EotProgram {

bool EccentricityOn = false;
bool ObliquityOn = false;
bool UserEccentricitySet = false;
bool UserObliquitySet = false;
long double UserEccentricity = 0.0L;
long double UserObliquity = 0.0L;
long double PhaseShift = 0.0L;
long double Eccentricity = 0.0L;

void StartUpEquationState() {
    EccentricityOn = false;
    ObliquityOn = false;
    UserEccentricitySet = false;
    UserObliquitySet = false;
    UserEccentricity = 0.0L;
    UserObliquity = 0.0L;
    PhaseShift = 0.0L;
    Eccentricity = 0.0L;
}

long double EquationOfTime(const AstroCalendar::DateRec& date, long double time,
                           long double& declination) {
    // date and time: zone clock time in h.mm form. Angles below are radians.
    const long double T = AstroCalendar::JulianCenturies(AstroCalendar::JulianDay(date, time));

    long double eps = 0.0L;
    long double sinEps = 0.0L;
    if (ObliquityOn) {
        if (UserObliquitySet) {
            eps = UserObliquity;
            sinEps = Trig::Sin(UserObliquity);
        } else {
            long double cosEps = 0.0L;
            AstroCalendar::Obliquity(T, eps, sinEps, cosEps);
        }
    }
    long double y = MathGuards::GuardedTan(eps * 0.5L);
    y = y * y; // tan²(ε/2)

    // Mean longitude of the sun, not reduced to one turn.
    const long double L0 = (280.46645L + T * (36000.76983L + T * 0.0003032L)) * Angles::DegToRad;

    // Eccentricity of the orbit, dimensionless.
    long double e = 0.0L;
    if (EccentricityOn) {
        if (UserEccentricitySet) {
            e = UserEccentricity;
        } else {
            e = 0.016708634L - T * (0.000042037L + T * 0.0000001236L);
        }
    }
    Eccentricity = e;

    // Declination of a sun at the mean longitude; the phase shift does not enter it.
    declination = MathGuards::GuardedArcSin(Trig::Sin(L0) * sinEps);

    // Mean anomaly, with the user's phase shift added after the conversion to radians.
    const long double M =
        (357.5291L + T * (35999.0503L - T * (0.0001559L + T * 0.00000048L))) * Angles::DegToRad +
        PhaseShift;

    const long double twoL0 = 2.0L * L0;
    const long double sinM = Trig::Sin(M);
    long double E = y * Trig::Sin(twoL0);
    E = E - 2.0L * e * sinM;
    E = E + 4.0L * e * y * sinM * Trig::Cos(twoL0);
    E = E - 0.5L * (y * y) * Trig::Sin(4.0L * L0);
    E = E - 1.25L * (e * e) * Trig::Sin(2.0L * M);

    // Only absurd parameters give a sum above one turn; it is brought back into (0, 2π].
    return MathGuards::ReduceFullTurns(E);
}

} // namespace EotProgram
