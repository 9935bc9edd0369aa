#pragma once
// The start-up of the whole program, shared by the executable, the end-to-end tests and the
// whole-run benchmark.

#include <string>

#include "app/CommandLine.hpp"

namespace EotProgram {

// Runs every module's start-up in order, creates the main window and the input dialog, prepares
// the drawing surface and stores the presentation's procedures in the window's slots. The caller
// owns the QApplication, shows the window with FensterGraf::ShowMainWindow and runs the loop.
// programPath: the path of the running executable (its file name names the title file and the
// screenshots). Raises a platform::RuntimeError, before anything is created, when a font that
// the layout needs is not installed.
void StartProgram(const std::string& programPath);

// Destroys the main window and the input dialog that StartProgram created, before the
// QApplication ends.
void CloseWindows();

// Before the QApplication: Qt's notes about the runtime folder (XDG_RUNTIME_DIR) stay off the
// terminal; Qt's other messages are written as Qt writes them.
void KeepRuntimeFolderNotesQuiet();

// Runs every module's shut-down; registered with std::atexit by StartProgram.
void ShutDownProgram();

// Does what a command line asks for other than the window: the help, the version, the report of
// a usage error, the table and the picture (without a display; the picture starts its own
// QApplication on the offscreen platform, so none may exist yet). Gives the exit status: 0 done,
// 1 a file could not be written, 2 a usage error. argc and argv are main's.
int RunCommandLineJob(const CommandLine::Request& request, int& argc, char** argv);

} // namespace EotProgram
