// Screenshots: a rectangle of the drawing surface as a BMP file, created new and never over an
// existing file.

#include <cerrno>
#include <cstdint>
#include <string>

#include <QFile>
#include <QString>

#include "desktop/FensterGraf.hpp"
#include "desktop/QtText.hpp"
#include "desktop/TextCode.hpp"
#include "graphics/GraphCore.hpp"
#include "imagefile/BitmapFile.hpp"
#include "imagefile/FileErrors.hpp"
#include "imagefile/SavedFile.hpp"
#include "platform/Errors.hpp"
#include "platform/Pixels.hpp"

namespace FensterGraf {

namespace {

// The message, Windows-1252, of a failure: the whole path and the German reason.
std::string FailureText(const std::string& fileBytes, int error) {
    return desktop::ToCp1252(QStringLiteral("Das Bild konnte nicht gespeichert werden: %1 (%2)")
                                 .arg(QFile::decodeName(imagefile::WholePath(fileBytes).c_str()),
                                      QString::fromStdString(imagefile::ReasonText(error))));
}

// The logical rectangle (X1, Y1)-(X2, Y2), both corners included, as the device pixels of the
// canvas that show it: a screenshot has the screen's own pixels.
void ToDevicePixels(const platform::Canvas& canvas, int32_t& X1, int32_t& Y1, int32_t& X2,
                    int32_t& Y2) {
    X1 = platform::SaturatedPixel(canvas.ToDevice(X1));
    Y1 = platform::SaturatedPixel(canvas.ToDevice(Y1));
    X2 = platform::SaturatedPixel(canvas.ToDevice(static_cast<int64_t>(X2) + 1) - 1);
    Y2 = platform::SaturatedPixel(canvas.ToDevice(static_cast<int64_t>(Y2) + 1) - 1);
}

} // namespace

int WriteBitmap(const GraphCore::Graphics& graphics, int fd, int32_t X1, int32_t Y1, int32_t X2,
                int32_t Y2) {
    const platform::Canvas* canvas = graphics.GraphState.GraphCanvas;
    if (canvas == nullptr) {
        return EINVAL;
    }
    ToDevicePixels(*canvas, X1, Y1, X2, Y2);
    return imagefile::WriteBitmap(fd, desktop::AsQImage(canvas->Image()), X1, Y1, X2, Y2);
}

void WriteBitmapFile(const GraphCore::Graphics& graphics, const std::string& FileName, int32_t X1,
                     int32_t Y1, int32_t X2, int32_t Y2) {
    const platform::Canvas* canvas = graphics.GraphState.GraphCanvas;
    if (canvas == nullptr) {
        WriteBitmapFile(platform::Pixels(), FileName, 0, 0, -1, -1);
        return;
    }
    ToDevicePixels(*canvas, X1, Y1, X2, Y2);
    WriteBitmapFile(canvas->Image(), FileName, X1, Y1, X2, Y2);
}

std::string WriteBitmapFile(const platform::Pixels& pixels, const std::string& FileName, int32_t X1,
                            int32_t Y1, int32_t X2, int32_t Y2) {
    const QByteArray name = QFile::encodeName(desktop::FromCp1252(FileName));
    const std::string fileBytes(name.constData(), static_cast<std::size_t>(name.size()));
    const std::string path = imagefile::WholePath(fileBytes);
    if (pixels.Width() == 0 || !imagefile::BitmapFits(X1, Y1, X2, Y2)) {
        throw platform::InOutError(
            desktop::ToCp1252(QStringLiteral("Das Bild konnte nicht gespeichert werden: %1 "
                                             "(kein Bildausschnitt)")
                                  .arg(QFile::decodeName(path.c_str()))));
    }
    if (FileName.empty()) {
        throw platform::InOutError("Das Bild konnte nicht gespeichert werden:  (kein Dateiname)");
    }
    const QImage image = desktop::AsQImage(pixels);
    const int error = imagefile::SaveNew(
        fileBytes, [&](int fd) { return imagefile::WriteBitmap(fd, image, X1, Y1, X2, Y2); });
    if (error == EEXIST) {
        throw platform::FileExistsError(FailureText(fileBytes, error));
    }
    if (error != 0) {
        throw platform::InOutError(FailureText(fileBytes, error));
    }
    return path;
}

std::string WriteBitmapFile(const platform::Pixels& pixels, const std::string& FileName,
                            const platform::Rect& area) {
    if (area.IsEmpty()) {
        return WriteBitmapFile(pixels, FileName, 0, 0, -1, -1); // refused as no picture
    }
    // The last column and row, within 32 bits: an area that wide is refused as no picture.
    return WriteBitmapFile(pixels, FileName, area.Left, area.Top,
                           platform::SaturatedPixel(int64_t{area.Left} + area.Width - 1),
                           platform::SaturatedPixel(int64_t{area.Top} + area.Height - 1));
}

} // namespace FensterGraf
