// Real signals sent to a process while it saves a file: whatever the signal and the way of
// saving, the folder then holds the old file or the complete new one and nothing else, and the
// signal still ends the process.

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "imagefile/SavedFile.hpp"
#include "process/Signals.hpp"

namespace {

using imagefile::TemporaryFile;

constexpr std::size_t Half = 64 * 1024;

struct Ending {
    bool bySignal = false;
    int signal = 0;
};

// Runs `save` in a child process set up as main sets up the program, with a second thread of the
// kind libraries start (it would take a signal sent to the process if it could). The content is
// two halves of 64 KB of "N"; between them the child tells the parent, which sends `signal`, and
// waits a moment so that the signal comes while the file is being written.
Ending SaveInChild(const std::function<int(const imagefile::Writer&)>& save, int signal) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        const struct rlimit noCore {};
        ::setrlimit(RLIMIT_CORE, &noCore); // SIGQUIT would leave a core file
        process::IgnoreWriteSignals();
        process::EndBySignalsOutsideHolds();
        std::thread([] {
            for (;;) {
                ::pause();
            }
        }).detach();
        const std::string half(Half, 'N');
        const int error = save([&](int fd) {
            if (const int error = imagefile::WriteAll(fd, half.data(), half.size()); error != 0) {
                return error;
            }
            const char mark = 'w';
            (void)!::write(ready[1], &mark, 1);
            ::usleep(300'000);
            return imagefile::WriteAll(fd, half.data(), half.size());
        });
        ::_exit(error == 0 ? 0 : 100 + error);
    }
    ::close(ready[1]);
    char mark = 0;
    Ending ending;
    if (child > 0 && ::read(ready[0], &mark, 1) == 1) {
        ::kill(child, signal);
    }
    ::close(ready[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        ending.bySignal = WIFSIGNALED(status);
        ending.signal = ending.bySignal ? WTERMSIG(status) : WEXITSTATUS(status);
    }
    return ending;
}

class SavedFileSignalsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    std::string PathOf(const QString& name) const { return dir_.filePath(name).toStdString(); }

    QStringList Entries() const {
        QStringList names =
            QDir(dir_.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        names.sort();
        return names;
    }

    QByteArray Content(const QString& name) const {
        QFile file(dir_.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
    }

    void Put(const QString& name, const QByteArray& content) const {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

private:
    QTemporaryDir dir_;
};

TEST_F(SavedFileSignalsTest, ASignalMidWriteLeavesTheOldOrTheCompleteFileAndStillEndsTheProgram) {
    const QByteArray complete(2 * Half, 'N');
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN}) {
        for (const TemporaryFile way :
             {TemporaryFile::UnnamedWherePossible, TemporaryFile::Named}) {
            const std::string what =
                std::string(strsignal(signal)) + (way == TemporaryFile::Named ? ", named" : "");
            Put("t.csv", "ALT");
            const Ending replaced = SaveInChild(
                [&](const imagefile::Writer& write) {
                    return imagefile::Replace(PathOf("t.csv"), write, way);
                },
                signal);
            EXPECT_TRUE(replaced.bySignal) << what << ": status " << replaced.signal;
            EXPECT_EQ(replaced.signal, signal) << what;
            EXPECT_TRUE(Content("t.csv") == "ALT" || Content("t.csv") == complete) << what;
            EXPECT_EQ(Entries(), QStringList{"t.csv"}) << what;

            const Ending created = SaveInChild(
                [&](const imagefile::Writer& write) {
                    return imagefile::SaveNew(PathOf("b.bmp"), write, way);
                },
                signal);
            EXPECT_TRUE(created.bySignal) << what << ": status " << created.signal;
            EXPECT_EQ(created.signal, signal) << what;
            const QStringList entries = Entries();
            EXPECT_TRUE(
                entries == QStringList{"t.csv"} ||
                (entries == QStringList({"b.bmp", "t.csv"}) && Content("b.bmp") == complete))
                << what << ": " << entries.join(' ').toStdString();
            QFile::remove(QString::fromStdString(PathOf("b.bmp")));
        }
    }
}

// SIGKILL cannot be held: while the content is written the file has no name yet, so even SIGKILL
// leaves only the old file.
TEST_F(SavedFileSignalsTest, SigkillMidWriteLeavesTheOldFileAlone) {
    Put("t.csv", "ALT");
    const Ending replaced = SaveInChild(
        [&](const imagefile::Writer& write) { return imagefile::Replace(PathOf("t.csv"), write); },
        SIGKILL);
    const Ending created = SaveInChild(
        [&](const imagefile::Writer& write) { return imagefile::SaveNew(PathOf("b.bmp"), write); },
        SIGKILL);
    EXPECT_EQ(replaced.signal, SIGKILL);
    EXPECT_EQ(created.signal, SIGKILL);
    EXPECT_EQ(Content("t.csv"), "ALT");
    EXPECT_EQ(Entries(), QStringList{"t.csv"});
}

} // namespace
