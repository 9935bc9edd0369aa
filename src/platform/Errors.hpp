#pragma once
// Runtime errors that abandon the event in which they arise. The platform shows their German
// message and the program goes on with the next event.

#include <exception>
#include <stdexcept>
#include <string>

namespace platform {

// The German message of any error, Windows-1252: the text that errors of this layer and above
// carry, or the name of an error of the astronomy, which carries none.
std::string MessageOf(const std::exception& error);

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

// The program is to end (Ctrl+C, Esc in the question dialog, the window closed) while a question
// waits for its answer: thrown by the question, it unwinds the tick that asked, which the
// platform's window then ends quietly. Not an error, so no std::exception.
struct ProgramEnding {};

} // namespace platform
