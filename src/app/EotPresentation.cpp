// The presentation: parameter entry, plot frame, and the stepping through the year with its four
// curves (eccentricity alone, obliquity alone, both, day length) and the analemma beside them.

#include <cstdint>
#include <limits>
#include <string>

#include <QFileInfo>

#include "EotProgram.hpp"
#include "astro/Angles.hpp"
#include "astro/AstroCalendar.hpp"
#include "astro/MathGuards.hpp"
#include "chart/ChartAxes.hpp"
#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "graphics/GraphExtras.hpp"
#include "platform/Errors.hpp"
#include "platform/TextCode.hpp"

namespace EotProgram {

using AstroCalendar::DateRec;
using GraphCore::GraphState;

bool DefaultsDone = false;
bool SetupRunning = false;
bool Paused = false;
bool SingleStep = false;
char EccentricityAnswer = 'n';
char ObliquityAnswer = 'n';
char PhaseAnswer = 'n';
bool UserPhaseSet = false;
std::string EccentricityText;
std::string ObliquityText;
std::string PhaseText;
bool DayLengthPhase = false;
const DateRec StartDate{0, 1, 2002};
long double StartJD = 0;
int32_t DayIndex = 0;
long double StepTime = 0;
long double LastEoT = 0;
long double Declination = 0;
std::string TitleFile;
std::string ShotBaseName;
int32_t ShotCounter = 0;
int32_t LastKey = 0;
int32_t AnalemmaX = 0;
int32_t AnalemmaY = 0;

namespace {

constexpr int32_t LastCurveDay = 363; // the last step of each equation-of-time curve
constexpr int32_t DaysPerStep = 3;
constexpr int32_t KeyEsc = 27;
constexpr int32_t KeySingleStep = 'e';
constexpr int32_t KeyPause = 'p';
constexpr int32_t KeyScreenshot = 's';

const char* const VersionText = "14. Oktober 2013";
// Drawn with the frame, and again at the end of each curve: the same text at the same place, so
// the second covers the first exactly.
const char* const KeyLegend = " \"e\": Einzelschritt an/aus, \"Esc\": Eingabe neuer Parameter, "
                              "\"s\": Bildspeicherung, Strg-C: Abbruch des Programms";

// Equation of time in radians of hour angle to minutes of time.
long double RadiansToMinutes(long double e) {
    return e / Angles::TwoPi * 24 * 60;
}

bool YesAnswer(char answer) {
    return answer == 'j' || answer == 'J';
}

// Set while ParameterSetup runs. Qt may still deliver a timer tick after a dialog has closed and
// before its modal loop has returned, with the main window already active again; such a tick must
// not start a second entry inside the first.
bool entryUnderWay = false;

// The equation-of-time chart and its day-length axis: days 0..366 by minutes −40..40.
void SetPlotWindows() {
    ChartAxes::SetScreenWindow(250, GraphCore::ScreenMaxX() - 50, 50, GraphCore::ScreenMaxY() - 50);
    ChartAxes::SetWorldWindow(0, 366, -40, 40);
}

void DrawKeyLegend() {
    GraphCore::SetTextAlign(0, 0);
    GraphCore::DrawTextAt(0, GraphCore::ScreenMaxY() - 5, KeyLegend, GraphState.LightRed);
}

void DrawHeading(const char* utf8, int32_t color, int32_t lineNumber) {
    GraphCore::SetTextAlign(1, 0);
    GraphCore::DrawTextAt(GraphCore::ScreenMaxX() / 2, lineNumber * GraphState.CharHeight,
                          platform::Cp1252(utf8), color);
}

// Back to day 0 of the new curve: its first value and the pen at its first point.
void CurveStart() {
    StepTime = 0;
    StartJD = AstroCalendar::JulianDay(StartDate, StepTime);
    LastEoT = RadiansToMinutes(EquationOfTime(StartDate, StepTime, Declination));
    ChartAxes::PenMoveTo(ChartAxes::WorldToX(DayIndex), ChartAxes::WorldToY(LastEoT));
}

void ChangeCurve() {
    if (!ObliquityOn) {
        DayIndex = 0;
        EccentricityOn = false;
        ObliquityOn = true;
        DrawHeading("mit Achsneigung, aber ohne Exzentrizität", GraphState.LightBlue, 5);
        CurveStart();
    } else if (!EccentricityOn) {
        DayIndex = 0;
        EccentricityOn = true;
        ObliquityOn = true;
        DrawHeading("mit Achsneigung und Exzentrizität", GraphState.LightRed, 6);
        CurveStart();
        GraphExtras::SetLineWidth(3);
    } else {
        DrawHeading("Tageslänge", GraphState.LightGray, 7);
        DayIndex = 0;
        DayLengthPhase = true;
        GraphExtras::SetLineWidth(1);
        SetPlotWindows();
        // LastEoT keeps day 363 of the previous curve: the first day-length point compares it
        // with day 0.
        ChartAxes::DrawYAxis(platform::Cp1252("(Tageslänge-24h) in s"), GraphState.LightGray,
                             GraphState.LightGray, 366, 0, -30, 30, 2.5L, 1.0L);
    }
}

// The screenshot goes under the first number whose name is free, counted from 1: the pictures
// of an earlier lesson in the same folder, and those of another running copy, stay as they are.
// A failed save takes no number.
void TakeScreenshot() {
    for (int32_t number = 1; number < std::numeric_limits<int32_t>::max(); ++number) {
        const std::string name = ShotFileName(number);
        if (QFileInfo(platform::FromCp1252(name)).exists()) {
            continue; // saves writing the picture only to find the name taken
        }
        try {
            GraphExtras::SaveImage(name, 0, 0, GraphCore::ScreenMaxX(), GraphCore::ScreenMaxY());
            ShotCounter = number;
            return;
        } catch (const platform::FileExistsError&) {
            // Taken after all (by another copy, or a dangling link): the next number.
        }
    }
    throw platform::InOutError("Das Bild konnte nicht gespeichert werden: kein freier Name");
}

} // namespace

void StartUpPresentation() {
    entryUnderWay = false;
    DefaultsDone = false;
    SetupRunning = false;
    Paused = false;
    SingleStep = false;
    EccentricityAnswer = ObliquityAnswer = PhaseAnswer = 'n';
    UserPhaseSet = false;
    EccentricityText.clear();
    ObliquityText.clear();
    PhaseText.clear();
    DayLengthPhase = false;
    StartJD = 0;
    DayIndex = 0;
    StepTime = 0;
    LastEoT = 0;
    Declination = 0;
    TitleFile.clear();
    ShotBaseName.clear();
    ShotCounter = 0;
    LastKey = 0;
    AnalemmaX = AnalemmaY = 0;
}

std::string ShotFileName(int32_t counter) {
    std::string digits = std::to_string(counter);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return ShotBaseName + digits + ".bmp";
}

void InitDefaults() {
    TitleFile = GraphState.ProgramName + ".txt";
    ShotBaseName = GraphState.ProgramName;
    GraphCore::LoadDefaultPalette();
    DefaultsDone = true;
    ShotCounter = 0;
    EccentricityAnswer = ObliquityAnswer = PhaseAnswer = 'n';
    EccentricityText = "0.0167";
    Eccentricity = 0.0167L;
    ObliquityText = "23.5";
    PhaseText = "0.0";
    GraphCore::SetFont("Courier", 12, 0);
}

void ParameterSetup() {
    // Nested ticks while a dialog is open, and ticks before the window is shown, find the
    // main window inactive: they must not start a second entry.
    if (!FensterGraf::MainWindowActive() || entryUnderWay) {
        return;
    }
    entryUnderWay = true;
    struct EntryEnds {
        ~EntryEnds() { entryUnderWay = false; }
    } entryEnds;
    if (!DefaultsDone) {
        InitDefaults();
    }
    GraphCore::ClearScreen();
    GraphState.StatusText = "  Eingabe der Parameter";
    try {
        ChartAxes::ShowTitlePage(TitleFile, "Courier", VersionText, GraphState.Black);
    } catch (const platform::RuntimeError& error) {
        // An unreadable title file is reported, but the questions must still come: otherwise
        // the program could never start.
        platform::ReportError(error);
    }

    GraphCore::AskChar(
        platform::Cp1252("Soll die Exzentrizität der Erdbahn geändert werden (j/n) ?"),
        EccentricityAnswer);
    UserEccentricitySet = YesAnswer(EccentricityAnswer);
    if (UserEccentricitySet) {
        ChartAxes::AskReal("ex =", EccentricityText, UserEccentricity);
    }

    GraphCore::AskChar(platform::Cp1252("Soll die Achsneigung der Erde geändert werden (j/n) ?"),
                       ObliquityAnswer);
    UserObliquitySet = YesAnswer(ObliquityAnswer);
    if (UserObliquitySet) {
        ChartAxes::AskReal("Schiefe in Grad", ObliquityText, UserObliquity);
        UserObliquity = UserObliquity * Angles::DegToRad;
    }

    GraphCore::AskChar(
        platform::Cp1252("Soll die Phasenlage der beiden Einflüsse geändert werden (j/n) ?"),
        PhaseAnswer);
    UserPhaseSet = YesAnswer(PhaseAnswer);
    if (UserPhaseSet) {
        ChartAxes::AskReal("um wieviel Grad?", PhaseText, PhaseShift);
        PhaseShift = PhaseShift * Angles::DegToRad;
    } else {
        PhaseShift = 0;
    }

    DrawPlotFrame();
    FensterGraf::SetupDone = true;
    SetupRunning = false;
    Paused = false;
}

void DrawPlotFrame() {
    GraphCore::ClearScreen();
    SetPlotWindows();
    GraphExtras::SetLineWidth(3);
    ChartAxes::DrawXAxis("Tage", GraphState.Black, GraphState.Black, 0, 0, 0, 366, 15, 3.0L);
    ChartAxes::DrawYAxis("Zeitgleichung in min", GraphState.Black, GraphState.Black, 0, 0, -30, 30,
                         2.5L, 1.0L);
    GraphCore::SetTextAlign(1, 0);
    GraphCore::SetFont("Courier", 16, 1);
    GraphCore::DrawTextAt(GraphCore::ScreenMaxX() / 2, 2 * GraphState.CharHeight,
                          "Die Zeitgleichung", GraphState.Black);
    GraphCore::SetFont("Courier", 12, 1);
    GraphCore::DrawTextAt(GraphCore::ScreenMaxX() / 2, 4 * GraphState.CharHeight,
                          platform::Cp1252("ohne Achsneigung, aber mit Exzentrizität"),
                          GraphState.LightGreen);
    GraphCore::SetFont("Courier", 12, 0);
    GraphExtras::SetLineWidth(1);

    SingleStep = false;
    DayIndex = 0;
    StepTime = 0;
    EccentricityOn = true;
    ObliquityOn = false;
    StartJD = AstroCalendar::JulianDay(StartDate, StepTime);
    LastEoT = RadiansToMinutes(EquationOfTime(StartDate, StepTime, Declination));
    ChartAxes::PenMoveTo(ChartAxes::WorldToX(DayIndex), ChartAxes::WorldToY(LastEoT));
    DayLengthPhase = false;

    DrawKeyLegend();

    // The parameter legend: three lines whose colons stand one above the other.
    const int32_t x = ChartAxes::WorldToX(0) + 20;
    const int32_t y = ChartAxes::WorldToY(-40) - 3 * GraphState.CharHeight;
    const std::string degree(1, MathGuards::DegreeChar);
    const long double obliquityDeg = UserObliquitySet ? UserObliquity / Angles::DegToRad : 23.5L;
    GraphCore::DrawTextAt(x, y,
                          platform::Cp1252("Exzentrizität der Erdbahn:") +
                              GraphCore::FormatReal(Eccentricity, 1.3L),
                          GraphState.Black);
    GraphCore::DrawTextAt(x, y + GraphState.CharHeight,
                          "     Schiefe der Ekliptik:" + GraphCore::FormatReal(obliquityDeg, 2.1L) +
                              degree,
                          GraphState.Black);
    GraphCore::DrawTextAt(x, y + 2 * GraphState.CharHeight,
                          "       Phasenverschiebung: " +
                              GraphCore::FormatReal(PhaseShift / Angles::DegToRad, 3.0L) + degree,
                          GraphState.Black);

    GraphCore::DrawTextAt(50, ChartAxes::WorldToY(-30), "Analemma", GraphState.Black);
}

void TickHandler() {
    if (!FensterGraf::SetupDone) {
        GraphState.SetupProc();
    }
    if (SetupRunning) {
        // An Esc taken while the main window was inactive could not start its entry; it starts
        // as soon as the window is active again, so the animation never stays blocked. While a
        // dialog of the entry is open the window is inactive and nested ticks end here.
        if (!FensterGraf::MainWindowActive()) {
            return;
        }
        GraphState.SetupProc();
        if (!SetupRunning) {
            DayStep();
        }
        return;
    }
    if (!FensterGraf::SetupDone) {
        return;
    }
    if (GraphCore::KeyWaiting() && Paused) {
        PauseOff();
        LastKey = GraphCore::NextKey(); // the key that ends a pause is not acted on
    }
    if (Paused) {
        return;
    }
    if (SingleStep && !GraphCore::KeyWaiting()) {
        return;
    }
    LastKey = GraphCore::NextKey();
    switch (LastKey) {
    case KeyEsc:
        SetupRunning = true;
        GraphState.SetupProc();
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
void RedrawRun() {
    const std::string status = GraphState.StatusText; // ClearScreen empties the caption's part
    if (entryUnderWay) {
        // The entry shows the title page, drawn in the font the entry starts with.
        GraphCore::ClearScreen();
        GraphCore::SetFont("Courier", 12, 0);
        try {
            ChartAxes::ShowTitlePage(TitleFile, "Courier", VersionText, GraphState.Black);
        } catch (const platform::RuntimeError&) {
            // Reported when the entry began; the page stays white, as it did then.
        }
    } else if (FensterGraf::SetupDone) {
        const bool eccentricityOn = EccentricityOn;
        const bool obliquityOn = ObliquityOn;
        const bool dayLengthPhase = DayLengthPhase;
        const int32_t dayIndex = DayIndex;
        const bool singleStep = SingleStep; // the frame switches single-step mode off
        DrawPlotFrame();
        // Each step leads to a state the run has not had before, so the loop ends where the run
        // stands; the limit only guards against a state that no run reaches.
        constexpr int StepLimit = 4 * (LastCurveDay / DaysPerStep + 1) + 1;
        for (int step = 0; step < StepLimit; ++step) {
            if (EccentricityOn == eccentricityOn && ObliquityOn == obliquityOn &&
                DayLengthPhase == dayLengthPhase && DayIndex == dayIndex) {
                break;
            }
            DayStep();
        }
        SingleStep = singleStep;
    }
    GraphState.StatusText = status;
}

bool RunFinished() {
    return EccentricityOn && ObliquityOn && DayLengthPhase && DayIndex >= LastCurveDay;
}

bool NothingCanChange() {
    if (!FensterGraf::SetupDone || SetupRunning || GraphCore::KeyWaiting()) {
        return false;
    }
    return Paused || SingleStep || RunFinished();
}

void DayStep() {
    if (RunFinished()) {
        return;
    }
    const int32_t color = (EccentricityOn && ObliquityOn) ? GraphState.LightRed
                          : !ObliquityOn                  ? GraphState.LightGreen
                                                          : GraphState.LightBlue;
    const long double jd = StartJD + DayIndex;
    DateRec date{};
    AstroCalendar::CalendarDate(jd, date, StepTime);

    GraphCore::SetTextAlign(0, 0);
    GraphCore::DrawTextAt(GraphCore::ScreenMaxX() / 2, 150,
                          GraphCore::FormatReal(date.Day, 2.0L) + "." +
                              GraphCore::FormatReal(date.Month, 2.0L) + ".",
                          GraphState.Black);

    const long double eot = RadiansToMinutes(EquationOfTime(date, StepTime, Declination));
    SetPlotWindows();
    if (!DayLengthPhase) {
        ChartAxes::PenLineTo(ChartAxes::WorldToX(DayIndex), ChartAxes::WorldToY(eot), color);
        AnalemmaStep(color, eot, Declination, jd);
    }
    SetPlotWindows();

    // Day length minus 24 h in seconds: the change of the equation of time over the step's three
    // days, per day, with the sign reversed.
    const long double dayLength = (LastEoT - eot) * 60 / 3;
    if (DayLengthPhase) {
        ThickDot(ChartAxes::WorldToX(DayIndex), ChartAxes::WorldToY(dayLength),
                 GraphState.LightGray);
    }
    LastEoT = eot;

    if (DayIndex < LastCurveDay) {
        DayIndex += DaysPerStep;
    } else {
        ChangeCurve();
    }
    if (DayIndex >= LastCurveDay) {
        DrawKeyLegend();
    }
}

void AnalemmaStep(int32_t Color, long double EoTMinutes, long double DeclinationRad,
                  long double JD) {
    ChartAxes::SetScreenWindow(0, 200, 200, GraphCore::ScreenMaxY() - 200);
    ChartAxes::SetWorldWindow(-40, 40, -30, 30);
    const int32_t x = ChartAxes::WorldToX(EoTMinutes);
    const int32_t y = ChartAxes::WorldToY(DeclinationRad / Angles::DegToRad);
    if (JD != StartJD) {
        GraphCore::DrawLine(AnalemmaX, AnalemmaY, x, y, Color);
    }
    AnalemmaX = x;
    AnalemmaY = y;
}

void ThickDot(int32_t X, int32_t Y, int32_t Color) {
    // A dot at the saturated edge of the pixel range (an absurd value mapped to the screen) loses
    // its pixels beyond that range instead of wrapping around to the other side.
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    for (int64_t y = int64_t{Y} - 1; y <= int64_t{Y} + 1; ++y) {
        for (int64_t x = int64_t{X} - 1; x <= int64_t{X} + 1; ++x) {
            if (x >= lowest && x <= highest && y >= lowest && y <= highest) {
                GraphCore::DrawPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), Color);
            }
        }
    }
}

void PauseOn() {
    Paused = true;
}
void PauseOff() {
    Paused = false;
}

} // namespace EotProgram
