#include "platform/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "platform/Fonts.hpp"
#include "platform/TextCode.hpp"

namespace platform {

// The one place where the 0x00BBGGRR layout meets Qt's colours; the highest byte is ignored.
QColor ToQColor(TColor color) {
    return QColor(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                  static_cast<int>((color >> 16) & 0xFFu));
}

TColor FromQRgb(QRgb rgb) {
    return static_cast<TColor>(qRed(rgb)) | (static_cast<TColor>(qGreen(rgb)) << 8) |
           (static_cast<TColor>(qBlue(rgb)) << 16);
}

namespace {

QRgb ToQRgb(TColor color) {
    return qRgb(static_cast<int>(color & 0xFFu), static_cast<int>((color >> 8) & 0xFFu),
                static_cast<int>((color >> 16) & 0xFFu));
}

// Qt accepts pen widths below 2^15 pixels; a stroke that wide already covers any screen.
constexpr int32_t WidestPen = 32767;

// Point sizes beyond this would only make the font engine render giant glyphs.
constexpr int32_t LargestPointSize = 1000;

// Fonts whose metrics and layouts the surface keeps at once.
constexpr size_t MaxCachedFonts = 16;

// Letter cells up to this many pixels (64 KB) keep their last opaque rendering: labels and
// dates, not long lines.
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

} // namespace

Canvas::Canvas(int32_t width, int32_t height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    image_.setDotsPerMeterX(DotsPerMeter);
    image_.setDotsPerMeterY(DotsPerMeter);
    image_.fill(qRgb(255, 255, 255));
}

void Canvas::SetFont(const FontSpec& font) {
    font_ = font;
    currentFont_ = nullptr;
}

// The Qt font and its metrics are made once per font change: building them costs more than
// drawing a short text.
const Canvas::QtFontCache& Canvas::CachedFont() const {
    if (currentFont_ != nullptr) {
        return *currentFont_;
    }
    // The program switches between a handful of fonts; each keeps its layouts across switches.
    const FontKey key{font_.Name, std::clamp(font_.Size, 1, LargestPointSize), font_.Bold};
    auto known = fonts_.find(key);
    if (known == fonts_.end()) {
        if (fonts_.size() >= MaxCachedFonts) {
            fonts_.clear();
            cachedBytes_ = 0;
        }
        QFont font(FontFamily(font_.Name));
        font.setPointSize(std::clamp(font_.Size, 1, LargestPointSize));
        font.setBold(font_.Bold);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        const QFontMetrics metrics(font, &image_);
        known = fonts_.emplace(key, QtFontCache{font, metrics, {}}).first;
    }
    currentFont_ = &known->second;
    return *currentFont_;
}

void Canvas::SetChangeListener(std::function<void(const QRect&)> listener) {
    listener_ = std::move(listener);
}

void Canvas::Changed(const QRect& rect) {
    const QRect clipped = rect.intersected(image_.rect());
    if (!clipped.isEmpty() && listener_) {
        listener_(clipped);
    }
}

void Canvas::SetPixel(int32_t x, int32_t y, TColor color) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
        return;
    }
    image_.setPixel(x, y, ToQRgb(color));
    Changed(QRect(x, y, 1, 1));
}

TColor Canvas::Pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) {
        return 0;
    }
    return FromQRgb(image_.pixel(x, y));
}

