// The picture of a finished run: the real presentation, started and stepped as the window does,
// with the answers typed ahead, on an offscreen screen of the picture's size.

#include "cli/ChartPicture.hpp"

#include <cmath>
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

std::unique_ptr<QTemporaryFile> UseOffscreenScreen(int width, int height, double scale) {
    auto config = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/zeitgleichung-XXXXXX.json");
    // The platform describes a screen in device pixels, rounded as the canvas rounds them.
    const auto device = [scale](int logical) {
        return static_cast<int>(std::ceil(logical * scale - 0.5));
    };
    const QByteArray screen = QStringLiteral(R"({"synchronousWindowSystemEvents": false,
"windowFrameMargins": false, "screens": [{"name": "Bild", "x": 0, "y": 0,
"width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96}]})")
                                  .arg(device(width))
                                  .arg(device(height))
                                  .toUtf8();
    if (!config->open() || config->write(screen) != screen.size() || !config->flush()) {
        return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config->fileName()));
    // The offscreen platform knows no scale of its own: Qt's global factor gives it, and that of
    // the desktop, which would change the picture, is replaced.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_USE_PHYSICAL_DPI");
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

std::optional<std::string> RunToEnd(const std::string& programPath,
                                    const CommandLine::RunParameters& parameters,
                                    std::unique_ptr<EotProgram::Presentation>& presentation) {
    platform::SetErrorReporter(ReportOnStandardError);
    try {
        presentation = EotProgram::StartProgram(programPath); // raises when a font is missing
    } catch (const std::exception& error) {
        return "zeitgleichung: " + platform::FromCp1252(error.what()).toStdString();
    }
    // The ticks come from here alone, as fast as they can be drawn; the window's own timer keeps
    // only its caption up to date.
    GraphCore::GraphState.TickProc = GraphCore::EmptyProc;
    GraphCore::SetTypedAnswers(Answers(parameters));
    // Nobody looks at this window: without repaints the platform needs no second picture of it.
    FensterGraf::Grundfenster->setUpdatesEnabled(false);
    FensterGraf::ShowMainWindow();
    struct AnswersCleared {
        ~AnswersCleared() { GraphCore::ClearTypedAnswers(); }
    } answersCleared;

    try {
        // As in the window: each tick asks for the parameter entry until the main window is
        // active; the tick that completes it draws the first step.
        QElapsedTimer clock;
        clock.start();
        while (!FensterGraf::SetupDone) {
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

std::optional<std::string> Write(const std::string& path) {
    const platform::Canvas* canvas = GraphCore::GraphState.GraphCanvas;
    const bool png = QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive);
    return SavedFile::Save(path, [&](QFileDevice& file) {
        if (png) {
            return PngFile::Write(file, canvas->Image());
        }
        // Straight to the descriptor of the temporary file; nothing else goes through `file`.
        return FensterGraf::WriteBitmap(file.handle(), 0, 0, GraphCore::ScreenMaxX(),
                                        GraphCore::ScreenMaxY()) == 0;
    });
}

} // namespace ChartPicture
