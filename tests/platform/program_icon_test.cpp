// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QColor>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

using test::ScopedEnv;

// Icons are looked up only in the test's own folders.
class ProgramIcon : public ::testing::Test {
protected:
    // The environment is pointed at the temporary folder before a test makes its first lookup, so
    // icons and programs installed on the machine cannot change a result. ThemeIcon calls this
    // before adding its theme.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // mkpath creates missing parents as well, so "data/applications" also gives the "data"
        // folder that XDG_DATA_HOME names below.
        for (const char* folder :
             {"bin", "folder with space", "data/applications", "system/applications", "icons"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
        env.set("XDG_DATA_HOME", path("data"));
        env.set("XDG_DATA_DIRS", path("system"));
        // The search path is replaced, not extended, so a bare name such as "xterm" can match
        // nothing but a program the test wrote. The scripts name /bin/sh in full and do not need
        // it.
        env.set("PATH", path("bin"));
        program = path("bin/tarvik-test-tool");
        ASSERT_TRUE(test::writeProgram(program, "#!/bin/sh\n"));
    }

    // Joins names without looking at the disk, so it also serves for files that are meant to be
    // missing.
    QString path(const char* relative) const { return dir.filePath(QString::fromUtf8(relative)); }
    // Returns the full path of the picture, which lets an entry name its icon without any theme.
    // PNG loses nothing, so the checks can compare exact colours.
    QString icon(const char* name, QColor colour, int size) const {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = path("icons/") + QString::fromLatin1(name) + ".png";
        EXPECT_TRUE(image.save(file));
        return file;
    }
    // A null exec leaves the Exec line out, while an empty but non-null string would write "Exec="
    // with nothing after it.
    void desktopEntry(const QString& file, const QString& exec, const QString& icon) const {
        QByteArray text = "[Desktop Entry]\nType=Application\nName=Tool\n";
        if (!exec.isNull())
            text += "Exec=" + exec.toUtf8() + "\n";
        // The second group has an Icon key of its own. A reader that ignored group headings and
        // kept the last Icon would get "elsewhere" and fail the tests.
        text += "Icon=" + icon.toUtf8() + "\n[Desktop Action other]\nIcon=elsewhere\n";
        EXPECT_TRUE(test::writeFile(file, text));
    }

    // GoogleTest builds a new fixture for each test and QTemporaryDir deletes its folder at the
    // end, so entries of one test are not seen by the next.
    QTemporaryDir dir;
    ScopedEnv env;
    QString program;
};

// The colour of a pixel as #rrggbb, readable when a check fails.
std::string at(const QImage& image, int x, int y) {
    // name() gives lower-case hex digits, so expected values must be lower case too. For a null
    // image or a point outside it, pixelColor returns an invalid colour, named "#000000", so a
    // check for another colour fails without a crash.
    return image.pixelColor(x, y).name().toStdString();
}

TEST_F(ProgramIcon, ProgramFilesAreExecutablesNamesOnThePathAndDesktopEntries) {
    ASSERT_TRUE(test::writeFile(path("notes.txt"), "x"));
    ASSERT_TRUE(test::writeFile(path("tool.desktop"), "[Desktop Entry]\n"));
    // The false cases differ in kind: notes.txt exists but is no program, bin is a folder although
    // folders carry execute permission, and the rest cannot be found. An entry counts even with
    // nothing but its heading.
    const struct {
        QString target;
        bool program;
    } cases[] = {
        {program, true},
        {"tarvik-test-tool", true},
        {path("tool.desktop"), true},
        {path("notes.txt"), false},
        {path("bin"), false},
        {path("missing"), false},
        {"tarvik-no-such-tool", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_EQ(platform().isProgramFile(c.target.toStdString()), c.program);
    }
}

TEST_F(ProgramIcon, DesktopEntryIconIsDrawnAtItsOwnSizeOnWhite) {
    const struct {
        const char* name;
        int size;
        // A 16 pixel icon covers 0 to 15, so (15, 15) is red and (16, 16) is white. A 64 pixel
        // icon is scaled down and covers all 32.
        int covered; // pixels from the top-left corner the icon covers
    } cases[] = {{"small", 16, 16}, {"exact", 32, 32}, {"large", 64, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString entry = path("folder with space/") + c.name + ".desktop";
        // The empty braces make a null exec, so the entry has no Exec line: here the entry itself
        // is the target and its Icon is enough.
        desktopEntry(entry, {}, icon(c.name, Qt::red, c.size));
        const QImage image = platform().programIcon(entry.toStdString());
        ASSERT_EQ(image.size(), QSize(32, 32));
        EXPECT_EQ(at(image, 0, 0), "#ff0000");
        EXPECT_EQ(at(image, c.covered - 1, c.covered - 1), "#ff0000");
        // With 32 covered pixels, the point (32, 32) would lie outside the image.
        if (c.covered < 32) {
            EXPECT_EQ(at(image, c.covered, c.covered), "#ffffff");
            // The top right corner shows that a small icon is not stretched sideways along the
            // first row.
            EXPECT_EQ(at(image, 31, 0), "#ffffff");
        }
    }
}

TEST_F(ProgramIcon, ProgramTakesTheIconOfTheEntryThatStartsIt) {
    const QString green = icon("green", Qt::green, 32);
    ASSERT_TRUE(QDir().mkpath(path("folder with space/bin")));
    const QString spaced = path("folder with space/bin/tool");
    ASSERT_TRUE(test::writeProgram(spaced, "#!/bin/sh\n"));
    // Target and Exec may each be a full path or a bare name, and they match when both lead to the
    // same file. Arguments and field codes play no part, not even "%z", which the desktop entry
    // format does not define.
    const struct {
        const char* name;
        QString target;
        QString exec;
    } cases[] = {
        {"full path", program, program + " --new %U"},
        {"name on the path", "tarvik-test-tool", program},
        {"entry names it on the path", program, "tarvik-test-tool %f"},
        {"quoted path with blanks", spaced, "\"" + spaced + "\" %F"},
        {"tab before the arguments", program, program + "\t--new %U"},
        {"unreadable field code after the program", program, program + " %z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, so one entry at a time can supply the green icon.
        desktopEntry(path("data/applications/tool.desktop"), c.exec, green);
        const QImage image = platform().programIcon(c.target.toStdString());
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(at(image, 16, 16), "#00ff00");
    }
}

// The icon is the one of the program the entry starts: a tab parts the program from its
// arguments for both.
TEST_F(ProgramIcon, EntryGivesItsIconToTheProgramItsLaunchStarts) {
    const QString green = icon("green", Qt::green, 32);
    const QString entry = path("data/applications/tool.desktop");
    desktopEntry(entry, program + "\t--new\t%U", green);
    const auto shortcut = platform().readShortcut(entry.toStdString());
    ASSERT_TRUE(shortcut.has_value());
    // Both tabs act as separators, and %U is dropped because no file is given for it. That leaves
    // "--new" as the one argument shown in brackets.
    EXPECT_EQ(shortcut->target, program.toStdString() + " [--new]");
    const QImage image = platform().programIcon(program.toStdString());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(at(image, 16, 16), "#00ff00");
}

// The file names run against the expected order: sorted by name alone, a-tool would come first and
// the result would be red.
TEST_F(ProgramIcon, UsersOwnEntriesComeBeforeTheSystems) {
    desktopEntry(path("system/applications/a-tool.desktop"), program, icon("red", Qt::red, 32));
    desktopEntry(path("data/applications/z-tool.desktop"), program, icon("blue", Qt::blue, 32));
    EXPECT_EQ(at(platform().programIcon(program.toStdString()), 16, 16), "#0000ff");
}

// The other program's path begins with the whole path of this one, so a comparison by prefix would
// wrongly take the red icon.
TEST_F(ProgramIcon, EntriesOfOtherProgramsAreNotUsed) {
    ASSERT_TRUE(test::writeProgram(path("bin/tarvik-test-tool-2"), "#!/bin/sh\n"));
    desktopEntry(path("data/applications/other.desktop"), path("bin/tarvik-test-tool-2"),
                 icon("red", Qt::red, 32));
    const QImage image = platform().programIcon(program.toStdString());
    // Either no icon or some general one is accepted, since that depends on the theme in use. The
    // null test comes first, so no pixel is read from a null image.
    EXPECT_TRUE(image.isNull() || at(image, 16, 16) != "#ff0000");
}

// A small icon theme in the test's data folder, as the desktop's own theme would be.
class ThemeIcon : public ProgramIcon {
protected:
    void SetUp() override {
        ProgramIcon::SetUp();
        const QString theme = path("system/icons/tarvik-test/");
        ASSERT_TRUE(QDir().mkpath(theme + "32x32/apps"));
        ASSERT_TRUE(QDir().mkpath(theme + "32x32/places"));
        // An icon theme is searched through the folders its index lists, so a new folder of icons
        // must be added to Directories and given a section here.
        ASSERT_TRUE(test::writeFile(theme + "index.theme",
                                    "[Icon Theme]\nName=Test\nDirectories=32x32/apps,32x32/places\n"
                                    "[32x32/apps]\nSize=32\nType=Fixed\n"
                                    "[32x32/places]\nSize=32\nType=Fixed\n"));
        themeIcon(theme + "32x32/apps/xterm.png", Qt::red);
        themeIcon(theme + "32x32/apps/web-browser.png", Qt::green);
        themeIcon(theme + "32x32/places/folder.png", Qt::blue);
        // The theme settings belong to the whole process, so they are kept before the change and
        // put back in TearDown for later tests.
        savedPaths = QIcon::themeSearchPaths();
        savedTheme = QIcon::themeName();
        QIcon::setThemeSearchPaths({path("system/icons")});
        QIcon::setThemeName("tarvik-test");
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(savedPaths);
        QIcon::setThemeName(savedTheme);
    }
    // The size matches the Size=32 and Type=Fixed that the index states for both folders.
    static void themeIcon(const QString& file, QColor colour) {
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(file));
    }
    QStringList savedPaths;
    QString savedTheme;
};

TEST_F(ThemeIcon, ProgramsWithoutAnEntryFoldersAndWebAddressesTakeTheThemesIcons) {
    ASSERT_TRUE(test::writeProgram(path("bin/xterm"), "#!/bin/sh\n"));
    // No desktop entry exists here, so a program is matched to the theme icon of its file name.
    // Folders take "folder" and web addresses "web-browser", with the scheme read in either case.
    const struct {
        QString target;
        const char* colour;
    } cases[] = {
        {"xterm", "#ff0000"},
        {path("bin/xterm"), "#ff0000"},
        {path("folder with space"), "#0000ff"},
        {"https://example.org/a?b=c", "#00ff00"},
        {"HTTP://example.org", "#00ff00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        EXPECT_TRUE(platform().hasProgramIcon(c.target.toStdString()));
        const QImage image = platform().programIcon(c.target.toStdString());
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(at(image, 16, 16), c.colour);
    }
}

// Exec starts sh, so TryExec is what ties the entry to xterm. Yellow also shows that the entry
// comes before the theme's own red xterm icon.
TEST_F(ThemeIcon, AnEntryNamingTheProgramInTryExecGivesItsIcon) {
    ASSERT_TRUE(test::writeProgram(path("bin/xterm"), "#!/bin/sh\n"));
    EXPECT_TRUE(test::writeFile(path("system/applications/term.desktop"),
                                "[Desktop Entry]\nType=Application\nName=Term\nTryExec=xterm\n"
                                "Exec=sh -c xterm\nIcon=" +
                                    icon("yellow", Qt::yellow, 32).toUtf8() + "\n"));
    EXPECT_EQ(at(platform().programIcon("xterm"), 16, 16), "#ffff00");
}

TEST_F(ProgramIcon, NoIconForWhatIsNotAProgram) {
    ASSERT_TRUE(test::writeFile(path("notes.txt"), "x"));
    // The addresses fail for different reasons: no colon after mailto, a scheme that is not a web
    // one, no host, and a blank in the host. The last target is an empty string.
    for (const QString& target : {path("missing"), path("notes.txt"), QString("mailto x"),
                                  QString("mailto:someone@example.org"), QString("http://"),
                                  QString("http://a b"), QString()}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_TRUE(platform().programIcon(target.toStdString()).isNull());
    }
}

} // namespace
} // namespace tarvik::platform

#endif
