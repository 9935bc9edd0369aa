// The presentation end to end: the real window, the real input dialog answered by typing, and
// the ticks of the animation, on the 1024 × 768 offscreen screen.

#include <gmock/gmock.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "PresentationFixture.hpp"
#include "text/TextCode.hpp"

namespace {

using namespace zeit_test;
using ::testing::HasSubstr;

// The screen of the tests and the layout of the plot on it, in pixels.
constexpr int32_t MaxX = 1023;
constexpr int32_t MaxY = 767;
constexpr int32_t CentreX = MaxX / 2;
constexpr int32_t DateLabelBottom = 150;

// The row of a value in minutes on the chart of the plot: rows 50 to MaxY − 50 for 40 to −40.
int32_t PlotRow(Real minutes) {
    return 50 + static_cast<int32_t>(std::lrint((40.0L - minutes) * (MaxY - 50 - 50) / 80.0L));
}

// The column of a day on the chart of the plot: columns 250 to MaxX − 50 for days 0 to 366.
int32_t PlotColumn(Real day) {
    return 250 + static_cast<int32_t>(std::lrint(day * (MaxX - 50 - 250) / 366.0L));
}

std::string Cp(const char* utf8) {
    return text::Cp1252(utf8);
}

const QString AskEccentricity =
    QString::fromUtf8("Soll die Exzentrizität der Erdbahn geändert werden (j/n) ?");
const QString AskEccentricityValue = "ex =";
const QString AskObliquity = "Soll die Achsneigung der Erde geändert werden (j/n) ?";
const QString AskObliquityValue = "Schiefe in Grad";
const QString AskPhase =
    QString::fromUtf8("Soll die Phasenlage der beiden Einflüsse geändert werden (j/n) ?");
const QString AskPhaseValue = "um wieviel Grad?";

// The key legend is wider than this screen and stands in two lines, the second with its bottom
// at MaxY − 5. The text of the first comes after the legend's leading blank.
const std::string KeyLegendFirstLine =
    "\"e\": Einzelschritt an/aus, \"Esc\": Eingabe neuer Parameter, \"s\": Bildspeicherung,";
const std::string KeyLegendLastLine = "Strg-C: Abbruch des Programms";

// Whether `screen` shows the key legend in its two lines, the first starting with `lead`.
bool ShowsKeyLegend(const QImage& screen, const std::string& lead) {
    const platform::FontChoice font = Courier(12, false, LightRed);
    return ShowsText(screen, 0, MaxY - 5 - LineHeight(font), lead + KeyLegendFirstLine, font) &&
           ShowsText(screen, 0, MaxY - 5, KeyLegendLastLine, font);
}

void Press(int key) {
    QTest::keyClick(FensterGraf::MainWindow(TestGraphics()), static_cast<Qt::Key>(key));
}

void Press(char character) {
    QTest::keyClick(FensterGraf::MainWindow(TestGraphics()), character);
}

// =============================================================================================
// A whole run.

using WholeRunTest = PresentationFixture;

TEST_F(WholeRunTest, FourCurvesOf122_122_122And121PointsThenNothingMoreIsDrawn) {
    StartFirstRun({"n", "n", "n"});
    EXPECT_EQ(answerer->prompts, (std::vector<QString>{AskEccentricity, AskObliquity, AskPhase}));
    EXPECT_EQ(answerer->shown, (std::vector<QString>{"n", "n", "n"}));
    // The tick that completed the entry drew the first point of the first curve.
    ASSERT_EQ(CurrentCurve(), Curve::EccentricityCurve);
    ASSERT_EQ(TheRun().DayIndex, 3);

    std::vector<Step> steps{{Curve::EccentricityCurve, 0}};
    const std::vector<Step> rest = TickToEnd();
    steps.insert(steps.end(), rest.begin(), rest.end());
    EXPECT_EQ(CountSteps(steps, Curve::EccentricityCurve), 122);
    EXPECT_EQ(CountSteps(steps, Curve::ObliquityCurve), 122);
    EXPECT_EQ(CountSteps(steps, Curve::CombinedCurve), 122);
    EXPECT_EQ(CountSteps(steps, Curve::DayLengthCurve), 121);
    EXPECT_EQ(steps, WholeRunSteps());
    ASSERT_TRUE(RunFinished());

    const QImage finished = Screen();
    for (int i = 0; i < 20; ++i) {
        Tick();
    }
    EXPECT_EQ(Screen(), finished);
    EXPECT_EQ(TheRun().DayIndex, 363);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WholeRunTest, TheScreenshotOfAFinishedRunHoldsTheFourCurvesAndTheFigureEight) {
    StartFirstRun({"n", "n", "n"});
    TickToEnd();
    ASSERT_TRUE(RunFinished());
    const QImage finished = Screen();

    Press('s');
    Tick();
    ASSERT_TRUE(errors.empty());
    const QImage shot(InFolder("zeitgleichung01.bmp"));
    ASSERT_FALSE(shot.isNull());
    ASSERT_EQ(shot.size(), QSize(MaxX + 1, MaxY + 1));
    EXPECT_EQ(shot.convertToFormat(QImage::Format_RGB32), finished);

    // Each curve in its colour on the plot; the gray day-length dots left of the second axis
    // and below the headings.
    const QRect plot(QPoint(PlotColumn(1), 50), QPoint(PlotColumn(359), MaxY - 50));
    EXPECT_GT(CountColour(shot, plot, 36, 252, 36), 300);
    EXPECT_GT(CountColour(shot, plot, 0, 0, 252), 300);
    EXPECT_GT(CountColour(shot, plot, 252, 40, 40), 1000);
    EXPECT_GT(CountColour(shot, plot.adjusted(0, 120, 0, 0), 196, 196, 196), 121 * 4);

    // The analemma with both effects is a figure eight in its box, columns 0 to 200 for −40 to 40
    // minutes and rows 200 to MaxY − 200 for 30° to −30°: red on both sides of the middle
    // column, above and below the row of 0°.
    const int32_t zeroRow = (200 + MaxY - 200) / 2;
    const int32_t middle = 100;
    const int32_t margin = 4;
    const QRect upperLeft(QPoint(0, 200), QPoint(middle - margin, zeroRow - margin));
    const QRect upperRight(QPoint(middle + margin, 200), QPoint(200, zeroRow - margin));
    const QRect lowerLeft(QPoint(0, zeroRow + margin), QPoint(middle - margin, MaxY - 200));
    const QRect lowerRight(QPoint(middle + margin, zeroRow + margin), QPoint(200, MaxY - 200));
    for (const QRect& quarter : {upperLeft, upperRight, lowerLeft, lowerRight}) {
        EXPECT_GT(CountColour(shot, quarter, 252, 40, 40), 20)
            << "no red in the quarter at " << quarter.x() << "," << quarter.y();
    }
    // The eccentricity alone keeps the declination at 0: its analemma is green on the zero row
    // only.
    EXPECT_GT(CountColour(shot, QRect(0, zeroRow - 1, 201, 3), 36, 252, 36), 0);
    EXPECT_EQ(
        CountColour(shot, upperLeft, 36, 252, 36) + CountColour(shot, lowerRight, 36, 252, 36), 0);

    // The four headings in their colours stand whole one below the other (bottoms 72, 90, 108
    // and 126 in the 18-pixel lines of the 12-point font), and the date label, whose top is at
    // 132, leaves the last one whole.
    const int32_t h12 = LineHeight(Courier(12, false));
    ASSERT_EQ(h12, 18);
    ASSERT_EQ(LineHeight(Courier(12, true)), 18);
    EXPECT_TRUE(ShowsText(shot, CentreX, 4 * h12, Cp("ohne Achsneigung, aber mit Exzentrizität"),
                          Courier(12, true, LightGreen), 1));
    EXPECT_TRUE(ShowsText(shot, CentreX, 5 * h12, Cp("mit Achsneigung, aber ohne Exzentrizität"),
                          Courier(12, false, LightBlue), 1));
    EXPECT_TRUE(ShowsText(shot, CentreX, 6 * h12, Cp("mit Achsneigung und Exzentrizität"),
                          Courier(12, false, LightRed), 1));
    EXPECT_TRUE(
        ShowsText(shot, CentreX, 7 * h12, Cp("Tageslänge"), Courier(12, false, LightGray), 1));
    EXPECT_TRUE(ShowsText(shot, CentreX, DateLabelBottom, "25.12.", Courier(12, false)));
    // The key legend redrawn at the end of each curve covers the first exactly: the same text at
    // the same place (one a character further left would leave the first one's last letter).
    EXPECT_TRUE(ShowsKeyLegend(shot, " "));
}

// =============================================================================================
// The parameter entry and the legend of the plot.

struct EntryCase {
    const char* name;
    std::vector<QString> answers;
    std::vector<QString> prompts; // the questions asked, in order
    bool eccentricitySet, obliquitySet, phaseSet;
    const char* eccentricity; // the legend's values
    const char* obliquity;
    const char* phase;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << c.name;
}

const EntryCase EntryCases[] = {
    {"NothingChanged",
     {"n", "n", "n"},
     {AskEccentricity, AskObliquity, AskPhase},
     false,
     false,
     false,
     " 0.017",
     " 23.5",
     "  0"},
    {"ValuesWithADecimalComma",
     {"j", "0,05", "j", "30", "j", "50"},
     {AskEccentricity, AskEccentricityValue, AskObliquity, AskObliquityValue, AskPhase,
      AskPhaseValue},
     true,
     true,
     true,
     " 0.050",
     " 30.0",
     " 50"},
    {"OnlyTheLastCharacterCounts",
     {"nj", "0,0123", "jan", "J", "-12,25"},
     {AskEccentricity, AskEccentricityValue, AskObliquity, AskPhase, AskPhaseValue},
     true,
     false,
     true,
     " 0.012",
     " 23.5",
     "-12"},
    {"JaAndNein",
     {"Ja", "0,05", "JA", "30", "nein"},
     {AskEccentricity, AskEccentricityValue, AskObliquity, AskObliquityValue, AskPhase},
     true,
     true,
     false,
     " 0.050",
     " 30.0",
     "  0"},
    // Values outside their ranges are asked for again; none of them reaches the run.
    {"ValuesOutsideTheirRanges",
     {"j", "-0,1", "1", "0,1", "j", "-5,2", "95", "30", "j", "180,5", "-180"},
     {AskEccentricity, AskEccentricityValue, AskEccentricityValue, AskEccentricityValue,
      AskObliquity, AskObliquityValue, AskObliquityValue, AskObliquityValue, AskPhase,
      AskPhaseValue, AskPhaseValue},
     true,
     true,
     true,
     " 0.100",
     " 30.0",
     "-180"},
};

class EntryTest : public PresentationFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, AsksItsQuestionsAndTheLegendShowsTheValues) {
    const EntryCase& c = GetParam();
    StartFirstRun(c.answers);
    EXPECT_EQ(answerer->prompts, c.prompts);
    EXPECT_EQ(TheRun().UserEccentricitySet, c.eccentricitySet);
    EXPECT_EQ(TheRun().UserObliquitySet, c.obliquitySet);
    EXPECT_EQ(TheRun().UserPhaseSet, c.phaseSet);
    if (!c.phaseSet) {
        EXPECT_EQ(TheRun().PhaseShift, 0.0L);
    }

