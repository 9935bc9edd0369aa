// The ways the program ends: Ctrl+C on the main window, Esc and "Abbruch" in the input dialog,
// closing the main window. Each ends the process at once with status 0 and runs the shut-down
// functions registered with atexit.

#include <cstdio>
#include <cstdlib>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WindowFixture.hpp"

namespace {

using namespace zeit_test;

void ReportShutDown() {
    FensterGraf::ShutDownFensterGraf();
    std::fputs("modules shut down\n", stderr);
}

class EndingTest : public WindowFixture {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        WindowFixture::SetUp();
        ShowAndActivate();
    }
};

TEST_F(EndingTest, CtrlCOnTheMainWindowEndsTheProgram) {
    EXPECT_EXIT(
        {
            std::atexit(ReportShutDown);
            QTest::keyClick(&Window(), Qt::Key_C, Qt::ControlModifier);
            std::fputs("still running\n", stderr);
            std::abort();
        },
        ::testing::ExitedWithCode(0), "modules shut down");
}

TEST_F(EndingTest, CtrlShiftCAndCtrlAltCDoNotEndIt) {
    QTest::keyClick(&Window(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&Window(), Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(&Window(), Qt::Key_C, Qt::ShiftModifier);
    RunEventsFor(20);
    EXPECT_TRUE(Window().isVisible());
}

TEST_F(EndingTest, EscInTheDialogEndsTheProgram) {
    EXPECT_EXIT(
        {
            std::atexit(ReportShutDown);
            AnswerDialog([](Eingabe::TEingabeDialog& d) {
                QTest::keyClicks(d.Edit, "0,5");
                QTest::keyClick(d.Edit, Qt::Key_Escape);
            });
            std::string text = "1";
            GraphCore::AskString("ex =", text);
            std::fputs("the question returned\n", stderr);
            std::abort();
        },
        ::testing::ExitedWithCode(0), "modules shut down");
}

// The repetitions of an Esc held down from before the dialog appeared leave the question open; a
// second press of Esc in the dialog is deliberate and ends the program.
TEST_F(EndingTest, AHeldEscDoesNotEndTheProgramButASecondPressDoes) {
    EXPECT_EXIT(
        {
            std::atexit(ReportShutDown);
            AnswerDialog([](Eingabe::TEingabeDialog& d) {
                // As the X server repeats a key: a release and a press with one timestamp.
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
            GraphCore::AskString("ex =", text);
            std::fputs("the question returned\n", stderr);
            std::abort();
        },
        ::testing::ExitedWithCode(0), "modules shut down");
}

TEST_F(EndingTest, AbbruchEndsTheProgram) {
    EXPECT_EXIT(
        {
            std::atexit(ReportShutDown);
            AnswerDialog(
                [](Eingabe::TEingabeDialog& d) { QTest::mouseClick(d.EscBtn, Qt::LeftButton); });
            char answer = 'n';
            GraphCore::AskChar("Soll die Achsneigung der Erde ge\xe4ndert werden (j/n) ?", answer);
            std::fputs("the question returned\n", stderr);
            std::abort();
        },
        ::testing::ExitedWithCode(0), "modules shut down");
}

TEST_F(EndingTest, ClosingTheMainWindowEndsTheProgram) {
    EXPECT_EXIT(
        {
            std::atexit(ReportShutDown);
            Window().close();
            std::fputs("still running\n", stderr);
            std::abort();
        },
        ::testing::ExitedWithCode(0), "modules shut down");
}

} // namespace
