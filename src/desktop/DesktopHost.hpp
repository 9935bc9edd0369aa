#pragma once
// The desktop as the program's platform: the main window with its timer and keys, the question
// dialog, Qt's letters, files in the working folder, message boxes and desktop notifications.

#include <memory>
#include <string>

#include "desktop/ErrorReports.hpp"
#include "desktop/QtText.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Host.hpp"

namespace FensterGraf {
class TGrundfenster;
}
namespace Eingabe {
class TEingabeDialog;
}

namespace desktop {

class DesktopHost : public platform::Host {
public:
    // Creates the main window of `graphics` (not yet shown; its canvas becomes the drawing
    // surface) and the input dialog over it. `graphics` must outlive the host.
    explicit DesktopHost(GraphCore::Graphics& graphics);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    FensterGraf::TGrundfenster& Window() { return *window_; }
    Eingabe::TEingabeDialog& Dialog() { return *dialog_; }
    ErrorReports& Messages() { return messages_; }

    platform::TextRenderer& Text() override { return text_; }
    bool MainWindowActive() const override;
    void Wake() override;
    std::string AskString(const std::string& prompt, const std::string& text) override;
    std::string SaveNewPicture(const std::string& fileName, const platform::Pixels& pixels,
                               const platform::Rect& area) override;
    bool FileExists(const std::string& fileName) const override;
    void Beep() override;
    void ReportError(const std::exception& error) override;
    void AnnounceSavedPicture(const std::string& path) override;

private:
    QtText text_; // before the window, whose canvases draw with it
    ErrorReports messages_;
    std::unique_ptr<FensterGraf::TGrundfenster> window_;
    std::unique_ptr<Eingabe::TEingabeDialog> dialog_; // a child of the window: it goes first
};

// The message boxes of the desktop that hosts `graphics`; nullptr on another platform.
ErrorReports* MessagesOf(const GraphCore::Graphics& graphics);

} // namespace desktop
