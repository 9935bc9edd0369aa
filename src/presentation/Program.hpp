#pragma once
// The start-up of the whole program, shared by the executable, the end-to-end tests and the
// whole-run benchmark.

#include <string>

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

// Runs every module's shut-down; registered with std::atexit by StartProgram.
void ShutDownProgram();

} // namespace EotProgram
