/*
 * Turns an errno, or one of the header's three negative codes, into a German reason, and builds
 * the one-line message for a file that cannot be written. CannotWriteText decodes the path as
 * UTF-8, replaces control characters with "?" and appends ReasonText's reason.
 */
#include "imagefile/FileErrors.hpp"

#include <cerrno>

#include <QString>

namespace imagefile {

std::string ReasonText(int error) {
    switch (error) {
    // Each pair of errno values that means the same to the user shares one text.
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
    case ENOSPC:
    case EDQUOT:
        return "Kein Speicherplatz mehr";
    case EFBIG:
        return "Die Datei überschreitet die erlaubte Größe";
    case ENOENT:
    case ENOTDIR:
        return "Ordner nicht gefunden";
    case EROFS:
        return "Der Datenträger ist schreibgeschützt";
    case EEXIST:
        return "Die Datei gibt es schon";
    case EISDIR:
        return "Ein Ordner dieses Namens ist im Weg";
    case NotARegularFile:
        return "Das ist keine gewöhnliche Datei";
    case UnsafeLink:
        return "Ein fremder Verweis in einem allgemein beschreibbaren Ordner";
    case ELOOP:
        return "Zu viele Verweise hintereinander";
    case ENAMETOOLONG:
        return "Der Name ist zu lang";
    case FolderTakesNoFiles:
        return "In diesem Ordner lassen sich keine Dateien anlegen";
    case ENOMEM:
        return "Nicht genug Arbeitsspeicher";
    case EMFILE:
    case ENFILE:
        return "Zu viele offene Dateien";
    case EPIPE:
    case EBADF:
        return "Die Ausgabe ist geschlossen";
    case EIO:
        return "Ein-/Ausgabefehler";
    // Any code without a text keeps its number, so 42 gives "Systemfehler 42".
    default:
        return "Systemfehler " + std::to_string(error);
    }
}

std::string CannotWriteText(const std::string& path, int error) {
    QString name = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    for (QChar& c : name) {
        // Other_Control is the Unicode category Cc, so tabs and the C1 controls become "?" as well
        // as line breaks.
        if (c.category() == QChar::Other_Control) {
            c = QLatin1Char('?'); // a line break in the name would break the message's one line
        }
    }
    return "die Datei „" + name.toStdString() +
           "“ kann nicht geschrieben werden: " + ReasonText(error);
}

} // namespace imagefile
