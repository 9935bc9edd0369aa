// Screenshots: a rectangle of the drawing surface as an uncompressed 24-bit BMP file.

#include <cstdint>
#include <limits>

#include <QImage>
#include <QImageWriter>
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

} // namespace

void WriteBitmapFile(const std::string& FileName, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    const platform::Canvas* canvas = GraphCore::GraphState.GraphCanvas;
    // Both corners belong to the picture: x2 - x1 + 1 by y2 - y1 + 1 pixels.
    const int64_t width = static_cast<int64_t>(X2) - X1 + 1;
    const int64_t height = static_cast<int64_t>(Y2) - Y1 + 1;
    if (canvas == nullptr || FileName.empty() || width <= 0 || height <= 0 ||
        width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max()) {
        SaveFailed(FileName);
    }
    // (X1, Y1) becomes the picture's (0, 0); parts outside the surface come out black.
    const QImage picture =
        canvas->CopyRect(QRect(X1, Y1, static_cast<int>(width), static_cast<int>(height)))
            .convertToFormat(QImage::Format_RGB888);
    if (picture.isNull()) {
        SaveFailed(FileName); // too large to hold in memory
    }

    // Written beside the target and renamed over it only when complete: a failed save leaves
    // the old file (if any) and no partial one.
    QSaveFile file(platform::FromCp1252(FileName));
    if (!file.open(QIODevice::WriteOnly)) {
        SaveFailed(FileName);
    }
    QImageWriter writer(&file, "bmp");
    if (!writer.write(picture)) {
        file.cancelWriting();
        SaveFailed(FileName);
    }
    if (!file.commit()) {
        SaveFailed(FileName);
    }
}

} // namespace FensterGraf
