#include "desktop/Desktop.hpp"

#include <cstdlib>
#include <string_view>

namespace desktop {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Qt's platform list: names separated by ";", each possibly with ":options". Only the X11 and
// Wayland platforms need a display; an empty list means Qt's default, which is one of them.
bool NeedsDisplay(std::string_view platforms) {
    while (!platforms.empty()) {
        const size_t end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty() && name != "xcb" && !name.starts_with("wayland")) {
            return false;
        }
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    return true;
}

} // namespace

std::string MissingDesktopMessage(const DesktopEnvironment& environment) {
    if (!NeedsDisplay(environment.QpaPlatform) || !environment.Display.empty() ||
        !environment.WaylandDisplay.empty()) {
        return "";
    }
    return "Zeitgleichung braucht eine grafische Oberfläche (X11 oder Wayland), aber weder DISPLAY "
           "noch WAYLAND_DISPLAY ist gesetzt.";
}

DesktopEnvironment EnvironmentOfProcess() {
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

} // namespace desktop
