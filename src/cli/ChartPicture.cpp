// The picture of a finished run: the real presentation, started and stepped as the window does,
// with the answers typed ahead, on an offscreen screen of the picture's size.

#include "cli/ChartPicture.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>

#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDevice>

#include "desktop/DesktopHost.hpp"
#include "desktop/FensterGraf.hpp"
#include "desktop/Program.hpp"
#include "desktop/QtText.hpp"
#include "desktop/TextCode.hpp"
#include "graphics/GraphCore.hpp"
#include "imagefile/FileErrors.hpp"
#include "imagefile/PngFile.hpp"
#include "imagefile/SavedFile.hpp"
#include "platform/Canvas.hpp"
#include "platform/Errors.hpp"

namespace ChartPicture {

namespace {

// A run has 487 steps; far more ticks than that mean it cannot end.
constexpr int TickLimit = 5000;
// The entry waits for the main window to become active; offscreen that takes a few event rounds.
constexpr int ActivationLimitMs = 10000;

void ReportOnStandardError(const std::string& message) {
    std::fprintf(stderr, "zeitgleichung: %s\n", desktop::FromCp1252(message).toUtf8().constData());
}

} // namespace

ScreenFile::~ScreenFile() {
    ::close(fd_);
}

std::unique_ptr<ScreenFile> UseOffscreenScreen(int width, int height, double scale) {
    // The description lives in memory and is read through /proc: no file in any folder that an
    // ended program would leave behind.
    const int fd = ::memfd_create("zeitgleichung-bildschirm", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    auto screen = std::make_unique<ScreenFile>(fd);
    // The platform describes a screen in device pixels, rounded as the canvas rounds them.
    const auto device = [scale](int logical) {
        return static_cast<int>(platform::Canvas::DevicePixels(logical, scale));
    };
    const QByteArray description = QStringLiteral(R"({"synchronousWindowSystemEvents": false,
"windowFrameMargins": false, "screens": [{"name": "Bild", "x": 0, "y": 0,
"width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96}]})")
                                       .arg(device(width))
                                       .arg(device(height))
                                       .toUtf8();
    if (imagefile::WriteAll(fd, description.constData(),
                            static_cast<std::size_t>(description.size())) != 0) {
        return nullptr;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=/proc/self/fd/" + QByteArray::number(fd));
    // The desktop's settings of scale, font resolution, theme and style would change the window,
    // and with it the picture, or load a desktop's plugin that wants a display.
    for (const char* setting :
         {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
          "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_DEVICE_PIXEL_RATIO",
          "QT_FONT_DPI", "QT_USE_PHYSICAL_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE",
          "QT_QPA_GENERIC_PLUGINS", "QT_IM_MODULE"}) {
        qunsetenv(setting);
    }
    // The offscreen platform knows no scale of its own: Qt's global factor gives the picture's.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    qputenv("QT_SCALE_FACTOR_ROUNDING_POLICY", "PassThrough");
    return screen;
}

std::vector<std::string> Answers(const CommandLine::RunParameters& parameters) {
    std::vector<std::string> answers;
    for (const auto* parameter :
         {&parameters.Eccentricity, &parameters.Obliquity, &parameters.Phase}) {
        if (parameter->has_value()) {
            answers.push_back("j");
            answers.push_back(desktop::ToCp1252(QString::fromStdString((*parameter)->Text)));
        } else {
            answers.push_back("n");
        }
    }
    return answers;
}

std::optional<std::string> RunToEnd(GraphCore::Graphics& graphics, const std::string& programPath,
                                    const CommandLine::RunParameters& parameters, bool projector,
                                    std::unique_ptr<EotProgram::Presentation>& presentation) {
    try {
        presentation =
            EotProgram::StartProgram(graphics, programPath); // raises when a font is missing
    } catch (const std::exception& error) {
        return "zeitgleichung: " + desktop::FromCp1252(platform::MessageOf(error)).toStdString();
    }
    desktop::MessagesOf(graphics)->SetErrorReporter(ReportOnStandardError);
    // The ticks come from here alone, as fast as they can be drawn; the window's own timer keeps
    // only its caption up to date.
    graphics.GraphState.TickProc = GraphCore::EmptyProc;
    graphics.ProjectorColours = projector;
    graphics.SetTypedAnswers(Answers(parameters));
    // Nobody looks at this window: without repaints the platform needs no second picture of it.
    FensterGraf::MainWindow(graphics)->setUpdatesEnabled(false);
    FensterGraf::ShowMainWindow(graphics);
    struct AnswersCleared {
        GraphCore::Graphics& graphics;
        ~AnswersCleared() { graphics.ClearTypedAnswers(); }
    } answersCleared{graphics};

    // A surface that could not be allocated (ulimit -v, a huge size) is reported at once, before
    // a run would draw into nothing.
    const auto outOfMemory = [&graphics] {
        const platform::Canvas* canvas = graphics.GraphState.GraphCanvas;
        return canvas != nullptr && canvas->Image().IsNull();
    };
    const std::string noMemory =
        "zeitgleichung: der Arbeitsspeicher reicht nicht für ein Bild dieser Größe";
    try {
        // As in the window: each tick asks for the parameter entry until the main window is
        // active; the tick that completes it draws the first step.
        QElapsedTimer clock;
        clock.start();
        while (presentation->Phase == EotProgram::RunPhase::WaitingForEntry) {
            if (clock.elapsed() > ActivationLimitMs) {
                return "zeitgleichung: das unsichtbare Fenster für das Bild wurde nicht aktiv";
            }
            QCoreApplication::processEvents();
            if (outOfMemory()) {
                return noMemory;
            }
            presentation->TickHandler();
        }
        for (int tick = 1; !presentation->RunFinished(); ++tick) {
            if (tick > TickLimit) {
                return "zeitgleichung: der Durchlauf für das Bild endet nicht";
            }
            if (outOfMemory()) {
                return noMemory;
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
               desktop::FromCp1252(platform::MessageOf(error)).toStdString();
    }
    return std::nullopt;
}

imagefile::Writer PictureWriter(const GraphCore::Graphics& graphics, const std::string& path) {
    const bool png = QByteArray::fromStdString(path).toLower().endsWith(".png");
    return [&graphics, png](int fd) {
        if (png) {
            const QByteArray file =
                PngFile::Encode(desktop::AsQImage(graphics.GraphState.GraphCanvas->Image()));
            return file.isEmpty() ? ENOMEM
                                  : imagefile::WriteAll(fd, file.constData(),
                                                        static_cast<std::size_t>(file.size()));
        }
        return FensterGraf::WriteBitmap(graphics, fd, 0, 0, graphics.ScreenMaxX(),
                                        graphics.ScreenMaxY());
    };
}

} // namespace ChartPicture
