// SPDX-License-Identifier: GPL-3.0-or-later
// The Start menu as Add Application lists it, shortcut files as buttons, and starting at
// log-in, against the real shell and registry (run under Wine). The shortcuts are made
// through the shell's own interface, as installers make them.
#include "manage/dropped_button.h"
#include "platform/bytes.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <aclapi.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

namespace {

using tarvik::platform::systemPlatform;

// The pointer leads into the string's own buffer and is good only while that string lives and is
// unchanged. A call such as SetPath(wide(native(path))) works because the temporary lasts until
// the whole expression ends. The cast relies on wchar_t having 16 bits, as it does on Windows.
const wchar_t* wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

std::string bytes(const QString& text) {
    return tarvik::platform::toBytes(text);
}

// The recorder is looked for beside the running test program, so both have to be built into the
// same folder.
QString recorder() {
    return native(QDir(QCoreApplication::applicationDirPath()).filePath("recorder.exe"));
}

// An unknown folder gives an empty string instead of an error.
QString knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)))
        folder = QString::fromWCharArray(path);
    // The shell allocates the path and leaves freeing it to the caller, even when the call failed.
    // A null pointer is accepted here.
    CoTaskMemFree(path);
    return folder;
}

// Missing parent folders are made first, and if that fails the open fails too. A short write
// counts as a failure, since write() returns the number of bytes taken, or -1.
bool writeFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

struct Link {
    // With every parameter defaulted, the tests can write just the leading fields in braces:
    // {notes} is a plain link to a file and {} the link to the Control Panel.
    Link(QString program = {}, QString arguments = {}, QString description = {},
         QString iconFile = {}, int iconIndex = 0)
        : program(std::move(program)), arguments(std::move(arguments)),
          description(std::move(description)), iconFile(std::move(iconFile)), iconIndex(iconIndex) {
    }
    QString program; // empty: a link to the Control Panel, which is no file
    QString arguments;
    QString description;
    QString iconFile;
    // Used only together with iconFile; without one, saveLink leaves the icon alone.
    int iconIndex;
};

// Holds one COM reference and gives it back when the scope ends, so saveLink has no clean-up of
// its own at any failed step.
template <typename Interface> struct Released {
    Interface* pointer = nullptr;
    ~Released() {
        if (pointer)
            pointer->Release();
    }
    // For a single use on an empty holder: a second interface written through it would replace the
    // first without releasing it.
    void** out() { return reinterpret_cast<void**>(&pointer); }
};

// Each step runs only if result still reports success, so the first error code passes through to
// the end unchanged. COM must already be initialised on this thread, which makeLink sees to.
HRESULT saveLink(const QString& file, const Link& link) {
    Released<IShellLinkW> shell;
    Released<IPersistFile> persist;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, shell.out());
    if (SUCCEEDED(result)) {
        if (link.program.isEmpty()) {
            PIDLIST_ABSOLUTE panel = nullptr;
            // The Control Panel has no path to hand to SetPath, so the link is given the shell's
            // item list for it instead.
            result = SHGetSpecialFolderLocation(nullptr, CSIDL_CONTROLS, &panel);
            if (SUCCEEDED(result))
                result = shell.pointer->SetIDList(panel);
            // SetIDList keeps a copy, so the list is freed here whether or not it was accepted.
            // After a failed lookup panel is still null, which is harmless.
            CoTaskMemFree(panel);
        } else {
            result = shell.pointer->SetPath(wide(native(link.program)));
        }
    }
    if (SUCCEEDED(result) && !link.arguments.isEmpty())
        result = shell.pointer->SetArguments(wide(link.arguments));
    if (SUCCEEDED(result) && !link.description.isEmpty())
        result = shell.pointer->SetDescription(wide(link.description));
    if (SUCCEEDED(result) && !link.iconFile.isEmpty())
        result = shell.pointer->SetIconLocation(wide(native(link.iconFile)), link.iconIndex);
    // Saving belongs to another interface of the same object, so this asks the link itself for it
    // and makes no second object.
    if (SUCCEEDED(result))
        result = shell.pointer->QueryInterface(IID_IPersistFile, persist.out());
    if (SUCCEEDED(result))
        result = persist.pointer->Save(wide(native(file)), TRUE);
    return result;
}

