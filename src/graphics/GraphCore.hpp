#pragma once
// The graphics layer in the manner of a classic DOS graphics library: one shared state record,
// colours as indices into a 256-entry colour table, pixels, lines, justified and running text,
// number formatting, the key buffer, the input dialog and the picture files. The window, the
// dialog, the letters and the files are the platform's (platform::Host).

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.hpp"
#include "platform/Host.hpp"
#include "text/Numbers.hpp"

namespace GraphCore {

using TColor = platform::TColor;
using Procedure = std::function<void()>;

// Colour table with the indices -1 to 255; entry -1 is never set and stays black.
class ColorTableRec {
public:
    TColor& operator[](int32_t index) { return entries_[static_cast<size_t>(index + 1)]; }
    TColor operator[](int32_t index) const { return entries_[static_cast<size_t>(index + 1)]; }
    void Clear() { entries_.fill(0); }

private:
    std::array<TColor, 257> entries_{};
};

struct GraphStateRec {
    int32_t ScreenWidth = 0;  // pixels, the whole screen
    int32_t ScreenHeight = 0; // pixels
    int32_t CharHeight = 0;   // pixels of "T" in the current font
    int32_t CharWidth = 0;
    int32_t Black = 0, Blue = 0, Green = 0, Cyan = 0, Red = 0, Magenta = 0, Brown = 0,
            LightGray = 0, DarkGray = 0, LightBlue = 0, LightGreen = 0, LightCyan = 0, LightRed = 0,
            LightMagenta = 0, Yellow = 0, White = 0;
    uint8_t TextAlignH = 0; // 0 left end, 1 middle, 2 right end
    uint8_t TextAlignV = 0; // 0 bottom, 1 middle, 2 top
    Procedure SetupProc = nullptr;
    Procedure TickProc = nullptr;
    std::string ProgramName;
    std::string StatusText;
    platform::Canvas* GraphCanvas = nullptr; // not owned
    int32_t TextBackground = 0;              // colour index, -1 transparent
    int32_t CursorX = 0;                     // running-text cursor, pixels
    int32_t CursorY = 0;
    ColorTableRec ColorTable;
};

struct PaletteEntry {
    uint8_t Red, Green, Blue; // 6-bit components, 0 to 63
};
extern const std::array<PaletteEntry, 16> DefaultPalette;
// The same sixteen colours for a projector and for pupils with red-green colour blindness: every
// colour but white has a contrast of at least 4.5:1 on white, and the four that the curves use
// (LightGreen, LightBlue, LightRed, LightGray) stay apart under simulated protanopia and
// deuteranopia.
extern const std::array<PaletteEntry, 16> ProjectorPalette;

// The executable's file name without folder ("/" or "\") and without extension.
std::string ProgramNameFromPath(const std::string& path);

void EmptyProc();

// Graphics::KeyBuffer holds at most this many codes.
constexpr size_t KeyBufferLimit = 255;

// The codes that keys without a character of their own leave in KeyBuffer. Enter, whose
// character would be 13, gives KeyCode::Enter, so that 13 always means the Left key.
namespace KeyCode {
constexpr int32_t Left = 13;
constexpr int32_t Right = 14;
constexpr int32_t Up = 15;
constexpr int32_t Down = 16;
constexpr int32_t Home = 17;
constexpr int32_t End = 18;
constexpr int32_t PageUp = 19;
constexpr int32_t PageDown = 20;
constexpr int32_t Insert = 21;
constexpr int32_t Delete = 22;
constexpr int32_t Enter = 23;
} // namespace KeyCode

// The program's answer to "can anything change before a key or another event comes?": true while
// it only waits (a finished run, a pause, single-step mode waiting for its key). The main window's
// timer then stops, and a key, an expose or an activation of the window starts it again at once.
using IdlePredicate = std::function<bool()>;

// Draws the picture of the program's present state again on a new, white canvas, after the main
// window changed its size, its screen or its scale: a picture never mixes two geometries.
using RedrawProcedure = std::function<void()>;

// The state of the graphics layer and the routines that read and change it: the shared state
// record, the key buffer and the platform that hosts the program (its window, dialog, letters,
// files and messages). The program's start-up makes one and hands it to the platform and the
// presentation; tests make their own.
class Graphics {
public:
    Graphics() = default;
    // One window and one dialog belong to one object, which they reach by reference.
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    GraphStateRec GraphState;

