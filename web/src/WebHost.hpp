#pragma once
// The page as the program's platform: its canvas is the main window (the whole browser window,
// or the screen in full screen), its <dialog> asks the questions, downloads take the files, and
// one loop takes the page's events (ticks at the desktop timer's pace, keys, size changes, the
// dialog's answers, the controls) in the order they came.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "WebText.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"
#include "platform/Errors.hpp"
#include "platform/Host.hpp"
#include "presentation/Controls.hpp"

namespace web {

// Thrown through the program when the user ends it (Ctrl+C, "Beenden", "Abbruch" or Esc in the
// dialog); the loop then shows the closing page. Not a std::exception, so that no handler of an
// event takes it for an error.
struct ProgramEnd {};

// One event of the page (web/page.js).
struct Event {
    enum class Kind {
        Tick = 1,
        Key = 2,
        Resize = 3,
        Answer = 4,
        Cancel = 5,
        Table = 6,
        Quit = 7,
        Control = 8
    };
    // The controls' actions (Kind::Control), as web/page.js numbers them.
    enum class Action {
        Pause = 1,
        SingleStep = 2,
        Step = 3,
        NewParameters = 4,
        SavePicture = 5,
        ProjectorColours = 6,
        End = 7,
        Value = 8
    };
    Kind What = Kind::Tick;
    int32_t A = 0;    // Key: the code; Resize: width in CSS pixels; Control: the Action
    int32_t B = 0;    // Resize: height in CSS pixels; Control: on (1) or off (0), or the RunValue
    int32_t C = 0;    // Resize: device pixels per CSS pixel × 1000
    std::string Text; // Answer: the confirmed text, Windows-1252; Control: a value's text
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

    // The run's controls, which the page's control elements call; they must outlive the host.
    void AttachControls(EotProgram::Controls& controls);

    // Handles one event of the main window: a tick, a key, a size change, a control. Raises
    // ProgramEnd for the end.
    void Handle(const Event& event);
    // Shows on the page what the last event changed: the picture and the controls' state.
    void ShowChanges();

private:
    void Resize(int32_t width, int32_t height, double ratio);
    void SaveTable();
    void Act(const Event& event);
    void ShowControlState();

    GraphCore::Graphics& graphics_;
    WebText text_;
    std::unique_ptr<platform::Canvas> canvas_;
    platform::Rect changed_; // device pixels not yet shown
    std::function<std::string()> table_;
    std::set<std::string> downloaded_;
    bool asking_ = false;
    EotProgram::Controls* controls_ = nullptr;
    std::optional<EotProgram::ControlState> stateShown_;
};

} // namespace web
