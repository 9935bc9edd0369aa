/*
 * Clips the area to the picture and exchanges each pixel's lowest and third bytes in place; green
 * and alpha keep their bits.
 */
#include "CanvasOrder.hpp"

namespace web {

void SwapRedAndBlue(platform::Pixels& pixels, const platform::Rect& area) {
    const platform::Rect inside = area.Intersected(pixels.Bounds());
    for (int32_t y = inside.Top; y < inside.Top + inside.Height; ++y) {
        uint32_t* row = pixels.Row(y) + inside.Left;
        for (int32_t x = 0; x < inside.Width; ++x) {
            const uint32_t p = row[x];
            // For example, 0xFF112233 becomes 0xFF332211.
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
}

} // namespace web
