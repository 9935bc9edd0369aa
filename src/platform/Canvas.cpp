#include "platform/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

// The one place where the 0x00BBGGRR layout meets the pixels; the highest byte is ignored.
uint32_t ToPixel(TColor color) {
    return OpaquePixel(color & 0xFFu, (color >> 8) & 0xFFu, (color >> 16) & 0xFFu);
}

TColor FromPixel(uint32_t pixel) {
    return ((pixel >> 16) & 0xFFu) | (pixel & 0xFF00u) | ((pixel & 0xFFu) << 16);
}

namespace {

// A stroke 2^15 pixels wide already covers any screen.
constexpr int32_t WidestPen = 32767;

// Device pixels per logical pixel that a surface accepts; screens go from 100 % to 400 %, and
// a ratio outside this range is a broken report of the platform.
constexpr double SmallestRatio = 0.25;
constexpr double LargestRatio = 8.0;

} // namespace

Canvas::Canvas(int32_t width, int32_t height, double ratio, TextRenderer* text)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), ratio_(UsableRatio(ratio)),
      pixels_(static_cast<int32_t>(ToDevice(width_)), static_cast<int32_t>(ToDevice(height_))),
      text_(text) {}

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

Rect Canvas::ToDevice(const Rect& logical) const {
    const int64_t left = ToDevice(logical.Left);
    const int64_t top = ToDevice(logical.Top);
    const int64_t right = ToDevice(static_cast<int64_t>(logical.Left) + logical.Width);
    const int64_t bottom = ToDevice(static_cast<int64_t>(logical.Top) + logical.Height);
    return Rect::FromEdges(left, top, right, bottom);
}

void Canvas::SetChangeListener(std::function<void(const Rect&)> listener) {
    listener_ = std::move(listener);
}

void Canvas::Changed(const Rect& rect) {
    const Rect clipped = rect.Intersected(pixels_.Bounds());
    if (!clipped.IsEmpty() && listener_) {
        listener_(clipped);
    }
}

// A logical pixel is the block of device pixels that it covers.
void Canvas::SetPixel(int32_t x, int32_t y, TColor color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.IsNull()) {
        return;
    }
    if (ratio_ == 1.0) {
        pixels_.Row(y)[x] = ToPixel(color);
        Changed(Rect{x, y, 1, 1});
        return;
    }
    const Rect block = ToDevice(Rect{x, y, 1, 1}).Intersected(pixels_.Bounds());
    pixels_.Fill(block, ToPixel(color));
    Changed(block);
}

// The colour of the first device pixel of the logical pixel.
TColor Canvas::Pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.IsNull()) {
        return 0;
    }
    const int64_t deviceX = std::min<int64_t>(ToDevice(x), pixels_.Width() - 1);
    const int64_t deviceY = std::min<int64_t>(ToDevice(y), pixels_.Height() - 1);
    return FromPixel(pixels_.Pixel(static_cast<int32_t>(deviceX), static_cast<int32_t>(deviceY)));
}

namespace {

__extension__ typedef __int128 Wide;

// The pixels of a thin line from (x1, y1) towards (x2, y2), the end point excluded, that fall
// inside a width × height image. Along the major axis every step sets `band` pixels across it,
// the first of them at the minor coordinate nearest to the ideal line, a half rounding away from
// the start: the line is `band` pixels thick everywhere. Only the steps that can reach the image
// are visited, so far-away end points cost nothing.
template <typename Plot>
Rect ThinLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t band, int32_t width,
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
    return Rect::FromCorners(static_cast<int32_t>(left), static_cast<int32_t>(top),
                             static_cast<int32_t>(right), static_cast<int32_t>(bottom));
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
Rect Capsule(double ax, double ay, double bx, double by, double r, int32_t width, int32_t height,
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
    return Rect::FromCorners(left, first, right, last);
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
        const uint32_t pixel = ToPixel(pen_.Color);
        // Straight into the rows: a thin line at 200 % sets four times the pixels.
        uint32_t* pixels = pixels_.Data();
        const ptrdiff_t stride = pixels_.Width();
        const Rect changed =
            ThinLine(start(x1), start(y1), start(x2), start(y2), band, pixels_.Width(),
                     pixels_.Height(), [&](int x, int y) { pixels[y * stride + x] = pixel; });
        Changed(changed);
        return;
    }

    // A stroke of the pen's width with round ends, centred on the line through the pixel
    // centres. A round-capped line of zero length draws nothing.
    if (x1 == x2 && y1 == y2) {
        return;
    }
    const uint32_t pixel = ToPixel(pen_.Color);
    const double r = ratio_;
    const int64_t width =
        ratio_ == 1.0 ? pen_.Width : std::max<int64_t>(1, std::llround(pen_.Width * ratio_));
    const Rect changed =
        Capsule((x1 + 0.5) * r, (y1 + 0.5) * r, (x2 + 0.5) * r, (y2 + 0.5) * r,
                static_cast<double>(std::min<int64_t>(width, WidestPen)) / 2.0, pixels_.Width(),
                pixels_.Height(), [&](int y, int left, int right) {
                    uint32_t* line = pixels_.Row(y);
                    std::fill(line + left, line + right + 1, pixel);
                });
    Changed(changed);
}

void Canvas::FillRect(const Rect& rect) {
    if (rect.Width <= 0 || rect.Height <= 0) {
        return; // an empty or inverted rectangle fills nothing
    }
    const Rect clipped = ToDevice(rect).Intersected(pixels_.Bounds());
    if (clipped.IsEmpty()) {
        return;
    }
    pixels_.Fill(clipped, ToPixel(brush_.Color));
    Changed(clipped);
}

int32_t Canvas::TextWidth(const std::string& text) const {
    return text_ == nullptr ? 0 : text_->TextWidth(font_, text);
}

int32_t Canvas::TextHeight(const std::string& /*text*/) const {
    return text_ == nullptr ? 0 : text_->TextHeight(font_);
}

// The text is placed in device pixels where its logical cell begins.
void Canvas::TextOut(int32_t x, int32_t y, const std::string& text) {
    if (text_ == nullptr) {
        return;
    }
    std::optional<TColor> paper;
    if (brush_.Style == BrushStyle::Solid) {
        paper = brush_.Color;
    }
    Changed(text_->DrawText(pixels_, ratio_, ToDevice(x), ToDevice(y), font_, text, font_.Color,
                            paper));
}

void Canvas::CopyPicture(const Canvas& other) {
    if (other.ratio_ == ratio_) {
        const int32_t w = std::min(pixels_.Width(), other.pixels_.Width());
        const int32_t h = std::min(pixels_.Height(), other.pixels_.Height());
        for (int32_t y = 0; y < h; ++y) {
            const uint32_t* from = other.pixels_.Row(y);
            std::copy(from, from + w, pixels_.Row(y));
        }
        Changed(Rect{0, 0, w, h});
        return;
    }
    const TColor saved = brush_.Color;
    for (int32_t y = 0; y < std::min(height_, other.height_); ++y) {
        for (int32_t x = 0; x < std::min(width_, other.width_); ++x) {
            brush_.Color = other.Pixel(x, y);
            FillRect(Rect{x, y, 1, 1});
        }
    }
    brush_.Color = saved;
}

Pixels Canvas::CopyRect(const Rect& rect) const {
    return pixels_.Copy(ToDevice(rect));
}

} // namespace platform
