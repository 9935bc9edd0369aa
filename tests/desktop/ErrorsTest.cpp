// Reporting the error of an abandoned event: captured by a test reporter, or shown in a box.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

#include <functional>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "desktop/ErrorReports.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace {

// Each test gets its own `messages`; the reporter and owner it is given are set through it, and
// TearDown takes them back.
class ErrorsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // An empty function stands for "no reporter", so later reports go to the message box
        // again.
        messages.SetErrorReporter({});
        // In the owner test the owner widget is a local of the test body and is destroyed before
        // TearDown runs, so the owner pointer must not be kept.
        messages.SetMessageOwner(nullptr);
    }

    desktop::ErrorReports messages;
};

// Runs the event loop until `done` holds or three seconds have passed; returns whether it holds.
bool RunEventsUntil(const std::function<bool()>& done) {
    // Each pass runs a nested event loop that a 2 ms timer quits, so `done` is rechecked while
    // events keep flowing; it gives up after 3000 ms and returns the last result.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 3000) {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// What an open message box showed, seen from a timer inside its own event loop.
struct BoxSeen {
    QWidget* parent = nullptr;
    // Starts true, and `parent` starts null, so a box that is never seen active fails both
    // expectations.
    bool ownerActiveWhileOpen = true;
    std::vector<QString> texts;
};

TEST_F(ErrorsTest, AReporterReceivesTheMessageOfEveryKindOfError) {
    std::string seen;
    // The reporter replaces `seen` on each call, so each check below sees only the latest message.
    messages.SetErrorReporter([&](const std::string& message) { seen = message; });

    // The message reaches the reporter in the same single-byte encoding it was built in, not in
    // UTF-8.
    messages.ReportError(platform::InOutError(text::Cp1252("Datei fehlt: ä.txt")));
    EXPECT_EQ(seen, "Datei fehlt: \xE4.txt");
    messages.ReportError(platform::MathError("Division durch Null"));
    EXPECT_EQ(seen, "Division durch Null");
    messages.ReportError(std::runtime_error("anders"));
    EXPECT_EQ(seen, "anders");
}

TEST_F(ErrorsTest, WithoutAReporterAGermanMessageBoxShowsTheText) {
    messages.SetErrorReporter([](const std::string&) {});
    // Setting a reporter and then an empty one shows that the empty function brings back the box.
    messages.SetErrorReporter({}); // back to the message box

    QString title;
    QString text;
    QTimer closer;
    closer.setInterval(5);
    // ReportError blocks while its box is open, so this timer fires inside the box's modal loop
    // and closes it; without it the test would hang.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    closer.start();
    messages.ReportError(platform::InOutError(text::Cp1252("Exzentrizität unlesbar")));
    closer.stop();

    EXPECT_EQ(title, QStringLiteral("Fehler"));
    // The box shows the single-byte text converted back to Unicode.
    EXPECT_EQ(text, QString::fromUtf8("Exzentrizität unlesbar"));
}

TEST_F(ErrorsTest, TheBoxBelongsToTheOwnerWhichIsActiveAgainAfterwards) {
    QWidget owner;
    owner.resize(400, 300);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(RunEventsUntil([&] { return owner.isActiveWindow(); }));
    messages.SetMessageOwner(&owner);

    BoxSeen seen;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // It waits until the box itself is active, so the owner's state is read after focus has
        // moved to the box.
        if (box != nullptr && box->isActiveWindow()) {
            seen.parent = box->parentWidget();
            seen.ownerActiveWhileOpen = owner.isActiveWindow();
            box->accept();
        }
    });
    closer.start();
    messages.ReportError(platform::InOutError("Bild nicht gespeichert"));
    closer.stop();

    EXPECT_EQ(seen.parent, &owner);
    EXPECT_FALSE(seen.ownerActiveWhileOpen);
    EXPECT_TRUE(RunEventsUntil([&] { return owner.isActiveWindow(); }));
}

TEST_F(ErrorsTest, ErrorsWhileTheBoxIsOpenAreListedInItAndNoneIsLost) {
    BoxSeen seen;
    int boxes = 0;
    QTimer driver;
    driver.setInterval(5);
    // The three reports made while the box is open must join the open box instead of opening
    // another; `boxes` counts how many boxes the timer found.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        ++boxes;
        seen.texts.push_back(box->text());
        // Two more failures, one of them twice, come while the first message is open.
        messages.ReportError(platform::InOutError("zeitgleichung02.bmp: Zugriff verweigert"));
        messages.ReportError(platform::MathError("Division durch Null"));
        messages.ReportError(platform::InOutError("zeitgleichung02.bmp: Zugriff verweigert"));
        seen.texts.push_back(box->text());
        box->accept();
    });
    driver.start();
    messages.ReportError(platform::InOutError("zeitgleichung01.bmp: Zugriff verweigert"));
    driver.stop();

    EXPECT_EQ(boxes, 1);
    ASSERT_EQ(seen.texts.size(), 2u);
    EXPECT_EQ(seen.texts[0], QStringLiteral("zeitgleichung01.bmp: Zugriff verweigert"));
    // The repeated message appears once, followed by its count, and the messages keep the order in
    // which they were first reported.
    EXPECT_EQ(seen.texts[1], QStringLiteral("zeitgleichung01.bmp: Zugriff verweigert\n"
                                            "zeitgleichung02.bmp: Zugriff verweigert (2-mal)\n"
                                            "Division durch Null"));
}

} // namespace
