// The input dialog: its design, its layout for each question, the questions for a text, a
// character and a number, and the ticks that go on while it is open.

#include <string>
#include <vector>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "Surfaces.hpp"
#include "WindowFixture.hpp"
#include "astro/ParameterRanges.hpp"
#include "chart/AskReal.hpp"
#include "chart/ChartAxes.hpp"
#include "text/TextCode.hpp"

namespace {

using namespace zeit_test;
using Eingabe::TEingabeDialog;

// ---------------------------------------------------------------------------------------------
// The layout rule on its own.

struct LayoutCase {
    const char* name;
    int32_t promptWidth;
    int32_t textLength;
    int32_t editWidthBefore;
    Eingabe::TDialogLayout expected;
};

const LayoutCase LayoutCases[] = {
    // First question, narrow prompt, one character: Edit passes 45 wide, ends 150.
    {"FirstQuestion", 200, 1, 121, {344, 58, 197, 97, 150, 72, 200}},
    // The same answer length again, Edit entering 150 wide.
    {"SameLengthAgain", 200, 1, 150, {344, 58, 197, 97, 150, 72, 200}},
    {"WidePrompt", 500, 1, 150, {570, 133, 347, 210, 150, 35, 500}},
    {"PromptJustFitting", 274, 1, 150, {344, 58, 197, 97, 150, 35, 274}},
    {"PromptOnePixelWider", 275, 1, 150, {345, 58, 197, 97, 150, 35, 275}},
    {"TwentyCharacters", 100, 20, 150, {440, 90, 261, 70, 300, 170, 100}},
    {"EmptyText", 100, 0, 150, {344, 58, 197, 97, 150, 122, 100}},
    // A wide Edit left by a long answer is narrowed to 3 × n before it counts.
    {"ShortAfterLong", 100, 5, 370, {344, 58, 197, 97, 150, 122, 100}},
    {"LongAfterLong", 100, 30, 520, {590, 140, 361, 70, 450, 245, 100}},
};

// The layout narrowed to the screen: only a layout wider than the limit changes.
TEST(DialogWidthLimit, NarrowsOnlyWhatIsWiderThanTheScreen) {
    const Eingabe::TDialogLayout wide = Eingabe::DialogLayout(100, 152, 150);
    ASSERT_EQ(wide.Width, 2420);
    const Eingabe::TDialogLayout limited = Eingabe::LimitDialogWidth(wide, 1022);
    EXPECT_EQ(limited.Width, 1022);
    EXPECT_EQ(limited.OKLeft, 284);
    EXPECT_EQ(limited.EscLeft, 649);
    EXPECT_EQ(limited.EditWidth, 1002);
    EXPECT_EQ(limited.EditLeft, 10);
    EXPECT_EQ(limited.LabelWidth, 100);
    EXPECT_EQ(limited.LabelLeft, 461);

    const Eingabe::TDialogLayout prompt = Eingabe::DialogLayout(1200, 1, 150);
    const Eingabe::TDialogLayout cut = Eingabe::LimitDialogWidth(prompt, 1024);
    EXPECT_EQ(cut.LabelWidth, 1024);
    EXPECT_EQ(cut.LabelLeft, 0);
    EXPECT_EQ(cut.EditWidth, 150);

    const Eingabe::TDialogLayout fits = Eingabe::DialogLayout(200, 20, 150);
    const Eingabe::TDialogLayout same = Eingabe::LimitDialogWidth(fits, fits.Width);
    EXPECT_EQ(same.Width, fits.Width);
    EXPECT_EQ(same.OKLeft, fits.OKLeft);
    EXPECT_EQ(same.EditWidth, fits.EditWidth);
    EXPECT_EQ(same.LabelLeft, fits.LabelLeft);
}

class DialogLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DialogLayoutTest, WidthsAndPlaces) {
    const LayoutCase& c = GetParam();
    const Eingabe::TDialogLayout got =
        Eingabe::DialogLayout(c.promptWidth, c.textLength, c.editWidthBefore);
    EXPECT_EQ(got.Width, c.expected.Width);
    EXPECT_EQ(got.OKLeft, c.expected.OKLeft);
    EXPECT_EQ(got.EscLeft, c.expected.EscLeft);
    EXPECT_EQ(got.EditLeft, c.expected.EditLeft);
    EXPECT_EQ(got.EditWidth, c.expected.EditWidth);
    EXPECT_EQ(got.LabelLeft, c.expected.LabelLeft);
    EXPECT_EQ(got.LabelWidth, c.expected.LabelWidth);
}

