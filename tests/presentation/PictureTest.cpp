// The picture of a finished run (--bild) against the screenshot that "s" takes at the end of an
// interactive run with the same answers and colours, on a screen of the same size and scale:
// equal pixel for pixel. CTest runs this on two screen sizes at 100 % and on two screens at 150 %
// and 200 %, where the screenshot has the screen's device pixels and the picture is made with
// --skalierung.

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "PresentationFixture.hpp"
#include "ProgramProcess.hpp"
#include "Surfaces.hpp"

namespace {

using namespace zeit_test;

struct PictureCase {
    const char* name;
    std::vector<QString> answers; // typed into the dialog
    QStringList arguments;        // the same parameters on the command line
    QString file;
    bool projector = false; // the projector's colours: --beamer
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
    {"ProjectorColours",
     {"j", "0,05", "n", "n"},
     {"--exzentrizitaet", "0,05", "--beamer"},
     "beamer.png",
     true},
};

class PictureTest : public PresentationFixture,
                    public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, EqualsTheScreenshotOfTheInteractiveRun) {
    const PictureCase& c = GetParam();
    graphics.ProjectorColours = c.projector;
    StartFirstRun(c.answers);
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    QTest::keyClick(FensterGraf::MainWindow(graphics), 's');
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

// Pixels of the legend's red (LightRed, and its antialiased edges on white) in the image.
int RedInk(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ink += qRed(pixel) > qGreen(pixel) + 60 && qGreen(pixel) == qBlue(pixel) ? 1 : 0;
        }
    }
    return ink;
}

using KeyLegendTest = PresentationFixture;

// The key legend is wider than these screens (1024 and 800 pixels): it stands on two lines, the
// last at its usual bottom, every pixel of its colour inside the window and none on the parameter
// legend above it. Red is the legend's alone at the first step of a run.
TEST_F(KeyLegendTest, IsBrokenIntoLinesThatStayInsideTheWindow) {
    StartFirstRun({"n", "n", "n"});
    const QImage screen = Screen();
    const int32_t maxY = screen.height() - 1;
    const platform::FontChoice red = Courier(12, false, LightRed);
    const int32_t h = LineHeight(red);
    const std::string first = " \"e\": Einzelschritt an/aus, \"Esc\": Eingabe neuer Parameter, "
                              "\"s\": Bildspeicherung,";
    const std::string second = "Strg-C: Abbruch des Programms";
    EXPECT_TRUE(ShowsText(screen, 0, maxY - 5 - h, first, red));
    EXPECT_TRUE(ShowsText(screen, 0, maxY - 5, second, red));

    // All of the legend's ink is on the screen, in those two lines: as much as its two lines
    // drawn on a surface wide enough for each, where the legend in one line would not fit.
    platform::Canvas wide(2000, 2 * h, 1.0, &zeit_test::Letters());
    wide.SetFont(red);
    ASSERT_GT(wide.TextWidth(first + " " + second), screen.width());
    wide.TextOut(0, 0, first);
    wide.TextOut(0, h, second);
    EXPECT_EQ(RedInk(screen), RedInk(zeit_test::Picture(wide.Image())));
    EXPECT_EQ(RedInk(screen.copy(0, maxY - 5 - 2 * h, screen.width(), 2 * h)), RedInk(screen));

    // The parameter legend above it stays whole.
    const platform::FontChoice black = Courier(12, false);
    const int32_t x = 250 + 20;
    const int32_t y = (maxY - 50) - 3 * h;
    EXPECT_TRUE(ShowsText(screen, x, y + 2 * h, "       Phasenverschiebung:   0\xb0", black));
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureTest, ::testing::ValuesIn(PictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
