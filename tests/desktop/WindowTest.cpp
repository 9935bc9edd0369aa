// The main window: its creation, its keys, its caption, its timer and its picture.

#include <string>
#include <vector>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScreen>

#include "Surfaces.hpp"
#include "WindowFixture.hpp"
#include "platform/Errors.hpp"

namespace {

// Whether a slot holds GraphCore::EmptyProc itself.
bool IsEmptyProc(const GraphCore::Procedure& procedure) {
    // target yields the stored callable only when it is exactly a plain function pointer of type
    // void(*)(); an empty slot or a lambda gives nullptr, so such a slot counts as not empty-proc
    // even if it does nothing.
    const auto* target = procedure.target<void (*)()>();
    return target != nullptr && *target == &GraphCore::EmptyProc;
}

using namespace zeit_test;

// ---------------------------------------------------------------------------------------------
// The key table on Qt's key and modifiers.

struct KeyDownCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The code KeyDownCode must return, 0 when the key has no table entry. The rows show the
    // layout: F1..F12 give 1..12, Shift adds 27 (Shift+F1 = 28, Shift+F12 = 39), and the movement
    // keys give 13..22.
    int32_t code;
};

// Short names for the modifier flags, so that each table row fits on one line.
const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;

// The movement keys keep their code under any modifier, such as Up with Ctrl, Shift and Alt, which
// gives 15. A function key gives a code only alone or with Shift; Ctrl, Alt or both together with
// Shift give 0. Keys outside the table, such as F13, Return or a letter, give 0 too.
const KeyDownCase KeyDownCases[] = {
    {"PageUp", Qt::Key_PageUp, None, 19},
    {"PageDownCtrl", Qt::Key_PageDown, Ctrl, 20},
    {"EndAlt", Qt::Key_End, Alt, 18},
    {"Home", Qt::Key_Home, None, 17},
    {"ShiftHome", Qt::Key_Home, Shift, 17},
    {"KeypadHome", Qt::Key_Home, Qt::KeypadModifier, 17},
    {"Left", Qt::Key_Left, None, 13},
    {"UpCtrlShiftAlt", Qt::Key_Up, Ctrl | Shift | Alt, 15},
    {"Right", Qt::Key_Right, None, 14},
    {"Down", Qt::Key_Down, Shift, 16},
    {"Insert", Qt::Key_Insert, None, 21},
    {"Delete", Qt::Key_Delete, Ctrl, 22},
    {"F1", Qt::Key_F1, None, 1},
    {"F7", Qt::Key_F7, None, 7},
    {"F12", Qt::Key_F12, None, 12},
    {"ShiftF1", Qt::Key_F1, Shift, 28},
    {"ShiftF12", Qt::Key_F12, Shift, 39},
    {"CtrlF1", Qt::Key_F1, Ctrl, 0},
    {"AltF1", Qt::Key_F1, Alt, 0},
    {"CtrlShiftF1", Qt::Key_F1, Ctrl | Shift, 0},
    {"ShiftAltF12", Qt::Key_F12, Shift | Alt, 0},
    {"F13", Qt::Key_F13, None, 0},
    {"Return", Qt::Key_Return, None, 0},
    {"LetterE", Qt::Key_E, None, 0},
    {"Escape", Qt::Key_Escape, None, 0},
};

// Needs no window, since KeyDownCode is called on the class with the key and the modifiers alone.
class KeyDownCodeTest : public ::testing::TestWithParam<KeyDownCase> {};

TEST_P(KeyDownCodeTest, GivesTheTableCode) {
    const KeyDownCase& c = GetParam();
    EXPECT_EQ(FensterGraf::KeyDownCode(c.key, c.modifiers), c.code);
}

