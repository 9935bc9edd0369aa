// The program's entry. The command line comes first: the jobs without a window (the picture, the
// table, help, version) are done and end the program. Otherwise the start-up of every module, the
// two windows and the drawing surface, then the event loop that drives everything through the
// main window's timer.

#include <QApplication>

#include "app/CommandLine.hpp"
#include "app/Program.hpp"
#include "graphics/FensterGraf.hpp"
#include "platform/TextCode.hpp"

int main(int argc, char** argv) {
    const CommandLine::Request request = CommandLine::Parse(CommandLine::ArgumentsOf(argc, argv));
    if (request.Chosen != CommandLine::Job::Window) {
        return EotProgram::RunCommandLineJob(request, argc, argv);
    }

    QApplication app(argc, argv);
    EotProgram::StartProgram(platform::ToCp1252(QCoreApplication::applicationFilePath()));
    FensterGraf::ShowMainWindow();
    return app.exec();
}