INSTANTIATE_TEST_SUITE_P(Questions, DialogLayoutTest, ::testing::ValuesIn(LayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The dialog as built.

using DialogDesignTest = WindowFixture;

TEST_F(DialogDesignTest, ControlsCaptionFontsAndButtons) {
    TEingabeDialog& d = *Eingabe::Dialog(graphics);
    EXPECT_EQ(d.windowTitle(), QString("Eingabe"));
    EXPECT_EQ(d.height(), 167);
    EXPECT_EQ(d.minimumHeight(), 167);
    EXPECT_EQ(d.maximumHeight(), 167);
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(d.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(d.font().pixelSize(), 11);
    EXPECT_TRUE(d.font().bold());

    EXPECT_EQ(d.Label1->y(), 24);
    // "MS Sans Serif" is drawn in Liberation Sans, whose bold line at 15 pixels is 17 high: the
    // label is as high as that, so the prompt is not cut.
    EXPECT_EQ(QFontInfo(d.Label1->font()).family(), QString("Liberation Sans"));
    EXPECT_EQ(QFontInfo(d.font()).family(), QString("Liberation Sans"));
    EXPECT_EQ(d.Label1->fontMetrics().height(), 17);
    EXPECT_EQ(d.Label1->height(), 17);
    EXPECT_TRUE(d.Label1->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(d.Label1->font().pixelSize(), 15);
    EXPECT_TRUE(d.Label1->font().bold());

    EXPECT_EQ(d.Edit->geometry().top(), 65);
    EXPECT_EQ(d.Edit->height(), 21);
    EXPECT_EQ(d.Edit->width(), 121);
    EXPECT_EQ(d.Edit->font().pixelSize(), 11);

    EXPECT_EQ(d.OKBtn->text(), QString("OK"));
    EXPECT_EQ(d.OKBtn->geometry(), QRect(d.OKBtn->x(), 108, 81, 29));
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_EQ(d.EscBtn->text(), QString("Abbruch"));
    EXPECT_EQ(d.EscBtn->geometry(), QRect(d.EscBtn->x(), 108, 89, 29));
    EXPECT_EQ(d.EscBtn->toolTip(), QString("Abbruch des Programmes"));
    EXPECT_TRUE(d.Label1->toolTip().isEmpty());
    EXPECT_TRUE(d.Edit->toolTip().isEmpty());
    EXPECT_TRUE(d.OKBtn->toolTip().isEmpty());
    EXPECT_TRUE(d.toolTip().isEmpty());

    EXPECT_EQ(d.Edit->nextInFocusChain(), d.OKBtn);
    EXPECT_EQ(d.OKBtn->nextInFocusChain(), d.EscBtn);
}

// Pixels of a label's picture that are not white: the ink of its text, its edges included.
int InkOf(QLabel& label) {
    const QImage image = label.grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += qGray(image.pixel(x, y)) < 255 ? 1 : 0;
        }
    }
    return ink;
}

TEST_F(DialogDesignTest, TheLongestPromptIsNotCut) {
    QLabel& label = *Eingabe::Dialog(graphics)->Label1;
    const QString prompt =
        QString::fromUtf8("Soll die Phasenlage der beiden Einflüsse geändert werden (j/n) ?");
    label.setText(prompt);
    label.resize(label.fontMetrics().horizontalAdvance(prompt) + 10, label.height());
    const int ink = InkOf(label);
    // Three times as high, the label shows all of the text's ink.
    label.resize(label.width(), 3 * label.height());
    EXPECT_GT(InkOf(label), 1000);
    EXPECT_EQ(ink, InkOf(label));
}

struct PictureColours {
    int green = 0, red = 0, black = 0, grey = 0, other = 0;
};

PictureColours CountColours(const QIcon& icon, int size, QIcon::Mode mode) {
    const QImage picture = icon.pixmap(QSize(size, size), 1.0, mode).toImage();
    EXPECT_EQ(picture.size(), QSize(size, size));
    PictureColours colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() < 128) {
                continue;
            }
            const int r = c.red(), g = c.green(), b = c.blue();
            if (g > r + 60 && g > b + 60) {
                ++colours.green;
            } else if (r > g + 60 && r > b + 60) {
                ++colours.red;
            } else if (r < 60 && g < 60 && b < 60) {
                ++colours.black;
            } else if (std::abs(r - g) < 20 && std::abs(g - b) < 20) {
                ++colours.grey;
            } else {
                ++colours.other;
            }
        }
    }
    return colours;
}

