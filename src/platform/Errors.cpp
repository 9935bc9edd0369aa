#include "platform/Errors.hpp"

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "text/TextCode.hpp"

namespace platform {

namespace {

ErrorReporter& Reporter() {
    static ErrorReporter reporter;
    return reporter;
}

QPointer<QWidget>& Owner() {
    static QPointer<QWidget> owner;
    return owner;
}

// One text of the open box and how often it came.
struct Shown {
    std::string message; // Windows-1252
    int count;
};

// The box that is open, and what it lists.
struct OpenBox {
    QPointer<QMessageBox> box;
    std::vector<Shown> messages;
};

OpenBox& Open() {
    static OpenBox open;
    return open;
}

// One line for each text, in the order they came; a repeated text says how often.
QString BoxText(const std::vector<Shown>& messages) {
    QStringList lines;
    for (const Shown& shown : messages) {
        QString line = FromCp1252(shown.message);
        if (shown.count > 1) {
            line += QStringLiteral(" (%1-mal)").arg(shown.count);
        }
        lines.push_back(line);
    }
    return lines.join(QLatin1Char('\n'));
}

void AddToOpenBox(const std::string& message) {
    OpenBox& open = Open();
    bool known = false;
    for (Shown& shown : open.messages) {
        if (shown.message == message) {
            ++shown.count;
            known = true;
        }
    }
    if (!known) {
        open.messages.push_back({message, 1});
    }
    open.box->setText(BoxText(open.messages));
}

void ShowMessageBox(const std::string& message) {
    // Without a widget application there is no box to show; the message goes to stderr.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "Fehler: %s\n", FromCp1252(message).toLocal8Bit().constData());
        return;
    }
    OpenBox& open = Open();
    if (!open.box.isNull()) {
        AddToOpenBox(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), FromCp1252(message),
                    QMessageBox::Ok, Owner());
    open.box = &box;
    open.messages = {{message, 1}};
    box.exec();
    open.box = nullptr;
    open.messages.clear();
    // The window system does not give the keyboard back by itself.
    if (!Owner().isNull() && Owner()->isVisible()) {
        Owner()->activateWindow();
    }
}

} // namespace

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

void SetMessageOwner(QWidget* owner) {
    Owner() = owner;
}

} // namespace platform
