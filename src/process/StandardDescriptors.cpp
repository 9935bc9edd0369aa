#include "process/StandardDescriptors.hpp"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace process {

ClosedDescriptors OpenClosedStandardDescriptors() {
    ClosedDescriptors closed;
    bool* const flags[] = {&closed.Input, &closed.Output, &closed.Error};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        *flags[fd] = true;
        // The lowest free number is `fd` itself, since the lower ones are open by now.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
    return closed;
}

} // namespace process
