// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Button pictures decoded once and kept between loads of the launcher.

#include "model/files/native_path.h"
#include "model/pictures/bitmap.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tarvik::model {

struct PictureListing; // what a look at the pictures folder found for a load (pictures.h)

// What to decode ahead of a load, and the look at the folder that chose it, kept for that
// load so that a start lists the folder once.
struct PicturesAhead {
    std::vector<std::filesystem::path> files;
    std::shared_ptr<const PictureListing> listing;
};

class PictureCache {
public:
    // Each file as a button picture (LoadJpegAsPicture), in the order given; null for a
    // file that does not decode. A file seen before with the same stamp (size and times)
    // is not read again; the others are decoded on several threads. Only the files asked
    // for have their stamps read.
    std::vector<SharedBitmap> Take(const std::vector<std::filesystem::path>& files);
    // Forgets every file but these.
    void KeepOnly(const std::vector<std::filesystem::path>& files);
    // Take, then KeepOnly of the same files.
    std::vector<SharedBitmap> Load(const std::vector<std::filesystem::path>& files);

    // Starts decoding the files that `which` names, both in the background, so that a
    // Take soon after finds them decoded. Take waits for it; a file changed in between is
    // decoded again.
    void Prefetch(std::function<PicturesAhead()> which);
    void Prefetch(std::vector<std::filesystem::path> files);
    // The look at the folder of the last decoding ahead, once; null when there was none.
    std::shared_ptr<const PictureListing> TakeListing();

    // Keeps the decoded pictures in this file between runs: read in one go before the
    // first decoding, written by SaveStore. A picture is taken from it only while its file
    // still has the stamp stored with it; a store that is damaged, of another kind or too
    // large is ignored and rewritten.
    void UseStore(std::filesystem::path file);
    // Writes the pictures kept now to the store, in the background, when any of them is
    // not in it yet or it could not be used; nothing otherwise. Replaces it atomically.
    void SaveStore();

    std::size_t size() const;
    // The files read and decoded (or found broken) since the cache was made, decoding
    // ahead included.
    std::size_t decodes() const;

    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

private:
    struct Entry {
        std::optional<FileStamp> stamp;
        SharedBitmap picture;
        bool stored = false; // as it is in the store
    };
    using Entries = std::unordered_map<std::filesystem::path::string_type, Entry>;

    // Brings the entries of these files up to date: one whose stamp still holds is kept,
    // the others are decoded and counted in `decodes`.
    static void Refresh(const std::vector<std::filesystem::path>& files, Entries& entries,
                        std::size_t& decodes);
    void FinishPrefetch();
    // The store's entries added to these, once per cache, when there is a store.
    bool StoreToRead();
    static bool ReadStore(const std::filesystem::path& file, Entries& entries);

    Entries entries_;
    std::size_t decodes_ = 0;
    std::shared_ptr<const PictureListing> listing_;
    std::filesystem::path store_;
    bool storeRead_ = false;
    bool storeUnusable_ = false;           // present, but not ours or damaged: to be rewritten
    Entries prefetched_;                   // written by the prefetch thread only until it is joined
    std::size_t prefetchedDecodes_ = 0;    // likewise
    bool prefetchedStoreUnusable_ = false; // likewise
    std::shared_ptr<const PictureListing> prefetchedListing_; // likewise
    std::jthread storeWriter_;
    std::jthread prefetch_; // declared last: joined before the entries go
};

} // namespace tarvik::model
