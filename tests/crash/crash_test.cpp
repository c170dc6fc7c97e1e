// SPDX-License-Identifier: GPL-3.0-or-later
// Kills a program in the middle of its saves (SIGKILL at random moments), then loads as the
// next start would, and checks that every file is whole and holds the last save or the one
// before, that the two files saved together come from the same save, and that the load left
// no temporary file, lock or commit record behind.
// TARVIK_CRASH_KILLS sets the number of kills per kind (300 by default; 1000 by hand).

#include "crash_contents.h"
#include "model/files/atomic_file.h"
#include "model/files/file_read.h"
#include "model/launcher/launcher_load.h"
#include "model/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace tarvik::crash {
namespace {

namespace fs = std::filesystem;
using model::test::FolderNames;

int KillsPerKind() {
    const char* text = std::getenv("TARVIK_CRASH_KILLS");
    const int kills = text ? std::atoi(text) : 0;
    return kills > 0 ? kills : 300;
}

std::string Bytes(const fs::path& path) {
    return model::ReadFileBytes(path).value_or("<missing>");
}

bool HasHiddenFile(const fs::path& folder) {
    const auto names = FolderNames(folder);
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return name.front() == '.'; });
}

// The driver, running; its stdout is a pipe that tells which generations it finished.
class Driver {
public:
    Driver(const char* kind, const fs::path& root, long generation) {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        const std::string rootText = root.string();
        const std::string generationText = std::to_string(generation);
        char* arguments[] = {const_cast<char*>(TARVIK_CRASH_DRIVER), const_cast<char*>(kind),
                             const_cast<char*>(rootText.c_str()),
                             const_cast<char*>(generationText.c_str()), nullptr};
        if (posix_spawn(&pid_, TARVIK_CRASH_DRIVER, &actions, nullptr, arguments, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        out_ = ends[0];
    }
    ~Driver() {
        if (out_ >= 0)
            ::close(out_);
    }
    bool started() const { return pid_ > 0; }

    // Kills the driver; the last generation it reported saved, or `before` when none.
    long Kill(long before, bool& endedByItself) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        endedByItself = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(out_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        const auto end = text.rfind('\n');
        if (end == std::string::npos)
            return before;
        const auto start = text.rfind('\n', end - 1);
        return std::atol(text.substr(start == std::string::npos ? 0 : start + 1).c_str());
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

struct KindCase {
    const char* name;
    Kind kind;
};

// A data root with one user, whose files hold generation 0 of each kind.
class CrashFolder : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        files_.root = fs::temp_directory_path() /
                      ("tarvik-crash-" + std::to_string(random()) + std::to_string(random()));
        files_ = Files{files_.root};
        fs::create_directories(files_.user);
        fs::create_directories(files_.pictures);
        ASSERT_TRUE(model::WriteFileAtomically(files_.single, SingleBytes(0)));
        ASSERT_TRUE(model::WriteLineFile(files_.categories, CategoryLines(0)));
        ASSERT_TRUE(model::WriteLineFile(files_.data, DataLines(0)));
        ASSERT_TRUE(model::WriteFileAtomically(files_.settings, SettingsBytes(0)));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(files_.root, ignored);
    }

    model::LoadResult Load() const {
        model::AutoColourCycle colours;
        std::string picturesPath;
        return model::LoadLauncher(files_.root.string(), UserName, colours, picturesPath);
    }

    Files files_;
};

class CrashTest : public CrashFolder, public testing::WithParamInterface<KindCase> {
protected:
    // The generation the files hold, of the two allowed; -1 when they hold neither.
    long SavedGeneration(long reported) const {
        for (long generation : {reported, reported + 1}) {
            const bool whole = [&] {
                switch (GetParam().kind) {
                case Kind::Single:
                    return Bytes(files_.single) == SingleBytes(generation);
                case Kind::Profile:
                    return Bytes(files_.settings) == SettingsBytes(generation);
                case Kind::Pair:
                    return Bytes(files_.categories) ==
                               model::JoinLines(CategoryLines(generation)) &&
                           Bytes(files_.data) == model::JoinLines(DataLines(generation));
                }
                return false;
            }();
            if (whole)
                return generation;
        }
        return -1;
    }
};

TEST_P(CrashTest, EveryKillLeavesWholeFilesOfOneSaveAndNoLeftover) {
    const int kills = KillsPerKind();
    std::mt19937 random{std::random_device{}()};
    // The longest wait before a kill follows the speed of the saves on this machine, so that
    // a run holds a few saves and kills land anywhere in one.
    int longestDelay = 25'000;
    long generation = 0;
    int interrupted = 0;
    int newer = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + ", generation " + std::to_string(generation));
        Driver driver(GetParam().name, files_.root, generation);
        ASSERT_TRUE(driver.started());
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, longestDelay)(random)));
        bool endedByItself = false;
        const long reported = driver.Kill(generation, endedByItself);
        ASSERT_FALSE(endedByItself) << "the driver stopped saving";
        const long finished = reported - generation;
        if (finished == 0)
            longestDelay = std::min(longestDelay * 11 / 10, 250'000);
        else if (finished > 1)
            longestDelay = std::max(longestDelay * 9 / 10, 2'000);
        if (HasHiddenFile(files_.user) || HasHiddenFile(files_.pictures))
            ++interrupted;

        const model::LoadResult loaded = Load();
        ASSERT_TRUE(loaded.ok);
        const long saved = SavedGeneration(reported);
        ASSERT_NE(saved, -1) << "after the save of generation " << reported;
        newer += saved != reported;
        if (GetParam().kind == Kind::Pair) {
            ASSERT_EQ(loaded.data.model.Categories, CategoryLines(saved));
        }
        generation = saved;

        // The pictures folder is shared, so its leftovers wait until no save can be
        // writing them: an hour later, the next load removes them.
        for (const std::string& name : FolderNames(files_.pictures))
            model::test::MakeOlder(files_.pictures / name, std::chrono::hours(2));
        ASSERT_TRUE(Load().ok);
        ASSERT_EQ(
            FolderNames(files_.user),
            (std::vector<std::string>{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
        ASSERT_EQ(FolderNames(files_.pictures), std::vector<std::string>{"Saved.dat"});
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %d kills, %d in the middle of a save, %d found the killed save done, "
                "last generation %ld, longest wait %d ms, %.1f s\n",
                GetParam().name, kills, interrupted, newer, generation, longestDelay / 1000,
                seconds);
    // Kills that all landed between saves, or before the first, would prove nothing.
    EXPECT_GT(interrupted, 0);
    EXPECT_GT(generation, 0);
}

// Starts the driver with these arguments; its pid, or -1.
pid_t Start(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), TARVIK_CRASH_DRIVER);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawn(&pid, TARVIK_CRASH_DRIVER, nullptr, nullptr, argv.data(), environ) == 0 ? pid
                                                                                               : -1;
}

int ExitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Copies of the program on several machines save and load one user folder at once: every
// save gets the lock within its wait, and no load shows the categories of one save with the
// records of another.
TEST_F(CrashFolder, SavesAndLoadsOfSeveralProgramsNeverMix) {
    constexpr int Savers = 4;
    constexpr int Loaders = 4;
    constexpr int Rounds = 150; // saves or loads of each
    std::vector<pid_t> savers;
    std::vector<pid_t> loaders;
    for (int i = 0; i < Savers; ++i)
        savers.push_back(Start({"saver", files_.root.string(), std::to_string((i + 1) * 1'000'000),
                                std::to_string(Rounds)}));
    for (int i = 0; i < Loaders; ++i)
        loaders.push_back(Start({"loader", files_.root.string(), std::to_string(Rounds)}));
    for (const pid_t pid : savers) {
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitStatus(pid), 0) << "a save failed";
    }
    for (const pid_t pid : loaders) {
        ASSERT_GT(pid, 0);
        EXPECT_EQ(ExitStatus(pid), 0) << "a load showed a pair of two saves";
    }
    const model::Lines categories = model::ReadLineFile(files_.categories).value_or(model::Lines{});
    const long last = GenerationOf(categories);
    EXPECT_EQ(categories, CategoryLines(last));
    EXPECT_EQ(Bytes(files_.data), model::JoinLines(DataLines(last)));
    ASSERT_TRUE(Load().ok);
    EXPECT_FALSE(HasHiddenFile(files_.user));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CrashTest,
                         testing::Values(KindCase{"single", Kind::Single},
                                         KindCase{"profile", Kind::Profile},
                                         KindCase{"pair", Kind::Pair}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik::crash