// Each instance is named after its row, such as
// KeyTable/KeyDownCodeTest.GivesTheTableCode/ShiftF12. The names must stay unique and made of
// letters, digits and underscores for googletest to accept them.
INSTANTIATE_TEST_SUITE_P(KeyTable, KeyDownCodeTest, ::testing::ValuesIn(KeyDownCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Ends only on C with Ctrl as the sole modifier among Shift, Ctrl and Alt; the keypad flag is
// ignored, and adding Shift or Alt turns it into an ordinary key.
TEST(ProgramEndKey, IsCtrlCExactly) {
    EXPECT_TRUE(FensterGraf::IsProgramEndKey(Qt::Key_C, Ctrl));
    EXPECT_TRUE(FensterGraf::IsProgramEndKey(Qt::Key_C, Ctrl | Qt::KeypadModifier));
    EXPECT_FALSE(FensterGraf::IsProgramEndKey(Qt::Key_C, Ctrl | Shift));
    EXPECT_FALSE(FensterGraf::IsProgramEndKey(Qt::Key_C, Ctrl | Alt));
    EXPECT_FALSE(FensterGraf::IsProgramEndKey(Qt::Key_C, None));
    EXPECT_FALSE(FensterGraf::IsProgramEndKey(Qt::Key_C, Shift));
    EXPECT_FALSE(FensterGraf::IsProgramEndKey(Qt::Key_V, Ctrl));
}

// ---------------------------------------------------------------------------------------------
// Key events through the window: the table code and the character, as the program sees them.

struct KeyEventCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The text the event carries. It can be empty for keys that produce no character, and it can
    // disagree with the key, as for Delete.
    const char* text; // UTF-8, as the platform attaches it
    // What KeyBuffer must hold after the single press. It is either the table code as one byte
    // (Left gives 0x0d = 13), the character in Windows-1252 (ä gives 0xe4, € gives 0x80), or
    // nothing.
    std::string codes;
};

// Return and keypad Enter store 0x17 (23) although KeyDownCode gives Return 0. A key with a table
// code stores only that code and drops its text, so Delete stores 0x16 and not 0x7f. Alt alone
// suppresses the text, but Ctrl+Alt (AltGr) keeps it. A text of two characters (´ and e) stores
// nothing, and a character outside the code page stores "?".
const KeyEventCase KeyEventCases[] = {
    {"LetterE", Qt::Key_E, None, "e", "e"},
    {"ShiftC", Qt::Key_C, Shift, "C", "C"},
    {"LetterC", Qt::Key_C, None, "c", "c"},
    {"Escape", Qt::Key_Escape, None, "\x1b", "\x1b"},
    {"EscapeWithoutText", Qt::Key_Escape, None, "", "\x1b"},
    {"Return", Qt::Key_Return, None, "\r", "\x17"},
    {"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier, "\r", "\x17"},
    {"Left", Qt::Key_Left, None, "", "\x0d"},
    {"ShiftHome", Qt::Key_Home, Shift, "", "\x11"},
    {"DeleteGivesNoCharacter", Qt::Key_Delete, None, "\x7f", "\x16"},
    {"F1", Qt::Key_F1, None, "", "\x01"},
    {"ShiftF12", Qt::Key_F12, Shift, "", "\x27"},
    {"CtrlF1", Qt::Key_F1, Ctrl, "", ""},
    {"Backspace", Qt::Key_Backspace, None, "\b", "\b"},
    {"Tab", Qt::Key_Tab, None, "\t", "\t"},
    {"ShiftTab", Qt::Key_Backtab, Shift, "", "\t"},
    {"Umlaut", Qt::Key_Adiaeresis, None, "\xc3\xa4", "\xe4"},
    {"Degree", Qt::Key_degree, Shift, "\xc2\xb0", "\xb0"},
    {"AltGivesNoCharacter", Qt::Key_E, Alt, "e", ""},
    {"AltEnterGivesNoCharacter", Qt::Key_Return, Alt, "\r", ""},
    {"AltEscapeGivesNoCharacter", Qt::Key_Escape, Alt, "\x1b", ""},
    {"CtrlAltEscapeIsAnEsc", Qt::Key_Escape, Ctrl | Alt, "\x1b", "\x1b"},
    {"AltGrGivesItsCharacter", Qt::Key_Q, Ctrl | Alt, "@", "@"},
    {"CtrlShiftCDoesNotEnd", Qt::Key_C, Ctrl | Shift, "\x03", "\x03"},
    {"CtrlAltCDoesNotEnd", Qt::Key_C, Ctrl | Alt, "", ""},
    {"ShiftAlone", Qt::Key_Shift, Shift, "", ""},
    {"Euro", 0x20ac, None, "\xe2\x82\xac", "\x80"},
    {"CharacterOutsideTheCodePage", 0x2192, None, "\xe2\x86\x92", "?"},
    {"ComposedText", Qt::Key_E, None,
     "\xc2\xb4"
     "e",
     ""},
};

// The fixture supplies the window and the shared KeyBuffer, which starts empty for each case.
class KeyEventTest : public WindowFixture, public ::testing::WithParamInterface<KeyEventCase> {};

TEST_P(KeyEventTest, AppendsTheCodesOfTheKey) {
    const KeyEventCase& c = GetParam();
    // The text is attached as a platform would attach it, so the window takes the same path as for
    // a real key press.
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromUtf8(c.text));
    QCoreApplication::sendEvent(&Window(), &event);
    EXPECT_EQ(KeyBuffer, c.codes);
}

INSTANTIATE_TEST_SUITE_P(KeyEvents, KeyEventTest, ::testing::ValuesIn(KeyEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

using KeyBufferTest = WindowFixture;

// 255 'a' fill the buffer. The 'b' and the F1 code that come after them are dropped, not written
// over older codes.
TEST_F(KeyBufferTest, HoldsAtMost255CodesUntilOneIsTaken) {
    for (int i = 0; i < 255; ++i) {
        Window().OnKeyPressed('a');
    }
    Window().OnKeyPressed('b');
    Window().OnKeyDown(Qt::Key_F1, Qt::NoModifier);
    ASSERT_EQ(KeyBuffer.size(), 255u);
    EXPECT_EQ(KeyBuffer.find_first_not_of('a'), std::string::npos);

    // Taking one code frees one place: F2 (code 2) takes it and brings the size back to 255, after
    // which 'c' is dropped again.
    EXPECT_EQ(graphics.NextKey(), 'a');
    Window().OnKeyDown(Qt::Key_F2, Qt::NoModifier);
    Window().OnKeyPressed('c');
    ASSERT_EQ(KeyBuffer.size(), 255u);
    EXPECT_EQ(KeyBuffer.back(), '\x02');
}

// NextKey returns 0 on an empty buffer; KeyWaiting only looks and takes nothing.
TEST_F(KeyBufferTest, NextKeyTakesTheOldestAndGivesZeroWhenEmpty) {
    EXPECT_FALSE(graphics.KeyWaiting());
    EXPECT_EQ(graphics.NextKey(), 0);
    Window().OnKeyPressed('\xe4'); // ä, above 127: read back unsigned
    Window().OnKeyPressed('\r');
    EXPECT_TRUE(graphics.KeyWaiting());
    EXPECT_TRUE(graphics.KeyWaiting()); // asking takes nothing
    // The code is read back as an unsigned byte, so ä comes back as 0xe4 = 228 and not as a
    // negative value.
    EXPECT_EQ(graphics.NextKey(), 0xe4);
    // '\r' passed to OnKeyPressed is stored as 23, the same code that Return gives through a key
    // event.
    EXPECT_EQ(graphics.NextKey(), 23);
    EXPECT_FALSE(graphics.KeyWaiting());
    EXPECT_EQ(graphics.NextKey(), 0);
}

// Start-up must empty the buffer, clear SetupDone, and put EmptyProc back into slots left null, so
// that a later tick never calls through a null slot.
TEST_F(KeyBufferTest, StartUpEmptiesTheBufferAndResetsTheSlots) {
    graphics.AppendKey(5);
    graphics.SetupDone = true;
    GraphState.TickProc = nullptr;
    GraphState.SetupProc = nullptr;
    FensterGraf::StartUpFensterGraf(graphics);
    EXPECT_TRUE(KeyBuffer.empty());
    EXPECT_FALSE(graphics.SetupDone);
    EXPECT_TRUE(IsEmptyProc(GraphState.TickProc));
    EXPECT_TRUE(IsEmptyProc(GraphState.SetupProc));
}

// ---------------------------------------------------------------------------------------------
// Creation and showing.

using MainWindowTest = WindowFixture;

// The 1024×768 screen comes from the test platform's configuration. The cursor starts one
// character cell in from the top-left corner, at (8, 15).
TEST_F(MainWindowTest, CreationTakesScreenCanvasLetterSizeAndCaption) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen, QRect(0, 0, 1024, 768)) << "the configured test screen is not in effect";
    EXPECT_EQ(GraphState.ScreenWidth, 1024);
    EXPECT_EQ(GraphState.ScreenHeight, 768);
    EXPECT_EQ(GraphState.GraphCanvas, &Window().Surface());
    // "T" in Courier 10 pt at 96 dpi, drawn in Liberation Mono.
    EXPECT_EQ(GraphState.CharWidth, 8);
    EXPECT_EQ(GraphState.CharHeight, 15);
    EXPECT_EQ(GraphState.CursorX, GraphState.CharWidth);
    EXPECT_EQ(GraphState.CursorY, GraphState.CharHeight);
    EXPECT_EQ(Window().windowTitle(), QString("zeitgleichung"));
}

// ScreenMaxX and ScreenMaxY are the size minus one: 1024 gives 1023 and 768 gives 767. Canvas
// colours are written 0x00BBGGRR, so 0x00FFFFFF is white.
TEST_F(MainWindowTest, ShownItIsFramelessWhiteCrossHairAndCoversTheScreen) {
    ShowAndActivate();
    EXPECT_TRUE(Window().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(Window().cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(Window().geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(Window().Surface().Width(), 1024);
    EXPECT_EQ(Window().Surface().Height(), 768);
    EXPECT_EQ(graphics.ScreenMaxX(), 1023);
    EXPECT_EQ(graphics.ScreenMaxY(), 767);
    EXPECT_EQ(Window().Surface().Pixel(500, 400), 0x00FFFFFFu);
    EXPECT_TRUE(graphics.MainWindowActive());
}

// What the screen shows of the window: the offscreen platform's copy of what was painted.
QImage OnScreen() {
    // The image is grabbed through the screen by the window id, and it is converted to RGB32 so
    // that pixel() compares directly with qRgb values.
    QWidget& window = *FensterGraf::MainWindow(TestGraphics());
    QPixmap shot = window.screen()->grabWindow(window.winId());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(MainWindowTest, WhatIsDrawnReachesTheScreenAndARepaintShowsItAgain) {
    ShowAndActivate();
    RunEventsFor(50);
    platform::Canvas& surface = Window().Surface();
    surface.BrushState().Color = 0x000000FF; // red
    surface.FillRect(zeit_test::FromQRect(QRect(200, 100, 30, 20)));
    // The filled rectangle reaches the screen only after the event loop has painted, so the test
    // polls. Its 30×20 size at (200, 100) covers x 200..229 and y 100..119.
    ASSERT_TRUE(RunEventsUntil([] { return OnScreen().pixel(210, 110) == qRgb(255, 0, 0); }));
    EXPECT_EQ(OnScreen().pixel(250, 110), qRgb(255, 255, 255));

    // A region that the window system asks to repaint (where a dialog lay) shows the picture.
    Window().repaint(QRect(150, 50, 300, 200));
    // (229, 119) is the last red pixel and (230, 119) is already white: the right edge is
    // exclusive.
    const QImage shown = OnScreen();
    EXPECT_EQ(shown.pixel(200, 100), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(229, 119), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(230, 119), qRgb(255, 255, 255));
}

// Resizing replaces the canvas, and GraphState.GraphCanvas must follow it. The picture is copied
// up to the new size, and pen, brush and font carry over; CharWidth still equals the width of "T"
// in the bold 16-pt font.
TEST_F(MainWindowTest, ResizingKeepsPicturePenBrushAndFont) {
    ShowAndActivate();
    graphics.SetFont("Courier", 16, 1);
    platform::Canvas& before = Window().Surface();
    before.SetPixel(10, 10, 0x00123456);
    before.SetPixel(599, 399, 0x00654321);
    before.SetPixel(700, 500, 0x00ABCDEF);
    before.PenState().Width = 3;
    before.BrushState().Color = 0x0000FF00;

    Window().resize(600, 400);
    platform::Canvas& smaller = Window().Surface();
    EXPECT_EQ(GraphState.GraphCanvas, &smaller);
    EXPECT_EQ(smaller.Width(), 600);
    EXPECT_EQ(smaller.Height(), 400);
    EXPECT_EQ(smaller.Pixel(10, 10), 0x00123456u);
    EXPECT_EQ(smaller.Pixel(599, 399), 0x00654321u);
    EXPECT_EQ(smaller.PenState().Width, 3);
    EXPECT_EQ(smaller.BrushState().Color, 0x0000FF00u);
    EXPECT_EQ(smaller.Font().Size, 16);
    EXPECT_TRUE(smaller.Font().Bold);
    EXPECT_EQ(smaller.TextWidth("T"), GraphState.CharWidth);

    // Growing again keeps (10, 10). (700, 500) lay outside 600×400, was lost, and is white again.
    Window().resize(1024, 768);
    platform::Canvas& larger = Window().Surface();
    EXPECT_EQ(GraphState.GraphCanvas, &larger);
    EXPECT_EQ(larger.Pixel(10, 10), 0x00123456u);
    EXPECT_EQ(larger.Pixel(700, 500), 0x00FFFFFFu); // was cut off by the smaller window
}

// The canvas takes its size from the widget, 800×568, not from the event's 800×600, so ScreenMaxY
// is 567.
TEST_F(MainWindowTest, TheCanvasTakesTheSizeTheWindowHasNotTheOneAResizeEventNames) {
    ShowAndActivate();
    Window().resize(800, 568);
    // As on Wayland below a panel: the event still names the size asked for.
    QResizeEvent stale(QSize(800, 600), QSize(1024, 768));
    QCoreApplication::sendEvent(&Window(), &stale);
    EXPECT_EQ(Window().Surface().Width(), 800);
    EXPECT_EQ(Window().Surface().Height(), 568);
    EXPECT_EQ(graphics.ScreenMaxY(), 567);
}

// ---------------------------------------------------------------------------------------------
// The caption and the timer.

using TimerTest = WindowFixture;

// The caption is "zeitgleichung: " followed by the status text with its leading spaces kept, so
// two spaces become three after the colon. The status text is Windows-1252, so byte \xe4 shows as
// ä. An empty status leaves the bare name.
TEST_F(TimerTest, CaptionIsTheProgramNameWithTheStatusTextAfterAColon) {
    Window().OnTimer();
    EXPECT_EQ(Window().windowTitle(), QString("zeitgleichung"));
    GraphState.StatusText = "  Eingabe der Parameter";
    Window().OnTimer();
    EXPECT_EQ(Window().windowTitle(), QString("zeitgleichung:   Eingabe der Parameter"));
    GraphState.StatusText = "Exzentrizit\xe4t";
    Window().OnTimer();
    EXPECT_EQ(Window().windowTitle(), QString::fromUtf8("zeitgleichung: Exzentrizität"));
    GraphState.StatusText.clear();
    Window().OnTimer();
    EXPECT_EQ(Window().windowTitle(), QString("zeitgleichung"));
}

// Counts the caption changes that reach the window.
class TitleChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange) {
            ++count;
        }
        return false;
    }
};

// Five ticks with an unchanged status give one WindowTitleChange event, not five.
TEST_F(TimerTest, CaptionIsSetOnlyWhenItChanges) {
    TitleChanges changes;
    Window().installEventFilter(&changes);
    GraphState.StatusText = "  Eingabe der Parameter";
    for (int i = 0; i < 5; ++i) {
        Window().OnTimer();
    }
    EXPECT_EQ(changes.count, 1);
    Window().removeEventFilter(&changes);
}

// With the empty procedures a tick leaves the picture, the buffer and SetupDone as they were; the
// caption is the only thing it changes.
TEST_F(TimerTest, ATickWithTheEmptyProceduresOnlyRefreshesTheCaption) {
    ShowAndActivate();
    RunEventsFor(50);
    const QImage picture = zeit_test::Picture(Window().Surface().Image()).copy();
    ASSERT_TRUE(IsEmptyProc(GraphState.TickProc));
    GraphState.StatusText = "  Eingabe der Parameter";
    // Only the timer sets the caption from here on.
    ASSERT_TRUE(RunEventsUntil([this] {
        return Window().windowTitle() == QString("zeitgleichung:   Eingabe der Parameter");
    }));
    RunEventsFor(100);
    EXPECT_TRUE(zeit_test::Picture(Window().Surface().Image()) == picture);
    EXPECT_TRUE(KeyBuffer.empty());
    EXPECT_FALSE(graphics.SetupDone);
}

// A global counter, because the tick slot takes a function without arguments.
int ticks = 0;
void CountTick() {
    ++ticks;
}

// For example, 0.5 s allows 0.5 × 64 = 32 ticks plus 2, so at most 34. At least one tick must come
// at all.
TEST_F(TimerTest, TicksComeAtMost64TimesASecond) {
    ticks = 0;
    GraphState.TickProc = CountTick;
    QElapsedTimer clock;
    clock.start();
    RunEventsFor(500);
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    EXPECT_GE(ticks, 1);
    // The grid of 1/64 s with at most one tick of catching up; a plain 1-ms timer would give
    // several hundred.
    EXPECT_LE(ticks, static_cast<int>(seconds * 64.0) + 2);
}

// Only the first call throws. The test waits for three calls to prove that the ticks go on, and
// expects exactly one report.
int failingTicks = 0;
void FailingTick() {
    ++failingTicks;
    if (failingTicks == 1) {
        throw platform::MathError("Gleitkommadivision durch Null");
    }
}

TEST_F(TimerTest, AnErrorInATickIsReportedAndTheTicksGoOn) {
    std::vector<std::string> reports;
    desktop::MessagesOf(graphics)->SetErrorReporter(
        [&](const std::string& message) { reports.push_back(message); });
    failingTicks = 0;
    GraphState.TickProc = FailingTick;
    ASSERT_TRUE(RunEventsUntil([] { return failingTicks >= 3; }));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Gleitkommadivision durch Null"), std::string::npos);
}

// Two ticks fail (two screenshots that could not be written): the second failure comes while
// the first message is open, inside its event loop, and must not be lost.
int failedShots = 0;
// The first two calls throw, naming zeitgleichung01.bmp and then zeitgleichung02.bmp; every later
// call does nothing.
void TwoFailingShots() {
    if (failedShots < 2) {
        ++failedShots;
        throw platform::InOutError("zeitgleichung0" + std::to_string(failedShots) +
                                   ".bmp: Zugriff verweigert");
    }
}

// Every 5 ms the closer looks for an open message box and notes when it first saw one. It closes
// the box once the text holds a line break, that is once both failures are in it, or after 2 s so
// the test cannot hang. Before closing, it records the text and the box's parent.
TEST_F(TimerTest, AnErrorWhileAMessageIsOpenIsShownTooAndTheWindowIsActiveAgain) {
    ShowAndActivate();
    QString text;
    QWidget* parent = nullptr;
    QElapsedTimer open;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        if (!open.isValid()) {
            open.start();
        }
        // Closed once both failures are listed, or after two seconds.
        if (box->text().contains(QLatin1Char('\n')) || open.elapsed() > 2000) {
            text = box->text();
            parent = box->parentWidget();
            box->accept();
        }
    });
    closer.start();
    failedShots = 0;
    GraphState.TickProc = TwoFailingShots;
    ASSERT_TRUE(RunEventsUntil([&] { return !text.isEmpty(); }, 5000));
    closer.stop();
    // Both failures appear in one box, in the order they occurred, joined by a line break.
    EXPECT_EQ(text, QStringLiteral("zeitgleichung01.bmp: Zugriff verweigert\n"
                                   "zeitgleichung02.bmp: Zugriff verweigert"));
    // The box belongs to the main window, which must be active again once the box is closed.
    EXPECT_EQ(parent, &Window());
    EXPECT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
}

} // namespace
