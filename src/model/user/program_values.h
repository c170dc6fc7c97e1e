#pragma once
// Values every window reads and the start-up and each load of the launcher set;
// they live for the whole run.

#include <string>
#include <vector>

namespace tarvik::model {

struct ProgramValues {
    std::string WindowsUserName;
    std::string UserDataPath; // the data root, ending with the path separator
    std::string UserSettingsFile;
    std::string UserDataFile;
    std::string UserCategoriesFile;
    std::string CategorySettingsFile;
    std::string ButtonImagesPath; // kept from the last load that had pictures on
    // The user files the last load found there but could not read: never saved over.
    std::vector<std::string> UnreadFiles;
    std::string UsersName;
    bool AutoMinimise = false;
    bool ShowButtonIcons = false;
    bool Loading = false;
    int TaskbarHeight = 40;
};

// The one set of program-wide values.
inline ProgramValues& programValues() {
    static ProgramValues values;
    return values;
}

} // namespace tarvik::model
