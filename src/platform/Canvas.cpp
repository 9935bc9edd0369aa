#include "platform/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <sys/mman.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "platform/Fonts.hpp"
#include "text/TextCode.hpp"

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

// Device pixels per logical pixel that a surface accepts; screens go from 100 % to 400 %, and
// a ratio outside this range is a broken report of the platform.
constexpr double SmallestRatio = 0.25;
constexpr double LargestRatio = 8.0;

// The size of a huge page of the x86-64 and arm64 kernels.
constexpr size_t HugePage = size_t{2} << 20;

// An RGB32 image whose pixels of a surface of a megabyte or more lie in a mapping of their own,
// aligned to and marked for huge pages: filling a full-screen surface then costs a few page faults
// instead of one for every 4 KB (2,000 for 1920 × 1080), which on a virtual machine are a good
// part of the time a picture takes. The mapping is the image's alone (never memory the heap hands
// out again), and it goes back to the system with the image.
QImage NewImage(int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (bytes < HugePage / 2) {
        return QImage(width, height, QImage::Format_RGB32);
    }
    const size_t length = (bytes + HugePage - 1) / HugePage * HugePage;
    // A huge page more than needed, so that an aligned start lies inside; the rest is returned.
    void* mapped = ::mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return QImage(width, height, QImage::Format_RGB32);
    }
    auto* start = static_cast<uchar*>(mapped);
    auto* aligned = reinterpret_cast<uchar*>((reinterpret_cast<uintptr_t>(start) + HugePage - 1) /
                                             HugePage * HugePage);
    if (aligned > start) {
        ::munmap(start, static_cast<size_t>(aligned - start));
    }
    const size_t tail = static_cast<size_t>(start + length + HugePage - (aligned + length));
    if (tail > 0) {
        ::munmap(aligned + length, tail);
    }
    ::madvise(aligned, length, MADV_HUGEPAGE); // only advice: without it the pages are small
    struct Mapping {
        void* start;
        size_t length;
    };
    auto* mapping = new Mapping{aligned, length};
    return QImage(
        aligned, width, height, static_cast<qsizetype>(width) * 4, QImage::Format_RGB32,
        [](void* info) {
            const auto* owned = static_cast<Mapping*>(info);
            ::munmap(owned->start, owned->length);
            delete owned;
        },
        mapping);
}

int SaturatedInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

} // namespace

Canvas::Canvas(int32_t width, int32_t height, double ratio)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), ratio_(UsableRatio(ratio)),
      image_(NewImage(static_cast<int>(ToDevice(width_)), static_cast<int>(ToDevice(height_)))) {
    image_.setDotsPerMeterX(DotsPerMeter);
    image_.setDotsPerMeterY(DotsPerMeter);
    image_.fill(qRgb(255, 255, 255));
}

double Canvas::UsableRatio(double ratio) {
    return std::isfinite(ratio) ? std::clamp(ratio, SmallestRatio, LargestRatio) : 1.0;
}

// A half rounds down, so that a window of 1707 logical pixels at 150 % has the 2560 device pixels
// of the screen it fills, not 2561.
int64_t Canvas::DevicePixels(int64_t v, double ratio) {
    if (ratio == 1.0) {
        return v;
    }
    return static_cast<int64_t>(std::ceil(static_cast<double>(v) * ratio - 0.5));
}

int64_t Canvas::ToDevice(int64_t v) const {
    return DevicePixels(v, ratio_);
}

