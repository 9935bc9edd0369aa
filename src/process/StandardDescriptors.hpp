#pragma once
// The standard descriptors 0, 1 and 2 as the program expects them.

namespace process {

// Which of the descriptors 0, 1 and 2 were closed.
struct ClosedDescriptors {
    bool Input = false;
    bool Output = false;
    bool Error = false;
};

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed at the start, so that no
// file opened later takes its number: otherwise the lines meant for standard output or error
// would go into that file (a picture, a table). Call before anything else opens a file. Tells
// which were closed.
ClosedDescriptors OpenClosedStandardDescriptors();

} // namespace process
