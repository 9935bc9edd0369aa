#pragma once
// Numbers as text and text as numbers, with a decimal point whatever the process locale says
// (a German locale would write and read a comma), and the one rule for numbers the user types.

#include "astro/Real.hpp"
#include <cstdint>
#include <string>

namespace text {

// Value in a field by code w.d: field width w (a minimum, at most 255) and d decimals, d being
// the code's first decimal. d = 0 gives the nearest integer, a half going to the even neighbour;
// otherwise a half of the exact value goes away from zero. NaN and infinities read "NAN", "INF",
// "-INF".
std::string FormatReal(Real Value, Real Code);

// Text to extended real: [blanks] [sign] [digits] [. [digits]] [(E|e) [sign] digits]. ErrorPos 0
// on success, else the 1-based position of the first offending character, or the length + 1
// where the text ends too early or the number leaves the range; Value is then 0.
void ParseReal(const std::string& Text, Real& Value, int32_t& ErrorPos);

// The blanks around a typed number: space, tab, line feed, vertical tab, form feed, return.
inline constexpr const char* Blanks = " \t\n\v\f\r";

// The text without the blanks before and after it.
std::string WithoutOuterBlanks(const std::string& typed);

// A number as the user types it, in the dialog or on the command line: blanks around it
// ignored, a decimal comma read as a point. True and the value when the text reads as a number;
// false and `value` unchanged otherwise.
bool ReadDecimal(const std::string& typed, Real& value);

} // namespace text
