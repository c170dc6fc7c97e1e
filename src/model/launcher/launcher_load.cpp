// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/launcher_load.h"

#include "model/files/native_path.h"

#include "model/files/atomic_file.h"
#include "model/files/profile_file.h"
#include "model/files/replace_files_together.h"
#include "model/files/text.h"
#include "model/launcher/launch_target.h"
#include "model/launcher/record.h"
#include "model/pictures/pictures.h"
#include "model/user/settings_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;

// A load never waits for another's save: anyone who can write into the user folder could
// otherwise hold every start up. While a save holds the lock, the button files are read again
// until a read falls between its renames, this many times at most; the load then says that a
// save was under way, and the launcher reads again once it has ended.
constexpr std::chrono::milliseconds FinishSaveWait{0};
constexpr int RereadAttempts = 5;
constexpr std::chrono::milliseconds RereadPause{20};

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(NativePath(path), ec);
}

// A folder of one level: a missing data root is not made here.
bool EnsureFolder(const std::string& path) {
    std::error_code ec;
    if (!FolderExists(path))
        fs::create_directory(NativePath(path), ec);
    return FolderExists(path);
}

// A refused file reads as missing; the load goes on and the caller says why.
void KeepRefusal(std::string refusal, LauncherData& data) {
    if (!refusal.empty())
        data.refusedFiles.push_back(std::move(refusal));
}

// A missing or unreadable file reads as no lines; the load goes on.
Lines ReadLinesOrNone(const std::string& path, std::string* refusal = nullptr) {
    auto lines = ReadLineFile(NativePath(path), refusal);
    return lines ? std::move(*lines) : Lines();
}

void ApplyUserSettings(const UserSettings& settings, LauncherData& data) {
    data.settings = settings;
    data.panel.regularButtonColour = settings.ButtonColour;
    data.panel.hotButtonColour = settings.ButtonHoverColour;
    data.panel.buttonHeight = settings.ButtonHeight;
    data.panel.buttonWidth = settings.ButtonWidth;
    data.panel.gradientFill = settings.PanelGradients;
    data.panel.verticalCategoryCaptions = settings.PanelLabelOnSide;
    data.trayHint = settings.UsersName.empty() ? "Tarvik" : "Tarvik | " + settings.UsersName;
}

void SplitRecords(LauncherModel& model) {
    for (const auto& line : model.LoadedUserData) {
        ButtonRecord record = SplitRecord(line);
        model.CatList.push_back(std::move(record.category));
        model.ButList.push_back(std::move(record.name));
        model.AppList.push_back(std::move(record.target));
        model.ImageIndexList.push_back(std::move(record.index));
    }
}

// The default-icon index when it is an integer, else nothing.
std::optional<int> IndexValue(std::string_view index) {
    index = TrimView(index);
    if (index.empty())
        return std::nullopt;
    return ParseInteger(index);
}

// What the records of the listed categories ask of the pictures folder.
PictureNeeds NeedsOf(const LauncherModel& model) {
    // Views of the model's names, not copies: one may be megabytes long.
    const std::unordered_set<std::string_view> listed(model.Categories.begin(),
                                                      model.Categories.end());
    PictureNeeds needs;
    for (std::size_t i = 0; i < model.CatList.size(); ++i) {
        if (!listed.count(model.CatList[i]))
            continue;
        needs.buttonNames.push_back(model.ButList[i]);
        if (const auto index = IndexValue(model.ImageIndexList[i]))
            needs.defaultIconIndexes.push_back(*index);
    }
    return needs;
}

std::vector<std::optional<FileStamp>> ButtonFileStamps(const UserPaths& paths) {
    return StampsOfFiles({NativePath(paths.userCategoriesFile), NativePath(paths.userDataFile)});
}

