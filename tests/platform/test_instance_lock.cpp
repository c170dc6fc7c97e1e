#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::platform {
namespace {

using test::ScopedEnv;

// Runs a second copy of the program in a child process: it claims the lock, does
// `whileHolding` and ends without letting go, as a process that is killed would.
// Returns whether the child got the lock.
bool claimInOtherProcess(const std::function<void()>& whileHolding = {}) {
    const pid_t child = ::fork();
    // The child must end in this branch, or it would go on to run the remaining tests a second
    // time. _exit runs no destructors and no exit handlers, so the lock object never gets to
    // release the lock; the system does that when the process ends.
    if (child == 0) {
        const auto lock = platform().lockSingleInstance();
        if (lock && whileHolding)
            whileHolding();
        ::_exit(lock ? 0 : 1);
    }
    int status = 0;
    // A failed fork or a child ended by a signal counts as not having the lock, as does another
    // exit status set by `whileHolding`.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    return WEXITSTATUS(status) == 0;
}

struct LockPlace {
    const char* name;
    // Whether XDG_RUNTIME_DIR is set; without it the lock is expected in a folder of its own below
    // the temporary folder.
    bool runtimeDir;
};

void PrintTo(const LockPlace& place, std::ostream* out) {
    *out << place.name;
}

class SingleInstance : public ::testing::TestWithParam<LockPlace> {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(temp.isValid());
        env.set("TMPDIR", temp.path());
        if (GetParam().runtimeDir) {
            env.set("XDG_RUNTIME_DIR", runtime.path());
            lockFile = runtime.filePath(QStringLiteral("Tarvik.lock"));
        } else {
            env.unset("XDG_RUNTIME_DIR");
            lockFile = temp.filePath(QStringLiteral("Tarvik-%1.lock").arg(::geteuid()));
        }
    }

    QTemporaryDir runtime;
    QTemporaryDir temp;
    // Declared after the folders and so destroyed before them: the variables are restored before
    // the folders they name are deleted.
    ScopedEnv env;
    QString lockFile;
};

TEST_P(SingleInstance, SecondCopyIsRefusedWhileTheFirstRuns) {
    auto first = platform().lockSingleInstance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(QFileInfo(lockFile).isFile());
    EXPECT_FALSE(claimInOtherProcess());
    EXPECT_FALSE(platform().lockSingleInstance()) << "not even in the same process";
    first.reset();
    EXPECT_TRUE(claimInOtherProcess());
}

TEST_P(SingleInstance, EndedCopyLeavesTheLockFree) {
    EXPECT_TRUE(claimInOtherProcess());
    EXPECT_TRUE(platform().lockSingleInstance());
}

TEST_P(SingleInstance, ProgramLaunchedByAnEndedCopyDoesNotKeepTheLock) {
    const QString script = temp.filePath(QStringLiteral("stay"));
    const QString pidFile = temp.filePath(QStringLiteral("stay.pid"));
    // The process id is written under another name and then renamed, so waitForFile never reads a
    // half-written file. exec turns the shell into sleep under the same id, so the kill at the end
    // hits the program that is still running.
    ASSERT_TRUE(test::writeProgram(script, "#!/bin/sh\necho $$ > '" + pidFile.toLocal8Bit() +
                                               ".part'\nmv '" + pidFile.toLocal8Bit() + ".part' '" +
                                               pidFile.toLocal8Bit() + "'\nexec sleep 60\n"));
    // The launched program outlives the child that claimed the lock. If it had inherited the open
    // lock file, the lock could stay taken for as long as it runs.
    EXPECT_TRUE(claimInOtherProcess([&] {
        if (!platform().shellOpen(script.toStdString(), "").ok)
            ::_exit(2);
    }));
    const auto pid = test::waitForFile(pidFile);
    ASSERT_TRUE(pid) << "the launched program did not start";
    // Tried only after the id file has appeared, so the launched program is known to have started.
    EXPECT_TRUE(platform().lockSingleInstance());
    ::kill(static_cast<pid_t>(pid->trimmed().toLongLong()), SIGKILL);
}

TEST_P(SingleInstance, LockThatCannotBeMadeCountsAsAnotherCopy) {
    // A folder now stands where the lock file should be. A lock that cannot be made must refuse
    // the start, not let it through unguarded.
    ASSERT_TRUE(QDir().mkpath(lockFile));
    EXPECT_FALSE(platform().lockSingleInstance());
}

INSTANTIATE_TEST_SUITE_P(Places, SingleInstance,
                         ::testing::Values(LockPlace{"RuntimeFolder", true},
                                           LockPlace{"TemporaryFolder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::platform

#endif
