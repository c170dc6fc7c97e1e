// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 platform layer against the real system calls (run under Wine).
#include "platform/platform.h"
#include "support/mixed_encodings_shown.h"
#include "windows/child_modes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

using tarvik::platform::PanelEdge;
using tarvik::platform::systemPlatform;
using testing::Contains;
using testing::Not;

// Upper bound in milliseconds for a child process to start or finish and for a record file to
// appear. A wait ends as soon as its event happens, so the full time is spent only when a test
// fails.
constexpr int waitMs = 30000;

std::string bytes(const QString& text) {
    return tarvik::platform::toBytes(text);
}

// Qt hands out paths with forward slashes; the tests compare and pass paths with backslashes, so
// the separators change before the text becomes bytes.
std::string nativeBytes(const QString& path) {
    return bytes(QDir::toNativeSeparators(path));
}

QString programBeside(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Blocks until a second process of this same executable, started in the given mode, has ended, and
// returns its exit code. Failure to start and a crash give negative codes, so neither can pass for
// the 0 or 1 the callers expect.
int runCopy(const char* mode) {
    return QProcess::execute(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
}

// ---- single instance ----

// The root that tests/platform reads on Linux shows the same texts here: the lines the
// Linux build wrote in UTF-8 as well as those in the ANSI code page.
TEST(MixedEncodings, RootWrittenByBothBuildsShowsItsTextsAsWritten) {
    if (GetACP() != 1252)
        GTEST_SKIP() << "the root's ANSI lines are Windows-1252";
    tarvik::test::mixed_encodings::ExpectShownAsWritten();
}

TEST(SingleInstance, RefusesASecondProcessWhileTheLockIsHeld) {
    auto lock = systemPlatform().lockSingleInstance();
    ASSERT_TRUE(lock) << "another copy holds the lock already";
    // The claim has to come from another process, as a second start of the program would. Exit
    // code 1 means the lock was refused, 0 that it was obtained; the second run below shows that
    // reset() really gave the lock up.
    EXPECT_EQ(runCopy(tarvik::windows_test::claimInstance), 1);
    lock.reset();
    EXPECT_EQ(runCopy(tarvik::windows_test::claimInstance), 0);
}

// A child that inherited the lock's handle would keep the lock alive after its owner let go. The
// child is therefore started while the lock is held and is still running, blocked on its input,
// when the copy tries to claim it.
TEST(SingleInstance, ProgramsStartedMeanwhileDoNotKeepTheLock) {
    auto lock = systemPlatform().lockSingleInstance();
    ASSERT_TRUE(lock);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(tarvik::windows_test::waitForInput)});
    ASSERT_TRUE(child.waitForStarted(waitMs));
    lock.reset();
    EXPECT_EQ(runCopy(tarvik::windows_test::claimInstance), 0);
    // End of input is what lets the waiting child finish. This comes after the claim, because a
    // child that had already ended could not show whether it holds the lock.
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(waitMs));
}

// ---- user and places ----

TEST(LogOnName, IsTheNameOfTheSessionsUser) {
    const QByteArray expected = qgetenv("USERNAME");
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(systemPlatform().logOnName(), std::optional<std::string>(expected.toStdString()));
}

// A Tarvik.ini beside the executable (a portable or shared install) is read and written
// there; without one, the user's roaming folder holds it, and is offered as the data root.
TEST(ProgramFolder, IsTheExecutablesFolderAndTarvikIniIsBesideItOrInTheRoamingFolder) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    QString folder = QString::fromWCharArray(path, int(length));
    // Cuts after the last backslash and keeps the backslash itself, so C:\a\test.exe becomes
    // C:\a\. The file names appended below rely on that trailing separator.
    folder.truncate(folder.lastIndexOf(QLatin1Char('\\')) + 1);
    EXPECT_EQ(systemPlatform().programFolder(), bytes(folder));

    const QString roaming =
        QDir::toNativeSeparators(qEnvironmentVariable("APPDATA")) + QStringLiteral("\\Tarvik\\");
    // The roaming answers below hold only while no such file lies beside the executable. Stopping
    // here also keeps the test from truncating and then removing a file it did not create.
    ASSERT_FALSE(QFile::exists(folder + QStringLiteral("Tarvik.ini")));
    EXPECT_EQ(systemPlatform().dataRootProposal(), bytes(roaming));
    EXPECT_EQ(systemPlatform().settingsFileToRead(), bytes(roaming + "Tarvik.ini"));
    EXPECT_EQ(systemPlatform().settingsFileToWrite(), bytes(roaming + "Tarvik.ini"));
    EXPECT_TRUE(QDir(roaming).exists()); // made for the first start's write

    // An empty file is enough, since its presence alone has to switch both answers from the
    // roaming folder to the program's folder. It is removed at the end, or the next run would stop
    // at the assertion above.
    QFile beside(folder + QStringLiteral("Tarvik.ini"));
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_EQ(systemPlatform().settingsFileToRead(), bytes(folder + "Tarvik.ini"));
    EXPECT_EQ(systemPlatform().settingsFileToWrite(), bytes(folder + "Tarvik.ini"));
    beside.remove();
}

