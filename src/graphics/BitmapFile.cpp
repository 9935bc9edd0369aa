// Screenshots: a rectangle of the drawing surface as an uncompressed 24-bit BMP file.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <QImage>
#include <QSaveFile>

#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Errors.hpp"
#include "platform/TextCode.hpp"

namespace FensterGraf {

namespace {

[[noreturn]] void SaveFailed(const std::string& fileName) {
    throw platform::InOutError("Das Bild konnte nicht gespeichert werden: " + fileName);
}

void PutLittleEndian(std::vector<char>& bytes, uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

// File header and info header of an uncompressed bottom-up 24-bit BMP at 96 dpi.
std::vector<char> BitmapHeaders(uint32_t width, uint32_t height, uint32_t rowBytes) {
    constexpr uint32_t HeadersSize = 14 + 40;
    constexpr uint32_t PixelsPerMeter = 3780; // 96 dpi
    const uint64_t imageSize = static_cast<uint64_t>(rowBytes) * height;
    std::vector<char> bytes{'B', 'M'};
    PutLittleEndian(bytes, HeadersSize + imageSize, 4);
    PutLittleEndian(bytes, 0, 4); // reserved
    PutLittleEndian(bytes, HeadersSize, 4);
    PutLittleEndian(bytes, 40, 4); // size of the info header
    PutLittleEndian(bytes, width, 4);
    PutLittleEndian(bytes, height, 4); // positive: the bottom row comes first
    PutLittleEndian(bytes, 1, 2);      // planes
    PutLittleEndian(bytes, 24, 2);     // bits per pixel
    PutLittleEndian(bytes, 0, 4);      // no compression
    PutLittleEndian(bytes, imageSize, 4);
    PutLittleEndian(bytes, PixelsPerMeter, 4);
    PutLittleEndian(bytes, PixelsPerMeter, 4);
    PutLittleEndian(bytes, 0, 4); // colours used
    PutLittleEndian(bytes, 0, 4); // important colours
    return bytes;
}

} // namespace

bool WriteBitmap(QIODevice& device, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    const platform::Canvas* canvas = GraphCore::GraphState.GraphCanvas;
    // Both corners belong to the picture: x2 - x1 + 1 by y2 - y1 + 1 pixels.
    const int64_t width = static_cast<int64_t>(X2) - X1 + 1;
    const int64_t height = static_cast<int64_t>(Y2) - Y1 + 1;
    const int64_t rowBytes = (width * 3 + 3) / 4 * 4; // rows are padded to whole 32-bit words
    if (canvas == nullptr || width <= 0 || height <= 0 ||
        width > std::numeric_limits<int32_t>::max() ||
        height > std::numeric_limits<int32_t>::max() ||
        rowBytes * height > std::numeric_limits<uint32_t>::max() - 54) {
        return false;
    }

    // The rows go out one at a time, so a screenshot needs no copy of the screen.
    const std::vector<char> headers =
        BitmapHeaders(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                      static_cast<uint32_t>(rowBytes));
    bool written = device.write(headers.data(), static_cast<qint64>(headers.size())) ==
                   static_cast<qint64>(headers.size());

    // (X1, Y1) becomes the picture's top-left pixel; parts outside the surface come out black.
    const QImage& image = canvas->Image();
    std::vector<char> row(static_cast<size_t>(rowBytes), 0);
    for (int64_t y = static_cast<int64_t>(Y2); written && y >= Y1; --y) {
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
        written = device.write(row.data(), rowBytes) == rowBytes;
    }
    return written;
}

void WriteBitmapFile(const std::string& FileName, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    if (FileName.empty()) {
        SaveFailed(FileName);
    }
    // Written beside the target and renamed over it only when complete: a failed save leaves
    // the old file (if any) and no partial one.
    QSaveFile file(platform::FromCp1252(FileName));
    if (!file.open(QIODevice::WriteOnly)) {
        SaveFailed(FileName);
    }
    if (!WriteBitmap(file, X1, Y1, X2, Y2)) {
        file.cancelWriting();
        SaveFailed(FileName);
    }
    if (!file.commit()) {
        SaveFailed(FileName);
    }
}

} // namespace FensterGraf
