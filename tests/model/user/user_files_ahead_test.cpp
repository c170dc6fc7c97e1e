// SPDX-License-Identifier: GPL-3.0-or-later
// The user's files read ahead reach the first load once; a reader that gives up or never
// starts leaves the load to read them itself, without waiting for ever.

#include "model/launcher/launcher_load.h"
#include "model/user/user_files_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace tarvik::model::test {
namespace {

TEST(UserFilesAheadTest, FilesReachTheLoadOnce) {
    UserFilesAhead ahead;
    const auto files = std::make_shared<UserFilesRead>();
    files->userFolder = "/data/ANNA/";
    std::jthread reader([hand = ahead.Reader(), files] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        hand(files);
        hand(nullptr); // only the first counts
    });
    EXPECT_EQ(ahead.Take(), files) << "waits for the reader";
    EXPECT_EQ(ahead.Take(), nullptr);
}

TEST(UserFilesAheadTest, ReaderThatGivesUpOrNeverStartsHandsNothing) {
    {
        UserFilesAhead ahead;
        std::jthread reader([hand = ahead.Reader()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        });
        EXPECT_EQ(ahead.Take(), nullptr);
    }
    {
        UserFilesAhead ahead;
        ahead.Reader(); // dropped at once, as when no thread could be started
        EXPECT_EQ(ahead.Take(), nullptr);
    }
    UserFilesAhead never;
    EXPECT_EQ(never.Take(), nullptr);
}

} // namespace
} // namespace tarvik::model::test
