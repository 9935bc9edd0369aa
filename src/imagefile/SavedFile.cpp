// Writing a file under a name only once it is complete, and the checks before replacing one.

#include "imagefile/SavedFile.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imagefile/FileErrors.hpp"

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

// A hidden name beside `target`, unlike any name the user gives.
std::string TemporaryName(const std::string& target) {
    uint64_t random = 0;
    if (::getrandom(&random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        random = static_cast<uint64_t>(::getpid()) * 2654435761u ^
                 static_cast<uint64_t>(::time(nullptr));
    }
    std::string name = ".";
    name.append(NameOf(target)).append(".").append(std::to_string(random)).append(".tmp");
    return Join(FolderOf(target), name);
}

// SIGINT, SIGTERM, SIGHUP and SIGQUIT held back for the lifetime of the object: between giving
// a temporary name to the complete file and moving it into place nothing may end the program.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
            sigaddset(&held, signal);
        }
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_{};
};

// The file being written, in the folder of its target. Without a name (O_TMPFILE) where the
// file system allows it, else under a hidden temporary name that is removed unless the file was
// placed.
class PendingFile {
public:
    explicit PendingFile(const std::string& target) {
        // 0666 less the umask: the permissions of any new file.
        fd_ = ::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            return;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error_ = errno;
            // A folder that has been removed (a USB stick pulled out) refuses O_TMPFILE with
            // EPERM; creating a file there reports what is really wrong.
            struct stat folder {};
            if (::stat(FolderOf(target).c_str(), &folder) == 0 && folder.st_nlink == 0) {
                error_ = ENOENT;
            }
            return;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = TemporaryName(target);
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) {
                break;
            }
        }
        error_ = fd_ < 0 ? errno : 0;
        if (fd_ < 0) {
            name_.clear();
        }
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        Close();
        if (!name_.empty() && !placed_) {
            ::unlink(name_.c_str());
        }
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
        return placed_ ? Close() : errno;
    }

    // Puts the complete file in the place of `target` in one step. 0 or the errno.
    int PlaceOver(const std::string& target) {
        const SignalsHeld held;
        if (name_.empty()) {
            // A rename needs a name: a hidden one, for the moment the signals are held.
            for (int attempt = 0; attempt < 100 && name_.empty(); ++attempt) {
                const std::string name = TemporaryName(target);
                if (::linkat(AT_FDCWD, ProcName().c_str(), AT_FDCWD, name.c_str(),
                             AT_SYMLINK_FOLLOW) == 0) {
                    name_ = name;
                } else if (errno != EEXIST) {
                    return errno;
                }
            }
            if (name_.empty()) {
                return EEXIST;
            }
        }
        if (::rename(name_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        placed_ = true;
        return Close();
    }

private:
    std::string ProcName() const { return "/proc/self/fd/" + std::to_string(fd_); }

    std::string name_; // empty while the file has no name
    int fd_ = -1;
    int error_ = 0;
    bool placed_ = false;
};

// Writes the content, then places the file with `place`; 0 or the first failure.
template <typename Place>
int WriteAndPlace(const std::string& target, const Writer& write, const struct stat* old,
                  Place place) {
    PendingFile file(target);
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
    if (const int error = write(file.Descriptor()); error != 0) {
        return error;
    }
    return place(file);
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

// The file that `path` leads to, links followed as open() follows them. `target` is the path of
// the file to write; `exists` and `status` tell about it. 0 or the reason to refuse.
int Resolve(const std::string& path, std::string& target, bool& exists, struct stat& status) {
    target = path;
    for (int link = 0; link < 40; ++link) {
        if (target.empty() || target.back() == '/') {
            return EISDIR;
        }
        if (::lstat(target.c_str(), &status) != 0) {
            exists = false;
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

int SaveNew(const std::string& path, const Writer& write) {
    if (path.empty()) {
        return ENOENT;
    }
    return WriteAndPlace(path, write, nullptr,
                         [&path](PendingFile& file) { return file.PlaceNew(path); });
}

int Replace(const std::string& path, const Writer& write) {
    std::string target;
    bool exists = false;
    struct stat old {};
    if (const int error = Resolve(path, target, exists, old); error != 0) {
        return error;
    }
    // The kernel's answer to opening the file for writing: a read-only file stays.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    return WriteAndPlace(target, write, exists ? &old : nullptr,
                         [&target](PendingFile& file) { return file.PlaceOver(target); });
}

bool SameOutput(const std::string& first, const std::string& second) {
    const auto where = [](const std::string& path, std::string& canonical, struct stat& status) {
        std::string target;
        bool exists = false;
        Resolve(path, target, exists, status);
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
