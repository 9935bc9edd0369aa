#pragma once
// The limits of the process (ulimit) that Qt needs met before it starts.

#include <string>

namespace process {

// The fewest open files that Qt's start-up needs (its plugins, fonts and the display's
// connection); below it Qt aborts with advice to reinstall the program.
constexpr int FewestOpenFiles = 16;

// Raises the soft limit of open files to FewestOpenFiles where the hard limit allows it. Gives ""
// when enough files may be open, else one German line that says so.
std::string OpenFilesShortage();

} // namespace process