// Saves a shell link as an installer would.
testing::AssertionResult makeLink(const QString& file, const Link& link) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    // COM may already be running on this thread. In the same mode this still counts as a success
    // and needs its own CoUninitialize; in another mode it fails, and an extra CoUninitialize
    // would upset the balance of whoever started it.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HRESULT result = saveLink(file, link);
    // The interfaces have to be released before COM is closed. They are, because they live inside
    // saveLink and are gone when it returns.
    if (SUCCEEDED(com))
        CoUninitialize();
    if (FAILED(result))
        return testing::AssertionFailure()
               << "cannot make " << file.toStdString() << ": " << std::hex << result;
    // Not QFileInfo, which answers for a shortcut as for what it points at.
    if (GetFileAttributesW(wide(native(file))) == INVALID_FILE_ATTRIBUTES)
        return testing::AssertionFailure() << "the shell wrote no " << file.toStdString();
    return testing::AssertionSuccess();
}

// The recorder's icon: left half red, right half transparent, drawn on white.
void expectRecordersIcon(const QImage& icon) {
    // The size is asserted first so that the two pixels read next lie inside the image. Column 4
    // is in the left half and column 28 in the right, both on the middle row.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(icon.pixel(4, 16), qRgb(255, 0, 0));
    EXPECT_EQ(icon.pixel(28, 16), qRgb(255, 255, 255));
}

// A folder of fixtures in a Programs folder of the prefix, gone with the test.
class FixtureFolder {
public:
    explicit FixtureFolder(REFKNOWNFOLDERID programs)
        : path_(native(knownFolder(programs) + "/Tarvik Fixture")) {
        // Clears what an interrupted run may have left, which would otherwise show up as extra
        // entries in the list.
        QDir(path_).removeRecursively();
    }
    ~FixtureFolder() { QDir(path_).removeRecursively(); }
    // A copy would delete the folder from under the original when it went out of scope.
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;
    // Slashes in the name become backslashes, so "Tools/Gone.lnk" gives a path in the same form as
    // the ones the platform is expected to list.
    QString file(const QString& name) const { return path_ + "\\" + native(name); }
    // The backslash after the folder is part of the comparison, so a neighbour whose name merely
    // begins the same way is not taken for a fixture.
    bool holds(const QString& file) const { return file.startsWith(path_ + "\\"); }

private:
    QString path_;
};

// ---- the Start menu ----

