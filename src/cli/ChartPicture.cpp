// The picture of a finished run: the real presentation, started and stepped as the window does,
// with the answers typed ahead, on an offscreen screen of the picture's size.

#include "cli/ChartPicture.hpp"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDevice>
#include <QTemporaryFile>

#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "imagefile/PngFile.hpp"
#include "imagefile/SavedFile.hpp"
#include "platform/Errors.hpp"
#include "presentation/Program.hpp"
#include "text/TextCode.hpp"

namespace ChartPicture {

namespace {

// A run has 487 steps; far more ticks than that mean it cannot end.
constexpr int TickLimit = 5000;
// The entry waits for the main window to become active; offscreen that takes a few event rounds.
constexpr int ActivationLimitMs = 10000;

void ReportOnStandardError(const std::string& message) {
    std::fprintf(stderr, "zeitgleichung: %s\n", platform::FromCp1252(message).toUtf8().constData());
}

} // namespace

std::unique_ptr<QTemporaryFile> UseOffscreenScreen(int width, int height) {
    auto config = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/zeitgleichung-XXXXXX.json");
    const QByteArray screen = QStringLiteral(R"({"synchronousWindowSystemEvents": false,
"windowFrameMargins": false, "screens": [{"name": "Bild", "x": 0, "y": 0,
"width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                  .arg(width)
                                  .arg(height)
                                  .toUtf8();
    if (!config->open() || config->write(screen) != screen.size() || !config->flush()) {
        return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config->fileName()));
    // A scale factor of the desktop would shrink the window, and with it the picture.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    return config;
}

std::vector<std::string> Answers(const CommandLine::RunParameters& parameters) {
    std::vector<std::string> answers;
    for (const auto* parameter :
         {&parameters.Eccentricity, &parameters.Obliquity, &parameters.Phase}) {
        if (parameter->has_value()) {
            answers.push_back("j");
            answers.push_back(platform::ToCp1252(QString::fromStdString((*parameter)->Text)));
        } else {
            answers.push_back("n");
        }
    }
    return answers;
}

std::optional<std::string> RunToEnd(GraphCore::Graphics& graphics, const std::string& programPath,
                                    const CommandLine::RunParameters& parameters,
                                    std::unique_ptr<EotProgram::Presentation>& presentation) {
    graphics.Messages.SetErrorReporter(ReportOnStandardError);
    try {
        presentation =
            EotProgram::StartProgram(graphics, programPath); // raises when a font is missing
    } catch (const std::exception& error) {
        return "zeitgleichung: " + platform::FromCp1252(error.what()).toStdString();
    }
    // The ticks come from here alone, as fast as they can be drawn; the window's own timer keeps
    // only its caption up to date.
    graphics.GraphState.TickProc = GraphCore::EmptyProc;
    graphics.SetTypedAnswers(Answers(parameters));
    FensterGraf::ShowMainWindow(graphics);
    struct AnswersCleared {
        GraphCore::Graphics& graphics;
        ~AnswersCleared() { graphics.ClearTypedAnswers(); }
    } answersCleared{graphics};

    try {
        // As in the window: each tick asks for the parameter entry until the main window is
        // active; the tick that completes it draws the first step.
        QElapsedTimer clock;
        clock.start();
        while (!graphics.SetupDone) {
            if (clock.elapsed() > ActivationLimitMs) {
                return "zeitgleichung: das unsichtbare Fenster für das Bild wurde nicht aktiv";
            }
            QCoreApplication::processEvents();
            presentation->TickHandler();
        }
        for (int tick = 1; !presentation->RunFinished(); ++tick) {
            if (tick > TickLimit) {
                return "zeitgleichung: der Durchlauf für das Bild endet nicht";
            }
            presentation->TickHandler();
            if (tick % 64 == 0) {
                QCoreApplication::processEvents(); // the window's repaints, as between its ticks
            }
        }
    } catch (const std::exception& error) {
        // The window would show the error and go on with a broken run; a picture of that is no
        // picture of a finished run.
        return "zeitgleichung: der Durchlauf für das Bild brach ab: " +
               platform::FromCp1252(error.what()).toStdString();
    }
    return std::nullopt;
}

std::optional<std::string> Write(const GraphCore::Graphics& graphics, const std::string& path) {
    const platform::Canvas* canvas = graphics.GraphState.GraphCanvas;
    const bool png = QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive);
    return SavedFile::Save(path, [&](QFileDevice& file) {
        if (png) {
            return PngFile::Write(file, canvas->Image());
        }
        // Straight to the descriptor of the temporary file; nothing else goes through `file`.
        return FensterGraf::WriteBitmap(graphics, file.handle(), 0, 0, graphics.ScreenMaxX(),
                                        graphics.ScreenMaxY()) == 0;
    });
}

} // namespace ChartPicture
