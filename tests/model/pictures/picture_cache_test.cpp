// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures are decoded once and kept between loads, and changed files are read again.

#include "model/pictures/picture_cache.h"

#include "model/jpeg_files.h"
#include "model/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tarvik::model::test {
namespace {

namespace fs = std::filesystem;

// A picture of its own for each number, told apart by its colour.
std::uint8_t Shade(int i) {
    return static_cast<std::uint8_t>(20 + (i * 37) % 220);
}

class PictureCacheTest : public ::testing::Test {
protected:
    fs::path Picture(const std::string& name, int shade, int side = 40) {
        const fs::path file = folder.path() / name;
        WriteBytes(file, SolidJpeg(side, side, Shade(shade), 0, 255 - Shade(shade)));
        return file;
    }
    static bool Shows(const SharedBitmap& picture, int shade) {
        return picture && picture->width == PictureSide && picture->height == PictureSide &&
               AllNear(*picture, Shade(shade), 0, 255 - Shade(shade));
    }

    TempFolder folder;
    PictureCache cache;
};

// Enough files for several threads: each result belongs to its own file, in order,
// and is what a picture decoded on its own would be.
TEST_F(PictureCacheTest, EachFileGivesItsOwnPictureInOrder) {
    std::vector<fs::path> files;
    for (int i = 0; i < 70; ++i)
        files.push_back(Picture("p" + std::to_string(i) + ".jpg", i, i % 2 ? 25 : 300));
    WriteBytes(folder.path() / "broken.jpg", "not a picture");
    files.insert(files.begin() + 35, folder.path() / "broken.jpg");
    files.push_back(folder.path() / "missing.jpg");

    const std::vector<SharedBitmap> pictures = cache.Load(files);
    ASSERT_EQ(pictures.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].filename().string());
        const auto alone = LoadJpegAsPicture(files[i]);
        ASSERT_EQ(pictures[i] != nullptr, alone.has_value());
        if (alone) {
            EXPECT_EQ(*pictures[i], *alone);
        }
    }
    EXPECT_TRUE(Shows(pictures[0], 0));
    EXPECT_TRUE(Shows(pictures[36], 35));
}

// An unchanged file keeps its decoded picture: the very same one is handed out again.
TEST_F(PictureCacheTest, UnchangedFileIsNotReadAgain) {
    const fs::path a = Picture("a.jpg", 1), b = Picture("b.jpg", 2);
    const auto first = cache.Load({a, b});
    ASSERT_TRUE(Shows(first[0], 1) && Shows(first[1], 2));
    Picture("b.jpg", 3);
    const auto second = cache.Load({a, b});
    EXPECT_EQ(second[0], first[0]);
    EXPECT_NE(second[1], first[1]);
    EXPECT_TRUE(Shows(first[1], 2)) << "a picture handed out stays as it was";
    EXPECT_TRUE(Shows(second[1], 3));
}

#ifndef _WIN32
// Size and modification time alone can be kept by a copy; the change time cannot.
TEST_F(PictureCacheTest, FileRewrittenWithItsOldTimeIsReadAgain) {
    const fs::path file = Picture("Mail.jpg", 1);
    ASSERT_TRUE(Shows(cache.Load({file})[0], 1));
    const auto written = fs::last_write_time(file);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Picture("Mail.jpg", 2); // the same size
    fs::last_write_time(file, written);
    EXPECT_TRUE(Shows(cache.Load({file})[0], 2));
}
#endif

TEST_F(PictureCacheTest, ChangedOrBrokenFileIsReadAgain) {
    const fs::path file = Picture("Mail.jpg", 1);
    ASSERT_TRUE(Shows(cache.Load({file})[0], 1));
    const auto written = fs::last_write_time(file);

    Picture("Mail.jpg", 2); // same size, later time
    fs::last_write_time(file, written + std::chrono::seconds(2));
    EXPECT_TRUE(Shows(cache.Load({file})[0], 2));

    WriteBytes(file, "truncated");
    EXPECT_EQ(cache.Load({file})[0], nullptr);

    Picture("Mail.jpg", 3);
    fs::last_write_time(file, written + std::chrono::seconds(4));
    EXPECT_TRUE(Shows(cache.Load({file})[0], 3));
}

// A file changed while, or after, it was decoded ahead is decoded again by the load.
TEST_F(PictureCacheTest, PrefetchedPicturesAreTheLoadedOnes) {
    std::vector<fs::path> files;
    for (int i = 0; i < 40; ++i)
        files.push_back(Picture("p" + std::to_string(i) + ".jpg", i));
    cache.Prefetch(files);
    Picture("p7.jpg", 100, 60); // another size: told apart even within one clock tick
    const auto pictures = cache.Load(files);
    ASSERT_EQ(pictures.size(), files.size());
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(Shows(pictures[i], i == 7 ? 100 : i)) << i;

    // A prefetch that no load takes up ends with the cache.
    PictureCache unused;
    unused.Prefetch(files);
}