TEST(StartMenu, ListsTheShortcutsOfTheUsersAndAllUsersProgramsFoldersByName) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Wine's shell keeps a link's target in the ANSI code page alone (Ł comes back as L).
    const QString notes = native(temp.filePath(QString::fromUtf8("café notes.txt")));
    const QString gone = native(temp.filePath("gone.exe"));
    ASSERT_TRUE(writeFile(notes, "notes\r\n"));
    ASSERT_TRUE(writeFile(gone, "MZ"));
    const QString folder = native(temp.filePath(QString::fromUtf8("café folder")));
    ASSERT_TRUE(QDir().mkpath(folder));
    const FixtureFolder user(FOLDERID_Programs), all(FOLDERID_CommonPrograms);
    ASSERT_TRUE(makeLink(all.file("Tools/Documents.lnk"), {folder}));

    ASSERT_TRUE(makeLink(user.file("Recorder.lnk"),
                         {recorder(), "--flag \"two words\"", "Records its arguments", {}}));
    ASSERT_TRUE(makeLink(user.file(QString::fromUtf8("Tools/zeta Ελλάδα.lnk")), {notes}));
    ASSERT_TRUE(makeLink(user.file("Shared.lnk"), {recorder(), {}, "the user's"}));
    // Same name as the user's link but for the case of its letters. Only the user's is expected in
    // the list, and the differing descriptions tell which of the two was taken.
    ASSERT_TRUE(makeLink(all.file("shared.LNK"), {notes, {}, "all users'"}));
    ASSERT_TRUE(makeLink(all.file(QString::fromUtf8("all users 東京.lnk")), {recorder()}));
    ASSERT_TRUE(makeLink(all.file("Tools/Gone.lnk"), {gone}));
    // The target exists while the shell makes the link and goes afterwards, which leaves a link
    // that points at nothing. It is expected to be left out.
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_TRUE(makeLink(all.file("Settings.lnk"), {}));
    ASSERT_TRUE(writeFile(user.file("readme.txt"), "not a shortcut\r\n"));

    struct Shown {
        QString name, genericName, file;
    };
    std::vector<Shown> shown;
    QIcon recordersIcon;
    // The prefix may have shortcuts of its own, so only those in the two fixture folders are kept.
    // Their order is left as it came, because it is part of what is tested.
    for (const auto& application : systemPlatform().installedApplications()) {
        if (!user.holds(application.file) && !all.holds(application.file))
            continue;
        shown.push_back({application.name, application.genericName, application.file});
        if (application.name == "Recorder")
            recordersIcon = application.icon;
    }
    // Nine files were written and five are expected. The all-users "shared", the link to the
    // removed program, the Control Panel link and the text file are missing. The order ignores
    // case and folder: with capitals sorted first, "all users" would come after "Shared".
    const std::vector<Shown> expected = {
        {QString::fromUtf8("all users 東京"),
         {},
         all.file(QString::fromUtf8("all users 東京.lnk"))},
        {"Documents", {}, all.file("Tools/Documents.lnk")},
        {"Recorder", "Records its arguments", user.file("Recorder.lnk")},
        {"Shared", "the user's", user.file("Shared.lnk")},
        {QString::fromUtf8("zeta Ελλάδα"),
         {},
         user.file(QString::fromUtf8("Tools/zeta Ελλάδα.lnk"))},
    };
    EXPECT_EQ(shown.size(), expected.size());
    // Runs to the shorter of the two lengths, so that with a wrong count the entries that can be
    // compared are still reported by name.
    for (std::size_t i = 0; i < std::min(shown.size(), expected.size()); ++i) {
        SCOPED_TRACE(expected[i].file.toStdString());
        EXPECT_EQ(shown[i].name.toStdString(), expected[i].name.toStdString());
        EXPECT_EQ(shown[i].genericName.toStdString(), expected[i].genericName.toStdString());
        EXPECT_EQ(shown[i].file.toStdString(), expected[i].file.toStdString());
    }
    ASSERT_FALSE(recordersIcon.isNull());
    const QImage icon = recordersIcon.pixmap(32, 32).toImage();
    EXPECT_EQ(icon.pixel(4, 16), qRgb(255, 0, 0));
}

