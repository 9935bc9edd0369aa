#pragma once
// The whole program in one test process: started as the executable starts it, in a fresh
// temporary current folder, on the 1024 × 768 offscreen screen. The test drives every tick
// itself through the window's OnTimer; the window's own timer only reaches the program inside a
// test's tick, where its ticks are the nested ticks of an open dialog. Helpers answer the
// questions, count the steps of a run and read texts off the screen.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "Surfaces.hpp"
#include "WindowFixture.hpp"
#include "desktop/Program.hpp"
#include "desktop/TextCode.hpp"
#include "platform/Canvas.hpp"
#include "presentation/EotProgram.hpp"

// Texts of the dialog in test messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace zeit_test {

// Ends the test process with a message when it is not destroyed within its time: a tick that
// hangs fails the run instead of stalling it.
class Watchdog {
public:
    Watchdog(int seconds, std::string what)
        : thread_([this, seconds, what = std::move(what)] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!woken_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) {
                  std::fprintf(stderr, "FAILED: %s did not end within %d s\n", what.c_str(),
                               seconds);
                  std::_Exit(1);
              }
          }) {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread thread_;
};

// What the ticks did.
struct TickWatch {
    bool inTestTick = false;     // a tick of the test is under way
    bool programRunning = false; // TickHandler of the test's tick is under way
    int nested = 0;              // ticks of the window's timer inside the test's tick
    int nestedThatDrew = 0;      // ... that changed a pixel
    int nestedThatTookKeys = 0;  // ... that changed KeyBuffer
};

inline TickWatch& Watch() {
    static TickWatch watch;
    return watch;
}

// The presentation that the fixture's start-up made.
inline std::unique_ptr<EotProgram::Presentation>& PresentationOfTest() {
    static std::unique_ptr<EotProgram::Presentation> presentation;
    return presentation;
}
inline EotProgram::Presentation& TheRun() {
    return *PresentationOfTest();
}

// TickProc of the window. Outside a test's tick the window's own ticks are ignored, so the test
// alone decides how many steps are drawn; inside it they are the nested ticks and run the
// program as the timer would, watched for any drawing or key taken.
inline void ProgramTick() {
    TickWatch& watch = Watch();
    if (!watch.inTestTick) {
        return;
    }
    if (!watch.programRunning) {
        watch.programRunning = true;
        TheRun().TickHandler();
        watch.programRunning = false;
        return;
    }
    ++watch.nested;
    const QImage before = zeit_test::Picture(TestGraphics().GraphState.GraphCanvas->Image());
    const std::string keys = TestGraphics().KeyBuffer;
    TheRun().TickHandler();
    if (zeit_test::Picture(TestGraphics().GraphState.GraphCanvas->Image()) != before) {
        ++watch.nestedThatDrew;
    }
    if (TestGraphics().KeyBuffer != keys) {
        ++watch.nestedThatTookKeys;
    }
}

// One tick of the window's timer (an error abandons it and is reported, among the fixture's
// errors).
inline void Tick() {
    TickWatch& watch = Watch();
    watch.inTestTick = true;
    FensterGraf::MainWindow(TestGraphics())->OnTimer();
    watch.inTestTick = false;
    watch.programRunning = false;
}

// The curve that the next step draws: the run's phase.
using Curve = EotProgram::RunPhase;

inline Curve CurrentCurve() {
    return TheRun().Phase == Curve::Finished ? Curve::DayLengthCurve : TheRun().Phase;
}

inline bool RunFinished() {
    return TheRun().RunFinished();
}

// One step of a run: its curve and day.
struct Step {
    Curve curve;
    int32_t day;
    bool operator==(const Step&) const = default;
};

// The steps of a whole run: 0, 3, …, 363 for each of the three curves of the equation of time,
// 0, 3, …, 360 for the day length.
inline std::vector<Step> WholeRunSteps() {
    std::vector<Step> steps;
    for (Curve curve : {Curve::EccentricityCurve, Curve::ObliquityCurve, Curve::CombinedCurve}) {
        for (int32_t day = 0; day <= 363; day += 3) {
            steps.push_back({curve, day});
        }
    }
    for (int32_t day = 0; day <= 360; day += 3) {
        steps.push_back({Curve::DayLengthCurve, day});
    }
    return steps;
}

