// SPDX-License-Identifier: GPL-3.0-or-later
// Saves one kind of file again and again, one generation after the other, and prints each
// generation once its save has returned; the crash test kills it at random moments.
// Usage: tarvik_crash_driver single|profile|pair <data root> <last generation saved>
//
// With several copies of it on one user folder it also saves or loads a given number of
// times, for the test of saves and loads at once:
//   tarvik_crash_driver saver <data root> <first generation> <saves>
//   tarvik_crash_driver loader <data root> <loads>
// A loader fails (status 1) when a load shows categories of one save and records of another.

#include "crash_contents.h"
#include "model/files/atomic_file.h"
#include "model/files/replace_files_together.h"
#include "model/launcher/launcher_load.h"
#include "model/user/user_files_ahead.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace tarvik;

bool Save(crash::Kind kind, const crash::Files& files, long generation) {
    switch (kind) {
    case crash::Kind::Single:
        return model::WriteFileAtomically(files.single, crash::SingleBytes(generation)).ok;
    case crash::Kind::Profile:
        return model::WriteProfileValues(files.settings, "User Settings",
                                         crash::SettingsValues(generation))
            .ok;
    case crash::Kind::Pair:
        return model::ReplaceFilesTogether({{files.categories, crash::CategoryLines(generation)},
                                            {files.data, crash::DataLines(generation)}})
            .ok;
    }
    return false;
}

// Saves apart by a few milliseconds, as users' saves are: a save in a tight loop would keep
// the lock from the loads for as long as it runs.
void Pause(std::mt19937& random) {
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
}

int SaveRepeatedly(const crash::Files& files, long first, long saves) {
    std::mt19937 random{std::random_device{}()};
    for (long generation = first; generation < first + saves; ++generation) {
        if (const auto saved =
                model::ReplaceFilesTogether({{files.categories, crash::CategoryLines(generation)},
                                             {files.data, crash::DataLines(generation)}});
            !saved) {
            std::fprintf(stderr, "save of generation %ld failed: %s\n", generation,
                         saved.error.c_str());
            return 1;
        }
        Pause(random);
    }
    return 0;
}

// Loads as a start does every other time: with the files read ahead, on another thread.
model::LoadResult Load(const crash::Files& files, bool readAhead) {
    model::AutoColourCycle colours;
    std::string picturesPath;
    model::PictureCache cache;
    model::UserFilesAhead filesAhead;
    const std::string root = files.root.string();
    if (readAhead)
        cache.Prefetch([root, hand = filesAhead.Reader()] {
            const auto read = model::ReadUserFilesAhead(root, crash::UserName);
            model::PicturesAhead pictures =
                read ? model::PictureFilesToLoad(root, crash::UserName, *read)
                     : model::PicturesAhead{};
            hand(read);
            return pictures;
        });
    return model::LoadLauncher(root, crash::UserName, colours, picturesPath, cache, {},
                               readAhead ? &filesAhead : nullptr);
}

int LoadRepeatedly(const crash::Files& files, long loads) {
    for (long load = 0; load < loads; ++load) {
        const model::LoadResult loaded = Load(files, load % 2 == 1);
        const long generation = crash::GenerationOf(loaded.data.model.Categories);
        if (!loaded.ok || generation < 0 ||
            loaded.data.model.Categories != crash::CategoryLines(generation) ||
            loaded.data.model.LoadedUserData != crash::DataLines(generation)) {
            std::fprintf(stderr, "load %ld: the categories of generation %ld with other records\n",
                         load, generation);
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "saver" && argc == 5)
        return SaveRepeatedly(crash::Files{argv[2]}, std::atol(argv[3]), std::atol(argv[4]));
    if (mode == "loader" && argc == 4)
        return LoadRepeatedly(crash::Files{argv[2]}, std::atol(argv[3]));
    if (argc != 4)
        return 2;
    const std::string name = argv[1];
    const crash::Kind kind = name == "single"    ? crash::Kind::Single
                             : name == "profile" ? crash::Kind::Profile
                                                 : crash::Kind::Pair;
    const crash::Files files{argv[2]};
    for (long generation = std::atol(argv[3]) + 1;; ++generation) {
        if (!Save(kind, files, generation)) {
            std::fprintf(stderr, "save of generation %ld failed\n", generation);
            return 1;
        }
        std::printf("%ld\n", generation);
        std::fflush(stdout);
    }
}
