// The program's start-up in its order: the modules' start-up code, the presentation's defaults
// flag, the two windows, the drawing surface, and the presentation's procedures in the slots.

#include "presentation/Program.hpp"

#include <cstdlib>

#include "astro/MathGuards.hpp"
#include "chart/ChartAxes.hpp"
#include "graphics/Eingabe.hpp"
#include "graphics/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Fonts.hpp"
#include "presentation/EotProgram.hpp"

namespace EotProgram {

void StartProgram(const std::string& programPath) {
    platform::RequireFonts();
    GraphCore::StartUpGraphCore(programPath);
    FensterGraf::StartUpFensterGraf();
    MathGuards::StartUpMathGuards();
    ChartAxes::StartUpChartAxes();
    StartUpEquationState();
    StartUpPresentation();
    static bool shutDownRegistered = false;
    if (!shutDownRegistered) {
        std::atexit(ShutDownProgram);
        shutDownRegistered = true;
    }

    FensterGraf::CreateMainWindow();
    Eingabe::CreateDialog();
    FensterGraf::OpenGraphics("Courier", 10, 0);
    GraphCore::GraphState.SetupProc = ParameterSetup;
    GraphCore::GraphState.TickProc = TickHandler;
    FensterGraf::IdleProc = NothingCanChange;
}

void CloseWindows() {
    Eingabe::DestroyDialog();
    delete FensterGraf::Grundfenster; // clears Grundfenster and the drawing surface
}

void ShutDownProgram() {
    FensterGraf::ShutDownFensterGraf();
    GraphCore::ShutDownGraphCore();
}

} // namespace EotProgram
