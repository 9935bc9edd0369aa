#pragma once
// Tangent and arcsine that stay finite at their poles, and the reduction of whole turns.

#include "astro/Real.hpp"

namespace MathGuards {

// tan x for x in radians, or ±1e7 where |cos x| < 1e-7.
Real GuardedTan(Real x);
// arcsin x in radians for x in [-1, 1]; raises astro::InvalidOperation beyond.
Real GuardedArcSin(Real x);
// x in radians: a value above 2π less whole turns of 2π, into (0, 2π]; any other value (NaN
// included) unchanged. Ends for every input, infinity giving NaN.
Real ReduceFullTurns(Real x);

} // namespace MathGuards
