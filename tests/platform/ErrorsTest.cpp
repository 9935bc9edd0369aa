// The German message of an error is made where it is shown: the astronomy's errors carry no text
// for the user, every other error its own.

#include <gtest/gtest.h>

#include "astro/MathGuards.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace {

TEST(MessageOf, NamesTheAstronomysErrorInGerman) {
    try {
        MathGuards::GuardedArcSin(2.0L);
        FAIL() << "no error for an arcsine beyond 1";
    } catch (const std::exception& error) {
        EXPECT_EQ(platform::MessageOf(error), text::Cp1252("Ungültige Gleitkommaoperation"));
    }
}

TEST(MessageOf, KeepsTheTextOfEveryOtherError) {
    const std::string name = text::Cp1252("Datei „Bild.bmp“ ist schreibgeschützt");
    EXPECT_EQ(platform::MessageOf(platform::InOutError(name)), name);
    EXPECT_EQ(platform::MessageOf(std::runtime_error("ohne Speicher")), "ohne Speicher");
}

} // namespace
