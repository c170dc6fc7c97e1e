// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/replace_files_together.h"
#include "model/launcher/launcher_load.h"

#include "model/jpeg_files.h"

#include <gtest/gtest.h>

namespace tarvik::model {
namespace {

using test::AllNear;
using test::FolderNames;
using test::ReadBytes;
using test::SolidJpeg;
using test::TempFolder;
using test::WriteBytes;

// A data root with one user folder "ANNA" made from the given file texts.
class LoadTest : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the folder, the colour cycle and the
    // pictures path start fresh there. Within one test they carry over from load to load, which
    // several tests rely on.
    TempFolder root;
    AutoColourCycle colours;
    // Handed to the load, which sets it to the pictures folder when button icons are on. A load
    // with icons off, or one that fails for want of a data root, leaves it as it was.
    std::string imagesPath;

    // Gives the path without creating the folder, so a test that loads before calling WriteUser
    // gets the treatment of a new user.
    std::filesystem::path User() const { return root.path() / "ANNA"; }
    std::filesystem::path Images() const { return root.path() / "Button Images"; }

    // Creates the folder and all four files, so the load that follows sees a known user and writes
    // no defaults. Category settings left out give an empty file, not a missing one.
    void WriteUser(std::string_view settings, std::string_view categories, std::string_view data,
                   std::string_view categorySettings = "") {
        std::filesystem::create_directories(User());
        WriteBytes(User() / "UserSettings.ini", settings);
        WriteBytes(User() / "UserCategories.txt", categories);
        WriteBytes(User() / "UserData.txt", data);
        WriteBytes(User() / "CategorySettings.ini", categorySettings);
    }

    // May be called again with the same file name to replace a picture between two loads.
    void AddPicture(const std::string& file, std::string_view bytes) {
        std::filesystem::create_directories(Images());
        WriteBytes(Images() / file, bytes);
    }

    // The first button of the first category, loaded through this cache (and the files
    // read ahead, when given).
    LoadedButton FirstButton(PictureCache& cache, UserFilesAhead* filesAhead = nullptr) {
        LoadResult result =
            LoadLauncher(root.root(), "ANNA", colours, imagesPath, cache, {}, filesAhead);
        // ASSERT_TRUE would not compile here, as it returns without a value. After a failed load
        // the at(0) below throws on an empty list, and GoogleTest reports that as a failure too.
        EXPECT_TRUE(result.ok) << result.error;
        return result.data.categories.at(0).buttons.at(0);
    }

    // What a start reads ahead for a user: the files, then the pictures they need.
    PicturesAhead PicturesAheadOf(std::string_view user) {
        // A user without a folder yields a null pointer, which becomes an empty PicturesAhead
        // here.
        const std::shared_ptr<UserFilesRead> files = ReadUserFilesAhead(root.root(), user);
        return files ? PictureFilesToLoad(root.root(), user, *files) : PicturesAhead{};
    }

