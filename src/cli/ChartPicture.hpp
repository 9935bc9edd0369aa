#pragma once
// The picture of a finished run without a window on a display: the presentation runs as in the
// window, on Qt's offscreen platform with a screen of the picture's size, its parameter entry
// answered ahead instead of by the dialog, and ticks to the end; then the screen is written as
// PNG or as the program's BMP, exactly what "s" would save at that moment.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.hpp"
#include "graphics/GraphCore.hpp"
#include "imagefile/SavedFile.hpp"
#include "presentation/EotProgram.hpp"

namespace ChartPicture {

// The description of the picture's screen for Qt's offscreen platform, readable while it lives.
class ScreenFile {
public:
    explicit ScreenFile(int fd) : fd_(fd) {}
    ScreenFile(const ScreenFile&) = delete;
    ScreenFile& operator=(const ScreenFile&) = delete;
    ~ScreenFile();

private:
    int fd_;
};

// Before the QApplication is created: Qt's offscreen platform with one screen of width × height
// logical pixels at 96 dpi and `scale` device pixels to each logical one, with no font resolution,
// theme or style of the desktop, whatever the environment chose. The description must live until
// the QApplication exists; nullptr when it could not be made.
std::unique_ptr<ScreenFile> UseOffscreenScreen(int width, int height, double scale = 1.0);

// The answers of the parameter entry, as typed: "j" and the text of a given parameter, "n" for
// one that is not given (Windows-1252).
std::vector<std::string> Answers(const CommandLine::RunParameters& parameters);

// Runs the program from its start-up to the end of a run with these parameters, on `graphics` in
// `presentation`, both of which the caller keeps until the windows are closed. programPath: the
// executable's path, as for the window; projector: the projector's colours. Errors that the
// window would show in a message box are written to standard error. Gives a German message when
// the run could not be completed.
std::optional<std::string> RunToEnd(GraphCore::Graphics& graphics, const std::string& programPath,
                                    const CommandLine::RunParameters& parameters, bool projector,
                                    std::unique_ptr<EotProgram::Presentation>& presentation);

// The writer of the whole screen of `graphics` for the file `path`: PNG for a name ending in
// ".png", else BMP. `graphics` must outlive it.
imagefile::Writer PictureWriter(const GraphCore::Graphics& graphics, const std::string& path);

} // namespace ChartPicture