TEST_F(DialogDesignTest, ButtonPicturesAndTheirGreyOutlines) {
    TEingabeDialog& d = *Eingabe::Dialog(graphics);
    EXPECT_EQ(d.OKBtn->iconSize(), QSize(18, 18));
    EXPECT_EQ(d.EscBtn->iconSize(), QSize(16, 16));

    const PictureColours check = CountColours(d.OKBtn->icon(), 18, QIcon::Normal);
    EXPECT_GT(check.green, 20);
    EXPECT_EQ(check.red + check.black, 0);
    const PictureColours checkOff = CountColours(d.OKBtn->icon(), 18, QIcon::Disabled);
    EXPECT_EQ(checkOff.green, 0);
    EXPECT_GT(checkOff.grey, 10);

    const PictureColours sign = CountColours(d.EscBtn->icon(), 16, QIcon::Normal);
    EXPECT_GT(sign.red, 20);
    EXPECT_GT(sign.black, 4);
    EXPECT_EQ(sign.green, 0);
    const PictureColours signOff = CountColours(d.EscBtn->icon(), 16, QIcon::Disabled);
    EXPECT_EQ(signOff.red + signOff.black, 0);
    EXPECT_GT(signOff.grey, 10);
}

// ---------------------------------------------------------------------------------------------
// AskString and the layout of the dialog on the screen.

// What the dialog looked like while it was open.
struct Seen {
    QRect dialog;
    QRect label, edit, ok, esc;
    QString labelText, editText, selected;
    bool editFocused = false;
    int promptWidth = 0;
};

Seen Look(const TEingabeDialog& d) {
    Seen s;
    s.dialog = d.frameGeometry();
    s.label = d.Label1->geometry();
    s.edit = d.Edit->geometry();
    s.ok = d.OKBtn->geometry();
    s.esc = d.EscBtn->geometry();
    s.labelText = d.Label1->text();
    s.editText = d.Edit->text();
    s.selected = d.Edit->selectedText();
    s.editFocused = d.Edit->hasFocus();
    s.promptWidth = d.Label1->fontMetrics().horizontalAdvance(d.Label1->text());
    return s;
}

// Answers the next question with `typed` (keys into the selected text) and Enter.
void Answer(const QString& typed, Seen* seen = nullptr) {
    AnswerDialog([typed, seen](TEingabeDialog& d) {
        if (seen != nullptr) {
            *seen = Look(d);
        }
        QTest::keyClicks(d.Edit, typed);
        QTest::keyClick(d.Edit, Qt::Key_Return);
    });
}

class AskStringTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ShowAndActivate();
    }
};

TEST_F(AskStringTest, FirstQuestionStandsCentredOnTheScreen) {
    Seen seen;
    Answer("j", &seen);
    std::string text = "n";
    graphics.AskString("Weiter?", text);
    EXPECT_EQ(text, "j");

    EXPECT_EQ(seen.dialog, QRect((1024 - 344) / 2, (768 - 167) / 2, 344, 167));
    EXPECT_EQ(seen.ok.left(), 58);
    EXPECT_EQ(seen.esc.left(), 197);
    EXPECT_EQ(seen.edit, QRect(97, 65, 150, 21));
    EXPECT_EQ(seen.labelText, QString("Weiter?"));
    EXPECT_EQ(seen.label, QRect((344 - seen.promptWidth) / 2, 24, seen.promptWidth, 17));
    // The text shown is selected, so the first key replaces it.
    EXPECT_EQ(seen.editText, QString("n"));
    EXPECT_EQ(seen.selected, QString("n"));
    EXPECT_TRUE(seen.editFocused);
}

TEST_F(AskStringTest, LaterQuestionsStandCentredOnTheMainWindow) {
    Answer("");
    std::string text = "a";
    graphics.AskString("Erste Frage", text);

    Window().showNormal(); // the platform keeps a maximised window in place
    Window().setGeometry(100, 50, 600, 400);
    ASSERT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
    Seen seen;
    Answer("b", &seen);
    graphics.AskString("Zweite Frage", text);
    EXPECT_EQ(text, "b");
    EXPECT_EQ(seen.dialog, QRect(100 + (600 - 344) / 2, 50 + (400 - 167) / 2, 344, 167));
}

