// The presentation: parameter entry, plot frame, and the stepping through the year with its four
// curves (eccentricity alone, obliquity alone, both, day length) and the analemma beside them.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "EotProgram.hpp"
#include "LegendLines.hpp"
#include "astro/Angles.hpp"
#include "astro/AstroCalendar.hpp"
#include "astro/ParameterRanges.hpp"
#include "chart/AskReal.hpp"
#include "chart/ChartAxes.hpp"
#include "chart/TitlePage.hpp"
#include "graphics/GraphCore.hpp"
#include "graphics/GraphExtras.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace EotProgram {

using AstroCalendar::DateRec;

namespace {

constexpr int32_t LastCurveDay = 363; // the last step of each equation-of-time curve
constexpr int32_t DaysPerStep = 3;
constexpr int32_t KeyEsc = 27;
constexpr int32_t KeySingleStep = 'e';
constexpr int32_t KeyPause = 'p';
constexpr int32_t KeyScreenshot = 's';

const char* const VersionText = "14. Oktober 2013";
const char* const PausedStatus = "Pause";
const char* const SingleStepStatus = "Einzelschritt";
// Drawn with the frame, and again at the end of each curve: the same text at the same place, so
// the second covers the first exactly.
const char* const KeyLegend = " \"e\": Einzelschritt an/aus, \"Esc\": Eingabe neuer Parameter, "
                              "\"s\": Bildspeicherung, Strg-C: Abbruch des Programms";

bool YesAnswer(char answer) {
    return answer == 'j' || answer == 'J';
}

// The equation-of-time chart and its day-length axis: days 0..366 by minutes −40..40, the
// minutes widened by the run's growth. Its axes span −30..30 of those minutes.
constexpr Real PlotHalfHeight = 40.0L; // minutes
constexpr Real AxisHalfHeight = 30.0L; // minutes, or seconds on the day-length axis
constexpr Real AxisTickStep = 2.5L;

void SetPlotWindows(const GraphCore::Graphics& Graph, ChartAxes::Chart& chart,
                    const ChartGrowth& growth) {
    chart.SetScreenWindow(250, Graph.ScreenMaxX() - 50, 50, Graph.ScreenMaxY() - 50);
    chart.SetWorldWindow(0, 366, -PlotHalfHeight * growth.Plot, PlotHalfHeight * growth.Plot);
}

// The analemma's box at the left: minutes −40..40 by degrees of declination −30..30, widened by
// the run's growth.
void SetAnalemmaWindows(const GraphCore::Graphics& Graph, ChartAxes::Chart& chart,
                        const ChartGrowth& growth) {
    chart.SetScreenWindow(0, 200, 200, Graph.ScreenMaxY() - 200);
    chart.SetWorldWindow(-40 * growth.AnalemmaX, 40 * growth.AnalemmaX, -30 * growth.AnalemmaY,
                         30 * growth.AnalemmaY);
}

// The effects of the curve of `phase` (both in the day-length phase, which compares the combined
// curve's values).
bool EccentricityOnIn(RunPhase phase) {
    return phase == RunPhase::EccentricityCurve || phase == RunPhase::CombinedCurve ||
           phase == RunPhase::DayLengthCurve || phase == RunPhase::Finished;
}

bool ObliquityOnIn(RunPhase phase) {
    return phase == RunPhase::ObliquityCurve || phase == RunPhase::CombinedCurve ||
           phase == RunPhase::DayLengthCurve || phase == RunPhase::Finished;
}

// The smallest power of two k, from 1 on, for which holds(k) is true; 1 when none is (values
// that are not numbers, or a box too small for anything), so such a run is drawn as it always
// was.
template <class Holds> Real SmallestDoubling(const Holds& holds) {
    constexpr int MaxDoublings = 64;
    Real k = 1.0L;
    for (int doubling = 0; doubling <= MaxDoublings; ++doubling, k *= 2) {
        if (holds(k)) {
            return k;
        }
    }
    return 1.0L;
}

// Whether pixels p1 and p2, and the pixel around each that a line three wide covers, lie inside
// the box from `from` to `to` (in either order) and off its edges.
bool InsideBox(int32_t p1, int32_t p2, int32_t from, int32_t to) {
    const int64_t low = std::min(from, to);
    const int64_t high = std::max(from, to);
    const auto inside = [low, high](int64_t p) { return p - 1 > low && p + 1 < high; };
    return inside(p1) && inside(p2);
}

// One line at the bottom of the window; where the window is narrower than that line (a projector
// of 1024 × 768), its commands stand on two or more lines, the last at the same bottom.
void DrawKeyLegend(GraphCore::Graphics& Graph) {
    Graph.SetTextAlign(0, 0);
    const platform::Canvas& canvas = *Graph.GraphState.GraphCanvas;
    const std::vector<std::string> lines =
        LegendLines(KeyLegend, ", ", Graph.ScreenMaxX() + 1,
                    [&canvas](const std::string& line) { return canvas.TextWidth(line); });
    int32_t bottom = Graph.ScreenMaxY() - 5 -
                     static_cast<int32_t>(lines.size() - 1) * Graph.GraphState.CharHeight;
    for (const std::string& line : lines) {
        Graph.DrawTextAt(0, bottom, line, Graph.GraphState.LightRed);
        bottom += Graph.GraphState.CharHeight;
    }
}

// The first two curves and their analemmas are one pixel wide; on a projector as wide as the
// combined curve, so that they can be seen from the back of a classroom.
int32_t SingleEffectWidth(const GraphCore::Graphics& Graph) {
    return Graph.ProjectorColours ? 3 : 1;
}

void DrawHeading(GraphCore::Graphics& Graph, const char* utf8, int32_t color, int32_t lineNumber) {
    Graph.SetTextAlign(1, 0);
    Graph.DrawTextAt(Graph.ScreenMaxX() / 2, lineNumber * Graph.GraphState.CharHeight,
                     text::Cp1252(utf8), color);
}

} // namespace

