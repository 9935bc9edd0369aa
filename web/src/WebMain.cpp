// The program in the page: the graphics layer and the presentation with the browser as their
// platform, started as the desktop starts them, and the loop that takes the page's events one at
// a time. The loop and every question wait for the next event without blocking the browser
// (Emscripten's Asyncify), so there is only ever one call stack, as on the desktop.

#include <emscripten.h>

#include <exception>
#include <memory>

#include "WebHost.hpp"
#include "graphics/GraphCore.hpp"
#include "presentation/Controls.hpp"
#include "presentation/EotProgram.hpp"
#include "presentation/ValueTable.hpp"

namespace {

EM_JS(void, EndPage, (), { Zeit.end(); });
EM_JS(void, StartTicks, (), { Zeit.startTicks(); });

// The table of the year with the run's values, the bytes that `--tabelle` writes for the same
// answers.
std::string TableOfRun(const EotProgram::Presentation& run) {
    EotProgram::EquationParameters values;
    values.UserEccentricitySet = run.UserEccentricitySet;
    values.UserEccentricity = run.UserEccentricity;
    values.UserObliquitySet = run.UserObliquitySet;
    values.UserObliquity = run.UserObliquity;
    values.PhaseShift = run.PhaseShift;
    return ValueTable::CsvText(ValueTable::YearValues(values), std::nullopt);
}

// Runs the program until the user ends it.
void RunProgram() {
    GraphCore::Graphics graphics;
    graphics.StartUpGraphCore("zeitgleichung");
    graphics.KeyBuffer.clear();
    auto presentation = std::make_unique<EotProgram::Presentation>(graphics);
    auto host = std::make_unique<web::WebHost>(
        graphics, [&presentation] { return TableOfRun(*presentation); });
    web::WebHost& page = *host;
    graphics.Platform = std::move(host);
    graphics.SetFont("Courier", 10, 0);
    graphics.ClearScreen();
    EotProgram::Presentation* run = presentation.get();
    graphics.GraphState.SetupProc = [run] { run->ParameterSetup(); };
    graphics.GraphState.TickProc = [run] { run->TickHandler(); };
    graphics.IdleProc = [run] { return run->NothingCanChange(); };
    graphics.RedrawProc = [run] { run->RedrawRun(); };
    graphics.EndProc = [] { throw web::ProgramEnd{}; };
    EotProgram::Controls controls(*run);
    page.AttachControls(controls);
    page.ShowChanges();
    StartTicks();
    try {
        for (;;) {
            const web::Event event = web::NextEvent();
            try {
                page.Handle(event);
            } catch (const std::exception& error) {
                graphics.ReportError(error);
            }
            page.ShowChanges();
        }
    } catch (const web::ProgramEnd&) {
        graphics.GraphState.SetupProc = GraphCore::EmptyProc;
        graphics.GraphState.TickProc = GraphCore::EmptyProc;
        graphics.IdleProc = nullptr;
        graphics.RedrawProc = nullptr;
        graphics.EndProc = nullptr;
        EndPage();
    }
}

} // namespace

int main() {
    RunProgram();
    return 0;
}