TEST_F(AskStringTest, TwentyCharactersAfterANarrowQuestion) {
    Answer("");
    std::string text = "x";
    graphics.AskString("Frage", text);
    ASSERT_EQ(Eingabe::Dialog(graphics)->Edit->width(), 150);

    Seen seen;
    Answer("kurz", &seen);
    text = "12345678901234567890";
    graphics.AskString("Frage", text);
    EXPECT_EQ(text, "kurz");
    EXPECT_EQ(seen.dialog.width(), 440);
    EXPECT_EQ(seen.ok.left(), 90);
    EXPECT_EQ(seen.esc.left(), 261);
    EXPECT_EQ(seen.edit, QRect(70, 65, 300, 21));
    EXPECT_EQ(seen.dialog.left(), (1024 - 440) / 2);
}

TEST_F(AskStringTest, AWidePromptWidensTheDialog) {
    Seen seen;
    Answer("", &seen);
    std::string text;
    const std::string prompt(40, 'W');
    graphics.AskString(prompt, text);
    ASSERT_GT(seen.promptWidth, 274);
    const int width = seen.promptWidth + 70;
    EXPECT_EQ(seen.dialog.width(), width);
    EXPECT_EQ(seen.label, QRect(35, 24, seen.promptWidth, 17));
    EXPECT_EQ(seen.ok.left(), (width - 170) / 3);
    EXPECT_EQ(seen.esc.left(), 2 * ((width - 170) / 3) + 81);
    // An empty text: Edit 150 wide in the middle.
    EXPECT_EQ(seen.edit, QRect((width - 150) / 2, 65, 150, 21));
    EXPECT_EQ(text, "");
}

// A long value (152 characters) would make the dialog 2420 pixels wide, far beyond the 1024-pixel
// screen. It stays within the screen's available width and Edit scrolls; the next short answer
// lays the dialog out by the rule again.
TEST_F(AskStringTest, ALongValueKeepsTheDialogWithinTheScreen) {
    const QRect available = Window().screen()->availableGeometry();
    Seen seen;
    Answer("", &seen);
    std::string text = "0." + std::string(150, '1');
    graphics.AskString("ex =", text);
    EXPECT_EQ(text, "0." + std::string(150, '1'));
    EXPECT_TRUE(available.contains(seen.dialog)) << seen.dialog.x() << " " << seen.dialog.width();
    EXPECT_EQ(seen.dialog.width(), available.width());
    EXPECT_EQ(seen.dialog.left(), available.left());
    const QRect inside(0, 0, seen.dialog.width(), seen.dialog.height());
    for (const QRect& control : {seen.label, seen.edit, seen.ok, seen.esc}) {
        EXPECT_TRUE(inside.contains(control));
    }
    EXPECT_EQ(seen.editText.size(), 152); // all of it, scrolled in the narrower field
    EXPECT_EQ(seen.ok.left(), (available.width() - 170) / 3);

    Answer("", &seen);
    text = "j";
    graphics.AskString("Weiter?", text);
    EXPECT_EQ(seen.dialog.width(), 344);
    EXPECT_EQ(seen.edit, QRect(97, 65, 150, 21));
}

TEST_F(AskStringTest, GermanTextsCrossTheDialogAsWindows1252) {
    Seen seen;
    Answer(QString::fromUtf8("Schiefe 23,5°"), &seen);
    std::string text = "\xe4";
    graphics.AskString("Exzentrizit\xe4t?", text);
    EXPECT_EQ(seen.labelText, QString::fromUtf8("Exzentrizität?"));
    EXPECT_EQ(seen.editText, QString::fromUtf8("ä"));
    EXPECT_EQ(text, "Schiefe 23,5\xb0");
}

TEST_F(AskStringTest, ClosedByTheWindowSystemItGivesTheTextAsItStands) {
    AnswerDialog([](TEingabeDialog& d) {
        QTest::keyClick(d.Edit, Qt::Key_End);
        QTest::keyClicks(d.Edit, "12");
        d.close();
    });
    std::string text = "0,";
    graphics.AskString("Wert", text);
    EXPECT_EQ(text, "0,12");
    EXPECT_FALSE(Eingabe::Dialog(graphics)->isVisible());
}

