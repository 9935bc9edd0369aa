// The explicit font substitution: which files stand in for each name, that Qt draws from exactly
// those files, and the start-up check that fails when a file is missing instead of letting
// fontconfig choose another font.

#include <gmock/gmock.h>

#include <QFont>
#include <QFontInfo>

#include "desktop/Fonts.hpp"
#include "desktop/QtText.hpp"
#include "platform/Errors.hpp"
#include "platform/MonoMetrics.hpp"

namespace {

using ::testing::HasSubstr;

TEST(Fonts, TheProgramsNamesAreDrawnInTheLiberationFamilies) {
    EXPECT_EQ(desktop::FontFamily("Courier"), "Liberation Mono");
    EXPECT_EQ(desktop::FontFamily("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(desktop::FontFamily("Liberation Serif"), "Liberation Serif"); // no substitute
    // Installed, so Qt draws exactly these families; fontconfig alone serves "Courier" with
    // another font.
    for (const char* name : {"Courier", "MS Sans Serif"}) {
        const QFontInfo drawn(QFont(desktop::FontFamily(name), 12));
        EXPECT_EQ(drawn.family(), desktop::FontFamily(name));
    }
    EXPECT_TRUE(QFontInfo(QFont(desktop::FontFamily("Courier"), 12)).fixedPitch());
    EXPECT_NO_THROW(desktop::RequireFonts());
}

// Debian's fonts-liberation (1.07) installs the same families beside fonts-liberation2, and
// fontconfig then serves some styles from the old files (their bold letters differ). Every style
// is drawn from the program's own files all the same; where the old package is installed (as on
// the development machine) this is the case that matters.
TEST(Fonts, EveryStyleIsDrawnFromTheProgramsOwnFiles) {
    for (const desktop::FontSubstitute& substitute : desktop::FontSubstitutes()) {
        const QString family = desktop::FontFamily(substitute.Name);
        const std::string folder = desktop::FontFolder() + "/";
        EXPECT_TRUE(desktop::DrawnFromFile(family, false, folder + substitute.RegularFile))
            << substitute.Family;
        EXPECT_TRUE(desktop::DrawnFromFile(family, true, folder + substitute.BoldFile))
            << substitute.Family << " bold";
    }
    // The check tells two files apart: the regular file is not what bold text is drawn from.
    EXPECT_FALSE(desktop::DrawnFromFile("Liberation Mono", true,
                                        desktop::FontFolder() + "/LiberationMono-Regular.ttf"));
}

// Other platforms lay text out with the desktop's metrics as written down in MonoMetrics: they
// must be the desktop's at every size, in both weights, for texts of every length.
TEST(Fonts, TheWrittenDownMetricsAreTheDesktops) {
    desktop::QtText text;
    for (int32_t points = 1; points <= 1000; ++points) {
        const platform::MonoMetrics metrics = platform::MonoMetricsAt(points);
        for (const bool bold : {false, true}) {
            const platform::FontChoice font{"Courier", points, bold, 0};
            ASSERT_EQ(text.TextHeight(font), metrics.Ascent + metrics.Descent) << points;
            for (const size_t letters : {1, 2, 7, 13, 31, 64, 97, 150}) {
                ASSERT_EQ(text.TextWidth(font, std::string(letters, letters % 2 ? 'M' : 'i')),
                          platform::MonoTextWidth(metrics, static_cast<int64_t>(letters)))
                    << points << " points, " << letters << " letters" << (bold ? ", bold" : "");
            }
        }
    }
}

TEST(Fonts, AMissingFamilyStopsTheStartWithItsNameAndPackage) {
    const desktop::FontSubstitute substitutes[] = {
        {"Courier", "Liberation Mono", "fonts-liberation2", "LiberationMono-Regular.ttf",
         "LiberationMono-Bold.ttf"},
        {"Courier", "Keine Solche Schrift", "fonts-keine", "KeineSolche.ttf",
         "KeineSolche-Bold.ttf"},
        {"Arial", "Auch Nicht Da", "fonts-auch-nicht", "AuchNicht.ttf", "AuchNicht-Bold.ttf"},
    };
    try {
        desktop::RequireFonts(substitutes);
        FAIL() << "no error for missing fonts";
    } catch (const platform::RuntimeError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Keine Solche Schrift\" (Debian-Paket fonts-keine)"));
        EXPECT_THAT(error.what(), HasSubstr("\"Auch Nicht Da\" (Debian-Paket fonts-auch-nicht)"));
        EXPECT_THAT(error.what(), ::testing::Not(HasSubstr("Liberation Mono")));
    }
    // The program's own substitutes from a folder without their files: both families named.
    try {
        desktop::RequireFonts(desktop::FontSubstitutes(), "/nicht/vorhanden");
        FAIL() << "no error for a folder without the fonts";
    } catch (const platform::RuntimeError& error) {
        EXPECT_THAT(error.what(),
                    HasSubstr("\"Liberation Mono\" (Debian-Paket fonts-liberation2)"));
        EXPECT_THAT(error.what(),
                    HasSubstr("\"Liberation Sans\" (Debian-Paket fonts-liberation2)"));
    }
}

} // namespace
