/*
 * Derives picture names from file names, gathers the picture files of a folder and looks a button
 * name up in a list, with no shared state.
 */
#include "model/pictures.h"

#include "model/native_path.h"
#include "model/text.h"

#include <filesystem>

namespace tarvik::model {

std::string PictureName(std::string_view fileName) {
    // Without a dot, find gives npos and the whole name is kept.
    return UpperCase(TrimView(fileName.substr(0, fileName.find('.'))));
}

bool IsPictureFileName(std::string_view fileName) {
    return !fileName.empty() && fileName.front() != '.' &&
           fileName.find(".jpg") != std::string_view::npos;
}

std::vector<std::string> ListPictureFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    // An error midway ends the walk; the names found so far are still returned.
    for (; !ec && it != end; it.increment(ec)) {
        auto name = PathBytes(it->path().filename());
        if (!name)
            continue; // a name the 8-bit code page cannot hold
        // Kept apart from ec, so a failed check skips one entry, not the rest.
        std::error_code fileError;
        if (IsPictureFileName(*name) && it->is_regular_file(fileError) &&
            !IsHiddenOrSystemFile(it->path()))
            names.push_back(std::move(*name));
    }
    return names;
}

int FindPicture(const std::vector<std::string>& userImagesList, std::string_view buttonName) {
    const std::string wanted = UpperCase(buttonName);
    // Leading empty entries count too: after ten of them, the first picture is at 10.
    for (std::size_t i = 0; i < userImagesList.size(); ++i)
        if (EqualsIgnoreCase(userImagesList[i], wanted))
            return static_cast<int>(i);
    return -1;
}

} // namespace tarvik::model
