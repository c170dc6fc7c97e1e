// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/user/user_files.h"

#include "model/files/native_path.h"
#include "model/user/settings_files.h"

namespace tarvik::model {
namespace {

// Builds the text paths of one user's files and the lines those files start with, then writes them
// through WriteLineFile. MakeUserPaths comes first, since WriteNewUserFiles takes its targets from
// the result, and the user folder must exist by then.
std::string Line(std::string_view key, std::string_view rest) {
    return std::string(key) + std::string(rest);
}

} // namespace

std::string DataRootPrefix(std::string_view dataRoot) {
    std::string prefix(dataRoot);
    // back() on an empty string is undefined, so the emptiness test has to stay first.
    if (!prefix.empty() && prefix.back() != PathSeparator)
        prefix += PathSeparator;
    return prefix;
}

UserPaths MakeUserPaths(std::string_view dataRoot, std::string_view windowsUserName) {
    // The root may come from the settings file in the other build's encoding, the name
    // from the system: held alike before they are joined.
    const std::string root = DataRootPrefix(ProgramPath(dataRoot));
    UserPaths paths;
    paths.userFolder = root + ProgramPath(windowsUserName) + PathSeparator;
    paths.userSettingsFile = paths.userFolder + std::string(UserSettingsFileName);
    paths.userDataFile = paths.userFolder + std::string(UserDataFileName);
    paths.userCategoriesFile = paths.userFolder + std::string(UserCategoriesFileName);
    paths.categorySettingsFile = paths.userFolder + std::string(CategorySettingsFileName);
    paths.buttonImagesPath = root + std::string(ButtonImagesFolderName) + PathSeparator;
    return paths;
}

Lines NewUserCategoriesLines() {
    // The same name heads the section in NewCategorySettingsLines and the record in
    // NewUserDataLines; change the three together.
    return {"Software"};
}

Lines NewCategorySettingsLines() {
    namespace Key = CategorySettingsKey;
    return {"[Software]", Line(Key::Colour, "="), Line(Key::DefaultExpanded, "=YES")};
}

Lines NewUserSettingsLines() {
    Lines lines{"[" + std::string(UserSettingsSection) + "]"};
    for (const auto& [key, rest] : NewUserSettings) {
        std::string line = Line(key, rest);
        // The table holds only "=" for the numbers, so the default is added here: "Button Height"
        // and "=" become "Button Height=40".
        for (const NumberSetting& number : {ButtonHeightSetting, ButtonWidthSetting})
            if (key == number.key)
                line += std::to_string(number.byDefault);
        lines.push_back(std::move(line));
    }
    return lines;
}

Lines NewUserDataLines(std::string_view textEditor) {
    constexpr std::size_t MaxTargetLength = 255;
    // size() counts bytes, so letters outside ASCII use up the 255 sooner in UTF-8. A comma would
    // add a field to the record, and a line break would cut it in two.
    const bool fits = !textEditor.empty() && textEditor.size() <= MaxTargetLength &&
                      textEditor.find(',') == std::string_view::npos &&
                      textEditor.find_first_of("\r\n") == std::string_view::npos;
    if (!fits)
        return {}; // a button whose first click fails helps no one
    return {"Software,Notepad," + std::string(textEditor) + ",0"};
}

WriteResult WriteNewUserFiles(const UserPaths& paths, std::string_view textEditor) {
    const std::pair<const std::string*, Lines> files[] = {
        {&paths.userCategoriesFile, NewUserCategoriesLines()},
        {&paths.categorySettingsFile, NewCategorySettingsLines()},
        {&paths.userSettingsFile, NewUserSettingsLines()},
        {&paths.userDataFile, NewUserDataLines(textEditor)},
    };
    // Nothing here undoes the files written before a failure; the caller gets the failed result as
    // it is.
    for (const auto& [path, lines] : files)
        if (auto result = WriteLineFile(NativePath(*path), lines); !result)
            return result;
    return {};
}

} // namespace tarvik::model
