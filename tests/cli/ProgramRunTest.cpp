// The program's command line as a process: exit statuses, what goes to standard output and
// error, the files written, replaced or, after a failure, not left behind.

#include <csignal>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramProcess.hpp"
#include "cli/CommandLine.hpp"
#include "presentation/ValueTable.hpp"
#include "zeit/Version.hpp"

namespace {

// The address sanitizer reserves terabytes of address space for itself: a program built with it
// cannot start under a limit of its address space (ulimit -v).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

using zeit_test::ProgramRun;
using zeit_test::RunProgram;

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Folder() const { return folder_.path(); }
    QString InFolder(const QString& name) const { return folder_.filePath(name); }

    // The visible names in the folder, sorted.
    QStringList Entries() const {
        QStringList names = QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    // Every name in the folder but the runtime folder of the runs, hidden ones included, sorted.
    QStringList AllEntries() const {
        QStringList names = QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                     QDir::Hidden | QDir::System);
        names.removeAll(".laufzeit");
        names.sort();
        return names;
    }

    void Put(const QString& name, const QByteArray& content) const {
        QFile file(InFolder(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray Content(const QString& name) const {
        QFile file(InFolder(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir folder_;
};

TEST_F(ProgramRunTest, VersionAndHelpGoToStandardOutputWithStatus0) {
    const ProgramRun version = RunProgram({"--version"}, Folder());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.toStdString(),
              std::string("zeitgleichung ") + zeit::Version + "\n" + CommandLine::LicenceText());
    EXPECT_TRUE(version.out.contains("GNU GPL Version 3 oder neuer"));
    EXPECT_EQ(version.err, "");
    for (const char* help : {"--hilfe", "--help"}) {
        const ProgramRun run = RunProgram({help}, Folder());
        EXPECT_EQ(run.status, 0) << help;
        EXPECT_TRUE(run.out.startsWith("Aufrufe:\n")) << help;
        EXPECT_EQ(run.err, "") << help;
    }
}

// A usage error: one German line on standard error, status 2, and no file at all, not even the
// valid one of the same command.
TEST_F(ProgramRunTest, AUsageErrorWritesOneLineAndNoFile) {
    const QStringList commands[] = {
        {"--tabelle", "t.csv", "--bild", "b.png", "--groesse", "100x100"},
        {"--tabelle", "t.csv", "--unbekannt"},
        {"--tabelle", "t.csv", "--phase", "dreißig"},
        {"--bild", "b.gif"},
        {"--tabelle", "t.png"},
        {"--tabelle", "t.csv", "--exzentrizitaet", "1e4000"},
        {"--tabelle", "t.csv", "--laenge", "1e4000"},
        {"--bild", "b.png", "--groesse", "99999999999x1"},
    };
    for (const QStringList& command : commands) {
        const ProgramRun run = RunProgram(command, Folder());
        EXPECT_EQ(run.status, 2) << command.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("zeitgleichung: ")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Entries(), QStringList()) << command.join(' ').toStdString();
    }
}

// As root every folder is writable, so the failure comes from a folder that does not exist.
TEST_F(ProgramRunTest, AFileThatCannotBeWrittenGivesStatus1AndLeavesNothing) {
    const QStringList commands[] = {
        {"--tabelle", "fehlt/t.csv"},
        {"--bild", "fehlt/b.png", "--groesse", "320x240"},
        {"--bild", "fehlt/b.bmp", "--groesse", "320x240"},
    };
    for (const QStringList& command : commands) {
        const ProgramRun run = RunProgram(command, Folder());
        EXPECT_EQ(run.status, 1) << command[1].toStdString();
        EXPECT_TRUE(run.err.startsWith("zeitgleichung: ")) << run.err.toStdString();
        EXPECT_NE(run.err.indexOf(command[1].toUtf8()), -1) << run.err.toStdString();
        EXPECT_NE(run.err.indexOf("Ordner nicht gefunden"), -1) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(Entries(), QStringList()) << command[1].toStdString();
    }
}

// A disk that fills up while a file is written, as a file size limit makes it (ulimit -f, with
// SIGXFSZ at its default action, which would end the program without a word): status 1 and the
// reason, the old file byte for byte, nothing else left behind.
TEST_F(ProgramRunTest, AFullDiskKeepsTheOldFileAndGivesStatus1) {
    const QStringList commands[] = {
        {"--tabelle", "jahr.csv"},
        {"--bild", "bild.png", "--groesse", "320x240"},
        {"--bild", "bild.bmp", "--groesse", "320x240"},
    };
    for (const QStringList& command : commands) {
        Put(command[1], "ALT\n");
        const ProgramRun run = RunProgram(
            command, Folder(), [](QProcessEnvironment&) {},
            [] {
                std::signal(SIGXFSZ, SIG_DFL);
                const struct rlimit limit { 4096, 4096 };
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        EXPECT_EQ(run.status, 1) << command[1].toStdString();
        EXPECT_EQ(run.err, "zeitgleichung: die Datei „" + command[1].toUtf8() +
                               "“ kann nicht geschrieben werden: Die Datei überschreitet die "
                               "erlaubte Größe\n");
        EXPECT_EQ(Content(command[1]), "ALT\n") << command[1].toStdString();
        EXPECT_EQ(AllEntries(), QStringList{command[1]});
        QFile::remove(InFolder(command[1]));
    }
}

// The table and the picture are replaced both or neither: with room for the table but not for
// the picture, or a table that cannot be written, both old files stay as they were.
TEST_F(ProgramRunTest, TwoOutputsAreReplacedBothOrNeither) {
    struct Case {
        QString table;
        rlim_t sizeLimit;
    };
    const Case cases[] = {
        {"jahr.csv", 100'000}, // the table takes 16 KB, the picture 230 KB
        {"fehlt/jahr.csv", RLIM_INFINITY},
    };
    for (const Case& c : cases) {
        Put("jahr.csv", "ALT\n");
        Put("bild.bmp", "ALT\n");
        const rlim_t sizeLimit = c.sizeLimit;
        const ProgramRun run = RunProgram(
            {"--tabelle", c.table, "--bild", "bild.bmp", "--groesse", "320x240"}, Folder(),
            [](QProcessEnvironment&) {},
            [sizeLimit] {
                const struct rlimit limit { sizeLimit, sizeLimit };
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        EXPECT_EQ(run.status, 1) << c.table.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(Content("jahr.csv"), "ALT\n") << c.table.toStdString();
        EXPECT_EQ(Content("bild.bmp"), "ALT\n") << c.table.toStdString();
        EXPECT_EQ(AllEntries(), (QStringList{"bild.bmp", "jahr.csv"}));
    }
}

// A name of the open standard output writes to that stream: appended to a log opened for
// appending, into a file or a pipe. Another descriptor's pipe and a FIFO stay refused.
TEST_F(ProgramRunTest, TheStandardOutputByNameIsWrittenWhereItWasOpened) {
    const QByteArray table = [this] {
        const ProgramRun run = RunProgram({"--tabelle", "jahr.csv"}, Folder());
        return run.status == 0 ? Content("jahr.csv") : QByteArray();
    }();
    ASSERT_FALSE(table.isEmpty());
    ASSERT_EQ(::mkfifo(InFolder("rohr.csv").toUtf8().constData(), 0600), 0);
    struct Case {
        const char* command; // run by bash in the folder; the program is $0
        int status;
        QByteArray log; // log.csv afterwards
        const char* error;
    };
    const Case cases[] = {
        {R"("$0" --tabelle /dev/stdout >> log.csv)", 0, "a\nb\n" + table, ""},
        {R"("$0" --tabelle /dev/fd/1 >> log.csv)", 0, "a\nb\n" + table, ""},
        {R"("$0" --tabelle /dev/stdout > log.csv)", 0, table, ""},
        {R"("$0" --tabelle /dev/stdout | cat > log.csv)", 0, table, ""},
        {R"("$0" --tabelle /proc/self/fd/1 | cat >> log.csv)", 0, "a\nb\n" + table, ""},
        {R"("$0" --tabelle /dev/fd/3 3>&1 | cat > log.csv)", 1, "",
         "Das ist keine gewöhnliche Datei"},
        {R"("$0" --tabelle rohr.csv)", 1, "a\nb\n", "Das ist keine gewöhnliche Datei"},
        // Closed when the program started: nothing would arrive.
        {R"("$0" --tabelle /dev/stdout >&-)", 1, "a\nb\n", "Die Ausgabe ist geschlossen"},
    };
    for (const Case& c : cases) {
        Put("log.csv", "a\nb\n");
        QProcess shell;
        shell.setWorkingDirectory(Folder());
        shell.start("/bin/bash", {"-c", QString("set -o pipefail; ") + c.command, ZEIT_PROGRAM});
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(shell.exitCode(), c.status) << c.command;
        EXPECT_TRUE(Content("log.csv") == c.log) << c.command;
        const QByteArray err = shell.readAllStandardError();
        EXPECT_TRUE(*c.error == '\0' ? err.isEmpty() : err.contains(c.error))
            << c.command << ": " << err.toStdString();
    }
}

// Limits that Qt's start would meet in its own way: memory for a huge picture (one line that
// says so, not pages of warnings) and too few open files (one German line, not an abort).
TEST_F(ProgramRunTest, MemoryAndOpenFileLimitsAreOneGermanLine) {
    struct Case {
        QStringList command;
        int resource;
        rlim_t limit;
        const char* error;
    };
    const Case cases[] = {
        {{"--bild", "b.bmp", "--groesse", "7680x4320"},
         RLIMIT_AS,
         200'000'000,
         "zeitgleichung: der Arbeitsspeicher reicht nicht für ein Bild dieser Größe\n"},
        // Enough for the loader of the libraries, too few for Qt's start.
        {{"--bild", "b.bmp", "--groesse", "320x240"},
         RLIMIT_NOFILE,
         10,
         "zeitgleichung: zu wenige offene Dateien erlaubt (ulimit -n 10); gebraucht werden "
         "mindestens 16\n"},
    };
    for (const Case& c : cases) {
        if (c.resource == RLIMIT_AS && AddressSanitizer) {
            continue;
        }
        const int resource = c.resource;
        const rlim_t value = c.limit;
        const ProgramRun run = RunProgram(
            c.command, Folder(), [](QProcessEnvironment&) {},
            [resource, value] {
                const struct rlimit limit { value, value };
                ::setrlimit(resource, &limit);
            });
        EXPECT_EQ(run.status, 1) << c.error;
        EXPECT_EQ(run.err.toStdString(), c.error);
        EXPECT_EQ(AllEntries(), QStringList());
    }
}

// The picture and the table in one file would leave only the picture: refused before anything
// is written, also when the two names reach one file through a link.
TEST_F(ProgramRunTest, ThePictureAndTheTableInOneFileAreAUsageError) {
    ASSERT_EQ(::symlink("bild.png", InFolder("verweis.csv").toUtf8().constData()), 0);
    Put("da.bmp", "ALT");
    ASSERT_EQ(
        ::link(InFolder("da.bmp").toUtf8().constData(), InFolder("hart.csv").toUtf8().constData()),
        0);
    const QStringList commands[] = {
        {"--bild", "bild.png", "--tabelle", "verweis.csv"},
        {"--bild", "da.bmp", "--tabelle", "hart.csv"},
        {"--bild", "./da.bmp", "--tabelle", Folder() + "/hart.csv"},
    };
    for (const QStringList& command : commands) {
        const ProgramRun run = RunProgram(command, Folder());
        EXPECT_EQ(run.status, 2) << command.join(' ').toStdString();
        EXPECT_NE(run.err.indexOf("nennen dieselbe Datei"), -1) << run.err.toStdString();
        EXPECT_EQ(AllEntries(), (QStringList{"da.bmp", "hart.csv", "verweis.csv"}));
        EXPECT_EQ(Content("da.bmp"), "ALT");
    }
}

// A name that is no UTF-8 (Latin-1 from an old script) names the file it says, not another.
TEST_F(ProgramRunTest, AFileNameIsUsedAsTheBytesGiven) {
    QProcess shell;
    shell.setWorkingDirectory(Folder());
    shell.start("/bin/sh", {"-c", R"sh("$0" --tabelle "$(printf 'caf\351.csv')")sh", ZEIT_PROGRAM});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    struct stat status {};
    const QByteArray name = (Folder() + "/caf").toUtf8() + "\xE9.csv";
    EXPECT_EQ(::stat(name.constData(), &status), 0);
    EXPECT_FALSE(QFile::exists(InFolder("caf\uFFFD.csv"))); // the name decoded with a loss
    ::unlink(name.constData()); // Qt cannot name it to remove it with the folder
}

// Help and version that cannot be written are a failure, not a silent success.
TEST_F(ProgramRunTest, HelpAndVersionIntoAFullOrClosedOutputGiveStatus1) {
    for (const char* option : {"--version", "--hilfe"}) {
        for (const char* redirect : {">/dev/full", ">&-"}) {
            QProcess shell;
            shell.start("/bin/sh",
                        {"-c", QString("\"$0\" %1 %2").arg(option, redirect), ZEIT_PROGRAM});
            ASSERT_TRUE(shell.waitForFinished(60000));
            EXPECT_EQ(shell.exitCode(), 1) << option << redirect;
            EXPECT_EQ(shell.readAllStandardError(),
                      "zeitgleichung: die Ausgabe lässt sich nicht schreiben\n")
                << option << redirect;
        }
    }
}

// The named files are replaced whole; the table is the year's table for the given parameters.
TEST_F(ProgramRunTest, WritesBothFilesReplacingOldOnes) {
    for (const QString& name : {QString("jahr.csv"), QString("bild.bmp")}) {
        QFile old(InFolder(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10'000'000, 'x'));
    }
    const ProgramRun run =
        RunProgram({"--tabelle", "jahr.csv", "--exzentrizitaet", "0,02", "--laenge", "13.4",
                    "--bild", "bild.bmp", "--groesse", "640x480"},
                   Folder());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Entries(), (QStringList{"bild.bmp", "jahr.csv"}));

    CommandLine::RunParameters parameters;
    parameters.Eccentricity = CommandLine::Parameter{"0,02", 0.02L};
    const std::string expected = ValueTable::CsvText(ValueTable::YearValues(CommandLine::EquationValues(parameters)), 13.4L);
    EXPECT_TRUE(Content("jahr.csv") == QByteArray::fromStdString(expected));
    const QImage picture(InFolder("bild.bmp"));
    EXPECT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(Content("bild.bmp").size(), 54 + 640 * 3 * 480);
}

// The picture needs no display and shows nothing on one: it takes the offscreen platform itself,
// whatever the environment names, and no setting of the desktop changes it. Qt's note about a
// missing runtime folder does not reach the user.
TEST_F(ProgramRunTest, ThePictureChoosesTheOffscreenPlatformItself) {
    const std::vector<std::pair<const char*, const char*>> settings[] = {
        {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":97"}, {"QT_SCALE_FACTOR", "2"}},
        {{"QT_FONT_DPI", "192"}},
        {{"QT_USE_PHYSICAL_DPI", "1"}},
        {{"QT_QPA_PLATFORMTHEME", "gtk3"}, {"DISPLAY", ""}},
        {{"XDG_RUNTIME_DIR", ""}},
        // The description of the picture's screen needs no folder for temporary files.
        {{"TMPDIR", "/gibt/es/nicht"}},
    };
    for (const auto& setting : settings) {
        QFile::remove(InFolder("b.png"));
        const ProgramRun run = RunProgram({"--bild", "b.png", "--groesse", "800x600"}, Folder(),
                                          [&](QProcessEnvironment& environment) {
                                              for (const auto& [name, value] : setting) {
                                                  if (*value == '\0') {
                                                      environment.remove(name);
                                                  } else {
                                                      environment.insert(name, value);
                                                  }
                                              }
                                          });
        EXPECT_EQ(run.status, 0) << setting.front().first;
        EXPECT_EQ(run.err, "") << setting.front().first;
        EXPECT_EQ(QImage(InFolder("b.png")).size(), QSize(800, 600)) << setting.front().first;
    }
}

} // namespace
