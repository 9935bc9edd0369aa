#pragma once
// The letters of the page: the browser draws them with the program's own font files (Liberation 2,
// embedded in the page), in the desktop's metrics.

#include "platform/Host.hpp"

namespace web {

class WebText : public platform::TextRenderer {
public:
    int32_t TextWidth(const platform::FontChoice& font, const std::string& text) override;
    int32_t TextHeight(const platform::FontChoice& font) override;
    platform::Rect DrawText(platform::Pixels& pixels, double ratio, int64_t x, int64_t y,
                            const platform::FontChoice& font, const std::string& text,
                            platform::TColor ink, std::optional<platform::TColor> paper) override;
};

// The desktop's metrics of a font at 96 dpi, logical pixels: the pixel size is the point size
// turned into pixels and rounded (the font engine hints at whole sizes), and ascent, descent and
// the advance of a letter are the font's units at that size, each rounded.
struct FontMetrics {
    int32_t PixelSize;
    int32_t Ascent;
    int32_t Descent;
    int32_t Advance; // of every letter: the fonts of the program's layout have fixed pitch
};
FontMetrics MetricsOf(const platform::FontChoice& font);

} // namespace web
