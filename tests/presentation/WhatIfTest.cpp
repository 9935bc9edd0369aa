// "What if" runs: values a teacher may type, at the ends of their ranges and beyond the axes'
// ranges. Every curve, analemma segment and day-length dot must stay inside its chart, whatever
// the values; the charts grow to hold them.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>

#include "Surfaces.hpp"
#include "astro/Angles.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"
#include "presentation/EotProgram.hpp"

namespace {

using EotProgram::RunPhase;

struct WhatIf {
    const char* name;
    int width, height;      // pixels
    const char* values;     // what was typed: e, obliquity (degrees), phase (degrees); "-" for none
    Real eccentricity = -1; // none when negative
    Real obliquityDeg = -1; // none when negative
    Real phaseDeg = 0;
    bool grows = false; // the values leave the plot's axes
};

void PrintTo(const WhatIf& c, std::ostream* out) {
    *out << c.name;
}

const WhatIf Cases[] = {
    {"Defaults", 1024, 768, "- - -"},
    {"EccentricityObliquityAndPhase", 1024, 768, "0,1 30 45", 0.1L, 30, 45, true},
    {"SteepAxis", 1024, 768, "- 80 -", -1, 80, 0, true},
    {"Eccentricity03", 1024, 768, "0,3 - -", 0.3L, -1, 0, true},
    {"Eccentricity09", 1024, 768, "0,9 - -", 0.9L, -1, 0, true},
    {"CircularOrbitUprightAxis", 1024, 768, "0 0 -", 0, 0, 0},
    {"AlmostParabolaLyingAxis", 1024, 768, "0,999999 90 180", 0.999999L, 90, 180, true},
    {"AlmostParabolaBackwards", 1024, 768, "0,999999 90 -180", 0.999999L, 90, -180, true},
    {"LyingAxisAlone", 1024, 768, "- 90 -", -1, 90, 0, true},
    {"SmallScreen", 800, 600, "0,5 60 -90", 0.5L, 60, -90, true},
    {"LargeScreen", 1920, 1080, "0,1 30 45", 0.1L, 30, 45, true},
};

// A run drawn step by step on a surface of its own, with the pixels each step changed.
class WhatIfTest : public ::testing::TestWithParam<WhatIf> {
protected:
    void SetUp() override {
        const WhatIf& c = GetParam();
        graphics.StartUpGraphCore("/usr/bin/zeitgleichung");
        canvas = std::make_unique<platform::Canvas>(c.width, c.height);
        graphics.GraphState.GraphCanvas = canvas.get();
        graphics.GraphState.ScreenWidth = c.width;
        graphics.GraphState.ScreenHeight = c.height;
        run.InitDefaults();
        run.UserEccentricitySet = c.eccentricity >= 0;
        run.UserEccentricity = std::max<Real>(c.eccentricity, 0);
        run.UserObliquitySet = c.obliquityDeg >= 0;
        run.UserObliquity = std::max<Real>(c.obliquityDeg, 0) * Angles::DegToRad;
        run.UserPhaseSet = c.phaseDeg != 0;
        run.PhaseShift = c.phaseDeg * Angles::DegToRad;
        canvas->SetChangeListener([this](const platform::Rect& rect_) {
            const QRect rect = zeit_test::ToQRect(rect_);
            changed |= rect;
        });
    }
    void TearDown() override {
        canvas->SetChangeListener(nullptr);
        graphics.GraphState.GraphCanvas = nullptr;
    }

