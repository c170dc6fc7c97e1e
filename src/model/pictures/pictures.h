// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Button pictures: JPEG files in the shared pictures folder, found by name.

#include "model/pictures/bitmap.h"
#include "model/pictures/picture_cache.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::model {

// Empty entries at the start of userImagesList, one per built-in icon.
inline constexpr int BuiltInImageCount = 10;

// What a name is matched by among the pictures: its text by the encoding rule (TextAsUtf8),
// a-z in capitals. A button named "Caf\xE9" (Windows-1252) or "Caf\xC3\xA9" (UTF-8) finds
// the file named "caf\xC3\xA9.jpg" on Linux and "caf\xE9.jpg" in the ANSI names on Windows,
// which are both the one Unicode name on a shared folder.
std::string PictureKey(std::string_view name);

// The picture name of a file name: the key of the part before the first ".", trimmed
// ("Mail.old.jpg" gives "MAIL").
std::string PictureName(std::string_view fileName);

// True for a name that holds ".jpg" (lower case) anywhere and is not hidden
// (does not start with ".").
bool IsPictureFileName(std::string_view fileName);

// The picture files of a folder (plain files only), in the order the file
// system lists them; empty when the folder cannot be read.
std::vector<std::string> ListPictureFiles(const std::string& folder);
// The same, one name at a time, without keeping them; in the same look at the folder, the
// names of saves' temporary files (IsTemporaryFileName: hidden, so never a picture) go to
// `temporary` when there is one.
void ForEachPictureFile(const std::string& folder,
                        const std::function<void(std::string_view)>& take,
                        const std::function<void(std::string_view)>& temporary = {});

// What the buttons of one load ask of the pictures folder.
struct PictureNeeds {
    std::vector<std::string> buttonNames; // each wants the picture of its name; "" never has one
    std::vector<int> defaultIconIndexes;  // those of BuiltInImageCount or more select a position
    bool operator==(const PictureNeeds&) const = default;
};

// The pictures of one load, after the built-in icons.
struct ShownPictures {
    // userImagesList: BuiltInImageCount empty texts, then one picture name per entry.
    std::vector<std::string> names;
    // Entry BuiltInImageCount + k of the image list; null where the entry shows nothing.
    std::vector<SharedBitmap> pictures;
    // The saves' temporary files the listing found, by name, for removing the leftovers.
    std::vector<std::string> temporaryFiles;
};

// Lists the folder once and decodes, through the cache, only the pictures these needs can
// show: the first listed picture of each wanted name that decodes, and the pictures at the
// positions that the default-icon indexes select. The cache keeps only the files read. A
// look at the folder made ahead for the same folder and needs (PicturesToDecodeAhead) is
// taken instead of listing it again.
ShownPictures LoadPicturesByNeed(const std::string& folder, const PictureNeeds& needs,
                                 PictureCache& cache);

// The files LoadPicturesByNeed decodes first, for decoding them ahead, with the look at
// the folder that chose them.
PicturesAhead PicturesToDecodeAhead(const std::string& folder, const PictureNeeds& needs);

} // namespace tarvik::model
