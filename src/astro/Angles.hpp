#pragma once
// Angle constants as the nearest extended (64-bit mantissa) values of the exact numbers.

#include "astro/Real.hpp"

namespace Angles {

constexpr Real Pi = 3.14159265358979323846264338327950288L;
constexpr Real HalfPi = 1.57079632679489661923132169163975144L;     // π/2
constexpr Real TwoPi = 6.28318530717958647692528676655900577L;      // 2π
constexpr Real DegToRad = 0.0174532925199432957692369076848861271L; // π/180, radians per degree

} // namespace Angles
