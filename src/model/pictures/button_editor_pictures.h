// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the button editor finds and saves a button's picture, by the launcher's own rules, so
// that the editor shows the picture the launcher will show on any file system.

#include <string>
#include <string_view>
#include <vector>

namespace tarvik::model {

// Full paths of the pictures-folder files whose picture name equals the key of the trimmed
// button name (PictureKey), in the order the folder lists them; the launcher shows the first that
// decodes. Empty for a blank name. An empty folder text means the working folder, and the paths are
// then bare file names.
std::vector<std::string> PictureFilesOfButton(const std::string& folder,
                                              std::string_view buttonName);

// The file proposed for saving a button's picture: folder + name + ".jpg" (the name as UTF-8), or
// the existing picture file of that name in another letter case or encoding, which a save should
// replace rather than stand beside.
std::string PictureFileToSave(const std::string& folder, std::string_view buttonName);

} // namespace tarvik::model