Real Presentation::MinutesAtDay(RunPhase curve, int32_t day) const {
    DateRec date{};
    Real time = 0.0L;
    AstroCalendar::CalendarDate(AstroCalendar::JulianDay(StartDate, 0) + day, date, time);
    return MinutesOfTime(TermsOf(curve, date, time).Equation);
}

SolarTerms Presentation::TermsOf(RunPhase curve, const DateRec& date, Real time) const {
    return EquationOfTime(date, time,
                          {EccentricityOnIn(curve), ObliquityOnIn(curve), UserEccentricitySet,
                           UserObliquitySet, UserEccentricity, UserObliquity, PhaseShift});
}

// The equation of time with the run's parameters, in radians; sets Declination and Eccentricity.
Real Presentation::EquationOfTimeOfRun(const DateRec& date, Real time) {
    const SolarTerms terms = TermsOf(Phase, date, time);
    Declination = terms.Declination;
    Eccentricity = terms.Eccentricity;
    return terms.Equation;
}

// Back to day 0 of the new curve: its first value and the pen at its first point.
void Presentation::CurveStart() {
    StepTime = 0;
    StartJD = AstroCalendar::JulianDay(StartDate, StepTime);
    LastEoT = MinutesOfTime(EquationOfTimeOfRun(StartDate, StepTime));
    CurvesChart.PenMoveTo(CurvesChart.WorldToX(DayIndex), CurvesChart.WorldToY(LastEoT));
}