// What Add Application and a drop make of a chosen shortcut file: the button for what it
// points at, with the icon the shortcut shows offered as its picture.
TEST(ShortcutFile, BecomesAButtonForWhatItPointsAtWithItsIcon) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString notes = native(temp.filePath("notes.txt"));
    // Wine's shell keeps a link's target in the ANSI code page alone (Ł comes back as L).
    const QString program = native(temp.filePath(QString::fromUtf8("Zürich/recorder.exe")));
    ASSERT_TRUE(writeFile(notes, "notes\r\n"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program).absolutePath()));
    ASSERT_TRUE(QFile::copy(recorder(), program));
    struct Case {
        const char* what;
        QString file;
        Link link;       // for a .lnk
        QByteArray text; // for a .url
        QString name, target;
        int defaultIcon;
        bool recordersIcon; // else none offered
    };
    // In the first case the blanks around the arguments are dropped, the quotes inside are kept,
    // and the whole goes in square brackets behind the program.
    const Case cases[] = {
        {"program with parameters",
         "Recorder.lnk",
         {recorder(), " --flag \"two words\" "},
         {},
         "Recorder",
         recorder() + " [--flag \"two words\"]",
         1,
         true},
        {"shortcut named outside the code page",
         QString::fromUtf8("Łódź 東京.lnk"),
         {program},
         {},
         QString::fromUtf8("Łódź 東京"),
         program,
         1,
         true},
        {"document with the icon of another file",
         "Notes.lnk",
         {notes, {}, {}, recorder(), 0},
         {},
         "Notes",
         notes,
         1,
         true},
        {"folder",
         "Documents.lnk",
         {native(temp.path())},
         {},
         "Documents",
         native(temp.path()),
         2,
         false},
        {"web page",
         "Example.url",
         {},
         "[InternetShortcut]\r\nURL=https://example.org/a?b=1\r\nIconIndex=0\r\n",
         "Example",
         "https://example.org/a?b=1",
         4,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = native(temp.filePath(c.file));
        // An empty text marks a case as a shell link; of these cases only the web page has its
        // contents written directly.
        if (c.text.isEmpty())
            ASSERT_TRUE(makeLink(file, c.link));
        else
            ASSERT_TRUE(writeFile(file, c.text));

        const tarvik::DroppedButton button = tarvik::droppedButton(QUrl::fromLocalFile(file), {});

        EXPECT_EQ(button.problem.toStdString(), "");
        EXPECT_EQ(button.name.toStdString(), c.name.toStdString());
        EXPECT_EQ(button.target.toStdString(), c.target.toStdString());
        EXPECT_EQ(button.defaultIcon, c.defaultIcon);
        // The folder and the web page end here, as no picture is offered for them and the checks
        // below do not apply.
        if (!c.recordersIcon) {
            EXPECT_TRUE(button.iconFile.isEmpty());
            continue;
        }
        // Offered at once, and again by Get Application Icon on the shortcut as a target.
        EXPECT_EQ(native(button.iconFile).toStdString(), file.toStdString());
        EXPECT_TRUE(systemPlatform().hasProgramIcon(bytes(file)));
        expectRecordersIcon(systemPlatform().programIcon(bytes(button.iconFile)));
    }
}

TEST(ShortcutFile, WithNothingToStartOrShowHasNoButtonAndNoIcon) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString gone = native(temp.filePath("gone.exe"));
    ASSERT_TRUE(writeFile(gone, "MZ"));
    const QString toGone = native(temp.filePath("Gone.lnk"));
    const QString settings = native(temp.filePath("Settings.lnk"));
    ASSERT_TRUE(makeLink(toGone, {gone}));
    // Removed only after the link was saved, so the shell made it for a program that was there.
    ASSERT_TRUE(QFile::remove(gone));
    ASSERT_TRUE(makeLink(settings, {}));
    const QString broken = native(temp.filePath("Broken.lnk"));
    ASSERT_TRUE(writeFile(broken, "not a shell link"));

    EXPECT_FALSE(tarvik::droppedButton(QUrl::fromLocalFile(settings), {}).problem.isEmpty());
    // Three ways to have no icon: the target is gone, the target is no file, and the file is no
    // shell link at all. Each has to give a null image.
    for (const QString& file : {toGone, settings, broken}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(systemPlatform().programIcon(bytes(file)).isNull());
    }
}

// ---- starting at log-in ----

const wchar_t* const RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const ApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// The data are the raw bytes as stored. For a text that includes the two bytes of its terminating
// null.
struct RegistryValue {
    DWORD type = REG_NONE;
    QByteArray data;
};

