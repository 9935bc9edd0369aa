/*
 * Converts between Windows-1252 byte strings and Qt's UTF-16 strings, character by character,
 * through text::CharacterOf and text::ByteOf.
 */
#include "desktop/TextCode.hpp"

#include "text/TextCode.hpp"

namespace desktop {

QString FromCp1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        text.append(QChar(static_cast<char16_t>(text::CharacterOf(byte))));
    }
    return text;
}

std::string ToCp1252(const QString& text) {
    std::string bytes;
    // At most one byte per UTF-16 unit, so this reserve is enough.
    bytes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A lone surrogate without its partner goes to text::ByteOf like any other unit.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // One character outside the basic plane: one replacement, not two.
            ++i;
            bytes.push_back('?');
            continue;
        }
        bytes.push_back(text::ByteOf(ch.unicode()));
    }
    return bytes;
}

} // namespace desktop
