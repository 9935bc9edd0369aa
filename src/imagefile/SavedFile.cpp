// Replacing a named file atomically with QSaveFile, and a German reason when it fails.

#include "imagefile/SavedFile.hpp"

#include <QFileInfo>
#include <QSaveFile>

namespace SavedFile {

namespace {

// Qt's own error texts are English; the usual causes are told apart by looking at the path.
QString Reason(const QString& path) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir()) {
        return QStringLiteral("ein Ordner dieses Namens ist im Weg");
    }
    if (target.exists() && !target.isFile()) {
        return QStringLiteral("sie ist keine gewöhnliche Datei");
    }
    if (!folder.exists()) {
        return QStringLiteral("den Ordner %1 gibt es nicht").arg(folder.filePath());
    }
    if (!folder.isDir()) {
        return QStringLiteral("%1 ist kein Ordner").arg(folder.filePath());
    }
    if (!folder.isWritable()) {
        return QStringLiteral("im Ordner %1 fehlt das Schreibrecht").arg(folder.filePath());
    }
    return QStringLiteral("Schreibfehler, ist der Datenträger voll?");
}

} // namespace

std::optional<std::string> Save(const std::string& path,
                                const std::function<bool(QFileDevice&)>& write) {
    const QString name = QString::fromStdString(path);
    QSaveFile file(name);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) {
        saved = write(file);
        if (saved) {
            saved = file.commit();
        } else {
            file.cancelWriting();
        }
    }
    if (saved) {
        return std::nullopt;
    }
    return (QStringLiteral("zeitgleichung: die Datei „%1“ kann nicht geschrieben werden: %2")
                .arg(name, Reason(name)))
        .toStdString();
}

} // namespace SavedFile
