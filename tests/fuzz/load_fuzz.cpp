// SPDX-License-Identifier: GPL-3.0-or-later
// The whole load of a user's launcher from a data root built from the input: it never
// fails for a folder that is there, every list and index it gives is consistent, and a
// load through the kept pictures gives the same as a fresh one.
//
// Input: parts separated by the line "=====": UserSettings.ini, UserData.txt,
// UserCategories.txt, CategorySettings.ini, then pictures, each its file name, a line
// break and its bytes. A missing part is a missing file.

#include "fuzz_support.h"
#include "model/launcher/launcher_load.h"

#include <vector>

using namespace tarvik;
using model::LauncherData;

namespace {

namespace fs = std::filesystem;

// Both line breaks belong to the separator, so the one before "=====" is not among a file's bytes.
// Two separators in a row need a break each: "\n=====\n\n=====\n" holds an empty part, while
// "\n=====\n=====\n" leaves "=====\n" as text.
constexpr std::string_view Separator = "\n=====\n";
constexpr std::size_t MaxPictures = 3;

// Gives at least one part, an empty one for empty input, so UserSettings.ini is written for each
// input. The parts are views into the input and hold only as long as its bytes do.
std::vector<std::string_view> Parts(std::string_view input) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto end = input.find(Separator);
        parts.push_back(input.substr(0, end));
        if (end == std::string_view::npos)
            return parts;
        input.remove_prefix(end + Separator.size());
    }
}

// A file name the folder can hold; nothing when none is left.
std::string PictureFileName(std::string_view raw) {
    std::string name;
    for (char c : raw.substr(0, 100))
        if (c != '/' && c != '\0')
            name += c;
    // Without "/" a name cannot leave the pictures folder: "../x" becomes "..x". The two names
    // that still mean a folder come back empty, and BuildDataRoot skips them.
    return name == "." || name == ".." ? std::string() : name;
}

void BuildDataRoot(const fs::path& root, const model::UserPaths& paths,
                   const std::vector<std::string_view>& parts) {
    // Cleared first, or files of the previous input would stand in for parts this one lacks.
    fs::remove_all(root);
    // The user folder is made whatever the parts are, since the load is expected to find an
    // existing user.
    fs::create_directories(paths.userFolder);
    fs::create_directories(paths.buttonImagesPath);
    // The order here is the order of the parts; CheckConsistent counts on it when it takes part 1
    // as UserData.txt and part 2 as UserCategories.txt.
    const std::string files[] = {paths.userSettingsFile, paths.userDataFile,
                                 paths.userCategoriesFile, paths.categorySettingsFile};
    for (std::size_t i = 0; i < parts.size() && i < std::size(files); ++i)
        model::test::WriteBytes(files[i], parts[i]);
    // Parts 4 to 6 are pictures, and later ones are ignored. The 4 is the number of files above
    // and has to change with it.
    for (std::size_t i = std::size(files); i < parts.size() && i < 4 + MaxPictures; ++i) {
        // A part with no line break is all name, and its picture file is written empty.
        const auto lineEnd = parts[i].find('\n');
        const std::string name = PictureFileName(parts[i].substr(0, lineEnd));
        if (!name.empty())
            model::test::WriteBytes(fs::path(paths.buttonImagesPath) / name,
                                    lineEnd == std::string_view::npos
                                        ? std::string_view()
                                        : parts[i].substr(lineEnd + 1));
    }
}

