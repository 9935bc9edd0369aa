#pragma once
// Pictures as uncompressed 24-bit BMP files at 96 dpi, bottom row first.

#include <cstdint>

class QImage;

namespace imagefile {

// Whether the rectangle (X1, Y1)-(X2, Y2), both corners included (pixels), can be a BMP: the
// corners in order and the file within the format's 32-bit sizes.
bool BitmapFits(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

// The BMP of that rectangle of `image` (X1, Y1 its top-left pixel; parts outside the image come
// out black) written to the open file descriptor `fd`; the whole image needs no copy of it, a
// part does. 0, or the errno of the failed write (EINVAL for a null image or a rectangle that
// cannot be a BMP, ENOMEM when the part cannot be copied).
int WriteBitmap(int fd, const QImage& image, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);

} // namespace imagefile
