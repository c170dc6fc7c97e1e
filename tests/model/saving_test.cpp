/*
 * Checks that the user's files stay whole when a save is cut short, meets another save or finds a
 * file it may not replace. Most tests build a user folder with known old contents, put leftovers,
 * a lock or a read-only mark in it, then run a load or a save and compare both the bytes and the
 * list of names in the folder. A save writes its new files under temporary names, records that it
 * is committed, and then renames them. A load uses that record to finish or undo what it finds.
 * The lock file in the folder keeps saves apart and tells a load whether fresh temporary files may
 * still be in use.
 */
#include "model/launcher_load.h"
#include "model/profile_file.h"
#include "model/replace_files_together.h"
#include "model/save_lock.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace tarvik::model {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::FolderNames;
using test::MakeOlder;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

using Names = std::vector<std::string>;

// A user folder with both files of the Manage Buttons save, as the data root's user "ANNA".
struct UserFolder {
    // Must stay the first member: the paths below are initialised from it in order of declaration.
    // Its destructor removes the whole tree.
    TempFolder root;
    fs::path folder = root.path() / "ANNA";
    fs::path categories = folder / "UserCategories.txt";
    fs::path data = folder / "UserData.txt";
    fs::path pictures = root.path() / "Button Images";

    UserFolder() {
        fs::create_directories(folder);
        fs::create_directories(pictures);
        WriteBytes(categories, "Old\r\n");
        WriteBytes(data, "Old,a,a.exe,0\r\n");
        WriteBytes(folder / "UserSettings.ini", "[User Settings]\r\nButton Icons=YES\r\n");
    }
    // Each call is a full load from disk, with its own colour cycle, so nothing carries over from
    // an earlier one.
    LoadResult load() const {
        AutoColourCycle colours;
        std::string picturesPath;
        return LoadLauncher(root.root(), "ANNA", colours, picturesPath);
    }
    // The order matters to the read-only test, where ReplaceResult::file is the index in this
    // list: 0 for the categories, 1 for the data.
    std::vector<FileToReplace> newFiles() const {
        return {{categories, {"New"}}, {data, {"New,b,b.exe,1"}}};
    }
};

