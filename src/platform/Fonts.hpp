#pragma once
// The fonts the program names and the installed families that stand in for them. The layout was
// made for the metrics of the Windows fonts; Liberation Mono and Liberation Sans are built with
// those metrics. The substitution is explicit, so the machine's fontconfig preferences (which
// serve "Courier" with a font of taller lines) never decide it.

#include <span>
#include <string>

#include <QString>

namespace platform {

struct FontSubstitute {
    const char* Name;    // as the program names it
    const char* Family;  // the installed family drawn in its place
    const char* Package; // the Debian package that brings the family
};

// "Courier" → Liberation Mono, "MS Sans Serif" → Liberation Sans.
std::span<const FontSubstitute> FontSubstitutes();

// The family drawn for a font name: its substitute, or the name itself if it has none.
// Windows-1252.
QString FontFamily(const std::string& name);

// Start-up check: raises a RuntimeError naming every substitute family that is not installed and
// its package, instead of letting another font with other metrics spoil the layout.
void RequireFonts(std::span<const FontSubstitute> substitutes = FontSubstitutes());

} // namespace platform