// A refused file that is a file (or whose kind cannot even be told, as on a failing share)
// holds what the load did not read; a folder or pipe in its place holds nothing of ours.
void KeepIfUnread(const std::string& path, std::vector<std::string>& unread) {
    std::error_code ec;
    const auto status = fs::status(NativePath(path), ec);
    if (ec || fs::is_regular_file(status))
        unread.push_back(path);
}

// Ahead of the start the four files are asked for at once: on a network share each of
// them is mostly a wait. A load reads them one after the other, without threads.
UserFilesRead ReadUserFiles(const UserPaths& paths, bool atOnce = false) {
    UserFilesRead files;
    files.userFolder = paths.userFolder;
    files.buttonFileStamps = ButtonFileStamps(paths);
    std::string refusals[3];
    std::vector<std::jthread> readers;
    const auto read = [&](auto job) {
        if (atOnce) {
            try {
                readers.emplace_back(std::move(job));
                return;
            } catch (const std::system_error&) {
                // no thread to spare: read it here
            }
        }
        job();
    };
    read([&] {
        files.userSettings = Profile::Load(NativePath(paths.userSettingsFile), &refusals[0]);
    });
    read([&] { files.model.LoadedUserData = ReadLinesOrNone(paths.userDataFile, &refusals[1]); });
    read([&] { files.model.Categories = ReadLinesOrNone(paths.userCategoriesFile, &refusals[2]); });
    read([&] {
        files.categorySettings =
            Profile::Load(NativePath(paths.categorySettingsFile), &files.categorySettingsRefusal);
    });
    readers.clear();
    SplitRecords(files.model);
    const std::string* const readPaths[] = {&paths.userSettingsFile, &paths.userDataFile,
                                            &paths.userCategoriesFile};
    for (int i = 0; i < 3; ++i)
        if (!refusals[i].empty()) {
            files.refusedFiles.push_back(std::move(refusals[i]));
            KeepIfUnread(*readPaths[i], files.unreadFiles);
        }
    if (!files.categorySettingsRefusal.empty())
        KeepIfUnread(paths.categorySettingsFile, files.unreadFiles);
    return files;
}

// The files read ahead for this load, unless a save may have changed them since; else
// they are read now.
UserFilesRead UserFilesFor(const UserPaths& paths, std::shared_ptr<UserFilesRead> ahead,
                           bool saveLeftovers) {
    if (ahead && !saveLeftovers && ahead->userFolder == paths.userFolder)
        return std::move(*ahead);
    return ReadUserFiles(paths);
}

// The two button files as read come from one save when none is between its renames now
// and neither file was replaced since it was read. The record is looked at first: a save
// removes it only after its last rename.
bool IsOneSave(const UserPaths& paths, const UserFilesRead& files) {
    return !SaveIsReplacing(NativePath(paths.userFolder)) &&
           ButtonFileStamps(paths) == files.buttonFileStamps;
}

// Another copy of the program (another machine on the share) may save while the files are
// read, and the categories of one save must not meet the records of another: a save under
// way is waited for and the files read under its lock, or, when saves keep that lock,
// read again until a read falls between them.
UserFilesRead ReadOneSave(const UserPaths& paths, std::shared_ptr<UserFilesRead> ahead,
                          bool saveLeftovers, bool& saveUnderWay) {
    UserFilesRead files = UserFilesFor(paths, std::move(ahead), saveLeftovers);
    if (IsOneSave(paths, files) || ReadBetweenSaves(NativePath(paths.userFolder), FinishSaveWait,
                                                    [&] { files = ReadUserFiles(paths); }))
        return files;
    saveUnderWay = true;
    for (int attempt = 0; attempt < RereadAttempts; ++attempt) {
        std::this_thread::sleep_for(RereadPause);
        files = ReadUserFiles(paths);
        if (IsOneSave(paths, files))
            break;
    }
    return files;
}