ChartGrowth Presentation::GrowthOfRun() const {
    // Every value the run draws, computed as CurveStart and DayStep compute them.
    const Real startJD = AstroCalendar::JulianDay(StartDate, 0);
    Real plotLow = 0.0L, plotHigh = 0.0L;       // minutes, and seconds of the dots
    Real minutesLow = 0.0L, minutesHigh = 0.0L; // the analemma's x
    Real degreesLow = 0.0L, degreesHigh = 0.0L; // the analemma's y
    const auto takePlot = [&](Real v) {
        plotLow = std::min(plotLow, v);
        plotHigh = std::max(plotHigh, v);
    };
    std::vector<Real> combined; // the combined curve's minutes at its steps
    for (const RunPhase curve :
         {RunPhase::EccentricityCurve, RunPhase::ObliquityCurve, RunPhase::CombinedCurve}) {
        takePlot(MinutesOfTime(TermsOf(curve, StartDate, 0).Equation)); // where the pen starts
        for (int32_t day = 0; day <= LastCurveDay; day += DaysPerStep) {
            DateRec date{};
            Real time = 0.0L;
            AstroCalendar::CalendarDate(startJD + day, date, time);
            const SolarTerms terms = TermsOf(curve, date, time);
            const Real minutes = MinutesOfTime(terms.Equation);
            const Real degrees = terms.Declination / Angles::DegToRad;
            takePlot(minutes);
            minutesLow = std::min(minutesLow, minutes);
            minutesHigh = std::max(minutesHigh, minutes);
            degreesLow = std::min(degreesLow, degrees);
            degreesHigh = std::max(degreesHigh, degrees);
            if (curve == RunPhase::CombinedCurve) {
                combined.push_back(minutes);
            }
        }
    }
    // The day-length dots: each compares its day with the day three before.
    Real previous = MinutesAtDay(RunPhase::DayLengthCurve, -DaysPerStep);
    for (size_t step = 0; step + 1 < combined.size(); ++step) {
        takePlot((previous - combined[step]) * 60 / 3);
        previous = combined[step];
    }

    ChartGrowth growth;
    // The plot holds its curves and dots within the span of its axes.
    growth.Plot = SmallestDoubling(
        [&](Real k) { return plotLow >= -AxisHalfHeight * k && plotHigh <= AxisHalfHeight * k; });
    // The analemma, drawn up to three pixels wide, stays inside its box and off the window's
    // left edge, where the box begins.
    ChartAxes::Chart box;
    growth.AnalemmaX = SmallestDoubling([&](Real k) {
        SetAnalemmaWindows(Graph, box, ChartGrowth{1.0L, k, 1.0L});
        return InsideBox(box.WorldToX(minutesLow), box.WorldToX(minutesHigh), box.ChartLeft,
                         box.ChartRight);
    });
    growth.AnalemmaY = SmallestDoubling([&](Real k) {
        SetAnalemmaWindows(Graph, box, ChartGrowth{1.0L, 1.0L, k});
        return InsideBox(box.WorldToY(degreesLow), box.WorldToY(degreesHigh), box.ChartTop,
                         box.ChartBottom);
    });
    return growth;
}

void Presentation::ChangeCurve() {
    if (Phase == RunPhase::EccentricityCurve) {
        DayIndex = 0;
        Phase = RunPhase::ObliquityCurve;
        DrawHeading(Graph, "mit Achsneigung, aber ohne Exzentrizität", Graph.GraphState.LightBlue,
                    5);
        CurveStart();
    } else if (Phase == RunPhase::ObliquityCurve) {
        DayIndex = 0;
        Phase = RunPhase::CombinedCurve;
        DrawHeading(Graph, "mit Achsneigung und Exzentrizität", Graph.GraphState.LightRed, 6);
        CurveStart();
        GraphExtras::SetLineWidth(Graph, 3);
    } else {
        DrawHeading(Graph, "Tageslänge", Graph.GraphState.LightGray, 7);
        DayIndex = 0;
        Phase = RunPhase::DayLengthCurve;
        GraphExtras::SetLineWidth(Graph, 1);
        // Each dot compares a day with the day three before; the first, day 0, with day -3 (not
        // with day 363 of the curve before, which put it a third of the way off its curve).
        LastEoT = MinutesAtDay(RunPhase::DayLengthCurve, -DaysPerStep);
        // This axis stands inside the chart, over the curves: its labels and title are drawn
        // without their white box, which cut holes into the curves and into the day axis's
        // labels.
        const int32_t background = Graph.GraphState.TextBackground;
        Graph.SetTextBackground(-1);
        CurvesChart.DrawYAxis(Graph, text::Cp1252("(Tageslänge-24h) in s"),
                              Graph.GraphState.LightGray, Graph.GraphState.LightGray, 366, 0,
                              -AxisHalfHeight * Growth.Plot, AxisHalfHeight * Growth.Plot,
                              AxisTickStep * Growth.Plot, 1.0L);
        Graph.SetTextBackground(background);
    }
}

