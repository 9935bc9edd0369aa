// The set-up at the start of the program, each tried in a child process: closed standard
// descriptors, a closed output and a file size limit that must not end the program.

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "process/Limits.hpp"
#include "process/Signals.hpp"
#include "process/StandardDescriptors.hpp"

namespace {

// The exit status of `body` run in a child process; -signal when a signal ended it.
int InChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return -1000;
    }
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

bool IsDevNull(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISCHR(status.st_mode) && status.st_rdev == makedev(1, 3);
}

// A closed standard descriptor is /dev/null afterwards, so the next file opened gets a number
// above 2 and the lines meant for the standard output or error cannot reach it.
TEST(ProcessStart, AClosedStandardDescriptorIsNullAndNoFileTakesItsNumber) {
    for (const int closed : {0, 1, 2}) {
        const int status = InChild([closed] {
            ::close(closed);
            const process::ClosedDescriptors found = process::OpenClosedStandardDescriptors();
            const bool flags[] = {found.Input, found.Output, found.Error};
            if (!flags[closed] || flags[(closed + 1) % 3] || flags[(closed + 2) % 3]) {
                return 3;
            }
            const int file = ::open("/proc/self/stat", O_RDONLY);
            if (file <= 2) {
                return 10 + file;
            }
            return IsDevNull(closed) ? 0 : 2;
        });
        EXPECT_EQ(status, 0) << "descriptor " << closed;
    }
    // Open descriptors are left alone.
    EXPECT_EQ(InChild([] {
                  process::OpenClosedStandardDescriptors();
                  return IsDevNull(0) && IsDevNull(1) && IsDevNull(2) ? 1 : 0;
              }),
              0);
}

// A closed pipe (`| head -1`) and a file size limit (`ulimit -f`) with their signals at the
// default action: the write fails with EPIPE or EFBIG and the program goes on.
TEST(ProcessStart, AClosedOutputOrASizeLimitIsAFailedWriteNotTheEnd) {
    struct Case {
        const char* what;
        std::function<int()> write; // the errno of a write that meets the limit
    };
    const Case cases[] = {
        {"closed pipe",
         [] {
             int ends[2];
             if (::pipe(ends) != 0) {
                 return 0;
             }
             ::close(ends[0]);
             return ::write(ends[1], "x", 1) < 0 ? errno : 0;
         }},
        {"file size limit",
         [] {
             char name[] = "/tmp/zeitgleichung-limit-XXXXXX";
             const int fd = ::mkstemp(name);
             ::unlink(name);
             const struct rlimit limit { 10, 10 };
             ::setrlimit(RLIMIT_FSIZE, &limit);
             return ::write(fd, "more than ten bytes", 19) == 10 && ::write(fd, "x", 1) < 0 ? errno
                                                                                            : 0;
         }},
    };
    for (const Case& c : cases) {
        const int status = InChild([&c] {
            std::signal(SIGPIPE, SIG_DFL);
            std::signal(SIGXFSZ, SIG_DFL);
            process::IgnoreWriteSignals();
            const int error = c.write();
            return error == EPIPE || error == EFBIG ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << c.what;
    }
}

// A signal that was ignored when the program started (nohup, a background job of a script)
// stays ignored; one at its default action still ends the program, outside a hold at once.
TEST(ProcessStart, SignalsEndTheProgramAsBeforeAndIgnoredOnesStayIgnored) {
    EXPECT_EQ(InChild([] {
                  std::signal(SIGHUP, SIG_IGN);
                  process::EndBySignalsOutsideHolds();
                  ::kill(::getpid(), SIGHUP);
                  ::usleep(200'000);
                  return 0;
              }),
              0);
    EXPECT_EQ(InChild([] {
                  process::EndBySignalsOutsideHolds();
                  ::kill(::getpid(), SIGTERM);
                  ::usleep(2'000'000);
                  return 0;
              }),
              -SIGTERM);
}

// A program that a library starts (fork and exec) gets the signals unblocked, as they were.
TEST(ProcessStart, AProcessStartedLaterHasTheSignalsAsAtTheStart) {
    EXPECT_EQ(InChild([] {
                  process::EndBySignalsOutsideHolds();
                  return InChild([] {
                      sigset_t mask;
                      pthread_sigmask(SIG_SETMASK, nullptr, &mask);
                      return sigismember(&mask, SIGTERM) + sigismember(&mask, SIGINT);
                  });
              }),
              0);
}

// Too few open files for Qt: one German line instead of Qt's abort; a soft limit below the
// minimum is raised where the hard one allows.
TEST(ProcessStart, TooFewOpenFilesAreSaidInGerman) {
    EXPECT_EQ(InChild([] {
                  const struct rlimit limit { 4, 4 };
                  ::setrlimit(RLIMIT_NOFILE, &limit);
                  return process::OpenFilesShortage() ==
                                 "zeitgleichung: zu wenige offene Dateien erlaubt (ulimit -n 4); "
                                 "gebraucht werden mindestens 16"
                             ? 0
                             : 1;
              }),
              0);
    EXPECT_EQ(InChild([] {
                  const struct rlimit limit { 4, 64 };
                  ::setrlimit(RLIMIT_NOFILE, &limit);
                  struct rlimit raised {};
                  return process::OpenFilesShortage().empty() &&
                                 ::getrlimit(RLIMIT_NOFILE, &raised) == 0 &&
                                 raised.rlim_cur == process::FewestOpenFiles
                             ? 0
                             : 1;
              }),
              0);
}

} // namespace
