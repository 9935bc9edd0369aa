// Runs every test of an executable inside one QApplication on the offscreen platform, so that
// widgets, fonts and the timer behave as in the program, without a display.

#include <clocale>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZEIT_TEST_SCREEN);
    }
    // Screenshots taken by the tests tell nobody's desktop: tests that want a session bus start
    // their own.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv); // takes the process locale from the environment, as Qt does
    // A run under a given locale (tests/app/locale_test.sh) must really have it.
    const QByteArray decimalPoint = qgetenv("ZEIT_DECIMAL_POINT");
    if (!decimalPoint.isEmpty() &&
        std::strcmp(std::localeconv()->decimal_point, decimalPoint.constData()) != 0) {
        std::fprintf(stderr, "FAILED: the C library writes \"%s\" as decimal point, not \"%s\"\n",
                     std::localeconv()->decimal_point, decimalPoint.constData());
        return 1;
    }
    return RUN_ALL_TESTS();
}
