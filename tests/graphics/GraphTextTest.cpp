// Justified text at a point, its background, the font, and running text from the cursor.

#include <gtest/gtest.h>

#include <string>

#include "GraphFixture.hpp"
#include "Surfaces.hpp"
#include "graphics/GraphCore.hpp"

using namespace GraphCore;

namespace {

// Every text test starts from the default palette and a regular 16-point Courier font on a white
// surface.
class GraphTextTest : public GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        LoadDefaultPalette();
        SetFont("Courier", 16, 0);
        // Keeps pixel (0, 0) white, so it never turns up in Bounds, which measures against white.
        canvas->SetPixel(0, 0, 0x00FFFFFF); // the palette probe pixel is white already
    }

    // Paints the whole surface in the colour of an index.
    void Ground(int32_t index) {
        // The brush is set back to white afterwards, so later fills do not pick up the ground
        // colour.
        canvas->BrushState().Color = GraphState.ColorTable[index];
        canvas->FillRect(zeit_test::FromQRect(QRect(0, 0, kWidth, kHeight)));
        canvas->BrushState().Color = 0x00FFFFFF;
    }
};

// With an opaque background the painted area is exactly the text's cell, so its position shows
// where the text was placed.
TEST_F(GraphTextTest, EachJustificationPlacesTheCellAroundThePoint) {
    const std::string text = "Mittag";
    const int32_t w = canvas->TextWidth(text);
    const int32_t h = canvas->TextHeight(text);
    const int32_t X = 160, Y = 100;
    // Horizontal code 0 starts the text at X, 1 centres it on X and 2 ends it at X. Vertically, 0
    // puts the text above Y, 1 centres it on Y and 2 starts it at Y.
    const int32_t lefts[3] = {X, X - w / 2, X - w};
    const int32_t tops[3] = {Y - h, Y - h / 2, Y};
    SetTextBackground(GraphState.LightCyan);
    for (uint8_t horizontal = 0; horizontal <= 2; ++horizontal) {
        for (uint8_t vertical = 0; vertical <= 2; ++vertical) {
            // The screen is cleared on each pass, so Bounds shows only the cell of the current
            // justification.
            ClearScreen();
            SetTextAlign(horizontal, vertical);
            DrawTextAt(X, Y, text, GraphState.Black);
            EXPECT_EQ(Bounds(), QRect(lefts[horizontal], tops[vertical], w, h))
                << "horizontal " << int(horizontal) << ", vertical " << int(vertical);
        }
    }
}

TEST_F(GraphTextTest, CentringHalvesOddSizesTowardsTheLeftAndTop) {
    // The 16-point "T" is 13 pixels wide: the text starts (13 div 2) = 6 pixels left of X.
    std::string text = "T";
    // Appends letters until the width is odd, so that centring has a half pixel to round.
    while (canvas->TextWidth(text) % 2 == 0) {
        text += "T";
    }
    const int32_t w = canvas->TextWidth(text);
    const int32_t h = canvas->TextHeight(text);
    SetTextBackground(GraphState.Yellow);
    SetTextAlign(1, 1);
    DrawTextAt(100, 100, text, GraphState.Black);
    const QRect cell = Bounds();
    // For an odd w, (w - 1) / 2 equals w / 2: with w = 13 the cell starts 6 pixels left of X, at
    // 94.
    EXPECT_EQ(cell.left(), 100 - (w - 1) / 2);
    EXPECT_EQ(cell.top(), 100 - h / 2);
    EXPECT_EQ(cell.width(), w);
}

TEST_F(GraphTextTest, BottomAlignedTextEndsJustAboveTheLineAndTopAlignedBeginsOnIt) {
    SetTextBackground(GraphState.LightGray);
    SetTextAlign(0, 0);
    DrawTextAt(10, 80, "Uhr", GraphState.Black);
    // Bottom-aligned at Y = 80, the last row of the cell is 79, so the text sits wholly above the
    // line.
    EXPECT_EQ(Bounds().bottom(), 79);
    ClearScreen();
    SetTextAlign(0, 2);
    DrawTextAt(10, 80, "Uhr", GraphState.Black);
    EXPECT_EQ(Bounds().top(), 80);
}

TEST_F(GraphTextTest, JustificationCodesOutsideTheTableActAsLeftAndBottom) {
    SetTextBackground(GraphState.LightGray);
    // Both codes are outside 0 to 2, and they act as 0: left end and bottom.
    SetTextAlign(7, 200);
    DrawTextAt(50, 60, "Tag", GraphState.Black);
    EXPECT_EQ(Bounds(), QRect(50, 60 - canvas->TextHeight("Tag"), canvas->TextWidth("Tag"),
                              canvas->TextHeight("Tag")));
}

