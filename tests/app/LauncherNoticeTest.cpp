// The launcher's message reaches a user who started the program from a menu: a box over the
// main window before the questions, after which the keyboard is the main window's again.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include "PresentationFixture.hpp"
#include "app/LauncherNotice.hpp"

namespace {

using namespace zeit_test;

class LauncherNoticeTest : public PresentationFixture {
protected:
    void TearDown() override {
        qunsetenv(EotProgram::LauncherNoticeVariable);
        PresentationFixture::TearDown();
    }

    static QMessageBox* OpenBox() {
        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    }
};

TEST_F(LauncherNoticeTest, ShowsTheMessageBeforeTheQuestionsAndGivesTheKeyboardBack) {
    // Two lines as the launcher joins them; the folder name holds markup that must stay text.
    const QString notice = QStringLiteral(
        "Der Ordner /home/lehrer/<b>Bilder</b>/Zeitgleichung ließ sich nicht anlegen.\n"
        "Der Titeltext ließ sich nicht nach /tmp/zeitgleichung.Ab12Cd kopieren.");
    qputenv(EotProgram::LauncherNoticeVariable, notice.toUtf8());

    // The box runs its own event loop: it is examined and closed from a timer inside it, and a
    // tick of the program runs there too, as the window's timer would run it.
    struct Seen {
        bool box = false;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* parent = nullptr;
        bool variableLeft = true;
        bool questionShown = true;
    } seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&seen, &poll] {
        QMessageBox* box = OpenBox();
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        poll.stop();
        seen.box = true;
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        seen.parent = box->parentWidget();
        seen.variableLeft = qEnvironmentVariableIsSet(EotProgram::LauncherNoticeVariable);
        Tick();
        seen.questionShown =
            Eingabe::Dialog(TestGraphics())->isVisible() || TestGraphics().SetupDone;
        box->button(QMessageBox::Ok)->click();
    });
    poll.start();

    FensterGraf::ShowMainWindow(graphics);
    EotProgram::ShowLauncherNotice(FensterGraf::MainWindow(graphics));
    ASSERT_TRUE(RunEventsUntil([&seen] { return seen.box && TestGraphics().MainWindowActive(); }));
    EXPECT_EQ(seen.text, notice);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.parent, FensterGraf::MainWindow(graphics));
    EXPECT_FALSE(seen.variableLeft);
    EXPECT_FALSE(seen.questionShown);

    // Closed, the main window has the keyboard: the questions come and are answered by typing.
    AnswerWith({"n", "n", "n"});
    Tick();
    EXPECT_TRUE(graphics.SetupDone);
    EXPECT_TRUE(answerer->Done());
    EXPECT_TRUE(errors.empty());
}

TEST_F(LauncherNoticeTest, WithoutAMessageOrWithOnlyBlanksNoBoxComes) {
    for (const char* value : {static_cast<const char*>(nullptr), "", " \n "}) {
        if (value == nullptr) {
            qunsetenv(EotProgram::LauncherNoticeVariable);
        } else {
            qputenv(EotProgram::LauncherNoticeVariable, value);
        }
        ShowAndActivate();
        EotProgram::ShowLauncherNotice(FensterGraf::MainWindow(graphics));
        RunEventsFor(50);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << (value ? value : "(unset)");
        EXPECT_TRUE(graphics.MainWindowActive());
    }
}

} // namespace
