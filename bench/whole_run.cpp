// A whole run of the program in one process: start-up, the parameter entry answered with OK, all
// 487 steps, one BMP screenshot, exit. Prints the time from entering main to the first frame on
// the screen and to the end of the run.
//
//   whole_run             steps as fast as possible, each step followed by its repaint
//   whole_run --real-pace steps at the window timer's own pace; also prints the largest gap
//                         between two ticks
//
// The screenshot is written to the current folder; the title file is read from there too.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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
void TimedTick() {
    if (FensterGraf::SetupDone && !zeit_bench::RunFinished()) {
        tickTimesNs.push_back(sinceStart.nsecsElapsed());
    }
    EotProgram::TickHandler();
}

double Ms(qint64 ns) {
    return static_cast<double>(ns) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    sinceStart.start();
    const bool realPace = argc > 1 && std::strcmp(argv[1], "--real-pace") == 0;
    zeit_bench::UseBenchScreen();
    QApplication app(argc, argv);
    EotProgram::StartProgram(QDir::current().filePath("zeitgleichung").toStdString());
    FirstFrameWatch watch;
    FensterGraf::Grundfenster->installEventFilter(&watch);
    FensterGraf::ShowMainWindow();
    zeit_bench::AnswerQuestionsWithOk(&app);

    int steps = 0;
    if (realPace) {
        GraphCore::GraphState.TickProc = TimedTick;
        zeit_bench::RunUntilSetUp();
        while (!zeit_bench::RunFinished()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        steps = static_cast<int>(tickTimesNs.size());
    } else {
        zeit_bench::RunUntilSetUp(); // the tick that completes the entry draws the first step
        GraphCore::GraphState.TickProc = GraphCore::EmptyProc;
        steps = 1;
        while (!zeit_bench::RunFinished()) {
            EotProgram::TickHandler();
            QCoreApplication::processEvents();
            ++steps;
        }
    }
    const qint64 runEndNs = sinceStart.nsecsElapsed();

    FensterGraf::AppendKey('s');
    EotProgram::TickHandler();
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
    return 0;
}
