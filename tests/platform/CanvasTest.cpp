// The drawing surface: colours, pixels, the rules of thin and wide lines, filled rectangles,
// text cells, and the rectangles reported to the change listener.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZEIT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEIT_ADDRESS_SANITIZER 1
#endif
#endif
#if ZEIT_ADDRESS_SANITIZER
// From the sanitizer's runtime: the bytes allocated and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "Surfaces.hpp"
#include "platform/Canvas.hpp"

using platform::Canvas;
using platform::TColor;

namespace {

constexpr TColor kWhite = 0x00FFFFFF;
constexpr TColor kInk = 0x00204080; // red 0x80, green 0x40, blue 0x20

using PixelSet = std::set<std::pair<int, int>>;

PixelSet ChangedPixels(const Canvas& canvas, TColor background = kWhite) {
    PixelSet pixels;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) != background) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

// The smallest rectangle around all pixels that differ from the background.
QRect Bounds(const Canvas& canvas, TColor background = kWhite) {
    QRect bounds;
    for (const auto& [x, y] : ChangedPixels(canvas, background)) {
        bounds = bounds.united(QRect(x, y, 1, 1));
    }
    return bounds;
}

// The bytes this process holds on the heap (freed memory that a sanitizer still keeps back does
// not count).
size_t HeapBytes() {
#if ZEIT_ADDRESS_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : canvas(64, 48, 1.0, &zeit_test::Letters()) {
        canvas.SetChangeListener([this](const platform::Rect& r_) {
            const QRect r = zeit_test::ToQRect(r_);
            reported.push_back(r);
        });
        canvas.PenState().Color = kInk;
    }

    // Everything the listener was told, as one rectangle.
    QRect ReportedArea() const {
        QRect area;
        for (const QRect& r : reported) {
            area = area.united(r);
        }
        return area;
    }

    Canvas canvas;
    std::vector<QRect> reported;
};

TEST_F(CanvasTest, ColoursKeepRedInTheLowByteAcrossTheQtBoundary) {
    EXPECT_EQ(platform::ToPixel(0x001E140A), qRgb(10, 20, 30));
    EXPECT_EQ(platform::FromPixel(qRgb(10, 20, 30)), 0x001E140Au);
    EXPECT_EQ(platform::ToPixel(0xFF0000FF), qRgb(255, 0, 0)); // high byte ignored

    canvas.SetPixel(3, 4, 0x001E140A);
    EXPECT_EQ(canvas.Pixel(3, 4), 0x001E140Au);
    EXPECT_EQ(zeit_test::Picture(canvas.Image()).pixel(3, 4), qRgb(10, 20, 30));
    EXPECT_EQ(canvas.Pixel(0, 0), kWhite); // a new surface is white
}

TEST_F(CanvasTest, PixelsOutsideTheSurfaceAreIgnoredAndReadAsBlack) {
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {64, 0}, {0, 48}, {INT32_MIN, INT32_MAX}}) {
        canvas.SetPixel(x, y, kInk);
        EXPECT_EQ(canvas.Pixel(x, y), 0u) << x << "," << y;
    }
    EXPECT_TRUE(ChangedPixels(canvas).empty());
    EXPECT_TRUE(reported.empty());

    canvas.SetPixel(63, 47, kInk);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], QRect(63, 47, 1, 1));
}

// A thin line covers its first point and stops before its second, in every direction.
TEST_F(CanvasTest, ThinLinesIncludeTheStartAndExcludeTheEndInEveryDirection) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {
        {10, 10, 20, 10}, {20, 10, 10, 10}, {5, 3, 5, 40},  {5, 40, 5, 3},  {2, 2, 9, 7},
        {9, 7, 2, 2},     {2, 9, 12, 2},    {12, 2, 2, 9},  {1, 1, 12, 10}, {3, 30, 7, 2},
        {7, 2, 3, 30},    {0, 0, 47, 47},   {47, 47, 0, 0}, {30, 5, 31, 6}, {31, 6, 30, 5},
    };
    for (const Case& c : cases) {
        Canvas surface(64, 48, 1.0, &zeit_test::Letters());
        surface.PenState().Color = kInk;
        surface.Polyline(c.x1, c.y1, c.x2, c.y2);
        const PixelSet pixels = ChangedPixels(surface);
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);

        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        EXPECT_EQ(pixels.size(), static_cast<size_t>(steps));
        EXPECT_TRUE(pixels.count({c.x1, c.y1}));
        EXPECT_FALSE(pixels.count({c.x2, c.y2}));
        for (const auto& [x, y] : pixels) {
            EXPECT_EQ(surface.Pixel(x, y), kInk);
            // Each pixel lies within half a pixel of the ideal line along the minor axis.
            const double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
            if (std::abs(dx) >= std::abs(dy)) {
                EXPECT_LE(std::abs(c.y1 + dy * (x - c.x1) / dx - y), 0.5) << x << "," << y;
            } else {
                EXPECT_LE(std::abs(c.x1 + dx * (y - c.y1) / dy - x), 0.5) << x << "," << y;
            }
        }
    }
}