TEST_F(PictureCacheTest, FilesNoLongerAskedForAreForgotten) {
    const fs::path a = Picture("a.jpg", 1), b = Picture("b.jpg", 2);
    cache.Load({a, b});
    EXPECT_EQ(cache.size(), 2u);
    const auto pictures = cache.Load({b, b});
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(Shows(pictures[0], 2));
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_TRUE(cache.Load({}).empty());
    EXPECT_EQ(cache.size(), 0u);
}

// The decoded pictures are kept in a store between runs: the next run decodes only what
// changed, whether it decodes ahead or at its load.
class PictureStoreTest : public PictureCacheTest {
protected:
    std::vector<fs::path> Pictures(int count) {
        std::vector<fs::path> files;
        for (int i = 0; i < count; ++i)
            files.push_back(Picture("p" + std::to_string(i) + ".jpg", i, 30 + i));
        return files;
    }
    // One run: the pictures through a cache using the store, which it then saves; with the
    // number of files it decoded.
    std::pair<std::vector<SharedBitmap>, std::size_t> Run(const std::vector<fs::path>& files,
                                                          bool ahead = false) {
        PictureCache run;
        run.UseStore(store);
        if (ahead)
            run.Prefetch(files);
        auto pictures = run.Load(files);
        run.SaveStore();
        return {std::move(pictures), run.decodes()};
    }
    static void ExpectShown(const std::vector<SharedBitmap>& pictures, int changed = -1) {
        for (int i = 0; i < static_cast<int>(pictures.size()); ++i)
            EXPECT_TRUE(Shows(pictures[i], i == changed ? 100 : i)) << i;
    }

    TempFolder cacheFolder;
    fs::path store = cacheFolder.path() / "Tarvik" / "Pictures.cache";
};

TEST_F(PictureStoreTest, NextRunDecodesOnlyTheChangedPicture) {
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded at the load");
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        fs::remove(store);
        const std::vector<fs::path> files = Pictures(12);
        EXPECT_EQ(Run(files, ahead).second, 12u);
        ASSERT_TRUE(fs::exists(store));
        const auto [kept, none] = Run(files, ahead);
        EXPECT_EQ(none, 0u);
        ExpectShown(kept);

        Picture("p5.jpg", 100, 60); // another size: told apart even within one clock tick
        const auto [changed, one] = Run(files, ahead);
        EXPECT_EQ(one, 1u);
        ExpectShown(changed, 5);
        EXPECT_EQ(Run(files, ahead).second, 0u) << "the store took the changed picture";
    }
}

// A store that cannot be trusted is never used for a picture, and the run rewrites it.
TEST_F(PictureStoreTest, DamagedForeignOrStaleStoreIsIgnoredAndRewritten) {
    const std::vector<fs::path> files = Pictures(6);
    Run(files);
    const std::string good = ReadBytes(store);
    ASSERT_GT(good.size(), 6u * PictureSide * PictureSide * 3);
    struct Case {
        std::string name;
        std::function<void()> spoil;
        int changed = -1;
    };
    const auto flip = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
        WriteBytes(store, bytes);
    };
    const Case cases[] = {
        {"a pixel changed", [&] { flip(good.size() - 100); }},
        {"the header changed", [&] { flip(20); }},
        {"cut short", [&] { WriteBytes(store, good.substr(0, good.size() / 2)); }},
        {"empty", [&] { WriteBytes(store, ""); }},
        {"another program's file", [&] { WriteBytes(store, "[Settings]\r\nName=x\r\n"); }},
        {"far too large", [&] { fs::resize_file(store, 80ull * 1024 * 1024); }},
        {"a picture rewritten since", [&] { Picture("p3.jpg", 100, 60); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture("p3.jpg", 3, 33);
        Run(files);
        ASSERT_EQ(Run(files).second, 0u) << "a good store to start from";
        c.spoil();
        const auto [pictures, decodes] = Run(files);
        ExpectShown(pictures, c.changed);
        EXPECT_EQ(decodes, c.changed < 0 ? files.size() : 1u);
        const auto [again, none] = Run(files);
        EXPECT_EQ(none, 0u) << "rewritten";
        ExpectShown(again, c.changed);
    }
}

// The store is only a copy: a picture gone from the folder is not shown from it.
TEST_F(PictureStoreTest, PictureGoneFromTheFolderIsNotShown) {
    const std::vector<fs::path> files = Pictures(3);
    Run(files);
    fs::remove(files[1]);
    const auto [pictures, decodes] = Run(files);
    EXPECT_TRUE(Shows(pictures[0], 0));
    EXPECT_EQ(pictures[1], nullptr);
    EXPECT_TRUE(Shows(pictures[2], 2));
    EXPECT_EQ(decodes, 1u);
}

} // namespace
} // namespace tarvik::model::test
