/*
 * Puts the program's platform calls onto Qt: the constructor builds the main window, then the
 * input dialog parented to it, and each override forwards to the window, the dialog, the error
 * reports or a desktop helper; MessagesOf finds the reports again through the graphics' platform.
 */
#include "desktop/DesktopHost.hpp"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "desktop/Eingabe.hpp"
#include "desktop/FensterGraf.hpp"
#include "desktop/PictureNotice.hpp"
#include "desktop/TextCode.hpp"

namespace desktop {

DesktopHost::DesktopHost(GraphCore::Graphics& graphics)
    : window_(std::make_unique<FensterGraf::TGrundfenster>(graphics, text_)),
      dialog_(std::make_unique<Eingabe::TEingabeDialog>(graphics, window_.get())) {
    messages_.SetMessageOwner(window_.get());
}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::MainWindowActive() const {
    // A modal dialog, such as the input question, counts as taking the activity away from the main
    // window.
    return window_->isActiveWindow() && QApplication::activeModalWidget() == nullptr;
}

void DesktopHost::Wake() {
    window_->Wake();
}

std::string DesktopHost::AskString(const std::string& prompt, const std::string& text) {
    return Eingabe::Ask(*dialog_, window_.get(), prompt, text);
}

std::string DesktopHost::SaveNewPicture(const std::string& fileName, const platform::Pixels& pixels,
                                        const platform::Rect& area) {
    return FensterGraf::WriteBitmapFile(pixels, fileName, area);
}

bool DesktopHost::FileExists(const std::string& fileName) const {
    // File names travel as CP1252 bytes and are turned into Qt text before the check.
    return QFileInfo(FromCp1252(fileName)).exists();
}

void DesktopHost::Beep() {
    desktop::Beep();
}

void DesktopHost::ReportError(const std::exception& error) {
    messages_.ReportError(error);
}

void DesktopHost::AnnounceSavedPicture(const std::string& path) {
    desktop::AnnounceSavedPicture(QFile::decodeName(path.c_str()));
}

ErrorReports* MessagesOf(const GraphCore::Graphics& graphics) {
    // The cast gives nullptr for any other host and for an empty platform pointer.
    auto* host = dynamic_cast<DesktopHost*>(graphics.Platform.get());
    return host == nullptr ? nullptr : &host->Messages();
}

} // namespace desktop
