// The title page: which lines of the file are drawn where, in which font, where the text cursor
// ends, and how line ends, the end-of-file byte and unreadable files are handled.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Surfaces.hpp"
#include "chart/ChartAxes.hpp"
#include "chart/TitlePage.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

using namespace GraphCore;

namespace {

constexpr int32_t kWidth = 640;  // pixels
constexpr int32_t kHeight = 480; // pixels
const std::string kVersion = "14. Oktober 2013";

// The height of a font, measured as the layer measures it.
int32_t HeightOf(int32_t size, bool bold) {
    platform::Canvas scratch(8, 8, 1.0, &zeit_test::Letters());
    scratch.SetFont({"Courier", size, bold, 0});
    return scratch.TextHeight("T");
}

class TitlePageTest : public ::testing::Test, protected GraphCore::Graphics {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        StartUpGraphCore("/usr/local/bin/zeitgleichung");
        canvas = std::make_unique<platform::Canvas>(kWidth, kHeight, 1.0, &zeit_test::Letters());
        GraphState.GraphCanvas = canvas.get();
        GraphState.ScreenWidth = kWidth;
        GraphState.ScreenHeight = kHeight;
        LoadDefaultPalette();
        SetFont("Courier", 10, 0);               // the font the program opens with
        SetTextBackground(GraphState.LightGray); // makes every drawn cell visible
        ClearScreen();
        h0 = GraphState.CharHeight;
        h16 = HeightOf(16, true);
        h12 = HeightOf(12, false);
    }

    void TearDown() override {
        GraphState.GraphCanvas = nullptr;
        ShutDownGraphCore();
    }

    std::string Write(const char* name, const std::string& bytes) {
        const std::string path = (dir.path() + "/" + name).toStdString();
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }

    void Show(const std::string& path) {
        TitlePage::ShowTitlePage(graphics, path, "Courier", kVersion, GraphState.Blue);
    }

    // The page as the layout prescribes it, drawn on a surface of its own: the title and the
    // subtitle centred with their bottoms at 2 × H16 and 3 × H16, the version line H12 below,
    // each further line H12 lower at the left edge.
    QImage Expected(const std::vector<std::string>& lines) {
        platform::Canvas expected(kWidth, kHeight, 1.0, &zeit_test::Letters());
        const GraphStateRec saved = GraphState;
        GraphState.GraphCanvas = &expected;
        const int32_t centre = (kWidth - 1) / 2;
        SetFont("Courier", 16, 1);
        SetTextAlign(1, 0);
        if (lines.size() >= 1) {
            DrawTextAt(centre, 2 * h16, lines[0], GraphState.Blue);
        }
        if (lines.size() >= 2) {
            DrawTextAt(centre, 3 * h16, lines[1], GraphState.Blue);
            SetFont("Courier", 12, 0);
            DrawTextAt(centre, 3 * h16 + h12, "(Version: " + kVersion + ")", GraphState.Blue);
            SetTextAlign(0, 0);
            for (size_t k = 2; k < lines.size(); ++k) {
                DrawTextAt(0, 3 * h16 + static_cast<int32_t>(k) * h12, lines[k], GraphState.Blue);
            }
        }
        GraphState = saved;
        return zeit_test::Picture(expected.Image());
    }

    // Where the text cursor stands after a file of n lines.
    int32_t CursorYAfter(int n) const { return n < 2 ? 2 * h0 : 3 * h16 + n * h12; }

    QTemporaryDir dir;
    std::unique_ptr<platform::Canvas> canvas;
    GraphCore::Graphics& graphics = *this;
    int32_t h0 = 0, h16 = 0, h12 = 0; // CharHeight on entry, of 16 pt bold, of 12 pt regular
};

TEST_F(TitlePageTest, AMissingFileDrawsNothingAndChangesNoSetting) {
    const QImage before = zeit_test::Picture(canvas->Image());
    SetTextCursor(7, 9);
    SetTextAlign(2, 2);
    Show((dir.path() + "/fehlt.txt").toStdString());
    Show("");
    EXPECT_EQ(zeit_test::Picture(canvas->Image()), before);
    EXPECT_EQ(GraphState.CursorX, 7);
    EXPECT_EQ(GraphState.CursorY, 9);
    EXPECT_EQ(GraphState.TextAlignH, 2);
    EXPECT_EQ(canvas->Font().Size, 10);
    EXPECT_EQ(GraphState.CharHeight, h0);
}

TEST_F(TitlePageTest, AnEmptyFileOnlyMovesTheCursor) {
    const QImage before = zeit_test::Picture(canvas->Image());
    SetTextAlign(2, 1);
    Show(Write("leer.txt", ""));
    EXPECT_EQ(zeit_test::Picture(canvas->Image()), before);
    EXPECT_EQ(GraphState.CursorX, 0);
    EXPECT_EQ(GraphState.CursorY, 2 * h0);
    EXPECT_EQ(canvas->Font().Size, 10);
    EXPECT_FALSE(canvas->Font().Bold);
    EXPECT_EQ(GraphState.TextAlignH, 2);
    EXPECT_EQ(GraphState.TextAlignV, 1);
}