TEST_F(CanvasTest, AThinLineOfZeroLengthDrawsNothing) {
    canvas.Polyline(7, 7, 7, 7);
    EXPECT_TRUE(ChangedPixels(canvas).empty());
    EXPECT_TRUE(reported.empty());
}

TEST_F(CanvasTest, LinesWithFarAwayEndsAreClippedToTheSurface) {
    canvas.Polyline(INT32_MIN, 5, INT32_MAX, 5);
    for (int x = 0; x < 64; ++x) {
        EXPECT_EQ(canvas.Pixel(x, 5), kInk) << x;
    }
    EXPECT_EQ(ChangedPixels(canvas).size(), 64u);
    EXPECT_EQ(ReportedArea(), QRect(0, 5, 64, 1));

    // A slope of 1/2 from far outside: still one pixel per column, on the ideal line.
    Canvas slope(64, 48, 1.0, &zeit_test::Letters());
    slope.PenState().Color = kInk;
    slope.Polyline(-2000000000, -1000000000, 2000000000, 1000000000);
    const PixelSet pixels = ChangedPixels(slope);
    EXPECT_EQ(pixels.size(), 64u);
    for (const auto& [x, y] : pixels) {
        EXPECT_LE(std::abs(x / 2.0 - y), 0.5) << x << "," << y;
    }

    // Entirely outside: nothing, and nothing reported.
    reported.clear();
    canvas.Polyline(-100, -100, -100000, INT32_MIN);
    canvas.Polyline(100, 10, 200, 20);
    EXPECT_TRUE(reported.empty());
}

TEST_F(CanvasTest, WideLinesAreSymmetricStrokesWithRoundEnds) {
    canvas.PenState().Width = 3;
    canvas.Polyline(10, 20, 30, 20);
    const PixelSet horizontal = ChangedPixels(canvas);
    // Three rows along the whole line, and the round ends reach one pixel past both points.
    for (int x = 10; x <= 30; ++x) {
        for (int y = 19; y <= 21; ++y) {
            EXPECT_TRUE(horizontal.count({x, y})) << x << "," << y;
        }
    }
    EXPECT_TRUE(horizontal.count({9, 20}));
    EXPECT_TRUE(horizontal.count({31, 20}));
    for (const auto& [x, y] : horizontal) {
        EXPECT_TRUE(horizontal.count({x, 40 - y})) << "mirror about row 20: " << x << "," << y;
        EXPECT_TRUE(horizontal.count({40 - x, y})) << "mirror about column 20: " << x << "," << y;
        EXPECT_GE(y, 19);
        EXPECT_LE(y, 21);
    }
    EXPECT_TRUE(ReportedArea().contains(Bounds(canvas)));

    // The same stroke stood upright is the transposed pixel set.
    Canvas upright(64, 48, 1.0, &zeit_test::Letters());
    upright.PenState().Color = kInk;
    upright.PenState().Width = 3;
    upright.Polyline(20, 10, 20, 30);
    PixelSet transposed;
    for (const auto& [x, y] : ChangedPixels(upright)) {
        transposed.insert({y, x});
    }
    EXPECT_EQ(transposed, horizontal);
}

TEST_F(CanvasTest, WideLinesOfZeroLengthAndClearPensDrawNothing) {
    canvas.PenState().Width = 5;
    canvas.Polyline(20, 20, 20, 20);
    canvas.PenState().Style = platform::PenStyle::Clear;
    canvas.Polyline(0, 0, 40, 40);
    canvas.PenState().Width = 1;
    canvas.Polyline(0, 0, 40, 40);
    EXPECT_TRUE(ChangedPixels(canvas).empty());
    EXPECT_TRUE(reported.empty());
}