    LauncherData Load() {
        LoadResult result = LoadLauncher(root.root(), "ANNA", colours, imagesPath);
        EXPECT_TRUE(result.ok) << result.error;
        // The move has to be spelled out: data is a member of the local result, and returning a
        // member would copy it.
        return std::move(result.data);
    }
};

// Pictures are looked for just when this setting is on, so tests about icons and pictures start
// from it. The other settings are missing from the file.
constexpr std::string_view IconsOn = "[User Settings]\r\nButton Icons=YES\r\n";

std::vector<std::string> Captions(const LoadedCategory& category) {
    std::vector<std::string> captions;
    for (const auto& button : category.buttons)
        captions.push_back(button.caption);
    return captions;
}

TEST_F(LoadTest, NewUserGetsTheDefaultFilesAndOneExpandedCategory) {
    // The data root is empty, so this load writes the default files and then shows their contents.
    // The checks first compare the bytes on disk, then the data loaded from them.
    const LauncherData data = Load();
    EXPECT_TRUE(data.newUser);
    EXPECT_EQ(ReadBytes(User() / "UserCategories.txt"), "Software\r\n");
    EXPECT_EQ(ReadBytes(User() / "CategorySettings.ini"),
              "[Software]\r\nColour=\r\nDefault Expanded=YES\r\n");
    // The spelling is fixed to the byte: some keys have a space before the equals sign and others
    // have none.
    EXPECT_EQ(ReadBytes(User() / "UserSettings.ini"),
              "[User Settings]\r\nUsers Name = \r\nTarvik always stays on top =NO\r\n"
              "Auto minimise After App Launch =NO\r\nButton Colour=clWhite\r\n"
              "Button Hover Colour=clCream\r\nButton Height=40\r\nButton Width=180\r\n"
              "Panel Gradients=YES\r\nPanel Label on side=YES\r\nButton Icons=YES\r\n");
    // No editor lookup is given to this load, so the record keeps the plain notepad.exe target.
    EXPECT_EQ(ReadBytes(User() / "UserData.txt"), "Software,Notepad,notepad.exe,0\r\n");
    // The whole listing is compared, so a stray file left behind by the writing would fail the
    // test.
    EXPECT_EQ(FolderNames(User()),
              (std::vector<std::string>{"CategorySettings.ini", "UserCategories.txt",
                                        "UserData.txt", "UserSettings.ini"}));

    ASSERT_EQ(data.categories.size(), 1u);
    const LoadedCategory& software = data.categories[0];
    EXPECT_EQ(software.caption, " Software");
    EXPECT_FALSE(software.collapsed);
    // The default "Colour=" is empty, so the category takes the next colour of the cycle, and a
    // fresh cycle begins at entry 2.
    EXPECT_EQ(software.colour, AutoColourCycle::Entry(2));
    ASSERT_EQ(software.buttons.size(), 1u);
    EXPECT_EQ(software.buttons[0].caption, " Notepad");
    EXPECT_EQ(software.buttons[0].imageIndex, 0);
    EXPECT_EQ(data.panel.regularButtonColour, clWhite);
    EXPECT_EQ(data.panel.hotButtonColour, clCream);
    EXPECT_TRUE(data.panel.gradientFill);
    EXPECT_TRUE(data.panel.verticalCategoryCaptions);
    EXPECT_FALSE(data.settings.StaysOnTop);
    // The default user name is empty. With a name the hint goes on after a bar, as in "Tarvik |
    // Anna".
    EXPECT_EQ(data.trayHint, "Tarvik");
    EXPECT_EQ(data.CategoryCount, 1);
    EXPECT_EQ(data.MaxButtonsPerCategory, 1);
    // The list opens with one empty entry for each built-in image, so the names of pictures start
    // at index BuiltInImageCount. A new user has no pictures and gets those empty entries alone.
    EXPECT_EQ(data.model.userImagesList, Lines(BuiltInImageCount));
    // Appending an empty part to a path adds the trailing separator that the load puts there too.
    EXPECT_EQ(imagesPath, (Images() / "").string());
    EXPECT_TRUE(std::filesystem::is_directory(Images()));
}

// The Notepad record opens the desktop's text editor when the target fits a record, and is
// left out when nothing could launch; the other files stay as they are; the editor is
// looked up only for a new user.
TEST_F(LoadTest, NewUsersNotepadOpensTheDesktopsTextEditor) {
    // The first two targets go into the record as they are, spaces, quotes and brackets included.
    // The rest leave UserData.txt empty: no editor at all, a comma, which separates the fields of
    // a record, a line break, which ends a record, and a target of 256 characters, a slash and 255
    // letters.
    const struct {
        std::string editor;
        std::string record;
    } cases[] = {
        {"/usr/bin/editor", "Software,Notepad,/usr/bin/editor,0\r\n"},
        {"/opt/My Editor/run [--new \"a b\"]",
         "Software,Notepad,/opt/My Editor/run [--new \"a b\"],0\r\n"},
        {"", ""},
        {"/usr/bin/edit,or", ""},
        {"/usr/bin/editor [x\r\ny]", ""},
        {"/" + std::string(255, 'e'), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        // Without this the folder from the previous case would make ANNA a known user, and the
        // editor would not be asked for.
        std::filesystem::remove_all(User());
        PictureCache cache;
        int asked = 0;
        const auto editor = [&] {
            ++asked;
            return c.editor;
        };
        LoadResult result = LoadLauncher(root.root(), "ANNA", colours, imagesPath, cache, editor);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(ReadBytes(User() / "UserData.txt"), c.record);
        EXPECT_EQ(ReadBytes(User() / "UserCategories.txt"), "Software\r\n");
        EXPECT_EQ(ReadBytes(User() / "CategorySettings.ini"),
                  "[Software]\r\nColour=\r\nDefault Expanded=YES\r\n");
        // The folder exists by now, even where its UserData.txt is empty, so the count must stay
        // at 1.
        LoadLauncher(root.root(), "ANNA", colours, imagesPath, cache, editor);
        EXPECT_EQ(asked, 1) << "a known user's load looks up no editor";
    }
}

TEST_F(LoadTest, DataRootWithoutSeparatorStillPointsIntoIt) {
    // Were the two strings simply joined, the user folder would land beside the data root, with
    // ANNA glued to the end of the root's name.
    LoadResult result = LoadLauncher(root.path().string(), "ANNA", colours, imagesPath);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.data.paths.userDataFile, (User() / "UserData.txt").string());
    EXPECT_TRUE(std::filesystem::exists(User() / "UserData.txt"));
}

TEST_F(LoadTest, MissingDataRootIsReportedAndNothingIsCreated) {
    const auto missing = root.path() / "unmounted share";
    LoadResult result = LoadLauncher((missing / "").string(), "ANNA", colours, imagesPath);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Unable to get user data");
    // A user folder is created when missing, but a data root is not: a share that is away for the
    // moment must not be replaced by a new, empty folder.
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(imagesPath, "");
}

TEST_F(LoadTest, ExistingFolderWithoutDataFilesReadsThemAsEmptyAndWritesNothing) {
    // The folder alone makes a known user. Three of the four files are missing, and they must be
    // read as empty instead of being filled with the defaults.
    std::filesystem::create_directories(User());
    WriteBytes(User() / "UserSettings.ini", "[User Settings]\r\nUsers Name=Anna\r\n");
    const LauncherData data = Load();
    EXPECT_FALSE(data.newUser);
    EXPECT_TRUE(data.categories.empty());
    EXPECT_EQ(data.CategoryCount, 0);
    EXPECT_EQ(data.trayHint, "Tarvik | Anna");
    EXPECT_EQ(FolderNames(User()), std::vector<std::string>{"UserSettings.ini"});

    // Records now exist but the categories file is still missing. The record reaches the model,
    // yet nothing is shown, since categories come from their own file and not from the names in
    // the records.
    WriteBytes(User() / "UserData.txt", "Tools,Calc,calc.exe,1\r\n");
    const LauncherData noCategories = Load();
    EXPECT_EQ(noCategories.model.ButList, Lines{"Calc"});
    EXPECT_TRUE(noCategories.categories.empty());
    EXPECT_EQ(FolderNames(User()), (std::vector<std::string>{"UserData.txt", "UserSettings.ini"}));
}

TEST_F(LoadTest, BadValuesReadAsEmptyAndTheLoadCompletes) {
    WriteUser(
        "[User Settings]\r\nButton Height=forty\r\nButton Width=12.5\r\n"
        "Button Colour=pale blue\r\nButton Hover Colour=$00D9FFFF\r\nButton Icons=YES\r\n",
        "Tools\r\nGames\r\n",
        "Tools,Calc,calc.exe,three\r\nTools,Paint,paint.exe,$2\r\nGames,Chess,chess.exe,1\r\n",
        "[Tools]\r\nColour=no colour\r\nDefault Expanded=YES\r\n[Games]\r\nColour=clRed\r\n");
    const LauncherData data = Load();
    // "forty" and "12.5" are no whole numbers, so height and width fall back to 40 and 180. An
    // unreadable colour has no such default and stays unset.
    EXPECT_EQ(data.panel.buttonHeight, 40);
    EXPECT_EQ(data.panel.buttonWidth, 180);
    EXPECT_EQ(data.panel.regularButtonColour, std::nullopt);
    EXPECT_EQ(data.panel.hotButtonColour, 0x00D9FFFFu);
    ASSERT_EQ(data.categories.size(), 2u);
    // "no colour" cannot be read, so Tools takes an automatic colour as if the value were empty.
    // Games has a readable one, clRed, which is 0x000000FF: red sits in the lowest byte.
    EXPECT_EQ(data.categories[0].colour, AutoColourCycle::Entry(2));
    EXPECT_EQ(data.categories[1].colour, 0x000000FFu);
    EXPECT_FALSE(data.categories[0].collapsed);
    // Games has no "Default Expanded" value, and a category without one starts collapsed.
    EXPECT_TRUE(data.categories[1].collapsed);
    ASSERT_EQ(data.categories[0].buttons.size(), 2u);
    // "three" gives -1, no icon, while "$2" is read as a hexadecimal number and selects icon 2.
    // The bad value does not disturb the records after it.
    EXPECT_EQ(data.categories[0].buttons[0].imageIndex, -1);
    EXPECT_EQ(data.categories[0].buttons[1].imageIndex, 2);
    EXPECT_EQ(data.categories[1].buttons[0].imageIndex, 1);
}

TEST_F(LoadTest, SettingsAreApplied) {
    // The section name is in lower case and the user name has spaces around it; both must still be
    // read. The answers "yes" and "no" count in either case.
    WriteUser("[user settings]\r\nUsers Name = Anna Berg \r\nTarvik always stays on top =yes\r\n"
              "Auto minimise After App Launch =YES\r\nButton Colour=clNavy\r\n"
              "Button Height=55\r\nButton Width=$C8\r\nPanel Gradients=NO\r\n"
              "Panel Label on side=\r\nButton Icons=no\r\n",
              "Tools\r\n", "Tools,Calc,calc.exe,1\r\n");
    // A marker that shows whether the load touches the path. With button icons off it must not.
    imagesPath = "kept from an earlier load";
    const LauncherData data = Load();
    EXPECT_EQ(data.settings.UsersName, "Anna Berg");
    EXPECT_EQ(data.trayHint, "Tarvik | Anna Berg");
    EXPECT_TRUE(data.settings.StaysOnTop);
    EXPECT_TRUE(data.settings.AutoMinimise);
    EXPECT_FALSE(data.settings.ButtonIcons);
    EXPECT_EQ(data.panel.regularButtonColour, clNavy);
    // The file has no hover colour, and a missing colour stays unset, as an unreadable one does.
    EXPECT_EQ(data.panel.hotButtonColour, std::nullopt);
    EXPECT_EQ(data.panel.buttonHeight, 55);
    // The dollar sign marks a hexadecimal number: $C8 is 12 * 16 + 8 = 200.
    EXPECT_EQ(data.panel.buttonWidth, 200);
    EXPECT_FALSE(data.panel.gradientFill);
    // An empty value counts as no.
    EXPECT_FALSE(data.panel.verticalCategoryCaptions);
    ASSERT_EQ(data.categories.size(), 1u);
    // With button icons off the caption has no leading space; with them on the same button would
    // read " Calc".
    EXPECT_EQ(Captions(data.categories[0]), Lines{"Calc"});
    EXPECT_EQ(data.categories[0].buttons[0].imageIndex, -1);
    // With icons off the list lacks even the empty entries of the built-in images.
    EXPECT_TRUE(data.model.userImagesList.empty());
    EXPECT_EQ(imagesPath, "kept from an earlier load");
    EXPECT_FALSE(std::filesystem::exists(Images()));
}

TEST_F(LoadTest, RecordsMatchCategoriesExactly) {
    WriteUser(IconsOn, "Tools\r\ntools\r\n Tools\r\nEmpty\r\nTools\r\n",
              "Tools,Calc,calc.exe,1\r\nTOOLS,Big,big.exe,1\r\nHidden,Ghost,ghost.exe,1\r\n"
              "\r\n Tools ,Paint,paint.exe\r\n");
    const LauncherData data = Load();
    // Fields are trimmed, so " Tools " becomes "Tools". The blank line keeps its place as an empty
    // record, which holds all the lists in step by position.
    EXPECT_EQ(data.model.CatList, (Lines{"Tools", "TOOLS", "Hidden", "", "Tools"}));
    EXPECT_EQ(data.model.AppList, (Lines{"calc.exe", "big.exe", "ghost.exe", "", "paint.exe"}));
    // Both the blank record and the one that ends after its target get the index "0".
    EXPECT_EQ(data.model.ImageIndexList, (Lines{"1", "1", "1", "0", "0"}));
    ASSERT_EQ(data.categories.size(), 5u);
    // Category names are compared by exact bytes and are not trimmed: "tools" and " Tools" find no
    // record, though "Tools" finds two. A name listed twice shows the same buttons twice, and a
    // record whose category is not listed is shown nowhere.
    const std::vector<Lines> expected{{" Calc", " Paint"}, {}, {}, {}, {" Calc", " Paint"}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(Captions(data.categories[i]), expected[i]) << data.categories[i].caption;
    EXPECT_EQ(data.categories[2].caption, "  Tools");
    EXPECT_EQ(data.CategoryCount, 5);
    EXPECT_EQ(data.MaxButtonsPerCategory, 2);
    // Paint is the second button of its category but the fifth line of the file. The button keeps
    // the position in the file, counted from 0 with the blank line included.
    EXPECT_EQ(data.categories[0].buttons[1].record, 4u);
}

TEST_F(LoadTest, NoRecordsMeansNoCategories) {
    WriteUser(IconsOn, "Tools\r\nGames\r\n", "");
    const LauncherData data = Load();
    EXPECT_TRUE(data.categories.empty());
    EXPECT_EQ(data.CategoryCount, 0);
    EXPECT_EQ(data.MaxButtonsPerCategory, 0);
    // The names are still read into the model, although without records none of them is shown.
    EXPECT_EQ(data.model.Categories, (Lines{"Tools", "Games"}));
    EXPECT_EQ(colours.NextEntry(), 2); // no category took a colour
}

TEST_F(LoadTest, DefaultIconIndexNeedsAnEntryOfTheImageList) {
    WriteUser(IconsOn, "T\r\n",
              "T,A,a.exe,0\r\nT,B,b.exe,9\r\nT,C,c.exe,10\r\nT,D,d.exe,-1\r\nT,E,e.exe,\r\n"
              "T,F,f.exe\r\nT,G,g.exe, 4 \r\n");
    const LauncherData data = Load();
    std::vector<int> indexes;
    for (const auto& button : data.categories.at(0).buttons)
        indexes.push_back(button.imageIndex);
    // The built-in images take indexes 0 to 9, so with no pictures 10 selects nothing. An empty
    // last field gives -1, but a missing one counts as 0, and " 4 " is trimmed to 4.
    EXPECT_EQ(indexes, (std::vector<int>{0, 9, -1, -1, -1, 0, 4}));
}

TEST_F(LoadTest, PicturesTakeOneEntryEachAndBadOnesAreSkipped) {
    // The index in each record is the icon a button falls back to. Its number tells below whether
    // a button found its picture: pictures start at 10, and these are all smaller.
    WriteUser(IconsOn, "T\r\n",
              "T,Notepad,notepad.exe,3\r\nT,Broken,b.exe,2\r\nT,Big,big.exe,1\r\n"
              "T,Small,s.exe,1\r\nT,Hidden,h.exe,5\r\nT,,empty.exe,6\r\n");
    AddPicture("notepad.jpg", SolidJpeg(25, 25, 255, 0, 0));
    AddPicture("Broken.jpg", "this is no picture");
    AddPicture("big.jpg", SolidJpeg(256, 256, 0, 0, 255));
    AddPicture("small.jpg", SolidJpeg(9, 9, 0, 255, 0));
    AddPicture(".Hidden.jpg", SolidJpeg(25, 25, 0, 0, 0));
    AddPicture("Notes.JPG", SolidJpeg(25, 25, 0, 0, 0));
    const LauncherData data = Load();

    // Notepad, big and small remain. Button names match file names without regard to case, and a
    // file that goes with no button gets no entry.
    ASSERT_EQ(data.pictures.size(), 3u);
    ASSERT_EQ(data.model.userImagesList.size(), BuiltInImageCount + 3u);
    for (const SharedBitmap& picture : data.pictures) {
        ASSERT_TRUE(picture);
        // The sources measure 25, 256 and 9 pixels a side, so this covers both shrinking and
        // enlarging.
        EXPECT_EQ(picture->width, PictureSide);
        EXPECT_EQ(picture->height, PictureSide);
    }
    // The built-in images have no entry in pictures, so their count comes off the index: image 10
    // is pictures[0].
    auto pictureOf = [&](const LoadedButton& button) -> const Bitmap& {
        return *data.pictures.at(static_cast<std::size_t>(button.imageIndex - BuiltInImageCount));
    };
    const auto& buttons = data.categories.at(0).buttons;
    EXPECT_TRUE(AllNear(pictureOf(buttons[0]), 255, 0, 0));
    EXPECT_EQ(buttons[1].imageIndex, 2); // undecodable: its default icon
    EXPECT_TRUE(AllNear(pictureOf(buttons[2]), 0, 0, 255));
    EXPECT_TRUE(AllNear(pictureOf(buttons[3]), 0, 255, 0));
    EXPECT_EQ(buttons[4].imageIndex, 5);
    EXPECT_EQ(buttons[5].imageIndex, 6); // an empty name takes no picture
    EXPECT_EQ(data.ImageCount(), 13);
}

// What a start decodes ahead of the load is what the load decodes.
TEST_F(LoadTest, PicturesToLoadAreThoseTheLoadDecodes) {
    struct Case {
        std::string name;
        std::string_view settings; // nothing: no user folder
        bool picturesFolder;
        std::size_t files;
    };
    const Case cases[] = {
        {"pictures on", IconsOn, true, 3}, // a, b and broken; not other
        {"pictures off", "[User Settings]\r\nButton Icons=NO\r\n", true, 0},
        {"no settings file", "", true, 0},
        {"no pictures folder", IconsOn, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pictures of the previous case would change the counts. The root itself is made again at
        // once, since a load from a missing data root fails.
        std::filesystem::remove_all(root.path());
        std::filesystem::create_directories(root.path());
        WriteUser(c.settings, "T\r\n", "T,a,a.exe,0\r\nT,B,b.exe,0\r\nT,broken,x.exe,0\r\n");
        // WriteUser has written an empty settings file. Removing it leaves a known user without
        // settings, for whom button icons are off.
        if (c.settings.empty())
            std::filesystem::remove(User() / "UserSettings.ini");
        if (c.picturesFolder) {
            AddPicture("a.jpg", SolidJpeg(25, 25, 255, 0, 0));
            AddPicture("b.jpg", SolidJpeg(30, 30, 0, 255, 0));
            AddPicture("broken.jpg", "no picture");
            AddPicture("notes.txt", "not listed");
            AddPicture("other.jpg", SolidJpeg(25, 25, 0, 0, 255));
        }
        const PicturesAhead ahead = PicturesAheadOf("ANNA");
        EXPECT_EQ(ahead.files.size(), c.files);
        PictureCache cache;
        // The lambda holds its own copy of the list, so it depends on no local variable of this
        // loop.
        cache.Prefetch([ahead] { return ahead; });
        std::string path;
        LoadResult result = LoadLauncher(root.root(), "ANNA", colours, path, cache);
        ASSERT_TRUE(result.ok);
        EXPECT_EQ(result.data.pictures.size(), c.files ? 2u : 0u);
        // The broken file gives no picture but still takes an entry in the cache, hence 3 entries
        // for 2 pictures. A larger number would mean that the load decoded a file the list ahead
        // had missed.
        EXPECT_EQ(cache.size(), c.files);
    }
    // Reading ahead for an unknown user must not create the folder: the load would then take the
    // user for a known one and write no default files.
    EXPECT_EQ(ReadUserFilesAhead(root.root(), "NOBODY"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(root.path() / "NOBODY"));
}

// A start lists the folder ahead, moments before its load, which takes that listing; the
// loads after it list the folder again.
TEST_F(LoadTest, ListingMadeAheadServesOneLoad) {
    WriteUser(IconsOn, "T\r\n", "T,Mail,mail.exe,0\r\n");
    AddPicture("other.jpg", SolidJpeg(25, 25, 0, 0, 255));
    const PicturesAhead ahead = PicturesAheadOf("ANNA");
    EXPECT_TRUE(ahead.files.empty());
    // Added after the listing, so the listing ahead does not know it although it would match the
    // button.
    AddPicture("Mail.jpg", SolidJpeg(25, 25, 255, 0, 0));
    PictureCache cache;
    cache.Prefetch([ahead] { return ahead; });
    // The first load uses the old listing and shows the record's icon 0. The second lists the
    // folder again and finds Mail.jpg.
    EXPECT_EQ(FirstButton(cache).imageIndex, 0) << "as listed ahead";
    EXPECT_EQ(FirstButton(cache).imageIndex, BuiltInImageCount);
    EXPECT_EQ(cache.decodes(), 1u);
}

// A start reads the user's files ahead too, and its load takes them; but a save that was
// interrupted there is finished first and the load reads what it committed, and button files
// that a save replaced since are read again.
TEST_F(LoadTest, FilesReadAheadServeOneLoadUnlessASaveIsToBeFinished) {
    const std::string temporary = ".UserData.txt.0a1b2c3d.tmp";
    enum Since { Nothing, Replaced, Interrupted };
    for (const Since since : {Nothing, Replaced, Interrupted}) {
        SCOPED_TRACE(since == Nothing    ? "nothing changed"
                     : since == Replaced ? "the records replaced"
                                         : "a committed save to finish");
        // Clears the temporary and replaced files of the previous round. WriteUser creates the
        // data root again along with the user folder.
        std::filesystem::remove_all(root.path());
        WriteUser(IconsOn, "T\r\n", "T,Mail,mail.exe,0\r\n");
        UserFilesAhead filesAhead;
        std::shared_ptr<UserFilesRead> files = ReadUserFilesAhead(root.root(), "ANNA");
        ASSERT_TRUE(files);
        // Changed in memory alone: the caption " Ahead" can come from no file, so seeing it proves
        // that the load took the files read ahead.
        files->model.ButList.at(0) = "Ahead"; // tells the files read ahead apart
        filesAhead.Reader()(std::move(files));
        // A committed save consists of the new contents in a temporary file and a commit file that
        // names it. UserData.txt still has the old record here, so a load that skipped finishing
        // the save would show Mail.
        if (since == Interrupted) {
            WriteBytes(User() / temporary, "T,Post,post.exe,0\r\n");
            WriteBytes(User() / std::string(SaveCommitFileName),
                       "Tarvik save\r\n" + temporary + "\r\n");
        } else if (since == Replaced) {
            WriteBytes(User() / "UserData.txt", "T,Post,post.exe,0\r\n");
        }
        const std::string now = since == Nothing ? " Mail" : " Post";
        PictureCache cache;
        // Whatever was read ahead is out of date in the other two rounds, so already the first
        // load must show the record from disk.
        EXPECT_EQ(FirstButton(cache, &filesAhead).caption, since == Nothing ? " Ahead" : now)
            << "the first";
        EXPECT_EQ(FirstButton(cache, &filesAhead).caption, now) << "taken once";
        EXPECT_EQ(ReadBytes(User() / "UserData.txt"),
                  since == Nothing ? "T,Mail,mail.exe,0\r\n" : "T,Post,post.exe,0\r\n");
        // The commit file has to go once the save is finished, or a later load would find a save
        // to finish again.
        EXPECT_FALSE(std::filesystem::exists(User() / std::string(SaveCommitFileName)));
    }
}

TEST_F(LoadTest, FirstListedPictureOfANameWins) {
    WriteUser(IconsOn, "T\r\n", "T,Mail,mail.exe,0\r\n");
    AddPicture("Mail.jpg", SolidJpeg(25, 25, 255, 0, 0));
    AddPicture("MAIL.old.jpg", SolidJpeg(25, 25, 0, 0, 255));
    const LauncherData data = Load();
    // Both files stand for the name MAIL, and which is listed first depends on the file system.
    // The test therefore asks the listing and expects that file's colour.
    const bool redFirst = ListPictureFiles((Images() / "").string()).front() == "Mail.jpg";
    ASSERT_EQ(data.model.userImagesList.size(), BuiltInImageCount + 1u);
    const int index = data.categories.at(0).buttons.at(0).imageIndex;
    EXPECT_EQ(index, BuiltInImageCount);
    EXPECT_TRUE(redFirst ? AllNear(*data.pictures[0], 255, 0, 0)
                         : AllNear(*data.pictures[0], 0, 0, 255));
}

// The pictures folder is shared: a load decodes the pictures of this user's buttons and
// no other, and a reload decodes only what changed.
TEST_F(LoadTest, OtherUsersPicturesAreNotDecoded) {
    WriteUser(IconsOn, "Web\r\n", "Web,Mail,mail.exe,0\r\nWeb,news,news.exe,1\r\n");
    std::filesystem::create_directories(root.path() / "BOB");
    // These match no button of ANNA, so decoding any of them would show in the counts below.
    for (int i = 0; i < 40; ++i)
        AddPicture("Other" + std::to_string(i) + ".jpg", SolidJpeg(25, 25, 0, 0, 255));
    AddPicture("Mail.jpg", SolidJpeg(25, 25, 255, 0, 0));
    AddPicture("NEWS.jpg", SolidJpeg(30, 30, 0, 255, 0));
    PictureCache cache;
    // All loads here share one cache, so its count of decodes runs on from load to load.
    const auto load = [&] {
        LoadResult result = LoadLauncher(root.root(), "ANNA", colours, imagesPath, cache);
        EXPECT_TRUE(result.ok);
        return std::move(result.data);
    };
    const auto shows = [](const LauncherData& data, int button, std::uint8_t r, std::uint8_t g) {
        const int index = data.categories.at(0).buttons.at(button).imageIndex;
        // The index is checked first: for a built-in icon the subtraction would go below zero and
        // turn into a huge position.
        return index >= BuiltInImageCount &&
               AllNear(*data.pictures.at(static_cast<std::size_t>(index - BuiltInImageCount)), r, g,
                       0);
    };
    EXPECT_EQ(PicturesAheadOf("ANNA").files.size(), 2u);

    const LauncherData first = load();
    EXPECT_EQ(cache.decodes(), 2u);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(first.model.userImagesList.size(), BuiltInImageCount + 2u);
    EXPECT_TRUE(shows(first, 0, 255, 0));
    EXPECT_TRUE(shows(first, 1, 0, 255));

    load();
    EXPECT_EQ(cache.decodes(), 2u) << "nothing changed";

    AddPicture("NEWS.jpg", SolidJpeg(40, 40, 255, 255, 0)); // another size: another stamp
    const LauncherData changed = load();
    EXPECT_EQ(cache.decodes(), 3u) << "the changed picture alone";
    EXPECT_TRUE(shows(changed, 0, 255, 0));
    EXPECT_TRUE(shows(changed, 1, 255, 255));
}

// A default-icon index of BuiltInImageCount or more selects the listed pictures by
// position, counting every file whose JPEG header reads. One whose data are broken keeps
// its position and shows nothing; by name it is skipped.
TEST_F(LoadTest, DefaultIconIndexSelectsListedPicturesByPosition) {
    struct File {
        std::string name;
        std::string bytes;
        int red; // -1: its position shows nothing; -2: takes no position
    };
    // In a JPEG file the bytes FF DA open the scan, which the image data follow. Cutting 16 bytes
    // after their start keeps the header readable and loses nearly all of the image.
    const std::string whole = SolidJpeg(25, 25, 200, 0, 0);
    const std::vector<File> files = {
        {"g0.jpg", SolidJpeg(25, 25, 40, 0, 0), 40},
        {"g1.jpg", SolidJpeg(25, 25, 90, 0, 0), 90},
        {"g2.jpg", SolidJpeg(60, 60, 140, 0, 0), 140},
        {"text.jpg", "no picture at all", -2},
        {"Cut.jpg", whole.substr(0, whole.find("\xFF\xDA") + 16), -1}, // cut after its header
        {"g3.jpg", SolidJpeg(25, 25, 240, 0, 0), 240},
    };
    for (const File& file : files)
        AddPicture(file.name, file.bytes);
    // In the order the file system lists them.
    std::vector<const File*> positions;
    // The listing is the outer loop, so positions follow the order of the file system and not that
    // of the table above. The text file is left out, as it takes no position.
    for (const std::string& listed : ListPictureFiles(Images().string()))
        for (const File& file : files)
            if (file.name == listed && file.red != -2)
                positions.push_back(&file);
    ASSERT_EQ(positions.size(), 5u);

    std::string records = "T,Cut,cut.exe,3\r\n";
    // Runs one past the end on purpose: with five positions the last record asks for index 15,
    // while the pictures end at 14.
    for (std::size_t k = 0; k <= positions.size(); ++k)
        records += "T,Index" + std::to_string(k) + ",x.exe," +
                   std::to_string(BuiltInImageCount + k) + "\r\n";
    WriteUser(IconsOn, "T\r\n", records);
    const LauncherData data = Load();
    const auto& buttons = data.categories.at(0).buttons;
    EXPECT_EQ(buttons[0].imageIndex, 3) << "a broken picture is skipped by name";
    ASSERT_EQ(data.model.userImagesList.size(), BuiltInImageCount + positions.size());
    for (std::size_t k = 0; k < positions.size(); ++k) {
        SCOPED_TRACE(positions[k]->name);
        EXPECT_EQ(data.model.userImagesList[BuiltInImageCount + k],
                  PictureName(positions[k]->name));
        // The button named Cut comes first, so position k belongs to button k + 1.
        const LoadedButton& button = buttons.at(k + 1);
        if (positions[k]->red < 0) {
            EXPECT_EQ(button.imageIndex, -1);
            continue;
        }
        ASSERT_EQ(button.imageIndex, BuiltInImageCount + static_cast<int>(k));
        EXPECT_TRUE(
            AllNear(*data.pictures.at(k), static_cast<std::uint8_t>(positions[k]->red), 0, 0));
    }
    EXPECT_EQ(buttons.back().imageIndex, -1) << "one beyond the last picture";
}

// Only as far as an index reaches are the positions kept, and only the selected picture
// is decoded.
TEST_F(LoadTest, PositionsAreReadOnlyAsFarAsAnIndexReaches) {
    for (int i = 0; i < 30; ++i)
        AddPicture("p" + std::to_string(i) + ".jpg", SolidJpeg(25, 25, 0, 0, 255));
    // Index 11 is the second listed picture, BuiltInImageCount + 1. The list must end there with
    // 12 entries, although the folder holds 30 files.
    WriteUser(IconsOn, "T\r\n", "T,A,a.exe,11\r\n");
    PictureCache cache;
    LoadResult result = LoadLauncher(root.root(), "ANNA", colours, imagesPath, cache);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.data.model.userImagesList.size(), BuiltInImageCount + 2u);
    EXPECT_EQ(result.data.categories.at(0).buttons.at(0).imageIndex, 11);
    // The first position has to exist for the second to keep its index, but its picture is never
    // decoded and stays null.
    EXPECT_EQ(result.data.pictures.at(0), nullptr) << "shown by no button";
    EXPECT_TRUE(AllNear(*result.data.pictures.at(1), 0, 0, 255));
    EXPECT_EQ(cache.decodes(), 1u);
}

TEST_F(LoadTest, EachLoadHoldsOnlyItsOwnPicturesAndMovesTheColourCycleOn) {
    WriteUser(IconsOn, "A\r\nB\r\n", "A,Calc,calc.exe,0\r\nB,Mail,mail.exe,0\r\n");
    AddPicture("calc.jpg", SolidJpeg(25, 25, 255, 0, 0));
    const LauncherData first = Load();
    EXPECT_EQ(first.categories[0].colour, AutoColourCycle::Entry(2));
    EXPECT_EQ(first.categories[1].colour, AutoColourCycle::Entry(3));

    // Index BuiltInImageCount meant calc in the first load and must mean mail in the second:
    // picture indexes are valid within one load only.
    std::filesystem::remove(Images() / "calc.jpg");
    AddPicture("mail.jpg", SolidJpeg(25, 25, 0, 255, 0));
    const LauncherData second = Load();
    EXPECT_EQ(second.pictures.size(), 1u);
    EXPECT_EQ(second.model.userImagesList.back(), "MAIL");
    EXPECT_EQ(second.categories[0].buttons[0].imageIndex, 0);
    EXPECT_EQ(second.categories[1].buttons[0].imageIndex, BuiltInImageCount);
    // The cycle belongs to the fixture and is not reset by a load, so the same two categories go
    // on with entries 4 and 5.
    EXPECT_EQ(second.categories[0].colour, AutoColourCycle::Entry(4));
    EXPECT_EQ(second.categories[1].colour, AutoColourCycle::Entry(5));
}

TEST_F(LoadTest, LongRecordsKeepTheirWholeTarget) {
    // The target is 11 + 300 + 2 + 100 + 1 = 414 characters long. A record already in the file is
    // read whole, even though a new user's record is left out for an editor of 256.
    const std::string target =
        "/opt/tools/" + std::string(300, 'x') + " [" + std::string(100, 'p') + "]";
    WriteUser(IconsOn, "T\r\n", "T,Long," + target + ",4\r\n");
    const LauncherData data = Load();
    EXPECT_EQ(data.model.AppList, Lines{target});
    EXPECT_EQ(data.categories.at(0).buttons.at(0).imageIndex, 4);
}

} // namespace
} // namespace tarvik::model
