// Held keys: the repetitions of a key held down (key events with the auto-repeat flag) beside
// single presses, on the main window and in the input dialog.

#include <string>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "WindowFixture.hpp"

namespace {

using namespace zeit_test;

enum class Target { MainWindow, Dialog };

// The press that is checked, 50 ms after the key's first press and release where it has one.
enum class Press {
    New,     // a press of its own
    Flagged, // a repetition that Qt flags (isAutoRepeat)
    Paired,  // a repetition as the X server sends it: a release and a press with one timestamp
};

struct HeldKeyCase {
    const char* name;
    Target target;
    int key;
    const char* text;   // as the platform attaches it
    bool pressedBefore; // the key was pressed and released once before (in the dialog: since it
                        // was shown)
    Press press;
    std::string codes; // main window: what the checked press appends to KeyBuffer
    const char* edit;  // dialog: the answer field afterwards; it offered "1", selected
    bool stillAsking;  // dialog: the question is still open
};

const HeldKeyCase HeldKeyCases[] = {
    // Esc, "p" and "s" count once however long they are held; other keys repeat, so that a
    // held key still steps in single-step mode.
    {"EscPressed", Target::MainWindow, Qt::Key_Escape, "\x1b", false, Press::New, "\x1b", "",
     false},
    {"EscHeld", Target::MainWindow, Qt::Key_Escape, "\x1b", true, Press::Flagged, "", "", false},
    {"EscHeldUnflagged", Target::MainWindow, Qt::Key_Escape, "\x1b", true, Press::Paired, "", "",
     false},
    {"PauseHeld", Target::MainWindow, Qt::Key_P, "p", true, Press::Paired, "", "", false},
    {"ScreenshotHeld", Target::MainWindow, Qt::Key_S, "s", true, Press::Flagged, "", "", false},
    {"ScreenshotPressedAgain", Target::MainWindow, Qt::Key_S, "s", true, Press::New, "s", "",
     false},
    {"UpperCaseSHeld", Target::MainWindow, Qt::Key_S, "S", true, Press::Flagged, "S", "", false},
    {"SingleStepKeyHeld", Target::MainWindow, Qt::Key_E, "e", true, Press::Paired, "e", "", false},
    {"LetterHeld", Target::MainWindow, Qt::Key_X, "x", true, Press::Flagged, "x", "", false},
    {"LeftHeld", Target::MainWindow, Qt::Key_Left, "", true, Press::Paired, "\x0d", "", false},
    // A key held down from before the dialog appeared does not answer it; one pressed in the
    // dialog repeats as usual.
    {"EscHeldFromBefore", Target::Dialog, Qt::Key_Escape, "\x1b", false, Press::Flagged, "", "1",
     true},
    {"EscHeldFromBeforeUnflagged", Target::Dialog, Qt::Key_Escape, "\x1b", false, Press::Paired, "",
     "1", true},
    {"EnterHeldFromBefore", Target::Dialog, Qt::Key_Return, "\r", false, Press::Paired, "", "1",
     true},
    {"LetterHeldFromBefore", Target::Dialog, Qt::Key_A, "a", false, Press::Flagged, "", "1", true},
    {"LetterHeldInTheDialog", Target::Dialog, Qt::Key_A, "a", true, Press::Paired, "", "aa", true},
    {"EnterPressedInTheDialog", Target::Dialog, Qt::Key_Return, "\r", false, Press::New, "", "1",
     false},
};

void Send(QWidget* target, QEvent::Type type, const HeldKeyCase& c, bool autoRepeat,
          quint64 timestamp) {
    QKeyEvent event(type, c.key, Qt::NoModifier, QString::fromUtf8(c.text), autoRepeat);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(target, &event);
}

// The checked press and its release, after a first press and release where the case has one;
// timestamps in milliseconds of the window system.
void PressAndRelease(QWidget* target, const HeldKeyCase& c) {
    if (c.pressedBefore) {
        Send(target, QEvent::KeyPress, c, false, 1000);
        Send(target, QEvent::KeyRelease, c, false, 1010);
    }
    TestGraphics().KeyBuffer.clear();
    switch (c.press) {
    case Press::New:
        Send(target, QEvent::KeyPress, c, false, 1050);
        break;
    case Press::Flagged:
        Send(target, QEvent::KeyPress, c, true, 1050);
        break;
    case Press::Paired:
        Send(target, QEvent::KeyRelease, c, false, 1050);
        Send(target, QEvent::KeyPress, c, false, 1050);
        break;
    }
    Send(target, QEvent::KeyRelease, c, false, 1100);
}

class HeldKeyTest : public WindowFixture, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(HeldKeyTest, IsOnePressWhereARepetitionWouldDoHarm) {
    const HeldKeyCase& c = GetParam();
    if (c.target == Target::MainWindow) {
        PressAndRelease(&Window(), c);
        EXPECT_EQ(graphics.KeyBuffer, c.codes);
        return;
    }
    ShowAndActivate();
    QString edit;
    bool stillAsking = false;
    AnswerDialog([&](Eingabe::TEingabeDialog& d) {
        PressAndRelease(d.Edit, c);
        edit = d.Edit->text();
        stillAsking = d.isVisible();
        if (stillAsking) {
            QTest::keyClick(d.Edit, Qt::Key_Return);
        }
    });
    std::string text = "1";
    graphics.AskString("ex =", text);
    EXPECT_EQ(edit, QString(c.edit));
    EXPECT_EQ(stillAsking, c.stillAsking);
}

INSTANTIATE_TEST_SUITE_P(KeyEvents, HeldKeyTest, ::testing::ValuesIn(HeldKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
