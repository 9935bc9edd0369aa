#pragma once
// The program's pixels (0xAARRGGBB words) and a canvas's (bytes R, G, B, A: little-endian words
// 0xAABBGGRR) differ only in where red and blue lie, so the picture is shown in place: swapped
// into the canvas's order, handed to the canvas, swapped back. A second picture-sized buffer
// would cost 8 MB at 1920x1080 (33 MB at 4K), and its first use a page fault per 4 KB, which
// shows in the page's first frame.

#include "platform/Pixels.hpp"

namespace web {

// Exchanges red and blue in every pixel of `area` inside the picture; twice is no change.
void SwapRedAndBlue(platform::Pixels& pixels, const platform::Rect& area);

} // namespace web