// The screenshot goes under the first number whose name is free, counted from 1: the pictures
// of an earlier lesson in the same folder, and those of another running copy, stay as they are.
// A failed save takes no number.
void Presentation::TakeScreenshot() {
    for (int32_t number = 1; number < std::numeric_limits<int32_t>::max(); ++number) {
        const std::string name = ShotFileName(number);
        if (Graph.Platform != nullptr && Graph.Platform->FileExists(name)) {
            continue; // saves writing the picture only to find the name taken
        }
        try {
            const std::string path =
                GraphExtras::SaveImage(Graph, name, 0, 0, Graph.ScreenMaxX(), Graph.ScreenMaxY());
            ShotCounter = number;
            Graph.Platform->AnnounceSavedPicture(path);
            return;
        } catch (const platform::FileExistsError&) {
            // Taken after all (by another copy, or a dangling link): the next number.
        }
    }
    throw platform::InOutError("Das Bild konnte nicht gespeichert werden: kein freier Name");
}

std::string Presentation::ShotFileName(int32_t counter) const {
    std::string digits = std::to_string(counter);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return ShotBaseName + digits + ".bmp";
}

void Presentation::InitDefaults() {
    TitleFile = Graph.GraphState.ProgramName + ".txt";
    ShotBaseName = Graph.GraphState.ProgramName;
    Graph.LoadDefaultPalette();
    DefaultsDone = true;
    ShotCounter = 0;
    EccentricityAnswer = ObliquityAnswer = PhaseAnswer = 'n';
    EccentricityText = "0.0167";
    Eccentricity = 0.0167L;
    ObliquityText = "23.5";
    PhaseText = "0.0";
    Graph.SetFont("Courier", 12, 0);
}

// The one rule for nested ticks. The dialogs of the entry run their own event loop, in which the
// window's timer keeps ticking: those ticks come while the phase is EntryUnderWay and do nothing,
// neither a second entry inside the first nor a step. The window is then inactive, but Qt may
// deliver a tick after a dialog has closed and before its loop has returned, with the main window
// active again: so the phase decides, not the window.
bool Presentation::NestedTick() const {
    return Phase == RunPhase::EntryUnderWay;
}

void Presentation::ParameterSetup() {
    // An entry waits for an active main window: before the window is shown, and while another
    // window is in front.
    if (NestedTick() || !Graph.MainWindowActive()) {
        return;
    }
    // An entry that ends by an error is asked for again by the next tick.
    struct EntryEnds {
        Presentation& run;
        RunPhase before;
        ~EntryEnds() {
            if (run.Phase == RunPhase::EntryUnderWay) {
                run.Phase = before;
            }
        }
    } entryEnds{*this, Phase};
    Phase = RunPhase::EntryUnderWay;
    ShowRunState(); // controls are of no use while the questions are asked
    if (!DefaultsDone) {
        InitDefaults();
    }
    Graph.ClearScreen();
    Graph.GraphState.StatusText = "  Eingabe der Parameter";
    try {
        TitlePage::ShowTitlePage(Graph, TitleFile, "Courier", VersionText, Graph.GraphState.Black);
    } catch (const platform::RuntimeError& error) {
        // An unreadable title file is reported, but the questions must still come: otherwise
        // the program could never start.
        Graph.ReportError(error);
    }

    Graph.AskChar(text::Cp1252("Soll die Exzentrizität der Erdbahn geändert werden (j/n) ?"),
                  EccentricityAnswer);
    UserEccentricitySet = YesAnswer(EccentricityAnswer);
    if (UserEccentricitySet) {
        NumberInput::AskReal(Graph, "ex =", EccentricityText, UserEccentricity,
                             ParameterRanges::Parameter::Eccentricity);
    }

    Graph.AskChar(text::Cp1252("Soll die Achsneigung der Erde geändert werden (j/n) ?"),
                  ObliquityAnswer);
    UserObliquitySet = YesAnswer(ObliquityAnswer);
    if (UserObliquitySet) {
        NumberInput::AskReal(Graph, "Schiefe in Grad", ObliquityText, UserObliquity,
                             ParameterRanges::Parameter::Obliquity);
        UserObliquity = UserObliquity * Angles::DegToRad;
    }

    Graph.AskChar(text::Cp1252("Soll die Phasenlage der beiden Einflüsse geändert werden (j/n) ?"),
                  PhaseAnswer);
    UserPhaseSet = YesAnswer(PhaseAnswer);
    if (UserPhaseSet) {
        NumberInput::AskReal(Graph, "um wieviel Grad?", PhaseText, PhaseShift,
                             ParameterRanges::Parameter::Phase);
        PhaseShift = PhaseShift * Angles::DegToRad;
    } else {
        PhaseShift = 0;
    }

    DrawPlotFrame(); // the eccentricity curve begins
    Graph.SetupDone = true;
    Paused = false;
}

