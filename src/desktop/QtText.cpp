#include "desktop/QtText.hpp"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "desktop/Fonts.hpp"
#include "desktop/TextCode.hpp"
#include "platform/Canvas.hpp"

namespace desktop {

namespace {

// Point sizes beyond this would only make the font engine render giant glyphs.
constexpr int32_t LargestPointSize = 1000;

// Fonts whose metrics and layouts the renderer keeps at once.
constexpr size_t MaxCachedFonts = 16;

// Letter cells up to this many logical pixels (64 KB at ratio 1) keep their last opaque
// rendering: labels and dates, not long lines.
constexpr int64_t MaxRenderedCell = 16384;

// Texts whose layout a font remembers; more than the program ever draws in one font.
constexpr size_t MaxCachedLayouts = 1024;

// The memory that the remembered layouts and renderings of all fonts may take together, bytes.
// The labels and dates of a run take a small part of it; long lines of a title file would take
// any amount.
constexpr size_t MaxCachedLayoutBytes = size_t{8} << 20;

// What a remembered layout costs besides its rendering, bytes: the text, and the glyphs and
// their positions of the static text, generously.
size_t LayoutBytes(const std::string& text) {
    return 256 + 64 * text.size();
}

// 96 dots per inch, the resolution at which point sizes turn into pixels.
constexpr int DotsPerMeter = 3780;

QColor ToQColor(platform::TColor color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

int64_t DevicePixels(int64_t v, double ratio) {
    return platform::Canvas::DevicePixels(v, ratio);
}

int ToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

platform::Rect FromQRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.width(), rect.height()};
}

} // namespace

