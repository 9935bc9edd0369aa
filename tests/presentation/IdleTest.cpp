// The window's timer stops while nothing can change (a finished run, a pause, single-step mode
// waiting for its key) and starts again at once for a key or an expose.

#include <gtest/gtest.h>

#include <QTest>

#include "PresentationFixture.hpp"

namespace {

using namespace zeit_test;

bool Idle() {
    return !FensterGraf::MainWindow(TestGraphics())->Ticking();
}

bool BecomesIdle() {
    return RunEventsUntil(Idle, 1000);
}

// The timer keeps ticking for a while: the program has something to do.
bool KeepsTicking() {
    for (int i = 0; i < 10; ++i) {
        RunEventsFor(20);
        if (Idle()) {
            return false;
        }
    }
    return true;
}

using IdleTest = PresentationFixture;

TEST_F(IdleTest, AFinishedRunWaitsWithoutTicksUntilAKeyOrAnExpose) {
    StartFirstRun({"n", "n", "n"});
    EXPECT_TRUE(KeepsTicking()); // the run
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    EXPECT_TRUE(BecomesIdle());

    // A key that gives no command wakes it at once; once it is taken, the wait goes on.
    QTest::keyClick(FensterGraf::MainWindow(graphics), 'x');
    EXPECT_FALSE(Idle());
    Tick();
    EXPECT_TRUE(BecomesIdle());

    // A key that gives no code at all, and an expose.
    QTest::keyClick(FensterGraf::MainWindow(graphics), Qt::Key_Shift);
    EXPECT_FALSE(Idle());
    EXPECT_TRUE(BecomesIdle());
    FensterGraf::MainWindow(graphics)->repaint();
    EXPECT_FALSE(Idle());
    EXPECT_TRUE(BecomesIdle());

    // Esc: a new entry and a new run, which ticks again.
    StartNewRun({"n", "n", "n"});
    EXPECT_TRUE(KeepsTicking());
}

TEST_F(IdleTest, APauseAndSingleStepModeWaitWithoutTicks) {
    StartFirstRun({"n", "n", "n"});
    QTest::keyClick(FensterGraf::MainWindow(graphics), 'p');
    Tick();
    ASSERT_TRUE(TheRun().Paused);
    EXPECT_TRUE(BecomesIdle());
    QTest::keyClick(FensterGraf::MainWindow(graphics), 'x'); // ends the pause
    EXPECT_FALSE(Idle());
    Tick();
    EXPECT_TRUE(KeepsTicking());

    QTest::keyClick(FensterGraf::MainWindow(graphics), 'e');
    Tick();
    ASSERT_TRUE(TheRun().SingleStep);
    EXPECT_TRUE(BecomesIdle());
    QTest::keyClick(FensterGraf::MainWindow(graphics), Qt::Key_Left); // one step
    EXPECT_FALSE(Idle());
    const int32_t day = TheRun().DayIndex;
    Tick();
    EXPECT_EQ(TheRun().DayIndex, day + 3);
    EXPECT_TRUE(BecomesIdle());
}

} // namespace
