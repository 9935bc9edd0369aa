// The title page: title, subtitle, version line and body lines of a text file beside the program.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "chart/ChartAxes.hpp"
#include "chart/TitlePage.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace ChartAxes {

namespace {

[[noreturn]] void ReadFailed(const std::string& fileName) {
    throw platform::InOutError("Die Datei konnte nicht gelesen werden: " + fileName);
}

int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// An open file descriptor that is closed on every way out.
class InputFile {
public:
    explicit InputFile(const std::string& fileName) : name_(fileName) {
        const QByteArray path = QFile::encodeName(platform::FromCp1252(fileName));
        fd_ = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) {
            ReadFailed(name_);
        }
        // Only a plain file has an end: a folder cannot be read, a device or a pipe might never
        // end or block.
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd_);
            ReadFailed(name_);
        }
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { ::close(fd_); }

    // Back to the first byte, for a second reading.
    void Rewind() {
        if (::lseek(fd_, 0, SEEK_SET) != 0) {
            ReadFailed(name_);
        }
    }

    // Up to `size` bytes into `buffer`; 0 at the end of the file.
    size_t Read(char* buffer, size_t size) {
        for (;;) {
            const ssize_t count = ::read(fd_, buffer, size);
            if (count >= 0) {
                return static_cast<size_t>(count);
            }
            if (errno != EINTR) {
                ReadFailed(name_);
            }
        }
    }

private:
    std::string name_;
    int fd_ = -1;
};

// Splits a text file into lines: CR LF or a lone LF ends a line, a CR that no LF follows is
// dropped, and the byte 26 ends the file. A last line without its line end still counts.
class LineReader {
public:
    explicit LineReader(InputFile& file) : file_(file) {}

    bool Next(std::string& line) {
        line.clear();
        bool any = false; // the line has begun: at least one byte of it was read
        for (;;) {
            int byte = Peek();
            if (byte < 0 || byte == 26) {
                ended_ = true;
                return any;
            }
            ++pos_;
            any = true;
            if (byte == '\n') {
                return true;
            }
            if (byte == '\r') {
                if (Peek() == '\n') {
                    ++pos_;
                    return true;
                }
                continue; // a lone CR is dropped
            }
            line.push_back(static_cast<char>(byte));
        }
    }

private:
    // The next byte without taking it; -1 at the end of the file.
    int Peek() {
        if (ended_) {
            return -1;
        }
        if (pos_ == size_) {
            size_ = file_.Read(buffer_, sizeof buffer_);
            pos_ = 0;
            if (size_ == 0) {
                return -1;
            }
        }
        return static_cast<unsigned char>(buffer_[pos_]);
    }

    InputFile& file_;
    char buffer_[65536];
    size_t pos_ = 0;
    size_t size_ = 0;
    bool ended_ = false;
};

// A title file that is well-formed UTF-8 in every line (as Linux editors save it) is read as
// UTF-8; any other as Windows-1252. Reads the file once and leaves it at its start.
bool IsUtf8File(InputFile& file) {
    bool utf8 = true;
    {
        LineReader reader(file);
        std::string line;
        while (utf8 && reader.Next(line)) {
            utf8 = platform::IsUtf8(line);
        }
    }
    file.Rewind();
    return utf8;
}

} // namespace

void ShowTitlePage(GraphCore::Graphics& graphics, const std::string& FileName,
                   const std::string& FontName, const std::string& Version, int32_t Color) {
    const GraphCore::GraphStateRec& GraphState = graphics.GraphState;
    if (!GraphCore::FileReadable(FileName)) {
        return; // no title page
    }
    graphics.SetTextCursor(0, Saturated(2 * static_cast<int64_t>(GraphState.CharHeight)));

    InputFile file(FileName);
    const bool utf8 = IsUtf8File(file);
    LineReader reader(file);
    std::string bytes;
    int64_t y = 0;      // baseline: the bottom edge of the text last drawn, pixels
    int64_t number = 0; // of the line read
    while (reader.Next(bytes)) {
        ++number;
        // A byte-order mark opening a UTF-8 file is dropped with the conversion.
        const std::string line = utf8 ? platform::Utf8ToCp1252(bytes) : std::move(bytes);
        const int32_t centre = graphics.ScreenMaxX() / 2;
        if (number == 1) {
            graphics.SetFont(FontName, 16, 1);
            graphics.SetTextAlign(1, 0); // centred on x, bottom on y
            y = 2 * static_cast<int64_t>(GraphState.CharHeight);
            graphics.DrawTextAt(centre, Saturated(y), line, Color);
        } else if (number == 2) {
            y += GraphState.CharHeight;
            graphics.DrawTextAt(centre, Saturated(y), line, Color);
            graphics.SetFont(FontName, 12, 0);
            y += GraphState.CharHeight;
            graphics.DrawTextAt(centre, Saturated(y), "(Version: " + Version + ")", Color);
            graphics.SetTextCursor(0, Saturated(y + GraphState.CharHeight));
            graphics.SetTextAlign(0, 0); // left edge on x, bottom on y
        } else {
            y += GraphState.CharHeight;
            graphics.DrawTextAt(0, Saturated(y), line, Color);
            graphics.SetTextCursor(0, Saturated(y + GraphState.CharHeight));
        }
    }
}

} // namespace ChartAxes
