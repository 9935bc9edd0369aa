// Asking for a real number: the question is repeated until the answer reads as one.

#include <algorithm>

#include "chart/ChartAxes.hpp"
#include "graphics/GraphCore.hpp"

namespace ChartAxes {

void AskReal(const std::string& Prompt, std::string& AnswerText, long double& Value) {
    for (;;) {
        GraphCore::AskString(Prompt, AnswerText);
        // A decimal comma counts as a point; the caller's text keeps what was typed.
        std::string number = AnswerText;
        std::replace(number.begin(), number.end(), ',', '.');
        long double parsed = 0.0L;
        int32_t errorPos = 0;
        GraphCore::ParseReal(number, parsed, errorPos);
        if (errorPos == 0) {
            Value = parsed;
            return;
        }
        // The only sign of a rejected answer is the bell character in the running text.
        GraphCore::WriteText(std::string(1, '\x07'));
    }
}

} // namespace ChartAxes
