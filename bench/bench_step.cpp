// CPU time of one animation step (DayStep and the repaint of what it changed) on a 1920 × 1080
// window of the offscreen platform.

#include <benchmark/benchmark.h>

#include "BenchProgram.hpp"

namespace {

void BM_DayStepWithRepaint(benchmark::State& state) {
    for (auto _ : state) {
        if (zeit_bench::RunFinished()) {
            state.PauseTiming();
            EotProgram::DrawPlotFrame();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        EotProgram::DayStep();
        QCoreApplication::processEvents(); // paints the changed rectangles
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DayStepWithRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    zeit_bench::UseBenchScreen();
    QApplication app(argc, argv);
    EotProgram::StartProgram(QDir::temp().filePath("zeitgleichung").toStdString());
    FensterGraf::ShowMainWindow();
    zeit_bench::AnswerQuestionsWithOk(&app);
    zeit_bench::RunUntilSetUp();
    // From here on the benchmark drives the steps; the window's own ticks do nothing.
    GraphCore::GraphState.TickProc = GraphCore::EmptyProc;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
