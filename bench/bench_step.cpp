// CPU time of one animation step (DayStep and the repaint of what it changed) on a 1920 × 1080
// window of the offscreen platform, and of the redraw of a whole run after the window changed its
// size or a value control changed a parameter. scripts/bench runs it again on a 3840 × 2160
// screen at 200 % (QT_QPA_PLATFORM and QT_SCALE_FACTOR set by the caller).

#include <benchmark/benchmark.h>

#include "BenchProgram.hpp"
#include "presentation/Controls.hpp"

namespace {

EotProgram::Presentation* run = nullptr; // made by main

void BM_DayStepWithRepaint(benchmark::State& state) {
    for (auto _ : state) {
        if (run->RunFinished()) {
            state.PauseTiming();
            run->DrawPlotFrame();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        run->DayStep();
        QCoreApplication::processEvents(); // paints the changed rectangles
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DayStepWithRepaint)->Unit(benchmark::kMicrosecond);

// A finished run, its window made smaller by a quarter and full again in turns: each change makes
// a new canvas, draws the frame and all 487 steps on it, and repaints the window.
void BM_RedrawAfterResize(benchmark::State& state) {
    while (!run->RunFinished()) {
        run->DayStep();
    }
    QCoreApplication::processEvents();
    const QSize full = FensterGraf::MainWindow(run->Graph)->size();
    const QSize smaller = full * 3 / 4;
    bool small = false;
    for (auto _ : state) {
        small = !small;
        const QSize size = small ? smaller : full;
        FensterGraf::MainWindow(run->Graph)->resize(size);
        while (run->Graph.GraphState.GraphCanvas->Width() != size.width()) {
            QCoreApplication::processEvents(); // the resize event redraws, then the repaint
        }
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RedrawAfterResize)->Unit(benchmark::kMillisecond);

// A finished run whose eccentricity a value control changes, 0.1 and 0.0167 in turns: each change
// draws the frame and all 487 steps again with the new value, and repaints the window.
void BM_RedrawAfterParameterChange(benchmark::State& state) {
    while (!run->RunFinished()) {
        run->DayStep();
    }
    QCoreApplication::processEvents();
    EotProgram::Controls controls(*run);
    bool changed = false;
    for (auto _ : state) {
        changed = !changed;
        controls.SetValue(EotProgram::RunValue::Eccentricity, changed ? "0.1" : "0.0167");
        QCoreApplication::processEvents(); // the repaint
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RedrawAfterParameterChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    zeit_bench::UseBenchScreen();
    QApplication app(argc, argv);
    GraphCore::Graphics graphics;
    const std::unique_ptr<EotProgram::Presentation> presentation =
        EotProgram::StartProgram(graphics, QDir::temp().filePath("zeitgleichung").toStdString());
    run = presentation.get();
    FensterGraf::ShowMainWindow(graphics);
    zeit_bench::AnswerQuestionsWithOk(&app, graphics);
    zeit_bench::RunUntilSetUp(graphics);
    // From here on the benchmark drives the steps; the window's own ticks do nothing.
    graphics.GraphState.TickProc = GraphCore::EmptyProc;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
