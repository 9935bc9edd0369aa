#pragma once
// The jobs of the command line that need no window: help, version, a usage error, the table of
// the year and the picture of a finished run.

#include "cli/CommandLine.hpp"

namespace CommandLine {

// Does what a command line asks for other than the window: the help, the version, the report of
// a usage error, the table and the picture (without a display; the picture starts its own
// QApplication on the offscreen platform, so none may exist yet). Gives the exit status: 0 done,
// 1 a file could not be written, 2 a usage error. argc and argv are main's.
int RunCommandLineJob(const Request& request, int& argc, char** argv);

} // namespace CommandLine
