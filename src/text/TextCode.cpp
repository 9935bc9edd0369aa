#include "text/TextCode.hpp"

#include <array>

namespace text {

namespace {

// The characters of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> HighControlRange = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

constexpr char32_t Invalid = 0xFFFFFFFF;

// The character that starts at `at` in well-formed UTF-8, or Invalid; `at` moves past it (past
// one byte for an invalid one).
char32_t NextCharacter(std::string_view bytes, size_t& at) {
    const auto lead = static_cast<unsigned char>(bytes[at++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0; // below it a form is overlong
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1Fu, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0Fu, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07u, smallest = 0x10000;
    } else {
        return Invalid;
    }
    if (bytes.size() - at < static_cast<size_t>(length - 1)) {
        return Invalid; // cut by the end
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + static_cast<size_t>(i) - 1]);
        if ((next & 0xC0u) != 0x80u) {
            return Invalid;
        }
        value = (value << 6) | (next & 0x3Fu);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return Invalid;
    }
    at += static_cast<size_t>(length - 1);
    return value;
}

std::string Utf8ToBytes(std::string_view utf8, bool dropByteOrderMarks) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const char32_t character = NextCharacter(utf8, at);
        if (character == 0xFEFF && dropByteOrderMarks) {
            continue;
        }
        bytes.push_back(character == Invalid ? '?' : ByteOf(character));
    }
    return bytes;
}

} // namespace

char32_t CharacterOf(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x80 && code < 0xA0) {
        return HighControlRange[code - 0x80];
    }
    return code;
}

char ByteOf(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<char>(character);
    }
    for (size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == character) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

std::string Cp1252(std::string_view utf8) {
    return Utf8ToBytes(utf8, false);
}

bool IsUtf8(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
        if (NextCharacter(bytes, at) == Invalid) {
            return false;
        }
    }
    return true;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    return Utf8ToBytes(utf8, true);
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes) {
        const char32_t c = CharacterOf(byte);
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

} // namespace text
