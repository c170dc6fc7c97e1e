// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/user/start_rules.h"

#include "model/files/line_file.h"
#include "model/files/native_path.h"
#include "model/files/profile_file.h"
#include "model/files/text.h"
#include "model/user/user_files.h"

namespace tarvik::model {

// Prepares what a start needs: cleans the log-on name, checks a typed data folder, and writes or
// reads back the path kept in Tarvik.ini. The functions share no state; text that passes the check
// ends with a separator.
std::string NormaliseWindowsUserName(std::string_view rawName) {
    return UpperCase(TrimView(rawName));
}

DataLocationCheck CheckDataLocation(std::string_view editText) {
    if (editText.empty())
        return {DataLocationCheck::Ignore, {}};
    std::string text(editText);
    if (text.back() != PathSeparator)
        text += PathSeparator;
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be queried gives false and
    // ends as FolderMissing, like a missing folder.
    const bool exists = std::filesystem::is_directory(NativePath(text), ec);
    return {exists ? DataLocationCheck::Accept : DataLocationCheck::FolderMissing, text};
}

WriteResult WriteTarvikIni(const std::filesystem::path& iniFile, std::string_view dataRoot) {
    return WriteLineFile(iniFile,
                         {"[Application Settings]", "User Data Path = " + std::string(dataRoot)});
}

std::string ReadUserDataPath(const std::filesystem::path& iniFile, std::string* refusal) {
    return Profile::Load(iniFile, refusal).Read("Application Settings", "User Data Path");
}

} // namespace tarvik::model
