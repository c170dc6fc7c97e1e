// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's data from a load to the saves that write it back: whose and where the files
// are, the settings and the buttons, all as the files hold them. The launcher window holds
// the last load's and hands it to every window that edits a part of it; each writes back
// through the files' own writers.

#include "model/launcher/button_set.h"
#include "model/launcher/button_set_files.h"
#include "model/launcher/launcher_load.h"
#include "model/user/settings_files.h"
#include "model/user/user_files.h"

#include <string>
#include <vector>

namespace tarvik::model {

struct UserData {
    std::string windowsUserName; // the name of the user's folder
    std::string dataRoot;        // ending with the path separator
    UserPaths paths;             // the user's files, as the last load found them
    std::string picturesFolder;  // of the last load with pictures on; empty before one
    // The user files the last load found there but could not read: never saved over.
    std::vector<std::string> unreadFiles;
    UserSettings settings;
    // The buttons in the design's named lists (CatList, ButList, AppList, ImageIndexList),
    // one entry per record, with the category list.
    LauncherModel lists;

    // The same buttons as the windows that edit them hold them.
    ButtonSet buttonSet() const {
        return ButtonSetOf(lists.Categories, lists.CatList, lists.ButList, lists.AppList,
                           lists.ImageIndexList);
    }
    // The two files a save of those buttons replaces, with those the load could not read.
    ButtonSetPaths buttonSetFiles() const {
        return {paths.userCategoriesFile, paths.userDataFile, unreadFiles};
    }
};

} // namespace tarvik::model
