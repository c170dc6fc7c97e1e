// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/xdg_places.h"
#include "platform/platform.h"
#include "test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

using test::ScopedEnv;

struct PlacesCase {
    const char* name;
    const char* configHome; // nullptr: unset; relative to the test folder unless it is "relative"
    const char* dataHome;
    const char* settingsFolder; // expected, relative to the test folder
    const char* dataRoot;
};

TEST(Places, SettingsAndDataFollowTheBaseDirectoryVariables) {
    const PlacesCase cases[] = {
        {"both set", "cfg", "data", "cfg/Tarvik/", "data/Tarvik/"},
        {"both unset", nullptr, nullptr, "home/.config/Tarvik/", "home/.local/share/Tarvik/"},
        {"set with a trailing slash", "cfg/", "data/", "cfg/Tarvik/", "data/Tarvik/"},
        {"empty", "", "", "home/.config/Tarvik/", "home/.local/share/Tarvik/"},
        {"relative values are ignored", "relative", "relative", "home/.config/Tarvik/",
         "home/.local/share/Tarvik/"},
    };
    for (const PlacesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the checks for folders that must not exist do not
        // meet an earlier case's leavings.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString root = dir.path() + QLatin1Char('/');
        // "cfg" becomes an absolute path below the test folder, while "" and "relative" pass
        // unchanged, since those cases test the values themselves. For nullptr the variable is
        // unset below instead.
        const auto value = [&](const char* v) {
            const QString text = QString::fromLatin1(v);
            return text.isEmpty() || text.startsWith(QLatin1String("relative")) ? text
                                                                                : root + text;
        };
        ScopedEnv env;
        env.set("HOME", root + QStringLiteral("home"));
        c.configHome ? env.set("XDG_CONFIG_HOME", value(c.configHome))
                     : env.unset("XDG_CONFIG_HOME");
        c.dataHome ? env.set("XDG_DATA_HOME", value(c.dataHome)) : env.unset("XDG_DATA_HOME");

        // The expected folders end in a slash, so the name is simply appended; the trailing slash
        // in "cfg/" must not show up twice in the result.
        const std::string settings = root.toStdString() + c.settingsFolder + "Tarvik.ini";
        const std::string programFolder = (root + QStringLiteral("program/")).toStdString();
        // The read comes before the write, because settingsFileToWrite makes the folder whose
        // absence is checked in between. The program folder does not exist, so no settings beside
        // the program can win here.
        EXPECT_EQ(settingsFileToRead(programFolder), settings);
        EXPECT_FALSE(QFileInfo::exists(root + QString::fromLatin1(c.settingsFolder)))
            << "reading never creates folders";
        EXPECT_EQ(settingsFileToWrite(), settings);
        EXPECT_TRUE(QFileInfo(root + QString::fromLatin1(c.settingsFolder)).isDir());
        EXPECT_EQ(dataRootProposal(), root.toStdString() + c.dataRoot);
        EXPECT_FALSE(QFileInfo(root + QString::fromLatin1(c.dataRoot)).exists())
            << "a proposal creates nothing before the user accepts it";
    }
}

TEST(Places, SettingsBesideTheProgramWinOverTheUsersOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScopedEnv env;
    env.set("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("cfg")));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("cfg/Tarvik"))));
    ASSERT_TRUE(test::writeFile(dir.filePath(QStringLiteral("cfg/Tarvik/Tarvik.ini")), "x"));
    // Makes a folder named Tarvik.ini where a settings file beside the program would lie, while a
    // real file waits in the user's own place.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("program/Tarvik.ini"))));
    const std::string programFolder = dir.filePath(QStringLiteral("program/")).toStdString();

    // A folder of that name is no settings file.
    EXPECT_EQ(settingsFileToRead(programFolder),
              dir.filePath(QStringLiteral("cfg/Tarvik/Tarvik.ini")).toStdString());

    // The folder has to go first, as a file cannot be written under a name that a folder holds.
    // The user's file stays, so both exist and the one beside the program must be chosen.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("program/Tarvik.ini"))).removeRecursively());
    ASSERT_TRUE(test::writeFile(dir.filePath(QStringLiteral("program/Tarvik.ini")), "x"));
    EXPECT_EQ(settingsFileToRead(programFolder), programFolder + "Tarvik.ini");
}

// The pictures are kept where the user's cache is, and a start asks before anything exists.
TEST(Places, PicturesAreKeptInTheUsersCacheFolder) {
    const struct {
        const char* name;
        const char* cacheHome; // nullptr: unset; relative to the test folder unless "relative"
        const char* expected;  // relative to the test folder
    } cases[] = {
        {"set", "cache", "cache/Tarvik/Pictures.cache"},
        {"unset", nullptr, "home/.cache/Tarvik/Pictures.cache"},
        {"relative values are ignored", "relative", "home/.cache/Tarvik/Pictures.cache"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString root = dir.path() + QLatin1Char('/');
        ScopedEnv env;
        env.set("HOME", root + QStringLiteral("home"));
        if (!c.cacheHome)
            env.unset("XDG_CACHE_HOME");
        else if (std::string_view(c.cacheHome) == "relative")
            env.set("XDG_CACHE_HOME", QStringLiteral("relative"));
        else
            env.set("XDG_CACHE_HOME", root + QString::fromLatin1(c.cacheHome));
        // Asks the system's own platform directly, so an installed replacement would not answer.
        EXPECT_EQ(systemPlatform().pictureStoreFile(),
                  std::filesystem::path(root.toStdString() + c.expected));
        // HOME names a folder that was not made, so its absence shows that asking for the path
        // makes no folders there, even where the path lies below it.
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("home"))) << "asking creates nothing";
    }
}

TEST(Places, ProgramFolderIsTheExecutablesFolder) {
    // On Linux /proc/self/exe links to the running executable, so the expected folder comes from
    // the kernel and not from the code under test. The expected text ends in a slash.
    const QFileInfo self(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    ASSERT_TRUE(self.isFile());
    EXPECT_EQ(platform().programFolder(), (self.absolutePath() + QLatin1Char('/')).toStdString());
}

TEST(Places, LogOnNameIsTheEffectiveUsersName) {
    QProcess id;
    // id -un prints the effective user's name and a line break, which trimmed() takes off. An
    // empty answer fails the test before the comparison.
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    ASSERT_TRUE(id.waitForFinished());
    const std::string expected = id.readAllStandardOutput().trimmed().toStdString();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(platform().logOnName(), expected);
}

} // namespace
} // namespace tarvik::platform