QRect Canvas::ToDevice(const QRect& logical) const {
    const int64_t left = ToDevice(logical.left());
    const int64_t top = ToDevice(logical.top());
    const int64_t right = ToDevice(static_cast<int64_t>(logical.left()) + logical.width());
    const int64_t bottom = ToDevice(static_cast<int64_t>(logical.top()) + logical.height());
    return QRect(QPoint(SaturatedInt(left), SaturatedInt(top)),
                 QPoint(SaturatedInt(right - 1), SaturatedInt(bottom - 1)));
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
        // The letters are drawn at the device size, hinted and shaped by Qt for it, not as an
        // enlarged picture of the logical size.
        QFont device = font;
        if (ratio_ != 1.0) {
            device.setPointSizeF(std::clamp(font_.Size, 1, LargestPointSize) * ratio_);
            // Unhinted, as Qt draws text on scaled screens anyway; said here so that every
            // platform draws the same letters (Wayland scales without Qt's own scaling).
            device.setHintingPreference(QFont::PreferNoHinting);
            // The font engine rounds advances at each size on its own; the spacing makes a text
            // exactly ratio times as wide as the layout measured it (the font has fixed pitch).
            const double wanted = QFontMetricsF(font, &image_).horizontalAdvance(QChar('M'));
            const double got = QFontMetricsF(device, &image_).horizontalAdvance(QChar('M'));
            device.setLetterSpacing(QFont::AbsoluteSpacing, wanted * ratio_ - got);
        }
        const QFontMetrics deviceMetrics(device, &image_);
        known = fonts_.emplace(key, QtFontCache{device, metrics, deviceMetrics, {}}).first;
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

// A logical pixel is the block of device pixels that it covers.
void Canvas::SetPixel(int32_t x, int32_t y, TColor color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    if (ratio_ == 1.0) {
        image_.setPixel(x, y, ToQRgb(color));
        Changed(QRect(x, y, 1, 1));
        return;
    }
    const QRect block = ToDevice(QRect(x, y, 1, 1)).intersected(image_.rect());
    const QRgb rgb = ToQRgb(color);
    for (int row = block.top(); row <= block.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
        std::fill(line + block.left(), line + block.right() + 1, rgb);
    }
    Changed(block);
}

// The colour of the first device pixel of the logical pixel.
TColor Canvas::Pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    const int64_t deviceX = std::min<int64_t>(ToDevice(x), image_.width() - 1);
    const int64_t deviceY = std::min<int64_t>(ToDevice(y), image_.height() - 1);
    return FromQRgb(image_.pixel(static_cast<int>(deviceX), static_cast<int>(deviceY)));
}