TEST_F(TitlePageTest, OneLineIsATitleWithoutVersionLine) {
    Show(Write("eins.txt", "Die Zeitgleichung\r\n"));
    EXPECT_EQ(zeit_test::Picture(canvas->Image()), Expected({"Die Zeitgleichung"}));
    EXPECT_EQ(canvas->Font().Size, 16);
    EXPECT_TRUE(canvas->Font().Bold);
    EXPECT_EQ(GraphState.CharHeight, h16);
    EXPECT_EQ(GraphState.TextAlignH, 1);
    EXPECT_EQ(GraphState.TextAlignV, 0);
    EXPECT_EQ(GraphState.CursorX, 0);
    EXPECT_EQ(GraphState.CursorY, 2 * h0);
}

TEST_F(TitlePageTest, TwoLinesAddTheSubtitleAndTheVersionLine) {
    Show(Write("zwei.txt", "Die Zeitgleichung\r\nSonnenuhr und Uhrzeit\r\n"));
    EXPECT_EQ(zeit_test::Picture(canvas->Image()),
              Expected({"Die Zeitgleichung", "Sonnenuhr und Uhrzeit"}));
    EXPECT_EQ(canvas->Font().Size, 12);
    EXPECT_FALSE(canvas->Font().Bold);
    EXPECT_EQ(GraphState.TextAlignH, 0);
    EXPECT_EQ(GraphState.TextAlignV, 0);
    EXPECT_EQ(GraphState.CursorX, 0);
    EXPECT_EQ(GraphState.CursorY, 3 * h16 + h12 + h12); // one line below the version line
}

TEST_F(TitlePageTest, BodyLinesFollowAtTheLeftEdgeOneLineApart) {
    Show(Write("fuenf.txt", "Zeitgleichung\r\nUntertitel\r\nErste Zeile\r\n  einger\xFC"
                            "ckt\r\nDritte Zeile\r\n"));
    EXPECT_EQ(zeit_test::Picture(canvas->Image()),
              Expected({"Zeitgleichung", "Untertitel", "Erste Zeile",
                        "  einger\xFC"
                        "ckt",
                        "Dritte Zeile"}));
    EXPECT_EQ(GraphState.CursorX, 0);
    EXPECT_EQ(GraphState.CursorY, CursorYAfter(5));
    EXPECT_EQ(GraphState.CharHeight, h12);
}

TEST_F(TitlePageTest, LineEndsBlankLinesAndTheEndOfFileByte) {
    Show(Write("regeln.txt", "Titel\r\nUnter\rtitel\n\nK\xF6rper\r\n\x1aNicht mehr\n"));
    EXPECT_EQ(zeit_test::Picture(canvas->Image()),
              Expected({"Titel", "Untertitel", "", "K\xF6rper"}));
    EXPECT_EQ(GraphState.CursorY, CursorYAfter(4));
}

TEST_F(TitlePageTest, TheNumberOfLinesFollowsTheLineRules) {
    struct Case {
        const char* bytes;
        size_t size;
        int lines;
    };
#define CASE(text, n)                                                                              \
    { text, sizeof(text) - 1, n }
    const Case cases[] = {
        CASE("a\nb\nc", 3), // the last line needs no line end
        CASE("a\nb\nc\n", 3),   CASE("a\r\nb\r\nc\r\n", 3),
        CASE("a\nb\n\n", 3),                          // an empty line counts
        CASE("\n\n\n\n", 4),    CASE("a\nb\nc\r", 3), // a CR at the end is dropped
        CASE("a\rb\rc\r\n", 1),                       // lone CRs end no line
        CASE("a\n\rb\n", 2),    CASE("a\r\r\nb\n", 2),
        CASE("a\nb\n\x1a", 2),  CASE("a\nb\x1a\nc\nd", 2), // 26 ends the file
        CASE("\x1a\nb\nc", 0),  CASE("a\0b\nc\nd", 3),     // a zero byte is a character
    };
#undef CASE
    for (const Case& c : cases) {
        SetFont("Courier", 10, 0);
        SetTextCursor(5, 5);
        Show(Write("zeilen.txt", std::string(c.bytes, c.size)));
        EXPECT_EQ(GraphState.CursorY, CursorYAfter(c.lines))
            << "file " << testing::PrintToString(std::string(c.bytes, c.size));
    }
}

TEST_F(TitlePageTest, LongAndManyLinesAreDrawnUnwrappedWithoutLimit) {
    std::string bytes = "Titel\nUntertitel\n" + std::string(200000, 'W') + "\n";
    for (int i = 0; i < 5000; ++i) {
        bytes += "Zeile " + std::to_string(i) + "\r\n";
    }
    Show(Write("lang.txt", bytes));
    EXPECT_EQ(GraphState.CursorY, CursorYAfter(3 + 5000));

    // The long line runs from the left edge off the right edge on its own row.
    const int32_t row = 3 * h16 + 2 * h12 - 1; // the last row of its cell
    EXPECT_NE(canvas->Pixel(0, row), 0x00FFFFFFu);
    EXPECT_NE(canvas->Pixel(kWidth - 1, row), 0x00FFFFFFu);
    EXPECT_EQ(canvas->Pixel(kWidth - 1, row + h12), 0x00FFFFFFu); // "Zeile 0" is short
}

