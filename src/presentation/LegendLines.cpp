// Breaking a legend into lines at its separators.

#include "presentation/LegendLines.hpp"

namespace EotProgram {

std::vector<std::string> LegendLines(const std::string& text, const std::string& separator,
                                     int32_t maxWidth,
                                     const std::function<int32_t(const std::string&)>& width) {
    if (width(text) <= maxWidth || separator.empty()) {
        return {text};
    }
    // What stays at a line's end of the separator: its characters up to its trailing blanks.
    const std::string lineEnd = separator.substr(0, separator.find_last_not_of(' ') + 1);

    // The parts, each with the separator's end that follows it (the last has none).
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            break;
        }
        parts.push_back(text.substr(from, at - from) + lineEnd);
        from = at + separator.size();
    }

    // Between two parts on one line the separator's blanks come back.
    const std::string blanks = separator.substr(lineEnd.size());
    std::vector<std::string> lines{parts.front()};
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string joined = lines.back() + blanks + parts[i];
        if (width(joined) <= maxWidth) {
            lines.back() = joined;
        } else {
            lines.push_back(parts[i]);
        }
    }
    return lines;
}

} // namespace EotProgram
