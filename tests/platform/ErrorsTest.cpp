// Reporting the error of an abandoned event: captured by a test reporter, or shown in a box.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <utility>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

#include "platform/Errors.hpp"
#include "platform/TextCode.hpp"

namespace {

class ErrorsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetErrorReporter({}); }
};

TEST_F(ErrorsTest, AReporterReceivesTheMessageOfEveryKindOfError) {
    std::string seen;
    platform::SetErrorReporter([&](const std::string& message) { seen = message; });

    platform::ReportError(platform::InOutError(platform::Cp1252("Datei fehlt: ä.txt")));
    EXPECT_EQ(seen, "Datei fehlt: \xE4.txt");
    platform::ReportError(platform::MathError("Division durch Null"));
    EXPECT_EQ(seen, "Division durch Null");
    platform::ReportError(std::runtime_error("anders"));
    EXPECT_EQ(seen, "anders");
}

TEST_F(ErrorsTest, WithoutAReporterAGermanMessageBoxShowsTheText) {
    platform::SetErrorReporter([](const std::string&) {});
    platform::SetErrorReporter({}); // back to the message box

    QString title;
    QString text;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            title = box->windowTitle();
            text = box->text();
            box->accept();
        }
    });
    closer.start();
    platform::ReportError(platform::InOutError(platform::Cp1252("Exzentrizität unlesbar")));
    closer.stop();

    EXPECT_EQ(title, QStringLiteral("Fehler"));
    EXPECT_EQ(text, QString::fromUtf8("Exzentrizität unlesbar"));
}

} // namespace

namespace {

TEST(FileErrorText, NamesTheReasonInGerman) {
    const std::pair<int, std::string> cases[] = {
        {EACCES, "Keine Berechtigung"},
        {EPERM, "Keine Berechtigung"},
        {ENOSPC, "Kein Speicherplatz mehr"},
        {EDQUOT, "Kein Speicherplatz mehr"},
        {ENOENT, "Ordner nicht gefunden"},
        {ENOTDIR, "Ordner nicht gefunden"},
        {EROFS, platform::Cp1252("Der Datenträger ist schreibgeschützt")},
        {EEXIST, "Die Datei gibt es schon"},
        {EIO, "Ein-/Ausgabefehler"},
        {EMLINK, "Systemfehler " + std::to_string(EMLINK)},
    };
    for (const auto& [error, text] : cases) {
        EXPECT_EQ(platform::FileErrorText(error), text) << "errno " << error;
    }
}

} // namespace
