// A rectangle of a picture as an uncompressed 24-bit BMP, written row by row to a file descriptor.

#include "imagefile/BitmapFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <vector>

#include <QImage>

#include "imagefile/SavedFile.hpp"

namespace imagefile {

namespace {

struct Rectangle {
    int64_t Width = 0;    // pixels
    int64_t Height = 0;   // pixels
    int64_t RowBytes = 0; // rows are padded to whole 32-bit words
};

// The picture's size, or nothing when the corners are inverted or the file would outgrow the
// BMP format's 32-bit sizes.
bool Measure(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, Rectangle& rect) {
    // Both corners belong to the picture: x2 - x1 + 1 by y2 - y1 + 1 pixels.
    rect.Width = static_cast<int64_t>(X2) - X1 + 1;
    rect.Height = static_cast<int64_t>(Y2) - Y1 + 1;
    rect.RowBytes = (rect.Width * 3 + 3) / 4 * 4;
    return rect.Width > 0 && rect.Height > 0 && rect.Width <= std::numeric_limits<int32_t>::max() &&
           rect.Height <= std::numeric_limits<int32_t>::max() &&
           rect.RowBytes * rect.Height <= std::numeric_limits<uint32_t>::max() - 54;
}

void PutLittleEndian(std::vector<char>& bytes, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// File header and info header of an uncompressed bottom-up 24-bit BMP at 96 dpi.
std::vector<char> BitmapHeaders(const Rectangle& rect) {
    constexpr uint32_t HeadersSize = 14 + 40;
    constexpr uint32_t PixelsPerMeter = 3780; // 96 dpi
    const uint64_t imageSize = static_cast<uint64_t>(rect.RowBytes) * rect.Height;
    std::vector<char> bytes{'B', 'M'};
    PutLittleEndian(bytes, HeadersSize + imageSize, 4);
    PutLittleEndian(bytes, 0, 4); // reserved
    PutLittleEndian(bytes, HeadersSize, 4);
    PutLittleEndian(bytes, 40, 4); // size of the info header
    PutLittleEndian(bytes, static_cast<uint64_t>(rect.Width), 4);
    PutLittleEndian(bytes, static_cast<uint64_t>(rect.Height), 4); // positive: bottom row first
    PutLittleEndian(bytes, 1, 2);                                  // planes
    PutLittleEndian(bytes, 24, 2);                                 // bits per pixel
    PutLittleEndian(bytes, 0, 4);                                  // no compression
    PutLittleEndian(bytes, imageSize, 4);
    PutLittleEndian(bytes, PixelsPerMeter, 4);
    PutLittleEndian(bytes, PixelsPerMeter, 4);
    PutLittleEndian(bytes, 0, 4); // colours used
    PutLittleEndian(bytes, 0, 4); // important colours
    return bytes;
}

} // namespace

bool BitmapFits(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Rectangle rect;
    return Measure(X1, Y1, X2, Y2, rect);
}

int WriteBitmap(int fd, const QImage& image, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Rectangle rect;
    if (image.isNull() || !Measure(X1, Y1, X2, Y2, rect)) {
        return EINVAL;
    }
    const std::vector<char> headers = BitmapHeaders(rect);
    if (const int error = WriteAll(fd, headers.data(), headers.size()); error != 0) {
        return error;
    }

    // (X1, Y1) becomes the picture's top-left pixel; parts outside the surface come out black.
    // The rows go out one at a time, so a screenshot needs no copy of the screen.
    std::vector<char> row(static_cast<size_t>(rect.RowBytes), 0);
    for (int64_t y = static_cast<int64_t>(Y2); y >= Y1; --y) {
        std::fill(row.begin(), row.end(), 0);
        if (y >= 0 && y < image.height()) {
            const auto* pixels =
                reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
            const int64_t from = std::max<int64_t>(X1, 0);
            const int64_t to = std::min<int64_t>(X2, image.width() - 1);
            for (int64_t x = from; x <= to; ++x) {
                const QRgb pixel = pixels[x];
                char* out = row.data() + (x - X1) * 3;
                out[0] = static_cast<char>(qBlue(pixel));
                out[1] = static_cast<char>(qGreen(pixel));
                out[2] = static_cast<char>(qRed(pixel));
            }
        }
        if (const int error = WriteAll(fd, row.data(), row.size()); error != 0) {
            return error;
        }
    }
    return 0;
}

} // namespace imagefile
