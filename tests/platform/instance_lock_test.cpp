// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tarvik::platform {
namespace {

using test::ScopedEnv;

// Runs a second copy of the program in a child process: it claims the lock, does
// `whileHolding` and ends without letting go, as a process that is killed would.
// Returns whether the child got the lock.
bool claimInOtherProcess(const std::function<void()>& whileHolding = {}) {
    // The child leaves through _exit, which runs no destructors: the lock's own release code is
    // skipped and the kernel closes its descriptors, as after a kill. It also keeps the child from
    // running on into the test or deleting the fixture's folders.
    const pid_t child = ::fork();
    if (child == 0) {
        const auto lock = platform().lockSingleInstance();
        if (lock && whileHolding)
            whileHolding();
        ::_exit(lock ? 0 : 1);
    }
    int status = 0;
    // A failed fork or a child ended by a signal counts as not having got the lock, and so does a
    // `whileHolding` that ends the child with a status other than 0.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    return WEXITSTATUS(status) == 0;
}

struct LockPlace {
    const char* name;
    bool runtimeDir;
};

// GoogleTest finds this by its name and argument type; without it a failing test would show the
// parameter as raw bytes.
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
            // For user 1000 this is Tarvik-1000/Tarvik.lock below TMPDIR. The folder is not made
            // here: the program has to make it, with rights for the user alone.
            lockFile = temp.filePath(QStringLiteral("Tarvik-%1/Tarvik.lock").arg(::geteuid()));
        }
    }

    QTemporaryDir runtime;
    QTemporaryDir temp;
    ScopedEnv env;
    QString lockFile;
};

// A later start's request to show the running copy; whether it was delivered.
bool askFromOtherProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(platform().askRunningCopyToShow() ? 0 : 1);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    return WEXITSTATUS(status) == 0;
}