TEST_F(GraphTextTest, AnIndexBackgroundPaintsTheCellAndTheBrushComesBack) {
    Ground(GraphState.DarkGray);
    // A clear brush in an unusual colour. The cell is painted anyway, and the brush must come back
    // exactly as it was.
    canvas->BrushState() = {0x00135790, platform::BrushStyle::Clear};
    SetTextBackground(GraphState.LightCyan);
    SetTextAlign(0, 2);
    DrawTextAt(20, 30, "Jahr", GraphState.Red);

    const QRect cell(20, 30, canvas->TextWidth("Jahr"), canvas->TextHeight("Jahr"));
    // Measured against the dark gray ground, the only change is the text's cell.
    EXPECT_EQ(Bounds(GraphState.ColorTable[GraphState.DarkGray]), cell);
    int background = 0, letters = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const platform::TColor c = canvas->Pixel(x, y);
            background += c == GraphState.ColorTable[GraphState.LightCyan] ? 1 : 0;
            letters += c == GraphState.ColorTable[GraphState.LightCyan] ? 0 : 1;
        }
    }
    // More than half of the cell is background and more than 20 pixels are ink, so both the paper
    // and the letters were drawn.
    EXPECT_GT(background, cell.width() * cell.height() / 2);
    EXPECT_GT(letters, 20);
    EXPECT_EQ(canvas->BrushState().Color, 0x00135790u);
    EXPECT_EQ(canvas->BrushState().Style, platform::BrushStyle::Clear);
    // The font keeps the text colour after the call; only the brush is put back.
    EXPECT_EQ(canvas->Font().Color, GraphState.ColorTable[GraphState.Red]); // stays
}

TEST_F(GraphTextTest, ATransparentBackgroundKeepsThePixelsBetweenTheLetters) {
    Ground(GraphState.DarkGray);
    const platform::TColor ground = GraphState.ColorTable[GraphState.DarkGray];
    canvas->BrushState() = {0x00135790, platform::BrushStyle::Solid};
    // -1 means no paper, so the pixels between the letters keep the ground.
    SetTextBackground(-1);
    SetTextAlign(0, 2);
    DrawTextAt(20, 30, "Jahr", GraphState.Yellow);

    const QRect cell(20, 30, canvas->TextWidth("Jahr"), canvas->TextHeight("Jahr"));
    int kept = 0, letters = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const platform::TColor c = canvas->Pixel(x, y);
            kept += c == ground ? 1 : 0;
            letters += c == ground ? 0 : 1;
            // The solid brush is not used for the background, and white (the usual paper) never
            // appears.
            EXPECT_NE(c, 0x00135790u);
            EXPECT_NE(c, GraphState.ColorTable[GraphState.White]);
        }
    }
    EXPECT_GT(kept, cell.width() * cell.height() / 2);
    EXPECT_GT(letters, 20);
    // Any change to the ground lies inside the text's cell.
    EXPECT_TRUE(Bounds(ground).isNull() || cell.contains(Bounds(ground)));
    EXPECT_EQ(canvas->BrushState().Color, 0x00135790u);
    EXPECT_EQ(canvas->BrushState().Style, platform::BrushStyle::Solid);
}

TEST_F(GraphTextTest, ControlCharactersAreDrawnAsGlyphsWithoutEffect) {
    SetTextBackground(GraphState.LightGray);
    SetTextAlign(0, 2);
    const std::string bell(1, '\x07');
    // Bell, newline, carriage return and tab are drawn as characters, so the text stays on one
    // line that starts at (5, 5).
    DrawTextAt(5, 5, bell + "\n\r\t" + bell, GraphState.Black);
    const QRect cell = Bounds();
    EXPECT_EQ(cell.topLeft(), QPoint(5, 5));
    EXPECT_EQ(cell.height(), canvas->TextHeight(bell));
}

TEST_F(GraphTextTest, SetFontMeasuresTheLetterTAndIsBoldOnlyForOne) {
    canvas->SetFontColor(0x00010203);
    struct Case {
        int32_t size;
        int32_t bold;
        bool isBold;
    };
    const Case cases[] = {
        {10, 0, false}, {12, 1, true}, {16, 2, false}, {16, 1, true}, {12, -1, false}};
    for (const Case& c : cases) {
        SetFont("Courier", c.size, c.bold);
        EXPECT_EQ(canvas->Font().Name, "Courier");
        EXPECT_EQ(canvas->Font().Size, c.size);
        EXPECT_EQ(canvas->Font().Bold, c.isBold) << c.size << "/" << c.bold;
        // CharWidth and CharHeight are taken from the letter "T" in the font just set.
        EXPECT_EQ(GraphState.CharWidth, canvas->TextWidth("T"));
        EXPECT_EQ(GraphState.CharHeight, canvas->TextHeight("T"));
        EXPECT_EQ(canvas->Font().Color, 0x00010203u);
    }
    SetFont("Courier", 10, 0);
    const int32_t regular = GraphState.CharHeight;
    SetFont("Courier", 16, 0);
    // The character height is measured again on each call, so 16 points gives more height than 10.
    EXPECT_GT(GraphState.CharHeight, regular);
    EXPECT_GT(GraphState.CharWidth, 0);
}

