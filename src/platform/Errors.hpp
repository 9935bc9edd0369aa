#pragma once
// Runtime errors that abandon the event in which they arise. The window's default handler shows
// their German message and the program goes on with the next event. Also the beep for a rejected
// input.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QPointer>

class QMessageBox;
class QWidget;

namespace platform {

// The message is Windows-1252 text.
class RuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that existed could not be read or written.
class InOutError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

// A file that was to be created new exists already (a folder or a link of its name counts).
class FileExistsError : public InOutError {
public:
    using InOutError::InOutError;
};

// A division by zero or an invalid floating-point operation.
class MathError : public RuntimeError {
public:
    using RuntimeError::RuntimeError;
};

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

} // namespace platform
