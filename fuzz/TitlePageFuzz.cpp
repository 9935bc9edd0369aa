// Any bytes as the title file: no line ends, lone CRs, the end-of-file byte 26, NUL bytes, very
// long lines. The file is drawn on a small headless surface. Besides the sanitizers' checks, the
// text cursor must end below as many lines as the file holds: CR LF or LF ends a line, a CR that
// no LF follows is dropped, byte 26 ends the file, and a last line without its end counts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include <QGuiApplication>

#include "chart/ChartAxes.hpp"
#include "chart/TitlePage.hpp"
#include "desktop/QtText.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"

namespace {

constexpr int32_t kWidth = 320;  // pixels
constexpr int32_t kHeight = 200; // pixels

// The title file: a file in memory, which the reader opens by its path in /proc and which ends
// with the process, whichever way that happens.
int fileDescriptor = -1;
std::string fileName;
// The graphics layer that draws the page.
GraphCore::Graphics graphics;
// The desktop's letters; they keep their fonts and laid-out texts across inputs.
std::unique_ptr<desktop::QtText> letters; // made once the application is
// A fresh surface for every input.
std::unique_ptr<platform::Canvas> surface;
int32_t h10 = 0, h16 = 0, h12 = 0; // pixels: CharHeight of 10 pt, of 16 pt bold, of 12 pt

// The graphics layer at its start-up values on a fresh surface, in the program's first font.
void StartPage() {
    graphics.StartUpGraphCore("/usr/local/bin/zeitgleichung");
    surface = std::make_unique<platform::Canvas>(kWidth, kHeight, 1.0, letters.get());
    graphics.GraphState.GraphCanvas = surface.get();
    graphics.GraphState.ScreenWidth = kWidth;
    graphics.GraphState.ScreenHeight = kHeight;
    graphics.LoadDefaultPalette();
    graphics.SetFont("Courier", 10, 0);
}

int32_t CharHeightOf(int32_t size, int32_t bold) {
    StartPage();
    graphics.SetFont("Courier", size, bold);
    return graphics.GraphState.CharHeight;
}

// The number of lines in the file's bytes, counted by the rule above.
int64_t LinesIn(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\x1a'));
    int64_t lines = 0;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        ++lines;
        start = end + 1;
    }
    return start < text.size() ? lines + 1 : lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives as long as the process, as in the program.
    new QGuiApplication(*argc, *argv);
    letters = std::make_unique<desktop::QtText>();
    fileDescriptor = memfd_create("zeitgleichung.txt", MFD_CLOEXEC);
    if (fileDescriptor < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    fileName = "/proc/self/fd/" + std::to_string(fileDescriptor);
    h10 = CharHeightOf(10, 0);
    h16 = CharHeightOf(16, 1);
    h12 = CharHeightOf(12, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (ftruncate(fileDescriptor, 0) != 0 ||
        pwrite(fileDescriptor, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(size)) {
        std::perror("the title file could not be written");
        std::abort();
    }

    StartPage();
    TitlePage::ShowTitlePage(graphics, fileName, "Courier", "14. Oktober 2013",
                             graphics.GraphState.Blue);

    const int64_t lines = LinesIn(bytes);
    const int64_t expected = lines < 2 ? 2 * h10 : 3 * h16 + lines * h12;
    if (graphics.GraphState.CursorX != 0 || graphics.GraphState.CursorY != expected) {
        std::fprintf(stderr, "%lld lines: the text cursor ends at (%d, %d), not at (0, %lld)\n",
                     static_cast<long long>(lines), graphics.GraphState.CursorX,
                     graphics.GraphState.CursorY, static_cast<long long>(expected));
        std::abort();
    }
    return 0;
}
