// Asking for a real number: the question is repeated until the answer reads as one and lies in
// its range.

#include "chart/AskReal.hpp"

#include <cstdint>
#include <string>

#include "astro/ParameterRanges.hpp"
#include "graphics/GraphCore.hpp"
#include "text/Numbers.hpp"
#include "text/TextCode.hpp"

namespace NumberInput {

namespace {

// One hint written as running text, and how to take it away again: its cell painted over with
// blanks on the window's white, and the text cursor back where it stood, so the next hint takes
// its place and the page is as it was once the question is answered.
class RunningHint {
public:
    explicit RunningHint(GraphCore::Graphics& graphics) : graphics_(graphics) {}
    RunningHint(const RunningHint&) = delete;
    RunningHint& operator=(const RunningHint&) = delete;
    ~RunningHint() { Erase(); }

    void Show(const std::string& text) {
        Erase();
        GraphCore::GraphStateRec& state = graphics_.GraphState;
        cursorX_ = state.CursorX;
        cursorY_ = state.CursorY;
        graphics_.WriteText(text);
        // Where WriteText drew it: it ends at the cursor, one line below the cursor's row.
        const platform::Canvas* canvas = state.GraphCanvas;
        x_ = state.CursorX - (canvas != nullptr ? canvas->TextWidth(text) : 0);
        y_ = state.CursorY + state.CharHeight;
        length_ = text.size();
    }

    void Erase() {
        if (length_ == 0) {
            return;
        }
        GraphCore::GraphStateRec& state = graphics_.GraphState;
        const int32_t background = state.TextBackground;
        graphics_.SetTextBackground(state.White);
        // The font has a fixed pitch: as many blanks cover the hint's cell exactly.
        graphics_.DrawTextAt(x_, y_, std::string(length_, ' '), state.Black);
        graphics_.SetTextBackground(background);
        graphics_.SetTextCursor(cursorX_, cursorY_);
        length_ = 0;
    }

private:
    GraphCore::Graphics& graphics_;
    int32_t cursorX_ = 0, cursorY_ = 0; // the text cursor before the hint
    int32_t x_ = 0, y_ = 0;             // where the hint was drawn, in the alignment of the moment
    size_t length_ = 0;                 // of the hint shown; 0: none
};

} // namespace

void AskReal(GraphCore::Graphics& graphics, const std::string& Prompt, std::string& AnswerText,
             Real& Value, ParameterRanges::Parameter parameter) {
    RunningHint hint(graphics);
    for (;;) {
        graphics.AskString(Prompt, AnswerText);
        // The caller's text keeps what was typed.
        Real value = 0.0L;
        std::string problem = "Keine Zahl";
        if (text::ReadDecimal(AnswerText, value)) {
            problem = text::Cp1252(ParameterRanges::Check(parameter, value).c_str());
            if (problem.empty()) {
                Value = value;
                return;
            }
        }
        // A beep, and a hint as running text on the main window, where the title page stands.
        if (graphics.Platform != nullptr) {
            graphics.Platform->Beep();
        }
        hint.Show(problem + ": \"" + AnswerText + "\"  ");
    }
}

} // namespace NumberInput
