#pragma once
// The values a teacher may choose for a run, whichever way they enter: the questions of the
// window, the command line and the value controls all check against this one table.

#include <string>

#include "astro/Real.hpp"

namespace ParameterRanges {

enum class Parameter {
    Eccentricity, // of the Earth's orbit, dimensionless
    Obliquity,    // of the ecliptic, degrees
    Phase,        // shift between the two effects, degrees
    Longitude,    // east of Greenwich, degrees (the table's sundial correction)
};

// One parameter's range. The minimum always belongs to it; texts are German, UTF-8.
struct Range {
    const char* Name; // as a hint names the parameter: "Exzentrizität"
    const char* Unit; // "Grad", or "" for a number without unit
    Real Min;
    Real Max;
    bool MaxIncluded;
    const char* Text; // the range in words: "von 0 bis unter 1"

    // Finite and within the range.
    bool Contains(Real value) const;
};

const Range& RangeOf(Parameter parameter);

// Empty when `value` lies in the parameter's range; otherwise a short German hint that names
// the range, UTF-8: "Exzentrizität nur von 0 bis unter 1", "Schiefe nur von 0 bis 90 Grad".
std::string Check(Parameter parameter, Real value);

} // namespace ParameterRanges
