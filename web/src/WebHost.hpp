#pragma once
// The page as the program's platform: its canvas is the main window (the whole browser window,
// or the screen in full screen), its <dialog> asks the questions, downloads take the files, and
// one loop takes the page's events (ticks at the desktop timer's pace, keys, size changes, the
// dialog's answers, the controls) in the order they came.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "WebText.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"
#include "platform/Errors.hpp"
#include "platform/Host.hpp"

namespace web {

// Thrown through the program when the user ends it (Ctrl+C, "Beenden", "Abbruch" or Esc in the
// dialog); the loop then shows the closing page. Not a std::exception, so that no handler of an
// event takes it for an error.
struct ProgramEnd {};

// One event of the page (web/page.js).
struct Event {
    enum class Kind { Tick = 1, Key = 2, Resize = 3, Answer = 4, Cancel = 5, Table = 6, Quit = 7 };
    Kind What = Kind::Tick;
    int32_t A = 0;    // Key: the code; Resize: width in CSS pixels
    int32_t B = 0;    // Resize: height in CSS pixels
    int32_t C = 0;    // Resize: device pixels per CSS pixel × 1000
    std::string Text; // Answer: the confirmed text, Windows-1252
};

// Waits (without blocking the browser) for the page's next event.
Event NextEvent();

class WebHost : public platform::Host {
public:
    // `table` gives the bytes of the year's table for the run as it stands.
    WebHost(GraphCore::Graphics& graphics, std::function<std::string()> table);
    ~WebHost() override;

    platform::TextRenderer& Text() override { return text_; }
    bool MainWindowActive() const override { return !asking_; }
    void Wake() override {}
    std::string AskString(const std::string& prompt, const std::string& text) override;
    std::string SaveNewPicture(const std::string& fileName, const platform::Pixels& pixels,
                               const platform::Rect& area) override;
    bool FileExists(const std::string& fileName) const override;
    void Beep() override;
    void ReportError(const std::exception& error) override;
    void AnnounceSavedPicture(const std::string& path) override;

    // Handles one event of the main window: a tick, a key, a size change, a control. Raises
    // ProgramEnd for the end.
    void Handle(const Event& event);
    // Shows on the page what the last event changed.
    void ShowChanges();

private:
    void Resize(int32_t width, int32_t height, double ratio);
    void SaveTable();

    GraphCore::Graphics& graphics_;
    WebText text_;
    std::unique_ptr<platform::Canvas> canvas_;
    platform::Rect changed_; // device pixels not yet shown
    std::function<std::string()> table_;
    std::set<std::string> downloaded_;
    bool asking_ = false;
};

} // namespace web
