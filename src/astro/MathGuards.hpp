#pragma once
// Tangent and arcsine that stay finite at their poles, and the degree sign of the legends.

namespace MathGuards {

extern char DegreeChar; // byte 176 of Windows-1252, set by the start-up

void StartUpMathGuards();

// tan x for x in radians, or ±1e7 where |cos x| < 1e-7.
long double GuardedTan(long double x);
// arcsin x in radians for x in [-1, 1].
long double GuardedArcSin(long double x);

} // namespace MathGuards
