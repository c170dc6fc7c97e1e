// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/launcher/button_editor_rules.h"
#include "model/pictures/button_editor_pictures.h"
#include "model/pictures/resample_bitmap.h"
#include "model/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvik::model {
namespace {

struct TextCase {
    std::string input;
    std::string expected;
};

TEST(NormaliseTarget, TidiesQuotesAndBlanks) {
    const std::string long300(300, 'x');
    // Blanks inside the quotes go as well, yet a text of nothing but blanks comes back unchanged
    // instead of empty.
    const std::vector<TextCase> cases = {
        {"notepad.exe", "notepad.exe"},
        {"  notepad.exe \t", "notepad.exe"},
        {R"(  "C:\Program Files\app.exe"  )", R"(C:\Program Files\app.exe)"},
        // Only the leading quote goes: the last character is the closing bracket.
        {R"("C:\x\app.exe" [a b])", R"(C:\x\app.exe" [a b])"},
        {R"("C:\x\app.exe)", R"(C:\x\app.exe)"},
        {R"(C:\x\app.exe")", R"(C:\x\app.exe)"},
        {R"(" spaced ")", "spaced"},
        {"\"", ""},
        {"\"\"", ""},
        {"   ", "   "},
        {"", ""},
        // A long quoted target keeps its whole text.
        {"\"" + long300 + "\"", long300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(NormaliseTarget(c.input), c.expected);
    }
}

TEST(FirstAndLastCharacter, LookPastOuterBlanksAsDesigned) {
    struct Case {
        std::string text, first, last;
    };
    // The two functions differ on purpose: for "  abc  " the first character is the leading blank,
    // but the last is "c", past the trailing blanks. A text of blanks alone has neither.
    const std::vector<Case> cases = {
        {"", "", ""},          {" \t ", "", ""}, {"  abc  ", " ", "c"},
        {"\"x\"", "\"", "\""}, {"a", "a", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.text << "]");
        EXPECT_EQ(GetFirstCharacter(c.text), c.first);
        EXPECT_EQ(GetLastCharacter(c.text), c.last);
    }
}

TEST(GetFolderPart, WorksWithEitherSeparator) {
    // The folder keeps its closing separator, and a path without one has no folder. A blank right
    // after a separator is dropped, so "/opt/ My Tools/run" gives "/opt/My Tools/".
    const std::vector<TextCase> cases = {
        {"app.exe", ""},
        {"", ""},
        {"/usr/bin/", "/usr/bin/"},
        {"/usr/bin/gimp", "/usr/bin/"},
        {"/opt/ My Tools/run", "/opt/My Tools/"},
        {"/" + std::string(300, 'd') + "/f", "/" + std::string(300, 'd') + "/"},
    };
    // The cases are written with '/' and both input and expectation are rewritten for '\\', so one
    // table covers both separators.
    for (const char separator : {'/', '\\'}) {
        for (const auto& c : cases) {
            std::string path = c.input, folder = c.expected;
            std::replace(path.begin(), path.end(), '/', separator);
            std::replace(folder.begin(), folder.end(), '/', separator);
            SCOPED_TRACE(path);
            EXPECT_EQ(GetFolderPart(path, separator), folder);
        }
    }
    EXPECT_EQ(GetFolderPart(R"(C:\a\b.exe)", '/'), "") << "the other separator is no separator";
}

TEST(CheckButtonForSave, ReportsOnlyTheFirstFailingCheck) {
    struct Case {
        std::string category, name, target;
        SaveWarning expected;
        std::string_view text;
    };
    // The checks run in the order category, name, target, commas. "My,Calc" with no target
    // therefore reports the target, and the comma shows only once a target is there. Blanks alone
    // count as missing for name and target, while " Calc " passes.
    const std::vector<Case> cases = {
        {"", "", "", SaveWarning::NoCategory, "No category selected"},
        {"", "Calc", "calc.exe", SaveWarning::NoCategory, "No category selected"},
        {"Tools", "  ", "", SaveWarning::NoButtonName, "No button name entered"},
        {"Tools", "Calc", "   ", SaveWarning::NoTarget, "No application to launch selected"},
        {"Tools", "Calc", "", SaveWarning::NoTarget, "No application to launch selected"},
        {"Tools", "My,Calc", "", SaveWarning::NoTarget, "No application to launch selected"},
        {"Tools", "My,Calc", "calc.exe", SaveWarning::Commas, "commas are not permitted"},
        {"Tools", "Calc", "calc.exe [a,b]", SaveWarning::Commas, "commas are not permitted"},
        {"Tools", " Calc ", "calc.exe", SaveWarning::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "|" << c.name << "|" << c.target);
        const SaveWarning warning = CheckButtonForSave(c.category, c.name, c.target);
        EXPECT_EQ(warning, c.expected);
        // The text is compared whole, so these strings must change together with the messages;
        // None has an empty text.
        EXPECT_EQ(SaveWarningText(warning), c.text);
    }
}

TEST(GetIconEnabled, NeedsNameTargetAndAProgram) {
    struct Case {
        std::string name, target;
        bool launchable, expected;
    };
    // Without the launchable flag, ".exe" in any letter case anywhere in the target is enough,
    // even in a folder name or before further letters. The flag stands in for ".exe", but never
    // for a missing name or target. Blanks are not trimmed here: a name of " " counts as a name.
    const std::vector<Case> cases = {
        {"Calc", "calc.exe", false, true},
        {"Calc", "C:\\Tools.EXE\\readme.txt", false, true},
        {"Calc", "setup.exeX", false, true},
        {"Calc", "calc.ex", false, false},
        {"Calc", "/usr/bin/gimp", false, false},
        {"Calc", "/usr/bin/gimp", true, true},
        {"", "calc.exe", true, false},
        {"Calc", "", true, false},
        {" ", " .exe", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << "|" << c.target << "|" << c.launchable);
        EXPECT_EQ(GetIconEnabled(c.name, c.target, c.launchable), c.expected);
    }
}

TEST(ProgramPartOfTarget, SplitsOffBracketedParameters) {
    // Brackets follow the same pattern as in launch targets: both kinds must be present for a
    // split, so "tool [x" stays whole, while "tool ]x[" ends before the '['. Outer blanks are
    // trimmed from the program.
    const std::vector<TextCase> cases = {
        {"/usr/bin/gimp", "/usr/bin/gimp"},
        {" /usr/bin/gimp [a.png] ", "/usr/bin/gimp"},
        {"tool [x", "tool [x"},
        {"tool ]x[", "tool ]x"},
        {"[x]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(ProgramPartOfTarget(c.input), c.expected);
    }
}

TEST(WithJpgExtension, AddsTheExtensionOnlyWhenMissing) {
    // Only the very end of the name counts, in any letter case: ".old" is kept and extended, and a
    // ".jpg" in the middle does not stop another from being added.
    const std::vector<TextCase> cases = {
        {"/p/Calc", "/p/Calc.jpg"},           {"/p/Calc.jpg", "/p/Calc.jpg"},
        {"/p/Calc.JPG", "/p/Calc.JPG"},       {"/p/Mail.old", "/p/Mail.old.jpg"},
        {"/p/x.jpg.png", "/p/x.jpg.png.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(WithJpgExtension(c.input), c.expected);
    }
}

// Runs a test inside a folder and goes back to where it was.
class WorkingFolder {
public:
    // The old folder is stored in the initialiser, before the body changes it. The working folder
    // belongs to the whole process, so other threads would see the change too.
    explicit WorkingFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    // Running in the destructor, the return also happens when a failed ASSERT leaves the test
    // early.
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    // A copy would switch the folder back a second time when it is destroyed.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// Sorts a copy by byte value, so capitals come before small letters: "NOTEPAD.old.jpg" precedes
// "notepad.jpg". Expected lists have to be written in that order.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// True when the folder's file system takes names that differ only in letter case as one.
bool IgnoresLetterCase(const std::filesystem::path& folder) {
    // Finding the small-letter file under its capital name shows that case is ignored. The probe
    // is removed again so that it does not stay among the files under test.
    test::WriteBytes(folder / "case-probe", "x");
    const bool same = std::filesystem::exists(folder / "CASE-PROBE");
    std::filesystem::remove(folder / "case-probe");
    return same;
}

TEST(ButtonPictures, FoundByTheLaunchersPictureNameRule) {
    test::TempFolder temp;
    for (const char* file :
         {"notepad.jpg", "NOTEPAD.old.jpg", ".Notepad.jpg", " Calc .jpg", "Mail.old.jpg"})
        test::WriteBytes(temp.path() / file, "x");
    // These two would be notepad.jpg itself where letter case is ignored.
    if (!IgnoresLetterCase(temp.path())) {
        // Neither of these two appears in an expected list: an extension in capitals does not
        // match, nor does a folder, even with a fitting name.
        test::WriteBytes(temp.path() / "Notepad.JPG", "x");
        std::filesystem::create_directory(temp.path() / "Notepad.jpg");
    }
    // File names are appended to this string directly, so it has to end in a separator.
    const std::string folder = temp.root();

    struct Case {
        std::string name;
        std::vector<std::string> files;
    };
    // The part of the file name before the first dot is trimmed and compared with the trimmed
    // button name, ignoring case. "Mail.old.jpg" thus belongs to "Mail" and not to "Mail.old".
    // ".Notepad.jpg" has nothing before its dot, and even an empty button name does not find it.
    const std::vector<Case> cases = {
        {"Notepad", {"NOTEPAD.old.jpg", "notepad.jpg"}},
        {" notePAD ", {"NOTEPAD.old.jpg", "notepad.jpg"}},
        {"Calc", {" Calc .jpg"}},
        {"Mail", {"Mail.old.jpg"}},
        {"Mail.old", {}},
        {"Paint", {}},
        {"  ", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.name << "]");
        std::vector<std::string> expected;
        // The folder is put in front without sorting again, so each case's own order is what gets
        // compared.
        for (const auto& file : c.files)
            expected.push_back(folder + file);
        EXPECT_EQ(Sorted(PictureFilesOfButton(folder, c.name)), expected);
    }
}

TEST(ButtonPictures, SaveReplacesTheFileOfTheSameNameInAnyLetterCase) {
    test::TempFolder temp;
    test::WriteBytes(temp.path() / "notepad.jpg", "x");
    test::WriteBytes(temp.path() / "Calc.old.jpg", "x");
    const std::string folder = temp.root();
    // The existing file's spelling wins over the button's, so saving overwrites notepad.jpg
    // instead of leaving two pictures for one button.
    EXPECT_EQ(PictureFileToSave(folder, "Notepad"), folder + "notepad.jpg");
    // Calc.old.jpg would be found as a picture of "Calc", but it is not the file to save to: only
    // a file named Calc.jpg, in some letter case, would be reused.
    EXPECT_EQ(PictureFileToSave(folder, "Calc"), folder + "Calc.jpg");
    // With no file to reuse, the name is taken as typed, outer blanks included.
    EXPECT_EQ(PictureFileToSave(folder, " Paint "), folder + " Paint .jpg");
}

TEST(ButtonPictures, WithoutAPicturesFolderTheWorkingFolderServes) {
    test::TempFolder temp;
    test::WriteBytes(temp.path() / "notepad.jpg", "x");
    // Declared after temp and so destroyed before it: the process has left the folder by the time
    // temp is cleaned up.
    WorkingFolder inside(temp.path());
    // An empty folder gives bare file names with no separator in front, which resolve against the
    // working folder.
    EXPECT_EQ(PictureFilesOfButton("", "Notepad"), std::vector<std::string>{"notepad.jpg"});
    EXPECT_EQ(PictureFileToSave("", "Notepad"), "notepad.jpg");
    EXPECT_EQ(PictureFileToSave("", "Calc"), "Calc.jpg");
}

// Red rises with the column, green with the row, blue is flat: each channel on its own.
Bitmap Gradient32() {
    Bitmap source(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* pixel = source.Pixel(x, y);
            // The largest value is 8 * 31 = 248, which fits a byte; a column 32 would reach 256
            // and wrap to 0.
            pixel[0] = static_cast<std::uint8_t>(8 * x);
            pixel[1] = static_cast<std::uint8_t>(8 * y);
            pixel[2] = 200;
        }
    return source;
}

TEST(ResampleBitmap, ShrinksAnIconToThePictureSize) {
    Bitmap bitmap = Gradient32();
    ResampleBitmap(bitmap, 25, 25);
    // These are ASSERTs because the Pixel calls below rely on the new size.
    ASSERT_EQ(bitmap.width, 25);
    ASSERT_EQ(bitmap.height, 25);
    ASSERT_EQ(bitmap.rgb.size(), 25u * 25u * 3u);
    // Position p samples source p * 31 / 25: column 1 is 0.76 * 8 + 0.24 * 16 = 9.92.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 10}, {7, 69}, {24, 238}};
    // The last position, 24, samples 29.76, so its value is 238.08, rounded to 238; the source's
    // final 248 is not reached.
    for (const auto& [at, value] : expected) {
        // Moving along the other axis must not change the value, which would show up rows and
        // columns being mixed.
        for (const int other : {0, 12, 24}) {
            SCOPED_TRACE(testing::Message() << "position " << at << ", across " << other);
            EXPECT_EQ(bitmap.Pixel(at, other)[0], value) << "red by column";
            EXPECT_EQ(bitmap.Pixel(other, at)[1], value) << "green by row";
            EXPECT_EQ(bitmap.Pixel(at, other)[2], 200) << "flat blue";
        }
    }
}

TEST(ResampleBitmap, RoundsHalvesToEven) {
    // 3 columns to 4: position 1 samples 0.5 between 0 and 1, position 3 samples 1.5.
    Bitmap bitmap(3, 2);
    // Only red is set, as only red is checked.
    const std::uint8_t reds[] = {10, 11, 12};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            bitmap.Pixel(x, y)[0] = reds[x];
    ResampleBitmap(bitmap, 4, 2);
    // Both checks are needed: rounding halves up would give 11 here, and rounding them down would
    // give 11 at position 3. Only halves to even gives 10 and 12.
    EXPECT_EQ(bitmap.Pixel(1, 0)[0], 10) << "10.5 rounds to 10";
    EXPECT_EQ(bitmap.Pixel(3, 0)[0], 12) << "11.5 rounds to 12";
}

TEST(ResampleBitmap, SingleRowOrColumnRepeatsItInsteadOfReadingPastIt) {
    Bitmap bitmap(1, 1);
    bitmap.Pixel(0, 0)[0] = 50;
    bitmap.Pixel(0, 0)[1] = 60;
    bitmap.Pixel(0, 0)[2] = 70;
    // With one column and one row there is no next neighbour to blend with, so all six pixels must
    // repeat the single source pixel.
    ResampleBitmap(bitmap, 3, 2);
    ASSERT_EQ(bitmap.width, 3);
    ASSERT_EQ(bitmap.height, 2);
    // The three bytes are copied into ints so that a failure prints them as plain numbers instead
    // of characters.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(std::vector<int>(bitmap.Pixel(x, y), bitmap.Pixel(x, y) + 3),
                      (std::vector<int>{50, 60, 70}));
}

} // namespace
} // namespace tarvik::model
