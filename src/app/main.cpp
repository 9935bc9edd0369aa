// The program's entry: the start-up of every module, the two windows and the drawing surface,
// then the event loop that drives everything through the main window's timer.

#include <QApplication>

#include "app/Program.hpp"
#include "graphics/FensterGraf.hpp"
#include "platform/Desktop.hpp"
#include "platform/TextCode.hpp"

int main(int argc, char** argv) {
    platform::RequireDesktop();
    QApplication app(argc, argv);
    EotProgram::StartProgram(platform::ToCp1252(QCoreApplication::applicationFilePath()));
    FensterGraf::ShowMainWindow();
    return app.exec();
}