// ---- shell open ----

struct ArgumentsCase {
    // Handed to shellOpen byte for byte, as one unsplit string.
    const char* parameters;
    // The arguments expected in the record, one per line and in UTF-8 whatever encoding the
    // parameters came in.
    std::vector<std::string> argv;
    bool folderWithBlank;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing case; without it the struct would be shown as raw bytes.
void PrintTo(const ArgumentsCase& c, std::ostream* out) {
    *out << '"' << c.parameters << '"' << (c.folderWithBlank ? " (folder with a blank)" : "");
}

// The recorder runs on its own after the shell has started it.
std::vector<std::string> waitForRecord(const QString& path) {
    // Polls every 20 ms until the file can be opened. On timeout the result is one line of text
    // that equals no expected argument list, so the caller's comparison fails and shows the
    // reason.
    const QDeadlineTimer deadline(waitMs);
    QFile file(path);
    while (!file.open(QIODevice::ReadOnly)) {
        if (deadline.hasExpired())
            return {"<no record: " + file.errorString().toStdString() + ">"};
        QThread::msleep(20);
    }
    std::vector<std::string> lines;
    // Each argument ends with a line break, so splitting leaves an empty piece at the end: "one\n"
    // gives "one" and "". An empty file gives just "", and dropping that leaves the empty list
    // expected for a start without arguments.
    for (const QByteArray& line : file.readAll().split('\n'))
        lines.push_back(line.toStdString());
    lines.pop_back(); // after the last line break
    return lines;
}

// Holds no state; it only ties the test below to its table of cases.
class ShellOpenArguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ShellOpenArguments, ReachTheProgramAsTheCommandLineSplitsThem) {
    const ArgumentsCase& c = GetParam();
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QString program = programBeside(QStringLiteral("recorder.exe"));
    // Runs a copy from a path containing a blank, where a program path passed on without care
    // would be split at the blank and its tail taken for an argument.
    if (c.folderWithBlank) {
        ASSERT_TRUE(QDir(temp.path()).mkdir(QStringLiteral("folder with blank")));
        const QString copy = temp.filePath(QStringLiteral("folder with blank/recorder.exe"));
        ASSERT_TRUE(QFile::copy(program, copy));
        program = copy;
    }
    // The temporary folder is new for each case, so a record left by an earlier start cannot be
    // mistaken for this one. The variable is set before shellOpen because a process receives its
    // environment when it starts.
    const QString record = temp.filePath(QStringLiteral("record.txt"));
    ASSERT_TRUE(SetEnvironmentVariableA("TARVIK_RECORD", nativeBytes(record).c_str()));

    const auto result = systemPlatform().shellOpen(nativeBytes(program), c.parameters);

    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(waitForRecord(record), c.argv);
}

// The cases cover no arguments, repeated blanks, backslashes in a path, quotes that group, and
// escaped quotes that stay in the argument. The byte E9 alone is é in the ANSI code page and must
// arrive as C3 A9, while parameters already in UTF-8 must arrive unchanged. The literals are
// broken before "d" because a hex escape would otherwise swallow it as another digit.
INSTANTIATE_TEST_SUITE_P(
    Win32, ShellOpenArguments,
    testing::Values(ArgumentsCase{"", {}, false}, ArgumentsCase{"one", {"one"}, false},
                    ArgumentsCase{"-a  -b", {"-a", "-b"}, false},
                    ArgumentsCase{R"(C:\notes\list.txt)", {R"(C:\notes\list.txt)"}, false},
                    ArgumentsCase{R"("two words" x)", {"two words", "x"}, false},
                    ArgumentsCase{R"(say \"hi\")", {"say", R"("hi")"}, false},
                    ArgumentsCase{"caf\xE9", {"caf\xC3\xA9"}, false},
                    ArgumentsCase{"\xC5\x81\xC3\xB3"
                                  "d\xC5\xBA \xE6\x9D\xB1\xE4\xBA\xAC",
                                  {"\xC5\x81\xC3\xB3"
                                   "d\xC5\xBA",
                                   "\xE6\x9D\xB1\xE4\xBA\xAC"},
                                  false},
                    ArgumentsCase{"x y", {"x", "y"}, true}));

