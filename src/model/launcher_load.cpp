/*
 * Turns one user's settings, records, categories and pictures into a LauncherData that a window
 * can apply. LoadLauncher drives it in a fixed order: folder, settings, record and category lines,
 * pictures, then categories with their buttons. The helpers pass results on through that one
 * LauncherData, so each step relies on fields filled by earlier ones; the icon flag from the
 * settings decides whether pictures are loaded and how buttons are captioned. ButtonImageIndex and
 * PictureFilesToLoad answer parts of the same questions without a full load.
 */
#include "model/launcher_load.h"

#include "model/pictures.h"
#include "model/profile_file.h"
#include "model/record.h"
#include "model/text.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;

// Shared by the full load and PictureFilesToLoad, so both take the icon flag from the same
// section.
constexpr std::string_view UserSettingsSection = "User Settings";

// The error_code overload keeps a failed lookup from throwing; a path that cannot be examined
// counts as no folder.
bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// A folder of one level: a missing data root is not made here.
bool EnsureFolder(const std::string& path) {
    // The creation error is dropped on purpose: the check afterwards decides, so a folder that
    // something else made in the meantime still counts as success.
    std::error_code ec;
    if (!FolderExists(path))
        fs::create_directory(path, ec);
    return FolderExists(path);
}

// A missing or unreadable file reads as no lines; the load goes on.
Lines ReadLinesOrNone(const std::string& path) {
    auto lines = ReadLineFile(path);
    return lines ? std::move(*lines) : Lines();
}

// Blank text and text that does not parse both give the fallback.
int IntegerOr(std::string_view text, int fallback) {
    if (TrimView(text).empty())
        return fallback;
    return ParseInteger(text).value_or(fallback);
}

// Has to run before pictures and buttons are built, because both depend on ShowButtonIcons.
// UsersName must likewise be set before trayHint is composed from it.
void ApplyUserSettings(const Profile& settings, LauncherData& data) {
    auto read = [&](std::string_view key) { return settings.Read(UserSettingsSection, key); };
    data.UsersName = read("Users Name");
    data.AutoMinimise = IsFlagOn(read("Auto minimise After App Launch"));
    data.stayOnTop = IsFlagOn(read("Tarvik always stays on top"));
    data.panel.regularButtonColour = ColourFromText(read("Button Colour"));
    data.panel.hotButtonColour = ColourFromText(read("Button Hover Colour"));
    data.panel.buttonHeight = IntegerOr(read("Button Height"), 40);
    data.panel.buttonWidth = IntegerOr(read("Button Width"), 180);
    data.panel.gradientFill = IsFlagOn(read("Panel Gradients"));
    data.panel.verticalCategoryCaptions = IsFlagOn(read("Panel Label on side"));
    data.ShowButtonIcons = IsFlagOn(read("Button Icons"));
    data.trayHint = data.UsersName.empty() ? "Tarvik" : "Tarvik | " + data.UsersName;
}

// Only pictures that decode take a name and an image-list entry, so every
// name keeps the position of its picture.
std::vector<fs::path> PathsIn(const std::string& folder, const std::vector<std::string>& files) {
    // Keeps the order of the file names, which lets LoadPictures match result i to files[i].
    std::vector<fs::path> paths;
    paths.reserve(files.size());
    for (const auto& file : files)
        paths.push_back(fs::path(folder) / file);
    return paths;
}

void LoadPictures(const std::string& folder, PictureCache& cache, LauncherData& data) {
    auto& names = data.model.userImagesList;
    names.assign(BuiltInImageCount, std::string());
    const std::vector<std::string> files = ListPictureFiles(folder);
    const std::vector<SharedBitmap> pictures = cache.Load(PathsIn(folder, files));
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Name and picture are added together or not at all. With files a, b and c where b does
        // not decode, c gets name position BuiltInImageCount + 1 and pictures[1], so the offset
        // between the two lists stays constant.
        if (!pictures[i])
            continue;
        names.push_back(PictureName(files[i]));
        data.pictures.push_back(pictures[i]);
    }
}

// Each line adds one entry to all four lists, even a blank line, so index i means the same record
// everywhere. The line "Games,Chess,chess.exe" gives Games, Chess, chess.exe and the index "0".
// Entries are appended, so the lists must start empty.
void SplitRecords(LauncherModel& model) {
    for (const auto& line : model.LoadedUserData) {
        ButtonRecord record = SplitRecord(line);
        model.CatList.push_back(std::move(record.category));
        model.ButList.push_back(std::move(record.name));
        model.AppList.push_back(std::move(record.target));
        model.ImageIndexList.push_back(std::move(record.index));
    }
}

// Picture name in capitals -> first position in userImagesList.
using PictureIndex = std::unordered_map<std::string, int>;

PictureIndex IndexPictures(const Lines& userImagesList) {
    PictureIndex index;
    // emplace leaves an existing key alone, so of several equal names the lowest position wins,
    // and the empty built-in names all collapse to position 0.
    for (std::size_t i = 0; i < userImagesList.size(); ++i)
        index.emplace(UpperCase(userImagesList[i]), static_cast<int>(i));
    return index;
}

// The default-icon index when it names an image-list entry, else -1.
int DefaultIconIndex(std::string_view index, int imageCount) {
    index = TrimView(index);
    if (index.empty())
        return -1;
    // The upper bound counts loaded pictures as well as built-in icons. With an imageCount of 12,
    // "11" gives 11, while "12", a negative number or plain words give -1.
    const auto n = ParseInteger(index);
    return n && *n >= 0 && *n < imageCount ? *n : -1;
}