// Gives nothing when the value is absent, but also when it cannot be read or is larger than the
// 4096 bytes of the buffer.
std::optional<RegistryValue> readValue(const wchar_t* key, const wchar_t* name) {
    BYTE data[4096];
    DWORD size = sizeof(data), type = 0;
    // Any type is accepted, so binary values can be saved and put back too. Without RRF_NOEXPAND a
    // REG_EXPAND_SZ text would arrive with its variables already replaced and would be restored as
    // something else.
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return RegistryValue{type, QByteArray(reinterpret_cast<const char*>(data), int(size))};
}

// No value means that the name is to be removed, so a result of readValue can be passed straight
// back to restore the earlier state.
void writeValue(const wchar_t* key, const wchar_t* name, const std::optional<RegistryValue>& v) {
    if (!v) {
        // The result is not looked at, because the value is often not there to begin with.
        RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name);
        return;
    }
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, name, v->type, v->data.constData(),
                              DWORD(v->data.size())),
              ERROR_SUCCESS);
}

// The registry counts bytes and wants the terminator included: "tarvik.exe" has 10 characters and
// is stored as (10 + 1) * 2 = 22 bytes.
RegistryValue text(DWORD type, const QString& value) {
    return {type, QByteArray(reinterpret_cast<const char*>(value.utf16()),
                             int((value.size() + 1) * sizeof(char16_t)))};
}

QString textOf(const std::optional<RegistryValue>& value) {
    if (!value)
        return "<none>";
    return QString::fromWCharArray(reinterpret_cast<const wchar_t*>(value->data.constData()));
}

// Keeps what the prefix had under both names and puts it back after the test.
class StartAtLogIn : public testing::Test {
protected:
    void SetUp() override {
        for (const wchar_t* key : {RunKey, ApprovedKey}) {
            HKEY handle = nullptr;
            // Opens the key if it exists and makes it if not, leaving the values in it alone.
            // ReadOnlyKey opens these keys without creating them, so they have to be there.
            ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                      &handle, nullptr),
                      ERROR_SUCCESS);
            RegCloseKey(handle);
            writeValue(key, L"Tarvik", std::nullopt);
        }
    }
    void TearDown() override {
        // If there was no value before the test, run_ is empty and this removes what the test
        // wrote.
        writeValue(RunKey, L"Tarvik", run_);
        writeValue(ApprovedKey, L"Tarvik", approved_);
    }
    // Read while the fixture object is constructed, which comes before SetUp() deletes both
    // values. Read any later, there would be nothing left to restore.
    std::optional<RegistryValue> run_ = readValue(RunKey, L"Tarvik");
    std::optional<RegistryValue> approved_ = readValue(ApprovedKey, L"Tarvik");
};

TEST_F(StartAtLogIn, WritesTheQuotedProgramAsTheUsersRunValueAndRemovesIt) {
    auto& system = systemPlatform();
    EXPECT_EQ(system.autostartEntryPath().toStdString(),
              "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Tarvik");
    const QString other = "C:\\Other\\other.exe";
    // Another program's value in the same key: it must not count as this program's, and it has to
    // be unchanged after the switching on and off.
    writeValue(RunKey, L"Tarvik Test Other", text(REG_SZ, other));
    EXPECT_FALSE(system.startsAtLogIn());

    // Given with forward slashes, but expected with backslashes and in quotes. Unquoted, the blank
    // in "Program Files" would leave open where the program's name ends.
    const QString program = QString::fromUtf8("C:/Program Files/Łódź 東京/tarvik.exe");
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "switched on" : "switched on again");
        EXPECT_EQ(system.setStartAtLogIn(true, program).toStdString(), "");
        const auto written = readValue(RunKey, L"Tarvik");
        ASSERT_TRUE(written);
        EXPECT_EQ(written->type, DWORD(REG_SZ));
        EXPECT_EQ(textOf(written).toStdString(),
                  QString::fromUtf8("\"C:\\Program Files\\Łódź 東京\\tarvik.exe\"").toStdString());
        EXPECT_TRUE(system.startsAtLogIn());
    }
    // The second round finds no value to delete, and that too has to be reported as a success.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "switched off" : "switched off again");
        EXPECT_EQ(system.setStartAtLogIn(false, program).toStdString(), "");
        EXPECT_FALSE(readValue(RunKey, L"Tarvik"));
        EXPECT_FALSE(system.startsAtLogIn());
    }
    EXPECT_EQ(textOf(readValue(RunKey, L"Tarvik Test Other")).toStdString(), other.toStdString());
    // TearDown() restores only the "Tarvik" values, so this one is removed here.
    writeValue(RunKey, L"Tarvik Test Other", std::nullopt);
}

