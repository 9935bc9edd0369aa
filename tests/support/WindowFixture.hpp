#pragma once
// A fresh main window and input dialog for every test, and helpers that run the event loop and
// answer the modal dialog the way a user would.

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "desktop/DesktopHost.hpp"
#include "desktop/Eingabe.hpp"
#include "desktop/FensterGraf.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Errors.hpp"

namespace zeit_test {

// The graphics layer of the test under way: the window, its key buffer, the dialog and the text
// state, made new by each WindowFixture; the helpers below answer its dialog.
inline std::unique_ptr<GraphCore::Graphics>& GraphicsOfTest() {
    // Never destroyed: at the process's end its windows must not be torn down after the
    // application.
    static auto* graphics = new std::unique_ptr<GraphCore::Graphics>();
    return *graphics;
}
inline GraphCore::Graphics& TestGraphics() {
    return *GraphicsOfTest();
}
inline GraphCore::Graphics& NewTestGraphics() {
    GraphicsOfTest() = std::make_unique<GraphCore::Graphics>();
    return *GraphicsOfTest();
}

// Runs the event loop for `ms` milliseconds.
inline void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until `done` holds or `timeoutMs` have passed; returns whether it holds.
inline bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Once the input dialog is open, modal and active, and `ready` holds, runs `answer` on it (typing
// into it, closing it). Polls from a timer, so it works from inside the dialog's own event loop.
inline void AnswerDialog(
    std::function<void(Eingabe::TEingabeDialog&)> answer,
    std::function<bool()> ready = [] { return true; }) {
    auto* poll = new QTimer();
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, ready] {
        Eingabe::TEingabeDialog* dialog = Eingabe::Dialog(TestGraphics());
        if (dialog == nullptr || QApplication::activeModalWidget() != dialog ||
            !dialog->isVisible() || !dialog->isActiveWindow() || !ready()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

// Answers the next questions, one a showing of the dialog, by deleting the selected text, typing
// the answer and pressing Enter; records what each showing asked and offered. A showing is
// answered once `ready` holds. Lives as long as the test.
class QuestionAnswerer : public QObject {
public:
    explicit QuestionAnswerer(
        std::vector<QString> answers, std::function<bool()> ready = [] { return true; })
        : answers_(std::move(answers)), ready_(std::move(ready)) {
        Eingabe::Dialog(TestGraphics())->installEventFilter(this);
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start();
    }

    std::vector<QString> prompts; // the question of each showing
    std::vector<QString> shown;   // the text each showing offered

    // Every answer has been typed.
    bool Done() const { return next_ == answers_.size(); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            pending_ = true;
        }
        return false;
    }

private:
    void Poll() {
        Eingabe::TEingabeDialog* dialog = Eingabe::Dialog(TestGraphics());
        if (!pending_ || next_ == answers_.size() || dialog == nullptr ||
            QApplication::activeModalWidget() != dialog || !dialog->isActiveWindow() || !ready_()) {
            return;
        }
        pending_ = false;
        prompts.push_back(dialog->Label1->text());
        shown.push_back(dialog->Edit->text());
        const QString answer = answers_[next_++];
        QTest::keyClick(dialog->Edit, Qt::Key_Backspace); // the whole text is selected
        QTest::keyClicks(dialog->Edit, answer);
        QTest::keyClick(dialog->Edit, Qt::Key_Return);
    }

    std::vector<QString> answers_;
    std::function<bool()> ready_;
    size_t next_ = 0;
    bool pending_ = false;
    QTimer poll_;
};

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override { StartWindows(); }

    // The modules' start-up, the main window (not yet shown), the input dialog and the drawing
    // surface.
    virtual void StartWindows() {
        graphics.StartUpGraphCore("/opt/kurs/zeitgleichung");
        FensterGraf::StartUpFensterGraf(graphics);
        FensterGraf::CreateMainWindow(graphics);
        FensterGraf::OpenGraphics(graphics, "Courier", 10, 0);
    }

    void TearDown() override {
        graphics.GraphState.TickProc = GraphCore::EmptyProc;
        graphics.Platform.reset();
    }

    // Shows the window as the program does and waits until it is the active window.
    void ShowAndActivate() {
        FensterGraf::ShowMainWindow(graphics);
        ASSERT_TRUE(RunEventsUntil([this] { return graphics.MainWindowActive(); }));
    }

    FensterGraf::TGrundfenster& Window() { return *FensterGraf::MainWindow(graphics); }

    GraphCore::Graphics& graphics = NewTestGraphics();
    GraphCore::GraphStateRec& GraphState = graphics.GraphState;
    std::string& KeyBuffer = graphics.KeyBuffer;
};

} // namespace zeit_test
