// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The launcher model loaded from a user's files as plain data: everything the
// main window applies to itself, its category panel and its image list.

#include "model/files/line_file.h"
#include "model/files/native_path.h"
#include "model/files/profile_file.h"
#include "model/launcher/colour.h"
#include "model/pictures/bitmap.h"
#include "model/pictures/picture_cache.h"
#include "model/pictures/pictures.h"
#include "model/user/settings_files.h"
#include "model/user/user_files.h"
#include "model/user/user_files_ahead.h"
#include "model/user/user_setting_rows.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::model {

// Shown by the caller, which then ends the program, when the user folder is
// missing and cannot be created.
inline constexpr std::string_view UnableToGetUserData = "Unable to get user data";

// The model's lists. Entry i of CatList, ButList, AppList and ImageIndexList
// belong to line i of LoadedUserData.
struct LauncherModel {
    Lines LoadedUserData;
    Lines CatList;
    Lines ButList;
    Lines AppList;
    Lines ImageIndexList;
    Lines Categories;
    // Picture names: BuiltInImageCount empty texts, then one per loaded
    // picture; empty when pictures are off or the folder cannot be made. Exact, as a
    // load of every picture would give it, as far as a default-icon index reaches.
    Lines userImagesList;
};

// The panel-wide values from UserSettings.ini. The selected-button colour
// follows the regular one once that is applied.
struct PanelSettings {
    std::optional<Colour> regularButtonColour; // nothing: the panel keeps its colour
    std::optional<Colour> hotButtonColour;     // nothing: the panel keeps its colour
    int buttonHeight = ButtonHeightSetting.byDefault;
    int buttonWidth = ButtonWidthSetting.byDefault;
    bool gradientFill = false;
    bool verticalCategoryCaptions = false;
};

struct LoadedButton {
    std::string caption;    // " " + name with pictures on, the bare name otherwise; a name of
                            // megabytes is cut to what a screen can show
    int imageIndex = -1;    // image-list entry, -1 for none
    std::size_t record = 0; // its entry in the model's lists
    // The entry a click opens: the first record of its name; none for a blank name.
    std::optional<std::size_t> launchRecord;
};

struct LoadedCategory {
    std::string name;        // the line of UserCategories.txt
    std::string caption;     // " " + name, a name of megabytes cut as a button's caption
    Colour colour = clWhite; // the stored colour, else the automatic one
    bool collapsed = true;
    std::vector<LoadedButton> buttons;
};

struct LauncherData {
    UserPaths paths;          // UserSettingsFile, UserDataFile, ... of this load
    bool newUser = false;     // the user folder was created by this load
    std::string newUserError; // why a new-user file could not be written; empty when all were
    // One message per user file that is there but was not read (refused for its size,
    // unreadable); such a file reads as missing.
    std::vector<std::string> refusedFiles;
    // The paths of those files: no save may replace one before a load has read it.
    std::vector<std::string> unreadFiles;
    // Another save of these files held them while they were read, which the load does not
    // wait for: they are to be read again once it has ended (SaveMayBeUnderWay).
    bool saveUnderWay = false;
    LauncherModel model;
    UserSettings settings; // as read; the panel's values below are derived from them
    PanelSettings panel;
    std::string trayHint; // "Tarvik | " + UsersName, or "Tarvik"
    std::vector<LoadedCategory> categories;
    int CategoryCount = 0;
    int MaxButtonsPerCategory = 0;
    // The image list of this load is the BuiltInImageCount built-in icons
    // followed by these PictureSide x PictureSide pictures: picture k of
    // userImagesList (k >= BuiltInImageCount) is pictures[k - BuiltInImageCount]. Null
    // for an entry no button shows, or whose file turned out broken.
    std::vector<SharedBitmap> pictures;
    int ImageCount() const { return BuiltInImageCount + static_cast<int>(pictures.size()); }
};

// Outcome of a load; `error` is the message to show when it failed.
struct LoadResult {
    bool ok = true;
    std::string error;
    LauncherData data;
    explicit operator bool() const { return ok; }
};

// A user's four files as a load reads them, for one load. A file refused for its size
// reads as missing, with the message saying why.
struct UserFilesRead {
    std::string userFolder; // whose files
    Profile userSettings;
    LauncherModel model; // LoadedUserData and Categories, the records split into the lists
    Profile categorySettings;
    std::vector<std::string> refusedFiles; // of the first three, in that order
    std::string categorySettingsRefusal;
    std::vector<std::string> unreadFiles; // all four's paths, as LauncherData::unreadFiles
    // UserCategories.txt and UserData.txt as they were just before they were read, so that
    // a load can tell whether a save replaced them since.
    std::vector<std::optional<FileStamp>> buttonFileStamps;
};

// Loads the launcher of one user: creates a new user's folder and files,
// reads the settings, the records and the categories, loads the pictures and
// builds the categories. Each new category takes the next colour of the run's
// automatic cycle. ButtonImagesPath is set by a load with pictures on and
// left as it was otherwise. Bad values read as empty; the load never stops
// part-way.
// Pictures come through the cache, which the caller keeps from one load to the next.
// textEditor is asked only for a new user (see NewUserDataLines). The user's files read
// ahead by a start come through `filesAhead`; the load takes them when they are this
// user's and no interrupted save is to be finished, and reads the files itself otherwise.
LoadResult LoadLauncher(std::string_view dataRoot, std::string_view windowsUserName,
                        AutoColourCycle& autoColours, std::string& ButtonImagesPath,
                        PictureCache& pictureCache,
                        const std::function<std::string()>& textEditor = {},
                        UserFilesAhead* filesAhead = nullptr);
// The same with a cache of its own.
LoadResult LoadLauncher(std::string_view dataRoot, std::string_view windowsUserName,
                        AutoColourCycle& autoColours, std::string& ButtonImagesPath);

// A user's four files read ahead of a start's load, all four asked for at once; null when
// the user folder is missing. Creates nothing.
std::shared_ptr<UserFilesRead> ReadUserFilesAhead(std::string_view dataRoot,
                                                  std::string_view windowsUserName);

// The picture files a load of this user with these files decodes first, and the look at
// the folder for that load; none when the pictures folder is missing or pictures are
// off. Lists the folder; creates nothing.
PicturesAhead PictureFilesToLoad(std::string_view dataRoot, std::string_view windowsUserName,
                                 const UserFilesRead& files);

} // namespace tarvik::model
