#pragma once
// The equation of time from the eccentricity of the orbit and the obliquity of the ecliptic.

#include "astro/AstroCalendar.hpp"

namespace EotProgram {

// Parameter state read by EquationOfTime.
extern bool EccentricityOn;
extern bool ObliquityOn;
extern bool UserEccentricitySet;
extern bool UserObliquitySet;
extern long double UserEccentricity; // dimensionless
extern long double UserObliquity;    // radians
extern long double PhaseShift;       // radians, added to the mean anomaly
extern long double Eccentricity;     // the eccentricity the latest call used

// Sets the parameter state above to its start-up values (all false or 0).
void StartUpEquationState();

// Equation of time (apparent minus mean solar time) in radians of hour angle, 2π = 24 h, for a
// date and a zone clock time in h.mm form; fills the sun's declination in radians.
long double EquationOfTime(const AstroCalendar::DateRec& date, long double time,
                           long double& declination);

} // namespace EotProgram
