// A legend broken into lines at its separators where it is wider than the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/LegendLines.hpp"

namespace {

struct LegendCase {
    const char* name;
    const char* text;
    int32_t maxWidth; // in characters of ten pixels
    std::vector<std::string> lines;
};

// Each case gives the lines expected when the legend is broken at ", " within maxWidth characters.
// For example, " a: eins, b: zwei" is 17 characters, 170 pixels, so a limit of 16 splits it after
// "eins,": the comma stays at the end of the first line and the blank is dropped.
const LegendCase LegendCases[] = {
    {"FitsExactly", " a: eins, b: zwei", 17, {" a: eins, b: zwei"}},
    {"OneCharacterTooWide", " a: eins, b: zwei", 16, {" a: eins,", "b: zwei"}},
    {"AsManyPartsAsFitOnEachLine", "a1, b2, c3, d4, e5", 8, {"a1, b2,", "c3, d4,", "e5"}},
    {"APartWiderThanTheWindowStandsAlone",
     "kurz, sehr lange Angabe, kurz",
     10,
     {"kurz,", "sehr lange Angabe,", "kurz"}},
    {"NoSeparatorToBreakAt", "ohne Trennzeichen", 5, {"ohne Trennzeichen"}},
};

class LegendLinesTest : public ::testing::TestWithParam<LegendCase> {};

TEST_P(LegendLinesTest, BreaksOnlyWhereTheLegendDoesNotFit) {
    const LegendCase& c = GetParam();
    // Ten pixels per byte, so a line fits exactly when its length is at most maxWidth.
    const auto width = [](const std::string& line) {
        return static_cast<int32_t>(10 * line.size());
    };
    EXPECT_EQ(EotProgram::LegendLines(c.text, ", ", 10 * c.maxWidth, width), c.lines);
}

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Legends, LegendLinesTest, ::testing::ValuesIn(LegendCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
