// Reading the title file: the line rules, the UTF-8 check, and the bytes of a line that are kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chart/TitleFile.hpp"
#include "text/TextCode.hpp"

namespace {

// The bytes of `text`, handed out at most `chunk` at a time: line ends and UTF-8 sequences that
// straddle two reads.
TitleFile::ByteSource SourceOf(const std::string& text, size_t chunk) {
    return [text, chunk, pos = size_t{0}](char* buffer, size_t size) mutable {
        const size_t count = std::min({chunk, size, text.size() - pos});
        std::memcpy(buffer, text.data() + pos, count);
        pos += count;
        return count;
    };
}

struct Split {
    std::vector<std::string> lines;
    std::vector<bool> utf8;
};

Split SplitAll(const std::string& text, size_t chunk, size_t keep) {
    TitleFile::LineSplitter splitter(SourceOf(text, chunk), keep);
    Split split;
    std::string line;
    bool utf8 = false;
    while (splitter.Next(line, &utf8)) {
        split.lines.push_back(line);
        split.utf8.push_back(utf8);
    }
    return split;
}

TEST(LineSplitterTest, FollowsTheLineRulesWhereverTheReadsEnd) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n\r\n", {"a", "b", ""}},
        {"a\rb\r\n", {"ab"}},       // a lone CR is dropped
        {"a\r\r\nb\r", {"a", "b"}}, // so is one before CR LF, and one at the end
        {"\r", {""}},               // a lone CR still begins a line
        {"a\nb\x1a"
         "c\nd\n",
         {"a", "b"}}, // byte 26 ends the file
        {"\x1a"
         "a\n",
         {}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        for (const size_t chunk : {size_t{1}, size_t{2}, size_t{65536}}) {
            EXPECT_EQ(SplitAll(c.text, chunk, 1000).lines, c.lines)
                << testing::PrintToString(c.text) << " in reads of " << chunk;
        }
    }
}

// A line keeps its first `keep` bytes; the rest is read past, so the next line is whole.
TEST(LineSplitterTest, KeepsOnlyTheStartOfALongLine) {
    const std::string text = std::string(1'000'000, 'x') + "\r\nzwei\n" + std::string(10, 'y');
    const Split split = SplitAll(text, 65536, 8);
    EXPECT_EQ(split.lines, (std::vector<std::string>{"xxxxxxxx", "zwei", "yyyyyyyy"}));
    EXPECT_EQ(SplitAll("abc\n", 1, 0).lines, std::vector<std::string>{""});
}

// The check fed byte by byte, also across reads, says what Qt's decoder says of the whole line.
TEST(LineSplitterTest, TellsWellFormedUtf8LikeTheDecoder) {
    const std::string lines[] = {
        "",
        "plain",
        "\xC3\xA4 \xE2\x82\xAC \xF0\x9F\x98\x80", // two, three and four bytes
        "\xEF\xBB\xBF"
        "BOM",
        "\xEF\xBF\xBF",     // U+FFFF, a noncharacter, is well-formed
        "\xF4\x8F\xBF\xBF", // U+10FFFF
        "\xC3",             // cut at the line end
        "\xE2\x82",         // cut
        "\x80",             // a stray continuation byte
        "\xC0\xAF",         // overlong
        "\xE0\x9F\xBF",     // overlong
        "\xF0\x8F\xBF\xBF", // overlong
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xF5\x80\x80\x80",
        "\xFF",
        "\xC3\xA4\xA4",    // one continuation byte too many
        "caf\xE9 au lait", // Windows-1252
    };
    for (const std::string& line : lines) {
        const bool expected = text::IsUtf8(line);
        for (const size_t chunk : {size_t{1}, size_t{65536}}) {
            const Split split = SplitAll(line + "\n", chunk, 2);
            ASSERT_EQ(split.utf8.size(), 1u) << testing::PrintToString(line);
            EXPECT_EQ(split.utf8[0], expected) << testing::PrintToString(line);
        }
    }
    // A sequence that a dropped CR splits is whole in the line.
    EXPECT_EQ(SplitAll("\xC3\r\xA4\n", 1, 10).utf8, std::vector<bool>{true});
    EXPECT_TRUE(TitleFile::IsUtf8File(SourceOf("a\n\xC3\xA4\n", 1)));
    EXPECT_FALSE(TitleFile::IsUtf8File(SourceOf("a\n\xC3\n\xA4\n", 1)));
}

} // namespace
