// SPDX-License-Identifier: GPL-3.0-or-later
// Dropped desktop entries read as buttons: the name they show and the target they start.
#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

// The desktop's terminal: none, Debian's chosen one, or only an installed terminal entry.
enum class Terminal { None, Debian, Entry };

// One dropped file and what it should read as. No expected shortcut means that the file is not
// taken as an entry at all; a shortcut with an empty target means that it still gives a name but
// nothing to start.
struct ShortcutCase {
    const char* name;
    // The file name matters in itself: its stem is the name of an entry without one, and
    // "notes.txt" is refused although its text is that of an entry.
    const char* file;
    const char* text;
    Terminal terminal;
    std::optional<Shortcut> expected; // "@" in the target stands for the test's folder
};

// The entry brings an argument of its own, which must come through in front of the -e that
// introduces the program to run.
const char* const XtermDesktop = "[Desktop Entry]\nType=Application\nName=XTerm\n"
                                 "Exec=xterm -class UXTerm\nCategories=System;TerminalEmulator;\n";

// A desktop of the test's own: its programs, its installed entries and its terminal.
void setUpDesktop(const QString& folder, Terminal terminal, test::ScopedEnv& env) {
    const QString bin = folder + "/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(folder + "/share/applications"));
    if (terminal == Terminal::Debian) {
        ASSERT_TRUE(test::writeProgram(bin + "/x-terminal-emulator", "#!/bin/sh\n"));
    }
    // Both the program and its entry are put in place, but no x-terminal-emulator, so the terminal
    // can be found only by way of the entry.
    if (terminal == Terminal::Entry) {
        ASSERT_TRUE(test::writeProgram(bin + "/xterm", "#!/bin/sh\n"));
        ASSERT_TRUE(test::writeFile(folder + "/share/applications/xterm.desktop", XtermDesktop));
    }
    // The search path and the data folders lead only into the test's folder, so terminals and
    // entries installed on the machine running the tests cannot change the result.
    env.set("PATH", bin);
    env.set("XDG_DATA_HOME", folder + "/data");
    env.set("XDG_DATA_DIRS", folder + "/share");
}

// GoogleTest finds this by the type of its argument and prints the case's name instead of the raw
// bytes of the struct. It has to stay in the namespace of ShortcutCase for that.
void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopShortcut : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(DesktopShortcut, GivesNameAndTarget) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ScopedEnv env;
    setUpDesktop(dir.path(), GetParam().terminal, env);
    const QString path = dir.path() + "/" + GetParam().file;
    ASSERT_TRUE(test::writeFile(path, GetParam().text));
    // LC_ALL outranks the other locale variables, so the plain name is expected whatever language
    // the tester uses, even where the entry has a German one.
    env.set("LC_ALL", "C");

    const auto shortcut = platform().readShortcut(path.toStdString());
    // Whether there is a shortcut is compared first, since the checks below read both values;
    // where neither side has one, the test is done.
    ASSERT_EQ(shortcut.has_value(), GetParam().expected.has_value());
    if (!shortcut)
        return;
    EXPECT_EQ(shortcut->name, GetParam().expected->name);
    EXPECT_EQ(QString::fromStdString(shortcut->target),
              QString::fromStdString(GetParam().expected->target).replace('@', dir.path()));
}

