// Asking for a real number: the question is repeated until the answer reads as one.

#include "chart/AskReal.hpp"
#include "chart/ChartAxes.hpp"
#include "graphics/GraphCore.hpp"
#include "text/Numbers.hpp"

namespace ChartAxes {

void AskReal(GraphCore::Graphics& graphics, const std::string& Prompt, std::string& AnswerText,
             Real& Value) {
    for (;;) {
        graphics.AskString(Prompt, AnswerText);
        // The caller's text keeps what was typed.
        if (text::ReadDecimal(AnswerText, Value)) {
            return;
        }
        // A beep, and a hint as running text on the main window, where the title page stands.
        if (graphics.Platform != nullptr) {
            graphics.Platform->Beep();
        }
        graphics.WriteText("Keine Zahl: \"" + AnswerText + "\"  ");
    }
}

} // namespace ChartAxes
