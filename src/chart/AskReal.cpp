// Asking for a real number: the question is repeated until the answer reads as one.

#include <algorithm>

#include "chart/AskReal.hpp"
#include "chart/ChartAxes.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Errors.hpp"

namespace ChartAxes {

namespace {

// The text without the blanks before and after it.
std::string WithoutOuterBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void AskReal(const std::string& Prompt, std::string& AnswerText, long double& Value) {
    for (;;) {
        GraphCore::AskString(Prompt, AnswerText);
        // Blanks around the number are ignored and a decimal comma counts as a point; the
        // caller's text keeps what was typed.
        std::string number = WithoutOuterBlanks(AnswerText);
        std::replace(number.begin(), number.end(), ',', '.');
        long double parsed = 0.0L;
        int32_t errorPos = 0;
        GraphCore::ParseReal(number, parsed, errorPos);
        if (errorPos == 0) {
            Value = parsed;
            return;
        }
        // A beep, and a hint as running text on the main window, where the title page stands.
        platform::Beep();
        GraphCore::WriteText("Keine Zahl: \"" + AnswerText + "\"  ");
    }
}

} // namespace ChartAxes