TEST_F(CanvasTest, AHugePenWidthIsHarmless) {
    canvas.PenState().Width = INT32_MAX;
    canvas.Polyline(10, 10, 20, 20);
    EXPECT_EQ(ChangedPixels(canvas).size(), 64u * 48u); // the stroke covers everything
    EXPECT_EQ(ReportedArea(), QRect(0, 0, 64, 48));
}

TEST_F(CanvasTest, FillRectFillsWithTheBrushColourRightAndBottomEdgesExcluded) {
    canvas.BrushState().Color = kInk;
    canvas.FillRect(
        zeit_test::FromQRect(QRect(QPoint(5, 6), QPoint(9, 8)))); // columns 5..9, rows 6..8
    EXPECT_EQ(Bounds(canvas), QRect(5, 6, 5, 3));
    EXPECT_EQ(ChangedPixels(canvas).size(), 15u);
    EXPECT_EQ(ReportedArea(), QRect(5, 6, 5, 3));

    reported.clear();
    canvas.FillRect(zeit_test::FromQRect(QRect(-10, -10, 1000, 1000)));
    EXPECT_EQ(ChangedPixels(canvas, kInk).size(), 0u);
    EXPECT_EQ(ReportedArea(), QRect(0, 0, 64, 48)); // clipped to the surface

    reported.clear();
    canvas.BrushState().Color = kWhite;
    canvas.FillRect(zeit_test::FromQRect(QRect(10, 10, 0, 5)));
    canvas.FillRect(zeit_test::FromQRect(QRect(10, 10, -3, -3)));
    EXPECT_TRUE(reported.empty());
}

TEST_F(CanvasTest, CourierHasTheMetricsTheLayoutWasMadeFor) {
    // "T" at 96 dpi as in the Windows font "Courier New", whose metrics Liberation Mono shares;
    // bold exactly as high as regular.
    struct Metrics {
        int32_t size, width, height;
    };
    for (const Metrics m : {Metrics{10, 8, 15}, Metrics{12, 10, 18}, Metrics{16, 13, 23}}) {
        for (const bool bold : {false, true}) {
            canvas.SetFont({"Courier", m.size, bold, 0});
            EXPECT_EQ(canvas.TextWidth("T"), m.width) << m.size << " pt, bold " << bold;
            EXPECT_EQ(canvas.TextHeight("T"), m.height) << m.size << " pt, bold " << bold;
        }
    }
    EXPECT_EQ(canvas.Font().Size, 16);
    EXPECT_TRUE(canvas.Font().Bold);

    canvas.SetFont({"Courier", 10, false, 0});
    // Fixed pitch; advances are fractional, so a whole string is measured as one.
    EXPECT_EQ(canvas.TextWidth("il.W"), canvas.TextWidth("TTTT"));
    EXPECT_NEAR(canvas.TextWidth("TTTT"), 4 * 8, 1);
    EXPECT_EQ(canvas.TextWidth(""), 0);
    EXPECT_EQ(canvas.TextHeight("gÅ"), 15); // the height is the font's, not the text's
}

TEST_F(CanvasTest, OpaqueTextPaintsExactlyItsCell) {
    canvas.SetFont({"Courier", 10, false, 0x00000000});
    canvas.BrushState() = {0x0000FFFF, platform::BrushStyle::Solid}; // yellow
    canvas.TextOut(7, 9, "Tag");
    const QRect cell(7, 9, canvas.TextWidth("Tag"), canvas.TextHeight("Tag"));
    EXPECT_EQ(Bounds(canvas), cell);
    const PixelSet pixels = ChangedPixels(canvas);
    EXPECT_EQ(pixels.size(), static_cast<size_t>(cell.width() * cell.height()));
    EXPECT_EQ(canvas.Pixel(cell.left(), cell.top()), 0x0000FFFFu);
    int ink = 0;
    for (const auto& [x, y] : pixels) {
        ink += canvas.Pixel(x, y) != 0x0000FFFF ? 1 : 0;
    }
    EXPECT_GT(ink, 10);
    EXPECT_TRUE(ReportedArea().contains(cell));
}

