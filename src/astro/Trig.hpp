#pragma once
// Sine and cosine for the moderate arguments of the solar series (mean longitude and anomaly,
// tens of radians). The library's sinl and cosl reduce any argument beyond π/4 with a
// multi-precision remainder that costs about 130 ns; here arguments up to 2^20 rad are reduced
// by π/2 split into three parts (Cody and Waite), and the library's functions run on the reduced
// argument in their fast range. Results agree with sinl and cosl within two units in the last place
// (about 1e-19).

#include "astro/Real.hpp"

namespace Trig {

Real Sin(Real x); // x in radians
Real Cos(Real x); // x in radians

} // namespace Trig