// The one listing of the folder also finds the leftovers of saves that died there. The
// folder is shared by every user, so only files that no save can still be writing go.
void LoadPictures(const std::string& folder, PictureCache& cache, LauncherData& data) {
    ShownPictures shown = LoadPicturesByNeed(folder, NeedsOf(data.model), cache);
    data.model.userImagesList = std::move(shown.names);
    data.pictures = std::move(shown.pictures);
    RemoveTemporaryFiles(NativePath(folder), shown.temporaryFiles, LeftoverAge);
}

// Picture name (PictureName) -> the first position of userImagesList that shows a picture.
using PictureIndex = std::unordered_map<std::string, int>;

PictureIndex IndexPictures(const LauncherData& data) {
    PictureIndex index;
    for (std::size_t k = 0; k < data.pictures.size(); ++k)
        if (data.pictures[k])
            index.emplace(data.model.userImagesList[BuiltInImageCount + k],
                          BuiltInImageCount + static_cast<int>(k));
    return index;
}

// The default-icon index when it names an image-list entry that shows something, else -1.
int DefaultIconIndex(const LauncherData& data, std::string_view index) {
    const auto n = IndexValue(index);
    if (!n || *n < 0 || *n >= data.ImageCount())
        return -1;
    return *n < BuiltInImageCount || data.pictures[*n - BuiltInImageCount] ? *n : -1;
}

// Its picture by name, else its default icon; an empty name finds no picture.
int ImageIndexOf(const LauncherData& data, const PictureIndex& pictures, const std::string& name,
                 std::string_view index) {
    if (!name.empty())
        if (const auto found = pictures.find(PictureKey(name)); found != pictures.end())
            return found->second;
    return DefaultIconIndex(data, index);
}

// What a caption shows of a name: no screen shows more than a few thousand characters on a
// line, so a name of megabytes is cut, never inside a character, and kept whole in the lists.
constexpr std::size_t MaxCaptionBytes = 16 * 1024;

std::string CaptionOf(std::string_view name, bool leadingBlank) {
    if (name.size() > MaxCaptionBytes) {
        std::size_t cut = MaxCaptionBytes;
        while (cut > MaxCaptionBytes - 4 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name = name.substr(0, cut);
    }
    return leadingBlank ? " " + std::string(name) : std::string(name);
}

LoadedButton MakeButton(const LauncherData& data, const PictureIndex& pictures,
                        const FirstRecordByName& records, std::size_t i) {
    const auto& model = data.model;
    const std::optional<std::size_t> launch = LaunchRecordOf(records, model.ButList[i]);
    if (!data.settings.ButtonIcons)
        return {CaptionOf(model.ButList[i], false), -1, i, launch};
    return {CaptionOf(model.ButList[i], true),
            ImageIndexOf(data, pictures, model.ButList[i], model.ImageIndexList[i]), i, launch};
}

// Record positions of each category name, in record order. The names are the model's own,
// not copies: one may be megabytes long.
using RecordsByCategory = std::unordered_map<std::string_view, std::vector<std::size_t>>;

RecordsByCategory GroupRecords(const Lines& catList) {
    RecordsByCategory groups;
    for (std::size_t i = 0; i < catList.size(); ++i)
        groups[catList[i]].push_back(i);
    return groups;
}

void BuildCategories(const Profile& categorySettings, AutoColourCycle& autoColours,
                     LauncherData& data) {
    const PictureIndex pictures = IndexPictures(data);
    const RecordsByCategory groups = GroupRecords(data.model.CatList);
    const FirstRecordByName records = IndexFirstRecords(data.model.ButList);
    for (const auto& name : data.model.Categories) {
        LoadedCategory category{name, CaptionOf(name, true), autoColours.Next(), true, {}};
        const CategorySettings stored = ReadCategorySettings(categorySettings, name);
        if (stored.colour)
            category.colour = *stored.colour;
        category.collapsed = !stored.DefaultExpanded;
        ++data.CategoryCount;
        if (const auto group = groups.find(name); group != groups.end())
            for (std::size_t i : group->second)
                category.buttons.push_back(MakeButton(data, pictures, records, i));
        data.MaxButtonsPerCategory =
            std::max(data.MaxButtonsPerCategory, static_cast<int>(category.buttons.size()));
        data.categories.push_back(std::move(category));
    }
}

} // namespace

