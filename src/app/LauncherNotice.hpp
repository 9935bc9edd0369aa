#pragma once
// The launcher zeitgleichung-starten prepares the folder the program runs in. Started from a
// desktop menu, nobody sees its standard error, so it hands its messages (a pictures folder it
// could not make, a title file it could not copy) to the program in an environment variable,
// and the program shows them once its window is up.

class QWidget;

namespace EotProgram {

inline constexpr const char* LauncherNoticeVariable = "ZEITGLEICHUNG_HINWEIS";

// Takes the launcher's message (UTF-8 text) out of the environment and, if there is one, shows it
// in a German message box over the main window as soon as the event loop runs; afterwards the
// main window is active again. Call once, after the main window is shown.
void ShowLauncherNotice(QWidget* mainWindow);

} // namespace EotProgram
