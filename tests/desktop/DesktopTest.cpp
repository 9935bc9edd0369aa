// Whether the program may start Qt: a display for the X11 and Wayland platforms, none otherwise.

#include <gtest/gtest.h>

#include <string>

#include "desktop/Desktop.hpp"

namespace {

// One environment and whether the program may start in it; the cases fill the three strings in the
// order platform, X11 display, Wayland display.
struct DesktopCase {
    const char* name;
    desktop::DesktopEnvironment environment;
    bool starts;
};

// Options after a colon do not change the platform, and in a semicolon list one entry that needs
// no display is enough: "wayland;xcb" with nothing set fails, "wayland;offscreen" starts.
const DesktopCase DesktopCases[] = {
    {"NothingSet", {"", "", ""}, false},
    {"X11Display", {"", ":0", ""}, true},
    {"WaylandDisplay", {"", "", "wayland-0"}, true},
    {"XcbWithoutDisplay", {"xcb", "", ""}, false},
    {"WaylandPlatformWithoutDisplay", {"wayland", "", ""}, false},
    {"WaylandEglWithoutDisplay", {"wayland-egl", "", ""}, false},
    {"ListOfDisplayPlatforms", {"wayland;xcb", "", ""}, false},
    {"XcbWithOptionsAndDisplay", {"xcb:nomitshm", ":1", ""}, true},
    {"OffscreenNeedsNone", {"offscreen", "", ""}, true},
    {"OffscreenWithOptionsNeedsNone", {"offscreen:configfile=/tmp/s.json", "", ""}, true},
    {"ListWithOffscreen", {"wayland;offscreen", "", ""}, true},
};

class DesktopTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopTest, StartsOnlyWhereADisplayIsNamedOrNoneIsNeeded) {
    const DesktopCase& c = GetParam();
    // An empty message means the program may start; every other case must give exactly this German
    // message.
    const std::string message = desktop::MissingDesktopMessage(c.environment);
    if (c.starts) {
        EXPECT_EQ(message, "");
    } else {
        EXPECT_EQ(message, "Zeitgleichung braucht eine grafische Oberfläche (X11 oder Wayland), "
                           "aber weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.");
    }
}

// Each test is named after its case's name, so the names must stay unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Environments, DesktopTest, ::testing::ValuesIn(DesktopCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
