#pragma once
// The one window of the program: frameless, filling the screen, white, its canvas the drawing
// surface of the graphics layer. It hosts the program through two procedure slots: a timer calls
// TickProc 64 times a second while anything can change, and its keys become codes in KeyBuffer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include "desktop/HeldKeys.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"

namespace FensterGraf {

using GraphCore::IdlePredicate;

namespace KeyCode = GraphCore::KeyCode;
constexpr double TicksPerSecond = 64.0;

class TGrundfenster : public QWidget {
    Q_OBJECT
public:
    // The window of `graphics`: its canvas, whose letters `text` draws, becomes the drawing
    // surface, its keys go to the key buffer, its timer calls TickProc and asks IdleProc.
    TGrundfenster(GraphCore::Graphics& graphics, platform::TextRenderer& text);
    ~TGrundfenster() override;

    platform::Canvas& Surface() { return *canvas_; }
    // The timer's tick: the next one armed, the caption, TickProc, the caption again; the timer
    // stops when the program is idle or ending.
    void OnTimer();
    // The caption: ProgramName, and ": " and StatusText when there is one. Set only when it
    // changes.
    void ShowCaption();
    // Ctrl+C ends the program; the keys that give no character (paging, arrows, Insert, Delete,
    // F1 to F12) go to the key buffer as their codes.
    void OnKeyDown(int qtKey, Qt::KeyboardModifiers modifiers);
    // A character typed, as its Windows-1252 code in the key buffer (Enter as code 13).
    void OnKeyPressed(char character);
    // Starts the ticks again at once if they had stopped because the program was idle.
    void Wake();
    // The timer is running: the program has something to do.
    bool Ticking() const { return timer_.isActive(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCreate();
    void ScheduleNextTick();
    void MarkChanged(const platform::Rect& rect); // device pixels of the canvas to show again
    // A new canvas when the window's size or device pixel ratio differs from the canvas's.
    void FitCanvas();
    void TakeScreenSize(); // ScreenWidth and ScreenHeight from the window's screen

    GraphCore::Graphics& graphics_;
    platform::TextRenderer& text_;
    std::unique_ptr<platform::Canvas> canvas_;
    QTimer timer_;
    QElapsedTimer clock_;
    int64_t ticksScheduled_ = 0;
    QRegion changed_; // changed since the last update request
    HeldKeys::KeyRepeats repeats_;
};

void StartUpFensterGraf(GraphCore::Graphics& graphics);
void ShutDownFensterGraf(GraphCore::Graphics& graphics);

// Creates the desktop's platform for `graphics`: the main window (not yet shown), whose canvas
// becomes the layer's drawing surface, and the input dialog.
void CreateMainWindow(GraphCore::Graphics& graphics);
// The main window of `graphics`, nullptr before CreateMainWindow (or on another platform).
TGrundfenster* MainWindow(const GraphCore::Graphics& graphics);
// Shows the main window over the whole screen and activates it.
void ShowMainWindow(GraphCore::Graphics& graphics);
// Prepares the drawing surface once the forms exist: SetFont, then ClearScreen.
void OpenGraphics(GraphCore::Graphics& graphics, const std::string& FontName, int32_t Size,
                  int32_t Bold);

// The code that a key-down event appends to KeyBuffer, 0 for none (virtual-key table).
int32_t KeyDownCode(int qtKey, Qt::KeyboardModifiers modifiers);
// Ctrl+C exactly: Ctrl without Shift and Alt.
bool IsProgramEndKey(int qtKey, Qt::KeyboardModifiers modifiers);

// A new BMP file of the canvas rectangle (X1, Y1)-(X2, Y2), both corners included, in logical
// pixels; the file has the canvas's device pixels of that rectangle. Written without a name in
// the target's folder and given its name only if that is free, so an existing
// file is never replaced: raises platform::FileExistsError when the name is taken, and
// platform::InOutError with the whole path and the German reason for any other failure; a
// failure leaves no file behind.
void WriteBitmapFile(const GraphCore::Graphics& graphics, const std::string& FileName, int32_t X1,
                     int32_t Y1, int32_t X2, int32_t Y2);
// The same for the device pixels (X1, Y1)-(X2, Y2) of a pixel buffer; returns the whole path.
std::string WriteBitmapFile(const platform::Pixels& pixels, const std::string& FileName, int32_t X1,
                            int32_t Y1, int32_t X2, int32_t Y2);
// The same for the device pixels `area` (empty: refused as no picture).
std::string WriteBitmapFile(const platform::Pixels& pixels, const std::string& FileName,
                            const platform::Rect& area);
// The bytes of that BMP (uncompressed, 24 bits, bottom row first) written to an open file
// descriptor; 0, or the errno of the failed write (EINVAL for no surface or a rectangle that
// cannot be a BMP).
int WriteBitmap(const GraphCore::Graphics& graphics, int fd, int32_t X1, int32_t Y1, int32_t X2,
                int32_t Y2);

} // namespace FensterGraf
