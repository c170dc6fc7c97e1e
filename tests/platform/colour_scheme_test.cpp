// SPDX-License-Identifier: GPL-3.0-or-later
// The dark or light choice a Linux desktop publishes, against a small fake portal on a
// private session bus, and the GTK theme a session names.
#include "platform/linux/colour_scheme.h"

#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>
#include <gtest/gtest.h>

#ifndef FAKE_SETTINGS_PORTAL
#error "FAKE_SETTINGS_PORTAL names the fake portal's script"
#endif

namespace tarvik::platform {
namespace {

const QString PortalName = QStringLiteral("org.freedesktop.portal.Desktop");
// The same name must be used to connect and to disconnect, as Qt keeps its bus connections by
// name.
const QString ConnectionName = QStringLiteral("colour-scheme-test");

// Gives each test a bus of its own with no portal on it; a test that needs one calls startPortal,
// as often as it likes.
class PortalColourScheme : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still runs, so it has to cope
        // with a connection that was never made.
        if (const QString missing = test::PrivateSessionBus::missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(session.start());
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(session.address, ConnectionName));
        ASSERT_TRUE(connection->isConnected());
    }
    void TearDown() override {
        test::PrivateSessionBus::stop({&session.service});
        // Our handle goes first, because Qt closes a connection only once no QDBusConnection
        // object refers to it any more.
        connection.reset();
        QDBusConnection::disconnectFromBus(ConnectionName);
    }

    void startPortal(const QString& scheme) {
        test::PrivateSessionBus::stop({&session.service});
        // The old portal's name must be gone from the bus first. Otherwise the wait at the end
        // could be met by the portal just stopped, before the new one is there to answer.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !connection->interface()->isServiceRegistered(PortalName).value(); }));
        QProcessEnvironment env = session.environment();
        env.insert(QStringLiteral("FAKE_COLOR_SCHEME"), scheme);
        // A process takes its environment when it starts, so the scheme has to be set before that.
        session.service.setProcessEnvironment(env);
        session.service.setProcessChannelMode(QProcess::ForwardedChannels);
        session.service.start(QStringLiteral("/usr/bin/python3"),
                              {QStringLiteral(FAKE_SETTINGS_PORTAL)});
        ASSERT_TRUE(session.service.waitForStarted());
        // A started process has not yet claimed its name on the bus, and a read before that would
        // find no portal.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return connection->interface()->isServiceRegistered(PortalName).value(); },
            10000));
    }

    test::PrivateSessionBus session;
    std::unique_ptr<QDBusConnection> connection;
};

TEST_F(PortalColourScheme, IsWhatThePortalPublishes) {
    struct Case {
        const char* published;
        std::optional<unsigned> read;
    };
    // A published 0 is a value of its own and must not be confused with a setting that is missing.
    const Case cases[] = {{"0", 0u}, {"1", 1u}, {"2", 2u}, {"missing", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.published);
        startPortal(QString::fromLatin1(c.published));
        EXPECT_EQ(portalColourScheme(*connection), c.read);
    }
}

TEST_F(PortalColourScheme, IsNothingWhereNoPortalRunsOrNoBusIsThere) {
    // The bus is running here, but startPortal was not called.
    EXPECT_EQ(portalColourScheme(*connection), std::nullopt);
    EXPECT_EQ(portalColourScheme(QDBusConnection(QStringLiteral("never-connected"))), std::nullopt);
}

TEST(GtkTheme, OnlyADarkVariantIsDark) {
    struct Case {
        const char* theme;
        bool dark;
    };
    // The variant after the colon is matched in any case, and a "-dark" ending counts too.
    // "Darkness" shows that the word at the start of a name is not enough.
    const Case cases[] = {{"Adwaita:dark", true},  {"HighContrast:DARK", true}, {"Yaru-dark", true},
                          {"Adwaita", false},      {"Darkness", false},         {"", false},
                          {"Adwaita:light", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isDarkGtkTheme(QString::fromLatin1(c.theme)), c.dark) << c.theme;
}

} // namespace
} // namespace tarvik::platform