// Targets the Linux build stored in UTF-8 and the Windows build in the ANSI code page open
// the same program, wherever its name has characters the code page lacks.
TEST(ShellOpen, OpensATargetStoredInEitherEncoding) {
    // The folder is created from its Unicode name, while the target carries the bytes as stored.
    // The first two cases name the same folder, with ü as C3 BC and as FC; the third has Ł and ź,
    // which code page 1252 cannot express.
    const struct {
        const char* what;
        QString folder;
        std::string target; // the stored bytes of the program's path within the folder
    } cases[] = {
        {"UTF-8, fits 1252", QString::fromUtf8("Z\xC3\xBCrich"), "Z\xC3\xBCrich\\recorder.exe"},
        {"1252", QString::fromUtf8("Z\xC3\xBCrich"), "Z\xFCrich\\recorder.exe"},
        {"UTF-8 only",
         QString::fromUtf8("\xC5\x81\xC3\xB3"
                           "d\xC5\xBA"),
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA\\recorder.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir temp;
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(QDir(temp.path()).mkdir(c.folder));
        ASSERT_TRUE(QFile::copy(programBeside(QStringLiteral("recorder.exe")),
                                temp.filePath(c.folder + QStringLiteral("/recorder.exe"))));
        const QString record = temp.filePath(QStringLiteral("record.txt"));
        // The wide call passes the path without going through a code page. The cast relies on
        // wchar_t being 16 bits on Windows, and the temporary string lives until the call returns.
        ASSERT_TRUE(SetEnvironmentVariableW(
            L"TARVIK_RECORD",
            reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(record).utf16())));
        const std::string target = nativeBytes(temp.path()) + "\\" + c.target;
        // UTF-8 for every case, whichever encoding the target uses, so the two must be decoded
        // separately. The quotes keep "café 東京" together as one argument, with x as the second.
        const std::string parameters = "\"caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC\" x";

        ASSERT_TRUE(tarvik::platform::platform().isProgramFile(target));
        const auto result = systemPlatform().shellOpen(target, parameters);

        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_EQ(waitForRecord(record),
                  (std::vector<std::string>{"caf\xC3\xA9 \xE6\x9D\xB1\xE4\xBA\xAC", "x"}));
        // The icon lookup has to decode the same stored bytes as the start did.
        EXPECT_FALSE(systemPlatform().programIcon(target).isNull());
    }
}

TEST(ShellOpen, ReportsWhatTheShellCannotOpenAsAFailureWithItsReason) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // This file exists but has an extension that no program is registered for, so the failure
    // differs from that of the two missing targets.
    const QString unknownType = temp.filePath(QStringLiteral("notes.tarvik-unknown-type"));
    QFile file(unknownType);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::string targets[] = {nativeBytes(temp.filePath(QStringLiteral("missing.exe"))),
                                   nativeBytes(temp.filePath(QStringLiteral("no/folder"))),
                                   nativeBytes(unknownType)};
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        const auto result = systemPlatform().shellOpen(target, "");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.isEmpty());
        // Windows message texts commonly end in a line break; the reason must come without one.
        EXPECT_EQ(result.error, result.error.trimmed());
    }
}

// ---- taskbar ----