    GraphCore::Graphics graphics;
    std::unique_ptr<platform::Canvas> canvas;
    EotProgram::Presentation run{graphics};
    QRect changed; // by the drawing since it was last emptied
};

// The rows of a column's pixels in a colour, topmost and bottommost.
std::pair<int, int> RowsOf(const QImage& image, int x, QRgb colour) {
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {top, bottom};
}

TEST_P(WhatIfTest, EveryCurvePixelLiesInsideItsChart) {
    const WhatIf& c = GetParam();
    run.DrawPlotFrame();
    const int maxX = c.width - 1, maxY = c.height - 1;
    const int32_t charHeight = graphics.GraphState.CharHeight;

    // The plot: from day 0 to day 366 (a line three wide reaches a pixel further), between the
    // ends of its left axis as drawn.
    const int axisX = run.CurvesChart.WorldToX(0);
    const auto [axisTop, axisBottom] = RowsOf(zeit_test::Picture(canvas->Image()), axisX, 0);
    ASSERT_LT(axisTop, axisBottom);
    const QRect plot(QPoint(axisX - 1, axisTop), QPoint(run.CurvesChart.WorldToX(366) + 1, axisBottom));
    // The analemma's box, off the window's left edge.
    const QRect analemma = QRect(QPoint(1, 200), QPoint(200, maxY - 200)).normalized();
    // What a step draws besides its curve: the date label, a heading when the curve changes,
    // the key legend at the end of a curve.
    const QRect dateLabel(maxX / 2, 150 - charHeight, canvas->TextWidth("30.12."), charHeight);
    const QRect headings(0, 0, c.width, 7 * charHeight + 1);
    const QRect keyLegend(0, maxY - 5 - 2 * charHeight, c.width, 2 * charHeight + 6);

    int outside = 0; // curve pixels outside their charts
    std::string first;
    for (int step = 0; step < 600 && !run.RunFinished(); ++step) {
        const QImage before = zeit_test::Picture(canvas->Image());
        const RunPhase phase = run.Phase;
        changed = QRect();
        run.DayStep();
        const bool textToo = run.Phase != phase || run.DayIndex >= 363;
        const QImage& after = zeit_test::Picture(canvas->Image());
        const QRect area = changed & after.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y)) {
                    continue;
                }
                const QPoint p(x, y);
                if (dateLabel.contains(p) ||
                    (textToo && (headings.contains(p) || keyLegend.contains(p)))) {
                    continue;
                }
                const bool atEdge = x == 0 || y == 0 || x == maxX || y == maxY;
                if (atEdge || !(plot.contains(p) || analemma.contains(p))) {
                    if (outside++ == 0) {
                        first = QString("(%1, %2), curve %3, day %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(static_cast<int>(phase))
                                    .arg(run.DayIndex)
                                    .toStdString();
                    }
                }
            }
        }
    }
    EXPECT_TRUE(run.RunFinished());
    EXPECT_EQ(outside, 0) << "first at " << first;
    // Runs that fit keep the windows they always had.
    EXPECT_EQ(run.Growth.Plot > 1, c.grows) << run.Growth.Plot;
}

// The row of the centre of a day-length dot: the middle of the grey run in its column.
int DotRow(const QImage& image, int x) {
    const auto [top, bottom] = RowsOf(image, x, 0x00C4C4C4);
    return (top + bottom) / 2;
}

// Each dot compares the equation of time of its day with that of three days before, so the dots
// lie on a smooth curve; the first one too (it compared day 0 with day 363 of the curve before,
// a change over two days divided by three, and lay a third of its value off the curve).
TEST_P(WhatIfTest, TheFirstDayLengthDotLiesOnTheCurveOfTheOthers) {
    run.DrawPlotFrame();
    for (int step = 0; step < 600 && !run.RunFinished(); ++step) {
        run.DayStep();
    }
    ASSERT_TRUE(run.RunFinished());
    std::vector<int> rows; // of the dots of days 0, 3, 6, 9
    for (int day = 0; day <= 9; day += 3) {
        rows.push_back(DotRow(zeit_test::Picture(canvas->Image()), run.CurvesChart.WorldToX(day)));
    }
    const int extrapolated = 2 * rows[1] - rows[2];
    const int bend = std::abs(rows[1] - 2 * rows[2] + rows[3]); // how much the curve bends
    EXPECT_LE(std::abs(rows[0] - extrapolated), bend + 1)
        << "rows " << rows[0] << ", " << rows[1] << ", " << rows[2] << ", " << rows[3];
}

// The day-length axis stands inside the chart, over the curves and the day axis's labels: where
// the step that draws it changes a pixel (the date label aside), it draws, it never erases.
TEST_P(WhatIfTest, TheDayLengthAxisErasesNothing) {
    run.DrawPlotFrame();
    while (run.Phase != RunPhase::DayLengthCurve && !run.RunFinished()) {
        const RunPhase phase = run.Phase;
        const QImage before = zeit_test::Picture(canvas->Image());
        run.DayStep();
        if (phase != RunPhase::CombinedCurve || run.Phase != RunPhase::DayLengthCurve) {
            continue;
        }
        const QImage& after = zeit_test::Picture(canvas->Image());
        const int32_t charHeight = graphics.GraphState.CharHeight;
        const QRect dateLabel(canvas->Width() / 2 - 1, 150 - charHeight,
                              canvas->TextWidth("30.12.") + 1, charHeight);
        int erased = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                erased += (after.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF &&
                                  (before.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF &&
                                  !dateLabel.contains(x, y)
                              ? 1
                              : 0;
            }
        }
        EXPECT_EQ(erased, 0);
    }
    EXPECT_EQ(run.Phase, RunPhase::DayLengthCurve);
}

INSTANTIATE_TEST_SUITE_P(Runs, WhatIfTest, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
