# Shared steps of the project's commands: install what is missing, configure and build.
# Sourced by scripts/run, scripts/test and scripts/bench.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

# Debian packages that building the program and running it need: the compiler and Qt, the
# fonts of its layout, and Qt's Wayland platform (without it a Wayland desktop runs the program
# through XWayland), Qt's own texts in German, the SVG engine that draws the window's icon, and
# zlib for the PNG writer.
RUN_PACKAGES=(cmake make g++ qt6-base-dev fonts-liberation2 qt6-wayland
              qt6-translations-l10n libqt6svg6 zlib1g-dev)
# What the tests and benchmarks add: their libraries, a German locale, the X servers, window
# managers and Wayland compositor of the end-to-end tests and their tools, and the accessibility
# bus through which the controls' test finds them as a screen reader does.
PROJECT_PACKAGES=("${RUN_PACKAGES[@]}" googletest libgtest-dev libgmock-dev libbenchmark-dev
                  locales xvfb xdotool x11-utils desktop-file-utils openbox fluxbox xfwm4
                  dbus-daemon weston imagemagick at-spi2-core python3-pyatspi)
# The web page (scripts/web): Debian's Emscripten and node, the fonts it embeds and the subsetter
# that cuts them down.
WEB_PACKAGES=(cmake make emscripten nodejs fonts-liberation2 python3-fonttools)
# Its tests (scripts/test) drive the page in Debian's Chromium with puppeteer-core, which npm
# installs into the build folder (Debian's npm only where node came without one).
PROJECT_PACKAGES+=("${WEB_PACKAGES[@]}" chromium)
if ! command -v npm >/dev/null; then
    PROJECT_PACKAGES+=(npm)
fi
# The Debian package (scripts/package): dpkg-shlibdeps for CPack, and the package's checks.
PROJECT_PACKAGES+=(dpkg-dev lintian appstream)

# Installs the given Debian packages that are not installed yet; silent when none is missing.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# Configures (once) and builds everything in $BUILD_DIR with the given extra CMake arguments.
build_project() {
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    fi
    cmake --build "$BUILD_DIR" -j"$(nproc)" -- --no-print-directory
}

# The program alone, for scripts/run: a new build folder leaves out the tests and benchmarks
# (whose libraries RUN_PACKAGES lacks); an existing one is built as it was configured.
build_program() {
    if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
        cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DZEIT_BUILD_TESTS=OFF \
            -DZEIT_BUILD_BENCH=OFF >/dev/null
    fi
    cmake --build "$BUILD_DIR" -j"$(nproc)" --target zeitgleichung -- --no-print-directory
}

# The web page in $WEB_DIR (default build/web). Emscripten's own settings stay as Debian ships them:
# its library cache is frozen (EM_CACHE unset), and its JavaScript optimiser finds Debian's acorn
# only through NODE_PATH when the first node on the PATH is not Debian's.
WEB_DIR="${WEB_DIR:-$BUILD_DIR/web}"
web_build() {
    unset EM_CACHE
    export NODE_PATH=/usr/share/nodejs
    if [ ! -f "$WEB_DIR/cmake/CMakeCache.txt" ]; then
        emcmake cmake -S "$ROOT" -B "$WEB_DIR/cmake" -DCMAKE_BUILD_TYPE=Release \
            -DZEIT_BUILD_TESTS=OFF -DZEIT_BUILD_BENCH=OFF \
            -DZEIT_WEB_OUTPUT="$WEB_DIR" >/dev/null
    fi
    cmake --build "$WEB_DIR/cmake" -j"$(nproc)" -- --no-print-directory
}
