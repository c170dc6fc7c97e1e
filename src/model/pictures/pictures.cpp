// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/pictures.h"

#include "model/files/native_path.h"
#include "model/files/text.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace tarvik::model {

std::string PictureKey(std::string_view name) {
    if (IsUtf8(name))
        return UpperCase(name);
    return UpperCase(Utf8FromAnsi(name));
}

std::string PictureName(std::string_view fileName) {
    return PictureKey(TrimView(fileName.substr(0, fileName.find('.'))));
}

bool IsPictureFileName(std::string_view fileName) {
    return !fileName.empty() && fileName.front() != '.' &&
           fileName.find(".jpg") != std::string_view::npos;
}

std::vector<std::string> ListPictureFiles(const std::string& folder) {
    std::vector<std::string> names;
    ForEachPictureFile(folder, [&](std::string_view name) { names.emplace_back(name); });
    return names;
}

namespace {

namespace fs = std::filesystem;

// userImagesList gives every listed file that decodes the next position. Those positions
// are kept exact only as far as a default-icon index reaches: beyond it no button tells
// one position from another, so only the files a button names are read there. Up to
// there a file takes its position when its JPEG header reads, which needs its first bytes
// only. A file whose header reads but whose data turn out broken keeps its position and
// shows nothing, so that no position waits for whole files nobody shows; by name it is
// skipped, and the next listed file of that name counts.
struct PicturePlan {
    std::string folder;
    fs::path folderPath;            // the same
    std::vector<std::string> files; // the listed files that matter, in listing order
    struct Slot {
        std::size_t file;
        std::string name;
    };
    std::vector<Slot> slots;           // the positions an index reaches, in listing order
    std::vector<std::size_t> selected; // the files at the positions an index selects
    std::unordered_set<std::size_t> inSlots;
    // Per wanted name, the files that may give its picture in listing order; the front is
    // the one that counts once it has decoded.
    struct Queue {
        std::vector<std::size_t> files;
        std::size_t front = 0;
        bool empty() const { return front == files.size(); }
    };
    std::unordered_map<std::string, Queue> candidates;
    // By file: whether it was read, and its picture, null when it turned out broken.
    std::vector<bool> read;
    std::vector<SharedBitmap> decoded;
    std::vector<std::string> temporaries; // saves' temporary files, by name

