// The command line's jobs: the table is written at once, the picture runs the presentation to
// its end on Qt's offscreen platform and writes the screen.

#include "cli/CommandLineJob.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

#include <QApplication>

#include "cli/ChartPicture.hpp"
#include "desktop/Program.hpp"
#include "desktop/TextCode.hpp"
#include "graphics/GraphCore.hpp"
#include "imagefile/FileErrors.hpp"
#include "imagefile/SavedFile.hpp"
#include "presentation/ValueTable.hpp"
#include "process/Limits.hpp"
#include "text/TextCode.hpp"

namespace CommandLine {

namespace {

// One German line on standard error; gives `status`.
int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return status;
}

// `text` on standard output; 0, or 1 with a German line when it could not all be written (a full
// disk, a closed output).
int Print(const std::string& text, bool outputClosed) {
    const bool written = !outputClosed && std::fputs(text.c_str(), stdout) >= 0;
    if (std::fflush(stdout) != 0 || !written || std::ferror(stdout) != 0) {
        return Fail("zeitgleichung: die Ausgabe lässt sich nicht schreiben", 1);
    }
    return 0;
}

// The table and the picture (when `graphics` shows a finished run), all or nothing: both are
// written completely before either is put in place, so a failure of one (no room left for the
// picture) leaves the other file as it was. The standard output comes last, as it cannot be
// taken back. Gives a German message on failure.
std::optional<std::string> WriteOutputs(const Request& request,
                                        const GraphCore::Graphics* graphics) {
    struct Output {
        const std::string* path;
        std::optional<imagefile::Replacement> file;
    };
    Output outputs[2] = {{&request.TableFile, {}}, {&request.PictureFile, {}}};
    if (!request.TableFile.empty()) {
        const std::string text =
            ValueTable::CsvText(ValueTable::YearValues(EquationValues(request.Parameters)), request.Longitude);
        outputs[0].file.emplace(request.TableFile, [text](int fd) {
            return imagefile::WriteAll(fd, text.data(), text.size());
        });
    }
    if (graphics != nullptr) {
        outputs[1].file.emplace(request.PictureFile,
                                ChartPicture::PictureWriter(*graphics, request.PictureFile));
    }
    const auto failure = [](const Output& output, int error) {
        return "zeitgleichung: " + imagefile::CannotWriteText(*output.path, error);
    };
    for (const Output& output : outputs) {
        if (output.file && output.file->Error() != 0) {
            return failure(output, output.file->Error());
        }
    }
    for (const Output& output : outputs) {
        if (output.file && output.file->ToStandardOutput() && request.OutputClosed) {
            return failure(output, EBADF);
        }
    }
    for (const bool standardOutput : {false, true}) {
        for (Output& output : outputs) {
            if (output.file && output.file->ToStandardOutput() == standardOutput) {
                if (const int error = output.file->Place(); error != 0) {
                    return failure(output, error);
                }
            }
        }
    }
    return std::nullopt;
}

// The picture's run on the offscreen platform, then both outputs.
std::optional<std::string> WriteWithPicture(const Request& request, int& argc, char** argv) {
    if (std::string shortage = process::OpenFilesShortage(); !shortage.empty()) {
        return shortage;
    }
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
            request.Parameters, request.Projector, presentation)) {
        return error;
    }
    const platform::Canvas& canvas = *graphics.GraphState.GraphCanvas;
    if (canvas.Width() != request.Width || canvas.Height() != request.Height ||
        canvas.Ratio() != request.Scale) {
        return "zeitgleichung: das Fenster für das Bild hat nicht die verlangte Größe";
    }
    return WriteOutputs(request, &graphics);
}

} // namespace

int RunCommandLineJob(const Request& request, int& argc, char** argv) {
    switch (request.Chosen) {
    case Job::Help:
        return Print(UsageText(), request.OutputClosed);
    case Job::Version:
        return Print(VersionLine() + "\n" + LicenceText(), request.OutputClosed);
    case Job::UsageError:
        return Fail(request.Error, 2);
    case Job::Window:
    case Job::Files:
        break;
    }
    const std::optional<std::string> error = request.PictureFile.empty()
                                                 ? WriteOutputs(request, nullptr)
                                                 : WriteWithPicture(request, argc, argv);
    return error ? Fail(*error, 1) : 0;
}

} // namespace CommandLine
