#pragma once
// Where the desktop shows the errors of abandoned events: message boxes over the main window.
// Also the beep for a rejected input.

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>

class QMessageBox;
class QWidget;

namespace desktop {

// The desktop's signal for an input that was not accepted (QApplication::beep).
void Beep();

using ErrorReporter = std::function<void(const std::string& message)>;

// Where the errors of abandoned events are shown: the owner window of the message boxes, the box
// that is open, or a reporter that replaces the boxes. The graphics layer keeps one for its main
// window; tests make their own.
class ErrorReports {
public:
    // Shows the error of an abandoned event. By default a German message box, modal over the
    // owner window, which is active again once the box is closed. An error that comes while the
    // box is open is added to the box (a repeated text counted), so none is lost. Tests replace
    // the box.
    void ReportError(const std::exception& error);
    // The window that message boxes belong to; nullptr for none (the box stands alone).
    void SetMessageOwner(QWidget* owner);
    void SetErrorReporter(ErrorReporter reporter); // an empty reporter restores the message box

private:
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

    void ShowMessageBox(const std::string& message);
    void AddToOpenBox(const std::string& message);

    ErrorReporter reporter_;
    QPointer<QWidget> owner_;
    OpenBox open_;
};

} // namespace desktop
