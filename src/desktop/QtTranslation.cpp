// Qt's German translation, installed into the application that owns it.

#include "desktop/QtTranslation.hpp"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace desktop {

bool InstallQtGermanTexts() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return false;
    }
    // The translator lives as the application's child, found again by its name: a second call (a
    // second start of the program in one process) installs nothing new.
    const QString name = QStringLiteral("qtbase_de");
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    translator->setObjectName(name);
    translator->setParent(application); // from here on the application owns it
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace desktop
