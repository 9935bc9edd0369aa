// The program's start-up in its order: the modules' start-up code, the presentation's defaults
// flag, the two windows, the drawing surface, and the presentation's procedures in the slots.

#include "app/Program.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include <QApplication>

#include "app/ChartPicture.hpp"
#include "app/EotProgram.hpp"
#include "app/ValueTable.hpp"
#include "astro/MathGuards.hpp"
#include "chart/ChartAxes.hpp"
#include "graphics/Eingabe.hpp"
#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "imagefile/FileErrors.hpp"
#include "imagefile/SavedFile.hpp"
#include "platform/Fonts.hpp"
#include "platform/TextCode.hpp"

namespace EotProgram {

void StartProgram(const std::string& programPath) {
    platform::RequireFonts();
    GraphCore::StartUpGraphCore(programPath);
    FensterGraf::StartUpFensterGraf();
    MathGuards::StartUpMathGuards();
    ChartAxes::StartUpChartAxes();
    StartUpEquationState();
    StartUpPresentation();
    static bool shutDownRegistered = false;
    if (!shutDownRegistered) {
        std::atexit(ShutDownProgram);
        shutDownRegistered = true;
    }

    FensterGraf::CreateMainWindow();
    Eingabe::CreateDialog();
    FensterGraf::OpenGraphics("Courier", 10, 0);
    GraphCore::GraphState.SetupProc = ParameterSetup;
    GraphCore::GraphState.TickProc = TickHandler;
    FensterGraf::IdleProc = NothingCanChange;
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
    Eingabe::DestroyDialog();
    delete FensterGraf::Grundfenster; // clears Grundfenster and the drawing surface
}

void ShutDownProgram() {
    FensterGraf::ShutDownFensterGraf();
    GraphCore::ShutDownGraphCore();
}

namespace {

// One German line on standard error; gives `status`.
int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return status;
}

// `text` on standard output; 0, or 1 with a German line when it could not all be written (a full
// disk, a closed output).
int Print(const std::string& text) {
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout) != 0) {
        return Fail("zeitgleichung: die Ausgabe lässt sich nicht schreiben", 1);
    }
    return 0;
}

std::optional<std::string> WriteTable(const CommandLine::Request& request) {
    const std::string text =
        ValueTable::CsvText(ValueTable::YearValues(request.Parameters), request.Longitude);
    const int error = imagefile::Replace(request.TableFile, [&text](int fd) {
        return imagefile::WriteAll(fd, text.data(), text.size());
    });
    if (error != 0) {
        return "zeitgleichung: " + imagefile::CannotWriteText(request.TableFile, error);
    }
    return std::nullopt;
}

std::optional<std::string> WritePicture(const CommandLine::Request& request, int& argc,
                                        char** argv) {
    std::unique_ptr<ChartPicture::ScreenFile> screen =
        ChartPicture::UseOffscreenScreen(request.Width, request.Height);
    if (screen == nullptr) {
        return "zeitgleichung: die Beschreibung des Bildschirms für das Bild lässt sich nicht "
               "anlegen";
    }
    KeepRuntimeFolderNotesQuiet();
    QApplication app(argc, argv);
    screen.reset(); // read by the platform when the application started
    struct WindowsClosed {
        ~WindowsClosed() { CloseWindows(); }
    } windowsClosed;
    if (auto error = ChartPicture::RunToEnd(
            platform::ToCp1252(QCoreApplication::applicationFilePath()), request.Parameters)) {
        return error;
    }
    const platform::Canvas& canvas = *GraphCore::GraphState.GraphCanvas;
    if (canvas.Width() != request.Width || canvas.Height() != request.Height) {
        return "zeitgleichung: das Fenster für das Bild hat nicht die verlangte Größe";
    }
    return ChartPicture::Write(request.PictureFile);
}

} // namespace

int RunCommandLineJob(const CommandLine::Request& request, int& argc, char** argv) {
    switch (request.Chosen) {
    case CommandLine::Job::Help:
        return Print(CommandLine::UsageText());
    case CommandLine::Job::Version:
        return Print(CommandLine::VersionLine() + "\n");
    case CommandLine::Job::UsageError:
        return Fail(request.Error, 2);
    case CommandLine::Job::Window:
    case CommandLine::Job::Files:
        break;
    }
    if (!request.TableFile.empty()) {
        if (auto error = WriteTable(request)) {
            return Fail(*error, 1);
        }
    }
    if (!request.PictureFile.empty()) {
        if (auto error = WritePicture(request, argc, argv)) {
            return Fail(*error, 1);
        }
    }
    return 0;
}

} // namespace EotProgram
