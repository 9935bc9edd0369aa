#include "graphics/GraphCore.hpp"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Errors.hpp"
#include "platform/Pixels.hpp"
#include "text/TextCode.hpp"

namespace GraphCore {

// Red, green, blue as 6-bit components (0 to 63) of the sixteen named colours.
const std::array<PaletteEntry, 16> DefaultPalette = {{
    {0, 0, 0},    // Black
    {0, 0, 40},   // Blue
    {0, 40, 0},   // Green
    {0, 40, 40},  // Cyan
    {40, 7, 7},   // Red
    {40, 0, 40},  // Magenta
    {40, 30, 0},  // Brown
    {49, 49, 49}, // LightGray
    {26, 26, 26}, // DarkGray
    {0, 0, 63},   // LightBlue
    {9, 63, 9},   // LightGreen
    {0, 63, 63},  // LightCyan
    {63, 10, 10}, // LightRed
    {44, 0, 63},  // LightMagenta
    {63, 63, 18}, // Yellow
    {63, 63, 63}, // White
}};

// Chosen by their contrast on white (WCAG 2 relative luminance; the lowest is LightGreen's
// 4.97:1) and by the CIE76 distances of the four curve colours under the protanopia and
// deuteranopia of Machado, Oliveira and Fernandes (2009), severity 1: at least 19 apart.
const std::array<PaletteEntry, 16> ProjectorPalette = {{
    {0, 0, 0},    // Black
    {0, 0, 40},   // Blue
    {0, 25, 0},   // Green
    {0, 25, 27},  // Cyan
    {40, 5, 5},   // Red
    {35, 0, 35},  // Magenta
    {32, 20, 0},  // Brown
    {24, 24, 24}, // LightGray: the day-length dots, a mid grey
    {16, 16, 16}, // DarkGray
    {16, 16, 60}, // LightBlue: the obliquity curve
    {8, 32, 16},  // LightGreen: the eccentricity curve, a deep green
    {0, 28, 32},  // LightCyan
    {48, 4, 8},   // LightRed: the combined curve and the key legend
    {37, 8, 50},  // LightMagenta
    {30, 25, 0},  // Yellow, an olive that stays readable on white
    {63, 63, 63}, // White
}};

namespace {

// The main window's background.
constexpr TColor WindowBackground = 0x00FFFFFF;

} // namespace

std::string ProgramNameFromPath(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    // A dot that starts the name (".profile") begins no extension.
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    return name;
}

void Graphics::StartUpGraphCore(const std::string& programPath) {
    GraphState = GraphStateRec{};
    GraphState.TextAlignH = 0;
    GraphState.TextAlignV = 0;
    GraphState.TextBackground = GraphState.White; // still 0 here
    GraphState.SetupProc = EmptyProc;
    GraphState.TickProc = EmptyProc;
    GraphState.GraphCanvas = nullptr;
    GraphState.ColorTable.Clear();
    GraphState.ProgramName = ProgramNameFromPath(programPath);
    GraphState.StatusText.clear();
    ClearTypedAnswers();
    EndRequested = false;
}

void Graphics::ShutDownGraphCore() {
    std::string().swap(GraphState.ProgramName);
    std::string().swap(GraphState.StatusText);
}

void EmptyProc() {}

void Graphics::SetPaletteEntry(int32_t Index, int32_t Factor, int32_t Red, int32_t Green,
                               int32_t Blue) {
    if (Index < 0 || Index > 255) {
        return; // the table has no such entry
    }
    // Factor×Red + 256×(Factor×Green) + 65536×(Factor×Blue) in 32-bit arithmetic, unmasked
    // (wrapping instead of overflowing).
    const auto factor = static_cast<uint32_t>(Factor);
    const uint32_t c = factor * static_cast<uint32_t>(Red) +
                       256u * (factor * static_cast<uint32_t>(Green)) +
                       65536u * (factor * static_cast<uint32_t>(Blue));
    platform::Canvas* canvas = GraphState.GraphCanvas;
    if (canvas == nullptr) {
        // No surface to ask: the colour as requested, in the form the surface would show.
        GraphState.ColorTable[Index] = c & 0x00FFFFFFu;
        return;
    }
    // The colour the surface really shows for c; pixel (0, 0) keeps it.
    canvas->SetPixel(0, 0, c);
    GraphState.ColorTable[Index] = canvas->Pixel(0, 0);
}

void Graphics::LoadDefaultPalette() {
    const std::array<PaletteEntry, 16>& palette =
        ProjectorColours ? ProjectorPalette : DefaultPalette;
    for (int32_t i = 0; i <= 255; ++i) {
        const PaletteEntry& entry = palette[static_cast<size_t>(i % 16)];
        SetPaletteEntry(i, 4, entry.Red, entry.Green, entry.Blue);
    }
    GraphState.White = 15;
    GraphState.Black = 0;
    GraphState.Blue = 1;
    GraphState.Green = 2;
    GraphState.Cyan = 3;
    GraphState.Red = 4;
    GraphState.Magenta = 5;
    GraphState.Brown = 6;
    GraphState.LightGray = 7;
    GraphState.DarkGray = 8;
    GraphState.LightBlue = 9;
    GraphState.LightGreen = 10;
    GraphState.LightCyan = 11;
    GraphState.LightRed = 12;
    GraphState.LightMagenta = 13;
    GraphState.Yellow = 14;
    SetPaletteEntry(15, 1, 255, 255, 255);
    GraphState.TextBackground = GraphState.White;
}

void Graphics::ClearScreen() {
    GraphState.StatusText.clear();
    platform::Canvas* canvas = GraphState.GraphCanvas;
    if (canvas == nullptr) {
        return;
    }
    const TColor savedBrushColor = canvas->BrushState().Color;
    const platform::PenStyle savedPenStyle = canvas->PenState().Style;
    canvas->BrushState().Color = WindowBackground;
    // The whole screen, which covers the maximised window; should the surface ever be larger
    // than the screen it was measured on, the surface as well.
    const int32_t width = std::max(GraphState.ScreenWidth, canvas->Width());
    const int32_t height = std::max(GraphState.ScreenHeight, canvas->Height());
    canvas->FillRect(platform::Rect{0, 0, width, height});
    canvas->BrushState().Color = savedBrushColor;
    canvas->PenState().Style = savedPenStyle;
}

int32_t Graphics::ScreenMaxX() const {
    return GraphState.GraphCanvas == nullptr ? -1 : GraphState.GraphCanvas->Width() - 1;
}

int32_t Graphics::ScreenMaxY() const {
    return GraphState.GraphCanvas == nullptr ? -1 : GraphState.GraphCanvas->Height() - 1;
}

void Graphics::DrawPixel(int32_t X, int32_t Y, int32_t Color) {
    if (GraphState.GraphCanvas == nullptr) {
        return;
    }
    const int32_t index = std::clamp(Color, 0, 255);
    GraphState.GraphCanvas->SetPixel(X, Y, GraphState.ColorTable[index]);
}

void Graphics::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Color) {
    platform::Canvas* canvas = GraphState.GraphCanvas;
    if (canvas == nullptr) {
        return;
    }
    // -1 reads the unset entry (black); an index outside the table reads its nearest entry.
    const int32_t index = std::clamp(Color, -1, 255);
    canvas->PenState().Color = GraphState.ColorTable[index];
    canvas->Polyline(X1, Y1, X2, Y2);
}

