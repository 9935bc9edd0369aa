// A rectangle of a picture as an uncompressed 24-bit BMP, written to a file descriptor.

#include "imagefile/BitmapFile.hpp"

#include <cerrno>
#include <cstdint>
#include <limits>

#include <QIODevice>
#include <QImage>
#include <QImageWriter>
#include <QRect>

#include "imagefile/SavedFile.hpp"

namespace imagefile {

namespace {

struct Rectangle {
    int64_t Width = 0;    // pixels
    int64_t Height = 0;   // pixels
    int64_t RowBytes = 0; // rows are padded to whole 32-bit words
};

// The picture's size, or nothing when the corners are inverted or the file would outgrow the
// BMP format's 32-bit sizes (compared by division: rows of 2^31 pixels times 2^31 rows overflow
// even 64 bits).
bool Measure(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, Rectangle& rect) {
    // Both corners belong to the picture: x2 - x1 + 1 by y2 - y1 + 1 pixels.
    rect.Width = static_cast<int64_t>(X2) - X1 + 1;
    rect.Height = static_cast<int64_t>(Y2) - Y1 + 1;
    rect.RowBytes = (rect.Width * 3 + 3) / 4 * 4;
    return rect.Width > 0 && rect.Height > 0 && rect.Width <= std::numeric_limits<int32_t>::max() &&
           rect.Height <= std::numeric_limits<int32_t>::max() &&
           rect.RowBytes <= (int64_t{std::numeric_limits<uint32_t>::max()} - 54) / rect.Height;
}

// Resolution written into the file: 96 dots per inch.
constexpr int DotsPerMeter = 3780;

// A file descriptor as the device Qt's image writer writes to, unbuffered, keeping the errno of
// a failed write.
class DescriptorDevice : public QIODevice {
public:
    explicit DescriptorDevice(int fd) : fd_(fd) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    int Error() const { return error_; }

protected:
    qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        error_ = WriteAll(fd_, data, static_cast<std::size_t>(size));
        return error_ == 0 ? size : -1;
    }

private:
    int fd_;
    int error_ = 0;
};

} // namespace

bool BitmapFits(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Rectangle rect;
    return Measure(X1, Y1, X2, Y2, rect);
}

int WriteBitmap(int fd, const QImage& image, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
    Rectangle rect;
    if (image.isNull() || !Measure(X1, Y1, X2, Y2, rect)) {
        return EINVAL;
    }
    // Qt's BMP writer gives exactly these bytes (an uncompressed bottom-up 24-bit BMP for a
    // picture of 32 bits a pixel, its resolution in the header) and writes faster than a row
    // loop of our own. The whole surface, the only rectangle the program saves, needs no copy; a
    // part is copied, and what lies outside the surface comes out black.
    const QRect wanted(X1, Y1, static_cast<int>(rect.Width), static_cast<int>(rect.Height));
    QImage picture = wanted == image.rect() ? image : image.copy(wanted);
    if (picture.isNull()) {
        return ENOMEM;
    }
    if (picture.format() != QImage::Format_RGB32) {
        picture = picture.convertToFormat(QImage::Format_RGB32);
    }
    if (picture.dotsPerMeterX() != DotsPerMeter || picture.dotsPerMeterY() != DotsPerMeter) {
        picture.setDotsPerMeterX(DotsPerMeter);
        picture.setDotsPerMeterY(DotsPerMeter);
    }
    DescriptorDevice device(fd);
    QImageWriter writer(&device, "bmp");
    if (!writer.write(picture)) {
        return device.Error() != 0 ? device.Error() : EIO;
    }
    return 0;
}

} // namespace imagefile
