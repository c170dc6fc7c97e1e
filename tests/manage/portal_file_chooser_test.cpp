// SPDX-License-Identifier: GPL-3.0-or-later
// Where the desktop offers its own file chooser through its portal, Browse uses it: a fake
// portal on a private session bus answers with a file, and that file lands in the button
// editor's target. The editor runs in a child process of this test, which starts with the
// portal's platform theme on that bus, as the program does on such a desktop.

#include "app/data_location_select_form.h"
#include "manage/add_edit_buttons_form.h"
#include "support/fake_platform.h"
#include "support/private_session_bus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#ifndef FAKE_FILE_CHOOSER
#error "FAKE_FILE_CHOOSER names the fake portal's script"
#endif

namespace tarvik {

const char* const ChildVariable = "TARVIK_CHOOSER_CHILD";

namespace {

// Shows the window, presses its Browse and prints what its field holds after.
void browse(QWidget& window, QToolButton& button, const QLineEdit& field) {
    window.show();
    // The theme asks the portal for its version as it starts; let the answer arrive.
    QTest::qWait(500);
    button.click();
    std::printf("chosen: %s\n", field.text().toUtf8().constData());
}

} // namespace

// The child: the button editor filled with a target, or the data location dialog.
int runChild(int argc, char** argv) {
    QApplication application(argc, argv);
    test::FakePlatform fake;
    const QByteArray start = qgetenv("TARVIK_CHOOSER_START");
    if (qgetenv(ChildVariable) == "editor") {
        TAddEditButtonsForm editor;
        editor.fillFor({"Tools"}, {"Tools", "Editor", start.toStdString(), "1"});
        browse(editor, *editor.SpeedButton4, *editor.Edit2);
    } else {
        TDataLocationSelectForm location;
        location.Edit2->setText(QString::fromUtf8(start));
        browse(location, *location.Browse, *location.Edit2);
    }
    return 0;
}

namespace {

class PortalFileChooser : public ::testing::Test {
protected:
    void SetUp() override {
        if (const QString missing = test::PrivateSessionBus::missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        ASSERT_TRUE(session.start());
    }

    test::PrivateSessionBus session;
    QTemporaryDir& dir = session.dir;
    QProcess& portal = session.service;
};

struct Browsing {
    const char* window;
    const char* start; // under the test's folder
    const char* picked;
    const char* directory; // what the chooser was asked for: "1" a folder, "0" a file
    const char* title;
};

void PrintTo(const Browsing& browsing, std::ostream* out) {
    *out << browsing.window;
}

class PortalBrowse : public PortalFileChooser, public ::testing::WithParamInterface<Browsing> {};

TEST_P(PortalBrowse, TakesWhatTheDesktopsChooserGives) {
    const Browsing& c = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("programs/data")));
    const QString start = dir.filePath(QString::fromLatin1(c.start));
    const QString picked = dir.filePath(QString::fromLatin1(c.picked));
    for (const QString& file : {start, picked}) {
        QFile program(file);
        if (!QFileInfo(file).isDir()) {
            ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        }
    }
    portal.setProcessEnvironment(session.environment());
    portal.setProcessChannelMode(QProcess::ForwardedChannels);
    portal.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(FAKE_FILE_CHOOSER), session.logPath(), picked});
    ASSERT_TRUE(portal.waitForStarted());
    // The portal is up once it has its name on the bus.
    QProcess probe;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            probe.setProcessEnvironment(session.environment());
            probe.start(QStringLiteral("dbus-send"),
                        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                         QStringLiteral("--dest=org.freedesktop.DBus"),
                         QStringLiteral("/org/freedesktop/DBus"),
                         QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                         QStringLiteral("string:org.freedesktop.portal.Desktop")});
            probe.waitForFinished();
            return probe.readAllStandardOutput().contains("boolean true");
        },
        10000));

    QProcess editor;
    QProcessEnvironment env = session.environment();
    env.insert(QString::fromLatin1(ChildVariable), QString::fromLatin1(c.window));
    env.insert(QStringLiteral("TARVIK_CHOOSER_START"), start);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("xdgdesktopportal"));
    // The dialog keeps its state in the settings folder: the test's, not the user's.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    editor.setProcessEnvironment(env);
    editor.setProcessChannelMode(QProcess::SeparateChannels);
    editor.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(editor.waitForStarted());
    ASSERT_TRUE(editor.waitForFinished(30000)) << "the editor waits on a dialog of its own";
    const QString output = QString::fromUtf8(editor.readAllStandardOutput());
    EXPECT_TRUE(output.contains(QStringLiteral("chosen: ") + picked + QLatin1Char('\n')))
        << output.toStdString() << editor.readAllStandardError().toStdString();

    const std::vector<QJsonObject> asked = session.calls();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].value(QStringLiteral("method")).toString(), QStringLiteral("OpenFile"));
    EXPECT_EQ(asked[0].value(QStringLiteral("title")).toString(), QString::fromLatin1(c.title));
    EXPECT_EQ(
        asked[0].value(QStringLiteral("options")).toObject().value(QStringLiteral("directory")),
        QString::fromLatin1(c.directory));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PortalBrowse,
    ::testing::Values(Browsing{"editor", "programs/old tool", "programs/new tool", "0",
                               "Select Application to Launch"},
                      Browsing{"location", "programs", "programs/data", "1",
                               "Select Data Location"}),
    [](const ::testing::TestParamInfo<Browsing>& info) { return std::string(info.param.window); });

} // namespace
} // namespace tarvik

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(tarvik::ChildVariable))
        return tarvik::runChild(argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