// Only what can show is laid out: a body line is cut where it leaves the screen, and lines below
// the screen are not drawn at all. The page is the one of the whole lines, pixel for pixel.
TEST_F(TitlePageTest, LinesBeyondTheScreenGiveThePageOfTheWholeLines) {
    const std::string wide = "Breite Zeile \u00E4\u00F6\u00FC \u20AC ";
    std::string body;
    while (body.size() < 300000) {
        body += wide;
    }
    std::vector<std::string> lines = {"Titel", "Untertitel", text::Utf8ToCp1252(body)};
    std::string bytes = "Titel\nUntertitel\n" + body + "\n";
    // Enough lines to run far past the bottom edge; the last ones differ in length.
    for (int i = 0; i < 400; ++i) {
        lines.push_back("Zeile " + std::to_string(i) + std::string(static_cast<size_t>(i), 'M'));
        bytes += lines.back() + "\r\n";
    }
    Show(Write("breit.txt", bytes));
    EXPECT_EQ(zeit_test::Picture(canvas->Image()), Expected(lines));
    EXPECT_EQ(GraphState.CursorY, CursorYAfter(static_cast<int>(lines.size())));
}

TEST_F(TitlePageTest, AUtf8FileGivesThePageOfItsWindows1252Twin) {
    // The same text as a Linux editor saves it and as the Windows-1252 file.
    const std::string cp1252 = "Die Zeitgleichung\r\nSonnenuhr \x96 Uhr\r\nDer Unterschied hei\xDF"
                               "t Zeitgleichung; 12\xB0 \x80\r\n";
    const std::vector<std::string> lines = {"Die Zeitgleichung", "Sonnenuhr \x96 Uhr",
                                            "Der Unterschied hei\xDF"
                                            "t Zeitgleichung; 12\xB0 \x80"};
    const std::string utf8 =
        "Die Zeitgleichung\nSonnenuhr \u2013 Uhr\nDer Unterschied hei\u00DFt Zeitgleichung; "
        "12\u00B0 \u20AC\n";
    for (const std::string& bytes : {cp1252, utf8, "\xEF\xBB\xBF" + utf8}) {
        ClearScreen();
        Show(Write("titel.txt", bytes));
        EXPECT_EQ(zeit_test::Picture(canvas->Image()), Expected(lines))
            << testing::PrintToString(bytes);
        EXPECT_EQ(GraphState.CursorY, CursorYAfter(3));
    }
}

TEST_F(TitlePageTest, AFileThatIsNotWholeUtf8IsReadAsWindows1252) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // One line of UTF-8 and one of Windows-1252: the whole file is Windows-1252.
        {"gr\u00FCn\ngr\xFCn\n", {"gr\xC3\xBCn", "gr\xFCn"}},
        // A UTF-8 letter cut by the end of the file.
        {"T\nU\nhei\xC3", {"T", "U", "hei\xC3"}},
        // In UTF-8, characters that Windows-1252 lacks become "?"; byte-order marks vanish.
        {"\xEF\xBB\xBF\u03A9 \U0001F600\na\xEF\xBB\xBF"
         "b\n",
         {"? ?", "ab"}},
    };
    for (const Case& c : cases) {
        ClearScreen();
        Show(Write("titel.txt", c.bytes));
        EXPECT_EQ(zeit_test::Picture(canvas->Image()), Expected(c.lines))
            << testing::PrintToString(c.bytes);
    }
}

// A folder or a pipe of the file's name is no title file: it counts as missing, and nothing is
// drawn, raised or waited for.
TEST_F(TitlePageTest, AFolderOrAPipeOfTheFilesNameCountsAsMissing) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("ordner.txt"));
    const std::string pipe = (dir.path() + "/rohr.txt").toStdString();
    ASSERT_EQ(std::system(("mkfifo '" + pipe + "'").c_str()), 0);
    const QImage before = zeit_test::Picture(canvas->Image());
    const int32_t cursorY = GraphState.CursorY;
    for (const std::string& path : {(dir.path() + "/ordner.txt").toStdString(), pipe}) {
        EXPECT_NO_THROW(Show(path)) << path;
        EXPECT_EQ(zeit_test::Picture(canvas->Image()), before) << path;
        EXPECT_EQ(GraphState.CursorY, cursorY) << path;
    }
}

TEST_F(TitlePageTest, AWindows1252FileNameIsFound) {
    const std::string text = "Gr\xFC\xDF"
                             "e\n";
    {
        QFile file(dir.path() + QString::fromUtf8("/Grüße.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    Show((dir.path() + "/").toStdString() + "Gr\xFC\xDF"
                                            "e.txt");
    EXPECT_EQ(zeit_test::Picture(canvas->Image()), Expected({"Gr\xFC\xDF"
                                                             "e"}));
}

} // namespace
