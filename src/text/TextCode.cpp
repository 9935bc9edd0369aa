#include "text/TextCode.hpp"

#include <array>

#include <QStringDecoder>

namespace platform {

namespace {

// The characters of the bytes 0x80 to 0x9F. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so every
// byte survives the way to QString and back.
constexpr std::array<char16_t, 32> HighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

char ByteOf(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        return static_cast<char>(unit);
    }
    for (size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == unit) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

QString FromCp1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if (code >= 0x80 && code < 0xA0) {
            text.append(QChar(HighControlRange[code - 0x80]));
        } else {
            text.append(QChar(static_cast<char16_t>(code)));
        }
    }
    return text;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // One character outside the basic plane: one replacement, not two.
            ++i;
            bytes.push_back('?');
            continue;
        }
        bytes.push_back(ByteOf(ch.unicode()));
    }
    return bytes;
}

std::string Cp1252(const char* utf8) {
    if (utf8 == nullptr) {
        return {};
    }
    return ToCp1252(QString::fromUtf8(utf8));
}

bool IsUtf8(std::string_view bytes) {
    // Qt's decoder flags every ill-formed sequence (a stray or missing continuation byte, an
    // overlong form, a surrogate, anything beyond U+10FFFF), a sequence cut by the end included.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Decoding into a string is what sets the decoder's error flag.
    const QString decoded = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

std::string Utf8ToCp1252(std::string_view utf8) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // U+FEFF, the byte-order mark that may open a file, is invisible: it goes wherever it
    // stands (Qt drops it only at the start).
    text.remove(QChar(0xFEFF));
    return ToCp1252(text);
}

} // namespace platform
