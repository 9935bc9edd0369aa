/*
 * Writes a BMP file into a zero-filled vector: 54 header bytes, then the rows, each padded to a
 * multiple of four bytes. Put16 and Put32 write the header fields least significant byte first.
 * Only the part of the area that lies inside the picture is copied, as blue, green and red bytes,
 * with the area's last row first. Everything outside that part, and all padding, stays zero, so it
 * comes out black. The compression field at offset 30 stays zero, which means uncompressed.
 */
#include "BitmapBytes.hpp"

namespace web {

namespace {

constexpr uint32_t HeaderBytes = 14 + 40; // file header, BITMAPINFOHEADER
constexpr uint32_t DotsPerMeter = 3780;   // 96 dpi

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    Put16(out, at, value & 0xFFFFu);
    Put16(out, at + 2, value >> 16);
}

} // namespace

std::vector<uint8_t> BitmapBytes(const platform::Pixels& pixels, const platform::Rect& area) {
    const uint32_t width = static_cast<uint32_t>(area.Width);
    const uint32_t height = static_cast<uint32_t>(area.Height);
    // For example, width 5 needs 15 bytes per row, and rounding up to a multiple of four gives 16.
    const uint32_t rowBytes = (width * 3 + 3) / 4 * 4; // rows padded to whole 32-bit words
    std::vector<uint8_t> out(HeaderBytes + static_cast<size_t>(rowBytes) * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    // Offset 2 holds the file size, 10 the start of the pixel data and 14 the size of the info
    // header.
    Put32(out, 2, static_cast<uint32_t>(out.size()));
    Put32(out, 10, HeaderBytes);
    Put32(out, 14, 40);
    Put32(out, 18, width);
    Put32(out, 22, height); // positive: the last row first
    Put16(out, 26, 1);      // planes
    Put16(out, 28, 24);     // bits per pixel
    Put32(out, 34, rowBytes * height);
    Put32(out, 38, DotsPerMeter);
    Put32(out, 42, DotsPerMeter);
    // Reading only the intersection keeps pixels.Row and row[x] inside the picture. An empty
    // intersection makes the loop condition false at once.
    const platform::Rect inside = area.Intersected(pixels.Bounds());
    for (int32_t y = inside.Top; y <= inside.Bottom() && !inside.IsEmpty(); ++y) {
        const uint32_t* row = pixels.Row(y);
        // Row y goes to file row area.Bottom() - y, so the area's last row comes right after the
        // header. The column offset is measured from the area's left edge, so a part clipped off
        // on the left leaves black triples in front.
        size_t at = HeaderBytes + static_cast<size_t>(area.Bottom() - y) * rowBytes +
                    static_cast<size_t>(inside.Left - area.Left) * 3;
        for (int32_t x = inside.Left; x <= inside.Right(); ++x) {
            const uint32_t pixel = row[x];                 // 0xFFRRGGBB
            out[at++] = static_cast<uint8_t>(pixel);       // blue
            out[at++] = static_cast<uint8_t>(pixel >> 8);  // green
            out[at++] = static_cast<uint8_t>(pixel >> 16); // red
        }
    }
    return out;
}

} // namespace web
