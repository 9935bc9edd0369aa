// The one table of the values a run may take.
//
// Eccentricity: an orbit from 1 on is no ellipse, and the series of the equation of time draws
// lines across the whole chart. Obliquity: beyond 90° the axis points the other way, which the
// same obliquity below 90° already shows. Phase: one turn, centred on no shift. Longitude: the
// globe.

#include "astro/ParameterRanges.hpp"

#include <array>
#include <string>

namespace ParameterRanges {

namespace {

constexpr std::array<Range, 4> Table{{
    {"Exzentrizität", "", 0.0L, 1.0L, false, "von 0 bis unter 1"},
    {"Schiefe", "Grad", 0.0L, 90.0L, true, "von 0 bis 90"},
    {"Phasenverschiebung", "Grad", -180.0L, 180.0L, true, "von -180 bis 180"},
    {"Länge", "Grad", -180.0L, 180.0L, true, "von -180 bis 180"},
}};

} // namespace

bool Range::Contains(Real value) const {
    return real::IsFinite(value) && value >= Min && (MaxIncluded ? value <= Max : value < Max);
}

const Range& RangeOf(Parameter parameter) {
    return Table.at(static_cast<size_t>(parameter));
}

std::string Check(Parameter parameter, Real value) {
    const Range& range = RangeOf(parameter);
    if (range.Contains(value)) {
        return {};
    }
    std::string hint = std::string(range.Name) + " nur " + range.Text;
    if (*range.Unit != '\0') {
        hint += std::string(" ") + range.Unit;
    }
    return hint;
}

} // namespace ParameterRanges