TEST_F(AskStringTest, TheMainWindowIsActiveAgainAfterTheDialog) {
    bool activeWhileOpen = true;
    AnswerDialog([&](TEingabeDialog& d) {
        activeWhileOpen = graphics.MainWindowActive();
        QTest::keyClick(d.Edit, Qt::Key_Return);
    });
    std::string text = "n";
    graphics.AskString("Frage", text);
    EXPECT_FALSE(activeWhileOpen);
    EXPECT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
}

// ---------------------------------------------------------------------------------------------
// Ticks while the dialog is open.

int outerTicks = 0;
int nestedTicks = 0;
int nestedTicksThatFoundTheWindowActive = 0;
int depth = 0;
char answer = 'n';

// A tick procedure that guards itself as the program does: it asks only while the main window
// is active, which it is not while the dialog is open.
void AskingTick() {
    if (depth > 0) {
        ++nestedTicks;
        if (TestGraphics().MainWindowActive()) {
            ++nestedTicksThatFoundTheWindowActive;
        }
    }
    if (!TestGraphics().MainWindowActive() || outerTicks > 0) {
        return;
    }
    ++outerTicks;
    ++depth;
    TestGraphics().AskChar("Soll es weitergehen (j/n) ?", answer);
    --depth;
}

TEST_F(AskStringTest, TicksGoOnWhileTheDialogIsOpenAndTheGuardStopsThem) {
    outerTicks = nestedTicks = nestedTicksThatFoundTheWindowActive = depth = 0;
    answer = 'n';
    // The answer waits for five nested ticks, or two seconds should none come.
    QElapsedTimer open;
    open.start();
    AnswerDialog([](TEingabeDialog& d) { QTest::keyClicks(d.Edit, "j\r"); },
                 [&open] { return nestedTicks >= 5 || open.elapsed() > 2000; });
    GraphState.TickProc = AskingTick;
    ASSERT_TRUE(RunEventsUntil([] { return outerTicks == 1 && depth == 0; }));
    EXPECT_EQ(answer, 'j');
    EXPECT_GE(nestedTicks, 5);
    EXPECT_EQ(nestedTicksThatFoundTheWindowActive, 0);
    EXPECT_EQ(outerTicks, 1); // no second question was started by a nested tick
    EXPECT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
}

// ---------------------------------------------------------------------------------------------
// AskChar.

struct CharCase {
    const char* name;
    char before;
    std::function<void(TEingabeDialog&)> typing;
    char after;
};

void TypeBehindAndConfirm(TEingabeDialog& d, const char* keys) {
    QTest::keyClick(d.Edit, Qt::Key_End);
    QTest::keyClicks(d.Edit, keys);
    QTest::keyClick(d.Edit, Qt::Key_Return);
}

const CharCase CharCases[] = {
    {"TypedOverTheSelection", 'n', [](TEingabeDialog& d) { QTest::keyClicks(d.Edit, "j\r"); }, 'j'},
    {"KeptWhenConfirmed", 'j', [](TEingabeDialog& d) { QTest::keyClick(d.Edit, Qt::Key_Return); },
     'j'},
    {"TwoCharactersGiveTheLast", 'n', [](TEingabeDialog& d) { TypeBehindAndConfirm(d, "j"); }, 'j'},
    {"JThenXGivesX", 'j', [](TEingabeDialog& d) { TypeBehindAndConfirm(d, "x"); }, 'x'},
    // The German yes written out is yes, though its last letter is "a".
    {"JaIsYes", 'n', [](TEingabeDialog& d) { QTest::keyClicks(d.Edit, "Ja\r"); }, 'j'},
    {"EmptyAnswerKeepsThePrevious", 'n',
     [](TEingabeDialog& d) {
         QTest::keyClick(d.Edit, Qt::Key_Backspace);
         QTest::keyClick(d.Edit, Qt::Key_Return);
     },
     'n'},
};

class AskCharTest : public AskStringTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(AskCharTest, GivesTheLastCharacterOfTheAnswer) {
    const CharCase& c = GetParam();
    Seen seen;
    AnswerDialog([&seen, &c](TEingabeDialog& d) {
        seen = Look(d);
        c.typing(d);
    });
    char character = c.before;
    graphics.AskChar("Soll die Exzentrizit\xe4t der Erdbahn ge\xe4ndert werden (j/n) ?", character);
    EXPECT_EQ(character, c.after);
    EXPECT_EQ(seen.editText, QString(QChar::fromLatin1(c.before)));
    EXPECT_EQ(seen.selected, seen.editText);
}

