// A whole run with numbers typed with a decimal comma. tests/app/locale_test.sh runs it once
// under C.UTF-8 and once under de_DE.UTF-8 and compares the two finished pictures pixel for
// pixel: whatever the locale, the program writes and reads its numbers the same way.

#include <gmock/gmock.h>

#include <QByteArray>

#include "PresentationFixture.hpp"
#include "text/TextCode.hpp"

namespace {

using namespace zeit_test;

constexpr int32_t MaxY = 767;

using LocaleRunTest = PresentationFixture;

TEST_F(LocaleRunTest, TypedValuesWithACommaGiveTheLegendWithPoints) {
    StartFirstRun({"j", "0,05", "j", "23,44", "j", "10"});
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    const QImage finished = Screen();

    const platform::FontChoice font = Courier(12, false);
    const int32_t h = LineHeight(font);
    const int32_t y = (MaxY - 50) - 3 * h;
    EXPECT_TRUE(
        ShowsText(finished, 270, y, text::Cp1252("Exzentrizität der Erdbahn: 0.050"), font));
    EXPECT_TRUE(ShowsText(finished, 270, y + h, "     Schiefe der Ekliptik: 23.4\xb0", font));
    EXPECT_TRUE(ShowsText(finished, 270, y + 2 * h, "       Phasenverschiebung:  10\xb0", font));
    EXPECT_TRUE(errors.empty());

    // The script compares the pictures of its two runs.
    const QByteArray picture = qgetenv("ZEIT_FINISHED_PICTURE");
    if (!picture.isEmpty()) {
        EXPECT_TRUE(finished.save(QString::fromLocal8Bit(picture), "PNG"));
    }
}

} // namespace
