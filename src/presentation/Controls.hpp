#pragma once
// What the controls for pointer and touch do to a run: pause, single step and one step, new
// parameters, a saved picture, the end, the projector's colours, and the three values of the
// run changed while it is shown. The window's control panel and the web page's controls call
// these and nothing else; the keys keep their own way through the key buffer.
//
// Each action acts at once, also while the run is paused: "Bild speichern" saves the paused
// picture and keeps the pause; "Neue Parameter", "Einzelschritt" and "Schritt" end the pause and
// act. The actions take no effect while the questions are asked (State().Enabled is false then).
// After an action the platform should let the run tick again (the window's timer stops while the
// program is idle).

#include <cstdint>
#include <optional>
#include <string>

#include "astro/Real.hpp"
#include "presentation/EotProgram.hpp"

namespace EotProgram {

// The three values of a run that a teacher changes to ask "what if".
enum class RunValue { Eccentricity, Obliquity, Phase };

// A value control: its accessible name (German, UTF-8), the unit shown after the number, the
// range a control offers and its step, in the unit shown.
struct ValueControl {
    RunValue Value;
    const char* Name;
    const char* Unit; // "" or "°"
    Real Lowest;
    Real Highest;
    Real Step;
    int32_t Decimals; // of the step: the text a control gives has this many at most
};

// The controls of Exzentrizität (0 to 0.9), Schiefe der Ekliptik (degrees, 0 to 90) and
// Phasenverschiebung (degrees, −180 to 180).
const ValueControl& ControlOf(RunValue value);

// The decimal text that a control gives for `value`: rounded to the control's step, at most
// its decimals, without trailing zeros ("0.1", "23.4", "-30").
std::string ValueText(const ValueControl& control, Real value);

// What the controls show.
struct ControlState {
    bool Enabled = false; // a run is shown: not before the first one, not during the questions
    bool Paused = false;
    bool SingleStep = false;
    bool ProjectorColours = false;
    Real Eccentricity = 0.0L; // as the legend shows it
    Real ObliquityDeg = 0.0L; // degrees, as the legend shows it
    Real PhaseDeg = 0.0L;     // degrees
    bool operator==(const ControlState&) const = default;

    Real ValueOf(RunValue value) const;
};

class Controls {
public:
    // The controls of `run`, which must outlive them.
    explicit Controls(Presentation& run) : run_(run) {}

    ControlState State() const;

    // "Pause", checkable like the key "p": on pauses the run (without the step that "p" still
    // draws), off ends the pause.
    void SetPaused(bool on);
    // "Einzelschritt", checkable like the key "e": ends a pause; on, the run waits for "Schritt",
    // a tap on the chart or a key for each step.
    void SetSingleStep(bool on);
    // "Schritt", or a tap on the chart: one step in single-step mode (ending a pause); nothing
    // otherwise.
    void OneStep();
    // "Neue Parameter", like Esc: ends a pause; the questions come with the next tick that finds
    // the main window active.
    void NewParameters();
    // "Bild speichern", like "s": the picture as it stands, under the next free number; a pause
    // goes on. Raises platform::InOutError when it cannot be written.
    void SavePicture();
    // "Beenden", like Ctrl+C.
    void End();
    // "Beamer-Farben": the projector's palette on or off; the run is drawn again in it.
    void SetProjectorColours(bool on);
    // A value control: `text` (a decimal point or comma, blanks around it ignored) read as a
    // typed answer and made the run's parameter, as if typed in the questions, which offer it the
    // next time; the run so far is drawn again with it, at the same curve and day. False, and
    // nothing changed, when the text is no number in the value's range or no run is shown.
    bool SetValue(RunValue value, const std::string& text);

private:
    bool RunShown() const;

    Presentation& run_;
};

} // namespace EotProgram
