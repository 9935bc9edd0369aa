#pragma once
// A picture as a PNG file, written quickly: 8-bit RGB, rows unfiltered, deflated at zlib's fastest
// level. Qt's own PNG writer tries every row filter and compresses harder, which takes about three
// times as long for the chart and makes the file only a third smaller.

#include <QByteArray>

class QImage;
class QIODevice;

namespace PngFile {

// The whole PNG file of `image` (any format; its colours without alpha); empty when the
// compression fails.
QByteArray Encode(const QImage& image);

// Writes `image` (any format; its colours without alpha) to `device`, open for writing. False
// when a write fails.
bool Write(QIODevice& device, const QImage& image);

} // namespace PngFile
