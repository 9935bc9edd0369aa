#pragma once
// Where a picture went: after a screenshot is saved the user learns its path without anything
// drawn over the chart, by one German line on standard output and, where the desktop runs a
// notification service, a desktop notification (the freedesktop Notifications interface on the
// session bus).

#include <QDBusConnection>
#include <QString>

namespace desktop {

// The line on standard output: "Bild gespeichert: " and the path.
QString SavedPictureLine(const QString& path);

// Writes the line for `path` (an absolute file path) to standard output at once and asks the
// notification service on `bus` to show the path. The request is only sent, never waited for: a
// bus without such a service, or none at all, changes nothing.
void AnnounceSavedPicture(const QString& path, QDBusConnection bus);

// The same on the desktop's session bus, where there is one (DBUS_SESSION_BUS_ADDRESS set; a
// bus is never started for it).
void AnnounceSavedPicture(const QString& path);

} // namespace desktop
