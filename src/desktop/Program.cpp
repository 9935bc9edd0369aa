// The program's start-up in its order: the modules' start-up code, the presentation, the two
// windows, the drawing surface, and the presentation's procedures in the slots.

#include "desktop/Program.hpp"

#include <cstdio>
#include <functional>

#include <QApplication>
#include <QIcon>

#include "desktop/FensterGraf.hpp"
#include "desktop/Fonts.hpp"
#include "desktop/QtTranslation.hpp"
#include "graphics/GraphCore.hpp"
#include "presentation/EotProgram.hpp"

namespace EotProgram {

std::unique_ptr<Presentation> StartProgram(GraphCore::Graphics& graphics,
                                           const std::string& programPath) {
    desktop::RequireFonts();
    desktop::InstallQtGermanTexts(); // without the translation, Qt's few texts stay English
    graphics.StartUpGraphCore(programPath);
    FensterGraf::StartUpFensterGraf(graphics);
    auto presentation = std::make_unique<Presentation>(graphics);

    // Every window shows the program's icon (Qt's SVG icon engine draws it at each size).
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zeitgleichung/zeitgleichung.svg")));
    FensterGraf::CreateMainWindow(graphics);
    FensterGraf::OpenGraphics(graphics, "Courier", 10, 0);
    Presentation* run = presentation.get();
    graphics.GraphState.SetupProc = std::bind_front(&Presentation::ParameterSetup, run);
    graphics.GraphState.TickProc = std::bind_front(&Presentation::TickHandler, run);
    graphics.IdleProc = std::bind_front(&Presentation::NothingCanChange, run);
    graphics.RedrawProc = std::bind_front(&Presentation::RedrawRun, run);
    return presentation;
}

namespace {

void DropRuntimeFolderNotes(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: "))) {
        return;
    }
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

} // namespace

void KeepRuntimeFolderNotesQuiet() {
    // Qt's English notes about XDG_RUNTIME_DIR (not set, wrong owner): Qt chooses a folder itself,
    // and there is nothing the user of this program must do. Every other message of Qt goes to
    // standard error as before.
    qInstallMessageHandler(DropRuntimeFolderNotes);
}

void CloseWindows(GraphCore::Graphics& graphics) {
    // The slots may no longer reach the presentation, which the caller destroys afterwards.
    graphics.GraphState.SetupProc = GraphCore::EmptyProc;
    graphics.GraphState.TickProc = GraphCore::EmptyProc;
    graphics.IdleProc = nullptr;
    graphics.RedrawProc = nullptr;
    graphics.Platform.reset(); // the dialog, then the main window, which clears the surface
}

void ShutDownProgram(GraphCore::Graphics& graphics) {
    FensterGraf::ShutDownFensterGraf(graphics);
    graphics.ShutDownGraphCore();
}

} // namespace EotProgram