TEST_F(CanvasTest, TransparentTextLeavesTheGroundBetweenTheLetters) {
    canvas.BrushState().Color = 0x00FF0000; // blue ground
    canvas.FillRect(zeit_test::FromQRect(QRect(0, 0, 64, 48)));
    canvas.SetFont({"Courier", 10, false, 0x000000FF}); // red letters, edges blended
    canvas.BrushState() = {0x0000FFFF, platform::BrushStyle::Clear};
    reported.clear();
    canvas.TextOut(2, 2, "T.T");
    const QRect cell(2, 2, canvas.TextWidth("T.T"), canvas.TextHeight("T.T"));
    int ground = 0, letters = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            const TColor c = canvas.Pixel(x, y);
            EXPECT_NE(c, 0x0000FFFFu) << "the brush colour must not show";
            if (!cell.contains(x, y)) {
                EXPECT_EQ(c, 0x00FF0000u) << x << "," << y;
            }
            ground += c == 0x00FF0000 ? 1 : 0;
            letters += c != 0x00FF0000 ? 1 : 0;
        }
    }
    EXPECT_GT(letters, 10);
    EXPECT_GT(ground, 64 * 48 - cell.width() * cell.height());
    EXPECT_TRUE(ReportedArea().contains(Bounds(canvas, 0x00FF0000)));
}

TEST_F(CanvasTest, TextFarOutsideTheSurfaceDrawsNothing) {
    canvas.BrushState().Style = platform::BrushStyle::Solid;
    canvas.BrushState().Color = 0x00000000;
    canvas.TextOut(INT32_MAX, 10, "abc");
    canvas.TextOut(INT32_MIN, INT32_MIN, "abc");
    canvas.TextOut(-200, 10, "abc");
    EXPECT_TRUE(ChangedPixels(canvas).empty());
    EXPECT_TRUE(reported.empty());
}

// A title file may hold lines far wider than the window. Their opaque cells are painted where
// they show, and the surface keeps no picture of a whole cell: at 8 × 18 pixels a character,
// each of these texts would cost 11 MB.
TEST_F(CanvasTest, OpaqueTextsWiderThanTheSurfaceShowTheirStartAndCostNoMemoryByTheirWidth) {
    canvas.SetFont({"Courier", 10, false, 0x00000000});
    canvas.BrushState() = {0x0000FFFF, platform::BrushStyle::Solid}; // yellow
    const size_t before = HeapBytes();
    for (int i = 0; i < 40; ++i) {
        canvas.TextOut(3, 5,
                       std::string(20000, static_cast<char>('A' + i % 26)) + std::to_string(i));
    }
    const size_t after = HeapBytes();
    EXPECT_LT(after, before + (64u << 20));
    EXPECT_EQ(Bounds(canvas), QRect(3, 5, 64 - 3, canvas.TextHeight("A")));
    EXPECT_EQ(canvas.Pixel(3, 5), 0x0000FFFFu);
}

TEST_F(CanvasTest, CopyRectTakesTheRectangleWithItsOrigin) {
    canvas.SetPixel(10, 20, kInk);
    canvas.SetPixel(12, 21, 0x00010203);
    const QImage part =
        zeit_test::Picture(canvas.CopyRect(zeit_test::FromQRect(QRect(10, 20, 3, 2))));
    ASSERT_EQ(part.size(), QSize(3, 2));
    EXPECT_EQ(platform::FromPixel(part.pixel(0, 0)), kInk);
    EXPECT_EQ(platform::FromPixel(part.pixel(2, 1)), 0x00010203u);
    EXPECT_EQ(platform::FromPixel(part.pixel(1, 0)), kWhite);
}

// ---- Device pixels: a surface for a screen at 150 % and at 200 % ----

struct RatioCase {
    const char* name;
    double ratio;
    int thin;  // device pixels across a one-pixel line
    int wide3; // device pixels across a three-pixel line
};

void PrintTo(const RatioCase& c, std::ostream* out) {
    *out << c.name;
}

class ScaledCanvasTest : public ::testing::TestWithParam<RatioCase> {
protected:
    // The ink pixels of the image, by device column (or row when `byRow`), in the columns
    // strictly between `from` and `to`.
    static std::vector<int> InkAcross(const QImage& image, bool byRow, int from, int to) {
        std::vector<int> counts;
        for (int major = from + 1; major < to; ++major) {
            int count = 0;
            const int length = byRow ? image.width() : image.height();
            for (int minor = 0; minor < length; ++minor) {
                const QRgb pixel = byRow ? image.pixel(minor, major) : image.pixel(major, minor);
                count += pixel != qRgb(255, 255, 255) ? 1 : 0;
            }
            counts.push_back(count);
        }
        return counts;
    }
};