// The script says what desktop the test runs on: "none" for a bare X screen, or
// "WIDTHxHEIGHT" for Wine's desktop with its taskbar at the bottom.
TEST(Taskbar, IsFoundOnTheShellDesktopAndNotWithoutIt) {
    const QString expected = qEnvironmentVariable("TARVIK_EXPECT_TASKBAR");
    ASSERT_FALSE(expected.isEmpty()) << "set TARVIK_EXPECT_TASKBAR to none or WIDTHxHEIGHT";
    const auto panel = systemPlatform().taskbar();
    if (expected == QLatin1String("none")) {
        EXPECT_FALSE(panel.has_value());
        return;
    }
    // For "1024x768" the panel must start at column 0, be 1024 wide and end at row 767, because
    // QRect::bottom() is the last row inside the rectangle. Its height must be from 2 to 191,
    // below a quarter of the screen.
    const QStringList size = expected.split(QLatin1Char('x'));
    ASSERT_EQ(size.size(), 2);
    const int width = size[0].toInt(), height = size[1].toInt();
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->edge, PanelEdge::Bottom);
    EXPECT_EQ(panel->rect.left(), 0);
    EXPECT_EQ(panel->rect.width(), width);
    EXPECT_EQ(panel->rect.bottom(), height - 1);
    EXPECT_GE(panel->rect.height(), 2);
    EXPECT_LT(panel->rect.height(), height / 4);
}

// ---- windows ----

void showFrameless(QWidget& window, const QRect& geometry) {
    // Without a frame, frameGeometry() equals the geometry set here, which lets the tests
    // recognise a window by its rectangle. The flags come before show() because changing them
    // hides a window already shown.
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(geometry);
    window.show();
    window.raise();
    QCoreApplication::processEvents();
}

// Each window is raised as it is shown, so the later one lies on top. The three rectangles differ,
// and the checks look for single rectangles rather than a whole list because other windows of the
// desktop may be stacked above as well.
TEST(WindowsAbove, CountsTheVisibleWindowsStackedAboveOnly) {
    QWidget below, hidden, above;
    showFrameless(below, QRect(100, 100, 300, 200));
    showFrameless(hidden, QRect(120, 120, 50, 50));
    hidden.hide();
    showFrameless(above, QRect(150, 160, 300, 200));

    const auto overBelow = systemPlatform().windowsAbove(below);
    EXPECT_THAT(overBelow, Contains(above.frameGeometry()));
    EXPECT_THAT(overBelow, Not(Contains(hidden.frameGeometry())));
    EXPECT_THAT(systemPlatform().windowsAbove(above), Not(Contains(below.frameGeometry())));
}

