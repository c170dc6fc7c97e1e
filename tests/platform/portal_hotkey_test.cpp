// SPDX-License-Identifier: GPL-3.0-or-later
// The key combination through the desktop portal, against a small fake portal on a
// private session bus: what the program asks for, what it takes from the answer, and
// the press that reaches it.
#include "platform/linux/portal_hotkey.h"

#include "support/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

#ifndef FAKE_PORTAL
#error "FAKE_PORTAL names the fake portal's script"
#endif

namespace tarvik::platform {
namespace {

const QString PortalName = QStringLiteral("org.freedesktop.portal.Desktop");

class PortalHotkey : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString missing = test::PrivateSessionBus::missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(session.start());
        // A connection under a name of its own, apart from Qt's shared session bus, keeps the test
        // off the desktop's real portal; TearDown has to disconnect the same name.
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(session.address, QStringLiteral("portal-test")));
        ASSERT_TRUE(connection->isConnected());
    }
    void TearDown() override {
        // Also runs after a skipped SetUp, when connection is still null and reset does nothing.
        // The object is dropped before its name is disconnected, so that it does not keep the bus
        // connection open.
        test::PrivateSessionBus::stop({&portal});
        connection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("portal-test"));
    }

    void startPortal(const QString& grants = {}) {
        QProcessEnvironment env = session.environment();
        // A process gets its environment when it starts, so the grants have to be set before
        // start.
        env.insert(QStringLiteral("FAKE_PORTAL_GRANTS"), grants);
        portal.setProcessEnvironment(env);
        portal.setProcessChannelMode(QProcess::ForwardedChannels);
        portal.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(FAKE_PORTAL), session.logPath()});
        ASSERT_TRUE(portal.waitForStarted());
        // A started process need not have claimed its bus name yet, and portalHotkey called too
        // early would find no portal.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return connection->interface()->isServiceRegistered(PortalName).value(); },
            10000));
    }

    std::vector<QString> methods() const {
        std::vector<QString> result;
        for (const QJsonObject& call : session.calls())
            result.push_back(call.value(QStringLiteral("method")).toString());
        return result;
    }

    // The user presses the combination: the portal's count of activations sent.
    uint press() {
        const QDBusMessage reply = connection->call(QDBusMessage::createMethodCall(
            PortalName, QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.tarvik.test.FakePortal"), QStringLiteral("Press")));
        // A reply without a number reads as 0.
        return reply.arguments().value(0).toUInt();
    }

    test::PrivateSessionBus session;
    // Refers into session, so session must be declared before it.
    QProcess& portal = session.service;
    std::unique_ptr<QDBusConnection> connection;
};

TEST_F(PortalHotkey, NoPortalOnTheBusLeavesTheChoiceToTheCaller) {
    EXPECT_EQ(portalHotkey(*connection), nullptr);
}

TEST_F(PortalHotkey, AsksForTheCombinationAndHearsItsPresses) {
    startPortal();
    const auto hotkey = portalHotkey(*connection);
    ASSERT_NE(hotkey, nullptr);
    QSignalSpy pressed(hotkey.get(), &GlobalHotkey::activated);
    EXPECT_EQ(hotkey->setKey(QKeySequence(QStringLiteral("Ctrl+Alt+Space"))),
              HotkeyResult::Registered);
    // Registered does not yet mean that the grant is known: the portal's answer arrives later
    // through the event loop, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hotkey->granted().isEmpty(); }, 10000));
    EXPECT_EQ(hotkey->granted(), "CTRL+ALT+space");
    EXPECT_EQ(methods(), (std::vector<QString>{"CreateSession", "BindShortcuts"}));
    const QJsonArray shortcuts = session.calls().at(1).value(QStringLiteral("shortcuts")).toArray();
    ASSERT_EQ(shortcuts.size(), 1);
    // Call 1 is BindShortcuts, as checked above. A shortcut there is a pair of its id and its
    // properties, so at(1) picks the properties.
    const QJsonObject asked = shortcuts.at(0).toArray().at(1).toObject();
    EXPECT_EQ(asked.value(QStringLiteral("preferred_trigger")).toString(), "CTRL+ALT+space");
    EXPECT_FALSE(asked.value(QStringLiteral("description")).toString().isEmpty());

    EXPECT_EQ(press(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed.count() == 1; }, 5000));

    // Another combination replaces the first: one session, one activation a press.
    hotkey->setKey(QKeySequence(QStringLiteral("Shift+F7")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hotkey->granted() == "SHIFT+F7"; }, 10000));
    // The portal's count tells what was sent, the spy what arrived. A first session left open
    // would show here as a second activation for the one press.
    EXPECT_EQ(press(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pressed.count() == 2; }, 5000));

    // None: the session ends, and presses no longer come.
    EXPECT_EQ(hotkey->setKey(QKeySequence()), HotkeyResult::Registered);
    EXPECT_TRUE(hotkey->granted().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return methods().back() == "Close"; }, 5000));
    EXPECT_EQ(press(), 0u);
    // A signal already under way gets 200 ms to arrive; without the wait the count could be read
    // too early to notice it.
    QTest::qWait(200);
    EXPECT_EQ(pressed.count(), 2);
    const std::vector<QString> all = methods();
    // One Close for the session that Shift+F7 replaced, one for the empty combination.
    EXPECT_EQ(std::count(all.begin(), all.end(), "Close"), 2);
}

// The user may give another combination in the desktop's dialog: that one is shown.
TEST_F(PortalHotkey, WhatTheDesktopGrantedIsTold) {
    startPortal(QStringLiteral("LOGO+F9"));
    const auto hotkey = portalHotkey(*connection);
    ASSERT_NE(hotkey, nullptr);
    // The spy is set up before setKey so that an early change is not missed. The portal grants
    // LOGO+F9 although Ctrl+Alt+Space is asked for, and granted must tell the former.
    QSignalSpy changed(hotkey.get(), &GlobalHotkey::grantedChanged);
    hotkey->setKey(QKeySequence(QStringLiteral("Ctrl+Alt+Space")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changed.isEmpty(); }, 10000));
    EXPECT_EQ(hotkey->granted(), "LOGO+F9");
}

TEST(PortalTrigger, NamesTheCombinationInThePortalsWords) {
    // Modifiers are written in capitals and Meta becomes LOGO; the last key has its own spelling,
    // so A turns into a and PgDown into Next, while F7 stays. An empty combination gives an empty
    // trigger.
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl+Alt+Space", "CTRL+ALT+space"}, {"Shift+F7", "SHIFT+F7"}, {"Meta+A", "LOGO+a"},
        {"Ctrl+PgDown", "CTRL+Next"},         {"Alt+1", "ALT+1"},       {"", ""},
    };
    for (const auto& [key, trigger] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(portalTrigger(QKeySequence(QString::fromLatin1(key))), trigger);
    }
}

} // namespace
} // namespace tarvik::platform
