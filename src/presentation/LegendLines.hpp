#pragma once
// A one-line legend broken into lines where it is wider than the window.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace EotProgram {

// `text` as it is when it fits `maxWidth` pixels (as `width` measures it); otherwise broken at
// each `separator` where the next part would not fit, each line as long as fits. The separator's
// trailing blanks end a line and do not begin the next ("a, b" gives "a," and "b"). A part wider
// than `maxWidth` by itself stands on a line of its own.
std::vector<std::string> LegendLines(const std::string& text, const std::string& separator,
                                     int32_t maxWidth,
                                     const std::function<int32_t(const std::string&)>& width);

} // namespace EotProgram
