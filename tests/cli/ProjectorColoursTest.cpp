// The projector's colours judged from the pixels of the pictures that --bild --beamer writes:
// every colour that covers 200 pixels or more is readable on white (contrast 4.5:1 or more), and
// the four most frequent colours besides black and white stay apart for pupils with protanopia
// or deuteranopia (CIE76 distance 12 or more). The default colours fail the same measure.

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "ColourVision.hpp"
#include "ProgramProcess.hpp"

namespace {

using namespace zeit_test;

constexpr int CoveringPixels = 200;
constexpr double ReadableContrast = 4.5;
constexpr double DistinctDeltaE = 12.0;

bool BlackOrWhite(QRgb colour) {
    return (colour & 0xFFFFFFu) == 0 || (colour & 0xFFFFFFu) == 0xFFFFFFu;
}

// The colours of the picture that --bild writes with `arguments`.
std::vector<std::pair<QRgb, int>> PictureColours(const QStringList& arguments) {
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(QStringList{"--bild", "bild.png"} + arguments, folder.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QImage picture(folder.filePath("bild.png"));
    EXPECT_FALSE(picture.isNull());
    return ColourCounts(picture);
}

// The four most frequent colours other than black and white.
std::vector<QRgb> FourMostFrequent(const std::vector<std::pair<QRgb, int>>& colours) {
    std::vector<QRgb> four;
    for (const auto& [colour, count] : colours) {
        if (!BlackOrWhite(colour) && four.size() < 4) {
            four.push_back(colour);
        }
    }
    return four;
}

// The smallest CIE76 distance between two of the colours as seen with the vision.
double SmallestDistance(const std::vector<QRgb>& colours, Vision vision) {
    double smallest = 1e9;
    for (size_t i = 0; i < colours.size(); ++i) {
        for (size_t j = i + 1; j < colours.size(); ++j) {
            smallest = std::min(smallest, DeltaE76(ToLab(AsSeenWith(vision, colours[i])),
                                                   ToLab(AsSeenWith(vision, colours[j]))));
        }
    }
    return smallest;
}

std::string Hex(QRgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFFu);
    return text;
}

struct PictureCase {
    const char* name;
    QStringList arguments;
    int scale = 1; // device pixels per logical pixel: 200 pixels cover scale² as many
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

const PictureCase PictureCases[] = {
    {"Defaults1920x1080", {"--groesse", "1920x1080"}},
    // A projector's size, with values that move every curve.
    {"Typed1024x768",
     {"--groesse", "1024x768", "--exzentrizitaet", "0,05", "--schiefe", "30", "--phase", "40"}},
    // At 200 % the same area has four times the pixels.
    {"Scaled1280x720By2", {"--groesse", "1280x720", "--skalierung", "2"}, 2},
};

class ProjectorColoursTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ProjectorColoursTest, EveryCoveringColourIsReadableAndTheCurvesStayApart) {
    const std::vector<std::pair<QRgb, int>> colours =
        PictureColours(GetParam().arguments + QStringList{"--beamer"});
    ASSERT_FALSE(colours.empty());

    for (const auto& [colour, count] : colours) {
        const int covering = CoveringPixels * GetParam().scale * GetParam().scale;
        if (count >= covering && (colour & 0xFFFFFFu) != 0xFFFFFFu) {
            EXPECT_GE(ContrastOnWhite(colour), ReadableContrast)
                << Hex(colour) << " covers " << count << " pixels";
        }
    }

    const std::vector<QRgb> four = FourMostFrequent(colours);
    ASSERT_EQ(four.size(), 4u);
    for (const QRgb colour : four) {
        std::printf("%s: contrast %.2f:1\n", Hex(colour).c_str(), ContrastOnWhite(colour));
    }
    for (const auto& [vision, name] :
         {std::pair{Vision::Normal, "normal vision"}, std::pair{Vision::Protanopia, "protanopia"},
          std::pair{Vision::Deuteranopia, "deuteranopia"}}) {
        const double distance = SmallestDistance(four, vision);
        std::printf("%s: smallest CIE76 distance %.1f\n", name, distance);
        EXPECT_GE(distance, DistinctDeltaE) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectorColoursTest, ::testing::ValuesIn(PictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The measure finds what a teacher saw on the projector: the default green, grey and red are too
// pale on white (1.4, 1.7 and 3.8 to 1).
TEST(DefaultColoursTest, FailTheProjectorsMeasure) {
    const std::vector<std::pair<QRgb, int>> colours = PictureColours({});
    const std::vector<QRgb> four = FourMostFrequent(colours);
    ASSERT_EQ(four.size(), 4u);
    std::vector<double> contrasts;
    for (const QRgb colour : four) {
        contrasts.push_back(ContrastOnWhite(colour));
    }
    std::sort(contrasts.begin(), contrasts.end());
    EXPECT_NEAR(contrasts[0], 1.40, 0.005);
    EXPECT_NEAR(contrasts[1], 1.74, 0.005);
    EXPECT_NEAR(contrasts[2], 3.84, 0.005);
}

} // namespace
