// One side of the concurrent-saves test: saves a user's files round after round, as the
// Manage Buttons window, a category's settings and the button editor's pictures do, or loads
// them round after round, as another start of the same user does.
// Usage: tarvik_share_saver save|load <data root> <user> <who> <rounds>
// Exits with 1 when a save failed or a load saw files of two different saves.

#include "model/files/atomic_file.h"
#include "model/files/profile_file.h"
#include "model/files/replace_files_together.h"
#include "model/launcher/launcher_load.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace tarvik::model;

bool Report(const WriteResult& result, int round, const char* what) {
    if (!result.ok)
        std::fprintf(stderr, "round %d, %s: %s\n", round, what, result.error.c_str());
    return result.ok;
}

bool Save(const std::string& root, const std::string& user, const std::string& who, int round) {
    const fs::path folder = fs::path(root) / user;
    const std::string tag = who + std::to_string(round);
    bool ok = Report(ReplaceFilesTogether({{folder / "UserCategories.txt", {tag}},
                                           {folder / "UserData.txt", {tag + ",b," + who + ",0"}}}),
                     round, "categories and records");
    ok &= Report(
        WriteProfileValue(folder / "CategorySettings.ini", who, "Round", std::to_string(round)),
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

} // namespace

int main(int argc, char** argv) {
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
