#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace velmora::testing {

// A session bus of the test program's own, started before any connection is
// made: tests never meet the desktop's programs or one another.
class PrivateSessionBus : public ::testing::Environment {
public:
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        ASSERT_FALSE(daemon.isEmpty()) << "dbus-daemon (Debian package dbus) is needed for these tests";
        m_daemon.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                                QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForStarted());
        ASSERT_TRUE(m_daemon.waitForReadyRead(10'000)) << "the bus daemon printed no address";
        const QByteArray address = m_daemon.readLine().trimmed();
        ASSERT_FALSE(address.isEmpty());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }

    void TearDown() override {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

private:
    QProcess m_daemon;
};

} // namespace velmora::testing
