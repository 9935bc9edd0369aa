#pragma once
// The German reasons of failed file operations: one table for screenshots, pictures and tables.

#include <string>

namespace imagefile {

// Failures that have no errno of their own.
constexpr int NotARegularFile = -1; // the output exists and is a pipe, a device, a socket …
constexpr int UnsafeLink = -2;      // a link in a sticky world-writable folder (/tmp) that belongs
                                    // neither to the user nor to the folder's owner
constexpr int FolderTakesNoFiles = -3; // the folder exists but no file can be created in it (/proc)

// The German reason for a failed file operation, by its errno or one of the codes above:
// "Keine Berechtigung", "Kein Speicherplatz mehr", "Ordner nicht gefunden", … (UTF-8).
std::string ReasonText(int error);

// "die Datei „<path>“ kann nicht geschrieben werden: <reason>" (UTF-8). The path is bytes as the
// user gave them; bytes that are not UTF-8 show as U+FFFD, control characters as "?".
std::string CannotWriteText(const std::string& path, int error);

} // namespace imagefile
