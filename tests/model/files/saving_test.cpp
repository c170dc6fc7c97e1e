// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/files/profile_file.h"
#include "model/files/replace_files_together.h"
#include "model/files/save_lock.h"
#include "model/launcher/launcher_load.h"
#include "model/user/user_files_ahead.h"

#include "model/temp_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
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
    LoadResult load() const {
        AutoColourCycle colours;
        std::string picturesPath;
        return LoadLauncher(root.root(), "ANNA", colours, picturesPath);
    }
    std::vector<FileToReplace> newFiles() const {
        return {{categories, {"New"}}, {data, {"New,b,b.exe,1"}}};
    }
};

// What a save that died left behind, as the next load finds it: the files it had written
// under temporary names, those it had already renamed, and its commit record when it got
// that far.
TEST(InterruptedSave, NextLoadFinishesACommittedSaveAndUndoesAnUncommittedOne) {
    enum State { Old, Staged, Renamed };
    const std::string categoriesTemporary = ".UserCategories.txt.0a1b2c3d.tmp";
    const std::string dataTemporary = ".UserData.txt.00ff00ff.tmp";
    const std::string record =
        "Tarvik save\r\n" + categoriesTemporary + "\r\n" + dataTemporary + "\r\n";
    struct Case {
        const char* name;
        State categories;
        State data;
        std::string commit; // empty: no record
        bool expectNew;
    };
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
        EXPECT_EQ(loaded.data.model.CatList, expected);
        EXPECT_EQ(ReadBytes(user.folder / "UserSettings.ini"),
                  "[User Settings]\r\nButton Icons=YES\r\n");
        EXPECT_EQ(FolderNames(user.folder),
                  (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
    }
}

// Whoever may write into a user folder on a shared root may forge a commit record there. A
// record renames only temporary files of its own folder; any other is void: removed, and the
// files it names left as they were, in the folder and elsewhere.
TEST(InterruptedSave, ARecordThatIsNotASavesOwnRenamesNothing) {
    const std::string categoriesTemporary = ".UserCategories.txt.0a1b2c3d.tmp";
    const std::string dataTemporary = ".UserData.txt.00ff00ff.tmp";
    const std::string ownEntries = categoriesTemporary + "\r\n" + dataTemporary + "\r\n";
    struct Case {
        const char* name;
        // The record's bytes, given the folder of another user's file and its temporary name.
        std::function<std::string(const fs::path& other, const std::string& temporary)> record;
        bool asLink = false;   // the record is a link to a file with those bytes
        bool asFolder = false; // the record is a folder holding a file with those bytes
    };
    const auto own = [&](const std::string& extra) {
        return [=](const fs::path&, const std::string&) {
            return "Tarvik save\r\n" + ownEntries + extra;
        };
    };
    const Case cases[] = {
        {"an absolute name elsewhere",
         [&](const fs::path& other, const std::string& temporary) {
             return "Tarvik save\r\n" + ownEntries + (other / temporary).string() + "\r\n";
         }},
        {"a name in another folder",
         [&](const fs::path&, const std::string& temporary) {
             return "Tarvik save\r\n" + ownEntries + "../BERT/" + temporary + "\r\n";
         }},
        {"a name in another folder, with the other separator",
         [&](const fs::path&, const std::string& temporary) {
             return "Tarvik save\r\n" + ownEntries + "..\\BERT\\" + temporary + "\r\n";
         }},
        {"an earlier form of temporary name", own(".UserSettings.ini.saving\r\n")},
        {"a file that is no temporary one", own("UserSettings.ini\r\n")},
        {"a huge record",
         [&](const fs::path&, const std::string&) {
             std::string record = "Tarvik save\r\n" + ownEntries;
             char name[64];
             for (unsigned i = 0; i < 200'000; ++i) {
                 std::snprintf(name, sizeof name, ".UserData.txt.%08x.tmp\r\n", i);
                 record += name;
             }
             return record;
         }},
        {"a link to a record", own(""), true},
        {"a folder", own(""), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserFolder user;
        const fs::path other = user.root.path() / "BERT";
        const std::string otherTemporary = ".Secret.txt.12345678.tmp";
        fs::create_directories(other);
        WriteBytes(other / "Secret.txt", "mine\r\n");
        WriteBytes(other / otherTemporary, "forged\r\n");
        WriteBytes(user.folder / categoriesTemporary, "New\r\n");
        WriteBytes(user.folder / dataTemporary, "New,b,b.exe,1\r\n");
        const fs::path record = user.folder / std::string(SaveCommitFileName);
        const std::string bytes = c.record(other, otherTemporary);
        if (c.asLink) {
            WriteBytes(other / "record", bytes);
            std::error_code linked;
            fs::create_symlink(other / "record", record, linked);
            if (linked)
                continue; // no links on this system
        } else if (c.asFolder) {
            fs::create_directories(record);
            WriteBytes(record / "inside", bytes);
        } else {
            WriteBytes(record, bytes);
        }

        const LoadResult loaded = user.load();
        ASSERT_TRUE(loaded.ok);
        EXPECT_EQ(loaded.data.model.Categories, Lines{"Old"});
        EXPECT_EQ(loaded.data.model.CatList, Lines{"Old"});
        EXPECT_EQ(ReadBytes(other / "Secret.txt"), "mine\r\n");
        EXPECT_EQ(ReadBytes(other / otherTemporary), "forged\r\n");
        EXPECT_EQ(FolderNames(user.folder),
                  (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
        // Nothing of it stands in the way of the next save.
        EXPECT_TRUE(ReplaceFilesTogether(user.newFiles()));
        EXPECT_EQ(ReadBytes(user.data), "New,b,b.exe,1\r\n");
    }
}

// A record only ever names files of its own folder: a save of files in several folders,
// or of more than a record holds, is refused before anything is written.
TEST(InterruptedSave, FilesARecordCannotNameAreNotSavedTogether) {
    UserFolder user;
    const fs::path elsewhere = user.root.path() / "Elsewhere.txt";
    WriteBytes(elsewhere, "Old\r\n");
    std::vector<FileToReplace> many;
    for (std::size_t i = 0; i <= MaxFilesSavedTogether; ++i)
        many.push_back({user.folder / ("File" + std::to_string(i) + ".txt"), {"x"}});
    struct Case {
        const char* name;
        std::vector<FileToReplace> files;
        std::size_t refused;
    };
    const Case cases[] = {
        {"two folders", {{user.categories, {"New"}}, {elsewhere, {"New"}}}, 1},
        {"too many files", many, MaxFilesSavedTogether},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplaceResult result = ReplaceFilesTogether(c.files);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.busy);
        EXPECT_EQ(result.file, c.refused);
        EXPECT_EQ(ReadBytes(user.categories), "Old\r\n");
        EXPECT_EQ(ReadBytes(elsewhere), "Old\r\n");
        EXPECT_EQ(FolderNames(user.folder),
                  (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
    }
    std::vector<FileToReplace> most(many.begin(), many.end() - 1);
    EXPECT_TRUE(ReplaceFilesTogether(most));
}

TEST(InterruptedSave, NextSaveClearsTheLeftoversOfOneThatDied) {
    UserFolder user;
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
        EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.busy);
        EXPECT_EQ(result.error, SaveBusyMessage);
        EXPECT_EQ(ReadBytes(user.categories), "Old\r\n");
        EXPECT_EQ(ReadBytes(user.data), "Old,a,a.exe,0\r\n");
    }
    EXPECT_TRUE(ReplaceFilesTogether(user.newFiles(), 300ms));
    EXPECT_EQ(ReadBytes(user.data), "New,b,b.exe,1\r\n");
    EXPECT_EQ(FolderNames(user.folder),
              (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
}

// A lock left by a save that never ended must not block the user's saves for ever. Its age
// counts on the clock of the share, which stamps the lock; a lock dated further ahead than
// the margin for clocks comes from a machine whose clock is wrong.
TEST(SaveLock, ALockLeftBehindIsTakenOver) {
    TempFolder folder;
    const fs::path lock = folder.path() / std::string(SaveLockFileName);
    Lines holder;
    {
        const SaveLock probe(folder.path(), 0ms);
        holder = SplitLines(ReadBytes(lock));
    }
    ASSERT_EQ(holder.size(), 2u); // the machine and the process
    const std::string thisHost = holder[0];
    const std::string me = holder[1];
    enum Kind { File, Link, Folder };
    struct Case {
        const char* name;
        std::string holder;
        std::chrono::seconds age; // negative: dated ahead
        bool taken;
        Kind kind = File;
        std::chrono::milliseconds wait = 100ms;
    };
    const Case cases[] = {
        {"this machine, a process that has ended", thisHost + "\r\n99999999\r\n", 0s, true},
        {"this machine, a running process", thisHost + "\r\n" + me + "\r\n", 0s, false},
        {"this machine, a running process, long ago", thisHost + "\r\n" + me + "\r\n", 2min, true},
        {"another machine", "elsewhere\r\n99999999\r\n", 0s, false},
        {"another machine, long ago", "elsewhere\r\n1\r\n", 2min, true},
        {"another machine, its clock a little ahead", "elsewhere\r\n1\r\n", -30s, false},
        {"another machine, its clock far ahead", "elsewhere\r\n1\r\n", -2min, true},
        {"another machine, its clock a day ahead", "elsewhere\r\n1\r\n", -24h, true},
        // The file is taken only under the lock's folder, by a holder that names itself at
        // once: an empty one was left by a save killed as it made it.
        {"empty, just made", "", 0s, true},
        {"empty, a little ahead", "", -2s, true},
        {"left half made", "", 30s, true},
        {"not a holder's name", std::string(4000, 'x'), 0s, false},
        {"not a holder's name, long ago", std::string(4000, 'x'), 2min, true},
        {"a link to nowhere", "", 0s, true, Link},
        {"an empty folder", "", 0s, true, Folder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Link) {
            std::error_code linked;
            fs::create_symlink(folder.path() / "nowhere", lock, linked);
            if (linked)
                continue; // no links on this system
        } else if (c.kind == Folder) {
            fs::create_directory(lock);
        } else {
            WriteBytes(lock, c.holder);
            MakeOlder(lock, c.age);
        }
        {
            // A share's client may hold the file just written for a moment, refusing its
            // removal: a lock to take over gets time for that, as a save has.
            const SaveLock taken(folder.path(), c.taken ? std::max(c.wait, 3000ms) : c.wait);
            EXPECT_EQ(static_cast<bool>(taken), c.taken);
            EXPECT_EQ(taken.result().busy, !c.taken);
        }
        EXPECT_EQ(fs::exists(fs::symlink_status(lock)), !c.taken);
        test::RemoveWhenLetGo(lock);
        EXPECT_EQ(FolderNames(folder.path()), Names{});
    }
}

// The lock's folder comes first, as some clients of a share make a file twice but never a
// folder: one left by a holder known to be gone, or old, is taken over; a fresh one of a
// living holder is waited for. Killed while it is being made, a save leaves none.
#ifdef _WIN32
constexpr bool RenameReplacesAnEmptyFolder = false;
#else
constexpr bool RenameReplacesAnEmptyFolder = true;
#endif

TEST(SaveLock, ALockFolderLeftBehindIsTakenOver) {
    TempFolder folder;
    const fs::path lock = folder.path() / std::string(SaveLockFolderName);
    std::string thisHost;
    {
        const SaveLock probe(folder.path(), 0ms);
        ASSERT_TRUE(probe);
        const auto holders = FolderNames(lock);
        ASSERT_EQ(holders.size(), 1u); // "host process"
        thisHost = holders[0].substr(0, holders[0].rfind(' '));
    }
    EXPECT_FALSE(fs::exists(lock)); // released whole
    struct Case {
        const char* name;
        std::string holder; // empty: none yet
        std::chrono::seconds age;
        bool taken;
    };
    const Case cases[] = {
        {"this machine, a process that has ended", thisHost + " 99999999", 0s, true},
        {"another machine", "elsewhere 1", 0s, false},
        {"another machine, long ago", "elsewhere 1", 2min, true},
        // No save's lock folder is ever without its holder's name but while it goes, and a
        // new one takes its place; where a rename cannot replace a folder (Windows), it is
        // waited out as one seen empty from another client of a share would be.
        {"no holder", "", 0s, RenameReplacesAnEmptyFolder},
        {"no holder, long ago", "", 30s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef _WIN32
        if (c.age != 0s)
            continue; // a folder's time cannot be set there
#endif
        fs::create_directory(lock);
        if (!c.holder.empty())
            WriteBytes(lock / c.holder, "");
        if (c.age != 0s)
            MakeOlder(lock, c.age);
        {
            const SaveLock taken(folder.path(), c.taken ? 3000ms : 100ms);
            EXPECT_EQ(static_cast<bool>(taken), c.taken);
            EXPECT_EQ(taken.result().busy, !c.taken);
        }
        EXPECT_EQ(fs::exists(lock), !c.taken);
        fs::remove_all(lock);
        EXPECT_EQ(FolderNames(folder.path()), Names{});
    }
}

// A holder whose lock was taken over as left behind (its machine stalled for a minute) must
// not remove the lock of the save that took it: only its own goes.
TEST(SaveLock, AReleaseRemovesOnlyItsOwnLock) {
    TempFolder folder;
    const fs::path lock = folder.path() / std::string(SaveLockFileName);
    {
        const SaveLock first(folder.path(), 0ms);
        ASSERT_TRUE(first);
        const SaveLock second(folder.path(), 0ms);
        EXPECT_FALSE(second); // one holder at a time, also within one process
        fs::remove(lock);
        WriteBytes(lock, "elsewhere\r\n1\r\n");
    }
    EXPECT_EQ(ReadBytes(lock), "elsewhere\r\n1\r\n");
}

// A load never waits on another's save, whoever holds the lock: it reads what is there, says
// that a save was under way, and a load after that save has ended says no more.
TEST(SaveLock, ALoadDoesNotWaitForAnotherSaveButSaysItWasUnderWay) {
    UserFolder user;
    const fs::path file = user.folder / std::string(SaveLockFileName);
    const fs::path folder = user.folder / std::string(SaveLockFolderName);
    for (const bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder ? "another machine's lock folder" : "another machine's lock file");
        if (asFolder) {
            fs::create_directory(folder);
            WriteBytes(folder / "elsewhere 1", "");
        } else {
            WriteBytes(file, "elsewhere\r\n1\r\n");
        }
        const LoadResult loaded = user.load();
        ASSERT_TRUE(loaded.ok);
        EXPECT_TRUE(loaded.data.saveUnderWay);
        EXPECT_EQ(loaded.data.model.Categories, Lines{"Old"});
        EXPECT_EQ(loaded.data.model.LoadedUserData, Lines{"Old,a,a.exe,0"});
        EXPECT_TRUE(fs::exists(asFolder ? folder : file)); // not taken from its holder
        fs::remove_all(folder);
        test::RemoveWhenLetGo(file);
        EXPECT_FALSE(user.load().data.saveUnderWay);
    }
}

// A lock that can never be taken over is named at once, so that someone can remove it, and
// what it holds stays.
TEST(SaveLock, ALockThatCannotGoIsNamedAtOnce) {
    UserFolder user;
    const fs::path lock = user.folder / std::string(SaveLockFileName);
    fs::create_directory(lock);
    WriteBytes(lock / "notes.txt", "x");
    const auto start = std::chrono::steady_clock::now();
    const ReplaceResult result = ReplaceFilesTogether(user.newFiles(), 30s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.busy);
    EXPECT_NE(result.error.find(SaveLockFileName), std::string::npos) << result.error;
    EXPECT_EQ(ReadBytes(lock / "notes.txt"), "x");
    EXPECT_EQ(ReadBytes(user.categories), "Old\r\n");
    // A load goes on without waiting for it (a load waits 2 s at most for a save).
    const auto loadStart = std::chrono::steady_clock::now();
    const LoadResult loaded = user.load();
    EXPECT_LT(std::chrono::steady_clock::now() - loadStart, 2s);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.data.model.Categories, Lines{"Old"});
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
            const std::string tag = who + std::to_string(i);
            if (!ReplaceFilesTogether({{user.categories, {tag}}, {user.data, {tag + ",b,b,0"}}}))
                ++failures;
            if (!WriteProfileValue(settings, who, "Round", std::to_string(i)))
                ++failures;
        }
    };
    std::thread first(saver, "A");
    std::thread second(saver, "B");
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    const std::string categories = ReadLineFile(user.categories).value().at(0);
    EXPECT_EQ(ReadLineFile(user.data), Lines{categories + ",b,b,0"});
    const Profile written = Profile::Load(settings);
    EXPECT_EQ(written.Read("A", "Round"), std::to_string(Rounds - 1));
    EXPECT_EQ(written.Read("B", "Round"), std::to_string(Rounds - 1));
    EXPECT_EQ(FolderNames(user.folder), (Names{"CategorySettings.ini", "UserCategories.txt",
                                               "UserData.txt", "UserSettings.ini"}));
}

// Another copy of the program (another machine on the share) saves while this one reads the
// files ahead of its start: the load never shows the categories of one save with the records
// of another.
TEST(LoadDuringSave, FilesReadBetweenTheRenamesOfASaveAreReadAgain) {
    UserFolder user;
    const fs::path record = user.folder / std::string(SaveCommitFileName);
    const fs::path dataTemporary = user.folder / ".UserData.txt.00ff00ff.tmp";
    PictureCache cache;
    UserFilesAhead filesAhead;
    {
        const SaveLock other(user.folder, 0ms);
        ASSERT_TRUE(other);
        WriteBytes(dataTemporary, "New,b,b.exe,1\r\n");
        WriteBytes(record, "Tarvik save\r\n.UserCategories.txt.0a1b2c3d.tmp\r\n" +
                               dataTemporary.filename().string() + "\r\n");
        WriteBytes(user.categories, "New\r\n"); // renamed; the records not yet
        filesAhead.Reader()(ReadUserFilesAhead(user.root.root(), "ANNA"));
        fs::rename(dataTemporary, user.data);
        fs::remove(record);
    }
    AutoColourCycle colours;
    std::string picturesPath;
    const LoadResult loaded =
        LoadLauncher(user.root.root(), "ANNA", colours, picturesPath, cache, {}, &filesAhead);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.data.model.Categories, Lines{"New"});
    EXPECT_EQ(loaded.data.model.CatList, Lines{"New"});
    EXPECT_EQ(FolderNames(user.folder),
              (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
}

// A file the user made read-only is the user's decision: the save reports it and writes
// nothing, in any file.
TEST(ReadOnlyFile, IsReportedAndNotReplaced) {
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
        fs::permissions(readOnly,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const ReplaceResult result = c.save(user);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.busy);
        EXPECT_EQ(result.file, c.failedFile);
        EXPECT_NE(result.error.find("read-only"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(readOnly.filename().string()), std::string::npos);
        EXPECT_EQ(ReadBytes(user.categories), "Old\r\n");
        EXPECT_EQ(ReadBytes(user.data), "Old,a,a.exe,0\r\n");
        EXPECT_EQ(FolderNames(user.folder),
                  (Names{"UserCategories.txt", "UserData.txt", "UserSettings.ini"}));
        fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);
    }
}

} // namespace
} // namespace tarvik::model
