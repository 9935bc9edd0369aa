#include "platform/Errors.hpp"

#include <cstdio>
#include <utility>

#include <QApplication>
#include <QMessageBox>

#include "platform/TextCode.hpp"

namespace platform {

namespace {

ErrorReporter& Reporter() {
    static ErrorReporter reporter;
    return reporter;
}

void ShowMessageBox(const std::string& message) {
    // Without a widget application there is no box to show; the message goes to stderr.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "Fehler: %s\n", FromCp1252(message).toLocal8Bit().constData());
        return;
    }
    QMessageBox::critical(nullptr, QStringLiteral("Fehler"), FromCp1252(message));
}

} // namespace

void ReportError(const std::exception& error) {
    const std::string message = error.what();
    if (Reporter()) {
        Reporter()(message);
    } else {
        ShowMessageBox(message);
    }
}

void SetErrorReporter(ErrorReporter reporter) {
    Reporter() = std::move(reporter);
}

} // namespace platform
