#pragma once
// What the program needs from the platform it runs on, and nothing more: the letters drawn into
// its pixel buffer, the window that hosts it with its timer, the question dialog, files and
// messages. Everything that computes and draws is written against these two classes; the desktop
// implements them with Qt (src/desktop/), a browser with its canvas and an HTML dialog.
//
// Text is Windows-1252 bytes throughout; sizes and coordinates are logical pixels unless they
// are said to be device pixels (a screen at 200 % has two device pixels to each logical one).

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "platform/Pixels.hpp"

namespace platform {

// A colour as 0x00BBGGRR: red in the lowest byte, blue in the third.
using TColor = uint32_t;

// A font as the program names it ("Courier", "MS Sans Serif"); the platform draws it in the
// Liberation 2 font of the same metrics (Liberation Mono, Liberation Sans), from the same files
// on every platform.
struct FontChoice {
    std::string Name = "Courier";
    int32_t Size = 10; // points, at 96 dpi
    bool Bold = false;
    TColor Color = 0x00000000;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The letters of a font drawn into a pixel buffer.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    // The advance of the whole text (its width) in logical pixels. All widths of the layout are
    // measured here: a text is as wide as this says on every platform.
    virtual int32_t TextWidth(const FontChoice& font, const std::string& text) = 0;
    // The height of the font's letter cell (ascent + descent), logical pixels.
    virtual int32_t TextHeight(const FontChoice& font) = 0;

    // Draws `text` in `font` at `ratio` device pixels per logical pixel into `pixels`, the top-left
    // corner of its letter cell at the device pixel (x, y), in the colour `ink`. With `paper`
    // the cell (x, y, TextWidth·ratio, TextHeight·ratio in device pixels) is filled with it
    // first. Returns the device pixels it may have changed, clipped to the buffer.
    virtual Rect DrawText(Pixels& pixels, double ratio, int64_t x, int64_t y, const FontChoice& font,
                          const std::string& text, TColor ink, std::optional<TColor> paper) = 0;
};

// The window that hosts the program, and what else the platform offers it. The window calls the
// graphics layer's SetupProc and TickProc from its timer (64 ticks a second while anything can
// change), turns its keys into codes in the key buffer and shows the canvas.
class Host {
public:
    virtual ~Host() = default;

    virtual TextRenderer& Text() = 0;

    // The main window has the keyboard and no dialog is open: a parameter entry may start.
    virtual bool MainWindowActive() const = 0;
    // Ticks start again at once if they had stopped because the program was idle.
    virtual void Wake() = 0;

    // The modal question dialog "Eingabe": shows `prompt` and `text` for editing and returns the
    // confirmed text. It returns only when the user confirms; ticks go on meanwhile.
    virtual std::string AskString(const std::string& prompt, const std::string& text) = 0;

    // A new BMP file `fileName` (relative to the working folder) of the device pixels `area` of
    // `pixels` (parts outside the picture come out black), never over an existing file. Returns
    // the file's whole path; raises FileExistsError when the name is taken, and InOutError with
    // the whole path and the German reason for any other failure (an empty area among them); a
    // failure leaves no file behind.
    virtual std::string SaveNewPicture(const std::string& fileName, const Pixels& pixels,
                                       const Rect& area) = 0;
    // Whether the file exists (a folder or a dangling link counts).
    virtual bool FileExists(const std::string& fileName) const = 0;

    // The signal for an input that was not accepted.
    virtual void Beep() = 0;
    // Shows the German message of an error that abandoned an event; the program goes on.
    virtual void ReportError(const std::exception& error) = 0;
    // Tells where a saved picture went (its whole path), without drawing over the chart.
    virtual void AnnounceSavedPicture(const std::string& path) = 0;
};

} // namespace platform