inline int CountSteps(const std::vector<Step>& steps, Curve curve) {
    int count = 0;
    for (const Step& step : steps) {
        count += step.curve == curve ? 1 : 0;
    }
    return count;
}

// Ticks until the run is finished (at most `limit` ticks) and gives the step that each tick drew,
// read off the state that selects the next step. A tick that drew no step gives none.
inline std::vector<Step> TickToEnd(int limit = 1000) {
    std::vector<Step> steps;
    for (int i = 0; i < limit && !RunFinished(); ++i) {
        const Step before{CurrentCurve(), TheRun().DayIndex};
        Tick();
        if (!(Step{CurrentCurve(), TheRun().DayIndex} == before)) {
            steps.push_back(before);
        }
        if (i % 64 == 0) {
            QCoreApplication::processEvents(); // repaints, as between the timer's ticks
        }
    }
    return steps;
}

// A predicate that holds once `condition` holds, or after `ms` milliseconds in any case, so that
// a dialog waiting for it is answered either way and the test can report what it saw.
inline std::function<bool()> WithinMs(int ms, std::function<bool()> condition) {
    auto clock = std::make_shared<QElapsedTimer>();
    return [clock, ms, condition = std::move(condition)] {
        if (!clock->isValid()) {
            clock->start();
        }
        return condition() || clock->elapsed() > ms;
    };
}

// The program's font in a size (points) and colour (0x00BBGGRR).
inline platform::FontChoice Courier(int32_t size, bool bold, platform::TColor color = 0x00000000) {
    return platform::FontChoice{"Courier", size, bold, color};
}

// The colours of the default palette that the presentation draws with, as 0x00BBGGRR.
constexpr platform::TColor LightGreen = 0x0024FC24;
constexpr platform::TColor LightBlue = 0x00FC0000;
constexpr platform::TColor LightRed = 0x002828FC;
constexpr platform::TColor LightGray = 0x00C4C4C4;

// The height of the letter "T" in a font, as the layer measures CharHeight.
inline int32_t LineHeight(const platform::FontChoice& font) {
    platform::Canvas scratch(8, 8, 1.0, &zeit_test::Letters());
    scratch.SetFont(font);
    return scratch.TextHeight("T");
}

// Whether `screen` shows `text` (Windows-1252) exactly as the layer draws it with its bottom on
// row `bottom`: left-aligned at column `x` (alignH 0) or centred on it (alignH 1), in the font
// and its colour, on the white text background. The text is drawn on a fresh surface and its cell
// compared pixel for pixel, as far as it lies on the screen and inside `visible` (if given).
inline bool ShowsText(const QImage& screen, int32_t x, int32_t bottom, const std::string& text,
                      const platform::FontChoice& font, int alignH = 0,
                      const QRect& visible = QRect()) {
    platform::Canvas scratch(8, 8, 1.0, &zeit_test::Letters());
    scratch.SetFont(font);
    const int32_t w = scratch.TextWidth(text);
    const int32_t h = scratch.TextHeight(text);
    platform::Canvas fresh(w, h, 1.0, &zeit_test::Letters());
    fresh.SetFont(font); // the font's colour is the text's colour
    fresh.TextOut(0, 0, text);
    const QRect cell(alignH == 1 ? x - w / 2 : x, bottom - h, w, h);
    QRect compared = cell & screen.rect();
    if (visible.isValid()) {
        compared &= visible;
    }
    return !compared.isEmpty() &&
           screen.copy(compared) == zeit_test::Picture(fresh.Image())
                                        .copy(compared.translated(-cell.left(), -cell.top()));
}

