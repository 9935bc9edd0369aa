// Writing a file under a name only once it is complete, and the checks before replacing one.

#include "imagefile/SavedFile.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imagefile/FileErrors.hpp"
#include "process/Signals.hpp"

namespace imagefile {

namespace {

// The folder part of a path ("." for a bare name) and the name in it.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
    std::string path = folder;
    if (path.empty() || path.back() != '/') {
        path.push_back('/');
    }
    path.append(name);
    return path;
}

// A hidden name in the folder of `target`, unlike any name the user gives. It is short, so any
// name the file system accepts for the target can be replaced (a name of 255 bytes too).
std::string TemporaryName(const std::string& target) {
    uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        random = static_cast<uint64_t>(::getpid()) * 2654435761u ^
                 static_cast<uint64_t>(::time(nullptr));
    }
    char name[40];
    std::snprintf(name, sizeof name, ".zeitgleichung-%016llx.tmp",
                  static_cast<unsigned long long>(random));
    return Join(FolderOf(target), name);
}

// ENOENT from creating a file in a folder that exists and was not removed: the folder takes no
// new files (/proc, /sys), which "folder not found" would misreport.
int CreationError(int error, const std::string& target) {
    struct stat folder {};
    if (error == ENOENT && ::stat(FolderOf(target).c_str(), &folder) == 0 &&
        S_ISDIR(folder.st_mode) && folder.st_nlink > 0) {
        return FolderTakesNoFiles;
    }
    return error;
}

// The file being written, in the folder of its target. Without a name (O_TMPFILE) where the
// file system allows it, else under a hidden temporary name that is removed unless the file was
// placed; from the creation of that name to its move or removal no caught signal ends the
// program.
class PendingFile {
public:
    PendingFile(const std::string& target, TemporaryFile way) {
        if (way == TemporaryFile::UnnamedWherePossible) {
            // 0666 less the umask: the permissions of any new file.
            fd_ = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                return;
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                error_ = CreationError(errno, target);
                // A folder that has been removed (a USB stick pulled out) refuses O_TMPFILE with
                // EPERM; creating a file there reports what is really wrong.
                struct stat folder {};
                if (::stat(FolderOf(target).c_str(), &folder) == 0 && folder.st_nlink == 0) {
                    error_ = ENOENT;
                }
                return;
            }
        }
        held_.emplace();
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = TemporaryName(target);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) {
                break;
            }
        }
        if (fd_ < 0) {
            error_ = CreationError(errno, target);
            name_.clear();
            held_.reset();
        }
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        Close();
        Finish();
    }

    int Error() const { return error_; }
    int Descriptor() const { return fd_; }

    // 0 or the errno of closing, which on network file systems may report a failed write.
    int Close() {
        if (fd_ < 0) {
            return 0;
        }
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

    // Gives the complete file the name `target` only if that name is free: no other process can
    // take it between a check and the move. 0, EEXIST or another errno.
    int PlaceNew(const std::string& target) {
        int result = 0;
        if (name_.empty()) {
            result =
                ::linkat(AT_FDCWD, ProcName().c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW);
        } else {
            result =
                ::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
            if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
                // A file system without the flag: a new link fails just as atomically.
                result = ::link(name_.c_str(), target.c_str());
                if (result == 0) {
                    ::unlink(name_.c_str());
                }
            }
        }
        placed_ = result == 0;
        const int error = placed_ ? Close() : errno;
        Finish();
        return error;
    }

    // Puts the complete file in the place of `target` in one step. 0 or the errno.
    int PlaceOver(const std::string& target) {
        // A rename needs a name: an unnamed file gets a hidden one just before, for as short a
        // time as the kernel allows, with the signals held.
        if (!held_) {
            held_.emplace();
        }
        int error = 0;
        for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
            const std::string name = TemporaryName(target);
            if (::linkat(AT_FDCWD, ProcName().c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                name_ = name;
            } else if (errno != EEXIST) {
                error = errno;
                break;
            }
        }
        if (name_.empty()) {
            error = error != 0 ? error : EEXIST;
        } else if (::rename(name_.c_str(), target.c_str()) != 0) {
            error = errno;
        } else {
            placed_ = true;
            error = Close();
        }
        Finish();
        return error;
    }

