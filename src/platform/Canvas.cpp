#include "platform/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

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
    const int32_t width = std::min(pen_.Width, WidestPen);
    const double half = width / 2.0 + 1.0;
    const double left = std::min(x1, x2) - half;
    const double right = std::max(x1, x2) + 1.0 + half;
    const double top = std::min(y1, y2) - half;
    const double bottom = std::max(y1, y2) + 1.0 + half;
    const QRectF area(QPointF(left, top), QPointF(right, bottom));
    if (!area.intersects(QRectF(image_.rect()))) {
        return;
    }
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen(ToQColor(pen_.Color));
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    }
    const QRectF clipped = area.intersected(QRectF(image_.rect()));
    Changed(clipped.toAlignedRect());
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

QFont Canvas::QtFont() const {
    QFont font(FromCp1252(font_.Name));
    font.setPointSize(std::clamp(font_.Size, 1, LargestPointSize));
    font.setBold(font_.Bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

int32_t Canvas::TextWidth(const std::string& text) const {
    return QFontMetrics(QtFont(), &image_).horizontalAdvance(FromCp1252(text));
}

int32_t Canvas::TextHeight(const std::string& /*text*/) const {
    return QFontMetrics(QtFont(), &image_).height();
}

void Canvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    const QFont font = QtFont();
    const QFontMetrics metrics(font, &image_);
    const QString qtext = FromCp1252(text);
    const int64_t width = metrics.horizontalAdvance(qtext);
    const int64_t height = metrics.height();

    // The letter cell, and around it a margin for glyph parts that reach beyond the cell.
    const int64_t margin = height;
    const int64_t left = static_cast<int64_t>(x) - margin;
    const int64_t top = static_cast<int64_t>(y) - margin;
    const int64_t right = static_cast<int64_t>(x) + width + margin;
    const int64_t bottom = static_cast<int64_t>(y) + height + margin;
    if (right <= 0 || bottom <= 0 || left >= image_.width() || top >= image_.height()) {
        return; // nothing of it can show
    }
    const auto toInt = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
    };

    QPainter painter(&image_);
    painter.setFont(font);
    if (brush_.Style == BrushStyle::Solid) {
        painter.fillRect(
            QRect(QPoint(toInt(x), toInt(y)), QPoint(toInt(x + width - 1), toInt(y + height - 1))),
            ToQColor(brush_.Color));
    }
    painter.setPen(ToQColor(font_.Color));
    painter.drawText(QPointF(static_cast<double>(x), static_cast<double>(y) + metrics.ascent()),
                     qtext);
    painter.end();
    Changed(QRect(QPoint(toInt(left), toInt(top)), QPoint(toInt(right - 1), toInt(bottom - 1))));
}

QImage Canvas::CopyRect(const QRect& rect) const {
    return image_.copy(rect);
}

} // namespace platform
