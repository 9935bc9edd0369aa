#include "app/LauncherNotice.hpp"

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace EotProgram {

void ShowLauncherNotice(QWidget* mainWindow) {
    const QString notice = qEnvironmentVariable(LauncherNoticeVariable).trimmed();
    // Removed, so that nothing the program starts and no later call shows it again.
    qunsetenv(LauncherNoticeVariable);
    if (notice.isEmpty()) {
        return;
    }
    // Queued behind the showing of the window. While the box is open the main window is not
    // active, so the questions of the first run wait until it is closed.
    QTimer::singleShot(0, mainWindow, [notice, mainWindow] {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Zeitgleichung: Hinweis"), notice,
                        QMessageBox::Ok, mainWindow);
        box.setTextFormat(Qt::PlainText); // folder names are no markup
        box.exec();
        mainWindow->activateWindow();
    });
}

} // namespace EotProgram