namespace {

__extension__ typedef __int128 Wide;

// The pixels of a one-pixel line from (x1, y1) towards (x2, y2), the end point excluded, that
// fall inside a width × height image. Along the major axis every step sets one pixel; the minor
// coordinate is the nearest one to the ideal line, a half rounding away from the start. Only the
// steps that can reach the image are visited, so far-away end points cost nothing.
template <typename Plot>
QRect ThinLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t height,
               Plot plot) {
    const int64_t dx = static_cast<int64_t>(x2) - x1;
    const int64_t dy = static_cast<int64_t>(y2) - y1;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? dx : dy;
    const int64_t minor = xMajor ? dy : dx;
    const int64_t steps = std::llabs(major);
    if (steps == 0) {
        return {};
    }
    const int64_t majorStart = xMajor ? x1 : y1;
    const int64_t minorStart = xMajor ? y1 : x1;
    const int64_t majorSign = major > 0 ? 1 : -1;
    const int64_t minorSign = minor >= 0 ? 1 : -1;
    const int64_t majorLimit = xMajor ? width : height; // the major coordinate lies in 0 .. limit-1

    // Steps i in [0, steps) whose major coordinate majorStart + sign·i lies inside the image.
    int64_t first = 0;
    int64_t last = steps - 1;
    if (majorSign > 0) {
        first = std::max(first, -majorStart);
        last = std::min(last, majorLimit - 1 - majorStart);
    } else {
        first = std::max(first, majorStart - (majorLimit - 1));
        last = std::min(last, majorStart);
    }

    const Wide absMinor = minor >= 0 ? minor : -minor;
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (int64_t i = first; i <= last; ++i) {
        // round(i·|minor| / steps), a half going up: floor((2·i·|minor| + steps) / (2·steps)).
        const Wide offset =
            (2 * static_cast<Wide>(i) * absMinor + steps) / (2 * static_cast<Wide>(steps));
        const int64_t majorPos = majorStart + majorSign * i;
        const int64_t minorPos = minorStart + minorSign * static_cast<int64_t>(offset);
        const int64_t x = xMajor ? majorPos : minorPos;
        const int64_t y = xMajor ? minorPos : majorPos;
        if (x < 0 || y < 0 || x >= width || y >= height) {
            continue;
        }
        plot(static_cast<int>(x), static_cast<int>(y));
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    if (left > right) {
        return {};
    }
    return QRect(QPoint(static_cast<int>(left), static_cast<int>(top)),
                 QPoint(static_cast<int>(right), static_cast<int>(bottom)));
}

// Where the row through y (a pixel-centre height) crosses the stroke of radius r around the
// segment from (ax, ay) to (bx, by): the x interval [lo, hi], or false if it misses. The stroke is
// convex, so the row meets it in one interval: the union of what it meets of the two end discs
// and of the band between them.
bool CapsuleRow(double ax, double ay, double bx, double by, double r, double y, double& lo,
                double& hi) {
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    const auto disc = [&](double cx, double cy) {
        const double dy = y - cy;
        if (std::fabs(dy) <= r) {
            const double half = std::sqrt(r * r - dy * dy);
            lo = std::min(lo, cx - half);
            hi = std::max(hi, cx + half);
        }
    };
    disc(ax, ay);
    disc(bx, by);

    // The band: 0 <= (P - A)·u <= length and |(P - A)·n| <= r, each linear in x along the row.
    const double length = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / length;
    const double uy = (by - ay) / length;
    double bandLo = -std::numeric_limits<double>::infinity();
    double bandHi = -bandLo;
    const auto limit = [&](double slope, double offset, double min, double max) {
        // min <= slope · (x - ax) + offset <= max
        if (slope == 0.0) {
            if (offset < min || offset > max) {
                bandLo = 1.0;
                bandHi = 0.0;
            }
            return;
        }
        double a = (min - offset) / slope + ax;
        double b = (max - offset) / slope + ax;
        if (a > b) {
            std::swap(a, b);
        }
        bandLo = std::max(bandLo, a);
        bandHi = std::min(bandHi, b);
    };
    limit(ux, uy * (y - ay), 0.0, length);
    limit(-uy, ux * (y - ay), -r, r);
    if (bandLo <= bandHi) {
        lo = std::min(lo, bandLo);
        hi = std::max(hi, bandHi);
    }
    return lo <= hi;
}

// Fills, row by row, the pixels whose centres lie within r of the segment (a stroke of width 2r
// with round ends) inside a width × height image; returns the rectangle it touched.
template <typename FillSpan>
QRect Capsule(double ax, double ay, double bx, double by, double r, int32_t width, int32_t height,
              FillSpan fill) {
    const double top = std::max(std::floor(std::min(ay, by) - r), 0.0);
    const double bottom = std::min(std::ceil(std::max(ay, by) + r), height - 1.0);
    int left = INT32_MAX, right = INT32_MIN, first = INT32_MAX, last = INT32_MIN;
    for (double row = top; row <= bottom; ++row) {
        double lo = 0.0;
        double hi = 0.0;
        if (!CapsuleRow(ax, ay, bx, by, r, row + 0.5, lo, hi)) {
            continue;
        }
        // Pixels x whose centres x + 0.5 lie in [lo, hi].
        const double from = std::max(std::ceil(lo - 0.5), 0.0);
        const double to = std::min(std::floor(hi - 0.5), width - 1.0);
        if (from > to) {
            continue;
        }
        const int y = static_cast<int>(row);
        fill(y, static_cast<int>(from), static_cast<int>(to));
        left = std::min(left, static_cast<int>(from));
        right = std::max(right, static_cast<int>(to));
        first = std::min(first, y);
        last = std::max(last, y);
    }
    if (left > right) {
        return {};
    }
    return QRect(QPoint(left, first), QPoint(right, last));
}

} // namespace

void Canvas::Polyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (pen_.Style == PenStyle::Clear) {
        return;
    }
    if (pen_.Width <= 1) {
        const QRgb rgb = ToQRgb(pen_.Color);
        const QRect changed = ThinLine(x1, y1, x2, y2, image_.width(), image_.height(),
                                       [&](int x, int y) { image_.setPixel(x, y, rgb); });
        Changed(changed);
        return;
    }

    // A stroke of the pen's width with round ends, centred on the line through the pixel
    // centres. Qt drops a round-capped line of zero length, and so do we.
    if (x1 == x2 && y1 == y2) {
        return;
    }
    const QRgb rgb = ToQRgb(pen_.Color);
    const QRect changed =
        Capsule(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5, std::min(pen_.Width, WidestPen) / 2.0,
                image_.width(), image_.height(), [&](int y, int left, int right) {
                    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
                    std::fill(line + left, line + right + 1, rgb);
                });
    Changed(changed);
}

