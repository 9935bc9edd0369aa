// The chart toolkit on a headless surface: the world-to-screen mapping with its rounding and
// range limits, the pen, and both axis routines checked pixel by pixel (ticks, labels, titles).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Surfaces.hpp"
#include "chart/ChartAxes.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

using namespace ChartAxes;
using Rec = GraphCore::GraphStateRec;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// The background colour that Ink treats as empty. It is also the solid brush behind text drawn
// alone, so that only glyph pixels differ.
constexpr platform::TColor kWhite = 0x00FFFFFF;
// INT32_MAX, the pixel that WorldToX and WorldToY give for values that fall outside 32 bits or are
// not numbers.
constexpr int32_t kOff = 2147483647;
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();

// first, first + step, … : count values.
std::vector<Real> Steps(Real first, Real step, int count) {
    std::vector<Real> values;
    for (int i = 0; i < count; ++i) {
        // The step is multiplied, not added up, so -27.5 + 2.5·i and 15·i are exact. That matters
        // because std::find compares these values with the label lists for exact equality.
        values.push_back(first + step * i);
    }
    return values;
}

// first, first + 1, … : count pixels.
std::vector<int32_t> Pixels(int32_t first, int32_t count) {
    std::vector<int32_t> pixels;
    for (int32_t i = 0; i < count; ++i) {
        pixels.push_back(first + i);
    }
    return pixels;
}

