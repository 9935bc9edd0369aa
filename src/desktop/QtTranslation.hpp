#pragma once
// Qt's own texts in German: the edit field's context menu ("&Rückgängig", "Strg+Z"), the buttons
// of standard dialogs and the names of keys. The program speaks German throughout, whatever
// language the desktop is set to.

namespace desktop {

// Installs Qt's German translation (qtbase_de.qm from Qt's translations folder, Debian package
// qt6-translations-l10n) into the running application, once. Without an application, or where
// the translation is not installed, it does nothing and gives false: Qt's texts stay English.
bool InstallQtGermanTexts();

} // namespace desktop
