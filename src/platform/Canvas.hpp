#pragma once
// The drawing surface of the graphics layer: a pixel buffer with the pen, brush and font that
// persist between calls, in the manner of a classic window canvas. Colours are 0x00BBGGRR values
// (red in the low byte); text is Windows-1252 bytes, drawn by the platform's TextRenderer. Every
// operation that changes pixels reports the changed rectangle to the change listener, so a
// window repaints only that.
//
// Callers draw in logical pixels; the buffer has device pixels, `ratio` of them per logical pixel
// (a screen at 200 % has two). Coordinates, line widths and font sizes are scaled here, once, so
// that text and lines are as sharp as the screen allows; at ratio 1 both are the same.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Host.hpp"
#include "platform/Pixels.hpp"

namespace platform {

// The pixel of a colour, and the colour of a pixel (its highest byte ignored).
uint32_t ToPixel(TColor color);
TColor FromPixel(uint32_t pixel);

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

class Canvas {
public:
    // A white surface of width × height logical pixels, `ratio` device pixels to each
    // (see UsableRatio), whose text `text` draws (nullptr: text is neither drawn nor measured).
    Canvas(int32_t width, int32_t height, double ratio = 1.0, TextRenderer* text = nullptr);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The ratio a surface takes for the one a platform reports: 1 for a broken report, else kept
    // between 0.25 and 8.
    static double UsableRatio(double ratio);

    int32_t Width() const { return width_; }   // logical pixels
    int32_t Height() const { return height_; } // logical pixels
    double Ratio() const { return ratio_; }    // device pixels per logical pixel
    // The picture in device pixels; changeable for a platform that shows it in place.
    const Pixels& Image() const { return pixels_; }
    Pixels& Image() { return pixels_; }
    // The device coordinate where logical coordinate v begins (v·ratio, a half rounding down), on
    // this canvas and on any surface or screen of that ratio.
    int64_t ToDevice(int64_t v) const;
    static int64_t DevicePixels(int64_t v, double ratio);
    // The device pixels that cover the logical rectangle.
    Rect ToDevice(const Rect& logical) const;

    Pen& PenState() { return pen_; }
    Brush& BrushState() { return brush_; }
    const FontChoice& Font() const { return font_; }
    void SetFont(const FontChoice& font) { font_ = font; }
    void SetFontColor(TColor color) { font_.Color = color; }
    TextRenderer* Text() const { return text_; }

    // One pixel; outside the surface a write does nothing and a read gives 0.
    void SetPixel(int32_t x, int32_t y, TColor color);
    TColor Pixel(int32_t x, int32_t y) const;

    // A line from (x1, y1) to (x2, y2) with the current pen. One pixel wide it covers the first
    // point up to the second, the second excluded; wider it is a stroke with round ends.
    void Polyline(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    // Fills the rectangle with the brush colour.
    void FillRect(const Rect& rect);

    // Text with its top-left corner at (x, y) in the current font and font colour. With a solid
    // brush the cell (x, y, TextWidth, TextHeight) is painted in the brush colour first.
    void TextOut(int32_t x, int32_t y, const std::string& text);
    int32_t TextWidth(const std::string& text) const;  // pixels
    int32_t TextHeight(const std::string& text) const; // pixels

    // A copy of the device pixels that show the logical rectangle.
    Pixels CopyRect(const Rect& rect) const;

    // The picture of `other` from the top-left corner, as far as it fits; at another ratio each
    // logical pixel is taken from the first device pixel of its block.
    void CopyPicture(const Canvas& other);

    // Called with every rectangle, in device pixels, that an operation changed.
    void SetChangeListener(std::function<void(const Rect&)> listener);

private:
    void Changed(const Rect& rect);

    int32_t width_;
    int32_t height_;
    double ratio_;
    Pixels pixels_;
    Pen pen_;
    Brush brush_;
    FontChoice font_;
    TextRenderer* text_;
    std::function<void(const Rect&)> listener_;
};

} // namespace platform
