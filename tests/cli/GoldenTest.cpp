// Pictures and tables of the command line against files kept in tests/golden/: every change of
// the code must leave them as they are, pixel for pixel and byte for byte. A change that is meant
// to alter them writes new ones with ZEIT_UPDATE_GOLDEN=1 (and says why in its commit).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "ProgramProcess.hpp"

namespace {

using namespace zeit_test;

struct GoldenCase {
    const char* name;
    QStringList arguments; // the output file's name follows the option that names it
    QString golden;        // file name in tests/golden/
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

const QStringList Typed{"--exzentrizitaet", "0,05", "--schiefe", "23,44", "--phase", "10"};

const GoldenCase GoldenCases[] = {
    {"Picture1920x1080Defaults", {"--bild", "out.png"}, "bild-1920x1080.png"},
    {"Picture1600x900Typed", QStringList{"--bild", "out.png", "--groesse", "1600x900"} + Typed,
     "bild-1600x900-typed.png"},
    {"Picture1280x800Defaults",
     {"--bild", "out.png", "--groesse", "1280x800"},
     "bild-1280x800.png"},
    {"Picture1280x800Typed", QStringList{"--bild", "out.png", "--groesse", "1280x800"} + Typed,
     "bild-1280x800-typed.png"},
    {"TableDefaults", {"--tabelle", "out.csv"}, "tabelle.csv"},
    {"TableTypedWithLongitude", QStringList{"--tabelle", "out.csv", "--laenge", "13,4"} + Typed,
     "tabelle-laenge-typed.csv"},
};

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, OutputEqualsTheGoldenFile) {
    const GoldenCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ProgramRun run = RunProgram(c.arguments, folder.path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    const QString goldenPath = QString(ZEIT_GOLDEN_DIR) + "/" + c.golden;
    const bool picture = c.golden.endsWith(".png");
    const QString output = folder.filePath(picture ? "out.png" : "out.csv");
    if (qEnvironmentVariableIsSet("ZEIT_UPDATE_GOLDEN")) {
        QFile::remove(goldenPath);
        if (picture) {
            // Qt's writer at its strongest compression: the golden files stay small.
            ASSERT_TRUE(QImage(output).save(goldenPath, "PNG", 0));
        } else {
            ASSERT_TRUE(QFile::copy(output, goldenPath));
        }
        GTEST_SKIP() << "wrote " << goldenPath.toStdString();
    }

    if (picture) {
        const QImage expected = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
        const QImage actual = QImage(output).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull()) << goldenPath.toStdString();
        ASSERT_EQ(actual.size(), expected.size());
        EXPECT_TRUE(actual == expected) << "the picture differs from " << goldenPath.toStdString();
    } else {
        QFile expected(goldenPath);
        QFile actual(output);
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
        ASSERT_TRUE(actual.open(QIODevice::ReadOnly));
        EXPECT_EQ(actual.readAll().toStdString(), expected.readAll().toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenTest, ::testing::ValuesIn(GoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