// Pixels of exactly the colour (red, green, blue) in the rectangle, edges included.
inline int CountColour(const QImage& image, const QRect& area, int red, int green, int blue) {
    const QRgb wanted = qRgb(red, green, blue);
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            count += (image.pixel(x, y) & 0x00FFFFFF) == (wanted & 0x00FFFFFF) ? 1 : 0;
        }
    }
    return count;
}

inline QImage Screen() {
    return zeit_test::Picture(TestGraphics().GraphState.GraphCanvas->Image());
}

// The program started as the executable starts it, its window shown, in a fresh temporary
// current folder; errors of abandoned events are collected instead of shown.
class PresentationFixture : public WindowFixture {
protected:
    void SetUp() override {
        watchdog_ = std::make_unique<Watchdog>(TimeLimitSeconds(), TestName());
        ASSERT_TRUE(folder_.isValid());
        previousFolder_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder_.path()));
        Watch() = TickWatch{};
        WindowFixture::SetUp();
        desktop::MessagesOf(graphics)->SetErrorReporter([this](const std::string& message) {
            errors.push_back(desktop::FromCp1252(message).toStdString());
        });
    }

    void StartWindows() override {
        PresentationOfTest() = EotProgram::StartProgram(graphics, "/opt/kurs/zeitgleichung");
        graphics.GraphState.TickProc = ProgramTick;
    }

    void TearDown() override {
        answerer.reset();
        WindowFixture::TearDown();
        graphics.GraphState.SetupProc = GraphCore::EmptyProc;
        graphics.IdleProc = nullptr;
        PresentationOfTest().reset();
        QDir::setCurrent(previousFolder_);
        watchdog_.reset();
    }

    virtual int TimeLimitSeconds() const { return 120; }

    static std::string TestName() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "." + info->name();
    }

    // The file in the test's current folder.
    QString InFolder(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // The names in the test's current folder, sorted by their characters.
    QStringList FolderEntries() const {
        QStringList names =
            QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
        names.sort();
        return names;
    }

    // Answers the coming questions with `answers`; `answerer` records what they asked.
    void AnswerWith(
        std::vector<QString> answers, std::function<bool()> ready = [] { return true; }) {
        answerer = std::make_unique<QuestionAnswerer>(std::move(answers), std::move(ready));
    }

    // Holds once `count` nested ticks have come since the showing it is asked for began (or
    // after 3 s, so that the test reports the count it saw instead of hanging).
    static std::function<bool()> AfterNestedTicks(int count) {
        struct Waiting {
            int from = -1;
            QElapsedTimer clock;
        };
        auto waiting = std::make_shared<Waiting>();
        return [waiting, count] {
            if (waiting->from < 0) {
                waiting->from = Watch().nested;
                waiting->clock.start();
            }
            if (Watch().nested - waiting->from >= count || waiting->clock.elapsed() > 3000) {
                waiting->from = -1;
                return true;
            }
            return false;
        };
    }

    // Shows the window, answers the questions and runs the tick that completes the entry and
    // draws the first step.
    void StartFirstRun(
        std::vector<QString> answers, std::function<bool()> ready = [] { return true; }) {
        ShowAndActivate();
        AnswerWith(std::move(answers), std::move(ready));
        Tick();
        ASSERT_TRUE(graphics.SetupDone);
        ASSERT_TRUE(answerer->Done());
    }

    // Esc, taken by the next tick once the window is active again: a new entry answered with
    // `answers` and the first step of the new run.
    void StartNewRun(std::vector<QString> answers) {
        AnswerWith(std::move(answers));
        QTest::keyClick(FensterGraf::MainWindow(graphics), Qt::Key_Escape);
        ASSERT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
        Tick();
        ASSERT_TRUE(answerer->Done());
        ASSERT_FALSE((TheRun().Phase == EotProgram::RunPhase::EntryRequested));
    }

    std::vector<std::string> errors; // messages of the abandoned events, as UTF-8
    std::unique_ptr<QuestionAnswerer> answerer;

private:
    std::unique_ptr<Watchdog> watchdog_;
    QTemporaryDir folder_;
    QString previousFolder_;
};

} // namespace zeit_test