// Only the user can write the folder that holds the lock.
bool isUsersOwnFolder(const QString& folder) {
    struct stat info {};
    // lstat does not follow links, so a link to a folder fails S_ISDIR. The mask 077 covers group
    // and others: 0700 leaves 0 and passes, 0770 leaves 070 and fails.
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

TEST_P(SingleInstance, SecondCopyIsRefusedWhileTheFirstRuns) {
    auto first = platform().lockSingleInstance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(QFileInfo(lockFile).isFile());
    EXPECT_TRUE(isUsersOwnFolder(QFileInfo(lockFile).path()));
    // `first` must stay alive up to the reset, which gives the lock back. Another process and this
    // one are tried separately, because some kinds of lock, such as fcntl's, do not conflict
    // within one process.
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
    // The script writes its process number to a .part file and renames it, so the waiting test
    // cannot read a half-written number. exec keeps that number for sleep, so the kill at the end
    // reaches the process still running.
    const QString script = temp.filePath(QStringLiteral("stay"));
    const QString pidFile = temp.filePath(QStringLiteral("stay.pid"));
    ASSERT_TRUE(test::writeProgram(script, "#!/bin/sh\necho $$ > '" + pidFile.toLocal8Bit() +
                                               ".part'\nmv '" + pidFile.toLocal8Bit() + ".part' '" +
                                               pidFile.toLocal8Bit() + "'\nexec sleep 60\n"));
    // Status 2 makes the claim count as failed when the launch fails. The launched program has to
    // outlive the child, since a lock descriptor it had inherited would keep a flock held.
    EXPECT_TRUE(claimInOtherProcess([&] {
        if (!platform().shellOpen(script.toStdString(), "").ok)
            ::_exit(2);
    }));
    const auto pid = test::waitForFile(pidFile);
    ASSERT_TRUE(pid) << "the launched program did not start";
    EXPECT_TRUE(platform().lockSingleInstance());
    ::kill(static_cast<pid_t>(pid->trimmed().toLongLong()), SIGKILL);
}

TEST_P(SingleInstance, LockThatCannotBeMadeCountsAsAnotherCopy) {
    // A folder at the lock file's own path cannot be opened as a file for writing, so the claim
    // has to fail.
    ASSERT_TRUE(QDir().mkpath(lockFile));
    EXPECT_FALSE(platform().lockSingleInstance());
}

INSTANTIATE_TEST_SUITE_P(Places, SingleInstance,
                         ::testing::Values(LockPlace{"RuntimeFolder", true},
                                           LockPlace{"TemporaryFolder", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a runtime folder, and where a folder the program would use is not one that
// only the user can write.
class PrivatePlace : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        ASSERT_TRUE(cache.isValid());
        env.set("TMPDIR", temp.path());
        env.unset("XDG_RUNTIME_DIR");
        env.set("XDG_CACHE_HOME", cache.path());
        tempFolder = temp.filePath(QStringLiteral("Tarvik-%1").arg(::geteuid()));
        cacheFolder = cache.filePath(QStringLiteral("Tarvik"));
    }

    // The lock is taken, refused to a second copy, and lies in `folder`, which only the
    // user can write.
    void expectLockIn(const QString& folder) {
        const auto lock = platform().lockSingleInstance();
        ASSERT_TRUE(lock);
        EXPECT_FALSE(claimInOtherProcess());
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/Tarvik.lock")).isFile());
        EXPECT_TRUE(isUsersOwnFolder(folder));
    }

    QTemporaryDir temp;
    QTemporaryDir cache;
    ScopedEnv env;
    QString tempFolder;
    QString cacheFolder;
};

TEST_F(PrivatePlace, AFolderOthersCouldWriteIsNeverUsed) {
    const QString own = temp.filePath(QStringLiteral("own"));
    const auto writableBy = [](const QString& folder, mode_t mode) {
        // chmod follows because the mode of a newly made folder is cut by the umask: 0777 under
        // umask 022 would come out as 0755.
        return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), mode) == 0;
    };
    struct Case {
        const char* name;
        std::function<bool(ScopedEnv&)> prepare;
        bool inCache; // else in the temporary folder's own folder
    };
    // In the first case the runtime folder is unfit, so the lock goes to the temporary folder's
    // own folder. The other four spoil that one, with no runtime folder set, and leave the cache.
    const Case cases[] = {
        {"runtime folder others can write",
         [&](ScopedEnv& caseEnv) {
             caseEnv.set("XDG_RUNTIME_DIR", temp.path());
             return writableBy(temp.path(), 01777);
         },
         false},
        {"temporary folder's own folder others can write",
         [&](ScopedEnv&) { return writableBy(tempFolder, 0777); }, true},
        {"its group can write it", [&](ScopedEnv&) { return writableBy(tempFolder, 0770); }, true},
        {"a link to a folder of the user's",
         [&](ScopedEnv&) { return QDir().mkpath(own) && QFile::link(own, tempFolder); }, true},
        {"a file of that name", [&](ScopedEnv&) { return test::writeFile(tempFolder, "x"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ScopedEnv caseEnv;
            ASSERT_TRUE(c.prepare(caseEnv));
            expectLockIn(c.inCache ? cacheFolder : tempFolder);
            EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("Tarvik.lock"))));
            EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("/Tarvik.lock")));
        }
        // The next case starts afresh.
        ::chmod(QFile::encodeName(temp.path()).constData(), 0700);
        // QFile::remove comes first because it deletes a file or the link itself;
        // removeRecursively would otherwise go through the link into its target. A real folder is
        // left to removeRecursively.
        QFile::remove(tempFolder);
        QDir(tempFolder).removeRecursively();
        QDir(cacheFolder).removeRecursively();
    }
}

// Another user who takes every name the program could use in the shared temporary
// folder, and whose runtime folder the environment names, keeps neither the lock nor the
// show requests from the user. Both run as users other than root, which may ignore the
// folders' rules.
class OtherUser : public PrivatePlace {
protected:
    static constexpr uid_t User = 54321;
    static constexpr uid_t Other = 54322;

    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "taking other users' identities needs root";
        PrivatePlace::SetUp();
        ASSERT_EQ(::chmod(QFile::encodeName(temp.path()).constData(), 01777), 0);
        ASSERT_EQ(::chown(QFile::encodeName(cache.path()).constData(), User, User), 0);
        runtime = temp.filePath(QStringLiteral("runtime-of-other"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_EQ(::chown(QFile::encodeName(runtime).constData(), Other, Other), 0);
        env.set("XDG_RUNTIME_DIR", runtime);
        // The base class named the folder after root, who runs the test; the program will run as
        // User and look for Tarvik-54321.
        tempFolder = temp.filePath(QStringLiteral("Tarvik-%1").arg(User));
    }

    void TearDown() override {
        // GoogleTest runs TearDown after a skipped SetUp too; holder is then still -1, and kill
        // with -1 would signal every process root can reach.
        if (holder > 0) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        }
    }

