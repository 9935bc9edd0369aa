// Any bytes as the title file, read by the line splitter in reads of a size the input chooses.
// Besides the sanitizers' checks:
// - the lines are those of a plain reference split (CR LF or LF ends a line, a CR that no LF
//   follows is dropped, byte 26 ends the file, a last line without its end counts), each cut to
//   the bytes the splitter keeps;
// - each line's UTF-8 verdict is Qt decoder's verdict of the whole line, and the file's verdict
//   is that of all lines together;
// - the lines written back with a LF each split into the same lines (round trip), and a UTF-8
//   line of Windows-1252 characters converts to Windows-1252 and back unchanged.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QString>
#include <QStringDecoder>

#include "chart/TitleFile.hpp"
#include "desktop/TextCode.hpp"
#include "text/TextCode.hpp"

namespace {

// Qt's verdict: its decoder flags every ill-formed sequence, one cut by the end included.
bool QtSaysUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

void Check(bool holds, const char* what, size_t size) {
    if (!holds) {
        std::fprintf(stderr, "title file of %zu bytes: %s\n", size, what);
        std::abort();
    }
}

std::vector<std::string> ReferenceSplit(const std::string& bytes) {
    const std::string text = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    bool begun = false;
    for (size_t i = 0; i < text.size(); ++i) {
        begun = true;
        if (text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            begun = false;
        } else if (text[i] != '\r') {
            line.push_back(text[i]);
        }
    }
    if (begun) {
        lines.push_back(line);
    }
    return lines;
}

TitleFile::ByteSource SourceOf(const std::string& text, size_t chunk) {
    return [&text, chunk, pos = size_t{0}](char* buffer, size_t size) mutable {
        const size_t count = std::min({chunk, size, text.size() - pos});
        std::memcpy(buffer, text.data() + pos, count);
        pos += count;
        return count;
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte chooses the size of the reads, the second how much of a line is kept.
    const size_t chunk = 1 + data[0] % 17;
    const size_t keep = data[1] % 64;
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    const std::vector<std::string> expected = ReferenceSplit(bytes);
    TitleFile::LineSplitter splitter(SourceOf(bytes, chunk), keep);
    std::string line;
    bool utf8 = false;
    bool allUtf8 = true;
    size_t count = 0;
    while (splitter.Next(line, &utf8)) {
        Check(count < expected.size(), "more lines than the reference split", size);
        const std::string& whole = expected[count];
        Check(line == whole.substr(0, keep), "a line differs from the reference split", size);
        Check(utf8 == text::IsUtf8(whole), "the line's UTF-8 verdict differs from the text's",
              size);
        Check(utf8 == QtSaysUtf8(whole), "the UTF-8 check differs from Qt's decoder", size);
        allUtf8 = allUtf8 && utf8;
        if (utf8) {
            const QString text = QString::fromUtf8(whole.data(), qsizetype(whole.size()));
            const std::string cp1252 = text::Utf8ToCp1252(whole);
            if (!text.contains(QChar(0xFEFF)) && cp1252.find('?') == std::string::npos) {
                Check(desktop::FromCp1252(cp1252) == text,
                      "a Windows-1252 line does not convert back", size);
            }
        }
        ++count;
    }
    Check(count == expected.size(), "fewer lines than the reference split", size);
    Check(TitleFile::IsUtf8File(SourceOf(bytes, chunk)) == allUtf8,
          "the file's verdict is not that of its lines", size);

    std::string written;
    for (const std::string& whole : expected) {
        written += whole + "\n";
    }
    Check(ReferenceSplit(written) == expected, "the reference does not round-trip", size);
    TitleFile::LineSplitter again(SourceOf(written, chunk), written.size());
    for (const std::string& whole : expected) {
        Check(again.Next(line) && line == whole, "the written lines do not split back", size);
    }
    Check(!again.Next(line), "a line too many after writing back", size);
    return 0;
}
