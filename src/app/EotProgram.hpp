#pragma once
// The presentation of the equation of time: its state, the parameter entry, the plot frame and
// the per-tick stepping through the year with its four curves and the analemma.

#include <cstdint>
#include <string>

#include "astro/AstroCalendar.hpp"

namespace EotProgram {

// Parameter state read by EquationOfTime.
extern bool EccentricityOn;
extern bool ObliquityOn;
extern bool UserEccentricitySet;
extern bool UserObliquitySet;
extern long double UserEccentricity; // dimensionless
extern long double UserObliquity;    // radians
extern long double PhaseShift;       // radians, added to the mean anomaly
extern long double Eccentricity;     // the eccentricity the latest call used

// Sets the parameter state above to its start-up values (all false or 0).
void StartUpEquationState();

// Equation of time (apparent minus mean solar time) in radians of hour angle, 2π = 24 h, for a
// date and a zone clock time in h.mm form; fills the sun's declination in radians.
long double EquationOfTime(const AstroCalendar::DateRec& date, long double time,
                           long double& declination);

// ---- The presentation ----

extern bool DefaultsDone; // InitDefaults has run
extern bool SetupRunning; // a parameter entry started by Esc is under way or waiting
extern bool Paused;       // animation paused by "p"
extern bool SingleStep;   // single-step mode, toggled by "e"
extern char EccentricityAnswer, ObliquityAnswer, PhaseAnswer; // last yes/no answers
extern bool UserPhaseSet;
extern std::string EccentricityText;           // texts offered in the dialog, as last typed
extern std::string ObliquityText;              // degrees
extern std::string PhaseText;                  // degrees
extern bool DayLengthPhase;                    // the day-length curve is being drawn
extern const AstroCalendar::DateRec StartDate; // day 0 of January 2002
extern long double StartJD;                    // Julian day of StartDate at 0.00
extern int32_t DayIndex;                       // days from StartJD of the current step
extern long double StepTime;                   // clock time of the current step, h.mm
extern long double LastEoT;                    // equation of time at the previous step, minutes
extern long double Declination;                // radians
extern std::string TitleFile;                  // ProgramName + ".txt"
extern std::string ShotBaseName;               // ProgramName
extern int32_t ShotCounter;                    // number of the last screenshot written
extern int32_t LastKey;                        // key code taken by the current tick
extern int32_t AnalemmaX, AnalemmaY;           // pixels, the last analemma point

// Sets the presentation's state to its start-up values (DefaultsDone false and the rest).
void StartUpPresentation();

void InitDefaults();
void ParameterSetup(); // SetupProc: title page, the three questions, the plot frame
void DrawPlotFrame();
void TickHandler(); // TickProc: at most one key and one step
void DayStep();
// RedrawProc of the window: the title page while the entry is open, else the run so far, drawn
// again on a new canvas.
void RedrawRun();
bool RunFinished(); // the last day-length point is drawn; only a key can start anything new
// IdleProc of the window: nothing changes before a key comes (a finished run, a pause, single-step
// mode waiting), and no parameter entry waits for the window.
bool NothingCanChange();
// One analemma segment: colour index, equation of time in minutes, declination in radians,
// Julian day of the step.
void AnalemmaStep(int32_t Color, long double EoTMinutes, long double DeclinationRad,
                  long double JD);
void ThickDot(int32_t X, int32_t Y, int32_t Color); // 3 × 3 pixels centred on (X, Y)
void PauseOn();
void PauseOff();
// The file name of screenshot number `counter`: at least two digits, more past 99.
std::string ShotFileName(int32_t counter);

} // namespace EotProgram
