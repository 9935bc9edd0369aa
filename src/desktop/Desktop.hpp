#pragma once
// Whether the program can open a window: the graphical desktop it needs is named in the
// environment. Checked before Qt starts, because Qt aborts with a core dump when it cannot connect.

#include <string>

namespace desktop {

// The environment as the check reads it; an unset variable is an empty text.
struct DesktopEnvironment {
    std::string QpaPlatform;    // QT_QPA_PLATFORM, e.g. "xcb", "wayland", "offscreen:..."
    std::string Display;        // DISPLAY (X11)
    std::string WaylandDisplay; // WAYLAND_DISPLAY
};

// The German one-line message when the chosen Qt platform needs a display and none is named;
// empty when the program can start (a display is named, or a platform without display is chosen).
std::string MissingDesktopMessage(const DesktopEnvironment& environment);

// The environment of this process as the check reads it.
DesktopEnvironment EnvironmentOfProcess();

} // namespace desktop