TEST_F(GraphTextTest, SettingsOnlyStoreTheirArguments) {
    SetTextAlign(2, 1);
    SetTextBackground(-1);
    // Values out of range are stored unchanged, and none of these calls draws anything.
    SetTextCursor(-5, 123456);
    EXPECT_EQ(GraphState.TextAlignH, 2);
    EXPECT_EQ(GraphState.TextAlignV, 1);
    EXPECT_EQ(GraphState.TextBackground, -1);
    EXPECT_EQ(GraphState.CursorX, -5);
    EXPECT_EQ(GraphState.CursorY, 123456);
    EXPECT_TRUE(Bounds().isNull());
}

class WriteTextTest : public GraphTextTest {
protected:
    void SetUp() override {
        GraphTextTest::SetUp();
        SetFont("Courier", 10, 0);
        // An opaque background makes the whole cell of each WriteText visible to Bounds.
        SetTextBackground(GraphState.LightGray); // shows the cell
    }
};

TEST_F(WriteTextTest, ATextThatReachesExactlyScreenMaxXStaysOnItsLine) {
    const std::string text = "Uhr";
    const int32_t w = canvas->TextWidth(text);
    const int32_t ch = GraphState.CharHeight;
    // The cursor starts w pixels before ScreenMaxX (319), so the text ends exactly on it.
    SetTextCursor(ScreenMaxX() - w, 50);
    WriteText(text);
    EXPECT_EQ(GraphState.CursorX, ScreenMaxX());
    EXPECT_EQ(GraphState.CursorY, 50);
    // The cell takes up rows 50 to 50 + ch - 1 on the cursor's own line.
    EXPECT_EQ(Bounds(), QRect(ScreenMaxX() - w, 50 + ch - ch, w, ch)); // bottom on 50 + ch
}

TEST_F(WriteTextTest, OnePixelMoreWrapsToOneLetterFromTheLeftEdge) {
    const std::string text = "Uhr";
    const int32_t w = canvas->TextWidth(text);
    const int32_t cw = GraphState.CharWidth, ch = GraphState.CharHeight;
    // One pixel further and the text would pass ScreenMaxX, so WriteText moves down one CharHeight
    // and starts one CharWidth from the left edge.
    SetTextCursor(ScreenMaxX() - w + 1, 50);
    WriteText(text);
    EXPECT_EQ(GraphState.CursorX, cw + w);
    EXPECT_EQ(GraphState.CursorY, 50 + ch);
    EXPECT_EQ(Bounds(), QRect(cw, 50 + ch, w, ch));
}

TEST_F(WriteTextTest, RunningTextFollowsTheCursorInTheColourOfBlack) {
    // WriteText takes its colour from the Black variable, so pointing that variable at Red turns
    // running text red.
    GraphState.Black = GraphState.Red; // the variable, not the index 0, gives the colour
    SetTextCursor(GraphState.CharWidth, GraphState.CharHeight);
    WriteText("ab");
    WriteText("cd");
    // Each call moves the cursor right by the width of its text, so "cd" continues on the same
    // line directly after "ab".
    EXPECT_EQ(GraphState.CursorX,
              GraphState.CharWidth + canvas->TextWidth("ab") + canvas->TextWidth("cd"));
    EXPECT_EQ(canvas->Font().Color, GraphState.ColorTable[GraphState.Red]);
    const QRect cells = Bounds();
    EXPECT_EQ(cells.left(), GraphState.CharWidth);
    EXPECT_EQ(cells.top(), GraphState.CharHeight);
}

TEST_F(WriteTextTest, ATextWiderThanTheScreenIsDrawnWholeAfterTheWrap) {
    const std::string text(60, 'x');
    const int32_t w = canvas->TextWidth(text);
    // Sixty letters are wider than the whole 320-pixel surface.
    ASSERT_GT(w, kWidth);
    SetTextCursor(100, 0);
    WriteText(text);
    // Even after the wrap the text still does not fit, and the cursor still advances by its full
    // width.
    EXPECT_EQ(GraphState.CursorX, GraphState.CharWidth + w);
    EXPECT_EQ(GraphState.CursorY, GraphState.CharHeight);
    EXPECT_EQ(Bounds(),
              QRect(GraphState.CharWidth, GraphState.CharHeight, kWidth - GraphState.CharWidth,
                    GraphState.CharHeight)); // clipped at the right edge

    // Below the surface and at the edge of the coordinate range nothing breaks.
    SetTextCursor(INT32_MAX - 5, INT32_MAX - 5);
    WriteText("z");
    // CursorY plus CharHeight would run past the int32 range, so the value stops at INT32_MAX.
    EXPECT_EQ(GraphState.CursorY, INT32_MAX);
}

} // namespace
