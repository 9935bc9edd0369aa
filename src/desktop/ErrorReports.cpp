#include "desktop/ErrorReports.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "desktop/TextCode.hpp"
#include "platform/Errors.hpp"

namespace desktop {

namespace {

// One line for each text, in the order they came; a repeated text says how often.
template <typename Shown> QString BoxText(const std::vector<Shown>& messages) {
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

} // namespace

void ErrorReports::AddToOpenBox(const std::string& message) {
    OpenBox& open = open_;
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

void ErrorReports::ShowMessageBox(const std::string& message) {
    // Without a widget application there is no box to show; the message goes to stderr.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "Fehler: %s\n", FromCp1252(message).toLocal8Bit().constData());
        return;
    }
    OpenBox& open = open_;
    if (!open.box.isNull()) {
        AddToOpenBox(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), FromCp1252(message),
                    QMessageBox::Ok, owner_);
    open.box = &box;
    open.messages = {{message, 1}};
    box.exec();
    open.box = nullptr;
    open.messages.clear();
    // The window system does not give the keyboard back by itself.
    if (!owner_.isNull() && owner_->isVisible()) {
        owner_->activateWindow();
    }
}

void Beep() {
    QApplication::beep();
}

void ErrorReports::ReportError(const std::exception& error) {
    const std::string message = platform::MessageOf(error);
    if (reporter_) {
        reporter_(message);
    } else {
        ShowMessageBox(message);
    }
}

void ErrorReports::SetErrorReporter(ErrorReporter reporter) {
    reporter_ = std::move(reporter);
}

void ErrorReports::SetMessageOwner(QWidget* owner) {
    owner_ = owner;
}

} // namespace desktop
