#pragma once
// A rectangle of a picture as the bytes of an uncompressed bottom-up 24-bit BMP file at 96 dpi,
// the desktop's screenshot format.

#include <cstdint>
#include <vector>

#include "platform/Pixels.hpp"

namespace web {

// Pixels of `area` outside the picture come out black.
std::vector<uint8_t> BitmapBytes(const platform::Pixels& pixels, const platform::Rect& area);

} // namespace web