TEST_P(ScaledCanvasTest, HasTheDevicePixelsOfItsLogicalSizeAndNoMore) {
    const double r = GetParam().ratio;
    const Canvas surface(64, 48, r, &zeit_test::Letters());
    EXPECT_EQ(surface.Width(), 64);
    EXPECT_EQ(surface.Height(), 48);
    EXPECT_EQ(zeit_test::Picture(surface.Image()).size(),
              QSize(static_cast<int>(64 * r), static_cast<int>(48 * r)));
    // A window of 1707 logical pixels fills a 2560-pixel screen at 150 %: a half rounds down.
    EXPECT_EQ(zeit_test::Picture(Canvas(1707, 960, 1.5, &zeit_test::Letters()).Image()).width(),
              2560);
}

// Every stroke is as thick all along as at its start: a shallow, a steep and a diagonal line,
// thin and wide, counted across the line in each device column (or row) away from the ends.
TEST_P(ScaledCanvasTest, StrokesHaveTheSameWidthAllAlong) {
    const RatioCase& c = GetParam();
    struct Line {
        int x1, y1, x2, y2;
    };
    for (const Line line : {Line{4, 10, 60, 17}, Line{30, 2, 37, 46}, Line{5, 5, 45, 45}}) {
        for (const int width : {1, 3}) {
            Canvas surface(64, 48, c.ratio, &zeit_test::Letters());
            surface.PenState() = {kInk, width, platform::PenStyle::Solid};
            surface.Polyline(line.x1, line.y1, line.x2, line.y2);
            const bool steep = std::abs(line.y2 - line.y1) > std::abs(line.x2 - line.x1);
            const int from = surface.ToDevice((steep ? line.y1 : line.x1) + 3);
            const int to = surface.ToDevice((steep ? line.y2 : line.x2) - 3);
            const std::vector<int> counts =
                InkAcross(zeit_test::Picture(surface.Image()), steep, from, to);
            ASSERT_FALSE(counts.empty());
            const int expected = width == 1 ? c.thin : counts.front();
            for (size_t i = 0; i < counts.size(); ++i) {
                // Round ends and a slanted stroke may gain one pixel across where the edge passes
                // a pixel centre; a thin line never does.
                if (width == 1) {
                    ASSERT_EQ(counts[i], expected) << line.x1 << "," << line.y1 << " at " << i;
                } else {
                    ASSERT_NEAR(counts[i], expected, 1) << line.x1 << "," << line.y1 << " at " << i;
                }
            }
        }
    }
    // A horizontal wide stroke has exactly its scaled width.
    Canvas surface(64, 48, c.ratio, &zeit_test::Letters());
    surface.PenState() = {kInk, 3, platform::PenStyle::Solid};
    surface.Polyline(10, 20, 50, 20);
    for (const int count : InkAcross(zeit_test::Picture(surface.Image()), false,
                                     surface.ToDevice(20), surface.ToDevice(40))) {
        ASSERT_EQ(count, c.wide3);
    }
}

// Fills, pixels and copies cover exactly the device pixels of their logical area, and the
// listener hears of them in device pixels (the window converts them back).
TEST_P(ScaledCanvasTest, FillsPixelsAndCopiesCoverTheirDeviceArea) {
    Canvas surface(64, 48, GetParam().ratio, &zeit_test::Letters());
    std::vector<QRect> heard;
    surface.SetChangeListener([&](const platform::Rect& rect_) {
        const QRect rect = zeit_test::ToQRect(rect_);
        heard.push_back(rect);
    });
    surface.BrushState().Color = kInk;
    surface.FillRect(zeit_test::FromQRect(QRect(3, 4, 10, 5)));
    const QRect device =
        zeit_test::ToQRect(surface.ToDevice(zeit_test::FromQRect(QRect(3, 4, 10, 5))));
    EXPECT_EQ(device, QRect(QPoint(surface.ToDevice(3), surface.ToDevice(4)),
                            QPoint(surface.ToDevice(13) - 1, surface.ToDevice(9) - 1)));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], device);
    QRect inked;
    const QImage image = zeit_test::Picture(surface.Image());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                inked = inked.united(QRect(x, y, 1, 1));
            }
        }
    }
    EXPECT_EQ(inked, device);

    surface.SetPixel(40, 30, 0x00010203);
    EXPECT_EQ(surface.Pixel(40, 30), 0x00010203u); // a colour reads back as written
    EXPECT_EQ(heard.back(),
              zeit_test::ToQRect(surface.ToDevice(zeit_test::FromQRect(QRect(40, 30, 1, 1)))));
    const QImage part =
        zeit_test::Picture(surface.CopyRect(zeit_test::FromQRect(QRect(40, 30, 1, 1))));
    EXPECT_EQ(part.size(), heard.back().size());
    EXPECT_EQ(platform::FromPixel(part.pixel(0, 0)), 0x00010203u);
}

