// The notice of a saved picture: a line on standard output and a desktop notification.

#include "desktop/PictureNotice.hpp"

#include <cstdio>

#include <QDBusMessage>
#include <QVariantMap>

namespace desktop {

namespace {

constexpr char NotificationsService[] = "org.freedesktop.Notifications"; // and its interface
constexpr char NotificationsPath[] = "/org/freedesktop/Notifications";

} // namespace

QString SavedPictureLine(const QString& path) {
    return QStringLiteral("Bild gespeichert: ") + path;
}

void AnnounceSavedPicture(const QString& path, QDBusConnection bus) {
    std::printf("%s\n", SavedPictureLine(path).toLocal8Bit().constData());
    std::fflush(stdout); // at once, also into a pipe or a log file
    if (!bus.isConnected()) {
        return;
    }
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout). The
    // body may be read as markup, so the path's "&", "<" and ">" are escaped; the desktop entry
    // lets the desktop show the program's name and icon with it; −1: the server's own timeout.
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QString::fromLatin1(NotificationsService), QString::fromLatin1(NotificationsPath),
        QString::fromLatin1(NotificationsService), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("zeitgleichung"));
    notify << QStringLiteral("Zeitgleichung") << 0U << QStringLiteral("zeitgleichung")
           << QStringLiteral("Bild gespeichert")
           << (QStringLiteral("Das Bild liegt in ") + path.toHtmlEscaped()) << QStringList()
           << hints << -1;
    bus.send(notify);
}

void AnnounceSavedPicture(const QString& path) {
    // Without a session bus address libdbus would try to start a bus of its own (autolaunch).
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        AnnounceSavedPicture(path, QDBusConnection(QString()));
        return;
    }
    AnnounceSavedPicture(path, QDBusConnection::sessionBus());
}

} // namespace desktop
