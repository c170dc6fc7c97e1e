// Dropped desktop entries read as buttons: the name they show and the target they start.
#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

// One dropped file and what readShortcut must make of it.
struct ShortcutCase {
    const char* name;
    const char* file;
    const char* text;
    bool withTerminal;                // an x-terminal-emulator on the search path
    // No value means the file is not taken as a shortcut at all; an empty target means an entry
    // that has a name but nothing to start.
    std::optional<Shortcut> expected; // "@" in the target stands for the test's folder
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter; without it a failure would show the struct's raw bytes.
void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << c.name;
}

class DesktopShortcut : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(DesktopShortcut, GivesNameAndTarget) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bin = dir.path() + "/bin";
    ASSERT_TRUE(QDir().mkpath(bin));
    if (GetParam().withTerminal) {
        // The test never starts this script; only its path turns up in the target.
        ASSERT_TRUE(test::writeProgram(bin + "/x-terminal-emulator", "#!/bin/sh\n"));
    }
    // The file's name is part of the case: plain-app.desktop lends its name to an entry without
    // one, and notes.txt is refused although its text is a complete entry.
    const QString path = dir.path() + "/" + GetParam().file;
    ASSERT_TRUE(test::writeFile(path, GetParam().text));
    test::ScopedEnv env;
    // PATH holds this folder alone, so a terminal emulator installed on the machine cannot be
    // found in its place.
    env.set("PATH", bin);
    // LC_ALL outranks the other locale variables, so this alone makes the plain Name win over
    // Name[de] in the first case.
    env.set("LC_ALL", "C");

    const auto shortcut = platform().readShortcut(path.toStdString());
    // Ends the test on a mismatch, so past the early return `expected` surely holds a value.
    ASSERT_EQ(shortcut.has_value(), GetParam().expected.has_value());
    if (!shortcut)
        return;
    EXPECT_EQ(shortcut->name, GetParam().expected->name);
    // The temporary path is known only at run time, so "@/bin/x-terminal-emulator" is completed
    // here before comparing.
    EXPECT_EQ(QString::fromStdString(shortcut->target),
              QString::fromStdString(GetParam().expected->target).replace('@', dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopShortcut,
    ::testing::Values(
        ShortcutCase{"FieldCodesGoArgumentsInBrackets", "fox.desktop",
                     "[Desktop Entry]\nType=Application\nName=Fire Fox\nName[de]=Feuerfuchs\n"
                     "Exec=\"/opt/fire fox/run\" --class \"a b\" -v %u\nIcon=fox\n"
                     "[Desktop Action New]\nName=New Window\nExec=other\n",
                     false, Shortcut{"Fire Fox", "/opt/fire fox/run [--class \"a b\" -v]"}},
        ShortcutCase{"EscapedBlanksInTheExecValue", "tool.desktop",
                     "[Desktop Entry]\nName=Tool\nExec=tool --say \"hello\\sworld\" %F\n", false,
                     Shortcut{"Tool", "tool [--say \"hello world\"]"}},
        ShortcutCase{"NoNameTakesTheFileName", "plain-app.desktop",
                     "[Desktop Entry]\nType=Application\nExec=plain\n", false,
                     Shortcut{"plain-app", "plain"}},
        ShortcutCase{"TerminalProgramInTheTerminal", "top.desktop",
                     "[Desktop Entry]\nName=Top\nExec=htop -d 10\nTerminal=true\n", true,
                     Shortcut{"Top", "@/bin/x-terminal-emulator [-e htop -d 10]"}},
        ShortcutCase{"TerminalProgramWithoutATerminal", "top.desktop",
                     "[Desktop Entry]\nName=Top\nExec=htop\nTerminal=true\n", false,
                     Shortcut{"Top", ""}},
        ShortcutCase{"LinkEntryOpensItsAddress", "site.desktop",
                     "[Desktop Entry]\nType=Link\nName=Debian\nURL=https://www.debian.org/\n",
                     false, Shortcut{"Debian", "https://www.debian.org/"}},
        ShortcutCase{"UnreadableCommand", "bad.desktop",
                     "[Desktop Entry]\nName=Bad\nExec=bad \"unclosed\n", false,
                     Shortcut{"Bad", ""}},
        ShortcutCase{"ProgramOfControlBytesAlone", "junk.desktop",
                     "[Desktop Entry]\nName=Junk\nExec=\x1b =\n", false, Shortcut{"Junk", ""}},
        ShortcutCase{"ControlByteBeforeTheProgram", "junk.desktop",
                     "[Desktop Entry]\nName=Junk\nExec=\x01/usr/bin/app -x\n", false,
                     Shortcut{"Junk", ""}},
        ShortcutCase{"ControlByteEndingAnArgumentIsKept", "app.desktop",
                     "[Desktop Entry]\nName=App\nExec=app -x\x01\n", false,
                     Shortcut{"App", "app [\"-x\x01\"]"}},
        ShortcutCase{"Utf8NameAndArguments", "gedit.desktop",
                     "[Desktop Entry]\nName=Grüße\nExec=gedit \"Bücher/ü.txt\" %F\n", false,
                     Shortcut{"Grüße", "gedit [Bücher/ü.txt]"}},
        ShortcutCase{"DirectoryEntry", "dir.desktop",
                     "[Desktop Entry]\nType=Directory\nName=Games\n", false, Shortcut{"Games", ""}},
        ShortcutCase{"OtherFile", "notes.txt", "[Desktop Entry]\nName=X\nExec=x\n", false,
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A dropped entry is named in the user's language where it has that translation, the most
// specific one first; otherwise by its plain name.
TEST(DesktopShortcutName, IsTheTranslationForTheUsersLanguage) {
    // The variables rank in this order, and an empty one is passed over: with only LANG filled,
    // LANG decides.
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.path() + "/fox.desktop";
    // Name[de] stands before the plain name and Name[de_CH] after it, so a reader that just takes
    // the first or last match fails. Name[fr] belongs to the action group and must not be used for
    // the entry.
    ASSERT_TRUE(test::writeFile(
        path, "[Desktop Entry]\nName[de]=Feuerfuchs\nName=Fire Fox\nName[de_CH]=Fuerfuchs\n"
              "Name[sr@latin]=Vatrena Lisica\nName[sr]=Vatrena\nExec=fox\n"
              "[Desktop Action New]\nName[fr]=Nouvelle\nExec=other\n"));
    // A locale falls back step by step: de_AT has no name of its own and takes the one for de, and
    // sr_RS.UTF-8@latin finds sr@latin ahead of sr. C.UTF-8 in LC_ALL asks for no translation and
    // hides the German LANG.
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
        // Made anew in each round, so the old values are back before the next case sets its own.
        test::ScopedEnv env;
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
