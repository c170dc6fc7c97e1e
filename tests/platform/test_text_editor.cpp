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
    const char* desktop;  // XDG_CURRENT_DESKTOP
    const char* expected; // "@" stands for the tree's path
};

// GoogleTest finds this by the argument's namespace and prints the case's name instead of the raw
// bytes of the struct, so it must stay beside EditorCase.
void PrintTo(const EditorCase& c, std::ostream* out) {
    *out << c.name;
}

// Every "@" is replaced, so a case's text cannot use that character for anything else.
QString withTree(const char* text, const QString& tree) {
    return QString::fromUtf8(text).replace(QLatin1Char('@'), tree);
}

class TextEditor : public ::testing::TestWithParam<EditorCase> {};

TEST_P(TextEditor, DefaultApplicationBecomesALaunchTarget) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tree = dir.path();
    ASSERT_TRUE(QDir().mkpath(tree + "/bin"));
    for (const char* program : {"bin/edit", "bin/my editor", "bin/other"})
        ASSERT_TRUE(test::writeProgram(tree + "/" + program, "#!/bin/sh\n"));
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
        EditorCase{"NothingAtAll", {}, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::platform

#endif