bool FileReadable(const std::string& FileName) {
    if (FileName.empty()) {
        return false;
    }
    const std::string path = text::Cp1252ToUtf8(FileName);
    // Non-blocking, so that a pipe without a writer cannot hold the program up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Only a regular file has lines to read: a folder or a pipe counts as missing.
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    return regular;
}

std::string Graphics::SavePicture(const std::string& FileName, int32_t X1, int32_t Y1, int32_t X2,
                                  int32_t Y2) {
    if (Platform == nullptr) {
        throw platform::InOutError("Das Bild konnte nicht gespeichert werden: " + FileName +
                                   " (keine Ablage)");
    }
    const platform::Canvas* canvas = GraphState.GraphCanvas;
    if (canvas == nullptr) {
        return Platform->SaveNewPicture(FileName, platform::Pixels(), platform::Rect{});
    }
    // The logical corners as the device pixels of the canvas that show them: a screenshot has
    // the screen's own pixels. Far-away corners are held within 32 bits on the way.
    const int64_t left = platform::SaturatedPixel(canvas->ToDevice(X1));
    const int64_t top = platform::SaturatedPixel(canvas->ToDevice(Y1));
    const int64_t right = canvas->ToDevice(int64_t{X2} + 1); // the first device pixel after it
    const int64_t bottom = canvas->ToDevice(int64_t{Y2} + 1);
    const platform::Rect area{static_cast<int32_t>(left), static_cast<int32_t>(top),
                              std::max(platform::SaturatedPixel(right - left), 0),
                              std::max(platform::SaturatedPixel(bottom - top), 0)};
    return Platform->SaveNewPicture(FileName, canvas->Image(), area);
}

void Graphics::AppendKey(uint8_t code) {
    if (KeyBuffer.size() < KeyBufferLimit) {
        KeyBuffer.push_back(static_cast<char>(code));
    }
    if (Platform != nullptr) {
        Platform->Wake();
    }
}

bool Graphics::MainWindowActive() const {
    return Platform != nullptr && Platform->MainWindowActive();
}

void Graphics::ReportError(const std::exception& error) {
    if (Platform != nullptr) {
        Platform->ReportError(error);
    }
}

void Graphics::RequestEnd() {
    EndRequested = true;
    if (EndProc != nullptr) {
        EndProc();
    }
}

} // namespace GraphCore
