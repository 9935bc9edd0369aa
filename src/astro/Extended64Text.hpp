#pragma once
// Decimal text of Extended64 values, exactly rounded both ways: what std::to_chars (fixed, with
// a precision) and strtold give for the x87 long double.

#include <string>
#include <string_view>

#include "astro/Extended64.hpp"

// The value with `places` decimals (0 or more), its exact decimal expansion rounded to nearest,
// a half to even; a minus sign for every negative value and for −0; "inf", "-inf", "nan" and
// "-nan" for the special values.
std::string FixedDecimal(Extended64 value, int places);

// The nearest value (a half to even) to a decimal number written as [sign] digits [. digits]
// [(e|E) [sign] digits] with at least one digit before the exponent; beyond the range infinity,
// below it zero, each with its sign. False, and value unchanged, for any other text.
bool ParseDecimal(std::string_view text, Extended64& value);