    // The main window's part (FensterGraf).
    bool SetupDone = false;               // the program's set-up has completed at least once
    std::string KeyBuffer;                // pending key codes, oldest first, at most 255
    IdlePredicate IdleProc = nullptr;     // nullptr: never idle
    RedrawProcedure RedrawProc = nullptr; // nullptr: the old picture is carried over as it was
    Procedure EndProc = nullptr;          // leaves the platform's event loop; set by the window host
    bool EndRequested = false;            // RequestEnd was called: ticks do nothing more
    bool ProjectorColours = false;        // LoadDefaultPalette loads ProjectorPalette
    // The window, the dialog, the letters, files and messages; none without a platform (a test
    // of the drawing alone). Declared after the state above, so that it goes first: its window
    // still reaches that state while it closes.
    std::unique_ptr<platform::Host> Platform;

    // Start-up: every field to its start-up value, ProgramName from the executable's path.
    void StartUpGraphCore(const std::string& programPath);
    void ShutDownGraphCore();

    // Colour table.
    void SetPaletteEntry(int32_t Index, int32_t Factor, int32_t Red, int32_t Green, int32_t Blue);
    // All 256 entries from DefaultPalette, or from ProjectorPalette while ProjectorColours is set;
    // entry 15 pure white.
    void LoadDefaultPalette();

    // Drawing primitives; coordinates in pixels, colours as indices.
    void ClearScreen();
    int32_t ScreenMaxX() const; // largest x of the main window's client area
    int32_t ScreenMaxY() const; // largest y of the main window's client area
    void DrawPixel(int32_t X, int32_t Y, int32_t Color);
    void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t Color);

    // Text output; numbers as text come from the text library.
    void SetTextAlign(uint8_t Horizontal, uint8_t Vertical);
    void SetTextBackground(int32_t Color);
    void DrawTextAt(int32_t X, int32_t Y, const std::string& Text, int32_t Color);
    void SetFont(const std::string& Name, int32_t Size, int32_t Bold); // Size in points; bold if 1
    void SetTextCursor(int32_t X, int32_t Y);
    void WriteText(const std::string& Text);

    // Keyboard: the oldest pending code, 0 when none is waiting.
    int32_t NextKey();
    bool KeyWaiting() const;
    // Appends one code to KeyBuffer unless it is full, and wakes the platform's ticks.
    void AppendKey(uint8_t code);

    // The main window has the keyboard and no dialog is open (never without a platform).
    bool MainWindowActive() const;
    // Shows the error of an abandoned event through the platform (nowhere without one).
    void ReportError(const std::exception& error);
    // Ends the program as Ctrl+C does: no tick after this one does anything, and EndProc lets the
    // platform's event loop end once the present event is done, so that the program's start-up
    // code shuts everything down and returns. Nothing ends the process from inside.
    void RequestEnd();

    // The input dialog.
    void AskString(const std::string& Prompt, std::string& Text);
    void AskChar(const std::string& Prompt, char& Answer);
    // Answers given ahead (Windows-1252), as if typed into the dialog and confirmed one after
    // the other: while set, AskString takes them in order and never shows the dialog, and asking
    // past the last one raises std::logic_error. ClearTypedAnswers (and the start-up) returns to
    // the dialog.
    void SetTypedAnswers(const std::vector<std::string>& answers);
    void ClearTypedAnswers();

    // Files: a new BMP file of the rectangle (X1, Y1)-(X2, Y2), both corners included, in logical
    // pixels; the file has the canvas's device pixels. Never replaces an existing file; returns
    // its whole path (see platform::Host::SaveNewPicture).
    std::string SavePicture(const std::string& FileName, int32_t X1, int32_t Y1, int32_t X2,
                            int32_t Y2);

private:
    std::optional<std::deque<std::string>> typedAnswers; // oldest first; none set: the dialog asks
};

using text::FormatReal;
bool FileReadable(const std::string& FileName);

} // namespace GraphCore
