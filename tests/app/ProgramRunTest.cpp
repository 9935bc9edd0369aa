// The program's command line as a process: exit statuses, what goes to standard output and
// error, the files written, replaced or, after a failure, not left behind.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramProcess.hpp"
#include "app/ValueTable.hpp"

namespace {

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
    EXPECT_EQ(version.out, "zeitgleichung " ZEIT_VERSION "\n");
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

// Without the fonts the layout was made for, the picture is not drawn in some other font: one
// line names the missing package, and no file is written.
TEST_F(ProgramRunTest, AMissingFontGivesStatus1AndNoPicture) {
    QFile config(Folder() + "/leer.conf");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    config.close();
    const ProgramRun run = RunProgram({"--bild", "b.png", "--groesse", "320x240"}, Folder(),
                                      [&](QProcessEnvironment& environment) {
                                          environment.insert("FONTCONFIG_FILE", config.fileName());
                                      });
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.startsWith("zeitgleichung: ")) << run.err.toStdString();
    EXPECT_NE(run.err.indexOf("fonts-liberation2"), -1) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(Folder() + "/b.png"));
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
    const std::string expected = ValueTable::CsvText(ValueTable::YearValues(parameters), 13.4L);
    EXPECT_TRUE(Content("jahr.csv") == QByteArray::fromStdString(expected));
    const QImage picture(InFolder("bild.bmp"));
    EXPECT_EQ(picture.size(), QSize(640, 480));
    EXPECT_EQ(Content("bild.bmp").size(), 54 + 640 * 3 * 480);
}

// The picture needs no display and shows nothing on one: it takes the offscreen platform itself,
// whatever the environment names.
TEST_F(ProgramRunTest, ThePictureChoosesTheOffscreenPlatformItself) {
    const ProgramRun run = RunProgram({"--bild", "b.png", "--groesse", "800x600"}, Folder(),
                                      [](QProcessEnvironment& environment) {
                                          environment.insert("QT_QPA_PLATFORM", "xcb");
                                          environment.insert("DISPLAY", ":97");
                                          environment.insert("QT_SCALE_FACTOR", "2");
                                      });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(InFolder("b.png")).size(), QSize(800, 600));
}

} // namespace
