// The program's entry. The command line comes first: the jobs without a window (the picture, the
// table, help, version) are done and end the program. Otherwise the start-up of every module, the
// two windows and the drawing surface, then the event loop that drives everything through the
// main window's timer.

#include <cstdio>

#include <QApplication>

#include "app/LauncherNotice.hpp"
#include "cli/CommandLineJob.hpp"
#include "desktop/Desktop.hpp"
#include "desktop/ErrorReports.hpp"
#include "desktop/FensterGraf.hpp"
#include "desktop/Program.hpp"
#include "desktop/TextCode.hpp"
#include "platform/Errors.hpp"

int main(int argc, char** argv) {
    const CommandLine::Request request = CommandLine::Parse(CommandLine::ArgumentsOf(argc, argv));
    if (request.Chosen != CommandLine::Job::Window) {
        return CommandLine::RunCommandLineJob(request, argc, argv);
    }

    desktop::RequireDesktop();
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
                     desktop::FromCp1252(error.what()).toLocal8Bit().constData());
        desktop::ErrorReports().ReportError(error); // no main window to stand over
        return 1;
    }
    FensterGraf::ShowMainWindow(graphics);
    EotProgram::ShowLauncherNotice(FensterGraf::MainWindow(graphics));
    const int status = app.exec();
    // As the picture job does: no slot may reach the presentation once it is gone.
    EotProgram::CloseWindows(graphics);
    EotProgram::ShutDownProgram(graphics);
    return status;
}
