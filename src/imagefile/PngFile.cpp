// PNG: the signature, then chunks of length, type, data and CRC-32 (IHDR, IDAT, IEND), as the
// PNG standard (ISO/IEC 15948) gives them.

#include "imagefile/PngFile.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include <zlib.h>

#include <QByteArray>
#include <QIODevice>
#include <QImage>

namespace PngFile {

namespace {

void PutBigEndian(QByteArray& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xFFu));
    }
}

// A chunk: the length of its data, its type, the data, and the CRC-32 of type and data (zlib's
// crc32 is the CRC of the PNG standard).
void AppendChunk(QByteArray& file, const char* type, const QByteArray& data) {
    PutBigEndian(file, static_cast<uint32_t>(data.size()));
    file.append(type, 4);
    file.append(data);
    uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(type), 4);
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.constData()),
                  static_cast<z_size_t>(data.size()));
    PutBigEndian(file, static_cast<uint32_t>(crc));
}

} // namespace

QByteArray Encode(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto width = static_cast<uint32_t>(image.width());
    const auto height = static_cast<uint32_t>(image.height());

    QByteArray header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.append('\x08'); // bits per sample
    header.append('\x02'); // colour type: RGB
    header.append('\x00'); // compression: deflate
    header.append('\x00'); // filter method 0
    header.append('\x00'); // no interlace

    // Each row: filter type 0 (none), then red, green, blue of every pixel. The rows go through
    // the zlib stream (level 1) one at a time, so only the compressed picture is held: the rows of
    // a 7680 × 4320 picture alone are 100 MB.
    z_stream stream{};
    if (deflateInit(&stream, 1) != Z_OK) {
        return QByteArray();
    }
    const size_t rowBytes = 1 + 3 * static_cast<size_t>(width);
    std::vector<unsigned char> row(rowBytes);
    std::array<unsigned char, 65536> buffer{};
    QByteArray deflated;
    bool good = true;
    for (uint32_t y = 0; y < height && good; ++y) {
        const auto* pixels =
            reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(y)));
        unsigned char* out = row.data();
        *out++ = 0;
        for (uint32_t x = 0; x < width; ++x) {
            *out++ = static_cast<unsigned char>(qRed(pixels[x]));
            *out++ = static_cast<unsigned char>(qGreen(pixels[x]));
            *out++ = static_cast<unsigned char>(qBlue(pixels[x]));
        }
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(rowBytes);
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            good = deflate(&stream, flush) != Z_STREAM_ERROR;
            deflated.append(reinterpret_cast<const char*>(buffer.data()),
                            static_cast<qsizetype>(buffer.size() - stream.avail_out));
        } while (good && stream.avail_out == 0);
    }
    deflateEnd(&stream);
    if (!good) {
        return QByteArray();
    }

    if (deflated.isEmpty()) {
        return QByteArray();
    }
    QByteArray file("\x89PNG\r\n\x1A\n", 8);
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", deflated);
    AppendChunk(file, "IEND", QByteArray());
    return file;
}

bool Write(QIODevice& device, const QImage& image) {
    const QByteArray file = Encode(image);
    return !file.isEmpty() && device.write(file) == file.size();
}

} // namespace PngFile
