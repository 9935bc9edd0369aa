#pragma once
// Windows-1252 text meets Qt's UTF-16 strings here, and only here.

#include <string>

#include <QString>

namespace desktop {

QString FromCp1252(const std::string& bytes);
// Characters that Windows-1252 cannot hold become "?" (one for a pair of surrogates).
std::string ToCp1252(const QString& text);

} // namespace desktop
