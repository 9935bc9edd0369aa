#include "process/SessionBus.hpp"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace process {

namespace {

using Clock = std::chrono::steady_clock;

// An address that refuses every connection at once: /dev/null is no socket.
constexpr char NoBus[] = "unix:path=/dev/null";

// The value of `key` in the options "key=value,key=value" of one address, %XX escapes decoded.
std::string Option(std::string_view options, std::string_view key) {
    while (!options.empty()) {
        const std::size_t end = options.find(',');
        const std::string_view option = options.substr(0, end);
        if (option.size() > key.size() && option.starts_with(key) && option[key.size()] == '=') {
            std::string value;
            const std::string_view raw = option.substr(key.size() + 1);
            for (std::size_t i = 0; i < raw.size(); ++i) {
                if (raw[i] == '%' && i + 2 < raw.size()) {
                    value.push_back(static_cast<char>(
                        std::strtol(std::string(raw.substr(i + 1, 2)).c_str(), nullptr, 16)));
                    i += 2;
                } else {
                    value.push_back(raw[i]);
                }
            }
            return value;
        }
        options = end == std::string_view::npos ? std::string_view() : options.substr(end + 1);
    }
    return "";
}

int RemainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits until `fd` is ready for `events` or the deadline passes.
bool Ready(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int result = ::poll(&entry, 1, RemainingMs(deadline));
        if (result > 0) {
            return true;
        }
        if (result == 0 || errno != EINTR) {
            return false;
        }
    }
}

// One "unix:" address: Answers, Silent, or Unknown when nothing listens there.
BusAnswer ProbeUnix(std::string_view options, Clock::time_point deadline) {
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    std::string path = Option(options, "path");
    std::size_t length = 0;
    if (!path.empty()) {
        length = path.size();
    } else if (const std::string name = Option(options, "abstract"); !name.empty()) {
        path = std::string(1, '\0') + name; // the abstract namespace: a leading zero byte
        length = path.size();
    }
    if (length == 0 || length >= sizeof where.sun_path) {
        return BusAnswer::Unknown;
    }
    std::memcpy(where.sun_path, path.data(), length);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return BusAnswer::Unknown;
    }
    struct Closed {
        int fd;
        ~Closed() { ::close(fd); }
    } closed{fd};
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&where), size) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN) {
            return BusAnswer::Unknown; // nobody listens: libdbus fails just as fast
        }
        if (!Ready(fd, POLLOUT, deadline)) {
            return BusAnswer::Silent;
        }
        int error = 0;
        socklen_t errorSize = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorSize) != 0 || error != 0) {
            return BusAnswer::Unknown;
        }
    }
    // A zero byte, then the authentication by the user id, written in hex digits of its decimal
    // text; any reply line (OK, REJECTED, …) shows a bus that answers.
    std::string hexUid;
    for (const char digit : std::to_string(::geteuid())) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(digit));
        hexUid += pair;
    }
    const std::string greeting = std::string(1, '\0') + "AUTH EXTERNAL " + hexUid + "\r\n";
    std::size_t sent = 0;
    while (sent < greeting.size()) {
        const ssize_t written =
            ::send(fd, greeting.data() + sent, greeting.size() - sent, MSG_NOSIGNAL);
        if (written > 0) {
            sent += static_cast<std::size_t>(written);
        } else if (written < 0 && errno != EAGAIN && errno != EINTR) {
            return BusAnswer::Unknown;
        } else if (!Ready(fd, POLLOUT, deadline)) {
            return BusAnswer::Silent;
        }
    }
    while (Ready(fd, POLLIN, deadline)) {
        char reply[64];
        const ssize_t got = ::recv(fd, reply, sizeof reply, 0);
        if (got > 0) {
            return BusAnswer::Answers;
        }
        if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            return BusAnswer::Unknown; // closed without a word: Qt fails at once too
        }
    }
    return BusAnswer::Silent;
}

} // namespace

BusAnswer ProbeBus(const std::string& address, int timeoutMs) {
    // libdbus takes the first address that accepts a connection, so that one decides.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string_view rest = address;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (entry.empty()) {
            continue;
        }
        if (!entry.starts_with("unix:")) {
            return BusAnswer::Unknown; // a kind of address not probed: left to libdbus
        }
        if (const BusAnswer answer = ProbeUnix(entry.substr(5), deadline);
            answer != BusAnswer::Unknown) {
            return answer;
        }
    }
    return BusAnswer::Unknown;
}

void AvoidSilentSessionBus(int timeoutMs) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0' ||
        ProbeBus(address, timeoutMs) != BusAnswer::Silent) {
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", NoBus, 1);
    std::fprintf(stderr, "zeitgleichung: der Sitzungsbus (D-Bus) antwortet nicht; das Programm "
                         "läuft ohne ihn, ohne Bildschirmleser und ohne Meldungen des Desktops\n");
}

} // namespace process