void CheckConsistent(const LauncherData& data, const std::vector<std::string_view>& parts) {
    const auto& model = data.model;
    // A missing part gives no lines, to match the file that was not written.
    const auto lines = [&](std::size_t i) {
        return i < parts.size() ? model::SplitLines(parts[i]) : model::Lines();
    };
    fuzz::Check(model.LoadedUserData == lines(1), "every line of UserData.txt is a record");
    fuzz::Check(model.Categories == lines(2), "every line of UserCategories.txt is a category");
    const std::size_t records = model.LoadedUserData.size();
    fuzz::Check(model.CatList.size() == records && model.ButList.size() == records &&
                    model.AppList.size() == records && model.ImageIndexList.size() == records,
                "one entry of each list per record");
    // With no record no panel is expected, however many categories there are: three categories and
    // an empty UserData.txt give 0.
    fuzz::Check(data.categories.size() == (records ? model.Categories.size() : 0),
                "one panel per category");
    if (data.settings.ButtonIcons)
        fuzz::Check(model.userImagesList.size() == model::BuiltInImageCount + data.pictures.size(),
                    "one picture name per picture");
    // An entry no button shows, or whose file turned out broken, holds no picture.
    for (const auto& picture : data.pictures)
        fuzz::Check(!picture ||
                        (picture->width == model::PictureSide &&
                         picture->height == model::PictureSide &&
                         picture->rgb.size() == model::PictureSide * model::PictureSide * 3u),
                    "every picture is a whole 25 x 25 picture");
    int most = 0;
    for (const auto& category : data.categories) {
        most = std::max(most, static_cast<int>(category.buttons.size()));
        for (const auto& button : category.buttons) {
            // The range is tested first because the second half uses the record number as an
            // index.
            fuzz::Check(button.record < records && model.CatList[button.record] == category.name,
                        "a button belongs to a record of its category");
            fuzz::Check(button.imageIndex >= -1 && button.imageIndex < data.ImageCount(),
                        "a button's picture is in the image list or none");
            // For a built-in picture or -1 the first half is already true, which keeps a negative
            // index away from data.pictures; index BuiltInImageCount is entry 0 there.
            fuzz::Check(button.imageIndex < model::BuiltInImageCount ||
                            data.pictures[button.imageIndex - model::BuiltInImageCount],
                        "a button shows a picture that is there");
        }
    }
    fuzz::Check(data.MaxButtonsPerCategory == most, "the longest category is counted");
}

bool SamePictures(const LauncherData& a, const LauncherData& b) {
    if (a.pictures.size() != b.pictures.size())
        return false;
    // Presence is compared before content, so entries are dereferenced only when both hold a
    // picture; two empty entries count as the same.
    for (std::size_t i = 0; i < a.pictures.size(); ++i)
        if (!a.pictures[i] != !b.pictures[i] || (a.pictures[i] && *a.pictures[i] != *b.pictures[i]))
            return false;
    return true;
}

bool SameCategories(const LauncherData& a, const LauncherData& b) {
    if (a.categories.size() != b.categories.size())
        return false;
    for (std::size_t i = 0; i < a.categories.size(); ++i) {
        const auto &x = a.categories[i], &y = b.categories[i];
        if (x.name != y.name || x.colour != y.colour || x.collapsed != y.collapsed ||
            x.buttons.size() != y.buttons.size())
            return false;
        for (std::size_t j = 0; j < x.buttons.size(); ++j)
            if (x.buttons[j].caption != y.buttons[j].caption ||
                x.buttons[j].imageIndex != y.buttons[j].imageIndex ||
                x.buttons[j].record != y.buttons[j].record)
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Parts(fuzz::AsText(data, size));
    const fs::path root = fuzz::Scratch() / "root";
    const std::string dataRoot = (root / "").string();
    BuildDataRoot(root, model::MakeUserPaths(dataRoot, "FUZZ"), parts);

    model::PictureCache cache;
    model::AutoColourCycle colours;
    std::string picturesPath;
    const auto first = model::LoadLauncher(dataRoot, "FUZZ", colours, picturesPath, cache);
    fuzz::Check(first.ok && !first.data.newUser, "an existing user folder loads");
    CheckConsistent(first.data, parts);

    // Again through the pictures kept by the first load.
    model::AutoColourCycle moreColours;
    // The colour cycle starts anew because SameCategories compares colours, while cache and
    // picturesPath go in as the first load left them.
    const auto second = model::LoadLauncher(dataRoot, "FUZZ", moreColours, picturesPath, cache);
    fuzz::Check(second.ok && second.data.model.userImagesList == first.data.model.userImagesList &&
                    SamePictures(first.data, second.data) &&
                    SameCategories(first.data, second.data),
                "a load through kept pictures gives the same launcher");
    return 0;
}
