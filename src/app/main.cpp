// The program's entry. The command line comes first: the jobs without a window (the picture, the
// table, help, version) are done and end the program. Otherwise the start-up of every module, the
// two windows and the drawing surface, then the event loop that drives everything through the
// main window's timer.

#include <cstdio>
#include <string>

#include <QApplication>

#include "app/ControlPanel.hpp"
#include "app/LauncherNotice.hpp"
#include "cli/CommandLineJob.hpp"
#include "desktop/Desktop.hpp"
#include "desktop/ErrorReports.hpp"
#include "desktop/FensterGraf.hpp"
#include "desktop/Program.hpp"
#include "desktop/TextCode.hpp"
#include "platform/Errors.hpp"
#include "process/Limits.hpp"
#include "process/SessionBus.hpp"
#include "process/Signals.hpp"
#include "process/StandardDescriptors.hpp"
#include "text/TextCode.hpp"

namespace {

// How long the session bus may take to answer the greeting of a new connection.
constexpr int SessionBusTimeoutMs = 2000;

} // namespace

int main(int argc, char** argv) {
    // Before anything opens a file or starts a thread.
    const process::ClosedDescriptors closed = process::OpenClosedStandardDescriptors();
    process::IgnoreWriteSignals();
    process::EndBySignalsOutsideHolds();
    CommandLine::Request request = CommandLine::Parse(CommandLine::ArgumentsOf(argc, argv));
    request.OutputClosed = closed.Output;
    if (request.Chosen != CommandLine::Job::Window) {
        return CommandLine::RunCommandLineJob(request, argc, argv);
    }

    if (const std::string missing = desktop::MissingDesktopMessage(desktop::EnvironmentOfProcess());
        !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    if (const std::string shortage = process::OpenFilesShortage(); !shortage.empty()) {
        std::fprintf(stderr, "%s\n", shortage.c_str());
        return 1;
    }
    process::AvoidSilentSessionBus(SessionBusTimeoutMs);
    EotProgram::KeepRuntimeFolderNotesQuiet();
    QApplication app(argc, argv);
    GraphCore::Graphics graphics; // the window, its key buffer, the dialog, the text state
    std::unique_ptr<EotProgram::Presentation> presentation;
    try {
        presentation = EotProgram::StartProgram(
            graphics, desktop::ToCp1252(QCoreApplication::applicationFilePath()));
    } catch (const platform::RuntimeError& error) {
        // A missing font, say: in the terminal and in a message box.
        std::fprintf(stderr, "zeitgleichung: %s\n",
                     desktop::FromCp1252(platform::MessageOf(error)).toLocal8Bit().constData());
        desktop::ErrorReports().ReportError(error); // no main window to stand over
        return 1;
    }
    graphics.ProjectorColours = request.Projector;
    new EotProgram::ControlPanel(graphics, *presentation); // owned by the main window
    FensterGraf::ShowMainWindow(graphics);
    EotProgram::ShowLauncherNotice(FensterGraf::MainWindow(graphics));
    const int status = app.exec();
    // As the picture job does: no slot may reach the presentation once it is gone.
    EotProgram::CloseWindows(graphics);
    EotProgram::ShutDownProgram(graphics);
    return status;
}
