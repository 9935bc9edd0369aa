#pragma once
// Text inside the system is Windows-1252 bytes; Qt speaks UTF-16. These are the only crossings.

#include <string>

#include <QString>

namespace platform {

QString FromCp1252(const std::string& bytes);
// Characters that Windows-1252 cannot hold become "?".
std::string ToCp1252(const QString& text);
// A UTF-8 literal of the source code as Windows-1252 bytes ("Exzentrizität" gives 13 bytes).
std::string Cp1252(const char* utf8);

} // namespace platform