    // Three lines, left-aligned 20 pixels right of the day axis' start, the last ending one line
    // above the chart's lower edge, their colons one above the other.
    const platform::FontChoice font = Courier(12, false);
    const int32_t h = LineHeight(font);
    const int32_t x = 250 + 20;
    const int32_t y = (MaxY - 50) - 3 * h;
    const QImage screen = Screen();
    EXPECT_TRUE(ShowsText(screen, x, y, Cp("Exzentrizität der Erdbahn:") + c.eccentricity, font));
    EXPECT_TRUE(ShowsText(screen, x, y + h,
                          std::string("     Schiefe der Ekliptik:") + c.obliquity + "\xb0", font));
    EXPECT_TRUE(ShowsText(screen, x, y + 2 * h,
                          std::string("       Phasenverschiebung: ") + c.phase + "\xb0", font));
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, EntryTest, ::testing::ValuesIn(EntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

using FrameTest = PresentationFixture;

TEST_F(FrameTest, TitleHeadingKeyLegendAndAnalemmaLabelStandInPlace) {
    StartFirstRun({"n", "n", "n"});
    const QImage screen = Screen();
    EXPECT_TRUE(ShowsText(screen, CentreX, 2 * LineHeight(Courier(16, true)), "Die Zeitgleichung",
                          Courier(16, true), 1));
    EXPECT_TRUE(ShowsText(screen, CentreX, 4 * LineHeight(Courier(12, true)),
                          Cp("ohne Achsneigung, aber mit Exzentrizität"),
                          Courier(12, true, LightGreen), 1));
    EXPECT_TRUE(ShowsKeyLegend(screen, " "));
    EXPECT_TRUE(ShowsText(screen, 50, PlotRow(-30), "Analemma", Courier(12, false)));
    // The comparison sees a wrong text: the legend without its leading blank is not there.
    EXPECT_FALSE(ShowsKeyLegend(screen, ""));
}

TEST_F(FrameTest, TheCaptionNamesTheEntryWhileTheQuestionsAreAsked) {
    // Nested ticks keep the caption up to date while the dialog is open.
    QString duringQuestions;
    StartFirstRun({"n", "n", "n"}, WithinMs(3000, [&duringQuestions] {
                      duringQuestions = FensterGraf::MainWindow(TestGraphics())->windowTitle();
                      return duringQuestions == "zeitgleichung:   Eingabe der Parameter";
                  }));
    EXPECT_EQ(duringQuestions, "zeitgleichung:   Eingabe der Parameter");
    Tick();
    EXPECT_EQ(FensterGraf::MainWindow(graphics)->windowTitle(), "zeitgleichung");
}

TEST_F(FrameTest, EscStartsANewRunThatOffersThePreviousAnswers) {
    StartFirstRun({"j", "0,05", "j", "30", "j", "50"});
    for (int i = 0; i < 10; ++i) {
        Tick();
    }
    Press('e'); // single-step mode, which a new run ends
    Tick();
    ASSERT_TRUE(TheRun().SingleStep);

    StartNewRun({"n", "j", "20", "n"});
    EXPECT_EQ(answerer->shown, (std::vector<QString>{"j", "j", "30", "j"}));
    EXPECT_EQ(answerer->prompts,
              (std::vector<QString>{AskEccentricity, AskObliquity, AskObliquityValue, AskPhase}));
    // The new run stands after its first step, in normal mode.
    EXPECT_EQ(CurrentCurve(), Curve::EccentricityCurve);
    EXPECT_EQ(TheRun().DayIndex, 3);
    EXPECT_FALSE(TheRun().SingleStep);
    EXPECT_FALSE(TheRun().Paused);
    const platform::FontChoice font = Courier(12, false);
    const int32_t h = LineHeight(font);
    const int32_t y = (MaxY - 50) - 3 * h;
    EXPECT_TRUE(ShowsText(Screen(), 270, y, Cp("Exzentrizität der Erdbahn: 0.017"), font));
    EXPECT_TRUE(ShowsText(Screen(), 270, y + h, "     Schiefe der Ekliptik: 20.0\xb0", font));
    EXPECT_TRUE(ShowsText(Screen(), 270, y + 2 * h, "       Phasenverschiebung:   0\xb0", font));
    Tick();
    EXPECT_EQ(TheRun().DayIndex, 6);

    // The number typed with a comma is offered with its comma.
    StartNewRun({"j", "0,02", "n", "n"});
    EXPECT_EQ(answerer->shown, (std::vector<QString>{"n", "0,05", "j", "n"}));
    EXPECT_EQ(TheRun().UserEccentricity, 0.02L);
    EXPECT_TRUE(errors.empty());
}

// =============================================================================================
// The date label.

using DateLabelTest = PresentationFixture;

TEST_F(DateLabelTest, EachStepShowsTheDayBeforeTheOneItsJulianDayStarts) {
    StartFirstRun({"n", "n", "n"});
    const platform::FontChoice font = Courier(12, false);
    EXPECT_TRUE(ShowsText(Screen(), CentreX, DateLabelBottom, "30.12.", font));
    EXPECT_FALSE(ShowsText(Screen(), CentreX, DateLabelBottom, "31.12.", font));
    Tick();
    EXPECT_TRUE(ShowsText(Screen(), CentreX, DateLabelBottom, " 2. 1.", font));
    Tick();
    EXPECT_TRUE(ShowsText(Screen(), CentreX, DateLabelBottom, " 5. 1.", font));
    while (TheRun().DayIndex < 363) {
        Tick();
    }
    Tick(); // the step at day 363, the last of the first curve
    EXPECT_TRUE(ShowsText(Screen(), CentreX, DateLabelBottom, "28.12.", font));
    EXPECT_EQ(CurrentCurve(), Curve::ObliquityCurve);
}

// =============================================================================================
// The keys of the animation.

using KeyTest = PresentationFixture;

TEST_F(KeyTest, PauseDrawsOneMoreStepAndTheKeyThatEndsItIsNotActedOn) {
    StartFirstRun({"n", "n", "n"});
    Tick();
    ASSERT_EQ(TheRun().DayIndex, 6);

    Press('p');
    Tick();
    EXPECT_TRUE(TheRun().Paused);
    EXPECT_EQ(TheRun().DayIndex, 9); // "p" still draws its tick's step
    const QImage held = Screen();
    for (int i = 0; i < 5; ++i) {
        Tick();
    }
    EXPECT_EQ(TheRun().DayIndex, 9);
    EXPECT_EQ(Screen(), held);

    // Esc while paused only ends the pause: no entry starts, the tick goes on with its step.
    AnswerWith({"n", "n", "n"});
    Press(Qt::Key_Escape);
    Tick();
    EXPECT_FALSE(TheRun().Paused);
    EXPECT_FALSE((TheRun().Phase == EotProgram::RunPhase::EntryRequested));
    EXPECT_TRUE(answerer->prompts.empty());
    EXPECT_EQ(TheRun().DayIndex, 12);
    EXPECT_TRUE(graphics.KeyBuffer.empty());

    // A second Esc starts the entry.
    StartNewRun({"n", "n", "n"});
    EXPECT_EQ(answerer->prompts.size(), 3u);
    EXPECT_EQ(TheRun().DayIndex, 3);
}

TEST_F(KeyTest, InSingleStepModeEachKeyMakesExactlyOneStep) {
    StartFirstRun({"n", "n", "n"});
    Press('e');
    Tick();
    ASSERT_TRUE(TheRun().SingleStep);
    EXPECT_EQ(TheRun().DayIndex, 6); // "e" makes its step
    int32_t day = 6;
    const QImage waiting = Screen();
    for (int i = 0; i < 5; ++i) {
        Tick();
    }
    EXPECT_EQ(TheRun().DayIndex, day);
    EXPECT_EQ(Screen(), waiting);

    // Any key, a command or not, makes one step; two keys make two.
    const std::vector<std::function<void()>> keys = {[] { Press(Qt::Key_Left); },
                                                     [] { Press('x'); },
                                                     [] { Press(Qt::Key_F1); },
                                                     [] { Press('E'); },
                                                     [] { Press(Qt::Key_Return); },
                                                     [] {
                                                         Press('a');
                                                         Press('b');
                                                     }};
    for (size_t k = 0; k < keys.size(); ++k) {
        keys[k]();
        const int pending = static_cast<int>(graphics.KeyBuffer.size());
        for (int i = 0; i < pending + 3; ++i) {
            Tick();
        }
        day += 3 * pending;
        EXPECT_EQ(TheRun().DayIndex, day) << "key " << k;
        EXPECT_TRUE(TheRun().SingleStep) << "key " << k;
    }

    // "e" makes a step and ends single-step mode: the ticks step on their own again.
    Press('e');
    Tick();
    EXPECT_FALSE(TheRun().SingleStep);
    EXPECT_EQ(TheRun().DayIndex, day + 3);
    Tick();
    EXPECT_EQ(TheRun().DayIndex, day + 6);
}

// A paused run and one waiting in single-step mode look like a run that hangs: the caption says
// which it is from the tick that began it, also when the ticks then stop for an idle program.
TEST_F(KeyTest, TheCaptionSaysWhetherTheRunIsPausedOrInSingleStepMode) {
    StartFirstRun({"n", "n", "n"});
    const struct {
        char key;
        const char* caption;
    } steps[] = {
        {'p', "zeitgleichung: Pause"},
        {'x', "zeitgleichung"}, // ends the pause
        {'e', "zeitgleichung: Einzelschritt"},
        {'p', "zeitgleichung: Pause"},
        {'x', "zeitgleichung: Einzelschritt"}, // ends the pause; single-step mode goes on
        {'e', "zeitgleichung"},
    };
    for (const auto& step : steps) {
        Press(step.key);
        Tick();
        EXPECT_EQ(FensterGraf::MainWindow(graphics)->windowTitle(), QString(step.caption))
            << "after " << step.key;
    }
}

TEST_F(KeyTest, UpperCaseLettersAreNoCommands) {
    StartFirstRun({"n", "n", "n"});
    for (char key : {'E', 'P', 'S'}) {
        const int32_t day = TheRun().DayIndex;
        Press(key);
        ASSERT_EQ(graphics.KeyBuffer, std::string(1, key));
        Tick();
        EXPECT_EQ(TheRun().DayIndex, day + 3) << key;
        EXPECT_FALSE(TheRun().SingleStep) << key;
        EXPECT_FALSE(TheRun().Paused) << key;
    }
    EXPECT_EQ(TheRun().ShotCounter, 0);
    EXPECT_TRUE(FolderEntries().isEmpty());
}

// An Esc taken while another window is in front waits for the main window: the entry starts on
// the first tick that finds it active again, and the animation goes on after it.
TEST_F(KeyTest, EscTakenWhileTheWindowIsInactiveStartsItsEntryOnceItIsActiveAgain) {
    StartFirstRun({"n", "n", "n"});
    Tick();
    Tick();
    QWidget other;
    other.setGeometry(100, 100, 200, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(RunEventsUntil([] { return !TestGraphics().MainWindowActive(); }));

    AnswerWith({"j", "0,05", "n", "n"});
    Press(Qt::Key_Escape);
    Tick();
    EXPECT_TRUE((TheRun().Phase == EotProgram::RunPhase::EntryRequested));
    EXPECT_TRUE(graphics.KeyBuffer.empty());
    const QImage waiting = Screen();
    const int32_t day = TheRun().DayIndex;
    for (int i = 0; i < 5; ++i) {
        Tick();
    }
    EXPECT_EQ(Screen(), waiting);
    EXPECT_EQ(TheRun().DayIndex, day);
    EXPECT_TRUE(answerer->prompts.empty());

    other.hide();
    FensterGraf::MainWindow(graphics)->activateWindow();
    ASSERT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
    Tick();
    EXPECT_EQ(answerer->prompts.size(), 4u);
    EXPECT_FALSE((TheRun().Phase == EotProgram::RunPhase::EntryRequested));
    EXPECT_EQ(TheRun().UserEccentricity, 0.05L);
    EXPECT_EQ(CurrentCurve(), Curve::EccentricityCurve);
    EXPECT_EQ(TheRun().DayIndex, 3);
    Tick();
    EXPECT_EQ(TheRun().DayIndex, 6);
}

// =============================================================================================
// Screenshots.

using ScreenshotTest = PresentationFixture;

TEST_F(ScreenshotTest, ShowThePictureBeforeTheirStepAndTakeTheFirstFreeNumber) {
    StartFirstRun({"n", "n", "n"});
    Tick();
    const QImage before = Screen();
    const int32_t day = TheRun().DayIndex;
    Press('s');
    Tick();
    EXPECT_EQ(TheRun().DayIndex, day + 3);
    const QImage first(InFolder("zeitgleichung01.bmp"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.convertToFormat(QImage::Format_RGB32), before);

    StartNewRun({"n", "n", "n"});
    Press('s');
    Tick();
    EXPECT_TRUE(QFileInfo::exists(InFolder("zeitgleichung02.bmp")));
    EXPECT_EQ(TheRun().ShotCounter, 2);

    // The next lesson, a new start of the program in the same folder (whose counter starts
    // again at 0), keeps the pictures of this one.
    TheRun().ShotCounter = 0;
    Press('s');
    Tick();
    EXPECT_EQ(QImage(InFolder("zeitgleichung01.bmp")), first);
    EXPECT_TRUE(QFileInfo::exists(InFolder("zeitgleichung03.bmp")));

    // A gap is filled; past the 99th the numbers grow wider.
    ASSERT_TRUE(QFile::remove(InFolder("zeitgleichung02.bmp")));
    for (int number = 4; number <= 99; ++number) {
        QFile taken(InFolder(QString("zeitgleichung%1.bmp").arg(number, 2, 10, QChar('0'))));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }
    Press('s');
    Tick();
    Press('s');
    Tick();
    EXPECT_EQ(QImage(InFolder("zeitgleichung02.bmp")).size(), QSize(MaxX + 1, MaxY + 1));
    EXPECT_EQ(QImage(InFolder("zeitgleichung100.bmp")).size(), QSize(MaxX + 1, MaxY + 1));
    EXPECT_EQ(TheRun().ShotCounter, 100);
    EXPECT_EQ(FolderEntries().size(), 100);
    EXPECT_TRUE(errors.empty());
}

// The user learns where a picture went: a line on standard output with its whole path (and a
// desktop notification where a service runs); a failed save tells no path.
TEST_F(ScreenshotTest, TheSavedPicturesPathIsToldOnStandardOutput) {
    StartFirstRun({"n", "n", "n"});
    ::testing::internal::CaptureStdout();
    Press('s');
    Tick();
    TheRun().ShotBaseName = InFolder("fehlt/zeitgleichung").toStdString();
    Press('s');
    Tick();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Bild gespeichert: " + InFolder("zeitgleichung01.bmp").toStdString() + "\n");
    EXPECT_EQ(errors.size(), 1U);
}

TEST_F(ScreenshotTest, NamesTakenByFoldersAndLinksAreSkipped) {
    StartFirstRun({"n", "n", "n"});
    ASSERT_TRUE(QDir(InFolder("")).mkdir("zeitgleichung01.bmp"));
    // A link that leads nowhere: the name seems free until the save finds it taken.
    ASSERT_TRUE(QFile::link(InFolder("nirgends.bmp"), InFolder("zeitgleichung02.bmp")));
    Press('s');
    Tick();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(QImage(InFolder("zeitgleichung03.bmp")).isNull());
    EXPECT_FALSE(QFileInfo::exists(InFolder("nirgends.bmp")));
    EXPECT_TRUE(QFileInfo(InFolder("zeitgleichung02.bmp")).isSymLink());
    EXPECT_EQ(FolderEntries(), (QStringList{"zeitgleichung01.bmp", "zeitgleichung03.bmp"}));
}

TEST_F(ScreenshotTest, AFailedSaveIsReportedWithItsPathLeavesNoFileAndTakesNoNumber) {
    StartFirstRun({"n", "n", "n"});
    TheRun().ShotBaseName = InFolder("fehlt/zeitgleichung").toStdString();
    const QStringList entries = FolderEntries();
    const QImage before = Screen();
    const int32_t day = TheRun().DayIndex;

    Press('s');
    Tick();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Das Bild konnte nicht gespeichert werden: " +
                             InFolder("fehlt/zeitgleichung01.bmp").toStdString() +
                             " (Ordner nicht gefunden)");
    EXPECT_EQ(TheRun().DayIndex, day); // the tick drew no step
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(FolderEntries(), entries); // nothing left behind

    // Once the folder is there the next "s" saves under the first number, and its tick draws
    // its step.
    ASSERT_TRUE(QDir(InFolder("")).mkdir("fehlt"));
    Tick();
    const QImage again = Screen();
    Press('s');
    Tick();
    EXPECT_EQ(errors.size(), 1u);
    const QImage saved(InFolder("fehlt/zeitgleichung01.bmp"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), again);
    EXPECT_EQ(
        QDir(InFolder("fehlt")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{"zeitgleichung01.bmp"});
    EXPECT_EQ(TheRun().DayIndex, day + 6);
}

// =============================================================================================
// Ticks during the questions.

using NestedTickTest = PresentationFixture;

TEST_F(NestedTickTest, TicksDuringTheQuestionsComeButNeitherDrawNorTakeKeys) {
    ShowAndActivate();
    graphics.AppendKey('e'); // a key waiting before the first entry
    AnswerWith({"j", "0,05", "j", "30", "j", "50"}, AfterNestedTicks(3));
    Tick();
    ASSERT_TRUE(graphics.SetupDone);
    EXPECT_GE(Watch().nested, 6 * 3);
    EXPECT_EQ(Watch().nestedThatDrew, 0);
    EXPECT_EQ(Watch().nestedThatTookKeys, 0);
    // The tick of the entry took the key after it, with the first step.
    EXPECT_TRUE(graphics.KeyBuffer.empty());
    EXPECT_TRUE(TheRun().SingleStep);
    EXPECT_EQ(TheRun().DayIndex, 3);

    // An entry started by Esc, with a key typed after the Esc.
    const int before = Watch().nested;
    AnswerWith({"n", "n", "n"}, AfterNestedTicks(3));
    Press(Qt::Key_Escape);
    Press('x');
    ASSERT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
    Tick();
    ASSERT_TRUE(answerer->Done());
    EXPECT_GE(Watch().nested - before, 3 * 3);
    EXPECT_EQ(Watch().nestedThatDrew, 0);
    EXPECT_EQ(Watch().nestedThatTookKeys, 0);
    EXPECT_EQ(graphics.KeyBuffer, "x");
    EXPECT_EQ(TheRun().DayIndex, 3);
}

// =============================================================================================
// The title page and the start.

using StartTest = PresentationFixture;

TEST_F(StartTest, TicksBeforeTheWindowIsActiveStartNoEntry) {
    AnswerWith({"n", "n", "n"});
    for (int i = 0; i < 5; ++i) {
        Tick();
    }
    EXPECT_FALSE(TheRun().DefaultsDone);
    EXPECT_FALSE(graphics.SetupDone);
    EXPECT_TRUE(answerer->prompts.empty());
    ShowAndActivate();
    Tick();
    EXPECT_TRUE(graphics.SetupDone);
    EXPECT_EQ(answerer->prompts.size(), 3u);
}

// Qt's own texts speak German as the program does: the answer field's context menu, with its
// shortcuts, is Qt's.
TEST_F(StartTest, QtsOwnTextsAreGerman) {
    const std::unique_ptr<QMenu> menu(Eingabe::Dialog(graphics)->Edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.push_back(action->text());
    }
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.front(), QString::fromUtf8("&Rückgängig\tStrg+Z"))
        << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Einf&ügen\tStrg+V")))
        << texts.join(" | ").toStdString();
}

// The program's icon, drawn from its SVG at the sizes task switchers ask for.
TEST_F(StartTest, TheWindowsShowTheProgramsIcon) {
    const QIcon icon = FensterGraf::MainWindow(TestGraphics())->windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_NE(image.pixel(size / 2, size / 2), image.pixel(0, 0)) << "an empty picture";
    }
    EXPECT_EQ(Eingabe::Dialog(TestGraphics())->windowIcon().cacheKey(), icon.cacheKey());
}

TEST_F(StartTest, TheTitlePageStandsBehindTheQuestions) {
    QFile file(InFolder("zeitgleichung.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        Cp("Die Zeitgleichung\r\nSonnenuhr und Uhr\r\nEine Zeile über das Jahr\r\n").c_str());
    file.close();

    QImage atFirstQuestion;
    StartFirstRun({"n", "n", "n"}, [&atFirstQuestion] {
        if (atFirstQuestion.isNull()) {
            atFirstQuestion = Screen();
        }
        return true;
    });
    ASSERT_FALSE(atFirstQuestion.isNull());
    const int32_t h16 = LineHeight(Courier(16, true));
    const int32_t h12 = LineHeight(Courier(12, false));
    EXPECT_TRUE(
        ShowsText(atFirstQuestion, CentreX, 2 * h16, "Die Zeitgleichung", Courier(16, true), 1));
    EXPECT_TRUE(
        ShowsText(atFirstQuestion, CentreX, 3 * h16, "Sonnenuhr und Uhr", Courier(16, true), 1));
    EXPECT_TRUE(ShowsText(atFirstQuestion, CentreX, 3 * h16 + h12, "(Version: 14. Oktober 2013)",
                          Courier(12, false), 1));
    EXPECT_TRUE(ShowsText(atFirstQuestion, 0, 3 * h16 + 2 * h12, Cp("Eine Zeile über das Jahr"),
                          Courier(12, false)));
    EXPECT_TRUE(errors.empty());
}

struct NoTitleCase {
    const char* name;
    bool folderInItsPlace; // a folder named as the title file
    const char* error;     // part of the reported error, or empty
};

void PrintTo(const NoTitleCase& c, std::ostream* out) {
    *out << c.name;
}

const NoTitleCase NoTitleCases[] = {
    {"Missing", false, ""},
    {"AFolderCountsAsMissing", true, ""},
};

class NoTitleTest : public PresentationFixture,
                    public ::testing::WithParamInterface<NoTitleCase> {};

TEST_P(NoTitleTest, TheQuestionsComeOnAWhiteScreen) {
    const NoTitleCase& c = GetParam();
    if (c.folderInItsPlace) {
        ASSERT_TRUE(QDir(InFolder("")).mkdir("zeitgleichung.txt"));
    }
    QImage atFirstQuestion;
    StartFirstRun({"n", "n", "n"}, [&atFirstQuestion] {
        if (atFirstQuestion.isNull()) {
            atFirstQuestion = Screen();
        }
        return true;
    });
    EXPECT_EQ(answerer->prompts.size(), 3u);
    EXPECT_EQ(TheRun().DayIndex, 3);
    EXPECT_EQ(CountColour(atFirstQuestion, atFirstQuestion.rect(), 255, 255, 255),
              (MaxX + 1) * (MaxY + 1));
    if (*c.error == '\0') {
        EXPECT_TRUE(errors.empty());
    } else {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(c.error));
    }
}

INSTANTIATE_TEST_SUITE_P(TitleFiles, NoTitleTest, ::testing::ValuesIn(NoTitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
