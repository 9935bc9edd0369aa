// The ways the program ends: Ctrl+C on the main window, Esc and "Abbruch" in the input dialog,
// closing the main window. Each ends the process at once with status 0 and runs the shut-down
// functions registered with atexit.

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WindowFixture.hpp"

namespace {

using namespace zeit_test;

// Runs at the process's end: the program ended through std::exit, after the graphics layer's
// shut-down (the program name it had is gone).
void ReportShutDown() {
    if (TestGraphics().GraphState.ProgramName.empty()) {
        std::fputs("modules shut down\n", stderr);
    }
}

class EndingTest : public WindowFixture {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WindowFixture::SetUp();
        ShowAndActivate();
    }
};

// A way to end the program: what the user does, in the death test's child process. Returning
// means the program went on.
struct Ending {
    const char* name;
    void (*act)();
};

void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

const Ending Endings[] = {
    {"CtrlCOnTheMainWindow",
     [] {
         QTest::keyClick(FensterGraf::MainWindow(TestGraphics()), Qt::Key_C, Qt::ControlModifier);
     }},
    {"EscInTheDialog",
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
    {"SecondEscAfterAHeldOneInTheDialog",
     [] {
         AnswerDialog([](Eingabe::TEingabeDialog& d) {
             for (const quint64 ms : {5000, 5033, 5066}) {
                 for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                     QKeyEvent held(type, Qt::Key_Escape, Qt::NoModifier, "\x1b");
                     held.setTimestamp(ms);
                     QCoreApplication::sendEvent(d.Edit, &held);
                 }
             }
             if (!d.isVisible()) {
                 std::fputs("ended by a held Esc\n", stderr);
                 std::abort();
             }
             QTest::keyClick(d.Edit, Qt::Key_Escape);
         });
         std::string text = "1";
         TestGraphics().AskString("ex =", text);
     }},
    {"AbbruchInTheDialog",
     [] {
         AnswerDialog(
             [](Eingabe::TEingabeDialog& d) { QTest::mouseClick(d.EscBtn, Qt::LeftButton); });
         char answer = 'n';
         TestGraphics().AskChar("Soll die Achsneigung der Erde ge\xe4ndert werden (j/n) ?", answer);
     }},
    {"ClosingTheMainWindow", [] { FensterGraf::MainWindow(TestGraphics())->close(); }},
};

class EndsTheProgram : public EndingTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndsTheProgram, AtOnceWithStatus0AfterTheShutDown) {
    EXPECT_EXIT(
        {
            std::atexit(ReportShutDown);
            GetParam().act();
            std::fputs("the program went on\n", stderr);
            std::abort();
        },
        ::testing::ExitedWithCode(0), "modules shut down");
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
