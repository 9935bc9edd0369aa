#pragma once
// The start-up of the whole program, shared by the executable, the end-to-end tests and the
// whole-run benchmark.

#include <memory>
#include <string>

#include "graphics/GraphCore.hpp"
#include "presentation/EotProgram.hpp"

namespace EotProgram {

// Runs every module's start-up in order on `graphics`, makes the presentation, creates the main
// window and the input dialog, prepares the drawing surface and stores the presentation's
// procedures in the window's slots. The caller owns the QApplication, `graphics` and the
// presentation (keep them until CloseWindows or the end of the event loop), shows the window
// with FensterGraf::ShowMainWindow and runs the loop.
// programPath: the path of the running executable (its file name names the title file and the
// screenshots). Raises a platform::RuntimeError, before anything is created, when a font that
// the layout needs is not installed.
std::unique_ptr<Presentation> StartProgram(GraphCore::Graphics& graphics,
                                           const std::string& programPath);

// Empties the window's slots and ends the desktop platform that StartProgram created (the
// input dialog, then the main window), before the QApplication ends.
void CloseWindows(GraphCore::Graphics& graphics);

// Before the QApplication: Qt's notes about the runtime folder (XDG_RUNTIME_DIR) stay off the
// terminal; Qt's other messages are written as Qt writes them.
void KeepRuntimeFolderNotesQuiet();

// Runs every module's shut-down, when the event loop has ended; FensterGraf::Halt runs them when
// the program ends from a key or a button.
void ShutDownProgram(GraphCore::Graphics& graphics);

} // namespace EotProgram
