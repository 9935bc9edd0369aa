// The program's start-up in its order: the modules' start-up code, the presentation's defaults
// flag, the two windows, the drawing surface, and the presentation's procedures in the slots.

#include "presentation/Program.hpp"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QIcon>

#include "graphics/Eingabe.hpp"
#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Fonts.hpp"
#include "platform/QtTranslation.hpp"
#include "presentation/EotProgram.hpp"

namespace EotProgram {

std::unique_ptr<Presentation> StartProgram(const std::string& programPath) {
    platform::RequireFonts();
    platform::InstallQtGermanTexts(); // without the translation, Qt's few texts stay English
    GraphCore::StartUpGraphCore(programPath);
    FensterGraf::StartUpFensterGraf();
    auto presentation = std::make_unique<Presentation>();
    static bool shutDownRegistered = false;
    if (!shutDownRegistered) {
        std::atexit(ShutDownProgram);
        shutDownRegistered = true;
    }

    // Every window shows the program's icon (Qt's SVG icon engine draws it at each size).
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zeitgleichung/zeitgleichung.svg")));
    FensterGraf::CreateMainWindow();
    Eingabe::CreateDialog();
    FensterGraf::OpenGraphics("Courier", 10, 0);
    Presentation* run = presentation.get();
    GraphCore::GraphState.SetupProc = [run] { run->ParameterSetup(); };
    GraphCore::GraphState.TickProc = [run] { run->TickHandler(); };
    FensterGraf::IdleProc = [run] { return run->NothingCanChange(); };
    FensterGraf::RedrawProc = [run] { run->RedrawRun(); };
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

void CloseWindows() {
    // The slots may no longer reach the presentation, which the caller destroys afterwards.
    GraphCore::GraphState.SetupProc = GraphCore::EmptyProc;
    GraphCore::GraphState.TickProc = GraphCore::EmptyProc;
    FensterGraf::IdleProc = nullptr;
    FensterGraf::RedrawProc = nullptr;
    Eingabe::DestroyDialog();
    delete FensterGraf::Grundfenster; // clears Grundfenster and the drawing surface
}

void ShutDownProgram() {
    FensterGraf::ShutDownFensterGraf();
    GraphCore::ShutDownGraphCore();
}

} // namespace EotProgram
