#pragma once
// The letters of the desktop: Qt's font engine draws the program's fonts (the Liberation 2 files
// that platform/Fonts loads) into the pixel buffers of the graphics layer.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QStaticText>

#include "platform/Host.hpp"

namespace desktop {

// A QImage over the buffer's pixels, without a copy, at the buffer's 96 dpi; valid while the
// buffer lives and keeps its size.
QImage AsQImage(platform::Pixels& pixels);
const QImage AsQImage(const platform::Pixels& pixels);

class QtText : public platform::TextRenderer {
public:
    QtText();
    int32_t TextWidth(const platform::FontChoice& font, const std::string& text) override;
    int32_t TextHeight(const platform::FontChoice& font) override;
    platform::Rect DrawText(platform::Pixels& pixels, double ratio, int64_t x, int64_t y,
                            const platform::FontChoice& font, const std::string& text,
                            platform::TColor ink, std::optional<platform::TColor> paper) override;

private:
    struct TextLayout {
        int32_t Width = 0;      // logical pixels, the advance of the whole text
        QSize Cell;             // device pixels of the letter cell
        QRect Covered;          // device pixels the text may touch, relative to its top-left corner
        bool InkInCell = false; // no glyph reaches out of the letter cell
        QStaticText Static;
        struct Rendering {
            platform::TColor Ink = 0;
            platform::TColor Paper = 0;
            QImage Cell; // the letter cell drawn in Ink on Paper
        };
        Rendering Rendered; // the last opaque rendering
    };
    struct FontCache {
        double Ratio;         // device pixels per logical pixel
        QFont Font;           // at device size
        QFontMetrics Metrics; // logical: what the layout measures
        QFontMetrics DeviceMetrics;
        std::unordered_map<std::string, TextLayout> Layouts; // by text
    };
    using FontKey = std::tuple<std::string, int32_t, bool, double>; // name, points, bold, ratio

    FontCache& CachedFont(const platform::FontChoice& font, double ratio);
    TextLayout& LayoutOf(FontCache& cache, const std::string& text);
    const TextLayout::Rendering& RenderedCell(const FontCache& cache, TextLayout& layout,
                                              platform::TColor ink, platform::TColor paper);

    QImage metricsDevice_; // 96 dpi, what point sizes are measured on
    std::map<FontKey, FontCache> fonts_;
    size_t cachedBytes_ = 0; // of the layouts and renderings that the fonts remember
};

} // namespace desktop
