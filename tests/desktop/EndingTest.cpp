// The ways the program ends: Ctrl+C on the main window, Esc and "Abbruch" in the input dialog,
// closing the main window. Each asks the platform to leave its event loop (EndProc) and no tick
// does anything after it; a question open at that moment raises platform::ProgramEnding, which
// unwinds the tick that asked it. That the program's start-up code then shuts everything down
// and ends with status 0 is seen by the end-to-end tests of the real program.

#include <ostream>
#include <string>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WindowFixture.hpp"
#include "platform/Errors.hpp"

namespace {

using namespace zeit_test;

class EndingTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        ShowAndActivate();
    }
};

// A way to end the program: what the user does, and whether a question is open meanwhile.
struct Ending {
    const char* name;
    bool inQuestion;
    void (*act)();
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

const Ending Endings[] = {
    {"CtrlCOnTheMainWindow", false,
     [] {
         QTest::keyClick(FensterGraf::MainWindow(TestGraphics()), Qt::Key_C, Qt::ControlModifier);
     }},
    {"EscInTheDialog", true,
     [] {
         AnswerDialog([](Eingabe::TEingabeDialog& d) {
             QTest::keyClicks(d.Edit, "0,5");
             QTest::keyClick(d.Edit, Qt::Key_Escape);
         });
         std::string text = "1";
         TestGraphics().AskString("ex =", text);
     }},
    // The repetitions of an Esc held down from before the dialog appeared (as the X server sends
    // them: a release and a press with one timestamp) leave the question open; a second press of
    // Esc in the dialog is deliberate and ends the program.
    {"SecondEscAfterAHeldOneInTheDialog", true,
     [] {
         AnswerDialog([](Eingabe::TEingabeDialog& d) {
             for (const quint64 ms : {5000, 5033, 5066}) {
                 for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                     QKeyEvent held(type, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                     held.setTimestamp(ms);
                     QCoreApplication::sendEvent(d.Edit, &held);
                 }
             }
             EXPECT_TRUE(d.isVisible()) << "ended by a held Esc";
             QTest::keyClick(d.Edit, Qt::Key_Escape);
         });
         std::string text = "1";
         TestGraphics().AskString("ex =", text);
     }},
    {"AbbruchInTheDialog", true,
     [] {
         AnswerDialog(
             [](Eingabe::TEingabeDialog& d) { QTest::mouseClick(d.EscBtn, Qt::LeftButton); });
         char answer = 'n';
         TestGraphics().AskChar("Soll die Achsneigung der Erde ge\xe4ndert werden (j/n) ?", answer);
     }},
    {"ClosingTheMainWindow", false, [] { FensterGraf::MainWindow(TestGraphics())->close(); }},
};

class EndsTheProgram : public EndingTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndsTheProgram, TheEventLoopIsAskedToEndAndTicksStop) {
    int endCalls = 0;
    graphics.EndProc = [&endCalls] { ++endCalls; };
    bool unwound = false;
    try {
        GetParam().act();
    } catch (const platform::ProgramEnding&) {
        unwound = true;
    }
    EXPECT_EQ(unwound, GetParam().inQuestion);
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(graphics.EndRequested);

    int ticks = 0;
    graphics.GraphState.TickProc = [&ticks] { ++ticks; };
    Window().OnTimer();
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(Window().Ticking());
}

INSTANTIATE_TEST_SUITE_P(Ending, EndsTheProgram, ::testing::ValuesIn(Endings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndingTest, CtrlShiftCAndCtrlAltCDoNotEndIt) {
    QTest::keyClick(&Window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&Window(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(&Window(), Qt::Key_C, Qt::ShiftModifier);
    RunEventsFor(20);
    EXPECT_TRUE(Window().isVisible());
}

} // namespace
