#include "desktop/Fonts.hpp"

#include <array>

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QRawFont>

#include "desktop/TextCode.hpp"
#include "platform/Errors.hpp"
#include "text/TextCode.hpp"

namespace desktop {

namespace {

constexpr std::array<FontSubstitute, 2> Substitutes{{
    {"Courier", "Liberation Mono", "fonts-liberation2", "LiberationMono-Regular.ttf",
     "LiberationMono-Bold.ttf"},
    {"MS Sans Serif", "Liberation Sans", "fonts-liberation2", "LiberationSans-Regular.ttf",
     "LiberationSans-Bold.ttf"},
}};

QString PathOf(const std::string& folder, const char* file) {
    return QFile::decodeName((folder + "/" + file).c_str());
}

// Adds a file to the application's font database; false if Qt cannot load it. Qt registers
// application fonts after the installed ones, and of two fonts with the same family, foundry and
// style it draws the later.
bool LoadFontFile(const QString& path) {
    return QFontDatabase::addApplicationFont(path) >= 0;
}

// Loads every substitute's files from the folder; the families whose files are missing.
std::string LoadSubstitutes(std::span<const FontSubstitute> substitutes,
                            const std::string& folder) {
    // The installed fonts are registered first, when Qt first reads its font database: read it
    // now, so that the program's files come after them.
    static_cast<void>(QFontDatabase::families());
    std::string missing;
    for (const FontSubstitute& substitute : substitutes) {
        const bool regular = LoadFontFile(PathOf(folder, substitute.RegularFile));
        const bool bold = LoadFontFile(PathOf(folder, substitute.BoldFile));
        if (!regular || !bold) {
            missing += std::string(missing.empty() ? "" : ", ") + "\"" + substitute.Family +
                       "\" (Debian-Paket " + substitute.Package + ")";
        }
    }
    return missing;
}

} // namespace

std::span<const FontSubstitute> FontSubstitutes() {
    return Substitutes;
}

std::string FontFolder() {
    return ZEIT_FONT_FOLDER;
}

QString FontFamily(const std::string& name) {
    for (const FontSubstitute& substitute : Substitutes) {
        if (name == substitute.Name) {
            // Once per process, as Qt's font database is one per process; a missing file is
            // reported by RequireFonts at the start.
            static const bool loaded = LoadSubstitutes(Substitutes, FontFolder()).empty();
            static_cast<void>(loaded);
            return QString::fromLatin1(substitute.Family);
        }
    }
    return FromCp1252(name);
}

// The 'head' table holds the font's revision and the checksum of its file: equal tables mean the
// same file.
bool DrawnFromFile(const QString& family, bool bold, const std::string& path) {
    QFont font(family, 12);
    font.setBold(bold);
    const QByteArray drawn = QRawFont::fromFont(font).fontTable("head");
    const QByteArray file = QRawFont(QFile::decodeName(path.c_str()), 12).fontTable("head");
    return !file.isEmpty() && drawn == file;
}

void RequireFonts(std::span<const FontSubstitute> substitutes, const std::string& folder) {
    const std::string missing = LoadSubstitutes(substitutes, folder);
    if (!missing.empty()) {
        throw platform::RuntimeError(text::Cp1252("Diese Schriften fehlen: ") + missing);
    }
    for (const FontSubstitute& substitute : substitutes) {
        for (const char* file : {substitute.RegularFile, substitute.BoldFile}) {
            const std::string path = folder + "/" + file;
            if (!DrawnFromFile(QString::fromLatin1(substitute.Family), file == substitute.BoldFile,
                               path)) {
                throw platform::RuntimeError(
                    text::Cp1252("Die Schrift wird nicht aus ihrer Datei gezeichnet: ") + path);
            }
        }
    }
}

} // namespace desktop