private:
    std::string ProcName() const { return "/proc/self/fd/" + std::to_string(fd_); }

    // The hidden name removed unless the file was placed, then the signals released.
    void Finish() {
        if (!name_.empty() && !placed_) {
            ::unlink(name_.c_str());
        }
        name_.clear();
        held_.reset();
    }

    std::optional<process::SignalsHeld> held_; // while the file has a hidden name; ends last
    std::string name_;                         // empty while the file has no name
    int fd_ = -1;
    int error_ = 0;
    bool placed_ = false;
};

// Writes the content into `file`; 0 or the first failure. `old` is the file to be replaced.
int WriteContent(PendingFile& file, const Writer& write, const struct stat* old) {
    if (file.Error() != 0) {
        return file.Error();
    }
    if (old != nullptr) {
        // The old file's permissions; root also keeps its owner (chown first: it clears the
        // set-user-ID bits that chmod then restores).
        if (::geteuid() == 0) {
            if (::fchown(file.Descriptor(), old->st_uid, old->st_gid) != 0) {
                return errno;
            }
        }
        if (::fchmod(file.Descriptor(), old->st_mode & 07777) != 0) {
            return errno;
        }
    }
    return write(file.Descriptor());
}

// The kernel's rule for links in sticky world-writable folders (fs.protected_symlinks): such a
// link is followed only for its owner or when it belongs to the folder's owner.
bool LinkMayBeFollowed(const std::string& link, const struct stat& linkStatus) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) {
        return false;
    }
    const bool stickyAndOpen = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !stickyAndOpen || linkStatus.st_uid == ::geteuid() || linkStatus.st_uid == folder.st_uid;
}

// Returned by Resolve for a name of the standard output (/dev/stdout, /dev/fd/1).
constexpr int StandardOutputName = -100;

// The number of the program's own descriptor that `path` names in /proc/<pid>/fd (/dev/fd,
// /proc/self/fd), or -1.
int OwnDescriptor(const std::string& path) {
    const std::string name = NameOf(path);
    if (name.empty() || name.size() > 9 ||
        name.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    char* folder = ::realpath(FolderOf(path).c_str(), nullptr);
    const bool own = folder != nullptr && folder == "/proc/" + std::to_string(::getpid()) + "/fd";
    std::free(folder);
    return own ? std::stoi(name) : -1;
}

// The file that `path` leads to, links followed as open() follows them. `target` is the path of
// the file to write; `exists` and `status` tell about it. 0, StandardOutputName, or the reason to
// refuse.
int Resolve(const std::string& path, std::string& target, bool& exists, struct stat& status) {
    target = path;
    exists = false;
    for (int link = 0; link < 40; ++link) {
        if (target.empty() || target.back() == '/') {
            return EISDIR;
        }
        if (const int fd = OwnDescriptor(target); fd == 1) {
            return StandardOutputName;
        } else if (fd >= 0) {
            // Another open descriptor: a pipe or socket there has no name to follow.
            if (::stat(target.c_str(), &status) != 0) {
                return errno;
            }
            if (!S_ISREG(status.st_mode)) {
                exists = true;
                return S_ISDIR(status.st_mode) ? EISDIR : NotARegularFile;
            }
        }
        if (::lstat(target.c_str(), &status) != 0) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(status.st_mode)) {
            exists = true;
            if (S_ISDIR(status.st_mode)) {
                return EISDIR;
            }
            return S_ISREG(status.st_mode) ? 0 : NotARegularFile;
        }
        if (!LinkMayBeFollowed(target, status)) {
            return UnsafeLink;
        }
        std::string next(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), next.data(), next.size());
        if (length < 0) {
            return errno;
        }
        next.resize(static_cast<std::size_t>(length));
        target = next.front() == '/' ? next : Join(FolderOf(target), next);
    }
    return ELOOP;
}

} // namespace

