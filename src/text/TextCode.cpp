/*
 * Converts between Windows-1252 bytes and UTF-8. Bytes map to the same code point, except 0x80 to
 * 0x9F, which go through a 32-entry table. Decoding goes through Utf8Reader: NextUtf8Character and
 * IsUtf8 feed it one byte at a time, and it keeps, for each lead byte, the allowed range of the
 * next continuation byte. Utf8ToBytes reads one character at a time and turns each one into a
 * byte.
 */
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

std::string Utf8ToBytes(std::string_view utf8, bool dropByteOrderMarks) {
    std::string bytes;
    bytes.reserve(utf8.size());
    // NextUtf8Character always moves `at` forward by at least one byte, so the loop ends, and each
    // malformed byte becomes one '?'.
    for (size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> character = NextUtf8Character(utf8, at);
        // `at` has already moved past the mark, so `continue` simply skips it.
        if (character == U'\uFEFF' && dropByteOrderMarks) {
            continue;
        }
        bytes.push_back(character ? ByteOf(*character) : '?');
    }
    return bytes;
}

} // namespace

char32_t CharacterOf(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 0x80 && code < 0xA0) {
        return HighControlRange[code - 0x80];
    }
    // Outside 0x80 to 0x9F the byte is its own code point; for example, 0xE4 gives U+00E4.
    return code;
}

char ByteOf(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<char>(character);
    }
    // A linear search over the 32 entries. The undefined bytes hold their own control code points,
    // so they map back to the same byte.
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

bool Utf8Reader::Lead(unsigned char byte) {
    // Resets the continuation range, which an E0, ED, F0 or F4 lead narrows only for the next
    // byte.
    low_ = 0x80;
    high_ = 0xBF;
    if (byte < 0x80) {
        character_ = byte;
        // Returns false for ASCII once an earlier byte was malformed.
        return valid_;
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        needed_ = 1;
        // The lead keeps only its payload bits. For 0xC3 followed by 0xA4: (0x03 << 6) | 0x24 =
        // 0xE4.
        character_ = byte & 0x1Fu;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        needed_ = 2;
        character_ = byte & 0x0Fu;
        if (byte == 0xE0) {
            low_ = 0xA0; // shorter forms are overlong
        } else if (byte == 0xED) {
            high_ = 0x9F; // U+D800 to U+DFFF are surrogates
        }
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        needed_ = 3;
        character_ = byte & 0x07u;
        if (byte == 0xF0) {
            low_ = 0x90; // overlong
        } else if (byte == 0xF4) {
            high_ = 0x8F; // beyond U+10FFFF
        }
    } else {
        valid_ = false; // a continuation byte without its lead, or a lead that cannot be
    }
    return false;
}

std::optional<char32_t> NextUtf8Character(std::string_view bytes, size_t& at) {
    // A fresh reader for each call, so an earlier malformed sequence doesn't carry into the next
    // character.
    Utf8Reader reader;
    for (size_t i = at; i < bytes.size() && reader.Valid(); ++i) {
        if (reader.Add(static_cast<unsigned char>(bytes[i]))) {
            at = i + 1;
            return reader.Character();
        }
    }
    ++at; // not well-formed, or cut short by the end
    return std::nullopt;
}

bool IsUtf8(std::string_view bytes) {
    Utf8Reader reader;
    for (size_t i = 0; i < bytes.size() && reader.Valid(); ++i) {
        reader.Add(static_cast<unsigned char>(bytes[i]));
    }
    // Complete rejects a character cut off at the end; empty input counts as well-formed.
    return reader.Complete();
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