void Canvas::FillRect(const QRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return; // an empty or inverted rectangle fills nothing
    }
    const QRect clipped = rect.intersected(image_.rect());
    if (clipped.isEmpty()) {
        return;
    }
    const QRgb rgb = ToQRgb(brush_.Color);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + clipped.left(), line + clipped.right() + 1, rgb);
    }
    Changed(clipped);
}

// Shaping a text costs microseconds, and the program draws the same few texts (labels, dates,
// headings) again and again: each font keeps the layout of every text it has measured.
const Canvas::TextLayout& Canvas::LayoutOf(const std::string& text) const {
    const QtFontCache& cache = CachedFont();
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
    // The ink can reach past the letter cell; a pixel more on each side for the antialiasing.
    const QRect cell(0, 0, layout.Width, cache.Metrics.height());
    const QRect ink = cache.Metrics.boundingRect(qtext).translated(0, cache.Metrics.ascent());
    layout.Covered = cell.united(ink.adjusted(-1, -1, 1, 1));
    layout.InkInCell = cell.contains(ink);
    layout.Static.setText(qtext);
    layout.Static.setTextFormat(Qt::PlainText);
    layout.Static.prepare(QTransform(), cache.Font);
    return cache.Layouts.emplace(text, std::move(layout)).first->second;
}

int32_t Canvas::TextWidth(const std::string& text) const {
    return LayoutOf(text).Width;
}

int32_t Canvas::TextHeight(const std::string& /*text*/) const {
    return CachedFont().Metrics.height();
}

void Canvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    const TextLayout& layout = LayoutOf(text);
    const int64_t width = layout.Width;
    const int64_t height = CachedFont().Metrics.height();
    const int64_t left = static_cast<int64_t>(x) + layout.Covered.left();
    const int64_t top = static_cast<int64_t>(y) + layout.Covered.top();
    const int64_t right = static_cast<int64_t>(x) + layout.Covered.right() + 1;
    const int64_t bottom = static_cast<int64_t>(y) + layout.Covered.bottom() + 1;
    if (right <= 0 || bottom <= 0 || left >= image_.width() || top >= image_.height()) {
        return; // nothing of it can show
    }
    const auto toInt = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };

    const QRect cell(toInt(x), toInt(y), static_cast<int>(width), static_cast<int>(height));
    if (brush_.Style == BrushStyle::Solid && layout.InkInCell && !cell.isEmpty() &&
        width * height <= MaxRenderedCell && width <= image_.width()) {
        // On an opaque background the text's pixels depend only on the text and its two colours:
        // the last rendering is copied instead of drawn again. A cell wider than the surface is
        // drawn directly: a picture of it would cost memory by the width of the text (a long line
        // of a title file), and most of it could never show.
        const TextLayout::Rendering& rendering = RenderedCell(layout, font_.Color, brush_.Color);
        const QRect visible = cell.intersected(image_.rect());
        for (int row = visible.top(); row <= visible.bottom(); ++row) {
            const auto* from =
                reinterpret_cast<const QRgb*>(rendering.Cell.constScanLine(row - cell.top()));
            auto* to = reinterpret_cast<QRgb*>(image_.scanLine(row));
            std::copy(from + (visible.left() - cell.left()),
                      from + (visible.right() - cell.left()) + 1, to + visible.left());
        }
        Changed(visible);
        return;
    }

    QPainter painter(&image_);
    painter.setFont(CachedFont().Font);
    if (brush_.Style == BrushStyle::Solid) {
        painter.fillRect(cell, ToQColor(brush_.Color));
    }
    painter.setPen(ToQColor(font_.Color));
    // The static text's top edge is the cell's: its baseline falls at y + ascent.
    painter.drawStaticText(QPointF(static_cast<double>(x), static_cast<double>(y)), layout.Static);
    painter.end();
    Changed(QRect(QPoint(toInt(left), toInt(top)), QPoint(toInt(right - 1), toInt(bottom - 1))));
}

const Canvas::TextLayout::Rendering& Canvas::RenderedCell(const TextLayout& layout, TColor ink,
                                                          TColor paper) const {
    TextLayout::Rendering& rendering = layout.Rendered;
    if (rendering.Cell.isNull() || rendering.Ink != ink || rendering.Paper != paper) {
        if (rendering.Cell.isNull()) {
            cachedBytes_ += static_cast<size_t>(layout.Width) *
                            static_cast<size_t>(CachedFont().Metrics.height()) * 4;
        }
        rendering.Ink = ink;
        rendering.Paper = paper;
        rendering.Cell = QImage(layout.Width, CachedFont().Metrics.height(), QImage::Format_RGB32);
        rendering.Cell.setDotsPerMeterX(DotsPerMeter);
        rendering.Cell.setDotsPerMeterY(DotsPerMeter);
        rendering.Cell.fill(ToQRgb(paper));
        QPainter painter(&rendering.Cell);
        painter.setFont(CachedFont().Font);
        painter.setPen(ToQColor(ink));
        painter.drawStaticText(QPointF(0.0, 0.0), layout.Static);
    }
    return rendering;
}

QImage Canvas::CopyRect(const QRect& rect) const {
    return image_.copy(rect);
}

} // namespace platform
