#pragma once
// The program's own sine, cosine and arctangent. Each is a fixed sequence of additions and
// multiplications of extended reals, so that every platform with such reals (the x87 unit on the
// desktop, Extended64 in the browser) gives the same bits; the C library's Real functions
// differ between platforms in the last bits, and the date labels and pixels follow the last bit.
// Accuracy: within two units in the last place (about 1e-19) of the exact values for the
// arguments of the solar series; see each function.

#include "astro/Real.hpp"

namespace Trig {

// x in radians. Arguments up to 2^20 rad are reduced by π/2 split into three parts (Cody and
// Waite); beyond, first by the exact remainder of the extended 2π, whose own rounding (2.5e-19
// relative) then shifts the angle by up to |x| · 4e-20 rad. Infinity and NaN give NaN.
Real Sin(Real x);
Real Cos(Real x);
// arctan x in radians, in [−π/2, π/2].
Real Atan(Real x);
// arcsin x in radians for x in [−1, 1] (as arctan(x / √((1 − x)(1 + x))), within three units in
// the last place); NaN outside.
Real ArcSin(Real x);

} // namespace Trig
