/*
 * Maps the font names the program uses to installed families through a fixed two-entry table, and
 * checks at start-up that those families exist. FontFamily matches the whole name exactly, case
 * included. A name not in the table is itself the family, converted from Windows-1252.
 * RequireFonts collects every absent family before raising one error.
 */
#include "platform/Fonts.hpp"

#include <array>

#include <QFontDatabase>

#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace platform {

namespace {

constexpr std::array<FontSubstitute, 2> Substitutes{{
    {"Courier", "Liberation Mono", "fonts-liberation2"},
    {"MS Sans Serif", "Liberation Sans", "fonts-liberation2"},
}};

} // namespace

std::span<const FontSubstitute> FontSubstitutes() {
    return Substitutes;
}

QString FontFamily(const std::string& name) {
    for (const FontSubstitute& substitute : Substitutes) {
        if (name == substitute.Name) {
            return QString::fromLatin1(substitute.Family);
        }
    }
    return FromCp1252(name);
}

void RequireFonts(std::span<const FontSubstitute> substitutes) {
    std::string missing;
    for (const FontSubstitute& substitute : substitutes) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(substitute.Family))) {
            // Entries are joined by commas, each a quoted family and its package; these ASCII
            // literals are appended unconverted.
            missing += std::string(missing.empty() ? "" : ", ") + "\"" + substitute.Family +
                       "\" (Debian-Paket " + substitute.Package + ")";
        }
    }
    if (!missing.empty()) {
        throw RuntimeError(Cp1252("Diese Schriften fehlen: ") + missing);
    }
}

} // namespace platform
