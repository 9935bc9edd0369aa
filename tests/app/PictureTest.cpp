// The picture of a finished run (--bild) against the screenshot that "s" takes at the end of an
// interactive run with the same answers, on a screen of the same size and scale: equal pixel for
// pixel. CTest runs this on two screen sizes at 100 % and on two screens at 150 % and 200 %, where
// the screenshot has the screen's device pixels and the picture is made with --skalierung.

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "PresentationFixture.hpp"
#include "ProgramProcess.hpp"

namespace {

using namespace zeit_test;

struct PictureCase {
    const char* name;
    std::vector<QString> answers; // typed into the dialog
    QStringList arguments;        // the same parameters on the command line
    QString file;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

const PictureCase PictureCases[] = {
    {"EccentricityAndPhaseAsPng",
     {"j", "0,05", "n", "j", "30"},
     {"--exzentrizitaet", "0,05", "--phase", "30"},
     "bild.png"},
    {"ObliquityAsBmp", {"n", "j", "10", "n"}, {"--schiefe", "10"}, "Bild.BMP"},
};

class PictureTest : public PresentationFixture,
                    public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, EqualsTheScreenshotOfTheInteractiveRun) {
    const PictureCase& c = GetParam();
    StartFirstRun(c.answers);
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    QTest::keyClick(FensterGraf::Grundfenster, 's');
    Tick();
    ASSERT_TRUE(errors.empty());
    QFile shotFile(InFolder("zeitgleichung01.bmp"));
    ASSERT_TRUE(shotFile.open(QIODevice::ReadOnly));
    const QByteArray shotBytes = shotFile.readAll();

    const QSize screen = QGuiApplication::primaryScreen()->size(); // logical pixels
    const double scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QString size = QString("%1x%2").arg(screen.width()).arg(screen.height());
    QStringList arguments = QStringList{"--bild", c.file, "--groesse", size} + c.arguments;
    if (scale != 1.0) {
        arguments += QStringList{"--skalierung", QString::number(scale).replace('.', ',')};
    }
    const ProgramRun run = RunProgram(arguments, QDir::currentPath());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");

    const QImage shot = QImage::fromData(shotBytes, "BMP").convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(InFolder(c.file)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), screen * scale);
    EXPECT_TRUE(picture == shot) << "the picture differs from the screenshot";
    if (c.file.endsWith(".bmp", Qt::CaseInsensitive)) {
        QFile pictureFile(InFolder(c.file));
        ASSERT_TRUE(pictureFile.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pictureFile.readAll() == shotBytes) << "the BMP is not the screenshot's file";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureTest, ::testing::ValuesIn(PictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
