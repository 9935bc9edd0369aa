// CPU time of one animation step (DayStep and the repaint of what it changed) on a 1920 × 1080
// window of the offscreen platform.

#include <benchmark/benchmark.h>

#include "BenchProgram.hpp"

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
