// The controls' actions on the run: the same state the keys change, changed at once.

#include "presentation/Controls.hpp"

#include "astro/Angles.hpp"
#include "astro/ParameterRanges.hpp"
#include "text/Numbers.hpp"

namespace EotProgram {

namespace {

// Obliquity shown in the legend when the user has not set one, degrees.
constexpr Real LegendObliquityDeg = 23.5L;

// One entry per RunValue, each step with Decimals decimals (0.001 and 3, 0.1 and 1, 1 and 0).
constexpr ValueControl ValueControls[] = {
    {RunValue::Eccentricity, "Exzentrizität", "", 0.0L, 0.9L, 0.001L, 3},
    {RunValue::Obliquity, "Schiefe der Ekliptik", "°", 0.0L, 90.0L, 0.1L, 1},
    {RunValue::Phase, "Phasenverschiebung", "°", -180.0L, 180.0L, 1.0L, 0},
};

// The entry in the one table of ranges that the questions and the command line check too.
ParameterRanges::Parameter RangeParameter(RunValue value) {
    switch (value) {
    case RunValue::Eccentricity:
        return ParameterRanges::Parameter::Eccentricity;
    case RunValue::Obliquity:
        return ParameterRanges::Parameter::Obliquity;
    case RunValue::Phase:
        // Phase leaves the switch, so the return below also answers any value outside the enum.
        break;
    }
    return ParameterRanges::Parameter::Phase;
}

} // namespace

const ValueControl& ControlOf(RunValue value) {
    for (const ValueControl& control : ValueControls) {
        if (control.Value == value) {
            return control;
        }
    }
    // Reached only for a value outside the enum, since the table names all three.
    return ValueControls[0];
}

std::string ValueText(const ValueControl& control, Real value) {
    // Rounds to a whole number of steps first: 0.0167 with step 0.001 gives 17 steps, so 0.017.
    const Real steps = real::Rint(value / control.Step);
    // With Decimals 3 the format argument is 1.3; blanks around the result are cut.
    std::string text = text::WithoutOuterBlanks(
        text::FormatReal(steps * control.Step, 1.0L + control.Decimals / 10.0L));
    // Trailing zeros go only after a decimal point: "23.40" becomes "23.4", "5.0" becomes "5." and
    // then "5", while "30" stays.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    // A small negative value that rounds to zero steps prints as "-0", shown as "0".
    return text == "-0" ? "0" : text;
}

Real ControlState::ValueOf(RunValue value) const {
    switch (value) {
    case RunValue::Eccentricity:
        return Eccentricity;
    case RunValue::Obliquity:
        return ObliquityDeg;
    case RunValue::Phase:
        return PhaseDeg;
    }
    return 0.0L;
}

bool Controls::RunShown() const {
    // Only the three phases of the parameter entry hide the run; any other phase counts as shown,
    // so the controls act.
    switch (run_.Phase) {
    case RunPhase::WaitingForEntry:
    case RunPhase::EntryRequested:
    case RunPhase::EntryUnderWay:
        return false;
    default:
        return true;
    }
}

ControlState Controls::State() const {
    ControlState state;
    state.Enabled = RunShown();
    state.Paused = run_.Paused;
    state.SingleStep = run_.SingleStep;
    state.ProjectorColours = run_.Graph.ProjectorColours;
    // The user's value if set, else the legend's; obliquity is held in radians, returned in
    // degrees, and is 23.5 when unset.
    state.Eccentricity = run_.UserEccentricitySet ? run_.UserEccentricity : run_.LegendEccentricity;
    state.ObliquityDeg =
        run_.UserObliquitySet ? run_.UserObliquity / Angles::DegToRad : LegendObliquityDeg;
    state.PhaseDeg = run_.PhaseShift / Angles::DegToRad;
    return state;
}

void Controls::SetPaused(bool on) {
    if (!RunShown()) {
        return;
    }
    if (on) {
        run_.PauseOn();
    } else {
        run_.PauseOff();
    }
    run_.ShowRunState();
}

void Controls::SetSingleStep(bool on) {
    if (!RunShown()) {
        return;
    }
    // Off or on, a pause ends first.
    run_.PauseOff();
    run_.SingleStep = on;
    run_.ShowRunState();
}

void Controls::OneStep() {
    // Outside single-step mode a step request is ignored.
    if (!RunShown() || !run_.SingleStep) {
        return;
    }
    run_.PauseOff();
    run_.DayStep();
    run_.ShowRunState();
}

void Controls::NewParameters() {
    if (!RunShown()) {
        return;
    }
    run_.PauseOff();
    // The entry starts on the next tick, outside the control's own event: its dialogs run an event
    // loop of their own.
    run_.Phase = RunPhase::EntryRequested;
    run_.ShowRunState();
}

void Controls::SavePicture() {
    if (!RunShown()) {
        return;
    }
    run_.TakeScreenshot();
}

void Controls::End() {
    // Not gated by RunShown, so ending works during the questions too.
    run_.Graph.RequestEnd();
}

void Controls::SetProjectorColours(bool on) {
    // An unchanged setting returns early, so nothing is redrawn.
    if (!RunShown() || run_.Graph.ProjectorColours == on) {
        return;
    }
    run_.Graph.ProjectorColours = on;
    // The palette is reloaded for the new setting before the redraw.
    run_.Graph.LoadDefaultPalette();
    run_.RedrawRun();
    run_.ShowRunState();
}

bool Controls::SetValue(RunValue value, const std::string& text) {
    Real number = 0.0L;
    // Short-circuits in this order, so a failure changes nothing; the range is the shared
    // ParameterRanges one, not the control's Lowest and Highest.
    if (!RunShown() || !text::ReadDecimal(text, number) ||
        !ParameterRanges::RangeOf(RangeParameter(value)).Contains(number)) {
        return false;
    }
    // The run's parameter as the questions leave it after the answer "j" and this text.
    switch (value) {
    case RunValue::Eccentricity:
        run_.EccentricityAnswer = 'j';
        run_.UserEccentricitySet = true;
        run_.EccentricityText = text;
        run_.UserEccentricity = number;
        break;
    case RunValue::Obliquity:
        run_.ObliquityAnswer = 'j';
        run_.UserObliquitySet = true;
        run_.ObliquityText = text;
        // Angles are stored in radians: the answer 23.4 becomes 23.4·DegToRad, while the typed
        // text is kept as given.
        run_.UserObliquity = number * Angles::DegToRad;
        break;
    case RunValue::Phase:
        run_.PhaseAnswer = 'j';
        run_.UserPhaseSet = true;
        run_.PhaseText = text;
        run_.PhaseShift = number * Angles::DegToRad;
        break;
    }
    run_.RedrawRun();
    run_.ShowRunState();
    return true;
}

} // namespace EotProgram
