// SPDX-License-Identifier: GPL-3.0-or-later
// A later start asks the running copy, through the socket beside the instance lock, to
// show its window.
#ifndef _WIN32
#include "platform/platform.h"
#include "test_env.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    static bool askFromOtherProcess(ShowRequest request = ShowRequest::Show) {
        const pid_t child = ::fork();
        if (child == 0) {
            const bool asked = request == ShowRequest::Toggle ? platform().askRunningCopyToToggle()
                                                              : platform().askRunningCopyToShow();
            ::_exit(asked ? 0 : 1);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return false;
        return WEXITSTATUS(status) == 0;
    }

    // A connection made as any program of the user could make one, with these bytes sent.
    int connectAndSend(const std::string& bytes) const {
        const QByteArray path = QFile::encodeName(
            GetParam() ? runtime.filePath("Tarvik.socket")
                       : temp.filePath(QStringLiteral("Tarvik-%1/Tarvik.socket").arg(::geteuid())));
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::send(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
            ADD_FAILURE() << "no connection to " << path.constData();
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        return fd;
    }

    QTemporaryDir runtime;
    QTemporaryDir temp;
    test::ScopedEnv env;
};

// Other bytes, a line cut short or a caller that never writes change nothing, and keep
// nobody else waiting.
TEST_P(ShowRequests, AnythingButARequestIsIgnored) {
    std::vector<ShowRequest> received;
    const auto listener =
        platform().listenForShowRequests([&](ShowRequest request) { received.push_back(request); });
    ASSERT_TRUE(listener);
    std::vector<int> callers;
    for (const std::string bytes : {"hello there\n", "sho", "show me\n", "toggle", ""})
        callers.push_back(connectAndSend(bytes));
    for (std::size_t i = 0; i + 1 < callers.size(); ++i)
        ::close(callers[i]); // the last one stays open and silent
    QTest::qWait(100);
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(askFromOtherProcess(ShowRequest::Toggle));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }));
    EXPECT_EQ(received, std::vector<ShowRequest>{ShowRequest::Toggle});
    ::close(callers.back());
}

TEST_P(ShowRequests, EachRequestReachesTheRunningCopy) {
    int requests = 0;
    const auto listener = platform().listenForShowRequests([&](ShowRequest) { ++requests; });
    ASSERT_TRUE(listener);
    EXPECT_TRUE(askFromOtherProcess());
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }));
    EXPECT_TRUE(platform().askRunningCopyToShow());
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 2; }));
}

// Each request arrives as what was asked, in the order asked.
TEST_P(ShowRequests, ToggleAndShowAreToldApart) {
    std::vector<ShowRequest> received;
    const auto listener =
        platform().listenForShowRequests([&](ShowRequest request) { received.push_back(request); });
    ASSERT_TRUE(listener);
    const std::vector<ShowRequest> sent = {ShowRequest::Toggle, ShowRequest::Show,
                                           ShowRequest::Toggle};
    for (const ShowRequest request : sent) {
        ASSERT_TRUE(askFromOtherProcess(request));
        const size_t before = received.size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == before + 1; }));
    }
    EXPECT_EQ(received, sent);
    EXPECT_FALSE(QTest::qWaitFor([&] { return received.size() > sent.size(); }, 200));
}

TEST_P(ShowRequests, NobodyListeningIsReported) {
    EXPECT_FALSE(askFromOtherProcess());
    int requests = 0;
    platform().listenForShowRequests([&](ShowRequest) { ++requests; }).reset();
    EXPECT_FALSE(askFromOtherProcess()) << "a copy that ended no longer listens";
    EXPECT_EQ(requests, 0);
}

// A copy that was killed leaves its socket file; the next copy listens all the same.
TEST_P(ShowRequests, SocketLeftByAKilledCopyIsTakenOver) {
    const pid_t child = ::fork();
    if (child == 0) {
        const auto listener = platform().listenForShowRequests([](ShowRequest) {});
        ::_exit(listener ? 0 : 1); // no destructors: the file stays
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int requests = 0;
    const auto listener = platform().listenForShowRequests([&](ShowRequest) { ++requests; });
    ASSERT_TRUE(listener);
    EXPECT_TRUE(askFromOtherProcess());
    EXPECT_TRUE(QTest::qWaitFor([&] { return requests == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Places, ShowRequests, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "RuntimeFolder" : "TemporaryFolder");
});

} // namespace
} // namespace tarvik::platform

#endif
