// The notice of a saved picture: its line on standard output, and the notification that a
// notification service receives on a private session bus (a dbus-daemon started for the test).

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QVariantMap>

#include "desktop/PictureNotice.hpp"

namespace {

// A stand-in for the desktop's notification service: records each call and answers Notify with
// an id, as a real service does.
class FakeNotifications : public QDBusVirtualObject {
public:
    std::vector<QDBusMessage> calls;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        calls.push_back(message);
        connection.send(message.createReply(QVariantList{1U}));
        return true;
    }
};

bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

// A private session bus with the fake service on one connection and the program's on another.
// The bus starts no services: a notification daemon installed on the machine must not answer
// in place of the fake.
class PictureNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) {
            GTEST_SKIP() << "dbus-daemon is not installed";
        }
        ASSERT_TRUE(config_.open());
        config_.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
            "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
            "busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
            "<auth>EXTERNAL</auth><policy context=\"default\">"
            "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
            "<allow own=\"*\"/></policy></busconfig>\n");
        config_.close();
        bus_.start(daemon, {"--config-file=" + config_.fileName(), "--nofork", "--print-address"});
        ASSERT_TRUE(bus_.waitForStarted());
        ASSERT_TRUE(RunEventsUntil([this] { return bus_.canReadLine(); }));
        const QString address = QString::fromUtf8(bus_.readLine()).trimmed();
        service = QDBusConnection::connectToBus(address, "notification-service");
        program = QDBusConnection::connectToBus(address, "program");
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(program.isConnected());
    }

    // The fake service takes the well-known name of the notification service.
    void StartService() {
        ASSERT_TRUE(service.registerVirtualObject("/org/freedesktop/Notifications", &fake));
        ASSERT_TRUE(service.registerService("org.freedesktop.Notifications"));
    }

    void TearDown() override {
        QDBusConnection::disconnectFromBus("notification-service");
        QDBusConnection::disconnectFromBus("program");
        bus_.kill();
        bus_.waitForFinished();
    }

    FakeNotifications fake;
    QDBusConnection service{QString()};
    QDBusConnection program{QString()};

private:
    QTemporaryFile config_;
    QProcess bus_;
};

TEST_F(PictureNoticeTest, TheServiceIsToldThePathAndStandardOutputHasItsLine) {
    StartService();
    const QString path = "/home/lehrer/Bilder/Zeitgleichung/Kurs <7a> & 7b/zeitgleichung01.bmp";
    ::testing::internal::CaptureStdout();
    desktop::AnnounceSavedPicture(path, program);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Bild gespeichert: " + path.toStdString() + "\n");

    ASSERT_TRUE(RunEventsUntil([this] { return !fake.calls.empty(); }));
    ASSERT_EQ(fake.calls.size(), 1U);
    const QDBusMessage& notify = fake.calls.front();
    EXPECT_EQ(notify.interface(), "org.freedesktop.Notifications");
    EXPECT_EQ(notify.member(), "Notify");
    const QVariantList args = notify.arguments();
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args[0].toString(), "Zeitgleichung");
    EXPECT_EQ(args[1].toUInt(), 0U);
    EXPECT_EQ(args[2].toString(), "zeitgleichung");
    EXPECT_EQ(args[3].toString(), "Bild gespeichert");
    // The body may be read as markup: the path's special characters are escaped.
    EXPECT_EQ(args[4].toString(), "Das Bild liegt in /home/lehrer/Bilder/Zeitgleichung/Kurs "
                                  "&lt;7a&gt; &amp; 7b/zeitgleichung01.bmp");
    EXPECT_TRUE(args[5].toStringList().isEmpty());
    EXPECT_EQ(args[7].toInt(), -1);
}

// Where no notification service runs, or no bus at all, only the line is written; nothing waits.
TEST_F(PictureNoticeTest, WithoutAServiceOrABusOnlyTheLineIsWritten) {
    ::testing::internal::CaptureStdout();
    desktop::AnnounceSavedPicture("/tmp/zeitgleichung02.bmp", program);
    desktop::AnnounceSavedPicture("/tmp/zeitgleichung03.bmp", QDBusConnection(QString()));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Bild gespeichert: /tmp/zeitgleichung02.bmp\n"
              "Bild gespeichert: /tmp/zeitgleichung03.bmp\n");
    StartService();
    RunEventsUntil([] { return false; }, 50);
    EXPECT_TRUE(fake.calls.empty());
}

} // namespace