// A rectangle reaching far beyond the surface on every side covers all of it, although its
// device corners lie further apart than 32 bits can count.
TEST_P(ScaledCanvasTest, ARectangleFarBeyondTheSurfaceCoversAllOfIt) {
    Canvas surface(64, 48, GetParam().ratio, &zeit_test::Letters());
    const platform::Rect far{-600000000, -600000000, 1200000000, 1200000000};
    surface.BrushState().Color = kInk;
    surface.FillRect(far);
    EXPECT_EQ(ChangedPixels(surface).size(), 64u * 48u);
    EXPECT_EQ(surface.CopyRect(far).Bounds(), surface.Image().Bounds());
}

// The layout measures text in logical pixels, as at 100 %; the letters are drawn by the font
// engine at the device size, not as an enlarged picture of the small ones.
TEST_P(ScaledCanvasTest, TextKeepsItsLayoutAndIsDrawnAtTheDeviceSize) {
    const double r = GetParam().ratio;
    const std::string text = "Zeitgleichung 25.12.";
    Canvas plain(400, 40, 1.0, &zeit_test::Letters());
    Canvas scaled(400, 40, r, &zeit_test::Letters());
    for (Canvas* surface : {&plain, &scaled}) {
        surface->SetFont({"Courier", 16, true, 0x00000000});
        surface->BrushState().Style = platform::BrushStyle::Clear;
        surface->TextOut(10, 5, text);
    }
    EXPECT_EQ(scaled.TextWidth(text), plain.TextWidth(text));
    EXPECT_EQ(scaled.TextHeight(text), plain.TextHeight(text));

    const auto inkBounds = [](const QImage& image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    bounds = bounds.united(QRect(x, y, 1, 1));
                }
            }
        }
        return bounds;
    };
    const QRect small = inkBounds(zeit_test::Picture(plain.Image()));
    const QRect large = inkBounds(zeit_test::Picture(scaled.Image()));
    EXPECT_NEAR(large.left(), small.left() * r, 2 * r);
    EXPECT_NEAR(large.width(), small.width() * r, 3 * r);
    EXPECT_NEAR(large.height(), small.height() * r, 3 * r);

    // Not an enlarged picture: the small text scaled up is not the large one, and at 200 % the
    // large one is not made of 2 × 2 blocks.
    const QImage enlarged =
        zeit_test::Picture(plain.Image()).scaled(zeit_test::Picture(scaled.Image()).size());
    EXPECT_FALSE(enlarged == zeit_test::Picture(scaled.Image()));
    if (r == 2.0) {
        const QImage& image = zeit_test::Picture(scaled.Image());
        bool blocks = true;
        for (int y = 0; y + 1 < image.height() && blocks; y += 2) {
            for (int x = 0; x + 1 < image.width() && blocks; x += 2) {
                const QRgb p = image.pixel(x, y);
                blocks = p == image.pixel(x + 1, y) && p == image.pixel(x, y + 1) &&
                         p == image.pixel(x + 1, y + 1);
            }
        }
        EXPECT_FALSE(blocks);
    }
}

const RatioCase RatioCases[] = {
    {"At150Percent", 1.5, 2, 5},
    {"At200Percent", 2.0, 2, 6},
    {"At300Percent", 3.0, 3, 9},
};

INSTANTIATE_TEST_SUITE_P(Ratios, ScaledCanvasTest, ::testing::ValuesIn(RatioCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