void Presentation::DrawPlotFrame() {
    Graph.ClearScreen();
    Growth = GrowthOfRun();
    // Both charts keep these windows for the whole run, at this size of the canvas.
    SetPlotWindows(Graph, CurvesChart, Growth);
    SetAnalemmaWindows(Graph, AnalemmaChart, Growth);
    GraphExtras::SetLineWidth(Graph, 3);
    CurvesChart.DrawXAxis(Graph, "Tage", Graph.GraphState.Black, Graph.GraphState.Black, 0, 0, 0,
                          366, 15, 3.0L);
    CurvesChart.DrawYAxis(Graph, "Zeitgleichung in min", Graph.GraphState.Black,
                          Graph.GraphState.Black, 0, 0, -AxisHalfHeight * Growth.Plot,
                          AxisHalfHeight * Growth.Plot, AxisTickStep * Growth.Plot, 1.0L);
    Graph.SetTextAlign(1, 0);
    Graph.SetFont("Courier", 16, 1);
    Graph.DrawTextAt(Graph.ScreenMaxX() / 2, 2 * Graph.GraphState.CharHeight, "Die Zeitgleichung",
                     Graph.GraphState.Black);
    Graph.SetFont("Courier", 12, 1);
    Graph.DrawTextAt(Graph.ScreenMaxX() / 2, 4 * Graph.GraphState.CharHeight,
                     text::Cp1252("ohne Achsneigung, aber mit Exzentrizität"),
                     Graph.GraphState.LightGreen);
    Graph.SetFont("Courier", 12, 0);
    GraphExtras::SetLineWidth(Graph, SingleEffectWidth(Graph));

    SingleStep = false;
    DayIndex = 0;
    Phase = RunPhase::EccentricityCurve;
    CurveStart();

    DrawKeyLegend(Graph);

    // The parameter legend: three lines whose colons stand one above the other.
    LegendEccentricity = Eccentricity;
    const int32_t x = CurvesChart.WorldToX(0) + 20;
    const int32_t y =
        CurvesChart.WorldToY(-PlotHalfHeight * Growth.Plot) - 3 * Graph.GraphState.CharHeight;
    const std::string degree(1, text::DegreeChar);
    const Real obliquityDeg = UserObliquitySet ? UserObliquity / Angles::DegToRad : 23.5L;
    Graph.DrawTextAt(x, y,
                     text::Cp1252("Exzentrizität der Erdbahn:") +
                         GraphCore::FormatReal(LegendEccentricity, 1.3L),
                     Graph.GraphState.Black);
    Graph.DrawTextAt(x, y + Graph.GraphState.CharHeight,
                     "     Schiefe der Ekliptik:" + GraphCore::FormatReal(obliquityDeg, 2.1L) +
                         degree,
                     Graph.GraphState.Black);
    Graph.DrawTextAt(x, y + 2 * Graph.GraphState.CharHeight,
                     "       Phasenverschiebung: " +
                         GraphCore::FormatReal(PhaseShift / Angles::DegToRad, 3.0L) + degree,
                     Graph.GraphState.Black);

    Graph.DrawTextAt(50, CurvesChart.WorldToY(-AxisHalfHeight * Growth.Plot), "Analemma",
                     Graph.GraphState.Black);
}

