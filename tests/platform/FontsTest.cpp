// The explicit font substitution: which family stands in for each name, and the start-up check
// that fails when a family is missing instead of letting fontconfig choose another.

#include <gmock/gmock.h>

#include <QFont>
#include <QFontInfo>

#include "platform/Errors.hpp"
#include "platform/Fonts.hpp"

namespace {

using ::testing::HasSubstr;

TEST(Fonts, TheProgramsNamesAreDrawnInTheLiberationFamilies) {
    EXPECT_EQ(platform::FontFamily("Courier"), "Liberation Mono");
    EXPECT_EQ(platform::FontFamily("MS Sans Serif"), "Liberation Sans");
    EXPECT_EQ(platform::FontFamily("Liberation Serif"), "Liberation Serif"); // no substitute
    // Installed, so Qt draws exactly these families; fontconfig alone serves "Courier" with
    // another font.
    for (const char* name : {"Courier", "MS Sans Serif"}) {
        const QFontInfo drawn(QFont(platform::FontFamily(name), 12));
        EXPECT_EQ(drawn.family(), platform::FontFamily(name));
    }
    EXPECT_TRUE(QFontInfo(QFont(platform::FontFamily("Courier"), 12)).fixedPitch());
    EXPECT_NO_THROW(platform::RequireFonts());
}

TEST(Fonts, AMissingFamilyStopsTheStartWithItsNameAndPackage) {
    const platform::FontSubstitute substitutes[] = {
        {"Courier", "Liberation Mono", "fonts-liberation2"},
        {"Courier", "Keine Solche Schrift", "fonts-keine"},
        {"Arial", "Auch Nicht Da", "fonts-auch-nicht"},
    };
    try {
        platform::RequireFonts(substitutes);
        FAIL() << "no error for missing fonts";
    } catch (const platform::RuntimeError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"Keine Solche Schrift\" (Debian-Paket fonts-keine)"));
        EXPECT_THAT(error.what(), HasSubstr("\"Auch Nicht Da\" (Debian-Paket fonts-auch-nicht)"));
        EXPECT_THAT(error.what(), ::testing::Not(HasSubstr("Liberation Mono")));
    }
}

} // namespace
