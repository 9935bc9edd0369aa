// The probe of the session bus: a bus that answers, one that accepts connections and never
// answers, and addresses where nothing listens, each made by the test as a socket of its own.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "process/SessionBus.hpp"

namespace {

using process::BusAnswer;
using process::ProbeBus;

// A listening socket at `path`: the kernel accepts connections into its backlog, so a client's
// connect succeeds. With `answering`, a thread takes one connection and replies to the greeting
// as a bus does.
class Listener {
public:
    Listener(const std::string& path, bool answering) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        path.copy(where.sun_path, sizeof where.sun_path - 1);
        bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0 &&
                 ::listen(fd_, 4) == 0;
        if (answering && bound_) {
            answerer_ = std::thread([fd = fd_] {
                const int connection = ::accept(fd, nullptr, nullptr);
                if (connection < 0) {
                    return;
                }
                char greeting[256];
                if (::read(connection, greeting, sizeof greeting) > 0) {
                    const char reply[] = "OK 0123456789abcdef0123456789abcdef\r\n";
                    (void)!::write(connection, reply, sizeof reply - 1);
                }
                ::close(connection);
            });
        }
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() {
        ::shutdown(fd_, SHUT_RDWR);
        if (answerer_.joinable()) {
            answerer_.join();
        }
        ::close(fd_);
    }
    bool Bound() const { return bound_; }

private:
    int fd_ = -1;
    bool bound_ = false;
    std::thread answerer_;
};

TEST(SessionBus, TheProbeTellsABusThatAnswersFromOneThatIsSilent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string silent = dir.filePath("stumm").toStdString();
    const std::string answering = dir.filePath("bus").toStdString();
    struct Case {
        std::string address;
        BusAnswer answer;
    };
    const Case cases[] = {
        {"unix:path=" + answering, BusAnswer::Answers},
        {"unix:path=" + silent, BusAnswer::Silent},
        {"unix:path=" + silent + ",guid=0123", BusAnswer::Silent},
        // libdbus takes the first address that accepts a connection.
        {"unix:path=" + dir.filePath("fehlt").toStdString() + ";unix:path=" + answering,
         BusAnswer::Answers},
        {"unix:path=" + silent + ";unix:path=" + answering, BusAnswer::Silent},
        // Nothing listens: libdbus fails at once by itself.
        {"unix:path=" + dir.filePath("fehlt").toStdString(), BusAnswer::Unknown},
        {"unix:path=/dev/null", BusAnswer::Unknown},
        {"tcp:host=localhost,port=1", BusAnswer::Unknown},
        {"", BusAnswer::Unknown},
    };
    for (const Case& c : cases) {
        const Listener quiet(silent, false);
        const Listener bus(answering, true);
        ASSERT_TRUE(quiet.Bound() && bus.Bound());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ProbeBus(c.address, 500), c.answer) << c.address;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.address;
        ::unlink(silent.c_str());
        ::unlink(answering.c_str());
    }
}

// Only a silent bus is replaced, by an address that fails at once; any other stays as it was,
// so accessibility keeps working wherever the bus answers.
TEST(SessionBus, OnlyASilentBusIsAvoided) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string silent = dir.filePath("stumm").toStdString();
    const std::string answering = dir.filePath("bus").toStdString();
    const Listener quiet(silent, false);
    const Listener bus(answering, true);
    const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string kept = previous != nullptr ? previous : "";

    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + answering).c_str(), 1);
    process::AvoidSilentSessionBus(500);
    EXPECT_EQ(std::string(std::getenv("DBUS_SESSION_BUS_ADDRESS")), "unix:path=" + answering);

    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + silent).c_str(), 1);
    testing::internal::CaptureStderr();
    process::AvoidSilentSessionBus(500);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string(std::getenv("DBUS_SESSION_BUS_ADDRESS")), "unix:path=/dev/null");
    EXPECT_NE(said.find("Sitzungsbus"), std::string::npos) << said;

    if (previous != nullptr) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    } else {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

} // namespace