void Presentation::TickHandler() {
    switch (Phase) {
    case RunPhase::EntryUnderWay:
        break; // NestedTick
    case RunPhase::WaitingForEntry:
        // The first entry; the tick that completes it goes on with a key and the first step.
        Graph.GraphState.SetupProc();
        if (Phase == RunPhase::EccentricityCurve) {
            TakeKeyAndStep();
        }
        break;
    case RunPhase::EntryRequested:
        // An Esc taken while the main window was inactive could not start its entry; it starts
        // as soon as the window is active again, so the animation never stays blocked.
        Graph.GraphState.SetupProc();
        DayStep();
        break;
    default:
        TakeKeyAndStep();
        break;
    }
    ShowRunState();
}

// The caption tells a pause and single-step mode, which otherwise look like a run that hangs.
void Presentation::ShowRunState() {
    switch (Phase) {
    case RunPhase::WaitingForEntry:
    case RunPhase::EntryRequested:
    case RunPhase::EntryUnderWay:
        break; // the entry's own status stands
    default:
        Graph.GraphState.StatusText = Paused       ? PausedStatus
                                      : SingleStep ? SingleStepStatus
                                                   : std::string();
        break;
    }
    if (StateListener != nullptr) {
        StateListener();
    }
}

// A pause waits for any key, single-step mode for a key for each step; otherwise one key is
// acted on (Esc asks for a new entry at once) and the day steps.
void Presentation::TakeKeyAndStep() {
    if (Graph.KeyWaiting() && Paused) {
        PauseOff();
        LastKey = Graph.NextKey(); // the key that ends a pause is not acted on
    }
    if (Paused) {
        return;
    }
    if (SingleStep && !Graph.KeyWaiting()) {
        return;
    }
    LastKey = Graph.NextKey();
    switch (LastKey) {
    case KeyEsc:
        Phase = RunPhase::EntryRequested;
        Graph.GraphState.SetupProc();
        break;
    case KeySingleStep:
        SingleStep = !SingleStep;
        break;
    case KeyPause:
        PauseOn();
        break;
    case KeyScreenshot:
        TakeScreenshot();
        break;
    default:
        break;
    }
    DayStep();
}

// The picture at any moment is the result of the entry's answers and the steps taken since: the
// frame and those steps, drawn again, give it at the canvas's present geometry.
void Presentation::RedrawRun() {
    const std::string status =
        Graph.GraphState.StatusText; // ClearScreen empties the caption's part
    switch (Phase) {
    case RunPhase::WaitingForEntry:
        break; // nothing is drawn before the first entry
    case RunPhase::EntryRequested:
    case RunPhase::EntryUnderWay:
        // The entry shows (or, once the window is active, will show) the title page, drawn in
        // the font the entry starts with.
        Graph.ClearScreen();
        Graph.SetFont("Courier", 12, 0);
        try {
            TitlePage::ShowTitlePage(Graph, TitleFile, "Courier", VersionText,
                                     Graph.GraphState.Black);
        } catch (const platform::RuntimeError&) {
            // Reported when the entry began; the page stays white, as it did then.
        }
        break;
    default: {
        const RunPhase phase = Phase;
        const int32_t dayIndex = DayIndex;
        const bool singleStep = SingleStep; // the frame switches single-step mode off
        DrawPlotFrame();
        // Each step leads to a state the run has not had before, so the loop ends where the run
        // stands; the limit only guards against a state that no run reaches.
        constexpr int StepLimit = 4 * (LastCurveDay / DaysPerStep + 1) + 1;
        for (int step = 0; step < StepLimit && (Phase != phase || DayIndex != dayIndex); ++step) {
            DayStep();
        }
        SingleStep = singleStep;
        break;
    }
    }
    Graph.GraphState.StatusText = status;
}

bool Presentation::RunFinished() const {
    return Phase == RunPhase::Finished;
}

