#include "platform/Errors.hpp"

#include <cerrno>
#include <cstdio>
#include <string>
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

std::string FileErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
    case ENOSPC:
    case EDQUOT:
        return "Kein Speicherplatz mehr";
    case ENOENT:
    case ENOTDIR:
        return "Ordner nicht gefunden";
    case EROFS:
        return Cp1252("Der Datenträger ist schreibgeschützt");
    case EEXIST:
        return "Die Datei gibt es schon";
    case ENAMETOOLONG:
        return "Der Name ist zu lang";
    case EIO:
        return "Ein-/Ausgabefehler";
    default:
        return "Systemfehler " + std::to_string(error);
    }
}

void Beep() {
    QApplication::beep();
}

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
