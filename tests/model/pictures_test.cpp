/*
 * Checks how a picture's file name becomes the name it is looked up by, which files of a folder
 * are listed, and how a name is found in a list of pictures. The listing test works on real files
 * in a temporary folder, and the others need only strings.
 */
#include "model/pictures.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

using test::TempFolder;
using test::WriteBytes;

TEST(Pictures, NamesAndWhichFilesCount) {
    struct Case {
        const char* file;
        bool isPicture;
        const char* name;
    };
    // The byte E9 comes back unchanged in the name, as only ASCII letters are put in upper case.
    const Case cases[] = {
        {"notepad.jpg", true, "NOTEPAD"},   {"NOTEPAD.jpg", true, "NOTEPAD"},
        {"Notepad.JPG", false, "NOTEPAD"},  {"Mail.old.jpg", true, "MAIL"},
        {" My Tool .jpg", true, "MY TOOL"}, {"backup.jpg.bak", true, "BACKUP"},
        {"caf\xE9.jpg", true, "CAF\xE9"},   {".hidden.jpg", false, ""},
        {"notepad.png", false, "NOTEPAD"},  {"jpg", false, "JPG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(IsPictureFileName(c.file), c.isPicture);
        EXPECT_EQ(PictureName(c.file), c.name);
    }
}

TEST(Pictures, ListingTakesPlainVisibleJpgFilesOnly) {
    TempFolder folder;
    for (const char* name : {"a.jpg", "B.JPG", ".c.jpg", "d.txt", "e.jpg.old"})
        WriteBytes(folder.path() / name, "x");
    std::filesystem::create_directory(folder.path() / "f.jpg");
    auto names = ListPictureFiles(folder.path().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "e.jpg.old"}));
    EXPECT_TRUE(ListPictureFiles((folder.path() / "missing").string()).empty());
}

TEST(Pictures, LookupTakesTheFirstEntryIgnoringCase) {
    // The built-in images hold the first places with blank names, so the added MAIL, NOTEPAD and
    // MAIL stand at 10, 11 and 12. "mail" must give 10 and not 12, and -1 means no entry has the
    // name.
    std::vector<std::string> list(BuiltInImageCount);
    list.insert(list.end(), {"MAIL", "NOTEPAD", "MAIL"});
    EXPECT_EQ(FindPicture(list, "Notepad"), 11);
    EXPECT_EQ(FindPicture(list, "mail"), 10);
    EXPECT_EQ(FindPicture(list, "Calc"), -1);
    EXPECT_EQ(FindPicture(list, ""), 0);
}

} // namespace
} // namespace tarvik::model
