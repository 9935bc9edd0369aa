// The title page: title, subtitle, version line and body lines of a text file beside the program.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "chart/TitleFile.hpp"
#include "chart/TitlePage.hpp"
#include "graphics/GraphCore.hpp"
#include "platform/Canvas.hpp"
#include "platform/Errors.hpp"
#include "platform/Pixels.hpp"
#include "text/TextCode.hpp"

namespace TitlePage {

namespace {

[[noreturn]] void ReadFailed(const std::string& fileName) {
    throw platform::InOutError("Die Datei konnte nicht gelesen werden: " + fileName);
}

// An open file descriptor that is closed on every way out.
class InputFile {
public:
    explicit InputFile(const std::string& fileName) : name_(fileName) {
        const std::string path = text::Cp1252ToUtf8(fileName);
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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

// The file's bytes for the line splitter.
TitleFile::ByteSource SourceOf(InputFile& file) {
    return [&file](char* buffer, size_t size) { return file.Read(buffer, size); };
}

// A line's bytes that can matter on a screen `width` pixels wide: a character of the font is at
// least a pixel wide and takes at most four bytes of UTF-8. The rest of a longer line is never
// kept in memory.
size_t BytesThatCanShow(int64_t width) {
    return static_cast<size_t>(4 * (std::max<int64_t>(width, 0) + 64));
}

// The start of `line` that reaches across the screen, `width` pixels, and a line height more for
// glyphs that reach back; the rest could never show. Laying out a line costs time and memory by
// its length, so only the start is measured, doubling until it is wider than the screen.
std::string WhatCanShow(const GraphCore::GraphStateRec& GraphState, const std::string& line,
                        int64_t width) {
    const platform::Canvas* canvas = GraphState.GraphCanvas;
    if (canvas == nullptr) {
        return line;
    }
    const int64_t reach = width + GraphState.CharHeight;
    for (size_t length = 256; length < line.size(); length *= 2) {
        std::string start = line.substr(0, length);
        if (canvas->TextWidth(start) > reach) {
            return start;
        }
    }
    return line;
}

} // namespace

void ShowTitlePage(GraphCore::Graphics& graphics, const std::string& FileName,
                   const std::string& FontName, const std::string& Version, int32_t Color) {
    const GraphCore::GraphStateRec& GraphState = graphics.GraphState;
    if (!GraphCore::FileReadable(FileName)) {
        return; // no title page
    }
    graphics.SetTextCursor(
        0, platform::SaturatedPixel(2 * static_cast<int64_t>(GraphState.CharHeight)));

    InputFile file(FileName);
    const bool utf8 = TitleFile::IsUtf8File(SourceOf(file));
    file.Rewind();
    const int64_t width = static_cast<int64_t>(graphics.ScreenMaxX()) + 1;  // pixels
    const int64_t bottom = static_cast<int64_t>(graphics.ScreenMaxY()) + 1; // pixels
    TitleFile::LineSplitter reader(SourceOf(file), BytesThatCanShow(width));
    std::string bytes;
    int64_t y = 0;      // baseline: the bottom edge of the text last drawn, pixels
    int64_t number = 0; // of the line read
    while (reader.Next(bytes)) {
        ++number;
        // A body line below the screen only moves the text cursor on: its top, the baseline
        // before it, lies more than a line below the bottom edge, beyond the reach of any glyph.
        if (number > 2 && y > bottom + GraphState.CharHeight) {
            y += GraphState.CharHeight;
            graphics.SetTextCursor(0, platform::SaturatedPixel(y + GraphState.CharHeight));
            continue;
        }
        // A byte-order mark opening a UTF-8 file is dropped with the conversion.
        const std::string line =
            WhatCanShow(GraphState, utf8 ? text::Utf8ToCp1252(bytes) : std::move(bytes), width);
        const int32_t centre = graphics.ScreenMaxX() / 2;
        if (number == 1) {
            graphics.SetFont(FontName, 16, 1);
            graphics.SetTextAlign(1, 0); // centred on x, bottom on y
            y = 2 * static_cast<int64_t>(GraphState.CharHeight);
            graphics.DrawTextAt(centre, platform::SaturatedPixel(y), line, Color);
        } else if (number == 2) {
            y += GraphState.CharHeight;
            graphics.DrawTextAt(centre, platform::SaturatedPixel(y), line, Color);
            graphics.SetFont(FontName, 12, 0);
            y += GraphState.CharHeight;
            graphics.DrawTextAt(centre, platform::SaturatedPixel(y), "(Version: " + Version + ")",
                                Color);
            graphics.SetTextCursor(0, platform::SaturatedPixel(y + GraphState.CharHeight));
            graphics.SetTextAlign(0, 0); // left edge on x, bottom on y
        } else {
            y += GraphState.CharHeight;
            graphics.DrawTextAt(0, platform::SaturatedPixel(y), line, Color);
            graphics.SetTextCursor(0, platform::SaturatedPixel(y + GraphState.CharHeight));
        }
    }
}

} // namespace TitlePage
