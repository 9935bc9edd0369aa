// The fast PNG writer: what it writes reads back, pixel for pixel, for any size and colour.

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "imagefile/PngFile.hpp"

namespace {

TEST(PngFileTest, ReadsBackAsTheSamePixels) {
    // The sizes include a single pixel and an odd width of 321, and each pixel gets its own mix of
    // x and y in the three channels.
    for (const QSize size : {QSize(1, 1), QSize(3, 2), QSize(321, 7), QSize(640, 480)}) {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x * y + 5) & 0xFF));
            }
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(PngFile::Write(buffer, image));
        const QImage read = QImage::fromData(bytes, "PNG");
        ASSERT_FALSE(read.isNull()) << size.width() << "x" << size.height();
        // The decoded image may come in another format, so it is converted to RGB32 before the
        // pixel-for-pixel comparison.
        EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), image)
            << size.width() << "x" << size.height();
    }
}

TEST(PngFileTest, ReportsADeviceThatTakesNothing) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The buffer is never opened, so nothing can be written and Write must return false.
    QBuffer closed;
    EXPECT_FALSE(PngFile::Write(closed, image));
}

} // namespace
