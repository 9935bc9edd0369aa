/*
 * Checks the soft open-files limit and, if it is below FewestOpenFiles, raises it when the hard
 * limit permits; otherwise returns a German message naming the shortfall.
 */
#include "process/Limits.hpp"

#include <sys/resource.h>

namespace process {

std::string OpenFilesShortage() {
    struct rlimit limit {};
    // A failing getrlimit counts as enough, so this check alone never stops start-up.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= FewestOpenFiles) {
        return "";
    }
    if (limit.rlim_max >= FewestOpenFiles) {
        limit.rlim_cur = FewestOpenFiles;
        if (::setrlimit(RLIMIT_NOFILE, &limit) == 0) {
            return "";
        }
    }
    return "zeitgleichung: zu wenige offene Dateien erlaubt (ulimit -n " +
           std::to_string(limit.rlim_cur) + "); gebraucht werden mindestens " +
           std::to_string(FewestOpenFiles);
}

} // namespace process