// As an installer or the shell's list of programs that start at log-in left it.
TEST_F(StartAtLogIn, ShowsTheValueAsItIs) {
    // The length is given because the bytes contain zeros; without it the array would end at the
    // first one.
    const QByteArray on("\x02\0\0\0\0\0\0\0\0\0\0\0", 12);
    const QByteArray off("\x03\0\0\0\x10\x20\x30\x40\x50\x60\x70\x01", 12);
    struct Case {
        const char* what;
        std::optional<RegistryValue> run, approved;
        bool starts;
    };
    // A value under the right name is not enough: it must be a text, must not be empty and must
    // not be switched off in the second key. Where the second key has no value, the first decides.
    const Case cases[] = {
        {"no value", std::nullopt, std::nullopt, false},
        {"the installer's", text(REG_SZ, "\"C:\\Program Files\\Tarvik\\tarvik.exe\""), std::nullopt,
         true},
        {"with a variable", text(REG_EXPAND_SZ, "%LOCALAPPDATA%\\Programs\\Tarvik\\tarvik.exe"),
         std::nullopt, true},
        {"empty", text(REG_SZ, ""), std::nullopt, false},
        {"not a text", RegistryValue{REG_DWORD, QByteArray("\1\0\0\0", 4)}, std::nullopt, false},
        {"switched on in the shell", text(REG_SZ, "tarvik.exe"), RegistryValue{REG_BINARY, on},
         true},
        {"switched off in the shell", text(REG_SZ, "tarvik.exe"), RegistryValue{REG_BINARY, off},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are written for every case, and an absent one is deleted, so nothing is
        // carried over from the case before.
        writeValue(RunKey, L"Tarvik", c.run);
        writeValue(ApprovedKey, L"Tarvik", c.approved);
        EXPECT_EQ(systemPlatform().startsAtLogIn(), c.starts);
    }
}

// The user asks for it again after switching it off in the shell: it starts again.
TEST_F(StartAtLogIn, SwitchingOnUndoesTheShellsSwitchOff) {
    writeValue(RunKey, L"Tarvik", text(REG_SZ, "\"C:\\Old\\tarvik.exe\""));
    writeValue(ApprovedKey, L"Tarvik",
               RegistryValue{REG_BINARY, QByteArray("\x03\0\0\0\1\2\3\4\5\6\7\x01", 12)});
    // Makes sure the value in the second key really blocks the start; otherwise the success
    // checked below would prove nothing.
    ASSERT_FALSE(systemPlatform().startsAtLogIn());

    EXPECT_EQ(systemPlatform().setStartAtLogIn(true, "C:\\New\\tarvik.exe").toStdString(), "");

    EXPECT_TRUE(systemPlatform().startsAtLogIn());
    EXPECT_EQ(textOf(readValue(RunKey, L"Tarvik")).toStdString(), "\"C:\\New\\tarvik.exe\"");
    // The shell's mark is expected to be removed, not rewritten as switched on.
    EXPECT_FALSE(readValue(ApprovedKey, L"Tarvik"));
}

// Lets the user read a key and nothing more, until the end of the scope.
class ReadOnlyKey {
public:
    explicit ReadOnlyKey(const wchar_t* key) {
        // Only the rights to read and to replace the key's access list are asked for. If the key
        // cannot be opened, made_ stays false and the test stops at made().
        if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, READ_CONTROL | WRITE_DAC, &key_) !=
            ERROR_SUCCESS)
            return;
        // saved_ points into the block that descriptor_ owns. It is never freed by itself, and the
        // block has to last until the destructor has put the old list back.
        GetSecurityInfo(key_, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, &saved_,
                        nullptr, &descriptor_);
        EXPLICIT_ACCESSW read{};
        read.grfAccessPermissions = KEY_READ;
        read.grfAccessMode = SET_ACCESS;
        read.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
        read.Trustee.ptstrName = const_cast<wchar_t*>(L"CURRENT_USER");
        PACL readOnly = nullptr;
        // The new list is built from nothing, so it holds the one entry for reading. The protected
        // flag keeps entries of the parent key from being inherited, which could bring the right
        // to write back in.
        made_ = SetEntriesInAclW(1, &read, nullptr, &readOnly) == ERROR_SUCCESS &&
                SetSecurityInfo(key_, SE_REGISTRY_KEY,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, readOnly, nullptr) == ERROR_SUCCESS;
        LocalFree(readOnly);
    }
    ~ReadOnlyKey() {
        // The right to change the list was granted when the handle was opened, so it still works
        // although the user can now only read the key. Restoring must come before the descriptor
        // is freed and the handle closed.
        if (made_)
            SetSecurityInfo(key_, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            saved_, nullptr);
        LocalFree(descriptor_);
        if (key_)
            RegCloseKey(key_);
    }
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;
    bool made() const { return made_; }

