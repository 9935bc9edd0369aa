// A window that changes its size during a run: the run so far is drawn again at the new size,
// so the picture at the end is that of a run that had the final size from its start. Also while
// the run is paused and while the questions are asked in front of the title page.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "PresentationFixture.hpp"
#include "text/TextCode.hpp"

namespace {

using namespace zeit_test;

// Resizes the main window and waits until its canvas has the new size.
bool ResizeTo(const QSize& size) {
    FensterGraf::MainWindow(TestGraphics())->resize(size);
    return RunEventsUntil([size] {
        const platform::Canvas* canvas = TestGraphics().GraphState.GraphCanvas;
        return canvas != nullptr && canvas->Width() == size.width() &&
               canvas->Height() == size.height();
    });
}

// Ticks until `steps` more steps are drawn.
void TickSteps(int steps) {
    for (int i = 0; i < steps && !RunFinished(); ++i) {
        const Step before{CurrentCurve(), TheRun().DayIndex};
        while (Step{CurrentCurve(), TheRun().DayIndex} == before && !RunFinished()) {
            Tick();
        }
    }
}

struct ResizeCase {
    const char* name;
    std::vector<QString> answers;
    // Sizes the window takes, each after the given number of steps since the previous change.
    std::vector<std::pair<int, QSize>> changes;
    bool paused = false; // each change comes while the run is paused
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.name;
}

const QSize Full(1024, 768);

const ResizeCase ResizeCases[] = {
    // Un-maximised early in the first curve, as a window manager does it.
    {"SmallerInTheFirstCurve", {"n", "n", "n"}, {{40, QSize(720, 540)}}},
    // Smaller during the thick red curve, maximised again in the day-length phase.
    {"SmallerThenFullAgain", {"j", "0,05", "n", "j", "30"}, {{260, QSize(800, 450)}, {150, Full}}},
    // Wider and lower, while the run is paused.
    {"ChangedWhilePaused", {"n", "j", "10", "n"}, {{130, QSize(640, 700)}}, true},
};

class ResizeTest : public PresentationFixture, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, TheFinishedRunEqualsARunAtTheFinalSizeFromItsStart) {
    const ResizeCase& c = GetParam();
    StartFirstRun(c.answers);
    for (const auto& [steps, size] : c.changes) {
        TickSteps(steps);
        const int32_t day = TheRun().DayIndex;
        if (c.paused) {
            QTest::keyClick(FensterGraf::MainWindow(TestGraphics()), 'p');
            Tick();
            ASSERT_TRUE(TheRun().Paused);
        }
        ASSERT_TRUE(ResizeTo(size));
        if (c.paused) {
            // The redraw took no step and left the pause as it was; the next key ends it.
            EXPECT_TRUE(TheRun().Paused);
            QTest::keyClick(FensterGraf::MainWindow(TestGraphics()), 'x');
            Tick();
            EXPECT_FALSE(TheRun().Paused);
        } else {
            EXPECT_EQ(TheRun().DayIndex, day) << "the redraw moved the run on";
        }
    }
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    const QImage resized = Screen();
    EXPECT_EQ(resized.size(), c.changes.back().second);

    // The same answers again, at the size the window now has from the start of the run.
    StartNewRun(c.answers);
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    EXPECT_TRUE(Screen() == resized) << "the picture mixes two sizes";
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizeTest, ::testing::ValuesIn(ResizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ResizeDuringEntryTest : public PresentationFixture {};

// A size change while the questions are asked draws the title page at the new size; the run
// that follows is drawn at that size.
TEST_F(ResizeDuringEntryTest, TheTitlePageIsDrawnAgainAtTheNewSize) {
    QFile file(InFolder("zeitgleichung.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        text::Cp1252("Die Zeitgleichung\r\nSonnenuhr und Uhr\r\nEine Zeile über das Jahr\r\n")
            .c_str());
    file.close();

    const QSize smaller(700, 500);
    QImage titleAfterResize;
    bool resized = false;
    StartFirstRun({"n", "n", "n"}, [&] {
        if (!resized) {
            resized = true;
            FensterGraf::MainWindow(TestGraphics())->resize(smaller);
            return false;
        }
        if (Screen().size() != smaller) {
            return false;
        }
        if (titleAfterResize.isNull()) {
            titleAfterResize = Screen();
        }
        return true;
    });
    ASSERT_FALSE(titleAfterResize.isNull());
    EXPECT_EQ(TestGraphics().ScreenMaxX(), smaller.width() - 1);
    TickToEnd();
    const QImage run = Screen();

    // The title page of an entry that starts at this size, and a run drawn at it from the start.
    QImage titleAtStart;
    AnswerWith({"n", "n", "n"}, [&titleAtStart] {
        if (titleAtStart.isNull()) {
            titleAtStart = Screen();
        }
        return true;
    });
    QTest::keyClick(FensterGraf::MainWindow(TestGraphics()), Qt::Key_Escape);
    ASSERT_TRUE(RunEventsUntil([] { return TestGraphics().MainWindowActive(); }));
    Tick();
    ASSERT_TRUE(answerer->Done());
    EXPECT_TRUE(titleAfterResize == titleAtStart);
    TickToEnd();
    EXPECT_TRUE(Screen() == run);
    EXPECT_TRUE(errors.empty());
}

// A window moved to another screen with another scale mid-run (a projector at 200 % plugged in
// beside a laptop): the run so far is drawn again in the new screen's device pixels. CTest runs
// this on two screens with the scale factors 1 and 2; with one screen there is nothing to do.
class ScreenChangeTest : public PresentationFixture {};

TEST_F(ScreenChangeTest, TheRunIsDrawnAgainInTheDevicePixelsOfTheNewScreen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio()) {
        GTEST_SKIP() << "needs two screens of different scale";
    }
    const std::vector<QString> answers{"n", "j", "15", "n"};
    StartFirstRun(answers);
    TickSteps(100);
    QScreen* other = screens[1];
    FensterGraf::MainWindow(TestGraphics())->windowHandle()->setScreen(other);
    FensterGraf::MainWindow(TestGraphics())->setGeometry(other->availableGeometry());
    const QSize logical = other->availableGeometry().size();
    const double ratio = other->devicePixelRatio();
    ASSERT_TRUE(RunEventsUntil([&] {
        const platform::Canvas* canvas = TestGraphics().GraphState.GraphCanvas;
        return canvas->Ratio() == ratio && canvas->Width() == logical.width() &&
               canvas->Height() == logical.height();
    }));
    TickToEnd();
    const QImage moved = Screen();
    EXPECT_EQ(moved.size(), logical * ratio);

    StartNewRun(answers);
    TickToEnd();
    EXPECT_TRUE(Screen() == moved) << "the picture mixes two screens";
    EXPECT_TRUE(errors.empty());
}

} // namespace
