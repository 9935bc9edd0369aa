#pragma once
// A file that the user named on the command line, written completely or not at all: the content
// goes to a temporary file beside it, which replaces the named file only when it is complete.

#include <functional>
#include <optional>
#include <string>

class QFileDevice;

namespace SavedFile {

// Writes `path` (UTF-8) through `write`, which returns false when it could not write everything.
// Gives nothing on success, else one German line naming the file and the reason; the named file
// is then unchanged and nothing else is left behind.
std::optional<std::string> Save(const std::string& path,
                                const std::function<bool(QFileDevice&)>& write);

} // namespace SavedFile
