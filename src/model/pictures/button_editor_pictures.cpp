// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pictures/button_editor_pictures.h"

#include "model/files/text.h"
#include "model/pictures/pictures.h"

namespace tarvik::model {
namespace {

// Matches button names to picture files, by the part before the first dot for showing and by the
// whole file name for saving. Both join folder and file as plain text, so a non-empty folder must
// already end in a separator.
std::vector<std::string> PictureFilesIn(const std::string& folder) {
    return ListPictureFiles(folder.empty() ? std::string(".") : folder);
}

} // namespace

std::vector<std::string> PictureFilesOfButton(const std::string& folder,
                                              std::string_view buttonName) {
    const std::string_view name = TrimView(buttonName);
    std::vector<std::string> paths;
    // A file named " .jpg" has an empty picture name too, which a blank button would otherwise
    // match.
    if (name.empty())
        return paths;
    for (const auto& file : PictureFilesIn(folder))
        if (PictureName(file) == PictureKey(name))
            paths.push_back(folder + file);
    return paths;
}

std::string PictureFileToSave(const std::string& folder, std::string_view buttonName) {
    // A new file gets the name's Unicode text, which both builds list and find alike.
    const std::string wanted = TextAsUtf8(buttonName) + ".jpg";
    // This key keeps the extension: "mail" gives "MAIL.JPG", which an existing "Mail.jpg" matches
    // and "Mail.old.jpg" does not.
    const std::string key = PictureKey(wanted);
    for (const auto& file : PictureFilesIn(folder))
        if (PictureKey(file) == key)
            return folder + file;
    return folder + wanted;
}

} // namespace tarvik::model
