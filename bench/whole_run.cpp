// A whole run of the program in one process: start-up, the parameter entry answered with OK, all
// 487 steps, one BMP screenshot, exit. Prints the time from entering main to the first frame on
// the screen and to the end of the run.
//
//   whole_run             steps as fast as possible, each step followed by its repaint
//   whole_run --real-pace steps at the window timer's own pace; also prints the largest gap
//                         between two ticks
//   whole_run --idle      after the run, the CPU time the process uses in 10 s of waiting with
//                         nothing to do (budget: 0.1 % of a core)
//
// The screenshot is written to the current folder; the title file is read from there too.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/resource.h>

#include <QDir>

#include "BenchProgram.hpp"

namespace {

QElapsedTimer sinceStart;
qint64 firstFrameNs = -1;
std::vector<qint64> tickTimesNs;

// Notes the moment the main window is painted for the first time.
class FirstFrameWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && firstFrameNs < 0) {
            firstFrameNs = sinceStart.nsecsElapsed();
        }
        return QObject::eventFilter(watched, event);
    }
};

// The window's tick with its moment recorded.
void TimedTick(EotProgram::Presentation& run) {
    if (run.Graph.SetupDone && !run.RunFinished()) {
        tickTimesNs.push_back(sinceStart.nsecsElapsed());
    }
    run.TickHandler();
}

double Ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

// User and system CPU time of the process so far, in nanoseconds.
qint64 CpuTimeNs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval& t) {
        return static_cast<qint64>(t.tv_sec) * 1'000'000'000 +
               static_cast<qint64>(t.tv_usec) * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Runs the event loop for `seconds` with nothing to do and prints the CPU time it took.
void MeasureIdle(int seconds) {
    const qint64 before = CpuTimeNs();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpuMs = Ms(CpuTimeNs() - before);
    std::printf("idle: %.1f ms CPU in %d s (%.3f %% of a core)\n", cpuMs, seconds,
                cpuMs / (seconds * 10.0));
}

} // namespace

int main(int argc, char** argv) {
    sinceStart.start();
    const bool realPace = argc > 1 && std::strcmp(argv[1], "--real-pace") == 0;
    const bool idle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
    zeit_bench::UseBenchScreen();
    QApplication app(argc, argv);
    GraphCore::Graphics graphics;
    const std::unique_ptr<EotProgram::Presentation> presentation =
        EotProgram::StartProgram(graphics, QDir::current().filePath("zeitgleichung").toStdString());
    EotProgram::Presentation& run = *presentation;
    FirstFrameWatch watch;
    FensterGraf::MainWindow(graphics)->installEventFilter(&watch);
    FensterGraf::ShowMainWindow(graphics);
    QTimer* answering = zeit_bench::AnswerQuestionsWithOk(&app, graphics);

    int steps = 0;
    if (realPace) {
        graphics.GraphState.TickProc = [&run] { TimedTick(run); };
        zeit_bench::RunUntilSetUp(graphics);
        while (!run.RunFinished()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        steps = static_cast<int>(tickTimesNs.size());
    } else {
        zeit_bench::RunUntilSetUp(
            graphics); // the tick that completes the entry draws the first step
        graphics.GraphState.TickProc = GraphCore::EmptyProc;
        steps = 1;
        while (!run.RunFinished()) {
            run.TickHandler();
            QCoreApplication::processEvents();
            ++steps;
        }
    }
    const qint64 runEndNs = sinceStart.nsecsElapsed();

    graphics.AppendKey('s');
    run.TickHandler();
    const qint64 endNs = sinceStart.nsecsElapsed();

    std::printf("first frame: %.1f ms\n", Ms(firstFrameNs));
    std::printf("steps: %d\n", steps);
    std::printf("run: %.1f ms (start-up, questions and steps)\n", Ms(runEndNs));
    std::printf("with screenshot: %.1f ms\n", Ms(endNs));
    if (realPace && tickTimesNs.size() > 1) {
        qint64 largestGap = 0;
        for (size_t i = 1; i < tickTimesNs.size(); ++i) {
            largestGap = std::max(largestGap, tickTimesNs[i] - tickTimesNs[i - 1]);
        }
        std::printf("real pace: %.0f ms for %zu ticks; largest gap %.1f ms\n",
                    Ms(tickTimesNs.back() - tickTimesNs.front()), tickTimesNs.size(),
                    Ms(largestGap));
    }
    if (idle) {
        answering->stop();
        graphics.GraphState.TickProc = [&run] { run.TickHandler(); };
        MeasureIdle(10);
    }
    return 0;
}
