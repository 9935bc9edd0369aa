# Shared steps of the project's commands: install what is missing, configure and build.
# Sourced by scripts/run, scripts/test and scripts/bench.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

# Debian packages the whole project needs to build, run and test.
PROJECT_PACKAGES=(cmake make g++ qt6-base-dev googletest libgtest-dev libgmock-dev
                  libbenchmark-dev fonts-liberation2 locales xvfb xdotool x11-utils
                  desktop-file-utils openbox fluxbox xfwm4 dbus-daemon weston qt6-wayland
                  imagemagick libqt6svg6 zlib1g-dev)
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