// Forms the expected label text with a printf format. %f takes a double, so the Real is cast
// first. 64 characters is more than any format here writes.
std::string Printed(const char* format, Real value) {
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

// Deriving protected from Graphics gives the tests direct access to GraphState and lets the
// fixture pass itself where the chart routines expect the graphics object.
class ChartAxesTest : public ::testing::Test, protected GraphCore::Graphics {
protected:
    void SetUp() override { OpenSurface(1024, 768); }
    // Clears the pointer held in the shared graphics state before canvas_ is destroyed with the
    // fixture, so GraphState does not keep the address of a freed canvas.
    void TearDown() override { GraphState.GraphCanvas = nullptr; }

    // A white surface of width × height pixels with the palette and the program's 12-point font.
    void OpenSurface(int32_t width, int32_t height) {
        // OpenSurface runs again inside loops. Assigning canvas_ frees the old canvas, and
        // GraphCanvas is pointed at the new one on the next line.
        graphics.StartUpGraphCore("zeitgleichung");
        canvas_ = std::make_unique<platform::Canvas>(width, height, 1.0, &zeit_test::Letters());
        GraphState.GraphCanvas = canvas_.get();
        graphics.LoadDefaultPalette();
        graphics.SetFont("Courier", 12, 0);
    }

    // The equation-of-time chart: a 50-pixel margin, 250 on the left; days × minutes.
    void UseEquationOfTimeChart() {
        // On the 1024 × 768 surface ScreenMaxX is 1023 and ScreenMaxY is 767, so the chart spans
        // columns 250 to 973 and rows 50 to 717.
        chart.SetScreenWindow(250, graphics.ScreenMaxX() - 50, 50, graphics.ScreenMaxY() - 50);
        chart.SetWorldWindow(0.0L, 366.0L, -40.0L, 40.0L);
    }

    ChartAxes::Chart chart;
    // A reference to the fixture itself, so calls read as if made on a separate graphics object.
    GraphCore::Graphics& graphics = *this;

    bool Ink(int32_t x, int32_t y) const { return canvas_->Pixel(x, y) != kWhite; }

    // Columns x0 ≤ x < x1 of one row that are not white.
    std::vector<int32_t> InkColumns(int32_t y, int32_t x0, int32_t x1) const {
        std::vector<int32_t> columns;
        for (int32_t x = x0; x < x1; ++x) {
            if (Ink(x, y)) {
                columns.push_back(x);
            }
        }
        return columns;
    }

    // Like InkColumns, but down one column: rows y0 ≤ y < y1 that are not white.
    std::vector<int32_t> InkRows(int32_t x, int32_t y0, int32_t y1) const {
        std::vector<int32_t> rows;
        for (int32_t y = y0; y < y1; ++y) {
            if (Ink(x, y)) {
                rows.push_back(y);
            }
        }
        return rows;
    }

    // Half-open rectangle [x0, x1) × [y0, y1). It returns at the first inked pixel.
    bool InkIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        for (int32_t y = y0; y < y1; ++y) {
            for (int32_t x = x0; x < x1; ++x) {
                if (Ink(x, y)) {
                    return true;
                }
            }
        }
        return false;
    }

    bool AllWhite() const { return !InkIn(0, 0, canvas_->Width(), canvas_->Height()); }

    // The text must stand exactly as if drawn alone with the given justification (0 left/bottom,
    // 1 middle, 2 right/top) at (x, y) on white, and the 2 pixels around its cell must be white.
    void ExpectTextAt(uint8_t h, uint8_t v, int32_t x, int32_t y, const std::string& text,
                      int32_t color) const {
        // The reference text is drawn on a fresh canvas of the same size and font. Counting
        // differing pixels checks glyphs and position together, and a shift by one pixel is enough
        // to fail.
        platform::Canvas alone(canvas_->Width(), canvas_->Height(), 1.0, &zeit_test::Letters());
        alone.SetFont(canvas_->Font());
        alone.SetFontColor(GraphState.ColorTable[color]);
        alone.BrushState() = platform::Brush{kWhite, platform::BrushStyle::Solid};
        const int32_t w = alone.TextWidth(text);
        const int32_t ht = alone.TextHeight(text);
        // Example: centred text (h = 1) 30 pixels wide at x = 400 starts at column 385.
        const int32_t left = h == 0 ? x : h == 1 ? x - w / 2 : x - w;
        // v = 0 puts the text's bottom on y, 1 its middle and 2 its top.
        const int32_t top = v == 0 ? y - ht : v == 1 ? y - ht / 2 : y;
        alone.TextOut(left, top, text);
        int differing = 0;
        // The 2-pixel frame around the cell must match the white reference too, which catches
        // stray ink next to the text.
        for (int32_t yy = top - 2; yy < top + ht + 2; ++yy) {
            for (int32_t xx = left - 2; xx < left + w + 2; ++xx) {
                differing += canvas_->Pixel(xx, yy) != alone.Pixel(xx, yy) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "text \"" << text << "\" expected in the cell at (" << left
                                << ", " << top << "), " << w << " × " << ht << " pixels";
    }

    // The fixture owns the canvas. GraphState only points at it.
    std::unique_ptr<platform::Canvas> canvas_;
};

// ---------------------------------------------------------------- mapping

TEST_F(ChartAxesTest, EquationOfTimeChartMapsDaysAndMinutesToItsRectangle) {
    struct Case {
        int32_t width, height;
        Real x;
        int32_t column;
        Real y;
        int32_t row;
    };
    // 183 days lie at 611.5 and 0 minutes at 383.5 (382.5 on a surface 2 rows lower): the halves
    // go to the even neighbour.
    const Case cases[] = {
        {1024, 768, 0.0L, 250, 40.0L, 50},     {1024, 768, 183.0L, 612, 0.0L, 384},
        {1024, 768, 366.0L, 973, -40.0L, 717}, {1024, 766, 183.0L, 612, 0.0L, 382},
        {1024, 766, 366.0L, 973, -40.0L, 715},
    };
    // Each case reopens the surface, so ScreenMaxX and ScreenMaxY, and with them the window's
    // right and bottom edges, change from case to case.
    for (const Case& c : cases) {
        OpenSurface(c.width, c.height);
        UseEquationOfTimeChart();
        EXPECT_EQ(chart.WorldToX(c.x), c.column) << c.width << "x" << c.height << ", day " << c.x;
        EXPECT_EQ(chart.WorldToY(c.y), c.row) << c.width << "x" << c.height << ", minutes " << c.y;
    }
}

// The screen window 250–973 × 50–717 is the one UseEquationOfTimeChart sets on 1024 × 768.
TEST_F(ChartAxesTest, WindowsAreStoredAndScaledOnce) {
    chart.SetScreenWindow(250, 973, 50, 717);
    chart.SetWorldWindow(0.0L, 366.0L, -40.0L, 40.0L);
    EXPECT_EQ(chart.ChartLeft, 250);
    EXPECT_EQ(chart.ChartRight, 973);
    EXPECT_EQ(chart.ChartTop, 50);
    EXPECT_EQ(chart.ChartBottom, 717);
    EXPECT_EQ(chart.WorldXMin, 0.0L);
    EXPECT_EQ(chart.WorldXMax, 366.0L);
    EXPECT_EQ(chart.WorldYMin, -40.0L);
    EXPECT_EQ(chart.WorldYMax, 40.0L);
    // Each scale is the screen span over the world span: 723 pixels over 366 days, and 667 pixels
    // over 80 minutes.
    EXPECT_EQ(chart.ScaleX, 723.0L / 366.0L);
    EXPECT_EQ(chart.ScaleY, 667.0L / 80.0L);

    // A screen window set alone moves the picture but keeps the scale of the world window.
    chart.SetScreenWindow(0, 100, 0, 100);
    // With the scale kept at 723/366, day 183 lands at 0 + 361.5, not at 183·100/366 = 50. The tie
    // goes to the even 362, and 40 minutes × 667/80 = 333.5 goes to 334.
    EXPECT_EQ(chart.WorldToX(183.0L), 362); // 361.5
    EXPECT_EQ(chart.WorldToY(0.0L), 334);   // 333.5
    EXPECT_EQ(chart.ScaleX, 723.0L / 366.0L);
}

TEST_F(ChartAxesTest, PixelsRoundToNearestWithHalvesToEven) {
    chart.SetScreenWindow(0, 10, 0, 10);
    // With a scale of 1 each world value is its own pixel before rounding, so the cases test the
    // rounding alone.
    chart.SetWorldWindow(0.0L, 10.0L, 0.0L, 10.0L); // one pixel per unit
    const struct {
        Real x;
        int32_t column;
    } cases[] = {{0.5L, 0},
                 {1.5L, 2},
                 {2.5L, 2},
                 {2.4999L, 2},
                 {2.5001L, 3},
                 {-0.5L, 0},
                 {-1.5L, -2},
                 {-2.5L, -2},
                 {-2.6L, -3},
                 {7.0L, 7},
                 {-1e9L, -1000000000},
                 {2147483646.4L, 2147483646},
                 {-2147483646.6L, -2147483647}};
    // The last two cases lie just inside the int32 range: 2147483646.4 rounds down, and
    // -2147483646.6 rounds to -2147483647.
    for (const auto& c : cases) {
        EXPECT_EQ(chart.WorldToX(c.x), c.column) << "x = " << c.x;
        // World y runs the other way: 10 - y lands on the same pixel.
        EXPECT_EQ(chart.WorldToY(10.0L - c.x), c.column) << "y = " << 10.0L - c.x;
    }
}

TEST_F(ChartAxesTest, ValuesBeyond32BitsAndNonNumbersGiveTheOffScreenPixel) {
    UseEquationOfTimeChart();
    // The value of x that maps to -3e9 pixels; the negative side gives the same positive marker.
    const Real farLeft = (-3e9L - 250.0L) / (723.0L / 366.0L);
    // Values that overflow, infinities and NaN all give the same positive marker on both axes.
    for (Real x : {farLeft, 3e9L, 1e4000L, -1e4000L, kInf, -kInf, kNaN}) {
        EXPECT_EQ(chart.WorldToX(x), kOff) << "x = " << x;
        EXPECT_EQ(chart.WorldToY(x), kOff) << "y = " << x;
    }

    chart.SetScreenWindow(0, 10, 0, 10);
    chart.SetWorldWindow(0.0L, 10.0L, 0.0L, 10.0L);
    // At one pixel per unit, exactly ±2147483647 gives the marker, while 2147483646.49 still maps
    // to its pixel.
    EXPECT_EQ(chart.WorldToX(2147483647.0L), kOff);
    EXPECT_EQ(chart.WorldToX(-2147483647.0L), kOff);
    EXPECT_EQ(chart.WorldToX(2147483646.49L), 2147483646);
}

// Each case sets a known good window first, then tries a bad one, and checks that the error leaves
// the scales and world bounds of the good window in place.
TEST_F(ChartAxesTest, WorldWindowWithoutWidthOrHeightIsAMathErrorAndKeepsTheOldWindow) {
    const struct {
        const char* what;
        int32_t left, right, top, bottom;
        Real xmin, xmax, ymin, ymax;
    } cases[] = {
        {"zero width", 250, 973, 50, 717, 5.0L, 5.0L, -40.0L, 40.0L},
        {"zero height", 250, 973, 50, 717, 0.0L, 366.0L, 3.0L, 3.0L},
        {"zero width on a screen window of zero width", 250, 250, 50, 717, 1.0L, 1.0L, 0.0L, 1.0L},
        {"infinite ends", 250, 973, 50, 717, kInf, kInf, -40.0L, 40.0L},
        {"NaN height", 250, 973, 50, 717, 0.0L, 366.0L, kNaN, 40.0L},
        {"width too small to scale", 250, 973, 50, 717, 0.0L, 1e-4940L, -40.0L, 40.0L},
    };
    for (const auto& c : cases) {
        chart.SetScreenWindow(250, 973, 50, 717);
        chart.SetWorldWindow(0.0L, 366.0L, -40.0L, 40.0L);
        // The screen window of the case is set before the bad world window, so a zero-width screen
        // window meets a zero-width world window in the third case.
        chart.SetScreenWindow(c.left, c.right, c.top, c.bottom);
        try {
            // "width too small to scale": 723 pixels over 1e-4940 would be 7.23e4942, beyond the
            // largest long double (about 1.19e4932), so no finite scale exists.
            chart.SetWorldWindow(c.xmin, c.xmax, c.ymin, c.ymax);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const platform::MathError& e) {
            EXPECT_THAT(e.what(), HasSubstr("Weltfenster")) << c.what;
        }
        // The good screen window is restored so that the old world scale can be read back through
        // the same mappings as the first test: 183 → 612 and 0 → 384.
        chart.SetScreenWindow(250, 973, 50, 717);
        EXPECT_EQ(chart.WorldToX(183.0L), 612) << c.what;
        EXPECT_EQ(chart.WorldToY(0.0L), 384) << c.what;
        EXPECT_EQ(chart.WorldXMax, 366.0L) << c.what;
        EXPECT_EQ(chart.WorldYMin, -40.0L) << c.what;
    }

    // A screen window without width is allowed: everything falls on one column.
    chart.SetScreenWindow(300, 300, 50, 717);
    // With no screen width the x scale is 0/366 = 0, so every day maps to column 300.
    chart.SetWorldWindow(0.0L, 366.0L, -40.0L, 40.0L);
    EXPECT_EQ(chart.WorldToX(183.0L), 300);
}

TEST_F(ChartAxesTest, ANewChartHasClearedWindowsAndPen) {
    UseEquationOfTimeChart();
    chart.PenMoveTo(3, 4);
    // Assigning a default-built Chart must reset every field, including the pen moved just before.
    chart = ChartAxes::Chart{};
    // The bitwise OR of the integers is zero only if each one is zero.
    EXPECT_EQ(chart.ChartLeft | chart.ChartRight | chart.ChartTop | chart.ChartBottom | chart.PenX |
                  chart.PenY,
              0);
    EXPECT_EQ(chart.WorldXMin, 0.0L);
    EXPECT_EQ(chart.WorldXMax, 0.0L);
    EXPECT_EQ(chart.WorldYMin, 0.0L);
    EXPECT_EQ(chart.WorldYMax, 0.0L);
    EXPECT_EQ(chart.ScaleX, 0.0L);
    EXPECT_EQ(chart.ScaleY, 0.0L);
}

TEST_F(ChartAxesTest, PenDrawsFromWhereItStandsAndMovesOn) {
    chart.PenMoveTo(10, 10);
    EXPECT_TRUE(AllWhite());
    // The line runs from where PenMoveTo left the pen, and the pen then stands at the line's end,
    // ready for the next PenLineTo.
    chart.PenLineTo(graphics, 20, 10, GraphState.Red);
    EXPECT_EQ(chart.PenX, 20);
    EXPECT_EQ(chart.PenY, 10);
    chart.PenLineTo(graphics, 20, 15, GraphState.Blue);
    EXPECT_EQ(chart.PenY, 15);

    for (int32_t x = 10; x < 20; ++x) {
        EXPECT_EQ(canvas_->Pixel(x, 10), GraphState.ColorTable[GraphState.Red]) << "x = " << x;
    }
    for (int32_t y = 10; y < 15; ++y) {
        EXPECT_EQ(canvas_->Pixel(20, y), GraphState.ColorTable[GraphState.Blue]) << "y = " << y;
    }
    // Red covers columns 10–19. Column 20 of row 10 is inked by the blue line, which starts there,
    // so the row shows 11 columns, 10–20.
    EXPECT_EQ(InkColumns(10, 0, 40), Pixels(10, 11));
    EXPECT_EQ(InkRows(20, 0, 40), Pixels(10, 5)); // the end point of a line stays free
}

// ---------------------------------------------------------------- x axis

struct XAxisCase {
    // x0 is the day from which ticks and labels are counted. from and to are the ends of the axis
    // line, in drawing order.
    const char* what;
    Real x0, from, to;
    std::vector<Real> ticks;  // days
    std::vector<Real> labels; // days
};

TEST_F(ChartAxesTest, XAxisTicksLabelsAndTitle) {
    // With x0 = 100 the ticks step back to 100 − 6·15 = 10, so all 24 land on 10, 25, …, 355.
    // Labels fall every 30 days from 100, but not at 100 itself.
    const XAxisCase cases[] = {
        {"the program's day axis", 0.0L, 0.0L, 366.0L, Steps(0.0L, 15.0L, 25),
         Steps(30.0L, 30.0L, 12)},
        {"ticks counted from day 100",
         100.0L,
         0.0L,
         366.0L,
         Steps(10.0L, 15.0L, 24),
         {10, 40, 70, 130, 160, 190, 220, 250, 280, 310, 340}},
        {"ticks counted from day 100, axis drawn backward",
         100.0L,
         366.0L,
         0.0L,
         Steps(10.0L, 15.0L, 24),
         {10, 40, 70, 130, 160, 190, 220, 250, 280, 310, 340}},
        {"axis drawn backward", 0.0L, 366.0L, 0.0L, Steps(15.0L, 15.0L, 24),
         Steps(30.0L, 30.0L, 12)},
        {"ticks counted from before the axis", -100.0L, 0.0L, 366.0L, Steps(-100.0L, 15.0L, 32),
         Steps(-70.0L, 30.0L, 15)},
    };
    // Each case gets a fresh white surface, so ink from the previous case cannot mix in.
    for (const XAxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSurface(1024, 768);
        UseEquationOfTimeChart();
        // The tick length. TicksAreLongerFrom800PixelsWidthOn shows it is 5 at ScreenMaxX 799 and
        // 10 from 800 on.
        const int32_t L = 10; // on a surface 1024 pixels wide
        // The row of 0 minutes, where the x axis crosses (the 0.0 after x0 in the call).
        const int32_t axisY = 384;
        const int32_t CH = GraphState.CharHeight;
        ASSERT_GT(CH, 0);

        chart.DrawXAxis(graphics, "Tage", GraphState.Red, GraphState.Blue, c.x0, 0.0L, c.from, c.to,
                        15.0L, 3.0L);

        // The axis line, its end point (To) left free.
        const int32_t fromX = chart.WorldToX(c.from);
        const int32_t toX = chart.WorldToX(c.to);
        const int32_t step = fromX < toX ? 1 : -1;
        for (int32_t x = fromX; x != toX; x += step) {
            ASSERT_EQ(canvas_->Pixel(x, axisY), GraphState.ColorTable[GraphState.Red])
                << "axis at x = " << x;
        }
        EXPECT_FALSE(Ink(toX, axisY));
        // The row above the axis stays empty, so ticks point only downward.
        EXPECT_EQ(InkColumns(axisY - 1, 0, 1024), std::vector<int32_t>{});

        // Ticks: L pixels down from the axis, nowhere else.
        std::vector<int32_t> tickColumns;
        // Ticks before day 0 in the last case still map to columns left of the chart; with 723/366
        // pixels a day, day -100 lies near column 52.
        for (Real v : c.ticks) {
            tickColumns.push_back(chart.WorldToX(v));
        }
        // Ticks cover rows axisY to axisY + L − 1, their end point left free like the axis line's.
        EXPECT_THAT(InkColumns(axisY + 1, 0, 1024), ElementsAreArray(tickColumns));
        EXPECT_THAT(InkColumns(axisY + L - 1, 0, 1024), ElementsAreArray(tickColumns));
        EXPECT_EQ(InkColumns(axisY + L, 0, 1024), std::vector<int32_t>{});
        for (int32_t x : tickColumns) {
            EXPECT_EQ(canvas_->Pixel(x, axisY + L - 1), GraphState.ColorTable[GraphState.Red]);
        }

        // Labels on every second tick from X0, centred under it in a band one line below.
        const int32_t labelTop = axisY + L + CH;
        for (Real v : c.ticks) {
            const bool labelled = std::find(c.labels.begin(), c.labels.end(), v) != c.labels.end();
            const int32_t x = chart.WorldToX(v);
            // A band half a character wide on each side of the tick must hold ink exactly where a
            // label is expected, so missing and extra labels both fail.
            EXPECT_EQ(InkIn(x - GraphState.CharWidth / 2, labelTop, x + GraphState.CharWidth / 2,
                            labelTop + CH),
                      labelled)
                << "label at day " << v;
            if (labelled) {
                // Centred horizontally, top-justified at labelTop, and printed as "%3.0f", so day
                // 30 reads " 30".
                ExpectTextAt(1, 2, x, labelTop, Printed("%3.0f", v), GraphState.Blue);
            }
        }
        // Nothing between the ticks and the labels.
        EXPECT_FALSE(InkIn(0, axisY + L, 1024, labelTop));

        // The title ends under the end of the axis, below the labels.
        ExpectTextAt(2, 2, toX, axisY + 2 * L + 2 * CH, "Tage", GraphState.Blue);
    }
}

// ---------------------------------------------------------------- y axis

struct YAxisCase {
    const char* what;
    Real x0, from, to, format;
    // Pointers to members of GraphStateRec, so each case picks its palette entries and reads them
    // from the fixture's GraphState with .*.
    int32_t Rec::*axisColor;
    int32_t Rec::*labelColor;
    std::string title;
    std::vector<Real> labels; // minutes
    const char* labelText;    // printf format of a label
    int32_t titleGap;         // character widths between the ticks and the title's end
};

TEST_F(ChartAxesTest, YAxisTicksLabelsAndTitle) {
    // Every second tick of 2.5 minutes, leaving out 0, where the y axis meets the x axis.
    const std::vector<Real> minuteLabels = {-25, -20, -15, -10, -5, 5, 10, 15, 20, 25};
    // The format value of each case decides the label text and how far left the title ends: 0
    // gives no labels and a gap of 2 characters, 1 gives "%.0f" and 3, 2.1 gives "%5.1f" and 5.
    const YAxisCase cases[] = {
        {"the program's minute axis", 0.0L, -30.0L, 30.0L, 1.0L, &Rec::Red, &Rec::Blue,
         "Zeitgleichung in min", minuteLabels, "%.0f", 3},
        {"axis drawn downward", 0.0L, 30.0L, -30.0L, 1.0L, &Rec::Red, &Rec::Blue,
         "Zeitgleichung in min", minuteLabels, "%.0f", 3},
        {"no labels",
         0.0L,
         -30.0L,
         30.0L,
         0.0L,
         &Rec::Red,
         &Rec::Blue,
         "Zeitgleichung in min",
         {},
         "",
         2},
        {"labels with one decimal", 0.0L, -30.0L, 30.0L, 2.1L, &Rec::Red, &Rec::Blue,
         "Zeitgleichung in min", minuteLabels, "%5.1f", 5},
        {"the day-length axis at the right end", 366.0L, -30.0L, 30.0L, 1.0L, &Rec::LightGray,
         &Rec::LightGray, text::Cp1252("(Tageslänge-24h) in s"), minuteLabels, "%.0f", 3},
    };
    for (const YAxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenSurface(1024, 768);
        UseEquationOfTimeChart();
        const int32_t L = 10;
        const int32_t CW = GraphState.CharWidth;
        ASSERT_GT(CW, 0);
        const int32_t axisX = chart.WorldToX(c.x0);
        // Palette indices, not colours. They are looked up in ColorTable where pixels are
        // compared.
        const int32_t axis = GraphState.*c.axisColor;
        const int32_t label = GraphState.*c.labelColor;

        // Here x0 is the column where the axis stands, 0.0 the value from which ticks are counted,
        // and 2.5 the minutes between ticks.
        chart.DrawYAxis(graphics, c.title, axis, label, c.x0, 0.0L, c.from, c.to, 2.5L, c.format);

        // The axis line from From to To, To left free.
        const int32_t fromY = chart.WorldToY(c.from);
        const int32_t toY = chart.WorldToY(c.to);
        const int32_t step = fromY < toY ? 1 : -1;
        for (int32_t y = fromY; y != toY; y += step) {
            ASSERT_EQ(canvas_->Pixel(axisX, y), GraphState.ColorTable[axis]) << "y = " << y;
        }
        EXPECT_FALSE(Ink(axisX, toY));
        // The column right of the axis is empty, so ticks point only to the left.
        EXPECT_EQ(InkRows(axisX + 1, 0, 768), std::vector<int32_t>{});

        // 23 ticks from -27.5 to 27.5 minutes, none at either end, reaching L pixels left.
        std::vector<int32_t> tickRows;
        // From -30 to 30 in steps of 2.5 there are 25 values. The two ends get no tick, which
        // leaves 23.
        for (Real v : Steps(-27.5L, 2.5L, 23)) {
            tickRows.push_back(chart.WorldToY(v));
        }
        // WorldToY falls as the minutes rise, and InkRows lists rows from the top, so the expected
        // rows are sorted to match.
        std::sort(tickRows.begin(), tickRows.end());
        EXPECT_THAT(InkRows(axisX - 1, 0, 768), ElementsAreArray(tickRows));
        EXPECT_THAT(InkRows(axisX - L, 0, 768), ElementsAreArray(tickRows));
        // Ticks cover columns axisX − L to axisX − 1, and nothing lies further left in that
        // column.
        EXPECT_EQ(InkRows(axisX - L - 1, 0, 768), std::vector<int32_t>{});

        // Labels end L pixels left of the ticks, centred on their row.
        const int32_t labelRight = axisX - 2 * L;
        for (Real v : Steps(-27.5L, 2.5L, 23)) {
            const bool labelled = std::find(c.labels.begin(), c.labels.end(), v) != c.labels.end();
            const int32_t y = chart.WorldToY(v);
            // The band spans one character width left of labelRight and rows y−3 to y+3 around the
            // tick.
            EXPECT_EQ(InkIn(labelRight - CW, y - 3, labelRight, y + 4), labelled)
                << "label at " << v << " minutes";
            if (labelled) {
                // Right-justified at labelRight and centred on the tick row, printed with the
                // case's format.
                ExpectTextAt(2, 1, labelRight, y, Printed(c.labelText, v), label);
            }
        }

        // The title ends left of the label column, its top level with the end of the axis.
        ExpectTextAt(2, 2, axisX - L - c.titleGap * CW, chart.WorldToY(c.to), c.title, label);
    }
}

// ---------------------------------------------------------------- both axes

TEST_F(ChartAxesTest, TicksAreLongerFrom800PixelsWidthOn) {
    // 800 pixels wide gives ScreenMaxX 799 and 5-pixel ticks, while 801 gives 800 and 10-pixel
    // ticks.
    const struct { int32_t width, tick; } cases[] = {{800, 5}, {801, 10}};
    for (const auto& c : cases) {
        OpenSurface(c.width, 600);
        ASSERT_EQ(graphics.ScreenMaxX(), c.width - 1);
        chart.SetScreenWindow(100, 700, 50, 550);
        // 600 pixels over 600 units and 500 over 500 give a scale of 1, and y = 0 maps to 50 + 250
        // = 300.
        chart.SetWorldWindow(0.0L, 600.0L, -250.0L,
                             250.0L); // one pixel per unit; origin (100, 300)
        // Empty titles and a format of 0 leave only lines and ticks, so the rows and columns
        // checked below hold nothing else.
        chart.DrawXAxis(graphics, "", GraphState.Black, GraphState.Black, 0.0L, 0.0L, 0.0L, 600.0L,
                        100.0L, 0.0L);
        chart.DrawYAxis(graphics, "", GraphState.Black, GraphState.Black, 0.0L, 0.0L, -250.0L,
                        250.0L, 100.0L, 0.0L);
        // The x tick at world 100 stands in column 200 and reaches down from the axis row 300.
        EXPECT_EQ(InkRows(200, 290, 320), Pixels(300, c.tick))
            << "x tick, ScreenMaxX " << c.width - 1;
        // The y tick at world 100 stands in row 300 − 100 = 200 and reaches left from the axis
        // column 100.
        EXPECT_EQ(InkColumns(200, 80, 100), Pixels(100 - c.tick, c.tick))
            << "y tick, ScreenMaxX " << c.width - 1;
    }
}

TEST_F(ChartAxesTest, AxesLeaveJustificationWindowsAndPenAsTheyFoundThem) {
    UseEquationOfTimeChart();
    chart.PenMoveTo(7, 9);
    // Four different alignments in turn show that each routine puts back exactly what it found,
    // not some fixed value.
    const struct { uint8_t h, v; } alignments[] = {{0, 0}, {1, 1}, {2, 0}, {0, 2}};
    for (const auto& a : alignments) {
        graphics.SetTextAlign(a.h, a.v);
        chart.DrawXAxis(graphics, "Tage", GraphState.Black, GraphState.Black, 0.0L, 0.0L, 0.0L,
                        366.0L, 15.0L, 3.0L);
        EXPECT_EQ(GraphState.TextAlignH, a.h);
        EXPECT_EQ(GraphState.TextAlignV, a.v);
        chart.DrawYAxis(graphics, "Zeitgleichung in min", GraphState.Black, GraphState.Black, 0.0L,
                        0.0L, -30.0L, 30.0L, 2.5L, 1.0L);
        EXPECT_EQ(GraphState.TextAlignH, a.h);
        EXPECT_EQ(GraphState.TextAlignV, a.v);
    }
    // The axes are not drawn with the pen, so the pen stays where PenMoveTo put it before the
    // loop.
    EXPECT_EQ(chart.PenX, 7);
    EXPECT_EQ(chart.PenY, 9);
    EXPECT_EQ(chart.ChartLeft, 250);
    EXPECT_EQ(chart.ChartBottom, 717);
    EXPECT_EQ(chart.ScaleX, 723.0L / 366.0L);
    EXPECT_EQ(chart.WorldYMax, 40.0L);
}

TEST_F(ChartAxesTest, AxisThatCouldNotEndIsRefusedUndrawn) {
    UseEquationOfTimeChart();
    // A justification other than the default, so the final checks can tell that it was put back.
    graphics.SetTextAlign(1, 0);
    const struct {
        const char* what;
        Real start, from, to, step;
    } cases[] = {
        {"zero step", 0.0L, 0.0L, 366.0L, 0.0L},     {"negative step", 0.0L, 0.0L, 366.0L, -15.0L},
        {"NaN step", 0.0L, 0.0L, 366.0L, kNaN},      {"infinite step", 0.0L, 0.0L, 366.0L, kInf},
        {"infinite end", 0.0L, 0.0L, kInf, 15.0L},   {"infinite start", 0.0L, -kInf, 366.0L, 15.0L},
        {"NaN crossing", kNaN, 0.0L, 366.0L, 15.0L},
    };
    // Each refusal must come before any drawing, which the white surface checked after both calls
    // confirms.
    for (const auto& c : cases) {
        EXPECT_THROW(chart.DrawXAxis(graphics, "Tage", GraphState.Black, GraphState.Black, c.start,
                                     0.0L, c.from, c.to, c.step, 3.0L),
                     platform::RuntimeError)
            << c.what;
        // DrawYAxis gets c.start in the second of its two origin positions and DrawXAxis in the
        // first, so "NaN crossing" reaches each routine through a different argument.
        EXPECT_THROW(chart.DrawYAxis(graphics, "min", GraphState.Black, GraphState.Black, 0.0L,
                                     c.start, c.from, c.to, c.step, 1.0L),
                     platform::RuntimeError)
            << c.what;
        EXPECT_TRUE(AllWhite()) << c.what;
    }
    EXPECT_EQ(GraphState.TextAlignH, 1);
    EXPECT_EQ(GraphState.TextAlignV, 0);

    // A step too small to move the values of the axis on is found while stepping; the caller's
    // justification is back even then.
    EXPECT_THROW(chart.DrawXAxis(graphics, "Tage", GraphState.Black, GraphState.Black, 1e30L, 0.0L,
                                 0.0L, 366.0L, 1.0L, 3.0L),
                 platform::RuntimeError);
    // Near 1e30, about 2^99.7, adjacent long doubles lie 2^36 apart, so adding a step of 1 leaves
    // the value unchanged. The refusal comes while stepping, after the justification was set, and
    // this check shows it was put back.
    EXPECT_EQ(GraphState.TextAlignH, 1);
    EXPECT_EQ(GraphState.TextAlignV, 0);
}

} // namespace