INSTANTIATE_TEST_SUITE_P(Answers, AskCharTest, ::testing::ValuesIn(CharCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// AskReal.

class AskRealTest : public AskStringTest {
protected:
    void SetUp() override {
        AskStringTest::SetUp();
        graphics.LoadDefaultPalette();
    }

    // Whether `screen` shows `text` as WriteText draws it with the cursor at (x, y): in the
    // current font, black on the text background.
    static bool ShowsRunningText(const QImage& screen, int32_t x, int32_t y,
                                 const std::string& text) {
        const platform::Canvas& canvas = *TestGraphics().GraphState.GraphCanvas;
        platform::Canvas fresh(canvas.TextWidth(text), canvas.TextHeight(text), 1.0,
                               &zeit_test::Letters());
        platform::FontChoice font = canvas.Font();
        font.Color = TestGraphics().GraphState.ColorTable[TestGraphics().GraphState.Black];
        fresh.SetFont(font);
        fresh.BrushState() = {
            TestGraphics().GraphState.ColorTable[TestGraphics().GraphState.TextBackground],
            platform::BrushStyle::Solid};
        fresh.TextOut(0, 0, text);
        return screen.copy(QRect(x, y, fresh.Width(), fresh.Height())) ==
               zeit_test::Picture(fresh.Image());
    }

    QImage Screen() const { return zeit_test::Picture(GraphState.GraphCanvas->Image()); }
};

TEST_F(AskRealTest, BlanksAroundTheNumberAndADecimalCommaAreAccepted) {
    Answer("  0,0167 ");
    std::string text = "0.016708634";
    Real value = -1.0L;
    const QImage before = Screen();
    NumberInput::AskReal(graphics, "ex =", text, value, ParameterRanges::Parameter::Eccentricity);
    EXPECT_EQ(value, 0.0167L);
    EXPECT_EQ(text, "  0,0167 "); // the answer as typed
    EXPECT_EQ(Screen(), before);  // no hint
}

// Each rejected answer is shown again with a hint at the text cursor (a beep, no bell
// character), which replaces the hint before it; once an answer is taken the page is as it was.
TEST_F(AskRealTest, AsksUntilTheAnswerIsANumberInItsRangeAndTakesItsHintAway) {
    GraphState.CursorX = 40;
    GraphState.CursorY = 300;
    const QImage before = Screen();
    std::vector<QImage> screens; // at each showing of the question
    QuestionAnswerer answerer({"", "-", "1e99999", "a b", "90,5", "-0,01", " 90 "}, [&] {
        screens.push_back(Screen());
        return true;
    });
    std::string text = "23,44";
    Real value = -1.0L;
    NumberInput::AskReal(graphics, "Schiefe in Grad", text, value,
                         ParameterRanges::Parameter::Obliquity);
    EXPECT_EQ(answerer.shown,
              (std::vector<QString>{"23,44", "", "-", "1e99999", "a b", "90,5", "-0,01"}));
    EXPECT_EQ(value, 90.0L);
    EXPECT_EQ(text, " 90 ");
    const std::string hints[] = {
        "Keine Zahl: \"\"  ",
        "Keine Zahl: \"-\"  ",
        "Keine Zahl: \"1e99999\"  ",
        "Keine Zahl: \"a b\"  ",
        "Schiefe nur von 0 bis 90 Grad: \"90,5\"  ",
        "Schiefe nur von 0 bis 90 Grad: \"-0,01\"  ",
    };
    ASSERT_EQ(screens.size(), 7u);
    EXPECT_EQ(screens[0], before);
    for (size_t i = 0; i < std::size(hints); ++i) {
        EXPECT_TRUE(ShowsRunningText(screens[i + 1], 40, 300, hints[i])) << hints[i];
        // Nothing else changed: with the hint's cell taken from the page before, the screen is
        // that page (earlier hints are gone).
        const platform::Canvas& canvas = *GraphState.GraphCanvas;
        const QRect cell(40, 300, canvas.TextWidth(hints[i]), canvas.TextHeight(hints[i]));
        QImage rest = screens[i + 1];
        QPainter(&rest).drawImage(cell.topLeft(), before.copy(cell));
        EXPECT_EQ(rest, before) << hints[i];
    }
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(GraphState.CursorX, 40);
    EXPECT_EQ(GraphState.CursorY, 300);
}

} // namespace
