#pragma once
// The real program started as a benchmark sees it: offscreen on a 1920 × 1080 screen, with the
// questions answered by pressing OK on what the dialog offers.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include "desktop/Eingabe.hpp"
#include "desktop/FensterGraf.hpp"
#include "desktop/Program.hpp"
#include "graphics/GraphCore.hpp"
#include "presentation/EotProgram.hpp"

namespace zeit_bench {

// Uses the offscreen platform at 1920 × 1080 unless the caller chose a platform.
inline void UseBenchScreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZEIT_BENCH_SCREEN);
    }
}

// Presses OK whenever the input dialog is open, so every question keeps its offered answer. The
// returned timer polls until stopped.
inline QTimer* AnswerQuestionsWithOk(QObject* owner, GraphCore::Graphics& graphics) {
    auto* poll = new QTimer(owner);
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [&graphics] {
        Eingabe::TEingabeDialog* dialog = Eingabe::Dialog(graphics);
        if (dialog != nullptr && dialog->isVisible() &&
            QApplication::activeModalWidget() == dialog) {
            dialog->OKBtn->click();
        }
    });
    poll->start();
    return poll;
}

// Runs the event loop until the first parameter entry has completed.
inline void RunUntilSetUp(const GraphCore::Graphics& graphics) {
    while (!graphics.SetupDone) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace zeit_bench