namespace {

__extension__ typedef __int128 Wide;

// The pixels of a thin line from (x1, y1) towards (x2, y2), the end point excluded, that fall
// inside a width × height image. Along the major axis every step sets `band` pixels across it,
// the first of them at the minor coordinate nearest to the ideal line, a half rounding away from
// the start: the line is `band` pixels thick everywhere. Only the steps that can reach the image
// are visited, so far-away end points cost nothing.
template <typename Plot>
QRect ThinLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t band, int32_t width,
               int32_t height, Plot plot) {
    const int64_t dx = x2 - x1;
    const int64_t dy = y2 - y1;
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
    const int64_t minorLimit = xMajor ? height : width;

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
        const int64_t minorFirst = std::max<int64_t>(minorPos, 0);
        const int64_t minorLast = std::min(minorPos + band - 1, minorLimit - 1);
        if (majorPos < 0 || majorPos >= majorLimit || minorFirst > minorLast) {
            continue;
        }
        for (int64_t across = minorFirst; across <= minorLast; ++across) {
            plot(static_cast<int>(xMajor ? majorPos : across),
                 static_cast<int>(xMajor ? across : majorPos));
        }
        left = std::min(left, xMajor ? majorPos : minorFirst);
        right = std::max(right, xMajor ? majorPos : minorLast);
        top = std::min(top, xMajor ? minorFirst : majorPos);
        bottom = std::max(bottom, xMajor ? minorLast : majorPos);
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
        // A one-pixel line is round(ratio) device pixels thick, the same all along; its first
        // device pixel across lies so that the band is centred on the logical pixel.
        const int64_t band = ratio_ == 1.0 ? 1 : std::max<int64_t>(1, std::lround(ratio_));
        const auto start = [&](int32_t v) {
            if (ratio_ == 1.0) {
                return static_cast<int64_t>(v);
            }
            return static_cast<int64_t>(std::floor((v + 0.5) * ratio_ - band / 2.0 + 0.5));
        };
        const QRgb rgb = ToQRgb(pen_.Color);
        // Straight into the rows: a thin line at 200 % sets four times the pixels.
        auto* pixels = reinterpret_cast<QRgb*>(image_.bits());
        const qsizetype stride = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
        const QRect changed =
            ThinLine(start(x1), start(y1), start(x2), start(y2), band, image_.width(),
                     image_.height(), [&](int x, int y) { pixels[y * stride + x] = rgb; });
        Changed(changed);
        return;
    }

    // A stroke of the pen's width with round ends, centred on the line through the pixel
    // centres. Qt drops a round-capped line of zero length, and so do we.
    if (x1 == x2 && y1 == y2) {
        return;
    }
    const QRgb rgb = ToQRgb(pen_.Color);
    const double r = ratio_;
    const int64_t width =
        ratio_ == 1.0 ? pen_.Width : std::max<int64_t>(1, std::llround(pen_.Width * ratio_));
    const QRect changed = Capsule((x1 + 0.5) * r, (y1 + 0.5) * r, (x2 + 0.5) * r, (y2 + 0.5) * r,
                                  static_cast<double>(std::min<int64_t>(width, WidestPen)) / 2.0,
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
    const QRect clipped = ToDevice(rect).intersected(image_.rect());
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
    layout.Cell = QSize(static_cast<int>(ToDevice(layout.Width)),
                        static_cast<int>(ToDevice(cache.Metrics.height())));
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

int32_t Canvas::TextWidth(const std::string& text) const {
    return LayoutOf(text).Width;
}

int32_t Canvas::TextHeight(const std::string& /*text*/) const {
    return CachedFont().Metrics.height();
}

// The text is placed in device pixels where its logical cell begins.
void Canvas::TextOut(int32_t logicalX, int32_t logicalY, const std::string& text) {
    const TextLayout& layout = LayoutOf(text);
    const int64_t x = ToDevice(logicalX);
    const int64_t y = ToDevice(logicalY);
    const int64_t width = layout.Cell.width();
    const int64_t height = layout.Cell.height();
    const int64_t left = x + layout.Covered.left();
    const int64_t top = y + layout.Covered.top();
    const int64_t right = x + layout.Covered.right() + 1;
    const int64_t bottom = y + layout.Covered.bottom() + 1;
    if (right <= 0 || bottom <= 0 || left >= image_.width() || top >= image_.height()) {
        return; // nothing of it can show
    }
    const auto toInt = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };

    const QRect cell(toInt(x), toInt(y), static_cast<int>(width), static_cast<int>(height));
    if (brush_.Style == BrushStyle::Solid && layout.InkInCell && !cell.isEmpty() &&
        static_cast<double>(width * height) <= MaxRenderedCell * ratio_ * ratio_ &&
        width <= image_.width()) {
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
            // The cell is in device pixels: at 200 % four times the logical area.
            cachedBytes_ += static_cast<size_t>(layout.Cell.width()) *
                            static_cast<size_t>(layout.Cell.height()) * 4;
        }
        rendering.Ink = ink;
        rendering.Paper = paper;
        rendering.Cell = QImage(layout.Cell, QImage::Format_RGB32);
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

void Canvas::CopyPicture(const Canvas& other) {
    if (other.ratio_ == ratio_) {
        const int w = std::min(image_.width(), other.image_.width());
        const int h = std::min(image_.height(), other.image_.height());
        for (int y = 0; y < h; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(other.image_.constScanLine(y));
            std::copy(from, from + w, reinterpret_cast<QRgb*>(image_.scanLine(y)));
        }
        Changed(QRect(0, 0, w, h));
        return;
    }
    const TColor saved = brush_.Color;
    for (int32_t y = 0; y < std::min(height_, other.height_); ++y) {
        for (int32_t x = 0; x < std::min(width_, other.width_); ++x) {
            brush_.Color = other.Pixel(x, y);
            FillRect(QRect(x, y, 1, 1));
        }
    }
    brush_.Color = saved;
}

QImage Canvas::CopyRect(const QRect& rect) const {
    return image_.copy(ToDevice(rect));
}

} // namespace platform
