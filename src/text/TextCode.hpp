#pragma once
// Text inside the system is Windows-1252 bytes. These are its crossings to and from UTF-8 (the
// source code's literals, title files, file names); the platform converts to its own strings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

// The degree sign of the legends: byte 176 of Windows-1252.
inline constexpr char DegreeChar = '\xB0';

// The character (Unicode code point) of a Windows-1252 byte. The five bytes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same
// number, so every byte survives the way to Unicode and back.
char32_t CharacterOf(char byte);
// The Windows-1252 byte of a character; "?" for one the code page lacks.
char ByteOf(char32_t character);

// A UTF-8 literal of the source code as Windows-1252 bytes ("Exzentrizität" gives 13 bytes).
// Characters the code page lacks, and bytes that are not UTF-8, become "?".
std::string Cp1252(std::string_view utf8);

// UTF-8 read one byte at a time, as a file arrives: its characters, and whether it is well-formed
// (no stray or missing continuation byte, no overlong form, no surrogate, nothing beyond
// U+10FFFF: the well-formed sequences of the Unicode Standard, chapter 3, table 3-7). The one
// reader of UTF-8 in the program.
class Utf8Reader {
public:
    // Takes the next byte; true when it ends a character and every byte so far was well-formed.
    bool Add(unsigned char byte) {
        if (needed_ == 0) {
            return Lead(byte);
        }
        if (byte < low_ || byte > high_) {
            valid_ = false;
        }
        character_ = (character_ << 6) | (byte & 0x3Fu);
        low_ = 0x80;
        high_ = 0xBF;
        return --needed_ == 0 && valid_;
    }
    // The character that the last Add ended.
    char32_t Character() const { return character_; }
    // True when every byte so far was well-formed (a character may be unfinished).
    bool Valid() const { return valid_; }
    // True when every byte so far was well-formed and no character is left unfinished.
    bool Complete() const { return valid_ && needed_ == 0; }
    void Reset() { *this = Utf8Reader(); }

private:
    bool Lead(unsigned char byte);

    bool valid_ = true;
    int needed_ = 0;           // continuation bytes still to come
    unsigned char low_ = 0x80; // the range of the next continuation byte
    unsigned char high_ = 0xBF;
    char32_t character_ = 0;
};

// The character that begins at `at` (before the end of `bytes`), and `at` moved past it; where
// no well-formed character begins, nothing, and `at` moved past that one byte.
std::optional<char32_t> NextUtf8Character(std::string_view bytes, std::size_t& at);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);
// Well-formed UTF-8 as Windows-1252 bytes; characters the code page lacks become "?", and the
// invisible byte-order mark U+FEFF is dropped.
std::string Utf8ToCp1252(std::string_view utf8);
// Windows-1252 bytes as UTF-8 (a file name for the system, a text for a UTF-8 interface).
std::string Cp1252ToUtf8(std::string_view bytes);

} // namespace text
