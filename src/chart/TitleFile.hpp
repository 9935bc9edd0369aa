#pragma once
// Reading the title file: its lines, whether it is UTF-8, and only as much of a line as can show.
// Pure byte work, without Qt, so a fuzzer can run it thousands of times a second.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace TitleFile {

// Bytes of the file: fills `buffer` with up to `size` bytes and gives their number, 0 at the end.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// Splits a text file into lines: CR LF or a lone LF ends a line, a CR that no LF follows is
// dropped, and the byte 26 ends the file. A last line without its line end still counts.
// A line keeps at most `keep` bytes; the rest of a longer line is read, and checked, but not
// kept, so a line of any length costs no more memory than `keep`.
class LineSplitter {
public:
    LineSplitter(ByteSource source, std::size_t keep);

    // The next line (at most `keep` bytes of it) into `line`; false when no line is left.
    // `utf8`, if given, tells whether the whole line is well-formed UTF-8.
    bool Next(std::string& line, bool* utf8 = nullptr);

private:
    bool Fill(); // false at the end of the file

    ByteSource source_;
    std::size_t keep_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    bool ended_ = false;
    bool pendingCr_ = false; // a CR read last, whose meaning the next byte decides
};

// Whether every line of the file is well-formed UTF-8 (a file that is, as Linux editors save it,
// is read as UTF-8; any other as Windows-1252).
bool IsUtf8File(const ByteSource& source);

} // namespace TitleFile
