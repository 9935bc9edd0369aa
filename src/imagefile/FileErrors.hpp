#pragma once
// The German reasons of failed file operations.

#include <string>

namespace platform {

// The German reason for a failed file operation, by its errno: "Keine Berechtigung", "Kein
// Speicherplatz mehr", "Ordner nicht gefunden", … (Windows-1252).
std::string FileErrorText(int error);

} // namespace platform