private:
    HKEY key_ = nullptr;
    PACL saved_ = nullptr;
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    bool made_ = false;
};

// A failure says why, for the message, and leaves both values as they were.
TEST_F(StartAtLogIn, AFailureIsReportedAndChangesNothing) {
    const RegistryValue old = text(REG_SZ, "\"C:\\Old\\tarvik.exe\"");
    const RegistryValue off{REG_BINARY, QByteArray("\x03\0\0\0\1\2\3\4\5\6\7\x01", 12)};
    struct Case {
        const char* what;
        const wchar_t* readOnly;
        std::optional<RegistryValue> run, approved;
        bool on;
    };
    // In the last case the Run key can be written and only the second key refuses. A new Run value
    // left behind after that failure would show up as a changed text.
    const Case cases[] = {
        {"switching on", RunKey, std::nullopt, std::nullopt, true},
        {"switching on over the installer's", RunKey, old, std::nullopt, true},
        {"switching off", RunKey, old, std::nullopt, false},
        {"switching on again after the shell switched it off", ApprovedKey, old, off, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeValue(RunKey, L"Tarvik", c.run);
        writeValue(ApprovedKey, L"Tarvik", c.approved);
        // Taken after the case's values are written and before the key is locked, so it is the
        // state the failed call has to preserve.
        const bool before = systemPlatform().startsAtLogIn();
        QString failure;
        {
            // The block ends the lock before the next case, whose writeValue calls need to write
            // to the key again.
            const ReadOnlyKey denied(c.readOnly);
            ASSERT_TRUE(denied.made());
            failure = systemPlatform().setStartAtLogIn(c.on, "C:\\New\\tarvik.exe");
        }
        EXPECT_FALSE(failure.isEmpty());
        EXPECT_FALSE(failure.endsWith('.')) << failure.toStdString();
        EXPECT_EQ(systemPlatform().startsAtLogIn(), before);
        EXPECT_EQ(textOf(readValue(RunKey, L"Tarvik")).toStdString(), textOf(c.run).toStdString());
        EXPECT_EQ(readValue(ApprovedKey, L"Tarvik").has_value(), c.approved.has_value());
    }
}

} // namespace
