// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a user's files lie under the data root, and what a new user starts with.

#include "model/files/atomic_file.h"
#include "model/files/line_file.h"
#include "model/files/text.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik::model {

inline constexpr std::string_view UserSettingsFileName = "UserSettings.ini";
inline constexpr std::string_view UserDataFileName = "UserData.txt";
inline constexpr std::string_view UserCategoriesFileName = "UserCategories.txt";
inline constexpr std::string_view CategorySettingsFileName = "CategorySettings.ini";
inline constexpr std::string_view ButtonImagesFolderName = "Button Images";

// The data root as a path prefix: a separator is appended when it lacks one.
// An empty root stays empty (paths are then relative to the working folder).
std::string DataRootPrefix(std::string_view dataRoot);

// The paths of one user's files, each a plain byte text.
struct UserPaths {
    std::string userFolder;           // root + NAME + separator
    std::string userSettingsFile;     // UserSettingsFile
    std::string userDataFile;         // UserDataFile
    std::string userCategoriesFile;   // UserCategoriesFile
    std::string categorySettingsFile; // CategorySettingsFile
    std::string buttonImagesPath;     // root + "Button Images" + separator
};

UserPaths MakeUserPaths(std::string_view dataRoot, std::string_view windowsUserName);

// The designed first button's target, where the system offers no other.
inline constexpr std::string_view DefaultNotepadTarget = "notepad.exe";

// The lines a new user's files start with.
Lines NewUserCategoriesLines();
Lines NewCategorySettingsLines();
Lines NewUserSettingsLines();
// The Notepad button opens the given launch target when it fits a record (no comma, at most
// 255 characters); otherwise the user starts with no button, as nothing would launch.
Lines NewUserDataLines(std::string_view textEditor = DefaultNotepadTarget);

// Writes the four new-user files into an existing user folder, in the order
// UserCategories.txt, CategorySettings.ini, UserSettings.ini, UserData.txt.
// Stops at the first failure.
WriteResult WriteNewUserFiles(const UserPaths& paths,
                              std::string_view textEditor = DefaultNotepadTarget);

} // namespace tarvik::model
