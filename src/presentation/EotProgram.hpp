#pragma once
// The presentation of the equation of time: the run's state, the parameter entry, the plot frame
// and the per-tick stepping through the year with its four curves and the analemma.

#include <cstdint>
#include <functional>
#include <string>

#include "astro/AstroCalendar.hpp"
#include "astro/EquationOfTime.hpp"
#include "astro/Real.hpp"
#include "chart/ChartAxes.hpp"
#include "graphics/GraphCore.hpp"

namespace EotProgram {

// Where the run stands: what the next tick does. Paused and SingleStep modify the curve phases.
enum class RunPhase {
    WaitingForEntry,   // no parameter entry has completed yet
    EntryRequested,    // Esc was taken: a new entry starts once the main window is active
    EntryUnderWay,     // ParameterSetup runs; its dialogs are open
    EccentricityCurve, // the curve with the eccentricity alone (green)
    ObliquityCurve,    // with the obliquity alone (blue)
    CombinedCurve,     // both effects (red, thick)
    DayLengthCurve,    // the day length's deviation from 24 h (grey dots)
    Finished,          // the last day-length point is drawn; only a key starts anything new
};

inline constexpr AstroCalendar::DateRec StartDate{0, 1, 2002}; // day 0 of January 2002

// How far the charts' world windows are widened so that they hold a run's values: each factor a
// power of two (1 when the values fit), which keeps every axis, tick and legend on the rows it
// has at 1, to the pixel.
struct ChartGrowth {
    Real Plot = 1.0L;      // y of the equation-of-time chart and its day-length axis
    Real AnalemmaX = 1.0L; // the analemma's minutes
    Real AnalemmaY = 1.0L; // the analemma's degrees of declination
};

// One presentation: made by the program's start-up (StartProgram), whose window slots call its
// ParameterSetup, TickHandler and NothingCanChange. The state is public under the names the
// presentation has always used, so that tests can read and arrange it.
class Presentation {
public:
    // A presentation that draws and asks with `graph`, which must outlive it.
    explicit Presentation(GraphCore::Graphics& graph) : Graph(graph) {}

    void InitDefaults();
    void ParameterSetup(); // SetupProc: title page, the three questions, the plot frame
    void DrawPlotFrame();
    // TickProc: the entry while one is due (SetupProc), else at most one key and one step; then
    // ShowRunState. A nested tick does nothing but ShowRunState.
    void TickHandler();
    bool NestedTick() const;
    // The status text says whether the run is paused or in single-step mode ("Pause",
    // "Einzelschritt"), for the window's caption; then StateListener hears of it.
    void ShowRunState();
    void DayStep();
    // RedrawProc of the window: the title page while an entry is asked for, else the run so far,
    // drawn again on a new canvas.
    void RedrawRun();
    bool RunFinished() const; // the one answer to "is the run over?"
    // IdleProc of the window: nothing changes before a key comes (a finished run, a pause,
    // single-step mode waiting), and no parameter entry waits for the window.
    bool NothingCanChange() const;
    // One analemma segment: colour index, equation of time in minutes, declination in radians,
    // Julian day of the step.
    void AnalemmaStep(int32_t Color, Real EoTMinutes, Real DeclinationRad, Real JD);
    void PauseOn();
    void PauseOff();
    // The screenshot under the first free number ShotFileName gives; raises
    // platform::InOutError when it cannot be written.
    void TakeScreenshot();
    // The file name of screenshot number `counter`: at least two digits, more past 99.
    std::string ShotFileName(int32_t counter) const;

    // The effects of the curve being drawn (both in the day-length phase, which compares the
    // combined curve's values).
    bool EccentricityOn() const;
    bool ObliquityOn() const;

    RunPhase Phase = RunPhase::WaitingForEntry;
    bool DefaultsDone = false; // InitDefaults has run
    bool Paused = false;       // animation paused by "p"
    bool SingleStep = false;   // single-step mode, toggled by "e"
    char EccentricityAnswer = 'n', ObliquityAnswer = 'n', PhaseAnswer = 'n'; // last answers
    bool UserEccentricitySet = false;
    bool UserObliquitySet = false;
    bool UserPhaseSet = false;
    Real UserEccentricity = 0.0L;         // dimensionless
    Real UserObliquity = 0.0L;            // radians
    Real PhaseShift = 0.0L;               // radians, added to the mean anomaly
    Real Eccentricity = 0.0L;             // the eccentricity the latest step used
    Real LegendEccentricity = 0.0L;       // the eccentricity the legend shows: the first step's
    std::string EccentricityText;         // texts offered in the dialog, as last typed
    std::string ObliquityText;            // degrees
    std::string PhaseText;                // degrees
    Real StartJD = 0.0L;                  // Julian day of StartDate at 0.00
    int32_t DayIndex = 0;                 // days from StartJD of the current step
    Real StepTime = 0.0L;                 // clock time of the current step, h.mm
    Real LastEoT = 0.0L;                  // equation of time at the previous step, minutes
    Real Declination = 0.0L;              // radians
    std::string TitleFile;                // ProgramName + ".txt"
    std::string ShotBaseName;             // ProgramName
    int32_t ShotCounter = 0;              // number of the last screenshot written
    int32_t LastKey = 0;                  // key code taken by the current tick
    int32_t AnalemmaX = 0, AnalemmaY = 0; // pixels, the last analemma point
    ChartAxes::Chart CurvesChart;         // the curves and the day-length axis, with the pen
    ChartAxes::Chart AnalemmaChart;       // the analemma's box at the left
    ChartGrowth Growth;                   // of the run being drawn, set with its frame
    GraphCore::Graphics& Graph;           // the window, its key buffer, the dialog, the text state
    // Called after each tick, when an entry begins and after each control's action, so that
    // controls can show the run's state (see Controls::State); nullptr: nobody listens.
    std::function<void()> StateListener = nullptr;

    // The widening that the run's values need, computed ahead from the parameters: every curve
    // point, analemma point and day-length dot of the run lies inside its chart.
    ChartGrowth GrowthOfRun() const;

private:
    // The equation of time and declination of `curve` (one of the curve phases) with the run's
    // parameters.
    SolarTerms TermsOf(RunPhase curve, const AstroCalendar::DateRec& date, Real time) const;
    // The equation of time of `curve` at `day` days from StartDate, in minutes, as a step of
    // that day computes it.
    Real MinutesAtDay(RunPhase curve, int32_t day) const;
    // The equation of time with the run's parameters, in radians; sets Declination and
    // Eccentricity.
    Real EquationOfTimeOfRun(const AstroCalendar::DateRec& date, Real time);
    void TakeKeyAndStep();
    void CurveStart();
    void ChangeCurve();
};

// 3 × 3 pixels centred on (X, Y).
void ThickDot(GraphCore::Graphics& Graph, int32_t X, int32_t Y, int32_t Color);

} // namespace EotProgram