    fs::path PathOf(std::size_t file) const { return folderPath / NativePath(files[file]); }
    std::size_t Keep(std::string_view file) {
        files.emplace_back(file);
        return files.size() - 1;
    }
};

std::size_t PositionsReached(const PictureNeeds& needs) {
    int highest = -1;
    for (int index : needs.defaultIconIndexes)
        highest = std::max(highest, index);
    return highest < BuiltInImageCount ? 0
                                       : static_cast<std::size_t>(highest) - BuiltInImageCount + 1;
}

// Lists the folder once. Up to the positions reached, each file's header is read; after
// them, a file is only looked at by its name.
PicturePlan MakePlan(const std::string& folder, const PictureNeeds& needs) {
    PicturePlan plan{folder, NativePath(folder), {}, {}, {}, {}, {}, {}, {}, {}};
    std::unordered_set<std::string> wanted;
    for (const std::string& name : needs.buttonNames)
        if (!name.empty())
            wanted.insert(PictureKey(name));
    const std::size_t reached = PositionsReached(needs);
    PictureDecoder headers;
    ForEachPictureFile(
        folder,
        [&](std::string_view file) {
            const std::string name = PictureName(file);
            if (plan.slots.size() < reached) {
                const std::size_t kept = plan.Keep(file);
                if (!headers.HeaderReads(plan.PathOf(kept))) {
                    plan.files.pop_back();
                    return;
                }
                plan.slots.push_back({kept, name});
                plan.inSlots.insert(kept);
                if (wanted.count(name))
                    plan.candidates[name].files.push_back(kept);
            } else if (wanted.count(name)) {
                plan.candidates[name].files.push_back(plan.Keep(file));
            }
        },
        [&](std::string_view temporary) { plan.temporaries.emplace_back(temporary); });
    for (int index : needs.defaultIconIndexes)
        if (index >= BuiltInImageCount &&
            static_cast<std::size_t>(index - BuiltInImageCount) < plan.slots.size())
            plan.selected.push_back(plan.slots[index - BuiltInImageCount].file);
    plan.read.assign(plan.files.size(), false);
    plan.decoded.resize(plan.files.size());
    return plan;
}

// The files to decode next: the selected ones, and for each name the next file in line
// while the ones before it turned out broken. Empty when every need is settled.
std::vector<std::size_t> NextRound(PicturePlan& plan) {
    std::vector<std::size_t> round;
    for (std::size_t file : plan.selected)
        if (!plan.read[file])
            round.push_back(file);
    for (auto& [name, queue] : plan.candidates)
        for (; !queue.empty(); ++queue.front) {
            const std::size_t file = queue.files[queue.front];
            if (!plan.read[file])
                round.push_back(file);
            if (!plan.read[file] || plan.decoded[file])
                break;
        }
    std::sort(round.begin(), round.end());
    round.erase(std::unique(round.begin(), round.end()), round.end());
    return round;
}

std::vector<fs::path> PathsOf(const PicturePlan& plan, const std::vector<std::size_t>& files) {
    std::vector<fs::path> paths;
    paths.reserve(files.size());
    for (std::size_t file : files)
        paths.push_back(plan.PathOf(file));
    return paths;
}

ShownPictures ShownBy(const PicturePlan& plan) {
    ShownPictures shown;
    shown.names.assign(BuiltInImageCount, std::string());
    const std::size_t shownFiles = plan.slots.size() + plan.candidates.size();
    shown.names.reserve(BuiltInImageCount + shownFiles);
    shown.pictures.reserve(shownFiles);
    const auto add = [&](std::size_t file, const std::string& name) {
        shown.names.push_back(name);
        shown.pictures.push_back(plan.decoded[file]);
    };
    for (const auto& slot : plan.slots)
        add(slot.file, slot.name);
    // The pictures found by name beyond the reached positions follow, in listing order.
    std::vector<std::pair<std::size_t, const std::string*>> more;
    for (const auto& [name, queue] : plan.candidates)
        if (!queue.empty() && !plan.inSlots.count(queue.files[queue.front]))
            more.emplace_back(queue.files[queue.front], &name);
    std::sort(more.begin(), more.end());
    for (const auto& [file, name] : more)
        add(file, *name);
    shown.temporaryFiles = plan.temporaries;
    return shown;
}

} // namespace

// A start reads the folder ahead on another thread, moments before its load: that load
// takes the listing then made, as if it had run those moments earlier.
struct PictureListing {
    PictureNeeds needs;
    PicturePlan plan;
};

namespace {

PicturePlan PlanOrAhead(const std::string& folder, const PictureNeeds& needs, PictureCache& cache) {
    const std::shared_ptr<const PictureListing> ahead = cache.TakeListing();
    if (ahead && ahead->plan.folder == folder && ahead->needs == needs)
        return ahead->plan;
    return MakePlan(folder, needs);
}

} // namespace

ShownPictures LoadPicturesByNeed(const std::string& folder, const PictureNeeds& needs,
                                 PictureCache& cache) {
    PicturePlan plan = PlanOrAhead(folder, needs, cache);
    std::vector<fs::path> read;
    for (auto round = NextRound(plan); !round.empty(); round = NextRound(plan)) {
        const std::vector<fs::path> paths = PathsOf(plan, round);
        const std::vector<SharedBitmap> pictures = cache.Take(paths);
        for (std::size_t i = 0; i < round.size(); ++i) {
            plan.read[round[i]] = true;
            plan.decoded[round[i]] = pictures[i];
        }
        read.insert(read.end(), paths.begin(), paths.end());
    }
    cache.KeepOnly(read);
    return ShownBy(plan);
}

PicturesAhead PicturesToDecodeAhead(const std::string& folder, const PictureNeeds& needs) {
    auto listing = std::make_shared<PictureListing>(PictureListing{needs, MakePlan(folder, needs)});
    std::vector<fs::path> files = PathsOf(listing->plan, NextRound(listing->plan));
    return {std::move(files), std::move(listing)};
}

} // namespace tarvik::model
