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

struct HeldKeyCase {
    const char* name;
    Target target;
    int key;
    const char* text;   // as the platform attaches it
    bool pressedBefore; // the key was pressed and released once before (in the dialog: since it
                        // was shown)
    bool autoRepeat;    // the press that is checked is a repetition
    std::string codes;  // main window: what the checked press appends to KeyBuffer
    const char* edit;   // dialog: the answer field afterwards; it offered "1", selected
    bool stillAsking;   // dialog: the question is still open
};

const HeldKeyCase HeldKeyCases[] = {
    // Esc, "p" and "s" count once however long they are held; other keys repeat, so that a
    // held key still steps in single-step mode.
    {"EscPressed", Target::MainWindow, Qt::Key_Escape, "\x1b", false, false, "\x1b", "", false},
    {"EscHeld", Target::MainWindow, Qt::Key_Escape, "\x1b", true, true, "", "", false},
    {"PauseHeld", Target::MainWindow, Qt::Key_P, "p", true, true, "", "", false},
    {"ScreenshotHeld", Target::MainWindow, Qt::Key_S, "s", true, true, "", "", false},
    {"ScreenshotPressed", Target::MainWindow, Qt::Key_S, "s", true, false, "s", "", false},
    {"UpperCaseSHeld", Target::MainWindow, Qt::Key_S, "S", true, true, "S", "", false},
    {"SingleStepKeyHeld", Target::MainWindow, Qt::Key_E, "e", true, true, "e", "", false},
    {"LetterHeld", Target::MainWindow, Qt::Key_X, "x", true, true, "x", "", false},
    {"LeftHeld", Target::MainWindow, Qt::Key_Left, "", true, true, "\x0d", "", false},
    // A key held down from before the dialog appeared does not answer it; one pressed in the
    // dialog repeats as usual.
    {"EscHeldFromBefore", Target::Dialog, Qt::Key_Escape, "\x1b", false, true, "", "1", true},
    {"EnterHeldFromBefore", Target::Dialog, Qt::Key_Return, "\r", false, true, "", "1", true},
    {"LetterHeldFromBefore", Target::Dialog, Qt::Key_A, "a", false, true, "", "1", true},
    {"LetterHeldInTheDialog", Target::Dialog, Qt::Key_A, "a", true, true, "", "aa", true},
    {"EnterPressedInTheDialog", Target::Dialog, Qt::Key_Return, "\r", false, false, "", "1", false},
};

void Send(QWidget* target, QEvent::Type type, const HeldKeyCase& c, bool autoRepeat) {
    QKeyEvent event(type, c.key, Qt::NoModifier, QString::fromUtf8(c.text), autoRepeat);
    QCoreApplication::sendEvent(target, &event);
}

// The checked press and its release, after a first press and release where the case has one.
void PressAndRelease(QWidget* target, const HeldKeyCase& c) {
    if (c.pressedBefore) {
        Send(target, QEvent::KeyPress, c, false);
        Send(target, QEvent::KeyRelease, c, false);
    }
    FensterGraf::KeyBuffer.clear();
    Send(target, QEvent::KeyPress, c, c.autoRepeat);
    Send(target, QEvent::KeyRelease, c, c.autoRepeat);
}

class HeldKeyTest : public WindowFixture, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(HeldKeyTest, IsOnePressWhereARepetitionWouldDoHarm) {
    const HeldKeyCase& c = GetParam();
    if (c.target == Target::MainWindow) {
        PressAndRelease(&Window(), c);
        EXPECT_EQ(FensterGraf::KeyBuffer, c.codes);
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
    GraphCore::AskString("ex =", text);
    EXPECT_EQ(edit, QString(c.edit));
    EXPECT_EQ(stillAsking, c.stillAsking);
}

INSTANTIATE_TEST_SUITE_P(KeyEvents, HeldKeyTest, ::testing::ValuesIn(HeldKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
