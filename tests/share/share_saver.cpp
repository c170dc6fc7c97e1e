// SPDX-License-Identifier: GPL-3.0-or-later
// One side of the concurrent-saves test: saves a user's files round after round, as the
// Manage Buttons window, a category's settings and the button editor's pictures do, or loads
// them round after round, as another start of the same user does.
// Or it takes the user folder's save lock round after round and, while it holds it, counts the
// times the other side holds it too, by marks in a local folder that both see alike.
// Usage: tarvik_share_saver save|load <data root> <user> <who> <rounds>
//        tarvik_share_saver hold <data root> <user> <who> <rounds> <marks folder> <other>
// Exits with 1 when a save failed, a load saw files of two different saves, or the lock was
// held twice at once or not had.

#include "model/files/atomic_file.h"
#include "model/files/profile_file.h"
#include "model/files/replace_files_together.h"
#include "model/files/save_lock.h"
#include "model/launcher/launcher_load.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace tarvik::model;

bool Report(const WriteResult& result, int round, const char* what) {
    if (!result.ok)
        std::fprintf(stderr, "round %d, %s: %s\n", round, what, result.error.c_str());
    return result.ok;
}

// A save that found the lock held for its whole wait says so, and the user tries again: on a
// loaded machine the share's clients can keep the other side waiting that long. Any other
// failure, or a lock never had, still fails the round.
template <typename Write> WriteResult TriedAgainWhileBusy(Write write) {
    constexpr int Tries = 5;
    WriteResult result = write();
    for (int tried = 1; tried < Tries && !result.ok && result.busy; ++tried) {
        std::fprintf(stderr, "busy, tried again: %s\n", result.error.c_str());
        result = write();
    }
    return result;
}

bool Save(const std::string& root, const std::string& user, const std::string& who, int round) {
    const fs::path folder = fs::path(root) / user;
    const std::string tag = who + std::to_string(round);
    bool ok = Report(TriedAgainWhileBusy([&] {
                         return ReplaceFilesTogether(
                             {{folder / "UserCategories.txt", {tag}},
                              {folder / "UserData.txt", {tag + ",b," + who + ",0"}}});
                     }),
                     round, "categories and records");
    ok &= Report(TriedAgainWhileBusy([&] {
                     return WriteProfileValue(folder / "CategorySettings.ini", who, "Round",
                                              std::to_string(round));
                 }),
                 round, "category settings");
    ok &= Report(WriteFileAtomically(fs::path(root) / "Button Images" / (who + ".jpg"),
                                     who + " picture of round " + std::to_string(round)),
                 round, "picture");
    return ok;
}

// A load sees one save: its category and the records of that category.
bool Load(const std::string& root, const std::string& user, int round) {
    AutoColourCycle colours;
    std::string picturesPath;
    const LoadResult loaded = LoadLauncher(root, user, colours, picturesPath);
    const LauncherModel& model = loaded.data.model;
    if (loaded.ok && model.Categories.size() == 1 && model.CatList.size() == 1 &&
        model.CatList[0] == model.Categories[0])
        return true;
    std::fprintf(stderr, "round %d: load %s, categories %s, records %s\n", round,
                 loaded.ok ? "done" : loaded.error.c_str(),
                 model.Categories.empty() ? "-" : model.Categories[0].c_str(),
                 model.LoadedUserData.empty() ? "-" : model.LoadedUserData[0].c_str());
    return false;
}

struct HoldCount {
    int overlaps = 0;
    int notHad = 0;
};

// Longer than a save waits: on a loaded machine both clients of the share slow down, and a
// save that gives up there says so; what is counted here is that the lock is never held
// twice, and never lost for good.
constexpr std::chrono::seconds HoldWait{30};

// The lock held for a moment, as a save holds it; the mark says so to the other side.
void Hold(const fs::path& folder, const fs::path& marks, const std::string& who,
          const std::string& other, HoldCount& count) {
    const SaveLock lock(folder, HoldWait);
    if (!lock) {
        ++count.notHad;
        std::fprintf(stderr, "%s: %s\n", who.c_str(), lock.result().error.c_str());
        return;
    }
    const fs::path mine = marks / who;
    std::FILE* mark = std::fopen(mine.c_str(), "w");
    if (mark)
        std::fclose(mark);
    for (int look = 0; look < 5; ++look) {
        if (fs::exists(marks / other)) {
            ++count.overlaps;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fs::remove(mine);
}

int HoldRounds(char** argv, int rounds) {
    const fs::path folder = fs::path(argv[2]) / argv[3];
    fs::create_directories(folder);
    HoldCount count;
    // Saves of one user come apart: a moment between holds gives the other side its turn,
    // which one process taking the lock back at once would never leave it.
    for (int round = 0; round < rounds; ++round) {
        Hold(folder, argv[6], argv[4], argv[7], count);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::printf("%s: %d holds, %d with the other holding too, %d not had\n", argv[4], rounds,
                count.overlaps, count.notHad);
    return count.overlaps == 0 && count.notHad == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 8 && std::string(argv[1]) == "hold")
        return HoldRounds(argv, std::atoi(argv[5]));
    if (argc != 6)
        return 2;
    const std::string mode = argv[1];
    const int rounds = std::atoi(argv[5]);
    bool ok = true;
    for (int round = 0; round < rounds; ++round)
        ok &=
            mode == "load" ? Load(argv[2], argv[3], round) : Save(argv[2], argv[3], argv[4], round);
    return ok ? 0 : 1;
}
