// Text into the pixel buffer through the browser's canvas: each letter drawn at its place on the
// desktop's grid of advances, with the desktop's metrics (platform/MonoMetrics.hpp), so a text
// is exactly as wide and lies where the desktop puts it. The browser gives the letters' coverage;
// it is blended into the buffer here, in compiled code rather than in a script loop.

#include "WebText.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/Canvas.hpp"
#include "platform/MonoMetrics.hpp"

namespace web {

namespace {

const char* FamilyOf(const std::string& name) {
    return name == "MS Sans Serif" ? "Liberation Sans" : "Liberation Mono";
}

// The letters' coverage in an area of w x h device pixels, as RGBA bytes; see web/page.js.
EM_JS(void, LetterCoverageInBrowser,
      (uint8_t * coverage, int x, int y, int w, int h, int margin, const char* family, int bold,
       double size, int baseline, double advance, const uint8_t* text, int length),
      {
          Zeit.letterCoverage(coverage, x, y, w, h, margin, UTF8ToString(family), bold, size,
                              baseline, advance, HEAPU8.subarray(text, text + length));
      });

// The coverage (RGBA bytes, alpha used) of the area at (left, top) blended into the pixels in
// the ink colour, rounded to nearest; with paper, the letter cell (`cell`, in the picture) is
// filled with it first. Colours as TColor (0x00BBGGRR).
void BlendCoverage(platform::Pixels& pixels, const platform::Rect& area, const platform::Rect& cell,
                   const uint8_t* coverage, platform::TColor ink,
                   std::optional<platform::TColor> paper) {
    const uint32_t inkRed = ink & 0xFFu;
    const uint32_t inkGreen = (ink >> 8) & 0xFFu;
    const uint32_t inkBlue = (ink >> 16) & 0xFFu;
    const uint32_t paperPixel = platform::ToPixel(paper.value_or(0));
    const platform::Rect inside = area.Intersected(pixels.Bounds());
    const auto mix = [](uint32_t fore, uint32_t back, uint32_t alpha) {
        return (fore * alpha + back * (255 - alpha) + 127) / 255;
    };
    for (int32_t y = inside.Top; y < inside.Top + inside.Height; ++y) {
        uint32_t* row = pixels.Row(y);
        const uint8_t* from = coverage + static_cast<size_t>(y - area.Top) * area.Width * 4;
        const bool rowInCell = y >= cell.Top && y < cell.Top + cell.Height;
        for (int32_t x = inside.Left; x < inside.Left + inside.Width; ++x) {
            const bool onPaper = paper && rowInCell && x >= cell.Left && x < cell.Left + cell.Width;
            const uint32_t background = onPaper ? paperPixel : row[x];
            const uint32_t alpha = from[static_cast<size_t>(x - area.Left) * 4 + 3];
            if (alpha == 0) {
                row[x] = background;
                continue;
            }
            row[x] = platform::OpaquePixel(mix(inkRed, (background >> 16) & 0xFFu, alpha),
                                           mix(inkGreen, (background >> 8) & 0xFFu, alpha),
                                           mix(inkBlue, background & 0xFFu, alpha));
        }
    }
}

} // namespace

int32_t WebText::TextWidth(const platform::FontChoice& font, const std::string& text) {
    return platform::MonoTextWidth(platform::MonoMetricsAt(font.Size),
                                   static_cast<int64_t>(text.size()));
}

int32_t WebText::TextHeight(const platform::FontChoice& font) {
    const platform::MonoMetrics metrics = platform::MonoMetricsAt(font.Size);
    return metrics.Ascent + metrics.Descent;
}

platform::Rect WebText::DrawText(platform::Pixels& pixels, double ratio, int64_t x, int64_t y,
                                 const platform::FontChoice& font, const std::string& text,
                                 platform::TColor ink, std::optional<platform::TColor> paper) {
    const platform::MonoMetrics metrics = platform::MonoMetricsAt(font.Size);
    const double advance = metrics.Advance64 / 64.0 * ratio; // device pixels
    const int64_t cellWidth = static_cast<int64_t>(std::llround(TextWidth(font, text) * ratio));
    const int64_t cellHeight =
        static_cast<int64_t>(std::llround((metrics.Ascent + metrics.Descent) * ratio));
    const double pixelSize = std::round(std::clamp(font.Size, 1, 1000) * 96.0 / 72.0);
    // The letters may reach a little past their cell (italic-like overhangs, antialiasing).
    const int64_t margin = static_cast<int64_t>(std::ceil(pixelSize * ratio / 4.0)) + 1;
    const platform::Rect area{
        static_cast<int32_t>(std::clamp<int64_t>(x - margin, INT32_MIN / 2, INT32_MAX / 2)),
        static_cast<int32_t>(std::clamp<int64_t>(y - margin, INT32_MIN / 2, INT32_MAX / 2)),
        static_cast<int32_t>(std::min<int64_t>(cellWidth + 2 * margin, INT32_MAX / 2)),
        static_cast<int32_t>(std::min<int64_t>(cellHeight + 2 * margin, INT32_MAX / 2))};
    const platform::Rect changed = area.Intersected(pixels.Bounds());
    if (changed.IsEmpty() || text.empty()) {
        return changed;
    }
    coverage_.resize(static_cast<size_t>(area.Width) * static_cast<size_t>(area.Height) * 4);
    LetterCoverageInBrowser(coverage_.data(), area.Left, area.Top, area.Width, area.Height,
                            static_cast<int>(margin), FamilyOf(font.Name), font.Bold ? 1 : 0,
                            pixelSize * ratio,
                            static_cast<int>(std::lround(metrics.Ascent64 / 64.0 * ratio)), advance,
                            reinterpret_cast<const uint8_t*>(text.data()),
                            static_cast<int>(text.size()));
    const platform::Rect cell{area.Left + static_cast<int32_t>(margin),
                              area.Top + static_cast<int32_t>(margin),
                              static_cast<int32_t>(cellWidth), static_cast<int32_t>(cellHeight)};
    BlendCoverage(pixels, area, cell, coverage_.data(), ink, paper);
    return changed;
}

} // namespace web