    static bool become(uid_t user) {
        // The user comes last: once setuid has given up root, the groups could no longer be
        // changed.
        return ::setgroups(0, nullptr) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
    }

    // Runs `steps` in a process of the user; its result is the first step that failed,
    // 0 when none did.
    static int asUser(const std::function<int()>& steps) {
        const pid_t child = ::fork();
        // The result travels as an exit status, so steps must return 0 to 255 and leave 100 free
        // for a failed change of user; -1 means the child did not exit normally. A failed EXPECT
        // in the child would not reach the parent.
        if (child == 0)
            ::_exit(become(User) ? steps() : 100);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // Forks the other user, who holds a lock and listens on a socket under each name.
    void takeTheNames() {
        const std::string base = QFile::encodeName(tempFolder).toStdString();
        const std::string inRuntime = QFile::encodeName(runtime).toStdString() + "/Tarvik";
        // With User 54321 these end in Tarvik-54321/Tarvik, Tarvik-54321 and
        // runtime-of-other/Tarvik, to which .lock and .socket are added.
        const std::vector<std::string> names = {base + "/Tarvik", base, inRuntime};
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        holder = ::fork();
        if (holder == 0) {
            ::close(ready[0]);
            if (!become(Other))
                ::_exit(2);
            ::umask(0);
            ::mkdir(base.c_str(), 0777);
            for (const std::string& name : names)
                if (!holdLock(name + ".lock") || !listenOn(name + ".socket"))
                    ::_exit(3);
            if (::write(ready[1], "x", 1) != 1)
                ::_exit(4);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        // Waits until the names are taken. The parent has closed its writing end, so a child that
        // gives up yields end of file here instead of a read that blocks for ever.
        const bool taken = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ASSERT_TRUE(taken) << "the other user could not take the names";
    }

    static bool holdLock(const std::string& path) {
        // The descriptor is left open: closing it would drop the lock, which lasts until the
        // holder is killed.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
        return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    }

    static bool listenOn(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path needs room for its closing zero: Linux gives sun_path 108 bytes, so 107
        // characters still fit.
        if (path.size() >= sizeof(address.sun_path))
            return false;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return fd >= 0 &&
               ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
               ::listen(fd, 8) == 0;
    }

    QString runtime;
    pid_t holder = -1;
};

TEST_F(OtherUser, CannotKeepTheProgramFromStarting) {
    takeTheNames();
    EXPECT_EQ(asUser([this] {
                  const auto lock = platform().lockSingleInstance();
                  if (!lock)
                      return 1;
                  if (claimInOtherProcess())
                      return 2; // a second copy of the user's must still be refused
                  if (!QFileInfo(cacheFolder + QStringLiteral("/Tarvik.lock")).isFile() ||
                      !isUsersOwnFolder(cacheFolder))
                      return 3;
                  return 0;
              }),
              0);
}

TEST_F(OtherUser, CannotTakeTheShowRequests) {
    takeTheNames();
    EXPECT_EQ(asUser([] {
                  int requests = 0;
                  const auto listener =
                      platform().listenForShowRequests([&](ShowRequest) { ++requests; });
                  if (!listener)
                      return 1;
                  if (!askFromOtherProcess())
                      return 2;
                  // A request that reached the other user's socket could also look delivered,
                  // since a listening socket takes connections into its backlog. The count shows
                  // that the user's own listener got it; qWaitFor runs the event loop meanwhile.
                  return QTest::qWaitFor([&] { return requests == 1; }) ? 0 : 3;
              }),
              0);
}

} // namespace
} // namespace tarvik::platform

#endif
