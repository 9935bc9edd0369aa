#include "imagefile/FileErrors.hpp"

#include <cerrno>

#include "platform/TextCode.hpp"

namespace platform {

std::string FileErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "Keine Berechtigung";
    case ENOSPC:
    case EDQUOT:
        return "Kein Speicherplatz mehr";
    case ENOENT:
    case ENOTDIR:
        return "Ordner nicht gefunden";
    case EROFS:
        return Cp1252("Der Datenträger ist schreibgeschützt");
    case EEXIST:
        return "Die Datei gibt es schon";
    case ENAMETOOLONG:
        return "Der Name ist zu lang";
    case EIO:
        return "Ein-/Ausgabefehler";
    default:
        return "Systemfehler " + std::to_string(error);
    }
}

} // namespace platform
