// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rules of the program start: the user's name, the data location and Tarvik.ini.

#include "model/files/atomic_file.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik::model {

inline constexpr std::string_view TarvikIniFileName = "Tarvik.ini";
inline constexpr std::string_view FolderDoesNotExist = "Folder does not exist";

// WindowsUserName from the raw log-on name (which may carry its terminating
// NUL): blanks removed from both ends, a-z in capitals.
std::string NormaliseWindowsUserName(std::string_view rawName);

// The OK button of the data-location dialog.
struct DataLocationCheck {
    enum Outcome {
        Ignore,       // empty text: nothing happens
        Accept,       // the folder exists: close with OK
        FolderMissing // show FolderDoesNotExist, stay open
    } outcome = Ignore;
    std::string text; // the text to show in the box (a separator appended)
};
DataLocationCheck CheckDataLocation(std::string_view editText);

// Writes Tarvik.ini: "[Application Settings]" and "User Data Path = " + root.
WriteResult WriteTarvikIni(const std::filesystem::path& iniFile, std::string_view dataRoot);

// The "User Data Path" of Tarvik.ini; empty when missing.
std::string ReadUserDataPath(const std::filesystem::path& iniFile, std::string* refusal = nullptr);

} // namespace tarvik::model