TEST(TaskbarEntry, ToolWindowStyleFollowsEachRequestAndTheWindowStaysShown) {
    const QRect geometry(200, 200, 240, 180);
    QWidget window;
    showFrameless(window, geometry);
    // The third step repeats the first, so that the style is also tested when set again after
    // having been cleared.
    const struct { bool keepOff; } steps[] = {{true}, {false}, {true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keepOff ? "keep off the taskbar" : "put on the taskbar");
        if (step.keepOff)
            systemPlatform().keepOffTaskbar(window);
        else
            systemPlatform().putOnTaskbar(window);
        QCoreApplication::processEvents();
        // Asked for anew in every step, because a change of window flags can make Qt create a new
        // native window with another handle.
        const auto handle = reinterpret_cast<HWND>(window.winId());
        EXPECT_EQ((GetWindowLongPtrA(handle, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0, step.keepOff);
        EXPECT_TRUE(IsWindowVisible(handle));
        EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(window.geometry(), geometry);
    }
}

// ---- program files and icons ----

TEST(ProgramFile, IsAnExistingFileAndNeverAFolder) {
    // The test's own folder exists and must still be refused, so existence alone is not enough.
    const struct {
        std::string path;
        bool expected;
    } cases[] = {{nativeBytes(programBeside(QStringLiteral("recorder.exe"))), true},
                 {nativeBytes(QCoreApplication::applicationDirPath()), false},
                 {nativeBytes(programBeside(QStringLiteral("missing.exe"))), false},
                 {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(systemPlatform().isProgramFile(c.path), c.expected);
    }
}

TEST(ProgramIcon, IsTheProgramsOwnIconAtItsSizeOnWhite) {
    const QImage icon =
        systemPlatform().programIcon(nativeBytes(programBeside(QStringLiteral("recorder.exe"))));
    // Stops here on a null or differently sized image, as the pixel reads below need coordinates
    // up to 31.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // The recorder's icon: left half red, right half transparent.
    EXPECT_EQ(icon.pixel(4, 16), qRgb(255, 0, 0));
    // Columns 15 and 16 are the last red and the first transparent one, read in the top and bottom
    // rows, so a shift by a single column shows. Transparent pixels must come out as opaque white.
    EXPECT_EQ(icon.pixel(15, 0), qRgb(255, 0, 0));
    EXPECT_EQ(icon.pixel(16, 31), qRgb(255, 255, 255));
    EXPECT_EQ(icon.pixel(31, 16), qRgb(255, 255, 255));
}

TEST(ProgramIcon, IsNullWithoutAFile) {
    EXPECT_TRUE(systemPlatform()
                    .programIcon(nativeBytes(programBeside(QStringLiteral("missing.exe"))))
                    .isNull());
    EXPECT_TRUE(systemPlatform().programIcon("").isNull());
    // Longer than the buffer the shell writes the icon's path back into.
    EXPECT_TRUE(systemPlatform().programIcon("C:\\" + std::string(300, 'a') + ".exe").isNull());
}

// ---- the desktop's key combination ----

// Holds Ctrl+Alt+Space from a thread of its own, as another program would, until let go.
class OtherHolder {
public:
    // RegisterHotKey without a window ties the combination to the calling thread, so the same
    // thread registers, waits and unregisters. The constructor returns only after the attempt has
    // been made, which means held() already has its final answer.
    OtherHolder()
        : thread_(QThread::create([this] {
              held_ = RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_SPACE);
              ready_.release();
              letGo_.acquire();
              if (held_)
                  UnregisterHotKey(nullptr, 1);
          })) {
        thread_->start();
        ready_.acquire();
    }
    // Waiting for the thread ensures the combination is free again once the destructor returns,
    // and that the thread no longer uses the members when they are destroyed.
    ~OtherHolder() {
        letGo_.release();
        thread_->wait();
    }
    bool held() const { return held_; }

private:
    // ready_ tells the constructor that held_ is set; letGo_ keeps the thread, and with it the
    // combination, until the destructor.
    QSemaphore ready_, letGo_;
    bool held_ = false;
    // Declared last, so the semaphores and the flag its function uses are initialised before it
    // and destroyed after it.
    std::unique_ptr<QThread> thread_;
};

TEST(GlobalHotkey, ACombinationHeldElsewhereIsTakenAndCanBeHadOnceLetGo) {
    using tarvik::platform::HotkeyResult;
    const QKeySequence combination(QStringLiteral("Ctrl+Alt+Space"));
    auto ours = systemPlatform().globalHotkey();
    {
        // The inner scope ends this holder, so the same request that was refused inside it must
        // succeed right after.
        const OtherHolder other;
        ASSERT_TRUE(other.held());
        EXPECT_EQ(ours->setKey(combination), HotkeyResult::Taken);
        // Another combination is free all the same.
        EXPECT_EQ(ours->setKey(QKeySequence(QStringLiteral("Ctrl+Alt+F11"))),
                  HotkeyResult::Registered);
    }
    EXPECT_EQ(ours->setKey(combination), HotkeyResult::Registered);
    // Ours now: another holder is refused, until ours lets go.
    EXPECT_FALSE(OtherHolder().held());
    // An empty sequence gives up the current combination and reports Registered too. Each unnamed
    // OtherHolder lives only for its own statement, so the last one leaves nothing registered.
    EXPECT_EQ(ours->setKey(QKeySequence()), HotkeyResult::Registered);
    EXPECT_TRUE(OtherHolder().held());
}

TEST(GlobalHotkey, PressingTheCombinationReachesTheProgramOnce) {
    auto ours = systemPlatform().globalHotkey();
    ASSERT_EQ(ours->setKey(QKeySequence(QStringLiteral("Ctrl+Alt+F11"))),
              tarvik::platform::HotkeyResult::Registered);
    int presses = 0;
    // The signal arrives through the event loop, so the counter moves only while events are
    // processed below.
    QObject::connect(ours.get(), &tarvik::platform::GlobalHotkey::activated, [&] { ++presses; });
    const auto key = [](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        return input;
    };
    // The modifiers go down before F11 and come up after it, as on a real keyboard; with all keys
    // released, none stays pressed for whatever runs next.
    INPUT keys[] = {key(VK_CONTROL, false), key(VK_MENU, false), key(VK_F11, false),
                    key(VK_F11, true),      key(VK_MENU, true),  key(VK_CONTROL, true)};
    ASSERT_EQ(SendInput(6, keys, sizeof(INPUT)), 6u);
    const QDeadlineTimer deadline(10000);
    while (presses == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The loop above stops at the first press. This further pass gives a repeated signal the
    // chance to be counted, so that "once" is tested and not merely "at least once".
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(presses, 1);
}

} // namespace