LoadResult LoadLauncher(std::string_view dataRoot, std::string_view windowsUserName,
                        AutoColourCycle& autoColours, std::string& ButtonImagesPath) {
    PictureCache cache;
    return LoadLauncher(dataRoot, windowsUserName, autoColours, ButtonImagesPath, cache);
}

LoadResult LoadLauncher(std::string_view dataRoot, std::string_view windowsUserName,
                        AutoColourCycle& autoColours, std::string& ButtonImagesPath,
                        PictureCache& pictureCache, const std::function<std::string()>& textEditor,
                        UserFilesAhead* filesAhead) {
    LoadResult result;
    LauncherData& data = result.data;
    data.paths = MakeUserPaths(dataRoot, windowsUserName);
    if (!FolderExists(data.paths.userFolder) && EnsureFolder(data.paths.userFolder)) {
        data.newUser = true;
        // A file that could not be written reads as missing below.
        data.newUserError =
            WriteNewUserFiles(data.paths,
                              textEditor ? textEditor() : std::string(DefaultNotepadTarget))
                .error;
    }
    if (!FolderExists(data.paths.userFolder)) {
        result.ok = false;
        result.error = UnableToGetUserData;
        return result;
    }
    const bool saveLeftovers =
        FinishInterruptedSave(NativePath(data.paths.userFolder), FinishSaveWait);
    UserFilesRead files = ReadOneSave(data.paths, filesAhead ? filesAhead->Take() : nullptr,
                                      saveLeftovers, data.saveUnderWay);
    data.saveUnderWay = data.saveUnderWay || SaveMayBeUnderWay(NativePath(data.paths.userFolder));
    for (std::string& refusal : files.refusedFiles)
        KeepRefusal(std::move(refusal), data);
    data.unreadFiles = std::move(files.unreadFiles);
    ApplyUserSettings(ReadUserSettings(files.userSettings), data);
    data.model = std::move(files.model);
    if (data.settings.ButtonIcons) {
        ButtonImagesPath = data.paths.buttonImagesPath;
        if (EnsureFolder(ButtonImagesPath))
            LoadPictures(ButtonImagesPath, pictureCache, data);
    } else if (FolderExists(data.paths.buttonImagesPath)) { // as LoadPictures does
        RemoveTemporaryFiles(NativePath(data.paths.buttonImagesPath), LeftoverAge);
    }
    pictureCache.TakeListing(); // a look made ahead serves the load right after it or none
    if (data.model.LoadedUserData.empty())
        return result;
    KeepRefusal(std::move(files.categorySettingsRefusal), data);
    BuildCategories(files.categorySettings, autoColours, data);
    return result;
}

std::shared_ptr<UserFilesRead> ReadUserFilesAhead(std::string_view dataRoot,
                                                  std::string_view windowsUserName) {
    const UserPaths paths = MakeUserPaths(dataRoot, windowsUserName);
    if (!FolderExists(paths.userFolder))
        return nullptr;
    return std::make_shared<UserFilesRead>(ReadUserFiles(paths, true));
}

PicturesAhead PictureFilesToLoad(std::string_view dataRoot, std::string_view windowsUserName,
                                 const UserFilesRead& files) {
    const UserPaths paths = MakeUserPaths(dataRoot, windowsUserName);
    if (!FolderExists(paths.buttonImagesPath) || !ReadUserSettings(files.userSettings).ButtonIcons)
        return {};
    return PicturesToDecodeAhead(paths.buttonImagesPath, NeedsOf(files.model));
}

} // namespace tarvik::model
