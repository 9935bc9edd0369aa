// Text into the pixel buffer through the browser's canvas: each letter drawn at its place on the
// desktop's grid of advances (so a text is exactly as wide as measured, at every ratio), its
// coverage blended into the buffer in the ink colour.

#include "WebText.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace web {

namespace {

// Liberation Mono and Liberation Sans share these proportions (units of 2048 to the em):
// ascent 1705, descent 615; Liberation Mono advances 1229.
constexpr double UnitsPerEm = 2048.0;
constexpr double AscentUnits = 1705.0;
constexpr double DescentUnits = 615.0;
constexpr double MonoAdvanceUnits = 1229.0;
// Sizes beyond this would only make the browser render giant letters.
constexpr int32_t LargestPointSize = 1000;

const char* FamilyOf(const std::string& name) {
    return name == "MS Sans Serif" ? "Liberation Sans" : "Liberation Mono";
}

// Draws the letters into the pixel buffer; see web/page.js.
EM_JS(void, DrawLettersInBrowser,
      (uint32_t * pixels, int width, int height, int x, int y, int cellWidth, int cellHeight,
       const char* family, int bold, double size, double ascent, double advance,
       const uint8_t* text, int length, uint32_t ink, int paper, uint32_t paperColor),
      {
          Zeit.drawLetters(pixels, width, height, x, y, cellWidth, cellHeight, UTF8ToString(family),
                           bold, size, ascent, advance, HEAPU8.subarray(text, text + length), ink,
                           paper, paperColor);
      });

} // namespace

FontMetrics MetricsOf(const platform::FontChoice& font) {
    const int32_t points = std::clamp(font.Size, 1, LargestPointSize);
    const int32_t pixels = static_cast<int32_t>(std::lround(points * 96.0 / 72.0));
    return {pixels, static_cast<int32_t>(std::lround(pixels * AscentUnits / UnitsPerEm)),
            static_cast<int32_t>(std::lround(pixels * DescentUnits / UnitsPerEm)),
            static_cast<int32_t>(std::lround(pixels * MonoAdvanceUnits / UnitsPerEm))};
}

int32_t WebText::TextWidth(const platform::FontChoice& font, const std::string& text) {
    return MetricsOf(font).Advance * static_cast<int32_t>(text.size());
}

int32_t WebText::TextHeight(const platform::FontChoice& font) {
    const FontMetrics metrics = MetricsOf(font);
    return metrics.Ascent + metrics.Descent;
}

platform::Rect WebText::DrawText(platform::Pixels& pixels, double ratio, int64_t x, int64_t y,
                                 const platform::FontChoice& font, const std::string& text,
                                 platform::TColor ink, std::optional<platform::TColor> paper) {
    const FontMetrics metrics = MetricsOf(font);
    const int64_t cellWidth = static_cast<int64_t>(std::llround(
        static_cast<double>(metrics.Advance) * static_cast<double>(text.size()) * ratio));
    const int64_t cellHeight =
        static_cast<int64_t>(std::llround((metrics.Ascent + metrics.Descent) * ratio));
    // The letters may reach a little past their cell (italic-like overhangs, antialiasing).
    const int64_t margin = static_cast<int64_t>(std::ceil(metrics.PixelSize * ratio / 4.0)) + 1;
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
        font.Bold ? 1 : 0, metrics.PixelSize * ratio, metrics.Ascent * ratio,
        metrics.Advance * ratio, reinterpret_cast<const uint8_t*>(text.data()),
        static_cast<int>(text.size()), ink, paper.has_value() ? 1 : 0, paper.value_or(0));
    return changed;
}

} // namespace web
