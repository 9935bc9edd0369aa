// Windows-1252 text meeting Qt's UTF-16 strings.

#include <gtest/gtest.h>

#include <string>

#include "desktop/TextCode.hpp"

using desktop::FromCp1252;
using desktop::ToCp1252;

TEST(QtTextCode, EveryByteSurvivesTheWayToQtAndBack) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text.at(0x80).unicode(), u'\u20AC');
    EXPECT_EQ(text.at(0x81).unicode(), u'\u0081');
    EXPECT_EQ(text.at(0xE4).unicode(), u'\u00E4');
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(QtTextCode, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach) {
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u03A9b")), "a?b");     // Greek omega
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\U0001F600y")), "x?y"); // a pair of surrogates
    EXPECT_EQ(ToCp1252(QString(QChar(0x0080))), "?"); // a C1 control that 0x80 does not mean
}
