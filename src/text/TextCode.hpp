#pragma once
// Text inside the system is Windows-1252 bytes. These are its crossings to and from UTF-8 (the
// source code's literals, title files, file names); the platform converts to its own strings.

#include <cstdint>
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

// Whether the bytes are well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view bytes);
// Well-formed UTF-8 as Windows-1252 bytes; characters the code page lacks become "?", and the
// invisible byte-order mark U+FEFF is dropped.
std::string Utf8ToCp1252(std::string_view utf8);
// Windows-1252 bytes as UTF-8 (a file name for the system, a text for a UTF-8 interface).
std::string Cp1252ToUtf8(std::string_view bytes);

} // namespace text