// A target is the program followed by its arguments in brackets. Field codes such as %u drop out,
// and an argument keeps quotes only where it needs them: --class "a b" -v %u becomes [--class "a
// b" -v]. In "hello\sworld" the \s turns into a blank and the argument stays whole. An unclosed
// quote, a control byte before the program or a terminal program without a terminal leaves the
// target empty but keeps the name. Group order matters too: the Exec of a later action group must
// not replace the main one.
INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopShortcut,
    ::testing::Values(
        ShortcutCase{"FieldCodesGoArgumentsInBrackets", "fox.desktop",
                     "[Desktop Entry]\nType=Application\nName=Fire Fox\nName[de]=Feuerfuchs\n"
                     "Exec=\"/opt/fire fox/run\" --class \"a b\" -v %u\nIcon=fox\n"
                     "[Desktop Action New]\nName=New Window\nExec=other\n",
                     Terminal::None,
                     Shortcut{"Fire Fox", "/opt/fire fox/run [--class \"a b\" -v]"}},
        ShortcutCase{"EscapedBlanksInTheExecValue", "tool.desktop",
                     "[Desktop Entry]\nName=Tool\nExec=tool --say \"hello\\sworld\" %F\n",
                     Terminal::None, Shortcut{"Tool", "tool [--say \"hello world\"]"}},
        ShortcutCase{"NoNameTakesTheFileName", "plain-app.desktop",
                     "[Desktop Entry]\nType=Application\nExec=plain\n", Terminal::None,
                     Shortcut{"plain-app", "plain"}},
        ShortcutCase{"TerminalProgramInDebiansTerminal", "top.desktop",
                     "[Desktop Entry]\nName=Top\nExec=htop -d 10\nTerminal=true\n",
                     Terminal::Debian, Shortcut{"Top", "x-terminal-emulator [-e htop -d 10]"}},
        ShortcutCase{"TerminalProgramInAnInstalledTerminal", "top.desktop",
                     "[Desktop Entry]\nName=Top\nExec=htop -d 10\nTerminal=true\n", Terminal::Entry,
                     Shortcut{"Top", "xterm [-class UXTerm -e htop -d 10]"}},
        ShortcutCase{"TerminalProgramWithoutATerminal", "top.desktop",
                     "[Desktop Entry]\nName=Top\nExec=htop\nTerminal=true\n", Terminal::None,
                     Shortcut{"Top", ""}},
        ShortcutCase{"LinkEntryOpensItsAddress", "site.desktop",
                     "[Desktop Entry]\nType=Link\nName=Debian\nURL=https://www.debian.org/\n",
                     Terminal::None, Shortcut{"Debian", "https://www.debian.org/"}},
        ShortcutCase{"UnreadableCommand", "bad.desktop",
                     "[Desktop Entry]\nName=Bad\nExec=bad \"unclosed\n", Terminal::None,
                     Shortcut{"Bad", ""}},
        ShortcutCase{"ProgramOfControlBytesAlone", "junk.desktop",
                     "[Desktop Entry]\nName=Junk\nExec=\x1b =\n", Terminal::None,
                     Shortcut{"Junk", ""}},
        ShortcutCase{"ControlByteBeforeTheProgram", "junk.desktop",
                     "[Desktop Entry]\nName=Junk\nExec=\x01/usr/bin/app -x\n", Terminal::None,
                     Shortcut{"Junk", ""}},
        ShortcutCase{"ControlByteEndingAnArgumentIsKept", "app.desktop",
                     "[Desktop Entry]\nName=App\nExec=app -x\x01\n", Terminal::None,
                     Shortcut{"App", "app [\"-x\x01\"]"}},
        ShortcutCase{"Utf8NameAndArguments", "gedit.desktop",
                     "[Desktop Entry]\nName=Grüße\nExec=gedit \"Bücher/ü.txt\" %F\n",
                     Terminal::None, Shortcut{"Grüße", "gedit [Bücher/ü.txt]"}},
        ShortcutCase{"DirectoryEntry", "dir.desktop",
                     "[Desktop Entry]\nType=Directory\nName=Games\n", Terminal::None,
                     Shortcut{"Games", ""}},
        ShortcutCase{"OtherFile", "notes.txt", "[Desktop Entry]\nName=X\nExec=x\n", Terminal::None,
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A dropped terminal entry starts in the terminal a new user's editor button starts in,
// also where only an installed terminal entry offers one.
TEST(DesktopShortcutTerminal, IsTheOneTheEditorButtonStartsIn) {
    const struct {
        Terminal terminal;
        const char* expected;
    } cases[] = {{Terminal::Debian, "x-terminal-emulator [-e vim]"},
                 {Terminal::Entry, "xterm [-class UXTerm -e vim]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        test::ScopedEnv env;
        setUpDesktop(dir.path(), c.terminal, env);
        // The same file serves twice: as the installed entry that the editor lookup finds and as
        // the entry dropped on the launcher.
        const QString vim = dir.path() + "/share/applications/vim.desktop";
        ASSERT_TRUE(test::writeProgram(dir.path() + "/bin/vim", "#!/bin/sh\n"));
        ASSERT_TRUE(test::writeFile(
            vim, "[Desktop Entry]\nType=Application\nName=Vim\nExec=vim %F\nTerminal=true\n"));
        // This cache ties text/plain to the entry, which makes vim the editor for text files on
        // this desktop.
        ASSERT_TRUE(test::writeFile(dir.path() + "/share/applications/mimeinfo.cache",
                                    "[MIME Cache]\ntext/plain=vim.desktop;\n"));
        // Home and configuration point to folders that are not created, so the tester's own choice
        // of a default program cannot win over the cache above.
        env.set("HOME", dir.path() + "/home");
        env.set("XDG_CONFIG_HOME", dir.path() + "/config");
        env.set("XDG_CONFIG_DIRS", dir.path() + "/etc");
        env.set("XDG_CURRENT_DESKTOP", "");

        // Both ways to the target must agree to the letter: Terminal=true puts the command behind
        // the terminal's -e, and %F falls away.
        EXPECT_EQ(platform().defaultTextEditor(), c.expected);
        const auto dropped = platform().readShortcut(vim.toStdString());
        ASSERT_TRUE(dropped.has_value());
        EXPECT_EQ(dropped->target, c.expected);
    }
}

// A dropped entry is named in the user's language where it has that translation, the most
// specific one first; otherwise by its plain name.
TEST(DesktopShortcutName, IsTheTranslationForTheUsersLanguage) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/fox.desktop";
    // The translations stand on both sides of the plain name, so neither the first nor the last
    // line may win by its position alone. The French name belongs to an action group and must not
    // be used for the entry itself.
    ASSERT_TRUE(test::writeFile(
        path, "[Desktop Entry]\nName[de]=Feuerfuchs\nName=Fire Fox\nName[de_CH]=Fuerfuchs\n"
              "Name[sr@latin]=Vatrena Lisica\nName[sr]=Vatrena\nExec=fox\n"
              "[Desktop Action New]\nName[fr]=Nouvelle\nExec=other\n"));
    // LC_ALL goes before LC_MESSAGES and that before LANG, with an empty value counting as not
    // set. The encoding is left out of the match: sr_RS.UTF-8@latin finds sr@latin before the
    // plain sr. For de_AT there is no line of its own, so de serves. C.UTF-8 in LC_ALL asks for no
    // translation and so hides the German LANG.
    const Case cases[] = {
        {"", "", "", "Fire Fox"},
        {"C.UTF-8", "", "de_DE.UTF-8", "Fire Fox"},
        {"", "", "de_DE.UTF-8", "Feuerfuchs"},
        {"", "", "de", "Feuerfuchs"},
        {"", "", "de_CH.UTF-8", "Fuerfuchs"},
        {"", "", "sr_RS.UTF-8@latin", "Vatrena Lisica"},
        {"", "", "sr_RS.UTF-8", "Vatrena"},
        {"", "", "fr_FR.UTF-8", "Fire Fox"},
        {"", "de_CH", "fr_FR.UTF-8", "Fuerfuchs"},
        {"de_AT", "fr_FR", "fr_FR", "Feuerfuchs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll) + "|" + c.lcMessages + "|" + c.lang);
        test::ScopedEnv env;
        // All three are set in each round, even to an empty text, so the tester's own locale does
        // not show through.
        env.set("LC_ALL", c.lcAll);
        env.set("LC_MESSAGES", c.lcMessages);
        env.set("LANG", c.lang);
        const auto shortcut = platform().readShortcut(path.toStdString());
        ASSERT_TRUE(shortcut.has_value());
        EXPECT_EQ(shortcut->name, c.expected);
    }
}

} // namespace
} // namespace tarvik::platform

#endif
