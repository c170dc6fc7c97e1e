// Dropped desktop entries read as buttons: the name they show and the target they start.
#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

struct ShortcutCase {
    const char* name;
    const char* file;
    const char* text;
    bool withTerminal;                // an x-terminal-emulator on the search path
    std::optional<Shortcut> expected; // "@" in the target stands for the test's folder
};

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
        ASSERT_TRUE(test::writeProgram(bin + "/x-terminal-emulator", "#!/bin/sh\n"));
    }
    const QString path = dir.path() + "/" + GetParam().file;
    ASSERT_TRUE(test::writeFile(path, GetParam().text));
    test::ScopedEnv env;
    env.set("PATH", bin);

    const auto shortcut = platform().readShortcut(path.toStdString());
    ASSERT_EQ(shortcut.has_value(), GetParam().expected.has_value());
    if (!shortcut)
        return;
    EXPECT_EQ(shortcut->name, GetParam().expected->name);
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
        ShortcutCase{"DirectoryEntry", "dir.desktop",
                     "[Desktop Entry]\nType=Directory\nName=Games\n", false, Shortcut{"Games", ""}},
        ShortcutCase{"OtherFile", "notes.txt", "[Desktop Entry]\nName=X\nExec=x\n", false,
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::platform

#endif
