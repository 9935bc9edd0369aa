// The command line's jobs: the table is written at once, the picture runs the presentation to
// its end on Qt's offscreen platform and writes the screen.

#include "cli/CommandLineJob.hpp"

#include <cstdio>
#include <memory>
#include <optional>

#include <QApplication>
#include <QTemporaryFile>

#include "cli/ChartPicture.hpp"
#include "cli/ValueTable.hpp"
#include "graphics/GraphCore.hpp"
#include "imagefile/SavedFile.hpp"
#include "presentation/Program.hpp"
#include "text/TextCode.hpp"

namespace CommandLine {

namespace {

// One German line on standard error; gives `status`.
int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return status;
}

std::optional<std::string> WriteTable(const Request& request) {
    const std::string text =
        ValueTable::CsvText(ValueTable::YearValues(request.Parameters), request.Longitude);
    return SavedFile::Save(request.TableFile, [&text](QIODevice& device) {
        return device.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size());
    });
}

std::optional<std::string> WritePicture(const Request& request, int& argc, char** argv) {
    std::unique_ptr<QTemporaryFile> screen =
        ChartPicture::UseOffscreenScreen(request.Width, request.Height);
    if (screen == nullptr) {
        return "zeitgleichung: im Ordner für temporäre Dateien lässt sich die Beschreibung des "
               "Bildschirms für das Bild nicht anlegen";
    }
    QApplication app(argc, argv);
    screen.reset();               // read by the platform when the application started
    GraphCore::Graphics graphics; // outlives the windows
    std::unique_ptr<EotProgram::Presentation> presentation; // likewise
    struct WindowsClosed {
        GraphCore::Graphics& graphics;
        ~WindowsClosed() { EotProgram::CloseWindows(graphics); }
    } windowsClosed{graphics};
    if (auto error = ChartPicture::RunToEnd(
            graphics, platform::ToCp1252(QCoreApplication::applicationFilePath()),
            request.Parameters, presentation)) {
        return error;
    }
    const platform::Canvas& canvas = *graphics.GraphState.GraphCanvas;
    if (canvas.Width() != request.Width || canvas.Height() != request.Height) {
        return "zeitgleichung: das Fenster für das Bild hat nicht die verlangte Größe";
    }
    return ChartPicture::Write(graphics, request.PictureFile);
}

} // namespace

int RunCommandLineJob(const Request& request, int& argc, char** argv) {
    switch (request.Chosen) {
    case Job::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case Job::Version:
        std::printf("%s\n%s", VersionLine().c_str(), LicenceText().c_str());
        return 0;
    case Job::UsageError:
        return Fail(request.Error, 2);
    case Job::Window:
    case Job::Files:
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

} // namespace CommandLine
