#pragma once
// Text inside the system is Windows-1252 bytes; Qt speaks UTF-16. These are the only crossings.

#include <string>
#include <string_view>

#include <QString>

namespace platform {

// The degree sign of the legends: byte 176 of Windows-1252.
inline constexpr char DegreeChar = '\xB0';

QString FromCp1252(const std::string& bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string ToCp1252(const QString& text);
// A UTF-8 literal of the source code as Windows-1252 bytes ("Exzentrizität" gives 13 bytes).
std::string Cp1252(const char* utf8);

// Whether the bytes are well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view bytes);
// Well-formed UTF-8 as Windows-1252 bytes; characters the code page lacks become "?", and the
// invisible byte-order mark U+FEFF is dropped.
std::string Utf8ToCp1252(std::string_view utf8);

} // namespace platform
