#pragma once
// Runtime errors that abandon the event in which they arise. The window's default handler shows
// their German message and the program goes on with the next event. Also the beep for a rejected
// input.

#include <functional>
#include <stdexcept>
#include <string>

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

// Shows the error of an abandoned event. By default a German message box, modal over the owner
// window, which is active again once the box is closed. An error that comes while the box is open
// is added to the box (a repeated text counted), so none is lost. Tests replace the box.
void ReportError(const std::exception& error);
// The window that message boxes belong to; nullptr for none (the box stands alone).
void SetMessageOwner(QWidget* owner);
using ErrorReporter = std::function<void(const std::string& message)>;
void SetErrorReporter(ErrorReporter reporter); // an empty reporter restores the message box

} // namespace platform
