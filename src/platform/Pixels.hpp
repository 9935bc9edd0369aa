#pragma once
// Rectangles of pixels and the pixel buffer that every picture is drawn into: rows of 32-bit
// pixels 0xFFRRGGBB (the layout of the desktop's RGB32 images, so a window shows the buffer
// without converting it).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// A pixel coordinate or count worked out in 64 bits, held within the 32 bits of a pixel: a point
// far outside every picture stays far outside, on its side, instead of wrapping around.
constexpr int32_t SaturatedPixel(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// A rectangle of whole pixels: its top-left pixel and its size. Right and Bottom are the last
// column and row inside it; a rectangle without width or height is empty.
struct Rect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    // The rectangle from the pixel (left, top) to the pixel (right, bottom), both included.
    static Rect FromCorners(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        return {left, top, right - left + 1, bottom - top + 1};
    }
    // The rectangle from the pixel (left, top) up to the pixel (right, bottom), both excluded,
    // worked out in 64 bits. Edges further out than FarEdge are held there: beyond any picture,
    // and near enough that the size of every rectangle between such edges, and of the union of
    // any two, stays within 32 bits.
    static constexpr int64_t FarEdge = INT32_MAX / 2;
    static Rect FromEdges(int64_t left, int64_t top, int64_t right, int64_t bottom) {
        const auto held = [](int64_t edge) {
            return static_cast<int32_t>(std::clamp(edge, -FarEdge - 1, FarEdge));
        };
        return {held(left), held(top), std::max(held(right) - held(left), 0),
                std::max(held(bottom) - held(top), 0)};
    }
    int32_t Right() const { return Left + Width - 1; }
    int32_t Bottom() const { return Top + Height - 1; }
    bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    bool Contains(const Rect& other) const {
        return !other.IsEmpty() && !IsEmpty() && other.Left >= Left && other.Top >= Top &&
               other.Right() <= Right() && other.Bottom() <= Bottom();
    }
    Rect Intersected(const Rect& other) const {
        const int32_t left = std::max(Left, other.Left);
        const int32_t top = std::max(Top, other.Top);
        const int32_t right = std::min(Right(), other.Right());
        const int32_t bottom = std::min(Bottom(), other.Bottom());
        if (IsEmpty() || other.IsEmpty() || left > right || top > bottom) {
            return {};
        }
        return FromCorners(left, top, right, bottom);
    }
    // The smallest rectangle around both; an empty one adds nothing.
    Rect United(const Rect& other) const {
        if (IsEmpty()) {
            return other;
        }
        if (other.IsEmpty()) {
            return *this;
        }
        return FromCorners(std::min(Left, other.Left), std::min(Top, other.Top),
                           std::max(Right(), other.Right()), std::max(Bottom(), other.Bottom()));
    }
    Rect Translated(int32_t dx, int32_t dy) const { return {Left + dx, Top + dy, Width, Height}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The pixel value of an opaque colour, 0xFFRRGGBB.
constexpr uint32_t OpaquePixel(uint32_t red, uint32_t green, uint32_t blue) {
    return 0xFF000000u | ((red & 0xFFu) << 16) | ((green & 0xFFu) << 8) | (blue & 0xFFu);
}

// A picture of width × height pixels, row after row without gaps, at 96 dots per inch. Buffers
// of a megabyte and more lie in a mapping of their own, aligned to huge pages: filling a
// full-screen picture then costs a few page faults instead of one for every 4 KB.
class Pixels {
public:
    Pixels() : data_(nullptr, Release{0}) {}
    // Every pixel white; without the memory for them (a size limit, a huge size) a null buffer.
    Pixels(int32_t width, int32_t height);

    // No pixels: made so, or the memory was not to be had.
    bool IsNull() const { return data_ == nullptr; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    Rect Bounds() const { return {0, 0, width_, height_}; }
    size_t BytesPerRow() const { return static_cast<size_t>(width_) * sizeof(uint32_t); }

    uint32_t* Row(int32_t y) { return data_.get() + static_cast<ptrdiff_t>(y) * width_; }
    const uint32_t* Row(int32_t y) const {
        return data_.get() + static_cast<ptrdiff_t>(y) * width_;
    }
    uint32_t* Data() { return data_.get(); }
    const uint32_t* Data() const { return data_.get(); }
    uint32_t Pixel(int32_t x, int32_t y) const { return Row(y)[x]; } // inside only

    void Fill(uint32_t pixel);
    void Fill(const Rect& rect, uint32_t pixel); // clipped to the picture
    // A copy of the part of the rectangle that lies inside the picture.
    Pixels Copy(const Rect& rect) const;

private:
    struct Release {
        size_t bytes; // of a mapping; 0 for memory of the heap
        void operator()(uint32_t* data) const;
    };
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::unique_ptr<uint32_t[], Release> data_;
};

} // namespace platform
