#pragma once
// The fonts the program names and the font files drawn for them. The layout was made for the
// metrics of the Windows fonts; Liberation Mono and Liberation Sans (version 2) are built with
// those metrics. The program loads these files itself, by path, so that neither the desktop's
// font configuration nor another installed version of the same families (Debian's
// fonts-liberation 1.07 beside 2.1, whose bold letters differ) decides what a picture shows.

#include <span>
#include <string>

#include <QString>

namespace desktop {

struct FontSubstitute {
    const char* Name;        // as the program names it
    const char* Family;      // the family of the files drawn in its place
    const char* Package;     // the Debian package that brings the files
    const char* RegularFile; // in FontFolder()
    const char* BoldFile;
};

// "Courier" → Liberation Mono, "MS Sans Serif" → Liberation Sans.
std::span<const FontSubstitute> FontSubstitutes();

// The folder of the font files (Debian's fonts-liberation2).
std::string FontFolder();

// The family drawn for a font name: its substitute, or the name itself if it has none.
// Windows-1252. The first call loads the substitutes' files into the application's font
// database, where they take the place of any installed font of the same family and style.
QString FontFamily(const std::string& name);

// Start-up check: raises a RuntimeError naming every substitute whose files are missing and its
// package, or a substitute that Qt does not draw from the program's files, instead of letting
// another font with other metrics spoil the layout.
void RequireFonts(std::span<const FontSubstitute> substitutes = FontSubstitutes(),
                  const std::string& folder = FontFolder());

// Whether Qt draws the family in that weight from exactly this file.
bool DrawnFromFile(const QString& family, bool bold, const std::string& path);

} // namespace desktop
