// The controls for pointer and touch, read and operated as a screen reader does (Qt's
// accessibility interface) and with the pointer: their names, values and actions, also while
// faded; a change of a value redraws the run as --bild draws it with that value; the fading;
// the targets' size. The program runs on the 1024 × 768 offscreen screen.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QWindow>

#include "PresentationFixture.hpp"
#include "ProgramProcess.hpp"
#include "app/ControlPanel.hpp"
#include "presentation/Controls.hpp"

namespace {

using namespace zeit_test;
using EotProgram::ControlPanel;

// The accessible object of the main window's tree with the name, or nullptr.
QAccessibleInterface* FindAccessible(QAccessibleInterface* node, const QString& name) {
    if (node == nullptr) {
        return nullptr;
    }
    // A label beside a slider bears its name too.
    if (node->text(QAccessible::Name) == name && node->object() != FensterGraf::MainWindow(TestGraphics()) &&
        node->role() != QAccessible::StaticText) {
        return node;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* found = FindAccessible(node->child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

QAccessibleInterface* Accessible(const char* name) {
    return FindAccessible(QAccessible::queryAccessibleInterface(FensterGraf::MainWindow(TestGraphics())),
                          QString::fromUtf8(name));
}

// A screen reader's action on a control: "press" for a push button, "toggle" for a checkable one.
void DoAction(const char* name, const QString& action) {
    QAccessibleInterface* control = Accessible(name);
    ASSERT_NE(control, nullptr) << name;
    ASSERT_NE(control->actionInterface(), nullptr) << name;
    ASSERT_TRUE(control->actionInterface()->actionNames().contains(action)) << name;
    control->actionInterface()->doAction(action);
}

// Qt's push buttons click a moment after the action, as a click that shows.
void Press(const char* name) {
    DoAction(name, QAccessibleActionInterface::pressAction());
    RunEventsFor(250);
}

void Toggle(const char* name) {
    DoAction(name, QAccessibleActionInterface::toggleAction());
}

// Sets a value control as a screen reader does, in the unit it shows.
void SetAccessibleValue(const char* name, double value) {
    QAccessibleInterface* control = Accessible(name);
    ASSERT_NE(control, nullptr) << name;
    ASSERT_NE(control->valueInterface(), nullptr) << name;
    control->valueInterface()->setCurrentValue(value);
}

QWindow* MainWindowHandle() {
    return FensterGraf::MainWindow(TestGraphics())->windowHandle();
}

// A point of the chart far from the controls in the top right corner.
const QPoint OnTheChart(400, 500);

// Ticks until `steps` more steps are drawn.
void TickSteps(int steps) {
    for (int i = 0; i < steps && !RunFinished(); ++i) {
        const Step before{CurrentCurve(), TheRun().DayIndex};
        while (Step{CurrentCurve(), TheRun().DayIndex} == before && !RunFinished()) {
            Tick();
        }
    }
}

class ControlPanelTest : public PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        panel = new ControlPanel(graphics, TheRun()); // owned by the main window
        graphics.EndProc = [this] { ++endRequests; };
    }

    // The BMP file that --bild writes with `arguments` on this screen's size.
    QByteArray PictureOfCommandLine(const QStringList& arguments) {
        const ProgramRun run =
            RunProgram(QStringList{"--bild", "bild.bmp", "--groesse", "1024x768"} + arguments,
                       QDir::currentPath());
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        QFile file(InFolder("bild.bmp"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QFile::remove(InFolder("bild.bmp"));
        return bytes;
    }

    // The screenshot that "Bild speichern" takes now, as the bytes of its file.
    QByteArray SavedPicture() {
        const int32_t before = TheRun().ShotCounter;
        Press("Bild speichern");
        EXPECT_EQ(TheRun().ShotCounter, before + 1);
        QFile file(InFolder(QString::fromStdString(TheRun().ShotFileName(TheRun().ShotCounter))));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    ControlPanel* panel = nullptr;
    int endRequests = 0;
};

// =============================================================================================
// What a screen reader finds.

struct ButtonCase {
    const char* name;
    bool checkable;
    const char* key; // as the tooltip names it
};

const ButtonCase Buttons[] = {
    {"Pause", true, "Taste p"},           {"Einzelschritt", true, "Taste e"},
    {"Schritt", false, "jede Taste"},     {"Neue Parameter", false, "Taste Esc"},
    {"Bild speichern", false, "Taste s"}, {"Beenden", false, "Strg+C"},
    {"Beamer-Farben", true, "--beamer"},
};

struct ValueCase {
    const char* name;
    double value;
    double lowest;
    double highest;
    const char* shown; // the accessible value as text: the label's
};

const ValueCase Values[] = {
    {"Exzentrizität", 0.017, 0.0, 0.9, "0.017"},
    {"Schiefe der Ekliptik", 23.5, 0.0, 90.0, "23.5°"},
    {"Phasenverschiebung", 0.0, -180.0, 180.0, "0°"},
};

TEST_F(ControlPanelTest, NamesRolesValuesAndKeysAreThereAlsoWhileFaded) {
    StartFirstRun({"n", "n", "n"});
    ASSERT_TRUE(panel->Faded()); // nobody has moved the pointer

    for (const ButtonCase& c : Buttons) {
        QAccessibleInterface* button = Accessible(c.name);
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->role(), QAccessible::Button) << c.name;
        EXPECT_EQ(button->state().checkable, c.checkable) << c.name;
        EXPECT_FALSE(button->state().invisible) << c.name;
        EXPECT_EQ(button->state().disabled, std::string(c.name) == "Schritt") << c.name;
        EXPECT_TRUE(button->text(QAccessible::Description).contains(QString::fromUtf8(c.key)))
            << c.name << ": " << button->text(QAccessible::Description).toStdString();
    }
    for (const ValueCase& c : Values) {
        QAccessibleInterface* control = Accessible(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->role(), QAccessible::Slider) << c.name;
        EXPECT_FALSE(control->state().disabled) << c.name;
        QAccessibleValueInterface* value = control->valueInterface();
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_NEAR(value->currentValue().toDouble(), c.value, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), c.lowest) << c.name;
        EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), c.highest) << c.name;
        EXPECT_EQ(control->text(QAccessible::Value), QString::fromUtf8(c.shown)) << c.name;
    }
    // In the second curve, drawn without eccentricity, the control still shows the legend's.
    TickSteps(150);
    ASSERT_EQ(CurrentCurve(), Curve::ObliquityCurve);
    EXPECT_NEAR(Accessible("Exzentrizität")->valueInterface()->currentValue().toDouble(), 0.017,
                1e-9);
    EXPECT_TRUE(panel->Faded());
    EXPECT_TRUE(errors.empty());
}

// Before the first run and while the questions are asked there is nothing to control.
TEST_F(ControlPanelTest, AreDisabledWhileTheQuestionsAreAsked) {
    const auto allDisabled = [] {
        for (const ButtonCase& c : Buttons) {
            if (QAccessibleInterface* button = Accessible(c.name);
                button == nullptr || !button->state().disabled) {
                return false;
            }
        }
        for (const ValueCase& c : Values) {
            if (QAccessibleInterface* control = Accessible(c.name);
                control == nullptr || !control->state().disabled) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(allDisabled()) << "before the first run";
    bool disabledDuringQuestions = true;
    StartFirstRun({"n", "n", "n"}, [&] {
        disabledDuringQuestions = disabledDuringQuestions && allDisabled();
        return true;
    });
    EXPECT_TRUE(disabledDuringQuestions);
    EXPECT_FALSE(Accessible("Pause")->state().disabled);

    bool disabledAfterEsc = true;
    AnswerWith({"n", "n", "n"}, [&] {
        disabledAfterEsc = disabledAfterEsc && allDisabled();
        return true;
    });
    QTest::keyClick(FensterGraf::MainWindow(graphics), Qt::Key_Escape);
    ASSERT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
    Tick();
    EXPECT_TRUE(answerer->Done());
    EXPECT_TRUE(disabledAfterEsc);
    EXPECT_FALSE(Accessible("Neue Parameter")->state().disabled);
}

// =============================================================================================
// The buttons act at once, also while the run is paused and the controls are faded.

TEST_F(ControlPanelTest, PauseAndSaveKeepThePauseAndThePictureHasNoControls) {
    StartFirstRun({"n", "n", "n"});
    TickSteps(20);
    panel->Appear(); // on the screen over the chart while the picture is saved
    Toggle("Pause");
    EXPECT_TRUE(TheRun().Paused);
    Tick();
    EXPECT_EQ(FensterGraf::MainWindow(graphics)->windowTitle(), "zeitgleichung: Pause");
    EXPECT_TRUE(Accessible("Pause")->state().checked);
    const int32_t day = TheRun().DayIndex;
    const QImage paused = Screen();
    Tick();
    EXPECT_EQ(TheRun().DayIndex, day);

    const QByteArray saved = SavedPicture();
    EXPECT_TRUE(TheRun().Paused) << "saving ends no pause";
    EXPECT_EQ(TheRun().DayIndex, day);
    EXPECT_TRUE(QImage::fromData(saved, "BMP").convertToFormat(QImage::Format_RGB32) ==
                paused.convertToFormat(QImage::Format_RGB32))
        << "the saved picture is not the paused chart alone";

    Toggle("Pause");
    EXPECT_FALSE(TheRun().Paused);
    Tick();
    EXPECT_EQ(TheRun().DayIndex, day + 3);
    EXPECT_EQ(FensterGraf::MainWindow(graphics)->windowTitle(), "zeitgleichung");
    EXPECT_TRUE(errors.empty());
}

TEST_F(ControlPanelTest, SingleStepEndsAPauseAndStepsByButtonOrTapOnTheChart) {
    StartFirstRun({"n", "n", "n"});
    Toggle("Pause");
    Toggle("Einzelschritt");
    EXPECT_FALSE(TheRun().Paused);
    EXPECT_TRUE(TheRun().SingleStep);
    EXPECT_FALSE(Accessible("Schritt")->state().disabled);
    Tick();
    EXPECT_EQ(FensterGraf::MainWindow(graphics)->windowTitle(), "zeitgleichung: Einzelschritt");
    int32_t day = TheRun().DayIndex;
    Tick();
    EXPECT_EQ(TheRun().DayIndex, day) << "single-step mode waits";

    Press("Schritt");
    EXPECT_EQ(TheRun().DayIndex, day + 3);
    day += 3;
    ASSERT_TRUE(panel->Faded());
    QTest::mouseClick(MainWindowHandle(), Qt::LeftButton, Qt::NoModifier, OnTheChart);
    EXPECT_EQ(TheRun().DayIndex, day + 3) << "a tap on the chart";
    day += 3;
    // A tap on the shown controls is theirs, not the chart's.
    panel->Appear();
    RunEventsFor(ControlPanel::ArmMs + 100);
    QTest::mouseClick(MainWindowHandle(), Qt::LeftButton, Qt::NoModifier,
                      panel->geometry().topLeft() + QPoint(2, 2));
    EXPECT_EQ(TheRun().DayIndex, day);

    Toggle("Einzelschritt");
    EXPECT_FALSE(TheRun().SingleStep);
    EXPECT_TRUE(Accessible("Schritt")->state().disabled);
    Tick();
    EXPECT_EQ(TheRun().DayIndex, day + 3);
    QTest::mouseClick(MainWindowHandle(), Qt::LeftButton, Qt::NoModifier, OnTheChart);
    EXPECT_EQ(TheRun().DayIndex, day + 3) << "outside single-step mode a tap makes no step";
    EXPECT_TRUE(errors.empty());
}

TEST_F(ControlPanelTest, NewParametersEndsAPauseAndAsksWithTheNextTick) {
    StartFirstRun({"n", "n", "n"});
    TickSteps(10);
    Toggle("Pause");
    Press("Neue Parameter");
    EXPECT_FALSE(TheRun().Paused);
    EXPECT_TRUE(Accessible("Pause")->state().disabled);
    AnswerWith({"n", "j", "10", "n"});
    Tick();
    EXPECT_TRUE(answerer->Done());
    EXPECT_EQ(answerer->prompts.size(), 4u);
    EXPECT_EQ(TheRun().DayIndex, 3) << "the new run has drawn its first step";

    Press("Beenden");
    EXPECT_EQ(endRequests, 1);
    EXPECT_TRUE(errors.empty());
}

// The projector's colours, switched at the end of a run, give the picture of a run drawn in them
// from its start; switched off, the picture is as before.
TEST_F(ControlPanelTest, ProjectorColoursRedrawTheRunAsBeamerDrawsIt) {
    StartFirstRun({"n", "n", "n"});
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    const QImage before = Screen();
    Toggle("Beamer-Farben");
    EXPECT_TRUE(graphics.ProjectorColours);
    EXPECT_TRUE(Accessible("Beamer-Farben")->state().checked);
    EXPECT_EQ(SavedPicture(), PictureOfCommandLine({"--beamer"}));
    Toggle("Beamer-Farben");
    EXPECT_TRUE(Screen() == before);
    EXPECT_TRUE(errors.empty());
}

// =============================================================================================
// Live "what if": a value control redraws the run at once, as if the value had been typed.

struct WhatIfCase {
    const char* name;
    const char* control;
    double value;                 // set as a screen reader sets it, in the unit shown
    QStringList arguments;        // --bild with the same value
    int stepsBefore;              // steps of the run before the change; -1: at its end
    bool paused;                  // the change comes while the run is paused
    std::vector<QString> offered; // what the next questions offer, one showing each
};

void PrintTo(const WhatIfCase& c, std::ostream* out) {
    *out << c.name;
}

const WhatIfCase WhatIfCases[] = {
    {"EccentricityOfAFinishedRun",
     "Exzentrizität",
     0.1,
     {"--exzentrizitaet", "0,1"},
     -1,
     false,
     {"j", "0.1", "n", "n"}},
    {"ObliquityInTheCombinedCurve",
     "Schiefe der Ekliptik",
     80.0,
     {"--schiefe", "80"},
     270,
     false,
     {"n", "j", "80", "n"}},
    {"PhaseWhilePaused",
     "Phasenverschiebung",
     -30.0,
     {"--phase", "-30"},
     90,
     true,
     {"n", "n", "j", "-30"}},
};

class WhatIfTest : public ControlPanelTest, public ::testing::WithParamInterface<WhatIfCase> {};

TEST_P(WhatIfTest, TheRunIsRedrawnAtOnceAndEndsAsBildDrawsIt) {
    const WhatIfCase& c = GetParam();
    StartFirstRun({"n", "n", "n"});
    if (c.stepsBefore < 0) {
        TickToEnd();
    } else {
        TickSteps(c.stepsBefore);
    }
    if (c.paused) {
        Toggle("Pause");
    }
    const Step before{CurrentCurve(), TheRun().DayIndex};
    const QImage old = Screen();
    SetAccessibleValue(c.control, c.value);
    EXPECT_TRUE((Step{CurrentCurve(), TheRun().DayIndex} == before)) << "the same curve and day";
    EXPECT_FALSE(Screen() == old) << "nothing was drawn again";
    EXPECT_NEAR(Accessible(c.control)->valueInterface()->currentValue().toDouble(), c.value, 1e-9);
    EXPECT_EQ(TheRun().Paused, c.paused);
    if (c.paused) {
        Toggle("Pause");
    }
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    panel->Appear();
    EXPECT_EQ(SavedPicture(), PictureOfCommandLine(c.arguments)) << "not the picture of --bild";

    // The value is the run's parameter as if typed: the next questions start from it.
    AnswerWith(c.offered);
    QTest::keyClick(FensterGraf::MainWindow(graphics), Qt::Key_Escape);
    ASSERT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
    Tick();
    EXPECT_EQ(answerer->shown, c.offered);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WhatIfTest, ::testing::ValuesIn(WhatIfCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text a value control gives is read as a typed answer; what does not read, or lies outside
// what the value can be, changes nothing.
TEST_F(ControlPanelTest, ValuesReadAsTypedAnswersWithinTheirRanges) {
    using EotProgram::RunValue;
    EotProgram::Controls controls(TheRun());
    EXPECT_FALSE(controls.SetValue(RunValue::Eccentricity, "0.1")) << "no run shown yet";
    StartFirstRun({"n", "n", "n"});
    const struct {
        RunValue value;
        const char* text;
        bool taken;
    } cases[] = {
        {RunValue::Eccentricity, " 0,25 ", true}, {RunValue::Eccentricity, "0.99", true},
        {RunValue::Eccentricity, "1", false},     {RunValue::Eccentricity, "-0.01", false},
        {RunValue::Eccentricity, "0,1x", false},  {RunValue::Obliquity, "90", true},
        {RunValue::Obliquity, "90.5", false},     {RunValue::Obliquity, "", false},
        {RunValue::Phase, "-180", true},          {RunValue::Phase, "180,5", false},
        {RunValue::Phase, "1e4000", false},
    };
    for (const auto& c : cases) {
        const EotProgram::ControlState before = controls.State();
        EXPECT_EQ(controls.SetValue(c.value, c.text), c.taken) << c.text;
        if (!c.taken) {
            EXPECT_TRUE(controls.State() == before) << c.text;
        }
    }
    EXPECT_EQ(TheRun().EccentricityText, "0.99");
    EXPECT_NEAR(static_cast<double>(controls.State().PhaseDeg), -180.0, 1e-12);

    const struct {
        RunValue value;
        Real number;
        const char* text;
    } texts[] = {
        {RunValue::Eccentricity, 0.016708L, "0.017"},
        {RunValue::Eccentricity, 0.1L, "0.1"},
        {RunValue::Eccentricity, 0.0L, "0"},
        {RunValue::Obliquity, 23.44L, "23.4"},
        {RunValue::Obliquity, 90.0L, "90"},
        {RunValue::Phase, -0.4L, "0"},
        {RunValue::Phase, -30.0L, "-30"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(EotProgram::ValueText(EotProgram::ControlOf(t.value), t.number), t.text);
    }
}

// =============================================================================================
// Appearing and fading.

TEST_F(ControlPanelTest, AppearOnRealMotionOrATapAndFadeAtRest) {
    StartFirstRun({"n", "n", "n"});
    ASSERT_TRUE(panel->Faded());
    QWindow* window = MainWindowHandle();
    const QPushButton* pause = panel->findChildren<QPushButton*>().constFirst();
    ASSERT_EQ(pause->accessibleName(), "Pause");
    const QPoint pauseAt = pause->mapTo(FensterGraf::MainWindow(graphics), pause->rect().center());

    // A window closing under a resting pointer repeats its position: no motion.
    QTest::mouseMove(window, OnTheChart);
    RunEventsFor(ControlPanel::RestMs + ControlPanel::FadeMs + 300);
    ASSERT_TRUE(panel->Faded());
    QTest::mouseMove(window, OnTheChart);
    EXPECT_TRUE(panel->Faded()) << "appeared without motion";

    // Faded, a tap where a control would be only brings them back (its motion as well, as a
    // touch screen moves the pointer to the tap); a tap a moment later is the control's.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pauseAt);
    EXPECT_FALSE(panel->Faded());
    EXPECT_FALSE(TheRun().Paused) << "a faded control acted";
    RunEventsFor(ControlPanel::ArmMs + 100);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, pauseAt);
    EXPECT_TRUE(TheRun().Paused);

    // At rest they fade after about three seconds; a real move brings them back.
    RunEventsFor(ControlPanel::RestMs - 500);
    EXPECT_FALSE(panel->Faded());
    EXPECT_TRUE(
        RunEventsUntil([this] { return panel->Faded(); }, 500 + ControlPanel::FadeMs + 500));
    QTest::mouseMove(window, OnTheChart + QPoint(5, 0));
    EXPECT_FALSE(panel->Faded());
    EXPECT_TRUE(errors.empty());
}

// Every target is at least 9 mm: on a screen of 96 logical dots per inch at least 35 pixels, more
// where the physical pixels are smaller.
TEST_F(ControlPanelTest, TargetsAreAtLeastNineMillimetres) {
    const int target = ControlPanel::TargetPixels(FensterGraf::MainWindow(graphics)->screen());
    EXPECT_GE(target, 35);
    StartFirstRun({"n", "n", "n"});
    const QList<QWidget*> targets = panel->findChildren<QWidget*>();
    int checked = 0;
    for (const QWidget* widget : targets) {
        if (qobject_cast<const QPushButton*>(widget) || qobject_cast<const QSlider*>(widget)) {
            EXPECT_GE(widget->height(), target) << widget->accessibleName().toStdString();
            EXPECT_GE(widget->width(), target) << widget->accessibleName().toStdString();
            ++checked;
        }
    }
    EXPECT_EQ(checked, 10); // seven buttons and three sliders
    EXPECT_TRUE(FensterGraf::MainWindow(graphics)->rect().contains(panel->geometry()));
}

} // namespace
