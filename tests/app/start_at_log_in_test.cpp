// SPDX-License-Identifier: GPL-3.0-or-later
// "Start Tarvik when I log in": the menu item writes and removes the autostart entry,
// shows the entry's real state whenever the menu opens, and reports a failure to write.

#include "app_test_support.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tarvik::test {
namespace {

namespace fs = std::filesystem;

class StartAtLogInTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(path("xdg")));
        fs::create_directories(path("xdg/Tarvik"));
        writeLines("xdg/Tarvik/Tarvik.ini", {"[Application Settings]"});
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", saved); }

    std::string entry() const { return path("xdg/autostart/tarvik.desktop"); }

    std::string readEntry() const {
        QFile file(QString::fromStdString(entry()));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // Every file and folder under the config home, with the contents of the files.
    std::map<QString, QByteArray> configTree() const {
        std::map<QString, QByteArray> tree;
        QDirIterator it(QString::fromStdString(path("xdg")),
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString name = it.next();
            QFile file(name);
            tree[name] = QFileInfo(name).isFile() && file.open(QIODevice::ReadOnly)
                             ? file.readAll()
                             : QByteArray("<folder>");
        }
        return tree;
    }

    // Opens the shared menu as a right click would, which reads the entry afresh.
    static bool shownChecked(TTarvikMainForm& form) {
        emit form.PopupMenu1->aboutToShow();
        return form.StartAtLogIn->isChecked();
    }

    QByteArray saved;
};

TEST_F(StartAtLogInTest, CheckingWritesTheEntryAndUncheckingRemovesIt) {
    TTarvikMainForm form;
    ASSERT_TRUE(form.StartAtLogIn->isCheckable());
    EXPECT_FALSE(shownChecked(form));

    form.StartAtLogIn->trigger();
    EXPECT_TRUE(form.StartAtLogIn->isChecked());
    const std::string text = readEntry();
    EXPECT_NE(text.find("[Desktop Entry]\nType=Application\nName=Tarvik\n"), std::string::npos)
        << text;
    // The entry starts this very program, as the desktop reads its Exec= line.
    const auto started = platform::systemPlatform().readShortcut(entry());
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->target, QCoreApplication::applicationFilePath().toStdString()) << text;
    EXPECT_TRUE(shownChecked(form));

    form.StartAtLogIn->trigger();
    EXPECT_FALSE(form.StartAtLogIn->isChecked());
    EXPECT_FALSE(fs::exists(entry()));
    EXPECT_FALSE(shownChecked(form));
    EXPECT_TRUE(dialogs.messages.empty());
}

// What the user or another program did to the entry meanwhile shows when the menu opens.
TEST_F(StartAtLogInTest, TheMenuShowsTheEntryAsItIsWhenItOpens) {
    struct Case {
        const char* name;
        std::vector<std::string> lines; // empty: no entry
        bool checked;
    };
    const Case cases[] = {
        {"no entry", {}, false},
        {"an entry", {"[Desktop Entry]", "Type=Application", "Exec=tarvik"}, true},
        {"switched off", {"[Desktop Entry]", "Exec=tarvik", "Hidden=true"}, false},
        {"hidden only in another group",
         {"[Desktop Entry]", "Exec=tarvik", "[Other]", "Hidden=true"},
         true},
        {"switched on again", {"[Desktop Entry]", "Exec=tarvik", "Hidden = false"}, true},
    };
    TTarvikMainForm form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(entry());
        if (!c.lines.empty())
            writeLines("xdg/autostart/tarvik.desktop", c.lines);
        form.StartAtLogIn->setChecked(!c.checked);
        EXPECT_EQ(shownChecked(form), c.checked);
    }
}

// A failure is reported with the entry's place; the item keeps the entry's real state and
// nothing else in the config folder changes.
TEST_F(StartAtLogInTest, AnUnwritableAutostartFolderIsReportedAndNothingChanges) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool checkedBefore;
        const char* message;
    };
    const Case cases[] = {
        {"autostart is a file", [&] { writeLines("xdg/autostart", {"not a folder"}); }, false,
         "Tarvik cannot start when you log in: "},
        {"the entry's name is taken by a folder",
         [&] { fs::create_directories(entry() + "/inside"); }, false,
         "Tarvik cannot start when you log in: "},
        {"the entry cannot be removed",
         [&] {
             writeLines("xdg/autostart/tarvik.desktop", {"[Desktop Entry]", "Exec=tarvik"});
             fs::permissions(path("xdg/autostart"), fs::perms::owner_read | fs::perms::owner_exec);
         },
         true, "Tarvik will still start when you log in: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(path("xdg/autostart"));
        c.prepare();
        if (c.checkedBefore && ::geteuid() == 0) {
            // The owner's permissions do not bind the superuser.
            fs::permissions(path("xdg/autostart"), fs::perms::owner_all);
            continue;
        }
        TTarvikMainForm form;
        form.show();
        ASSERT_EQ(shownChecked(form), c.checkedBefore);
        const auto before = configTree();
        dialogs.messages.clear();

        form.StartAtLogIn->trigger();

        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].kind, RecordedMessage::Information);
        const QString expected =
            QString::fromLatin1(c.message) + QString::fromStdString(entry()) + " could not be ";
        EXPECT_TRUE(dialogs.messages[0].text.startsWith(expected))
            << dialogs.messages[0].text.toStdString();
        EXPECT_EQ(form.StartAtLogIn->isChecked(), c.checkedBefore);
        EXPECT_EQ(configTree(), before);
        EXPECT_TRUE(form.isVisible());
        fs::permissions(path("xdg/autostart"), fs::perms::owner_all);
    }
}

} // namespace
} // namespace tarvik::test
