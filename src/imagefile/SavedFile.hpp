#pragma once
// Files written completely or not at all. The content goes to a file without a name in the
// target's folder (O_TMPFILE; a short hidden name where the file system lacks it), which gets
// its name only once it is complete: a failure, or a signal that ends the program meanwhile,
// leaves no file behind and the old file as it was. While a file has a hidden name the signals
// that can be caught wait (process::SignalsHeld); only SIGKILL there can leave the hidden file.
//
// Paths are bytes exactly as the user gave them; nothing is decoded or re-encoded.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace imagefile {

// All of `size` bytes to `fd`; 0 or the errno of the failed write.
int WriteAll(int fd, const char* data, std::size_t size);

// Writes the whole content to an open file descriptor; gives 0 or the errno of the failure.
using Writer = std::function<int(int fd)>;

// How the content is kept until it gets its name.
enum class TemporaryFile {
    UnnamedWherePossible, // without a name (O_TMPFILE); a hidden name where the file system lacks
                          // it
    Named,                // under a hidden name, as on a file system without O_TMPFILE (tests)
};

// A new file `path`, never over an existing one: the name is taken only if it is still free at
// the moment the complete file gets it (a folder or a link of that name counts as taken, even a
// link that leads nowhere). The new file has the permissions of any new file (0666 less the
// umask). 0, EEXIST for a taken name, or the errno of another failure.
int SaveNew(const std::string& path, const Writer& write,
            TemporaryFile way = TemporaryFile::UnnamedWherePossible);

// The file `path` replaced as a whole, or created. Links are followed as the kernel follows them
// for open(): a link in a sticky world-writable folder (/tmp) that belongs neither to the user nor
// to the folder's owner is refused (UnsafeLink), and the file reached must be a regular file
// (NotARegularFile, EISDIR for a folder) that the user may write (EACCES). The new file keeps the
// old one's permissions (and, for root, its owner); it is a new file, so a hard link to the old
// one keeps the old content. A name of the standard output that is open (/dev/stdout, /dev/fd/1)
// writes to that stream, at its end where it was opened for appending. 0, or an errno or code of
// FileErrors.hpp.
int Replace(const std::string& path, const Writer& write,
            TemporaryFile way = TemporaryFile::UnnamedWherePossible);

// Replace in two steps, for jobs that replace several files all or none: the constructor checks
// the output and writes the complete content, Place() puts it in place. An output that was never
// placed is left as it was. The standard output is written by Place() (it cannot be taken back,
// so it belongs last).
class Replacement {
public:
    Replacement(const std::string& path, const Writer& write,
                TemporaryFile way = TemporaryFile::UnnamedWherePossible);
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement();

    int Error() const { return error_; } // of the checks and the writing; 0 when ready
    bool ToStandardOutput() const { return writeLater_ != nullptr; }
    int Place(); // 0, or the errno of the move (or of writing the standard output)

private:
    class Pending;
    std::unique_ptr<Pending> file_;
    std::string target_;
    Writer writeLater_; // the content of the standard output
    int error_ = 0;
};

// Whether two names lead to the same file for Replace: the same existing file, or the same
// name in the same folder once links and "." or ".." are resolved.
bool SameOutput(const std::string& first, const std::string& second);

// The whole path of a file name given relative to the current folder, for messages; also when the
// current folder has been removed (a USB stick pulled out).
std::string WholePath(const std::string& fileName);

} // namespace imagefile
