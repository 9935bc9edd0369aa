#pragma once
// The drawing surface of the graphics layer: an RGB32 image with the pen, brush and font that
// persist between calls, in the manner of a classic window canvas. Colours are 0x00BBGGRR values
// (red in the low byte); text is Windows-1252 bytes. Every operation that changes pixels reports
// the changed rectangle to the change listener, so a window repaints only that.
//
// Callers draw in logical pixels; the image has device pixels, `ratio` of them per logical pixel
// (a screen at 200 % has two). Coordinates, line widths and font sizes are scaled here, once, so
// that text and lines are as sharp as the screen allows; at ratio 1 both are the same.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QStaticText>

namespace platform {

// A colour as 0x00BBGGRR: red in the lowest byte, blue in the third.
using TColor = uint32_t;

QColor ToQColor(TColor color);
TColor FromQRgb(QRgb rgb);

enum class PenStyle { Solid, Clear };
enum class BrushStyle { Solid, Clear };

struct Pen {
    TColor Color = 0x00000000;
    int32_t Width = 1; // pixels
    PenStyle Style = PenStyle::Solid;
};

struct Brush {
    TColor Color = 0x00FFFFFF;
    BrushStyle Style = BrushStyle::Solid;
};

struct FontSpec {
    std::string Name = "Courier";
    int32_t Size = 10; // points, at the image's 96 dpi
    bool Bold = false;
    TColor Color = 0x00000000;
};

class Canvas {
public:
    // A white surface of width × height logical pixels, `ratio` device pixels to each
    // (see UsableRatio).
    Canvas(int32_t width, int32_t height, double ratio = 1.0);
    Canvas(const Canvas&) = delete; // its font cache points into itself
    Canvas& operator=(const Canvas&) = delete;

    // The ratio a surface takes for the one a platform reports: 1 for a broken report, else kept
    // between 0.25 and 8.
    static double UsableRatio(double ratio);

    int32_t Width() const { return width_; }   // logical pixels
    int32_t Height() const { return height_; } // logical pixels
    double Ratio() const { return ratio_; }    // device pixels per logical pixel
    // The picture in device pixels.
    const QImage& Image() const { return image_; }
    // The device coordinate where logical coordinate v begins (v·ratio, a half rounding down), on
    // this canvas and on any surface or screen of that ratio.
    int64_t ToDevice(int64_t v) const;
    static int64_t DevicePixels(int64_t v, double ratio);
    // The device pixels that cover the logical rectangle.
    QRect ToDevice(const QRect& logical) const;

    Pen& PenState() { return pen_; }
    Brush& BrushState() { return brush_; }
    // Changing the font is done through SetFont so that the metrics follow it.
    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);
    void SetFontColor(TColor color) { font_.Color = color; }

    // One pixel; outside the surface a write does nothing and a read gives 0.
    void SetPixel(int32_t x, int32_t y, TColor color);
    TColor Pixel(int32_t x, int32_t y) const;

    // A line from (x1, y1) to (x2, y2) with the current pen. One pixel wide it covers the first
    // point up to the second, the second excluded; wider it is a stroke with round ends.
    void Polyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Fills the rectangle with the brush colour; right and bottom edges excluded.
    void FillRect(const QRect& rect);

    // Text with its top-left corner at (x, y) in the current font and font colour. With a solid
    // brush the cell (x, y, TextWidth, TextHeight) is painted in the brush colour first.
    void TextOut(int32_t x, int32_t y, const std::string& text);
    int32_t TextWidth(const std::string& text) const;  // pixels
    int32_t TextHeight(const std::string& text) const; // pixels

    // A copy of the rectangle, both edges of which are given as a QRect (left, top, w, h).
    QImage CopyRect(const QRect& rect) const;

    // The picture of `other` from the top-left corner, as far as it fits; at another ratio each
    // logical pixel is taken from the first device pixel of its block.
    void CopyPicture(const Canvas& other);

    // Called with every rectangle, in device pixels, that an operation changed.
    void SetChangeListener(std::function<void(const QRect&)> listener);

private:
    struct TextLayout {
        int32_t Width = 0;      // logical pixels, the advance of the whole text
        QSize Cell;             // device pixels of the letter cell
        QRect Covered;          // device pixels the text may touch, relative to its top-left corner
        bool InkInCell = false; // no glyph reaches out of the letter cell
        QStaticText Static;
        struct Rendering {
            TColor Ink = 0;
            TColor Paper = 0;
            QImage Cell; // the letter cell drawn in Ink on Paper
        };
        mutable Rendering Rendered; // the last opaque rendering
    };
    struct QtFontCache {
        QFont Font;           // at device size
        QFontMetrics Metrics; // logical: what the layout measures
        QFontMetrics DeviceMetrics;
        mutable std::unordered_map<std::string, TextLayout> Layouts; // by text
    };
    void Changed(const QRect& rect);
    const QtFontCache& CachedFont() const;
    const TextLayout& LayoutOf(const std::string& text) const;
    const TextLayout::Rendering& RenderedCell(const TextLayout& layout, TColor ink,
                                              TColor paper) const;

    int32_t width_;
    int32_t height_;
    double ratio_;
    QImage image_;
    Pen pen_;
    Brush brush_;
    FontSpec font_;
    using FontKey = std::tuple<std::string, int32_t, bool>; // name, points, bold
    mutable std::map<FontKey, QtFontCache> fonts_;
    mutable const QtFontCache* currentFont_ = nullptr; // the entry of font_, once looked up
    mutable size_t cachedBytes_ = 0; // of the layouts and renderings that the fonts remember
    std::function<void(const QRect&)> listener_;
};

} // namespace platform