int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int SaveNew(const std::string& path, const Writer& write, TemporaryFile way) {
    if (path.empty()) {
        return ENOENT;
    }
    PendingFile file(path, way);
    if (const int error = WriteContent(file, write, nullptr); error != 0) {
        return error;
    }
    return file.PlaceNew(path);
}

class Replacement::Pending : public PendingFile {
    using PendingFile::PendingFile;
};

Replacement::Replacement(const std::string& path, const Writer& write, TemporaryFile way) {
    bool exists = false;
    struct stat old {};
    error_ = Resolve(path, target_, exists, old);
    if (error_ == StandardOutputName) {
        error_ = 0;
        writeLater_ = write;
        return;
    }
    if (error_ != 0) {
        return;
    }
    // The kernel's answer to opening the file for writing: a read-only file stays.
    if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
        error_ = errno;
        return;
    }
    file_ = std::make_unique<Pending>(target_, way);
    error_ = WriteContent(*file_, write, exists ? &old : nullptr);
    if (error_ != 0) {
        file_.reset();
    }
}

Replacement::~Replacement() = default;

int Replacement::Place() {
    if (error_ != 0) {
        return error_;
    }
    if (writeLater_) {
        return writeLater_(STDOUT_FILENO);
    }
    return file_->PlaceOver(target_);
}

int Replace(const std::string& path, const Writer& write, TemporaryFile way) {
    Replacement replacement(path, write, way);
    return replacement.Place();
}

bool SameOutput(const std::string& first, const std::string& second) {
    const auto where = [](const std::string& path, std::string& canonical, struct stat& status) {
        std::string target;
        bool exists = false;
        if (Resolve(path, target, exists, status) == StandardOutputName) {
            canonical = "/dev/stdout";
            return false;
        }
        char* folder = ::realpath(FolderOf(target).c_str(), nullptr);
        canonical = folder != nullptr ? Join(folder, NameOf(target)) : target;
        std::free(folder);
        return exists;
    };
    std::string firstPath;
    std::string secondPath;
    struct stat firstStatus {};
    struct stat secondStatus {};
    const bool firstExists = where(first, firstPath, firstStatus);
    const bool secondExists = where(second, secondPath, secondStatus);
    if (firstExists && secondExists) {
        return firstStatus.st_dev == secondStatus.st_dev &&
               firstStatus.st_ino == secondStatus.st_ino;
    }
    return firstPath == secondPath;
}

std::string WholePath(const std::string& fileName) {
    if (fileName.empty() || fileName.front() == '/') {
        return fileName;
    }
    std::string folder(PATH_MAX, '\0');
    if (::getcwd(folder.data(), folder.size()) != nullptr) {
        folder.resize(folder.find('\0'));
    } else {
        // A removed current folder: the kernel still knows its name, as "<folder> (deleted)".
        const ssize_t length = ::readlink("/proc/self/cwd", folder.data(), folder.size());
        folder.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        const std::string mark = " (deleted)";
        if (folder.size() >= mark.size() &&
            folder.compare(folder.size() - mark.size(), mark.size(), mark) == 0) {
            folder.resize(folder.size() - mark.size());
        }
    }
    // "./x" and "a/../x" read as the user means them.
    std::string whole = folder;
    std::size_t start = 0;
    while (start <= fileName.size()) {
        const std::size_t end = std::min(fileName.find('/', start), fileName.size());
        const std::string part = fileName.substr(start, end - start);
        if (part == "..") {
            whole = FolderOf(whole);
        } else if (!part.empty() && part != ".") {
            whole = Join(whole, part);
        }
        start = end + 1;
    }
    return whole;
}

} // namespace imagefile