bool Presentation::EccentricityOn() const {
    return EccentricityOnIn(Phase);
}

bool Presentation::ObliquityOn() const {
    return ObliquityOnIn(Phase);
}

bool Presentation::NothingCanChange() const {
    switch (Phase) {
    case RunPhase::WaitingForEntry:
    case RunPhase::EntryRequested:
    case RunPhase::EntryUnderWay:
        return false;
    default:
        return !Graph.KeyWaiting() && (Paused || SingleStep || RunFinished());
    }
}

void Presentation::DayStep() {
    // Steps belong to a curve: none before the entry has drawn the frame, none after the end.
    switch (Phase) {
    case RunPhase::WaitingForEntry:
    case RunPhase::EntryRequested:
    case RunPhase::EntryUnderWay:
    case RunPhase::Finished:
        return;
    default:
        break;
    }
    const int32_t color = Phase == RunPhase::EccentricityCurve ? Graph.GraphState.LightGreen
                          : Phase == RunPhase::ObliquityCurve  ? Graph.GraphState.LightBlue
                                                               : Graph.GraphState.LightRed;
    const Real jd = StartJD + DayIndex;
    DateRec date{};
    AstroCalendar::CalendarDate(jd, date, StepTime);

    Graph.SetTextAlign(0, 0);
    Graph.DrawTextAt(Graph.ScreenMaxX() / 2, 150,
                     GraphCore::FormatReal(date.Day, 2.0L) + "." +
                         GraphCore::FormatReal(date.Month, 2.0L) + ".",
                     Graph.GraphState.Black);

    const Real eot = MinutesOfTime(EquationOfTimeOfRun(date, StepTime));
    if (Phase != RunPhase::DayLengthCurve) {
        CurvesChart.PenLineTo(Graph, CurvesChart.WorldToX(DayIndex), CurvesChart.WorldToY(eot),
                              color);
        AnalemmaStep(color, eot, Declination, jd);
    }

    // Day length minus 24 h in seconds: the change of the equation of time over the step's three
    // days, per day, with the sign reversed.
    const Real dayLength = (LastEoT - eot) * 60 / 3;
    if (Phase == RunPhase::DayLengthCurve) {
        ThickDot(Graph, CurvesChart.WorldToX(DayIndex), CurvesChart.WorldToY(dayLength),
                 Graph.GraphState.LightGray);
    }
    LastEoT = eot;

    if (DayIndex < LastCurveDay) {
        DayIndex += DaysPerStep;
        if (Phase == RunPhase::DayLengthCurve && DayIndex >= LastCurveDay) {
            Phase = RunPhase::Finished; // its last point, day 360, is drawn
        }
    } else {
        ChangeCurve();
    }
    if (DayIndex >= LastCurveDay) {
        DrawKeyLegend(Graph);
    }
}

void Presentation::AnalemmaStep(int32_t Color, Real EoTMinutes, Real DeclinationRad, Real JD) {
    const int32_t x = AnalemmaChart.WorldToX(EoTMinutes);
    const int32_t y = AnalemmaChart.WorldToY(DeclinationRad / Angles::DegToRad);
    if (JD != StartJD) {
        Graph.DrawLine(AnalemmaX, AnalemmaY, x, y, Color);
    }
    AnalemmaX = x;
    AnalemmaY = y;
}

void ThickDot(GraphCore::Graphics& Graph, int32_t X, int32_t Y, int32_t Color) {
    // A dot at the saturated edge of the pixel range (an absurd value mapped to the screen) loses
    // its pixels beyond that range instead of wrapping around to the other side.
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    for (int64_t y = int64_t{Y} - 1; y <= int64_t{Y} + 1; ++y) {
        for (int64_t x = int64_t{X} - 1; x <= int64_t{X} + 1; ++x) {
            if (x >= lowest && x <= highest && y >= lowest && y <= highest) {
                Graph.DrawPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), Color);
            }
        }
    }
}

void Presentation::PauseOn() {
    Paused = true;
}
void Presentation::PauseOff() {
    Paused = false;
}

} // namespace EotProgram