int ImageIndexOf(const PictureIndex& pictures, const std::string& name, std::string_view index,
                 int imageCount) {
    const auto found = pictures.find(UpperCase(name));
    // A picture named like the button beats the record's own index. Position 0 holds an empty
    // built-in name, so a blank button name matches there and falls through to the default icon.
    if (found != pictures.end() && found->second >= 1)
        return found->second;
    return DefaultIconIndex(index, imageCount);
}

LoadedButton MakeButton(const LauncherData& data, const PictureIndex& pictures, std::size_t i) {
    const auto& model = data.model;
    if (!data.ShowButtonIcons)
        return {model.ButList[i], -1, i};
    return {" " + model.ButList[i],
            ImageIndexOf(pictures, model.ButList[i], model.ImageIndexList[i], data.ImageCount()),
            i};
}

// Record positions of each category name, in record order.
using RecordsByCategory = std::unordered_map<std::string, std::vector<std::size_t>>;

// Names are grouped by exact text, case included. A record whose category is not among the listed
// categories gets no button, though it stays in the model's lists.
RecordsByCategory GroupRecords(const Lines& catList) {
    RecordsByCategory groups;
    for (std::size_t i = 0; i < catList.size(); ++i)
        groups[catList[i]].push_back(i);
    return groups;
}

// Needs the split record lists and the final picture list, since the name index and ImageCount()
// are taken from them.
void BuildCategories(const Profile& categorySettings, AutoColourCycle& autoColours,
                     LauncherData& data) {
    const PictureIndex pictures = IndexPictures(data.model.userImagesList);
    const RecordsByCategory groups = GroupRecords(data.model.CatList);
    for (const auto& name : data.model.Categories) {
        // The cycle advances for every category, even one whose stored colour then replaces the
        // automatic one: if the second of three has a stored colour, the third still gets the
        // third colour drawn.
        LoadedCategory category{name, " " + name, autoColours.Next(), true, {}};
        if (const auto stored = ColourFromText(categorySettings.Read(name, "Colour")))
            category.colour = *stored;
        category.collapsed = !IsFlagOn(categorySettings.Read(name, "Default Expanded"));
        ++data.CategoryCount;
        if (const auto group = groups.find(name); group != groups.end())
            for (std::size_t i : group->second)
                category.buttons.push_back(MakeButton(data, pictures, i));
        // Counted before the move below, which gives the buttons away.
        data.MaxButtonsPerCategory =
            std::max(data.MaxButtonsPerCategory, static_cast<int>(category.buttons.size()));
        data.categories.push_back(std::move(category));
    }
}

} // namespace

// The single-button form of the rule in ImageIndexOf, searching the list directly instead of a
// prepared map; a change to one belongs in the other too.
int ButtonImageIndex(const Lines& userImagesList, std::string_view buttonName,
                     std::string_view defaultIconIndex, int imageCount) {
    if (const int picture = FindPicture(userImagesList, buttonName); picture >= 1)
        return picture;
    return DefaultIconIndex(defaultIconIndex, imageCount);
}

LoadResult LoadLauncher(std::string_view dataRoot, std::string_view windowsUserName,
                        AutoColourCycle& autoColours, std::string& ButtonImagesPath) {
    PictureCache cache;
    return LoadLauncher(dataRoot, windowsUserName, autoColours, ButtonImagesPath, cache);
}

LoadResult LoadLauncher(std::string_view dataRoot, std::string_view windowsUserName,
                        AutoColourCycle& autoColours, std::string& ButtonImagesPath,
                        PictureCache& pictureCache,
                        const std::function<std::string()>& textEditor) {
    LoadResult result;
    LauncherData& data = result.data;
    data.paths = MakeUserPaths(dataRoot, windowsUserName);
    // newUser is set only when the folder was missing and now exists, so an existing user's files
    // are not rewritten here. The second check catches a folder that could not be made.
    if (!FolderExists(data.paths.userFolder) && EnsureFolder(data.paths.userFolder)) {
        data.newUser = true;
        // A file that could not be written reads as missing below.
        data.newUserError =
            WriteNewUserFiles(data.paths, textEditor ? textEditor() : std::string()).error;
    }
    if (!FolderExists(data.paths.userFolder)) {
        result.error = UnableToGetUserData;
        return result;
    }
    ApplyUserSettings(Profile::Load(data.paths.userSettingsFile), data);
    data.model.LoadedUserData = ReadLinesOrNone(data.paths.userDataFile);
    data.model.Categories = ReadLinesOrNone(data.paths.userCategoriesFile);
    if (data.ShowButtonIcons) {
        // Set before the folder is ensured, so the caller's path changes even if the folder cannot
        // be made. The picture list then stays empty and buttons can still use built-in icons.
        ButtonImagesPath = data.paths.buttonImagesPath;
        if (EnsureFolder(ButtonImagesPath))
            LoadPictures(ButtonImagesPath, pictureCache, data);
    }
    // Without records no category is built, even if category lines were read: CategoryCount stays
    // 0 and the colour cycle does not move.
    if (data.model.LoadedUserData.empty())
        return result;
    SplitRecords(data.model);
    BuildCategories(Profile::Load(data.paths.categorySettingsFile), autoColours, data);
    return result;
}

std::vector<fs::path> PictureFilesToLoad(std::string_view dataRoot,
                                         std::string_view windowsUserName) {
    // Follows the load's own conditions but only looks: where LoadLauncher would create a folder,
    // this returns an empty list.
    const UserPaths paths = MakeUserPaths(dataRoot, windowsUserName);
    if (!FolderExists(paths.userFolder) || !FolderExists(paths.buttonImagesPath))
        return {};
    const Profile settings = Profile::Load(paths.userSettingsFile);
    if (!IsFlagOn(settings.Read(UserSettingsSection, "Button Icons")))
        return {};
    return PathsIn(paths.buttonImagesPath, ListPictureFiles(paths.buttonImagesPath));
}

} // namespace tarvik::model
