// Text on the drawing surface: justified text at a point, running text from the text cursor, and
// the font.

#include <algorithm>

#include "graphics/GraphCore.hpp"
#include "platform/Pixels.hpp"

namespace GraphCore {

namespace {

// The colour of an index; -1 reads the unset entry, an index outside the table its nearest.
TColor ColorOf(const ColorTableRec& table, int32_t index) {
    // The clamp sends 300 to entry 255 and -5 to the unset entry -1.
    return table[std::clamp(index, -1, 255)];
}

} // namespace

void Graphics::SetTextAlign(uint8_t Horizontal, uint8_t Vertical) {
    GraphState.TextAlignH = Horizontal;
    GraphState.TextAlignV = Vertical;
}

void Graphics::SetTextBackground(int32_t Color) {
    GraphState.TextBackground = Color;
}

void Graphics::SetTextCursor(int32_t X, int32_t Y) {
    GraphState.CursorX = X;
    GraphState.CursorY = Y;
}

// X and Y are the anchor point that the alignment codes place the text around. The brush is
// changed only for this call and restored at the end, so the caller's fill colour survives.
void Graphics::DrawTextAt(int32_t X, int32_t Y, const std::string& Text, int32_t Color) {
    platform::Canvas* canvas = GraphState.GraphCanvas;
    if (canvas == nullptr) {
        return;
    }
    platform::Brush& brush = canvas->BrushState();
    const platform::Brush saved = brush;
    // Background -1 means transparent: a clear brush leaves the pixels behind the letters as they
    // were.
    if (GraphState.TextBackground == -1) {
        brush.Style = platform::BrushStyle::Clear;
    } else {
        brush.Color = ColorOf(GraphState.ColorTable, GraphState.TextBackground);
        brush.Style = platform::BrushStyle::Solid;
    }
    // The sizes are 64-bit so that subtracting them from a 32-bit coordinate cannot overflow
    // before SaturatedPixel converts the result back.
    const int64_t w = canvas->TextWidth(Text);  // pixels
    const int64_t h = canvas->TextHeight(Text); // pixels
    canvas->SetFontColor(ColorOf(GraphState.ColorTable, Color));

    // Justification codes outside 0 to 2 place the text as 0 does (left end, bottom).
    int64_t left = X;
    switch (GraphState.TextAlignH) {
    case 1:
        // With X 200 and w 50, middle gives left 175 and right end gives 150.
        left = static_cast<int64_t>(X) - w / 2;
        break;
    case 2:
        left = static_cast<int64_t>(X) - w;
        break;
    default:
        break;
    }
    // With Y 100 and h 16, bottom (the default) gives top 84, middle gives 92 and top gives 100.
    int64_t top = static_cast<int64_t>(Y) - h;
    switch (GraphState.TextAlignV) {
    case 1:
        top = static_cast<int64_t>(Y) - h / 2;
        break;
    case 2:
        top = Y;
        break;
    default:
        break;
    }
    canvas->TextOut(platform::SaturatedPixel(left), platform::SaturatedPixel(top), Text);
    brush = saved;
}

void Graphics::SetFont(const std::string& Name, int32_t Size, int32_t Bold) {
    platform::Canvas* canvas = GraphState.GraphCanvas;
    if (canvas == nullptr) {
        return;
    }
    platform::FontChoice font = canvas->Font(); // keeps the font colour
    font.Name = Name;
    font.Size = Size;
    font.Bold = Bold == 1;
    canvas->SetFont(font);
    // These metrics follow the new font, and WriteText uses them for its line breaks and line
    // height.
    GraphState.CharWidth = canvas->TextWidth("T");
    GraphState.CharHeight = canvas->TextHeight("T");
}

void Graphics::WriteText(const std::string& Text) {
    platform::Canvas* canvas = GraphState.GraphCanvas;
    if (canvas == nullptr) {
        return;
    }
    const int64_t w = canvas->TextWidth(Text); // pixels
    // Text that would pass the right edge starts a new line one character width from the left and
    // one character height down. A single text wider than the screen still runs past the edge.
    if (GraphState.CursorX + w > ScreenMaxX()) {
        GraphState.CursorX = GraphState.CharWidth;
        GraphState.CursorY = platform::SaturatedPixel(static_cast<int64_t>(GraphState.CursorY) +
                                                      GraphState.CharHeight);
    }
    // Drawing goes through DrawTextAt, so the current alignment and background apply. With the
    // default bottom alignment the text ends one character height below CursorY, always in Black.
    DrawTextAt(
        GraphState.CursorX,
        platform::SaturatedPixel(static_cast<int64_t>(GraphState.CursorY) + GraphState.CharHeight),
        Text, GraphState.Black);
    // The cursor moves right by the drawn text's width, ready for the next piece on the same line.
    GraphState.CursorX = platform::SaturatedPixel(GraphState.CursorX + w);
}

} // namespace GraphCore
