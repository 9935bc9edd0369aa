// Screenshots: a rectangle of the drawing surface as an uncompressed 24-bit BMP file, created new
// and never over an existing file.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>

#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace FensterGraf {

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

// All of `size` bytes to `fd`; 0 or the errno of the failed write.
int WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return 0;
}

// The current folder. When it has been removed (a USB stick pulled out) getcwd fails, but the
// kernel still knows its name: the link /proc/self/cwd reads "<folder> (deleted)".
QString CurrentFolder() {
    const QString current = QDir::currentPath();
    if (!current.isEmpty()) {
        return current;
    }
    QString removed = QFile::symLinkTarget(QStringLiteral("/proc/self/cwd"));
    const QString mark = QStringLiteral(" (deleted)");
    if (removed.endsWith(mark)) {
        removed.chop(mark.size());
    }
    return removed;
}

// The whole path of a file name given relative to the current folder, for messages.
std::string WholePath(const std::string& fileName) {
    const QString name = platform::FromCp1252(fileName);
    if (name.isEmpty() || QDir::isAbsolutePath(name)) {
        return fileName;
    }
    return platform::ToCp1252(QDir::cleanPath(CurrentFolder() + QLatin1Char('/') + name));
}

std::string FailureText(const std::string& fileName, const std::string& reason) {
    return "Das Bild konnte nicht gespeichert werden: " + WholePath(fileName) + " (" + reason + ")";
}

[[noreturn]] void SaveFailed(const std::string& fileName, const std::string& reason) {
    throw platform::InOutError(FailureText(fileName, reason));
}

// A file of a fresh name beside the target, removed again unless it was moved into place.
class TemporaryFile {
public:
    // Opens it for writing; 0 or the errno of the failure in Error().
    explicit TemporaryFile(const QString& target) {
        const QFileInfo info(target);
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            // Hidden, and unlike any screenshot's name.
            path_ = QFile::encodeName(
                info.absolutePath() + "/." + info.fileName() + "." +
                QString::number(QRandomGenerator::global()->generate64(), 36) + ".tmp");
            // 0666 less the umask: the picture gets the permissions of any new file.
            fd_ = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            error_ = fd_ < 0 ? errno : 0;
            created_ = fd_ >= 0;
            if (fd_ < 0 && error_ != EEXIST) {
                break;
            }
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        Close();
        if (created_ && !placed_) {
            ::unlink(path_.constData());
        }
    }

    int Error() const { return error_; }
    int Descriptor() const { return fd_; }

    // 0 or the errno of closing, which on network file systems may report a failed write.
    int Close() {
        if (fd_ < 0) {
            return 0;
        }
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

    // Gives the written file the name `target` unless that name exists already (EEXIST): no
    // other process can take the name between the check and the move. 0 or the errno.
    int PlaceAs(const QByteArray& target) {
        int result = ::renameat2(AT_FDCWD, path_.constData(), AT_FDCWD, target.constData(),
                                 RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the flag: a new link fails just as atomically on a taken
            // name.
            result = ::link(path_.constData(), target.constData());
            if (result == 0) {
                ::unlink(path_.constData());
            }
        }
        if (result != 0) {
            return errno;
        }
        placed_ = true;
        return 0;
    }

private:
    QByteArray path_;
    int fd_ = -1;
    int error_ = 0;
    bool created_ = false;
    bool placed_ = false;
};

} // namespace

int WriteBitmap(const GraphCore::Graphics& graphics, int fd, int32_t X1, int32_t Y1, int32_t X2,
                int32_t Y2) {
    const platform::Canvas* canvas = graphics.GraphState.GraphCanvas;
    Rectangle rect;
    if (canvas == nullptr || !Measure(X1, Y1, X2, Y2, rect)) {
        return EINVAL;
    }
    const std::vector<char> headers = BitmapHeaders(rect);
    if (const int error = WriteAll(fd, headers.data(), headers.size()); error != 0) {
        return error;
    }

    // (X1, Y1) becomes the picture's top-left pixel; parts outside the surface come out black.
    // The rows go out one at a time, so a screenshot needs no copy of the screen.
    const QImage& image = canvas->Image();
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

void WriteBitmapFile(const GraphCore::Graphics& graphics, const std::string& FileName, int32_t X1,
                     int32_t Y1, int32_t X2, int32_t Y2) {
    Rectangle rect;
    if (graphics.GraphState.GraphCanvas == nullptr || !Measure(X1, Y1, X2, Y2, rect)) {
        SaveFailed(FileName, "kein Bildausschnitt");
    }
    if (FileName.empty()) {
        SaveFailed(FileName, "kein Dateiname");
    }
    // The whole picture is written under a temporary name in the same folder and then given
    // its name only if that is still free: a failure leaves no file, and an existing file is
    // never replaced, not even by a second copy of the program saving at the same moment.
    const QString target = platform::FromCp1252(FileName);
    TemporaryFile file(target);
    if (file.Error() != 0) {
        SaveFailed(FileName, platform::FileErrorText(file.Error()));
    }
    int error = WriteBitmap(graphics, file.Descriptor(), X1, Y1, X2, Y2);
    const int closeError = file.Close();
    if (error == 0) {
        error = closeError;
    }
    if (error == 0) {
        error = file.PlaceAs(QFile::encodeName(target));
    }
    if (error == EEXIST) {
        throw platform::FileExistsError(FailureText(FileName, platform::FileErrorText(EEXIST)));
    }
    if (error != 0) {
        SaveFailed(FileName, platform::FileErrorText(error));
    }
}

} // namespace FensterGraf
