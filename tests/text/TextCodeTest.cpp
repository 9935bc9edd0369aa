// Windows-1252 text inside the system and its crossing to Qt's UTF-16.

#include <gtest/gtest.h>

#include <string>

#include "text/TextCode.hpp"

using platform::Cp1252;
using platform::FromCp1252;
using platform::ToCp1252;

TEST(TextCode, EveryByteSurvivesTheWayToQtAndBack) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(TextCode, BytesMeanTheirWindows1252Characters) {
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {'A', u'A'},       {0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x93, u'\u201C'},
        {0x96, u'\u2013'}, {0x9F, u'\u0178'}, {0x81, u'\u0081'}, {0x9D, u'\u009D'},
        {0xA0, u'\u00A0'}, {0xB0, u'\u00B0'}, {0xE4, u'\u00E4'}, {0xFF, u'\u00FF'},
    };
    for (const Case& c : cases) {
        const QString text = FromCp1252(std::string(1, static_cast<char>(c.byte)));
        ASSERT_EQ(text.size(), 1) << int(c.byte);
        EXPECT_EQ(text.at(0).unicode(), c.character) << "byte " << int(c.byte);
    }
}

TEST(TextCode, TheDegreeSignOfTheLegendsIsTheWindows1252One) {
    EXPECT_EQ(static_cast<unsigned char>(platform::DegreeChar), 176);
    EXPECT_EQ(FromCp1252(std::string(1, platform::DegreeChar)), QString::fromUtf8("°"));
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
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u03A9b")), "a?b");     // Greek omega
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\U0001F600y")), "x?y"); // outside the basic plane
    EXPECT_EQ(ToCp1252(QString(QChar(0x0080))), "?"); // a C1 control that 0x80 does not mean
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
        EXPECT_EQ(platform::IsUtf8(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
    }
}

TEST(TextCode, Utf8BecomesWindows1252) {
    EXPECT_EQ(platform::Utf8ToCp1252("Gr\xC3\xBC\xC3\x9F"
                                     "e \xE2\x82\xAC \xE2\x80\x93 \xCE\xA9"),
              "Gr\xFC\xDF"
              "e \x80 \x96 ?");
    EXPECT_EQ(platform::Utf8ToCp1252(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(platform::Utf8ToCp1252("\xEF\xBB\xBFx\xEF\xBB\xBFy"), "xy"); // byte-order marks
}
