#include "chart/TitleFile.hpp"

#include <utility>

#include "text/TextCode.hpp"

namespace TitleFile {

namespace {

// Large enough that a read costs little per byte; small beside the rest of the program.
constexpr std::size_t ChunkBytes = 65536;

} // namespace

LineSplitter::LineSplitter(ByteSource source, std::size_t keep)
    : source_(std::move(source)), keep_(keep), buffer_(ChunkBytes, '\0') {}

bool LineSplitter::Fill() {
    if (ended_) {
        return false;
    }
    size_ = source_(buffer_.data(), buffer_.size());
    pos_ = 0;
    if (size_ == 0) {
        ended_ = true;
    }
    return size_ > 0;
}

bool LineSplitter::Next(std::string& line, bool* utf8) {
    line.clear();
    text::Utf8Reader check;
    bool any = false; // the line has begun: at least one byte of it was read
    const auto take = [&](unsigned char byte) {
        if (line.size() < keep_) {
            line.push_back(static_cast<char>(byte));
        }
        if (utf8 != nullptr) {
            check.Add(byte);
        }
    };
    for (;;) {
        if (pos_ == size_ && !Fill()) {
            break;
        }
        const unsigned char byte = static_cast<unsigned char>(buffer_[pos_]);
        if (byte == 26) {
            ended_ = true;
            break;
        }
        ++pos_;
        any = true;
        if (pendingCr_) {
            pendingCr_ = false;
            if (byte == '\n') {
                break; // CR LF
            }
            // The CR was a lone one and is dropped; this byte belongs to the line.
        }
        if (byte == '\n') {
            break;
        }
        if (byte == '\r') {
            pendingCr_ = true;
            continue;
        }
        take(byte);
    }
    pendingCr_ = false; // a CR before the end of the file is dropped
    if (utf8 != nullptr) {
        *utf8 = check.Complete();
    }
    return any;
}

bool IsUtf8File(const ByteSource& source) {
    LineSplitter splitter(source, 0);
    std::string line;
    bool utf8 = true;
    while (utf8 && splitter.Next(line, &utf8)) {
    }
    return utf8;
}

} // namespace TitleFile
