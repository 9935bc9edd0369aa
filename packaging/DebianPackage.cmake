# The Debian package, built by `cpack -G DEB` in the build folder (scripts/package does it):
# zeitgleichung_<version>_amd64.deb with everything the install rules put under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zeitgleichung)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "${ZEIT_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "teaching program about the equation of time / Lernprogramm Zeitgleichung")
# Below the summary; CPack turns the empty line into Debian's " ." line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Zeitgleichung shows why a sundial and a clock drift apart over the year.
In steps of three days it draws one year of the equation of time: the
effect of the eccentricity of the Earth's orbit, that of the tilt of the
Earth's axis, both together, the deviation of the day length from 24 hours,
and the analemma. Before each run you may enter your own eccentricity,
obliquity or phase shift. The program speaks German; it also writes the
finished chart as a picture and the year's values as a table.

Zeitgleichung zeigt, warum Sonnenuhr und Uhr im Lauf des Jahres
auseinandergehen. In Schritten von drei Tagen zeichnet es ein Jahr der
Zeitgleichung: die Wirkung der Exzentrizität der Erdbahn, die der Neigung
der Erdachse, beide zusammen, die Abweichung der Tageslänge von 24 Stunden
und das Analemma. Vor jedem Lauf lassen sich eine eigene Exzentrizität,
Schiefe der Ekliptik oder Phasenverschiebung eingeben. Das fertige Bild und
die Werte des Jahres schreibt es auch als Datei.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZEIT_HOMEPAGE}")
# The libraries come from dpkg-shlibdeps; the fonts are loaded by path from fonts-liberation2.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# Qt's Wayland platform: without it a Wayland desktop runs the program through XWayland. Qt's
# German translation: without it Qt's own texts (the answer field's context menu) are English.
# Qt's SVG icon engine: without it the windows show no icon of the program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
