// A later start asks the running copy, through the socket beside the instance lock, to
// show its window.
#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvik::platform {
namespace {

class ShowRequests : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(temp.isValid());
        env.set("TMPDIR", temp.path());
        if (GetParam())
            env.set("XDG_RUNTIME_DIR", runtime.path());
        else
            env.unset("XDG_RUNTIME_DIR");
    }

    // The request as a later start sends it: from another process.
    static bool askFromOtherProcess() {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(platform().askRunningCopyToShow() ? 0 : 1);
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return false;
        return WEXITSTATUS(status) == 0;
    }

    QTemporaryDir runtime;
    QTemporaryDir temp;
    test::ScopedEnv env;
};

TEST_P(ShowRequests, EachRequestReachesTheRunningCopy) {
    int requests = 0;
    const auto listener = platform().listenForShowRequests([&] { ++requests; });
    ASSERT_TRUE(listener);
    EXPECT_TRUE(askFromOtherProcess());
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }));
    EXPECT_TRUE(platform().askRunningCopyToShow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 2; }));
}

TEST_P(ShowRequests, NobodyListeningIsReported) {
    EXPECT_FALSE(askFromOtherProcess());
    int requests = 0;
    platform().listenForShowRequests([&] { ++requests; }).reset();
    EXPECT_FALSE(askFromOtherProcess()) << "a copy that ended no longer listens";
    EXPECT_EQ(requests, 0);
}

// A copy that was killed leaves its socket file; the next copy listens all the same.
TEST_P(ShowRequests, SocketLeftByAKilledCopyIsTakenOver) {
    const pid_t child = ::fork();
    if (child == 0) {
        const auto listener = platform().listenForShowRequests([] {});
        ::_exit(listener ? 0 : 1); // no destructors: the file stays
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int requests = 0;
    const auto listener = platform().listenForShowRequests([&] { ++requests; });
    ASSERT_TRUE(listener);
    EXPECT_TRUE(askFromOtherProcess());
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }));
}

// The suffix names the run, as in Places/ShowRequests.NobodyListeningIsReported/RuntimeFolder for
// true.
INSTANTIATE_TEST_SUITE_P(Places, ShowRequests, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "RuntimeFolder" : "TemporaryFolder");
});

} // namespace
} // namespace tarvik::platform

#endif
