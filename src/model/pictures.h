#pragma once
// Button pictures: JPEG files in the shared pictures folder, found by name.

#include <string>
#include <string_view>
#include <vector>

namespace tarvik::model {

// Empty entries at the start of userImagesList, one per built-in icon.
inline constexpr int BuiltInImageCount = 10;

// The picture name of a file name: the part before the first ".", trimmed,
// a-z in capitals ("Mail.old.jpg" gives "MAIL").
std::string PictureName(std::string_view fileName);

// True for a name that holds ".jpg" (lower case) anywhere and is not hidden
// (does not start with ".").
bool IsPictureFileName(std::string_view fileName);

// The picture files of a folder (plain files only), in the order the file
// system lists them; empty when the folder cannot be read.
std::vector<std::string> ListPictureFiles(const std::string& folder);

// The position of the first entry of userImagesList equal to the button name
// in capitals (ignoring a-z case); -1 when there is none.
int FindPicture(const std::vector<std::string>& userImagesList, std::string_view buttonName);

} // namespace tarvik::model
