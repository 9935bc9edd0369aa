// Text into the pixel buffer through the browser's canvas: each letter drawn at its place on the
// desktop's grid of advances, with the desktop's metrics (platform/MonoMetrics.hpp), so a text
// is exactly as wide and lies where the desktop puts it; its coverage is blended into the buffer
// in the ink colour.

#include "WebText.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/MonoMetrics.hpp"

namespace web {

namespace {

const char* FamilyOf(const std::string& name) {
    return name == "MS Sans Serif" ? "Liberation Sans" : "Liberation Mono";
}

// Draws the letters into the pixel buffer; see web/page.js.
EM_JS(void, DrawLettersInBrowser,
      (uint32_t * pixels, int width, int height, int x, int y, int cellWidth, int cellHeight,
       const char* family, int bold, double size, int baseline, double advance, const uint8_t* text,
       int length, uint32_t ink, int paper, uint32_t paperColor),
      {
          Zeit.drawLetters(pixels, width, height, x, y, cellWidth, cellHeight, UTF8ToString(family),
                           bold, size, baseline, advance, HEAPU8.subarray(text, text + length), ink,
                           paper, paperColor);
      });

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
    DrawLettersInBrowser(
        pixels.Data(), pixels.Width(), pixels.Height(), static_cast<int>(x), static_cast<int>(y),
        static_cast<int>(cellWidth), static_cast<int>(cellHeight), FamilyOf(font.Name),
        font.Bold ? 1 : 0, pixelSize * ratio,
        static_cast<int>(std::lround(metrics.Ascent64 / 64.0 * ratio)), advance,
        reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()), ink,
        paper.has_value() ? 1 : 0, paper.value_or(0));
    return changed;
}

} // namespace web
