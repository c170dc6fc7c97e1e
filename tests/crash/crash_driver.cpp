// Saves one kind of file again and again, one generation after the other, and prints each
// generation once its save has returned; the crash test kills it at random moments.
// Usage: tarvik_crash_driver single|profile|pair <data root> <last generation saved>

#include "crash_contents.h"
#include "model/atomic_file.h"
#include "model/replace_files_together.h"

#include <cstdio>
#include <cstdlib>
#include <string>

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

} // namespace

int main(int argc, char** argv) {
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