// What a save that died left behind, as the next load finds it: the files it had written
// under temporary names, and its commit record when it got that far.
// What a save that died left behind, as the next load finds it: the files it had written
// under temporary names, those it had already renamed, and its commit record when it got
// that far.
TEST(InterruptedSave, NextLoadFinishesACommittedSaveAndUndoesAnUncommittedOne) {
    // Old leaves the target alone with no temporary file, Staged adds the new bytes under the
    // temporary name, and Renamed has them in the target with the temporary file gone.
    enum State { Old, Staged, Renamed };
    const std::string categoriesTemporary = ".UserCategories.txt.0a1b2c3d.tmp";
    const std::string dataTemporary = ".UserData.txt.00ff00ff.tmp";
    // The record is a heading line followed by the temporary names, one to a line. The target is
    // not written down, but it can be read from the name: ".UserData.txt.00ff00ff.tmp" belongs to
    // "UserData.txt".
    const std::string record =
        "Tarvik save\r\n" + categoriesTemporary + "\r\n" + dataTemporary + "\r\n";
    struct Case {
        const char* name;
        State categories;
        State data;
        std::string commit; // empty: no record
        bool expectNew;
    };
    // The record alone decides between new and old. After the first rename it still names a
    // temporary file that is gone, and the load must accept that and rename the other one. A
    // record naming a file that is not temporary, or using a path, is refused whole, even though
    // "../ANNA/" leads to a file that is really there.
    const Case cases[] = {
        {"killed while staging", Staged, Old, "", false},
        {"killed before the record", Staged, Staged, "", false},
        {"killed after the record", Staged, Staged, record, true},
        {"killed after the first rename", Renamed, Staged, record, true},
        {"killed before the record was removed", Renamed, Renamed, record, true},
        {"a record naming files that are not ours", Staged, Staged,
         "Tarvik save\r\nUserSettings.ini\r\n../ANNA/" + dataTemporary + "\r\n", false},
        {"a record that is not one", Staged, Staged, "garbage", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserFolder user;
        const auto prepare = [&](State state, const fs::path& target, const std::string& temporary,
                                 const std::string& bytes) {
            if (state == Staged)
                WriteBytes(user.folder / temporary, bytes);
            if (state == Renamed)
                WriteBytes(target, bytes);
        };
        prepare(c.categories, user.categories, categoriesTemporary, "New\r\n");
        prepare(c.data, user.data, dataTemporary, "New,b,b.exe,1\r\n");
        if (!c.commit.empty())
            WriteBytes(user.folder / std::string(SaveCommitFileName), c.commit);

        const LoadResult loaded = user.load();
        ASSERT_TRUE(loaded.ok);
        const Lines expected{c.expectNew ? "New" : "Old"};
        EXPECT_EQ(loaded.data.model.Categories, expected);
        // Both lists are compared, as the load fills each of them from the categories.
        EXPECT_EQ(loaded.data.model.CatList, expected);
        EXPECT_EQ(ReadBytes(user.folder / "UserSettings.ini"),
                  "[User Settings]\r\nButton Icons=YES\r\n");
        // Whichever way the save was settled, neither temporary files nor the record may remain,
        // or a later load would meet them again.
        EXPECT_EQ(FolderNames(user.folder),
                  (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
    }
}

TEST(InterruptedSave, NextSaveClearsTheLeftoversOfOneThatDied) {
    UserFolder user;
    // The names differ from any the new save would pick for itself, so they go only if the save
    // looks for leftovers.
    WriteBytes(user.folder / ".UserData.txt.12345678.tmp", "half a fi");
    WriteBytes(user.folder / ".UserData.txt.saving", "an earlier version's");
    ASSERT_TRUE(ReplaceFilesTogether(user.newFiles()));
    EXPECT_EQ(ReadBytes(user.categories), "New\r\n");
    EXPECT_EQ(ReadBytes(user.data), "New,b,b.exe,1\r\n");
    EXPECT_EQ(FolderNames(user.folder),
              (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
}

// Only this program's temporary files go, and in the pictures folder, which every user of
// the data root writes to, only those no save can still be writing.
TEST(Leftovers, LoadRemovesOnlyTemporaryFilesThatNoSaveIsWriting) {
    struct Case {
        const char* name;
        bool inPictures;
        std::chrono::seconds age;
        bool removed;
    };
    // A temporary name needs a leading dot, a file name the program writes and exactly eight
    // lower-case hex digits, so "0A1B2C3D" and the seven digits "0123456" are left alone. In the
    // user folder age does not matter, because no other save holds the lock. In the pictures
    // folder 50 minutes is too young and two hours is old enough.
    const Case cases[] = {
        {".UserData.txt.0a1b2c3d.tmp", false, 0s, true},
        {".UserCategories.txt.saving", false, 0s, true},
        {".CategorySettings.ini.ffffffff.tmp", false, 2h, true},
        {".tarvik-save.lock", false, 2h, true},
        {"notes.tmp", false, 2h, false},
        {".notes.tmp", false, 2h, false},
        {".UserData.txt.0A1B2C3D.tmp", false, 2h, false},
        {".Notepad.jpg.0a1b2c3d.tmp", true, 0s, false},
        {".Notepad.jpg.0a1b2c3d.tmp", true, 50min, false},
        {".Mail.jpg.01234567.tmp", true, 2h, true},
        {"Mail.jpg", true, 2h, false},
        {".Mail.jpg.0123456.tmp", true, 2h, false},
    };
    for (const Case& c : cases)
        for (const bool icons : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (icons ? ", pictures on" : ", pictures off"));
            UserFolder user;
            // Replaces the settings from the constructor, as the clearing must not depend on
            // whether pictures are shown.
            WriteBytes(user.folder / "UserSettings.ini",
                       icons ? "[User Settings]\r\nButton Icons=YES\r\n"
                             : "[User Settings]\r\nButton Icons=NO\r\n");
            const fs::path file = (c.inPictures ? user.pictures : user.folder) / c.name;
            WriteBytes(file, "x");
            MakeOlder(file, c.age);
            const LoadResult loaded = user.load();
            ASSERT_TRUE(loaded.ok);
            EXPECT_EQ(fs::exists(file), !c.removed);
            // A leftover is never taken for a picture.
            EXPECT_EQ(loaded.data.model.userImagesList.size(), icons ? BuiltInImageCount : 0);
        }
}

TEST(Leftovers, WhileAnotherSaveRunsOnlyOldLeftoversGo) {
    UserFolder user;
    const fs::path fresh = user.folder / ".UserData.txt.0a1b2c3d.tmp";
    const fs::path old = user.folder / ".UserData.txt.11111111.tmp";
    WriteBytes(fresh, "x");
    WriteBytes(old, "x");
    MakeOlder(old, 2h);
    // Held until the end of the test, so the load below cannot get the lock. It must still
    // succeed, and may judge temporary files by age only: the fresh one could belong to the
    // running save, the one of two hours ago could not.
    const SaveLock other(user.folder, 0ms);
    ASSERT_TRUE(other);
    ASSERT_TRUE(user.load().ok);
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_FALSE(fs::exists(old));
}

TEST(SaveLock, ASaveThatCannotGetTheLockSaysSoAndWritesNothing) {
    UserFolder user;
    {
        const SaveLock other(user.folder, 0ms);
        ASSERT_TRUE(other);
        const auto start = std::chrono::steady_clock::now();
        const ReplaceResult result = ReplaceFilesTogether(user.newFiles(), 300ms);
        // The save has to keep trying for the whole time it was given before it reports that the
        // folder is busy.
        EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.busy);
        EXPECT_EQ(result.error, SaveBusyMessage);
        EXPECT_EQ(ReadBytes(user.categories), "Old\r\n");
        EXPECT_EQ(ReadBytes(user.data), "Old,a,a.exe,0\r\n");
    }
    // The block has ended and released the lock, so the same save now goes through.
    EXPECT_TRUE(ReplaceFilesTogether(user.newFiles(), 300ms));
    EXPECT_EQ(ReadBytes(user.data), "New,b,b.exe,1\r\n");
    EXPECT_EQ(FolderNames(user.folder),
              (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
}

// A lock left by a save that never ended must not block the user's saves for ever.
TEST(SaveLock, ALockLeftBehindIsTakenOver) {
    TempFolder folder;
    const fs::path lock = folder.path() / std::string(SaveLockFileName);
    Lines holder;
    {
        // A real lock is taken to learn what its file holds: the machine's name, then the process
        // id. The file is read inside the block because releasing the lock removes it.
        const SaveLock probe(folder.path(), 0ms);
        holder = SplitLines(ReadBytes(lock));
    }
    ASSERT_EQ(holder.size(), 2u);
    const std::string thisHost = holder[0];
    const std::string me = holder[1];
    struct Case {
        const char* name;
        std::string holder;
        std::chrono::seconds age;
        bool taken;
    };
    // A process id means something only on its own machine, so there an ended process loses the
    // lock at once, while a lock from elsewhere has to grow old. After two minutes even a running
    // process loses it. An empty file may be a lock whose holder is not yet written, so it is
    // respected when new and taken over at five seconds.
    const Case cases[] = {
        {"this machine, a process that has ended", thisHost + "\r\n99999999\r\n", 0s, true},
        {"this machine, a running process", thisHost + "\r\n" + me + "\r\n", 0s, false},
        {"this machine, a running process, long ago", thisHost + "\r\n" + me + "\r\n", 2min, true},
        {"another machine", "elsewhere\r\n99999999\r\n", 0s, false},
        {"another machine, long ago", "elsewhere\r\n1\r\n", 2min, true},
        {"being made", "", 0s, false},
        {"left half made", "", 5s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(lock, c.holder);
        MakeOlder(lock, c.age);
        {
            const SaveLock taken(folder.path(), 100ms);
            EXPECT_EQ(static_cast<bool>(taken), c.taken);
            EXPECT_EQ(taken.result().busy, !c.taken);
        }
        // A lock that was taken over is removed when its new holder goes out of scope, while one
        // that was refused must still be there for its owner.
        EXPECT_EQ(fs::exists(lock), !c.taken);
        // Clears a refused lock for the next case, and does nothing when the file is already gone.
        fs::remove(lock);
    }
}

// Two saves of one folder at once (two machines, or a dialog beside the Manage Buttons
// window): each must be whole, and none may fail or lose the other's keys.
TEST(SaveLock, SavesAtTheSameTimeNeverMix) {
    UserFolder user;
    const fs::path settings = user.folder / "CategorySettings.ini";
    constexpr int Rounds = 20;
    std::atomic<int> failures = 0;
    auto saver = [&](const std::string& who) {
        for (int i = 0; i < Rounds; ++i) {
            // Both files of one save carry the same tag, such as "A7", so a mix of two saves shows
            // as "A7" in one file beside "B7" in the other.
            const std::string tag = who + std::to_string(i);
            if (!ReplaceFilesTogether({{user.categories, {tag}}, {user.data, {tag + ",b,b,0"}}}))
                ++failures;
            // Both threads change the same file, each in its own section. Setting one value
            // rewrites the file around it, so without the lock one thread could write back a copy
            // that lacks the other's latest round.
            if (!WriteProfileValue(settings, who, "Round", std::to_string(i)))
                ++failures;
        }
    };
    std::thread first(saver, "A");
    std::thread second(saver, "B");
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    // Either thread may finish last, so the test takes whichever tag the categories hold and
    // requires the data to match it.
    const std::string categories = ReadLineFile(user.categories).value().at(0);
    EXPECT_EQ(ReadLineFile(user.data), Lines{categories + ",b,b,0"});
    const Profile written = Profile::Load(settings);
    EXPECT_EQ(written.Read("A", "Round"), std::to_string(Rounds - 1));
    EXPECT_EQ(written.Read("B", "Round"), std::to_string(Rounds - 1));
    EXPECT_EQ(FolderNames(user.folder), (Names{"CategorySettings.ini", "UserCategories.txt",
                                               "UserData.txt", "UserSettings.ini"}));
}

// A file the user made read-only is the user's decision: the save reports it and writes
// nothing, in any file.
TEST(ReadOnlyFile, IsReportedAndNotReplaced) {
    // Copies a single-file result into the base part of a ReplaceResult, so one table can check
    // both kinds of save. The file index keeps its initial value, which the single-file cases
    // expect to be 0.
    const auto single = [](WriteResult written) {
        ReplaceResult result;
        static_cast<WriteResult&>(result) = std::move(written);
        return result;
    };
    const auto together = [](const UserFolder& user) {
        return ReplaceFilesTogether(user.newFiles());
    };
    struct Case {
        const char* name;
        bool categoriesReadOnly;
        std::function<ReplaceResult(const UserFolder&)> save;
        std::size_t failedFile;
    };
    // In the last case the first file could be replaced, yet it must keep its old bytes too, so
    // the check has to cover every file before any is renamed.
    const Case cases[] = {
        {"single file", true,
         [&](const UserFolder& user) { return single(WriteFileAtomically(user.categories, "x")); },
         0},
        {"profile value", true,
         [&](const UserFolder& user) {
             return single(WriteProfileValue(user.categories, "Tools", "Colour", "clRed"));
         },
         0},
        {"both files, the first read-only", true, together, 0},
        {"both files, the second read-only", false, together, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserFolder user;
        const fs::path readOnly = c.categoriesReadOnly ? user.categories : user.data;
        // On POSIX systems a rename over a read-only file is allowed if the folder can be written,
        // so the refusal has to come from the save's own check.
        fs::permissions(readOnly,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const ReplaceResult result = c.save(user);
        EXPECT_FALSE(result);
        // Tells this refusal apart from a lock that could not be had in time.
        EXPECT_FALSE(result.busy);
        EXPECT_EQ(result.file, c.failedFile);
        EXPECT_NE(result.error.find("read-only"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(readOnly.filename().string()), std::string::npos);
        EXPECT_EQ(ReadBytes(user.categories), "Old\r\n");
        EXPECT_EQ(ReadBytes(user.data), "Old,a,a.exe,0\r\n");
        EXPECT_EQ(FolderNames(user.folder),
                  (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
        // Windows can refuse to delete a read-only file, and TempFolder ignores errors while
        // removing, so the folder could stay behind unnoticed.
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    }
}

} // namespace
} // namespace tarvik::model
