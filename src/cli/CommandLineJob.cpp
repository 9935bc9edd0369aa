// The command line's jobs: the table is written at once, the picture runs the presentation to
// its end on Qt's offscreen platform and writes the screen.

#include "cli/CommandLineJob.hpp"

#include <cstdio>
#include <memory>
#include <optional>

#include <QApplication>

#include "cli/ChartPicture.hpp"
#include "cli/ValueTable.hpp"
#include "desktop/Program.hpp"
#include "desktop/TextCode.hpp"
#include "graphics/GraphCore.hpp"
#include "imagefile/FileErrors.hpp"
#include "imagefile/SavedFile.hpp"

namespace CommandLine {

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

std::optional<std::string> WriteTable(const Request& request) {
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

std::optional<std::string> WritePicture(const Request& request, int& argc, char** argv) {
    std::unique_ptr<ChartPicture::ScreenFile> screen =
        ChartPicture::UseOffscreenScreen(request.Width, request.Height, request.Scale);
    if (screen == nullptr) {
        return "zeitgleichung: die Beschreibung des Bildschirms für das Bild lässt sich nicht "
               "anlegen";
    }
    EotProgram::KeepRuntimeFolderNotesQuiet();
    QApplication app(argc, argv);
    screen.reset();               // read by the platform when the application started
    GraphCore::Graphics graphics; // outlives the windows
    std::unique_ptr<EotProgram::Presentation> presentation; // likewise
    struct WindowsClosed {
        GraphCore::Graphics& graphics;
        ~WindowsClosed() { EotProgram::CloseWindows(graphics); }
    } windowsClosed{graphics};
    if (auto error = ChartPicture::RunToEnd(
            graphics, desktop::ToCp1252(QCoreApplication::applicationFilePath()),
            request.Parameters, presentation)) {
        return error;
    }
    const platform::Canvas& canvas = *graphics.GraphState.GraphCanvas;
    if (canvas.Width() != request.Width || canvas.Height() != request.Height ||
        canvas.Ratio() != request.Scale) {
        return "zeitgleichung: das Fenster für das Bild hat nicht die verlangte Größe";
    }
    return ChartPicture::Write(graphics, request.PictureFile);
}

} // namespace

int RunCommandLineJob(const Request& request, int& argc, char** argv) {
    switch (request.Chosen) {
    case Job::Help:
        return Print(UsageText());
    case Job::Version:
        return Print(VersionLine() + "\n" + LicenceText());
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