QImage AsQImage(platform::Pixels& pixels) {
    QImage image(reinterpret_cast<uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                 static_cast<qsizetype>(pixels.BytesPerRow()), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    return image;
}

const QImage AsQImage(const platform::Pixels& pixels) {
    QImage image(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                 static_cast<qsizetype>(pixels.BytesPerRow()), QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMeter);
    image.setDotsPerMeterY(DotsPerMeter);
    return image;
}

QtText::QtText() : metricsDevice_(1, 1, QImage::Format_RGB32) {
    metricsDevice_.setDotsPerMeterX(DotsPerMeter);
    metricsDevice_.setDotsPerMeterY(DotsPerMeter);
}

// The Qt font and its metrics are made once per font: building them costs more than drawing a
// short text. The program switches between a handful of fonts; each keeps its layouts across
// switches.
QtText::FontCache& QtText::CachedFont(const platform::FontChoice& choice, double ratio) {
    const int32_t points = std::clamp(choice.Size, 1, LargestPointSize);
    const FontKey key{choice.Name, points, choice.Bold, ratio};
    auto known = fonts_.find(key);
    if (known != fonts_.end()) {
        return known->second;
    }
    if (fonts_.size() >= MaxCachedFonts) {
        fonts_.clear();
        cachedBytes_ = 0;
    }
    QFont font(desktop::FontFamily(choice.Name));
    font.setPointSize(points);
    font.setBold(choice.Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    const QFontMetrics metrics(font, &metricsDevice_);
    // The letters are drawn at the device size, hinted and shaped by Qt for it, not as an
    // enlarged picture of the logical size.
    QFont device = font;
    if (ratio != 1.0) {
        device.setPointSizeF(points * ratio);
        // Unhinted, as Qt draws text on scaled screens anyway; said here so that every platform
        // draws the same letters (Wayland scales without Qt's own scaling).
        device.setHintingPreference(QFont::PreferNoHinting);
        // The font engine rounds advances at each size on its own; the spacing makes a text
        // exactly ratio times as wide as the layout measured it (the font has fixed pitch).
        const double wanted = QFontMetricsF(font, &metricsDevice_).horizontalAdvance(QChar('M'));
        const double got = QFontMetricsF(device, &metricsDevice_).horizontalAdvance(QChar('M'));
        device.setLetterSpacing(QFont::AbsoluteSpacing, wanted * ratio - got);
    }
    const QFontMetrics deviceMetrics(device, &metricsDevice_);
    return fonts_.emplace(key, FontCache{ratio, device, metrics, deviceMetrics, {}}).first->second;
}

// Shaping a text costs microseconds, and the program draws the same few texts (labels, dates,
// headings) again and again: each font keeps the layout of every text it has measured.
QtText::TextLayout& QtText::LayoutOf(FontCache& cache, const std::string& text) {
    if (const auto known = cache.Layouts.find(text); known != cache.Layouts.end()) {
        return known->second;
    }
    if (cache.Layouts.size() >= MaxCachedLayouts) {
        cache.Layouts.clear();
    }
    if (cachedBytes_ + LayoutBytes(text) > MaxCachedLayoutBytes) {
        // Nothing refers to a layout between two calls; every font starts afresh.
        for (auto& font : fonts_) {
            font.second.Layouts.clear();
        }
        cachedBytes_ = 0;
    }
    cachedBytes_ += LayoutBytes(text);
    const QString qtext = FromCp1252(text);
    TextLayout layout;
    layout.Width = cache.Metrics.horizontalAdvance(qtext);
    layout.Cell = QSize(static_cast<int>(DevicePixels(layout.Width, cache.Ratio)),
                        static_cast<int>(DevicePixels(cache.Metrics.height(), cache.Ratio)));
    // The ink can reach past the letter cell; a pixel more on each side for the antialiasing.
    const QRect cell(QPoint(0, 0), layout.Cell);
    const QRect ink =
        cache.DeviceMetrics.boundingRect(qtext).translated(0, cache.DeviceMetrics.ascent());
    layout.Covered = cell.united(ink.adjusted(-1, -1, 1, 1));
    layout.InkInCell = cell.contains(ink);
    layout.Static.setText(qtext);
    layout.Static.setTextFormat(Qt::PlainText);
    layout.Static.prepare(QTransform(), cache.Font);
    return cache.Layouts.emplace(text, std::move(layout)).first->second;
}

int32_t QtText::TextWidth(const platform::FontChoice& font, const std::string& text) {
    FontCache& cache = CachedFont(font, 1.0);
    return LayoutOf(cache, text).Width;
}

int32_t QtText::TextHeight(const platform::FontChoice& font) {
    return CachedFont(font, 1.0).Metrics.height();
}

platform::Rect QtText::DrawText(platform::Pixels& pixels, double ratio, int64_t x, int64_t y,
                                const platform::FontChoice& font, const std::string& text,
                                platform::TColor ink, std::optional<platform::TColor> paper) {
    FontCache& cache = CachedFont(font, ratio);
    TextLayout& layout = LayoutOf(cache, text);
    const int64_t width = layout.Cell.width();
    const int64_t height = layout.Cell.height();
    const int64_t left = x + layout.Covered.left();
    const int64_t top = y + layout.Covered.top();
    const int64_t right = x + layout.Covered.right() + 1;
    const int64_t bottom = y + layout.Covered.bottom() + 1;
    if (right <= 0 || bottom <= 0 || left >= pixels.Width() || top >= pixels.Height()) {
        return {}; // nothing of it can show
    }
    QImage image = AsQImage(pixels);

    const QRect cell(ToInt(x), ToInt(y), static_cast<int>(width), static_cast<int>(height));
    if (paper && layout.InkInCell && !cell.isEmpty() &&
        static_cast<double>(width * height) <= MaxRenderedCell * ratio * ratio &&
        width <= pixels.Width()) {
        // On an opaque background the text's pixels depend only on the text and its two colours:
        // the last rendering is copied instead of drawn again. A cell wider than the buffer is
        // drawn directly: a picture of it would cost memory by the width of the text (a long line
        // of a title file), and most of it could never show.
        const TextLayout::Rendering& rendering = RenderedCell(cache, layout, ink, *paper);
        const QRect visible = cell.intersected(image.rect());
        for (int row = visible.top(); row <= visible.bottom(); ++row) {
            const auto* from =
                reinterpret_cast<const QRgb*>(rendering.Cell.constScanLine(row - cell.top()));
            uint32_t* to = pixels.Row(row);
            std::copy(from + (visible.left() - cell.left()),
                      from + (visible.right() - cell.left()) + 1, to + visible.left());
        }
        return FromQRect(visible);
    }

    QPainter painter(&image);
    painter.setFont(cache.Font);
    if (paper) {
        painter.fillRect(cell, ToQColor(*paper));
    }
    painter.setPen(ToQColor(ink));
    // The static text's top edge is the cell's: its baseline falls at y + ascent.
    painter.drawStaticText(QPointF(static_cast<double>(x), static_cast<double>(y)), layout.Static);
    painter.end();
    return platform::Rect::FromCorners(ToInt(left), ToInt(top), ToInt(right - 1), ToInt(bottom - 1))
        .Intersected(pixels.Bounds());
}

const QtText::TextLayout::Rendering& QtText::RenderedCell(const FontCache& cache,
                                                          TextLayout& layout, platform::TColor ink,
                                                          platform::TColor paper) {
    TextLayout::Rendering& rendering = layout.Rendered;
    if (rendering.Cell.isNull() || rendering.Ink != ink || rendering.Paper != paper) {
        if (rendering.Cell.isNull()) {
            // The cell is in device pixels: at 200 % four times the logical area.
            cachedBytes_ += static_cast<size_t>(layout.Cell.width()) *
                            static_cast<size_t>(layout.Cell.height()) * 4;
        }
        rendering.Ink = ink;
        rendering.Paper = paper;
        rendering.Cell = QImage(layout.Cell, QImage::Format_RGB32);
        rendering.Cell.setDotsPerMeterX(DotsPerMeter);
        rendering.Cell.setDotsPerMeterY(DotsPerMeter);
        rendering.Cell.fill(platform::ToPixel(paper));
        QPainter painter(&rendering.Cell);
        painter.setFont(cache.Font);
        painter.setPen(ToQColor(ink));
        painter.drawStaticText(QPointF(0.0, 0.0), layout.Static);
    }
    return rendering;
}

} // namespace desktop
