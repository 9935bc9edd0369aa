// Windows-1252 text inside the system and its crossing to and from UTF-8.

#include <gtest/gtest.h>

#include <string>

#include "text/TextCode.hpp"

using text::Cp1252;

TEST(TextCode, EveryByteSurvivesTheWayToUtf8AndBack) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    const std::string utf8 = text::Cp1252ToUtf8(all);
    EXPECT_TRUE(text::IsUtf8(utf8));
    EXPECT_EQ(text::Utf8ToCp1252(utf8), all);
}

TEST(TextCode, BytesMeanTheirWindows1252Characters) {
    struct Case {
        unsigned char byte;
        char32_t character;
        const char* utf8;
    };
    const Case cases[] = {
        {'A', U'A', "A"},
        {0x80, U'\u20AC', "€"},
        {0x8A, U'\u0160', "Š"},
        {0x93, U'\u201C', "“"},
        {0x96, U'\u2013', "–"},
        {0x9F, U'\u0178', "Ÿ"},
        {0x81, U'\u0081', "\u0081"},
        {0x9D, U'\u009D', "\u009D"},
        {0xA0, U'\u00A0', "\u00A0"},
        {0xB0, U'\u00B0', "°"},
        {0xE4, U'\u00E4', "ä"},
        {0xFF, U'\u00FF', "ÿ"},
    };
    for (const Case& c : cases) {
        const char byte = static_cast<char>(c.byte);
        EXPECT_EQ(text::CharacterOf(byte), c.character) << "byte " << int(c.byte);
        EXPECT_EQ(text::ByteOf(c.character), byte) << "byte " << int(c.byte);
        EXPECT_EQ(text::Cp1252ToUtf8(std::string(1, byte)), c.utf8) << "byte " << int(c.byte);
    }
}

TEST(TextCode, TheDegreeSignOfTheLegendsIsTheWindows1252One) {
    EXPECT_EQ(static_cast<unsigned char>(text::DegreeChar), 176);
    EXPECT_EQ(text::Cp1252ToUtf8(std::string(1, text::DegreeChar)), "°");
}

TEST(TextCode, Utf8LiteralsBecomeOneBytePerLetter) {
    const std::string word = Cp1252("Exzentrizität");
    EXPECT_EQ(word.size(), 13u);
    EXPECT_EQ(static_cast<unsigned char>(word[11]), 0xE4);
    EXPECT_EQ(Cp1252("Tageslänge 12°, Grüße € „x“"), std::string("Tagesl\xE4nge 12\xB0, Gr\xFC\xDF"
                                                                 "e \x80 \x84x\x93"));
    EXPECT_EQ(Cp1252(""), "");
}

TEST(TextCode, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    EXPECT_EQ(Cp1252("a\u03A9b"), "a?b");     // Greek omega
    EXPECT_EQ(Cp1252("x\U0001F600y"), "x?y"); // outside the basic plane: one, not two
    EXPECT_EQ(Cp1252("\u0080"), "?");         // a C1 control that 0x80 does not mean
    EXPECT_EQ(text::ByteOf(0x110000), '?');
}

TEST(TextCode, OnlyWellFormedUtf8IsTakenForUtf8) {
    struct Case {
        std::string bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"", true},
        {"ASCII \x01\x7F", true},
        {"Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x98\x80",
         true},                              // ü, ß, €, an emoji
        {"\xEF\xBB\xBF", true},              // the byte-order mark
        {"\xED\x9F\xBF \xEE\x80\x80", true}, // U+D7FF, U+E000 around the surrogates
        {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF
        {"Gr\xFC\xDF"
         "e",
         false},                     // Windows-1252
        {"\xC3", false},             // cut short
        {"\xE2\x82", false},         // cut short
        {"\x80", false},             // a continuation byte alone
        {"\xC3\x28", false},         // a missing continuation byte
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x9F\xBF", false},     // overlong
        {"\xF0\x8F\xBF\xBF", false}, // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", false}, // no such lead byte
        {"\xFF", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::IsUtf8(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
    }
}

// A sequence that is no UTF-8 costs one "?" for its first byte, and reading goes on at the next:
// a character right behind it is kept.
TEST(TextCode, MalformedUtf8IsOneQuestionMarkForEachByteThatBeginsNoCharacter) {
    EXPECT_EQ(Cp1252("\xC3\x28"), "?(");                      // a missing continuation byte
    EXPECT_EQ(Cp1252("\xE2\x82\xC3\xA9"), "??\xE9");          // cut short before an "é"
    EXPECT_EQ(Cp1252("\xED\xA0\x80x"), "???x");               // a surrogate
    EXPECT_EQ(Cp1252("\xF0\x9F\x98"), "???");                 // cut short by the end
    EXPECT_EQ(Cp1252("\xE0\x9F\xBF\xE2\x82\xAC"), "???\x80"); // overlong, then "€"
}

TEST(TextCode, Utf8BecomesWindows1252) {
    EXPECT_EQ(text::Utf8ToCp1252("Gr\xC3\xBC\xC3\x9F"
                                 "e \xE2\x82\xAC \xE2\x80\x93 \xCE\xA9"),
              "Gr\xFC\xDF"
              "e \x80 \x96 ?");
    EXPECT_EQ(text::Utf8ToCp1252(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(text::Utf8ToCp1252("\xEF\xBB\xBFx\xEF\xBB\xBFy"), "xy"); // byte-order marks
}
