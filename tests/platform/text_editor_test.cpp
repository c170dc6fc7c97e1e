// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's plain-text application, found through a fake tree of XDG folders.
#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tarvik::platform {
namespace {

using test::ScopedEnv;

struct File {
    const char* path; // under the tree; "@" stands for the tree's own path
    const char* text;
};

struct EditorCase {
    const char* name;
    std::vector<File> files;
    const char* desktop;                    // XDG_CURRENT_DESKTOP
    const char* expected;                   // "@" stands for the tree's path
    std::vector<const char*> programs = {}; // installed besides edit, "my editor" and other
};

void PrintTo(const EditorCase& c, std::ostream* out) {
    *out << c.name;
}

QString withTree(const char* text, const QString& tree) {
    return QString::fromUtf8(text).replace(QLatin1Char('@'), tree);
}

class TextEditor : public ::testing::TestWithParam<EditorCase> {};

TEST_P(TextEditor, DefaultApplicationBecomesALaunchTarget) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tree = dir.path();
    ASSERT_TRUE(QDir().mkpath(tree + "/bin"));
    std::vector<const char*> programs{"edit", "my editor", "other"};
    programs.insert(programs.end(), GetParam().programs.begin(), GetParam().programs.end());
    for (const char* program : programs)
        ASSERT_TRUE(test::writeProgram(tree + "/bin/" + program, "#!/bin/sh\n"));
    for (const File& file : GetParam().files) {
        const QString path = tree + "/" + QString::fromUtf8(file.path);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(withTree(file.text, tree).toUtf8());
    }
    ScopedEnv env;
    env.set("HOME", tree + "/home");
    env.set("XDG_CONFIG_HOME", tree + "/config");
    env.set("XDG_CONFIG_DIRS", tree + "/etc");
    env.set("XDG_DATA_HOME", tree + "/data");
    env.set("XDG_DATA_DIRS", tree + "/share");
    env.set("XDG_CURRENT_DESKTOP", QString::fromUtf8(GetParam().desktop));
    env.set("PATH", tree + "/bin");
    EXPECT_EQ(QString::fromStdString(platform().defaultTextEditor()),
              withTree(GetParam().expected, tree));
}

const char* const EditDesktop = "[Desktop Entry]\nType=Application\nExec=edit %U\n";
const char* const VimDesktop = "[Desktop Entry]\nType=Application\nExec=vim %F\nTerminal=true\n";
const char* const XtermDesktop = "[Desktop Entry]\nType=Application\nExec=xterm -class UXTerm\n"
                                 "Categories=System;TerminalEmulator;\n";
const char* const FilesDesktop = "[Desktop Entry]\nType=Application\nExec=files --new-window %U\n";

INSTANTIATE_TEST_SUITE_P(
    Trees, TextEditor,
    ::testing::Values(
        EditorCase{"UserDefault",
                   {{"config/mimeapps.list", "[Default Applications]\ntext/plain=edit.desktop;\n"},
                    {"share/applications/edit.desktop", EditDesktop}},
                   "",
                   "edit"},
        EditorCase{"DesktopListBeforeGenericAndUninstalledSkipped",
                   {{"config/mimeapps.list", "[Default Applications]\ntext/plain=edit.desktop\n"},
                    {"config/xfce-mimeapps.list",
                     "[Default Applications]\ntext/plain=gone.desktop;other.desktop\n"},
                    {"share/applications/edit.desktop", EditDesktop},
                    {"share/applications/other.desktop",
                     "[Desktop Entry]\nExec=\"@/bin/my editor\" --new-window \"a b\" %F\n"}},
                   "XFCE",
                   "@/bin/my editor [--new-window \"a b\"]"},
        EditorCase{
            "CacheWhenNoDefault",
            {{"data/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=edit.desktop;\n"},
             {"data/applications/edit.desktop", EditDesktop}},
            "",
            "edit"},
        EditorCase{
            "TerminalProgramSkipped",
            {{"config/mimeapps.list",
              "[Default Applications]\ntext/plain=term.desktop;edit.desktop\n"},
             {"share/applications/term.desktop", "[Desktop Entry]\nExec=other %F\nTerminal=true\n"},
             {"share/applications/edit.desktop", EditDesktop}},
            "",
            "edit"},
        EditorCase{"ProgramNotInstalled",
                   {{"config/mimeapps.list", "[Default Applications]\ntext/plain=gone.desktop\n"},
                    {"share/applications/gone.desktop", "[Desktop Entry]\nExec=missing %f\n"}},
                   "",
                   ""},
        EditorCase{"OtherTypeOnly",
                   {{"config/mimeapps.list", "[Default Applications]\ntext/html=edit.desktop\n"},
                    {"share/applications/edit.desktop", EditDesktop}},
                   "",
                   ""},
        EditorCase{"FieldCodeInsideAnArgument",
                   {{"config/mimeapps.list", "[Default Applications]\ntext/plain=edit.desktop\n"},
                    {"share/applications/edit.desktop", "[Desktop Entry]\nExec=edit --file=%f\n"}},
                   "",
                   ""},
        EditorCase{"NothingAtAll", {}, "", ""},
        // A terminal editor alone opens through the desktop's terminal.
        EditorCase{"TerminalEditorThroughDebiansTerminal",
                   {{"share/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=vim.desktop\n"},
                    {"share/applications/vim.desktop", VimDesktop},
                    {"share/applications/xterm.desktop", XtermDesktop}},
                   "",
                   "x-terminal-emulator [-e vim]",
                   {"vim", "x-terminal-emulator", "xterm"}},
        EditorCase{"TerminalEditorThroughATerminalEntry",
                   {{"share/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=vim.desktop\n"},
                    {"share/applications/vim.desktop", VimDesktop},
                    {"share/applications/a.desktop", EditDesktop},
                    {"share/applications/xterm.desktop", XtermDesktop}},
                   "",
                   "xterm [-class UXTerm -e vim]",
                   {"vim", "xterm"}},
        EditorCase{"TerminalEditorWithoutATerminalGivesTheFileManager",
                   {{"share/applications/mimeinfo.cache",
                     "[MIME Cache]\ntext/plain=vim.desktop\ninode/directory=files.desktop\n"},
                    {"share/applications/vim.desktop", VimDesktop},
                    {"share/applications/files.desktop", FilesDesktop}},
                   "",
                   "files [--new-window @/home]",
                   {"vim", "files"}},
        EditorCase{"OnlyAFileManager",
                   {{"config/mimeapps.list",
                     "[Default Applications]\ninode/directory=gone.desktop;files.desktop\n"},
                    {"share/applications/files.desktop", FilesDesktop}},
                   "",
                   "files [--new-window @/home]",
                   {"files"}},
        EditorCase{"UninstalledTerminalEditorAndFileManagerGiveNothing",
                   {{"share/applications/mimeinfo.cache",
                     "[MIME Cache]\ntext/plain=vim.desktop\ninode/directory=files.desktop\n"},
                    {"share/applications/vim.desktop", VimDesktop},
                    {"share/applications/files.desktop", FilesDesktop}},
                   "",
                   "",
                   {"x-terminal-emulator"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::platform

#endif
